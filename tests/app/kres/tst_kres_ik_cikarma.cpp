// The dismissal tab in the real window against the fake backend: the statistics read from the
// statistics record whatever its shape, the dated sections, dismissing once per press with the
// dialog's fields, permanent deletion through its confirmation text, and the severance figures.
#include "ik_sayfa.h"

#include "app/core/ui/kit/app_bar_row.h"
#include "app/modules/kres/controllers/ik/kurum_personel_cikarma_controller.h"
#include "app/modules/kres/views/ik/isten_cikarma_tab.h"
#include "app/modules/ortak/widgets/kart_listesi.h"
#include "app/routes/kres/kres_routes.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>

using namespace PageFixture;
namespace json = boost::json;

// Works the dismissal tab through its painted cards and dialogs, and checks both what is shown and
// what is sent. Records come from the answer to cikarma_liste, the figures from a separate read,
// and a test may replace either answer before pressing retry. The cards hold no button widgets:
// bolum finds the list of a section, and dugmeyeTikla turns a card title and a button text into a
// point to click. Writes succeed unless m_yazmalar holds another answer; a delayed one keeps a
// request running while the test presses again.
class tst_KresIkCikarma : public QObject, IkSayfa {
    Q_OBJECT

    IstenCikarmaTab *open() { return ac<IstenCikarmaTab>(AppRoutes::kresIkCikarma); }

    // The painted list of one section (its accessible name), null while hidden.
    static KartListesi *bolum(QWidget *tab, const QString &ad)
    {
        // isVisibleTo asks whether the list would show if the tab did, so a section hidden for
        // lack of records is passed over even though its widget still exists.
        for (auto *l : tab->findChildren<KartListesi *>())
            if (l->accessibleName() == ad && l->isVisibleTo(tab)) return l;
        return nullptr;
    }
    static QString aciklama(KartListesi *l, const QString &baslik)
    {
        // A painted card has no child labels to read, so its text is taken from the accessible
        // description of its row. A missing section or card gives an empty string.
        const int r = l ? l->satirOf(baslik) : -1;
        return r < 0 ? QString() : l->model()->index(r, 0).data(Qt::AccessibleDescriptionRole).toString();
    }
    // Clicks the button `dugme` painted on the card `baslik` of the section `ad`.
    static bool dugmeyeTikla(QWidget *tab, const QString &ad, const QString &baslik, const QString &dugme)
    {
        KartListesi *l = bolum(tab, ad);
        const int r = l ? l->satirOf(baslik) : -1;
        // A hidden section, an unknown card and a button that is not painted all end in an empty
        // rectangle, and so in false without a click.
        const QRect at = r < 0 ? QRect() : l->alan(r, dugme);
        if (at.isEmpty()) return false;
        // The click goes to the viewport, since that is the widget of an item view that receives
        // the mouse and whose coordinates the rectangle uses.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at.center());
        return true;
    }
    // These are the accessible names that bolum compares, not the headings on the screen: the
    // expired section's heading is a longer text with a symbol.
    static inline const QString kTum = QStringLiteral("Tüm çıkarma kayıtları");
    static inline const QString kDolan = QStringLiteral("Süresi dolanlar");

