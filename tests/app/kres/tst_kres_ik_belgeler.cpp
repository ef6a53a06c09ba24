// The contracts and document archive sub-tabs in the real window against the fake backend:
// contract dates checked before they are sent, terminating and deleting only after
// confirmation, and the archive's failures shown rather than read as "no documents".
#include "ik_sayfa.h"

#include "app/modules/kres/views/ik/egitim_belgeler_tab.h"
#include "app/routes/kres/kres_routes.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTest>

using namespace PageFixture;
namespace json = boost::json;

// Plays a user's part in the training and documents page and then judges it by the requests it
// wrote. Each test puts the fake backend's answers in place first and only then opens a sub-tab
// through sekmeAc, so the first read already meets them. From there it works forms and cards by
// their labels, and compares what yazmalar recorded with what the user agreed to. Where nothing
// may be sent, settle runs before the count is checked.
class tst_KresIkBelgeler : public QObject, IkSayfa {
    Q_OBJECT

    QWidget *sekmeAc(const QString &sekme)
    {
        auto *tab = ac<EgitimBelgelerTab>(AppRoutes::kresIkEgitim);
        if (!tab) return nullptr;
        // Polls up to 100 times 20 ms, about two seconds. QTest::qWait keeps the event loop
        // running meanwhile, so the page can go on building the button that the click below needs.
        for (int i = 0; i < 100 && !byName(tab, sekme); ++i) QTest::qWait(20);
        if (!click(tab, sekme)) return nullptr;
        return tab;
    }

