// The training tab in the real window against the fake backend: deleting a training or a
// certificate (Delete or the card's menu) only after confirmation, the duration read the Turkish
// way and sent once per press, due certificates marked (expired ones too), and assignments
// completed (the card's button or its menu) and made.
#include "ik_sayfa.h"

#include "app/modules/kres/views/ik/egitim_belgeler_tab.h"
#include "app/routes/kres/kres_routes.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTest>

using namespace PageFixture;
namespace json = boost::json;

// Each case puts its replies in place first, through liste(), personel() or m_yazmalar, and calls
// open() afterwards, since the tab reads them when it loads. It then drives the widgets by their
// visible Turkish texts and checks either the cards shown or the writes recorded under an action
// name by yazmalar(). Renaming a label in the view therefore breaks the lookups here.
class tst_KresIkEgitimTab : public QObject, IkSayfa {
    Q_OBJECT

    EgitimBelgelerTab *open() { return ac<EgitimBelgelerTab>(AppRoutes::kresIkEgitim); }

    // The certificates shown as due (their line boxed in the warning colour), or not.
    static QStringList sertifikalar(QWidget *tab, bool vadeli)
    {
        QStringList out;
        KartListesi *l = kartListesi(tab);
        // With no list on screen yet the result is empty instead of a crash, so a caller can poll
        // this until the cards arrive.
        for (int i = 0; l && i < l->count(); ++i) {
            const KartListe::Satir &k = l->row(i);
            // Both the boxed line and the icon must carry the warning tone. A card with just one
            // of them lands among the unmarked ones and fails the comparison there.
            const bool isaretli = k.ek && k.ek->satirTonu.ad == KartListe::Ton::uyari && k.ikonTonu.ad == KartListe::Ton::uyari;
            // One test serves both questions: each card is in exactly one of the two results, so
            // checking both accounts for the whole list.
            if (isaretli == vadeli) out << k.baslik;
        }
        return out;
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    // Qt Test runs init() and cleanup() around each data row, not once per function, so the four
    // rows of deletingAsksFirst each get their own start.
    void init() { ikBaslat(); }
    void cleanup() { bitir(); }

    // Each kind of card is tried once confirmed and once cancelled, and once by button and once by
    // menu. "silme" is the number of delete writes expected after the answer.
    void deletingAsksFirst_data()
    {
        QTest::addColumn<QString>("sekme");
        QTest::addColumn<QString>("kart");
        QTest::addColumn<bool>("menuden");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("cevap");
        QTest::addColumn<int>("silme");
        QTest::newRow("training, confirmed") << "Eğitimler" << "İlk Yardım" << false << "egitim_sil" << "Sil" << 1;
        QTest::newRow("training, from the menu, cancelled") << "Eğitimler" << "İlk Yardım" << true << "egitim_sil" << "Vazgeç" << 0;
        QTest::newRow("certificate, from the menu, confirmed") << "Sertifikalar" << "Ayşe Kaya - Hijyen" << true << "sertifika_sil" << "Sil" << 1;
        QTest::newRow("certificate, cancelled") << "Sertifikalar" << "Ayşe Kaya - Hijyen" << false << "sertifika_sil" << "Vazgeç" << 0;
    }
    void deletingAsksFirst()
    {
        QFETCH(QString, sekme);
        QFETCH(QString, kart);
        QFETCH(bool, menuden);
        QFETCH(QString, action);
        QFETCH(QString, cevap);
        QFETCH(int, silme);
        liste(QStringLiteral("egitim_katalog"), {json::object{{"id", 1}, {"ad", "İlk Yardım"}, {"kategori", "isg"}, {"sure_saat", 8}}});
        liste(QStringLiteral("sertifika_liste"), {json::object{{"id", 2}, {"ad_soyad", "Ayşe Kaya"}, {"ad", "Hijyen"}}});
        auto *tab = open();
        QTRY_VERIFY(byName(tab, sekme));
        QVERIFY(click(tab, sekme));
        QTRY_VERIFY(kartSirasi(tab, kart) >= 0);
        silTusu(tab, kart, menuden);
        settle();
        // Checked after settle(), so a delete sent by the press itself, before any answer, has had
        // time to be recorded.
        QVERIFY(yazmalar(action).isEmpty());
        // The answer is looked up from the window, not from the tab, because the question is not
        // searched for among the tab's own widgets.
        QTRY_VERIFY(byName(m_app->window.get(), cevap));
        QVERIFY(click(m_app->window.get(), cevap));
        QTRY_COMPARE(yazmalar(action).size(), silme);
        settle();
        // With 0 expected, the polling comparison above passes at once and proves little.
        // Comparing again after settle() catches a late write after "Vazgeç", or a second one
        // after "Sil".
        QCOMPARE(yazmalar(action).size(), silme);
    }

    // A row without its key cannot be deleted or completed: the sub-tab's read fails with a
    // retry instead of listing the rows without it.
    void aRowWithoutItsKeyFailsTheRead_data()
    {
        QTest::addColumn<QString>("sekme");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("satir");   // JSON of the row lacking its "id"
        QTest::addColumn<QString>("kart");    // the card a valid row shows
        QTest::addColumn<QString>("hata");
        QTest::newRow("training") << "Eğitimler" << "egitim_katalog" << R"({"ad":"Hijyen"})" << "İlk Yardım"
                                  << "Eğitim kataloğu yüklenemedi";
        QTest::newRow("assignment") << "Atamalar" << "atama_liste" << R"({"ad_soyad":"Can Demir","egitim_adi":"KVKK"})"
                                    << "Ayşe Kaya → İlk Yardım" << "Eğitim atamaları yüklenemedi";
    }
    void aRowWithoutItsKeyFailsTheRead()
    {
        QFETCH(QString, sekme);
        QFETCH(QString, action);
        QFETCH(QString, satir);
        QFETCH(QString, kart);
        QFETCH(QString, hata);
        // The valid row has to suit the sub-tab: a training card is titled by "ad" alone, an
        // assignment card by "ad_soyad → egitim_adi".
        const json::object gecerli = action == QStringLiteral("egitim_katalog")
                                         ? json::object{{"id", 1}, {"ad", "İlk Yardım"}}
                                         : json::object{{"id", 1}, {"ad_soyad", "Ayşe Kaya"}, {"egitim_adi", "İlk Yardım"}};
        // The valid row comes first, so its absence below shows that the whole read was rejected
        // and not just the bad row skipped.
        liste(action, {gecerli, json::parse(satir.toStdString()).as_object()});
        auto *tab = open();
        QTRY_VERIFY(byName(tab, sekme));
        QVERIFY(click(tab, sekme));
        QTRY_VERIFY(showsText(tab, hata));
        QCOMPARE(kartSirasi(tab, kart), -1);
        // The reply must be replaced before the retry is pressed, otherwise the new read would
        // meet the same bad row and fail again.
        liste(action, {gecerli});
        QVERIFY(click(tab, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(kartSirasi(tab, kart) >= 0);
    }

    // "giden" counts only where "gider" is true. The 0.0 of the "letters" row is a filler and is
    // not compared.
    void durationReadTheTurkishWay_data()
    {
        QTest::addColumn<QString>("sure");
        QTest::addColumn<bool>("gider");
        QTest::addColumn<double>("giden");
        QTest::newRow("comma") << "7,5" << true << 7.5;
        QTest::newRow("whole") << "12" << true << 12.0;
        QTest::newRow("letters") << "sekiz" << false << 0.0;
    }
    void durationReadTheTurkishWay()
    {
        QFETCH(QString, sure);
        QFETCH(bool, gider);
        QFETCH(double, giden);
        // The reply is held back for 300 ms so that the first save is still running when the
        // second press comes.
        m_yazmalar.insert(QStringLiteral("egitim_ekle"), R::ok().delayed(300));
        auto *tab = open();
        QTRY_VERIFY(byName(tab, QStringLiteral("Eğitim Ekle")));
        QVERIFY(click(tab, QStringLiteral("Eğitim Ekle")));
        QTRY_VERIFY(modal("egitimFormu"));
        QWidget *form = modal("egitimFormu");
        // The blanks around the name are deliberate: the body checked below must hold it trimmed.
        QVERIFY(typeText(form, QStringLiteral("Eğitim Adı"), QStringLiteral(" KVKK Temelleri ")));
        QVERIFY(typeText(form, QStringLiteral("Süre (saat)"), sure));
        auto *ekle = byName<QAbstractButton>(form, QStringLiteral("Ekle"));
        ekle->click();
        ekle->click();
        // An unreadable duration must neither send anything nor close the form, so the user can
        // correct the entry.
        if (!gider) {
            settle();
            QVERIFY(yazmalar(QStringLiteral("egitim_ekle")).isEmpty());
            QVERIFY(modal("egitimFormu"));
            return;
        }
        QTRY_VERIFY(!modal("egitimFormu"));
        // Counted after the form has closed, so both presses are over by then and a duplicate
        // would make this 2.
        QCOMPARE(yazmalar(QStringLiteral("egitim_ekle")).size(), 1);
        const auto body = yazmalar(QStringLiteral("egitim_ekle")).first();
        // to_number accepts an integer or a floating-point JSON value, so the check for 12 does
        // not depend on which of the two the form writes.
        QCOMPARE(body.at("sure_saat").to_number<double>(), giden);
        QCOMPARE(body.at("ad").as_string(), "KVKK Temelleri");
        // Category and the mandatory flag were not touched, so these are the form's starting
        // values.
        QCOMPARE(body.at("kategori").as_string(), "Genel");
        QCOMPARE(body.at("zorunlu").as_bool(), false);
    }

    void dueCertificatesAreMarked()
    {
        // Dates are counted from today so the case does not age: three days past and one day ahead
        // are due, 90 days ahead is not. The exact limit between 1 and 90 days is not pinned here.
        liste(QStringLiteral("sertifika_liste"),
              {json::object{{"id", 1}, {"ad_soyad", "A"}, {"ad", "Geçmiş"}, {"gecerlilik_tarihi", bugun(-3).toStdString()}},
               json::object{{"id", 2}, {"ad_soyad", "B"}, {"ad", "Yarın"}, {"gecerlilik_tarihi", bugun(1).toStdString()}},
               json::object{{"id", 3}, {"ad_soyad", "C"}, {"ad", "Uzak"}, {"gecerlilik_tarihi", bugun(90).toStdString()}},
               json::object{{"id", 4}, {"ad_soyad", "D"}, {"ad", "Tarihsiz"}}});
        auto *tab = open();
        QTRY_VERIFY(byName(tab, QStringLiteral("Sertifikalar")));
        QVERIFY(click(tab, QStringLiteral("Sertifikalar")));
        QTRY_COMPARE(sertifikalar(tab, true), (QStringList{"A - Geçmiş", "B - Yarın"}));
        QCOMPARE(sertifikalar(tab, false), (QStringList{"C - Uzak", "D - Tarihsiz"}));
        // Each missing field shows as a dash, so a certificate without dates still has a full line
        // and counts as not due.
        QCOMPARE(kartListesi(tab)->row(kartSirasi(tab, QStringLiteral("D - Tarihsiz"))).altlar,
                 QStringList{QStringLiteral("- • Alım: - • Geçerlilik: -")});
    }

    void assignments()
    {
        personel({kisi(7, "Ayşe Kaya"), kisi(8, "Pasif Kişi", 0)});
        liste(QStringLiteral("egitim_katalog"), {json::object{{"id", 3}, {"ad", "İlk Yardım"}}});
        // A finished and a cancelled assignment: the first must offer no completion, while the
        // cancelled one still can be completed.
        liste(QStringLiteral("atama_liste"), {json::object{{"id", 1}, {"ad_soyad", "Ayşe Kaya"}, {"egitim_adi", "İlk Yardım"}, {"durum", "tamamlandi"}},
                                              json::object{{"id", 2}, {"ad_soyad", "Pasif Kişi"}, {"egitim_adi", "KVKK"}, {"durum", "iptal"}}});
        auto *tab = open();
        QTRY_VERIFY(byName(tab, QStringLiteral("Atamalar")));
        QVERIFY(click(tab, QStringLiteral("Atamalar")));
        const QString acik = QStringLiteral("Pasif Kişi → KVKK");
        QTRY_VERIFY(kartSirasi(tab, acik) >= 0);
        // alan() gives the button's rectangle, and an empty one means that the card has no such
        // button.
        QVERIFY(kartListesi(tab)->alan(kartSirasi(tab, QStringLiteral("Ayşe Kaya → İlk Yardım")), QStringLiteral("Tamamla")).isEmpty());
        QCOMPARE(kartMenusu(tab, acik), QStringList{QStringLiteral("Tamamla")});
        // This call names no card, so it relies on the menu brought up by the line before.
        QVERIFY(menudenSec(QStringLiteral("Tamamla")));
        QTRY_COMPARE(yazmalar(QStringLiteral("atama_tamamla")).size(), 1);
        QCOMPARE(yazmalar(QStringLiteral("atama_tamamla")).first().at("id").as_int64(), 2);
        // The first completion has to run out before the second way is tried. The list's reply is
        // unchanged by the write, so the same card still offers "Tamamla" and the count goes from
        // 1 to 2.
        m_app->settle();
        QVERIFY(kartaTikla(tab, acik, QStringLiteral("Tamamla")));
        QTRY_COMPARE(yazmalar(QStringLiteral("atama_tamamla")).size(), 2);
        QVERIFY(click(tab, QStringLiteral("Eğitim Ata")));
        QTRY_VERIFY(modal("atamaFormu"));
        QWidget *form = modal("atamaFormu");
        // The picker is the staff read: it shows once that has answered.
        QTRY_VERIFY(byName<QComboBox>(form, QStringLiteral("Personel")));
        auto *kisiSec = byName<QComboBox>(form, QStringLiteral("Personel"));
        // Three entries are a leading one that stands for no choice and the two people, so index 2
        // is the person with id 8.
        QCOMPARE(kisiSec->count(), 3);   // passive staff too
        kisiSec->setCurrentIndex(2);
        // QComboBox emits activated() for a user's choice but not for setCurrentIndex(), so the
        // signal is sent by hand to reach code listening for it.
        Q_EMIT kisiSec->activated(2);
        QVERIFY(click(form, QStringLiteral("Ata")));
        settle();
        QVERIFY(yazmalar(QStringLiteral("atama_ekle")).isEmpty());   // no training chosen
        auto *egitimSec = byName<QComboBox>(form, QStringLiteral("Eğitim"));
        egitimSec->setCurrentIndex(1);
        Q_EMIT egitimSec->activated(1);
        QVERIFY(click(form, QStringLiteral("Ata")));
        QTRY_COMPARE(yazmalar(QStringLiteral("atama_ekle")).size(), 1);
        // The ids 8 and 3 differ from the chosen positions 2 and 1, so a form that sent the index
        // in place of the id would fail here.
        QCOMPARE(yazmalar(QStringLiteral("atama_ekle")).first().at("personel_id").as_int64(), 8);
        QCOMPARE(yazmalar(QStringLiteral("atama_ekle")).first().at("egitim_id").as_int64(), 3);
        QTRY_VERIFY(!modal("atamaFormu"));
    }
};

// The .moc include below is needed because a Q_OBJECT class is declared in a .cpp file; without it
// the class has no meta-object code and does not link.
QTEST_MAIN(tst_KresIkEgitimTab)
#include "tst_kres_ik_egitim_tab.moc"