    static json::object kayit(int id, const char *ad, const QString &bitis, const char *durum = "bekliyor")
    {
        // The person's id is the record's plus 100, so record 1 belongs to person 101 and a
        // request that mixes up the two ids is noticed. The exit date is fixed; what varies is the
        // end of the wait and the status.
        return {{"id", id}, {"personel_id", id + 100}, {"ad_soyad", ad}, {"cikis_tipi", "istifa"}, {"cikis_tarihi", "2026-06-30"},
                {"bekleme_bitis", bitis.toStdString()}, {"durum", durum}};
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { ikBaslat(); }
    void cleanup() { bitir(); }

    // Inside the staff module page the tab has no refresh key of its own: the page's one key
    // asks again for the page's staff rows and the tab's records, with the focus in the tab.
    void theModulePagesRefreshKeyReachesTheTab()
    {
        liste(QStringLiteral("cikarma_liste"), {json::object{{"id", 1}, {"personel_id", 7}, {"ad_soyad", "Ayşe Kaya"}, {"durum", "aktife_alindi"}}});
        auto *page = m_app->openAs(QStringLiteral("kres"), AppRoutes::kresPersonel, {}, {.push = true});
        QVERIFY(page);
        QTRY_VERIFY(byName(page, QStringLiteral("İşten Çıkarma")));
        QVERIFY(click(page, QStringLiteral("İşten Çıkarma")));
        QTRY_VERIFY(page->findChild<IstenCikarmaTab *>());
        auto *tab = page->findChild<IstenCikarmaTab *>();
        QTRY_VERIFY(kartSirasi(tab, QStringLiteral("Ayşe Kaya")) >= 0);
        auto *buton = byName<QAbstractButton>(tab, QStringLiteral("Personel İşten Çıkar"));
        QVERIFY(buton);
        // The key is sent to a button inside the tab, so the test also proves that F5 gets from
        // there to the page's handler.
        buton->setFocus();
        QTRY_VERIFY(buton->hasFocus());
        // Opening the page has already caused reads, so both counts are taken just before the key
        // press and only the difference is judged: one more read of the records, none of the staff
        // rows.
        const int kayitlar = okumalar(QStringLiteral("cikarma_liste")).size();
        const int personel = PageFixture::requests(kKayit + QStringLiteral("?action=liste")).size();
        QTest::keyClick(buton, Qt::Key_F5);
        QTRY_COMPARE(okumalar(QStringLiteral("cikarma_liste")).size(), kayitlar + 1);
        // The tab shows no staff rows: they are not asked for.
        settle();
        QCOMPARE(PageFixture::requests(kKayit + QStringLiteral("?action=liste")).size(), personel);
    }

    void statisticsFromTheRecord_data()
    {
        QTest::addColumn<QString>("dataJson");
        QTest::newRow("a bare record") << R"({"toplam":4,"bekleyen":2,"suresi_dolan":1,"suresi_yaklasan":1,"tip_dagilim":[{"cikis_tipi":"istifa","sayi":3},{"cikis_tipi":"fesih","sayi":1}]})";
        // The same record wrapped in a list of one must give the same tiles and bars as the bare
        // one.
        QTest::newRow("a record in a list") << R"([{"toplam":4,"bekleyen":2,"suresi_dolan":1,"suresi_yaklasan":1,"tip_dagilim":[{"cikis_tipi":"istifa","sayi":3},{"cikis_tipi":"fesih","sayi":1}]}])";
    }
    void statisticsFromTheRecord()
    {
        QFETCH(QString, dataJson);
        okuma(QStringLiteral("cikarma_istatistik"), R::ok(json::parse(dataJson.toStdString())));
        auto *tab = open();
        // Only the first figure is waited for; the others come with the same answer and can be
        // compared at once.
        QTRY_COMPARE(tile(tab, "cikToplam"), QStringLiteral("4"));
        QCOMPARE(tile(tab, "cikBekleyen"), QStringLiteral("2"));
        QCOMPARE(tile(tab, "cikDolan"), QStringLiteral("1"));
        QVERIFY(showsText(tab, QStringLiteral("Çıkış Tipi Dağılımı")));
        // Three of the four records are resignations: 3 / 4 gives 75%.
        QCOMPARE(byName<AppBarRow>(tab, QStringLiteral("İstifa"))->valueText(), QStringLiteral("3 kişi (75%)"));
    }

    // The four figures are the statistics read's: while it loads they are not there, after a
    // failure its error shows with a retry; never "0" for a read without an answer. The
    // records show meanwhile.
    void statisticsWaitForTheirRead()
    {
        liste(QStringLiteral("cikarma_liste"), {json::object{{"id", 1}, {"personel_id", 7}, {"ad_soyad", "Ayşe Kaya"}, {"durum", "aktife_alindi"}}});
        // The delay of 400 ms opens a gap in which the records are already painted while the
        // figures are still on their way. The failure comes only after it.
        okuma(QStringLiteral("cikarma_istatistik"), R::fail(QStringLiteral("Sunucu hatası"), 500).delayed(400));
        auto *tab = open();
        QVERIFY(tab);
        QTRY_VERIFY(kartSirasi(tab, QStringLiteral("Ayşe Kaya")) >= 0);
        // An empty text means that the tile has no figure, which is different from a tile reading
        // "0".
        QCOMPARE(tile(tab, "cikToplam"), QString());
        QTRY_VERIFY(showsText(tab, QStringLiteral("İstatistikler yüklenemedi")));
        QCOMPARE(tile(tab, "cikToplam"), QString());
        QCOMPARE(tile(tab, "cikBekleyen"), QString());
        // The new answer must be in place before retry is pressed, as that press starts the next
        // read. It leaves out suresi_dolan on purpose, for the check of a missing figure below.
        okuma(QStringLiteral("cikarma_istatistik"), R::ok(json::object{{"toplam", 1}, {"bekleyen", 0}}));
        QVERIFY(click(tab, QStringLiteral("Tekrar dene")));
        QTRY_COMPARE(tile(tab, "cikToplam"), QStringLiteral("1"));
        QCOMPARE(tile(tab, "cikBekleyen"), QStringLiteral("0"));
        // A record without a figure reads 0, as the backend's answer says nothing of it.
        QCOMPARE(tile(tab, "cikDolan"), QStringLiteral("0"));
        QVERIFY(!showsText(tab, QStringLiteral("İstatistikler yüklenemedi")));
    }

    // A record that left its waiting period shows its status in Turkish capitals.
    void statusBadge_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("rozet");
        // Turkish capitals keep the two letters apart: the dotted i becomes İ and the dotless ı
        // becomes I, so "alındı" turns into "ALINDI" but "aktife" into "AKTİFE". Default upper
        // casing would lose the dot.
        QTest::newRow("reinstated") << "aktife_alindi" << "AKTİFE ALINDI";
        QTest::newRow("cancelled") << "iptal" << "İPTAL EDİLDİ";
        QTest::newRow("deleted") << "kalici_silindi" << "KALICI SİLİNDİ";
    }
    void statusBadge()
    {
        QFETCH(QString, durum);
        QFETCH(QString, rozet);
        liste(QStringLiteral("cikarma_liste"), {json::object{{"id", 1}, {"ad_soyad", "Ayşe Kaya"}, {"cikis_tipi", "performans_dususu"},
                                                             {"durum", durum.toStdString()}}});
        auto *tab = open();
        QTRY_VERIFY(kartSirasi(tab, QStringLiteral("Ayşe Kaya")) >= 0);
        const QString okunan = kartAciklamasi(tab, QStringLiteral("Ayşe Kaya"));
        QVERIFY2(okunan.contains(rozet), qPrintable(okunan));
        // The exit type is shown by its label. The code's words with the underscore replaced would
        // give a different ending.
        QVERIFY(okunan.contains(QStringLiteral("Performans Düşüklüğü")));
        // Only a waiting record offers anything.
        QVERIFY(kartMenusu(tab, QStringLiteral("Ayşe Kaya")).isEmpty());
    }

