// The dismissal tab in the real window against the fake backend: the statistics read from the
// statistics record whatever its shape, the dated sections, dismissing once per press with the
// dialog's fields, permanent deletion through its confirmation text, and the severance figures.
#include "ik_sayfa.h"

#include "app/modules/kres/controllers/ik/kurum_personel_cikarma_controller.h"
#include "app/modules/kres/views/ik/isten_cikarma_tab.h"
#include "app/modules/kres/widgets/kres_kayit_kit.h"
#include "app/routes/kres_routes.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>

using namespace PageFixture;
namespace json = boost::json;

class tst_KresIkCikarma : public QObject, IkSayfa {
    Q_OBJECT

    IstenCikarmaTab *open() { return ac<IstenCikarmaTab>(AppRoutes::kresIkCikarma); }

    static json::object kayit(int id, const char *ad, const QString &bitis, const char *durum = "bekliyor")
    {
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
        QTRY_VERIFY(showsText(tab, QStringLiteral("Ayşe Kaya")));
        auto *buton = byName<QAbstractButton>(tab, QStringLiteral("Personel İşten Çıkar"));
        QVERIFY(buton);
        buton->setFocus();
        QTRY_VERIFY(buton->hasFocus());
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
        QTest::newRow("a record in a list") << R"([{"toplam":4,"bekleyen":2,"suresi_dolan":1,"suresi_yaklasan":1,"tip_dagilim":[{"cikis_tipi":"istifa","sayi":3},{"cikis_tipi":"fesih","sayi":1}]}])";
    }
    void statisticsFromTheRecord()
    {
        QFETCH(QString, dataJson);
        okuma(QStringLiteral("cikarma_istatistik"), R::ok(json::parse(dataJson.toStdString())));
        auto *tab = open();
        QTRY_COMPARE(tile(tab, "cikToplam"), QStringLiteral("4"));
        QCOMPARE(tile(tab, "cikBekleyen"), QStringLiteral("2"));
        QCOMPARE(tile(tab, "cikDolan"), QStringLiteral("1"));
        QVERIFY(showsText(tab, QStringLiteral("Çıkış Tipi Dağılımı")));
        QCOMPARE(byName<KayitKit::KategoriBarRow>(tab, QStringLiteral("İstifa"))->valueText(), QStringLiteral("3 kişi (75%)"));
    }

    // The four figures are the statistics read's: while it loads they are not there, after a
    // failure its error shows with a retry; never "0" for a read without an answer. The
    // records show meanwhile.
    void statisticsWaitForTheirRead()
    {
        liste(QStringLiteral("cikarma_liste"), {json::object{{"id", 1}, {"personel_id", 7}, {"ad_soyad", "Ayşe Kaya"}, {"durum", "aktife_alindi"}}});
        okuma(QStringLiteral("cikarma_istatistik"), R::fail(QStringLiteral("Sunucu hatası"), 500).delayed(400));
        auto *tab = open();
        QVERIFY(tab);
        QTRY_VERIFY(showsText(tab, QStringLiteral("Ayşe Kaya")));
        QCOMPARE(tile(tab, "cikToplam"), QString());
        QTRY_VERIFY(showsText(tab, QStringLiteral("İstatistikler yüklenemedi")));
        QCOMPARE(tile(tab, "cikToplam"), QString());
        QCOMPARE(tile(tab, "cikBekleyen"), QString());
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
        QTRY_VERIFY(showsText(tab, QStringLiteral("Ayşe Kaya")));
        QVERIFY(showsText(tab, rozet));
        QVERIFY(showsText(tab, QStringLiteral("Performans Düşüklüğü")));
    }