    void sec(QWidget *form, const QString &label, int index)
    {
        // A picker of a read shows once that has answered.
        QTRY_VERIFY(byName<QComboBox>(form, label));
        auto *combo = byName<QComboBox>(form, label);
        combo->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so it is emitted by hand for a form that listens to it.
        Q_EMIT combo->activated(index);
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    // Qt Test calls init and cleanup around each data row too, so requests and answers of one row
    // do not count in the next.
    void init() { ikBaslat(); }
    void cleanup() { bitir(); }

    void contractDatesAreChecked_data()
    {
        QTest::addColumn<QString>("bas");
        QTest::addColumn<QString>("bit");
        QTest::addColumn<bool>("gider");
        QTest::addColumn<bool>("bitisGider");
        // An end of blanks alone counts as no end date: the contract is sent, but without the
        // bitis_tarihi key.
        QTest::newRow("start only") << "2026-09-01" << "   " << true << false;
        QTest::newRow("start and end") << "2026-09-01" << "2027-08-31" << true << true;
        // Written in the right form, but February has no 30th day, so a check of the pattern alone
        // would let it through.
        QTest::newRow("no such start") << "2026-02-30" << "" << false << false;
        QTest::newRow("start in another form") << "01.09.2026" << "" << false << false;
        // The end is one day before the start; both dates are valid by themselves, so only
        // comparing them stops this row.
        QTest::newRow("end before start") << "2026-09-01" << "2026-08-31" << false << false;
    }
    void contractDatesAreChecked()
    {
        QFETCH(QString, bas);
        QFETCH(QString, bit);
        QFETCH(bool, gider);
        QFETCH(bool, bitisGider);
        personel({kisi(7, "Ayşe Kaya")});
        auto *tab = sekmeAc(QStringLiteral("Sözleşmeler"));
        QVERIFY(tab);
        QTRY_VERIFY(byName(tab, QStringLiteral("Sözleşme")));
        QVERIFY(click(tab, QStringLiteral("Sözleşme")));
        QTRY_VERIFY(modal("sozlesmeFormu"));
        QWidget *form = modal("sozlesmeFormu");
        sec(form, QStringLiteral("Personel"), 1);
        QVERIFY(type(form, QStringLiteral("Başlangıç (YYYY-MM-DD)"), bas));
        QVERIFY(type(form, QStringLiteral("Bitiş (YYYY-MM-DD, opsiyonel)"), bit));
        QVERIFY(click(form, QStringLiteral("Ekle")));
        // A refused date must leave no trace at the backend and must keep the form open, so that
        // the user can correct the entry.
        if (!gider) {
            settle();
            QVERIFY(yazmalar(QStringLiteral("sozlesme_ekle")).isEmpty());
            QVERIFY(modal("sozlesmeFormu"));
            return;
        }
        QTRY_COMPARE(yazmalar(QStringLiteral("sozlesme_ekle")).size(), 1);
        const auto body = yazmalar(QStringLiteral("sozlesme_ekle")).first();
        // Checks that the key is there or not, rather than its value: without an end date the
        // field is left out of the body altogether.
        QCOMPARE(body.contains("bitis_tarihi"), bitisGider);
        // The test never touches the contract type, so this is the form's own preset. It is sent
        // unchanged in the row with an end date as well.
        QCOMPARE(body.at("sozlesme_tipi").as_string(), "belirsiz_sureli");
        QCOMPARE(body.at("personel_id").as_int64(), 7);
        QTRY_VERIFY(!modal("sozlesmeFormu"));
    }

    void terminatingAsksFirst_data()
    {
        QTest::addColumn<QString>("cevap");
        QTest::addColumn<int>("fesih");
        // Each row pairs the button pressed in the question with the number of termination
        // requests that may follow it.
        QTest::newRow("confirmed") << "Feshet" << 1;
        QTest::newRow("cancelled") << "Vazgeç" << 0;
    }
    void terminatingAsksFirst()
    {
        QFETCH(QString, cevap);
        QFETCH(int, fesih);
        liste(QStringLiteral("sozlesme_liste"), {json::object{{"id", 4}, {"ad_soyad", "Ayşe Kaya"}, {"sozlesme_tipi", "belirli_sureli"}, {"durum", "aktif"}},
                                                 json::object{{"id", 5}, {"ad_soyad", "Can Demir"}, {"sozlesme_tipi", "gecici"}, {"durum", "feshedildi"}}});
        auto *tab = sekmeAc(QStringLiteral("Sözleşmeler"));
        QVERIFY(tab);
        const QString kart = QStringLiteral("Ayşe Kaya - Belirli Süreli");
        QTRY_VERIFY(kartSirasi(tab, kart) >= 0);
        // The cards are painted, so a button is a rectangle within the card. An empty one means
        // that the contract already terminated does not offer "Feshet".
        QVERIFY(kartListesi(tab)->alan(kartSirasi(tab, QStringLiteral("Can Demir - Geçici")), QStringLiteral("Feshet")).isEmpty());
        QVERIFY(kartaTikla(tab, kart, QStringLiteral("Feshet")));
        settle();
        // The press on the card has been made, but the question is still unanswered: nothing may
        // have been sent by now.
        QVERIFY(yazmalar(QStringLiteral("sozlesme_feshet")).isEmpty());
        QTRY_VERIFY(DialogHost::isDialogOpen());
        QVERIFY(click(m_app->window.get(), cevap));
        QTRY_COMPARE(yazmalar(QStringLiteral("sozlesme_feshet")).size(), fesih);
        settle();
        // The comparison before settle passes at once when 0 is expected, so this second one is
        // what proves that cancelling sends nothing. After a confirmation it also catches a second
        // request.
        QCOMPARE(yazmalar(QStringLiteral("sozlesme_feshet")).size(), fesih);
    }

    void archiveStates_data()
    {
        QTest::addColumn<QString>("belgeler");   // JSON of the answer's documents; empty: the read fails
        QTest::addColumn<QString>("gorunen");
        QTest::newRow("failed") << "" << "Belgeler yüklenemedi";
        QTest::newRow("empty") << "[]" << "Henüz belge yok";
        // A document without its key cannot be deleted: the read fails rather than show it.
        QTest::newRow("a document without its key") << R"([{"ad_soyad":"Ayşe Kaya","baslik":"Diploma"}])" << "Belgeler yüklenemedi";
    }
    void archiveStates()
    {
        QFETCH(QString, belgeler);
        QFETCH(QString, gorunen);
        if (belgeler.isEmpty()) okuma(QStringLiteral("belge_liste"), R::fail(QStringLiteral("Sunucu hatası"), 500));
        else okuma(QStringLiteral("belge_liste"), R::ok(json::object{{"belgeler", json::parse(belgeler.toStdString())}}));
        auto *tab = sekmeAc(QStringLiteral("Belge Arşivi"));
        QVERIFY(tab);
        QTRY_VERIFY(showsText(tab, gorunen));
        // The text for an empty archive must show exactly when it is the expected one, so a failed
        // read that also claimed "no documents" would fail here.
        QCOMPARE(showsText(tab, QStringLiteral("Henüz belge yok")), gorunen == QStringLiteral("Henüz belge yok"));
        // Matters for the row whose answer does hold "Diploma": one document without a key keeps
        // the whole answer off the screen.
        QVERIFY(!showsText(tab, QStringLiteral("Diploma")));
    }

    void documentAddFailureIsShownAndDeleteAsksFirst()
    {
        personel({kisi(7, "Ayşe Kaya"), kisi(8, "Pasif", 0)});
        okuma(QStringLiteral("belge_liste"), R::ok(json::object{{"belgeler", json::array{
            json::object{{"id", 3}, {"ad_soyad", "Ayşe Kaya"}, {"baslik", "Diploma"}, {"dosya_url", ""}}}}}));
        // The save reaches the backend and is refused there, so the message expected in the toast
        // is the backend's own.
        m_yazmalar.insert(QStringLiteral("belge_ekle"), R::fail(QStringLiteral("Dosya konumu gerekli")));
        auto *tab = sekmeAc(QStringLiteral("Belge Arşivi"));
        QVERIFY(tab);
        // The record names no kind of document, and its card then reads "Diğer".
        QTRY_VERIFY(kartAciklamasi(tab, QStringLiteral("Diploma")).contains(QStringLiteral("Ayşe Kaya • Diğer")));
        QVERIFY(click(tab, QStringLiteral("Belge Ekle")));
        QTRY_VERIFY(modal("belgeFormu"));
        QWidget *form = modal("belgeFormu");
        // The picker is the staff read: it shows once that has answered.
        QTRY_VERIFY(byName<QComboBox>(form, QStringLiteral("Personel")));
        QCOMPARE(byName<QComboBox>(form, QStringLiteral("Personel"))->count(), 2);   // the active one only
        sec(form, QStringLiteral("Personel"), 1);
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_VERIFY(toastShows(QStringLiteral("Dosya konumu gerekli")));
        // A refused save keeps the form open with its entries; it closes only through "İptal"
        // below.
        QVERIFY(modal("belgeFormu"));
        QVERIFY(click(form, QStringLiteral("İptal")));
        QTRY_VERIFY(!modal("belgeFormu"));
        // Delete asks first; "Vazgeç" sends nothing, "Sil" in the card's menu then sends it.
        silTusu(tab, QStringLiteral("Diploma"), false);
        QTRY_VERIFY(DialogHost::isDialogOpen());
        QVERIFY(showsText(m_app->window.get(), QStringLiteral("Belge silinsin mi?")));
        QVERIFY(click(m_app->window.get(), QStringLiteral("Vazgeç")));
        // The first question must be gone before delete is pressed again, or the later wait for
        // the same text could be met by the old dialog.
        QTRY_VERIFY(!DialogHost::isDialogOpen());
        settle();
        QVERIFY(yazmalar(QStringLiteral("belge_sil")).isEmpty());
        silTusu(tab, QStringLiteral("Diploma"), true);
        QTRY_VERIFY(showsText(m_app->window.get(), QStringLiteral("Belge silinsin mi?")));
        QVERIFY(click(m_app->window.get(), QStringLiteral("Sil")));
        QTRY_COMPARE(yazmalar(QStringLiteral("belge_sil")).size(), 1);
        QCOMPARE(yazmalar(QStringLiteral("belge_sil")).first().at("id").as_int64(), 3);
    }
};

QTEST_MAIN(tst_KresIkBelgeler)
#include "tst_kres_ik_belgeler.moc"