    void datedSections()
    {
        const QDateTime simdi = QDateTime::currentDateTime();
        // One record for each case: two days past its wait, ten days before the end, a hundred
        // days before it, past its date but reinstated, and without a date. The first alone is
        // expired and the second alone falls within 30 days; the other three appear only in the
        // full list, which makes 1, 1 and 5.
        liste(QStringLiteral("cikarma_liste"),
              {kayit(1, "Dolan Kişi", bugun(-2)), kayit(2, "Yakın Kişi", bugun(10)), kayit(3, "Uzak Kişi", bugun(100)),
               kayit(4, "Dönen Kişi", bugun(-5), "aktife_alindi"), kayit(5, "Tarihsiz", QString())});
        auto *tab = open();
        QTRY_VERIFY(showsText(tab, QStringLiteral("🔴 Süresi Dolanlar (Kalıcı silme yapılabilir)")));
        QVERIFY(showsText(tab, QStringLiteral("🟠 Süresi Yaklaşan (30 gün)")));
        auto c = Di::findShared<KurumPersonelCikarmaController>();
        // The controller is given the moment to judge by, so both calls use the same clock
        // reading. The painted sections below must come to the same counts.
        QCOMPARE(c->suresiDolanlar(simdi).size(), 1);
        QCOMPARE(c->suresiYaklasanlar(simdi).size(), 1);
        QCOMPARE(bolum(tab, kDolan)->count(), 1);
        QCOMPARE(bolum(tab, QStringLiteral("Süresi yaklaşanlar"))->count(), 1);
        QCOMPARE(bolum(tab, kTum)->count(), 5);
        // Only the expired section offers permanent deletion.
        QVERIFY(aciklama(bolum(tab, kDolan), QStringLiteral("Dolan Kişi")).contains(QStringLiteral("Kalıcı Sil")));
        QVERIFY(!aciklama(bolum(tab, kTum), QStringLiteral("Yakın Kişi")).contains(QStringLiteral("Kalıcı Sil")));
        QVERIFY(aciklama(bolum(tab, kTum), QStringLiteral("Yakın Kişi")).contains(QStringLiteral("gün kaldı")));
        // A record past its wait reads so in the full list too, never as negative days left.
        const QString dolanTum = aciklama(bolum(tab, kTum), QStringLiteral("Dolan Kişi"));
        QVERIFY2(dolanTum.contains(QStringLiteral("Süresi doldu")) && !dolanTum.contains(QStringLiteral("gün kaldı")), qPrintable(dolanTum));
        QVERIFY(aciklama(bolum(tab, kTum), QStringLiteral("Dönen Kişi")).contains(QStringLiteral("AKTİFE ALINDI")));
        bool uyari = false;
        // The module's warnings count the same expired record. The number 1 in the text also shows
        // that the reinstated one, whose date is five days past, is left out.
        for (const IkUyari &u : Di::find<PersonelModuleController>().uyarilar())
            uyari = uyari || u.mesaj == QStringLiteral("1 personelin bekleme süresi doldu (kalıcı silinebilir)");
        QVERIFY(uyari);
    }