    void datedSections()
    {
        const QDateTime simdi = QDateTime::currentDateTime();
        liste(QStringLiteral("cikarma_liste"),
              {kayit(1, "Dolan Kişi", bugun(-2)), kayit(2, "Yakın Kişi", bugun(10)), kayit(3, "Uzak Kişi", bugun(100)),
               kayit(4, "Dönen Kişi", bugun(-5), "aktife_alindi"), kayit(5, "Tarihsiz", QString())});
        auto *tab = open();
        QTRY_VERIFY(showsText(tab, QStringLiteral("🔴 Süresi Dolanlar (Kalıcı silme yapılabilir)")));
        QVERIFY(showsText(tab, QStringLiteral("🟠 Süresi Yaklaşan (30 gün)")));
        auto c = Di::findShared<KurumPersonelCikarmaController>();
        QCOMPARE(c->suresiDolanlar(simdi).size(), 1);
        QCOMPARE(c->suresiYaklasanlar(simdi).size(), 1);
        // Only the expired section offers permanent deletion.
        QVERIFY(byName(tab, QStringLiteral("Kalıcı Sil: Dolan Kişi")));
        QVERIFY(!byName(tab, QStringLiteral("Kalıcı Sil: Yakın Kişi")));
        QVERIFY(showsText(tab, QStringLiteral("AKTİFE ALINDI")));
        bool uyari = false;
        for (const IkUyari &u : Di::find<PersonelModuleController>().uyarilar())
            uyari = uyari || u.mesaj == QStringLiteral("1 personelin bekleme süresi doldu (kalıcı silinebilir)");
        QVERIFY(uyari);
    }

    void dismissOncePerPress()
    {
        personel({kisi(7, "Ayşe Kaya"), kisi(8, "Eski", 0)});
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
        cikar->click();
        settle();
        QVERIFY(yazmalar(QStringLiteral("cikar")).isEmpty());   // nobody chosen yet
        kisiSec->setCurrentIndex(1);
        Q_EMIT kisiSec->activated(1);
        QPlainTextEdit *neden = nullptr;
        for (auto *e : form->findChildren<QPlainTextEdit *>()) neden = e;
        QVERIFY(neden);
        neden->setFocus();
        neden->insertPlainText(QStringLiteral("  Taşınma  "));
        cikar->click();
        cikar->click();
        QTRY_VERIFY(!modal("cikarFormu"));
        QCOMPARE(yazmalar(QStringLiteral("cikar")).size(), 1);
        const auto body = yazmalar(QStringLiteral("cikar")).first();
        QCOMPARE(body.at("personel_id").as_int64(), 7);
        QCOMPARE(body.at("cikis_tipi").as_string(), "diger");
        QCOMPARE(body.at("cikis_nedeni").as_string(), "Taşınma");
        QCOMPARE(body.at("cikaran_kisi").as_string(), "Yönetim");
        QTRY_VERIFY(toastShows(QStringLiteral("Personel işten çıkarıldı")));
    }

    void permanentDeletionSendsTheTypedText()
    {
        liste(QStringLiteral("cikarma_liste"), {kayit(1, "Dolan Kişi", bugun(-2))});
        m_yazmalar.insert(QStringLiteral("kalici_sil"), R::fail(QStringLiteral("Onay metni hatalı")));
        auto *tab = open();
        QTRY_VERIFY(byName(tab, QStringLiteral("Kalıcı Sil: Dolan Kişi")));
        QVERIFY(click(tab, QStringLiteral("Kalıcı Sil: Dolan Kişi")));
        QTRY_VERIFY(modal("kaliciSilFormu"));
        QWidget *form = modal("kaliciSilFormu");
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
        okuma(QStringLiteral("tazminat_hesapla"), R::ok(json::object{{"brut_maas", 30000}, {"calisma_yil", 3}, {"tazminat_brut_esas", 30000},
                                                                    {"toplam_tazminat", 90000}}));
        auto *tab = open();
        QTRY_VERIFY(byName(tab, QStringLiteral("Tazminat: Yakın Kişi")));
        QVERIFY(click(tab, QStringLiteral("Tazminat: Yakın Kişi")));
        QTRY_VERIFY(modal("tazminatPenceresi"));
        QWidget *pencere = modal("tazminatPenceresi");
        QVERIFY(showsText(pencere, QStringLiteral("90000 ₺")));
        QVERIFY(showsText(pencere, QStringLiteral("3 yıl")));
        QCOMPARE(okumalar(QStringLiteral("tazminat_hesapla")).last().queryValue(QStringLiteral("personel_id")), QStringLiteral("101"));
    }
};

QTEST_MAIN(tst_KresIkCikarma)
#include "tst_kres_ik_cikarma.moc"