    void dismissOncePerPress()
    {
        personel({kisi(7, "Ayşe Kaya"), kisi(8, "Eski", 0)});
        // The answer takes 300 ms, so the second press below comes while the first request is
        // still running.
        m_yazmalar.insert(QStringLiteral("cikar"), R::ok().delayed(300));
        auto *tab = open();
        QTRY_VERIFY(byName(tab, QStringLiteral("Personel İşten Çıkar")));
        QVERIFY(click(tab, QStringLiteral("Personel İşten Çıkar")));
        QTRY_VERIFY(modal("cikarFormu"));
        QWidget *form = modal("cikarFormu");
        // The picker is the staff read: it shows once that has answered.
        QTRY_VERIFY(byName<QComboBox>(form, QStringLiteral("Personel")));
        auto *kisiSec = byName<QComboBox>(form, QStringLiteral("Personel"));
        QVERIFY(kisiSec);
        QCOMPARE(kisiSec->count(), 2);   // "Seçiniz" and the one active person
        auto *cikar = byName<QAbstractButton>(form, QStringLiteral("Çıkar"));
        // With "Seçiniz" still selected the button must send nothing, although it can be pressed.
        cikar->click();
        settle();
        QVERIFY(yazmalar(QStringLiteral("cikar")).isEmpty());   // nobody chosen yet
        kisiSec->setCurrentIndex(1);
        Q_EMIT kisiSec->activated(1);
        QPlainTextEdit *neden = nullptr;
        for (auto *e : form->findChildren<QPlainTextEdit *>()) neden = e;
        QVERIFY(neden);
        neden->setFocus();
        // The blanks around the reason are there to be cut: the body below must hold "Taşınma"
        // alone.
        neden->insertPlainText(QStringLiteral("  Taşınma  "));
        cikar->click();
        cikar->click();
        QTRY_VERIFY(!modal("cikarFormu"));
        // Counted after the dialog has closed, which here follows the delayed answer, so a request
        // from the second press would be included.
        QCOMPARE(yazmalar(QStringLiteral("cikar")).size(), 1);
        const auto body = yazmalar(QStringLiteral("cikar")).first();
        QCOMPARE(body.at("personel_id").as_int64(), 7);
        // Neither the exit type nor the name of the person dismissing was entered in this test:
        // "diger" and "Yönetim" are what goes out when both are left alone.
        QCOMPARE(body.at("cikis_tipi").as_string(), "diger");
        QCOMPARE(body.at("cikis_nedeni").as_string(), "Taşınma");
        QCOMPARE(body.at("cikaran_kisi").as_string(), "Yönetim");
        QTRY_VERIFY(toastShows(QStringLiteral("Personel işten çıkarıldı")));
    }

    // "Aktife Al" from the card's button or its menu sends one request for the record; while it
    // runs a second press sends nothing.
    void reinstateOncePerPress_data()
    {
        QTest::addColumn<bool>("menuden");
        QTest::newRow("the card's button") << false;
        QTest::newRow("the card's menu") << true;
    }
    void reinstateOncePerPress()
    {
        QFETCH(bool, menuden);
        liste(QStringLiteral("cikarma_liste"), {kayit(4, "Yakın Kişi", bugun(10))});
        m_yazmalar.insert(QStringLiteral("aktife_al"), R::ok().delayed(300));
        auto *tab = open();
        QTRY_VERIFY(bolum(tab, kTum));
        const QString ad = QStringLiteral("Yakın Kişi");
        // Both rounds fall within the 300 ms that the first answer takes. The second press is made
        // in full, on a button or menu entry that is still offered, so it is the running request
        // that has to hold it back.
        for (int i = 0; i < 2; ++i) {
            if (menuden) {
                // A record still within its wait offers just these two entries, in this order;
                // permanent deletion is not among them. The menu is opened anew in each round.
                QCOMPARE(kartMenusu(tab, ad), (QStringList{QStringLiteral("Aktife Al"), QStringLiteral("Tazminat")}));
                QVERIFY(menudenSec(QStringLiteral("Aktife Al")));
            } else {
                QVERIFY(dugmeyeTikla(tab, kTum, ad, QStringLiteral("Aktife Al")));
            }
        }
        QTRY_VERIFY(toastShows(QStringLiteral("Aktife alındı")));
        QCOMPARE(yazmalar(QStringLiteral("aktife_al")).size(), 1);
        QCOMPARE(yazmalar(QStringLiteral("aktife_al")).first().at("id").as_int64(), 4);
    }

    // A record without its id fails the read: its card's actions would send no record's id.
    // Ids written as text are the same ids.
    void recordIds()
    {
        // The first record is complete, yet the one without an id beside it turns the whole read
        // into an error.
        liste(QStringLiteral("cikarma_liste"), {kayit(1, "Yakın Kişi", bugun(10)),
                                                json::object{{"personel_id", 5}, {"ad_soyad", "Kimliksiz"}, {"durum", "bekliyor"}}});
        auto *tab = open();
        QTRY_VERIFY(showsText(tab, QStringLiteral("Çıkarma kayıtları yüklenemedi")));
        QVERIFY(kartSirasi(tab, QStringLiteral("Kimliksiz")) < 0);
        json::object yazili = kayit(4, "Yazılı Kişi", bugun(10));
        // The ids are now text. The reinstatement must still send the number 4, and the severance
        // read must ask for person 104.
        yazili["id"] = "4";
        yazili["personel_id"] = "104";
        liste(QStringLiteral("cikarma_liste"), {yazili});
        okuma(QStringLiteral("tazminat_hesapla"), R::ok(json::object{{"toplam_tazminat", 1}}));
        QVERIFY(click(tab, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(bolum(tab, kTum));
        QVERIFY(dugmeyeTikla(tab, kTum, QStringLiteral("Yazılı Kişi"), QStringLiteral("Aktife Al")));
        QTRY_COMPARE(yazmalar(QStringLiteral("aktife_al")).size(), 1);
        QCOMPARE(yazmalar(QStringLiteral("aktife_al")).first().at("id").as_int64(), 4);
        // The wait allows for a card that is not painted at once after the reinstatement; until
        // then there is no rectangle to click.
        QTRY_VERIFY(dugmeyeTikla(tab, kTum, QStringLiteral("Yazılı Kişi"), QStringLiteral("Tazminat")));
        QTRY_VERIFY(modal("tazminatPenceresi"));
        QCOMPARE(okumalar(QStringLiteral("tazminat_hesapla")).last().queryValue(QStringLiteral("personel_id")), QStringLiteral("104"));
    }

    void permanentDeletionSendsTheTypedText()
    {
        liste(QStringLiteral("cikarma_liste"), {kayit(1, "Dolan Kişi", bugun(-2))});
        m_yazmalar.insert(QStringLiteral("kalici_sil"), R::fail(QStringLiteral("Onay metni hatalı")));
        auto *tab = open();
        QTRY_VERIFY(bolum(tab, kDolan));
        QVERIFY(dugmeyeTikla(tab, kDolan, QStringLiteral("Dolan Kişi"), QStringLiteral("Kalıcı Sil")));
        QTRY_VERIFY(modal("kaliciSilFormu"));
        QWidget *form = modal("kaliciSilFormu");
        // Only the outer blanks are removed before sending. The dialog does not judge the wording
        // itself: the text goes out as typed, and the refusal comes from the backend.
        QVERIFY(typeText(form, QStringLiteral("Onay metni"), QStringLiteral(" kalici sil ")));
        QVERIFY(click(form, QStringLiteral("Anonimleştir")));
        QTRY_VERIFY(toastShows(QStringLiteral("Onay metni hatalı")));
        QCOMPARE(yazmalar(QStringLiteral("kalici_sil")).first().at("onay").as_string(), "kalici sil");
        QCOMPARE(yazmalar(QStringLiteral("kalici_sil")).first().at("id").as_int64(), 1);
        // A refusal keeps the dialog open.
        QVERIFY(modal("kaliciSilFormu"));
    }

    void severanceFigures()
    {
        liste(QStringLiteral("cikarma_liste"), {kayit(1, "Yakın Kişi", bugun(10))});
        // The figures agree with each other, 3 years at 30000 making 90000, but the window is
        // checked only for showing the answer's total and years.
        okuma(QStringLiteral("tazminat_hesapla"), R::ok(json::object{{"brut_maas", 30000}, {"calisma_yil", 3}, {"tazminat_brut_esas", 30000},
                                                                    {"toplam_tazminat", 90000}}));
        auto *tab = open();
        QTRY_VERIFY(bolum(tab, kTum));
        QVERIFY(dugmeyeTikla(tab, kTum, QStringLiteral("Yakın Kişi"), QStringLiteral("Tazminat")));
        QTRY_VERIFY(modal("tazminatPenceresi"));
        QWidget *pencere = modal("tazminatPenceresi");
        QVERIFY(showsText(pencere, QStringLiteral("90000 ₺")));
        QVERIFY(showsText(pencere, QStringLiteral("3 yıl")));
        // The calculation is asked for by person and not by record: record 1 gives 1 + 100 = 101.
        QCOMPARE(okumalar(QStringLiteral("tazminat_hesapla")).last().queryValue(QStringLiteral("personel_id")), QStringLiteral("101"));
    }
};

QTEST_MAIN(tst_KresIkCikarma)
#include "tst_kres_ik_cikarma.moc"
