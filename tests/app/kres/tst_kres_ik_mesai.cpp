// The work-time tab in the real window against the fake backend: who is at work, on leave or
// out (values arriving as numbers or texts), ending a work time on a day of leave, the shift
// dialog's time check (a night shift may end after midnight) and single save, the figures
// waiting for their reads, deleting a shift only after confirmation, and the
// refresh key asking the backend.
#include "ik_sayfa.h"

#include "app/core/ui/app_text.h"
#include "app/modules/kres/views/ik/mesai_tab.h"
#include "app/routes/kres/kres_routes.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTest>

using namespace PageFixture;
namespace json = boost::json;

class tst_KresIkMesai : public QObject, IkSayfa {
    Q_OBJECT

    MesaiTab *open() { return ac<MesaiTab>(AppRoutes::kresIkMesai); }

    static inline const QString kAyse = QStringLiteral("Ayşe Kaya");
    // What Ayşe Kaya's card shows, as a screen reader reads it; empty while it is not shown.
    static QString ayse(QWidget *tab) { return kartAciklamasi(tab, kAyse); }

    // The shift dialog of Ayşe Kaya's card, opened as a user does; null when it does not open.
    QWidget *vardiyaFormu(QWidget *tab)
    {
        if (!QTest::qWaitFor([&] { return kartSirasi(tab, kAyse) >= 0; })) return nullptr;
        if (!kartaTikla(tab, kAyse, QStringLiteral("Vardiya"))) return nullptr;
        QTest::qWaitFor([this] { return modal("vardiyaFormu") != nullptr; });
        return modal("vardiyaFormu");
    }
    // Chooses the kind with code `tip` in the dialog's "Tip".
    static bool tipSec(QWidget *form, const QString &tip)
    {
        auto *kutu = byName<QComboBox>(form, QStringLiteral("Tip"));
        const int at = kutu ? kutu->findData(tip) : -1;
        if (at < 0) return false;
        kutu->setCurrentIndex(at);
        Q_EMIT kutu->activated(at);
        return true;
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { ikBaslat(); }
    void cleanup() { bitir(); }

    void statusAndWorkTimeButton_data()
    {
        // JSON text of the values, so that 1 and "1" differ.
        QTest::addColumn<QString>("aktifJson");
        QTest::addColumn<QString>("mesaideJson");
        QTest::addColumn<bool>("izinli");
        QTest::addColumn<QString>("rozet");
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<bool>("etkin");
        QTest::addColumn<QString>("istek");   // the write a click sends; empty: none
        QTest::newRow("out") << "1" << "0" << false << "DIŞARDA" << "Mesai Başlat" << true << "mesai_giris";
        QTest::newRow("at work") << "1" << "1" << false << "MESAİDE" << "Mesaiyi Bitir" << true << "mesai_cikis";
        QTest::newRow("at work on a day of leave") << "1" << "1" << true << "MESAİDE" << "Mesaiyi Bitir" << true << "mesai_cikis";
        QTest::newRow("on leave") << "1" << "0" << true << "İZİNLİ" << "Mesai Başlat" << false << "";
        QTest::newRow("at work as text") << "\"1\"" << "\"1\"" << false << "MESAİDE" << "Mesaiyi Bitir" << true << "mesai_cikis";
        QTest::newRow("active as true") << "true" << "0" << false << "DIŞARDA" << "Mesai Başlat" << true << "mesai_giris";
    }
    void statusAndWorkTimeButton()
    {
        QFETCH(QString, aktifJson);
        QFETCH(QString, mesaideJson);
        const json::value aktif = json::parse(aktifJson.toStdString());
        const json::value mesaide = json::parse(mesaideJson.toStdString());
        QFETCH(bool, izinli);
        QFETCH(QString, rozet);
        QFETCH(QString, dugme);
        QFETCH(bool, etkin);
        QFETCH(QString, istek);
        personel({kisi(7, "Ayşe Kaya", aktif), kisi(8, "Eski Personel", 0)});
        if (izinli)
            izinler({json::object{{"id", 1}, {"personel_id", 7}, {"durum", "onaylandi"},
                                  {"baslangic_tarihi", bugun(-1).toStdString()}, {"bitis_tarihi", bugun().toStdString()}}});
        liste(QStringLiteral("mesai_bugun_tum"), {json::object{{"personel_id", 7}, {"mesaide", mesaide}, {"dakika", 100}}});
        liste(QStringLiteral("mesai_aylik_tum"), {json::object{{"personel_id", 7}, {"toplam_saat", 42.25}}});
        liste(QStringLiteral("vardiya_liste"), {json::object{{"id", 3}, {"personel_id", "7"}, {"gun", "sali"}, {"baslangic", "09:00"}, {"bitis", "18:00"}}});
        auto *tab = open();
        QVERIFY(tab);
        // Each figure comes from its own list, answered in any order.
        QTRY_VERIFY(ayse(tab).contains(rozet));
        // A shift whose person arrives as text is that person's.
        QTRY_VERIFY2(ayse(tab).contains(QStringLiteral("Bugün 1.7 sa • Bu ay 42.3 sa • 1 vardiya")), qPrintable(ayse(tab)));
        QVERIFY(ayse(tab).contains(QStringLiteral("Salı 09:00-18:00")));
        QCOMPARE(kartBasliklari(tab), QStringList{kAyse});
        QCOMPARE(tile(tab, "mesaiAktif"), QStringLiteral("1"));
        // The button is on the card either way; only an allowed one is in the menu and acts.
        QVERIFY(!kartListesi(tab)->alan(kartSirasi(tab, kAyse), dugme).isEmpty());
        QCOMPARE(kartMenusu(tab, kAyse).contains(dugme), etkin);
        if (auto *popup = QApplication::activePopupWidget()) popup->close();
        QVERIFY(kartaTikla(tab, kAyse, dugme));
        if (istek.isEmpty()) {
            settle();
            QVERIFY(yazmalar(QStringLiteral("mesai_giris")).isEmpty() && yazmalar(QStringLiteral("mesai_cikis")).isEmpty());
            return;
        }
        QTRY_COMPARE(yazmalar(istek).size(), 1);
        QCOMPARE(yazmalar(istek).first()["personel_id"].as_int64(), 7);
        QCOMPARE(yazmalar(istek).first()["kurum_id"].as_int64(), 1);
    }

    // A figure shows only from a read that answered: a failed one, or one holding a shift
    // without its key, shows its failure with a retry, not "0 vardiya" or "Bu ay 0.0 sa" for
    // everyone.
    void figuresWaitForTheirReads_data()
    {
        QTest::addColumn<QString>("eylem");
        QTest::addColumn<QString>("hata");
        QTest::addColumn<QString>("sifir");   // what the failed read must not pass off as a figure
        QTest::addColumn<QString>("satir");   // JSON of the answer's one row; empty: the read fails
        QTest::newRow("shifts") << "vardiya_liste" << "Vardiyalar yüklenemedi" << "0 vardiya" << "";
        QTest::newRow("a shift without its key") << "vardiya_liste" << "Vardiyalar yüklenemedi" << "0 vardiya"
                                                 << R"({"personel_id":7,"gun":"sali","baslangic":"09:00","bitis":"18:00"})";
        QTest::newRow("month's hours") << "mesai_aylik_tum" << "Aylık mesai saatleri yüklenemedi" << "Bu ay 0.0 sa" << "";
        QTest::newRow("today's summaries") << "mesai_bugun_tum" << "Mesai bilgisi yüklenemedi" << "Bugün 0.0 sa" << "";
    }
    void figuresWaitForTheirReads()
    {
        QFETCH(QString, eylem);
        QFETCH(QString, hata);
        QFETCH(QString, sifir);
        QFETCH(QString, satir);
        personel({kisi(7, "Ayşe Kaya")});
        if (satir.isEmpty()) okuma(eylem, R::fail(QStringLiteral("Sunucu hatası"), 500));
        else liste(eylem, {json::parse(satir.toStdString()).as_object()});
        auto *tab = open();
        QVERIFY(tab);
        QTRY_VERIFY(showsText(tab, hata));
        QVERIFY(byName(tab, QStringLiteral("Tekrar dene")));
        QVERIFY(ayse(tab).isEmpty());
        liste(eylem, {});
        QVERIFY(click(tab, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY2(ayse(tab).contains(sifir), qPrintable(ayse(tab)));
        QVERIFY(ayse(tab).contains(QStringLiteral("DIŞARDA")));
        QVERIFY(!showsText(tab, hata));
    }

    void shiftTimesAreCheckedBeforeSending_data()
    {
        QTest::addColumn<QString>("bas");
        QTest::addColumn<QString>("bit");
        QTest::addColumn<QString>("tip");        // the kind's code
        QTest::addColumn<QString>("gidenBas");   // empty: nothing is sent
        QTest::addColumn<QString>("gidenBit");
        QTest::newRow("defaults") << QString() << QString() << "sabah" << "09:00" << "18:00";
        QTest::newRow("one-digit hour") << "7:30" << "15:30" << "sabah" << "07:30" << "15:30";
        QTest::newRow("blank start") << " " << "18:00" << "sabah" << "" << "";
        QTest::newRow("no minutes") << "9" << "18:00" << "sabah" << "" << "";
        QTest::newRow("no such hour") << "25:00" << "26:00" << "sabah" << "" << "";
        QTest::newRow("end before start") << "18:00" << "09:00" << "sabah" << "" << "";
        QTest::newRow("end equals start") << "09:00" << "09:00" << "sabah" << "" << "";
        // A night shift ends on the next day.
        QTest::newRow("night shift over midnight") << "22:00" << "06:00" << "gece" << "22:00" << "06:00";
        QTest::newRow("evening shift to midnight") << "16:00" << "00:00" << "aksam" << "16:00" << "00:00";
        QTest::newRow("night shift of no length") << "22:00" << "22:00" << "gece" << "" << "";
        QTest::newRow("full day over midnight") << "22:00" << "06:00" << "tam_gun" << "" << "";
    }
    void shiftTimesAreCheckedBeforeSending()
    {
        QFETCH(QString, bas);
        QFETCH(QString, bit);
        QFETCH(QString, tip);
        QFETCH(QString, gidenBas);
        QFETCH(QString, gidenBit);
        personel({kisi(7, "Ayşe Kaya")});
        auto *tab = open();
        QWidget *form = vardiyaFormu(tab);
        QVERIFY(form);
        if (!bas.isNull()) QVERIFY(type(form, QStringLiteral("Başlangıç (HH:MM)"), bas));
        if (!bit.isNull()) QVERIFY(type(form, QStringLiteral("Bitiş (HH:MM)"), bit));
        QVERIFY(tipSec(form, tip));
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        if (gidenBas.isEmpty()) {
            settle();
            QVERIFY(yazmalar(QStringLiteral("vardiya_ekle")).isEmpty());
            QVERIFY(modal("vardiyaFormu"));
            return;
        }
        QTRY_COMPARE(yazmalar(QStringLiteral("vardiya_ekle")).size(), 1);
        const auto body = yazmalar(QStringLiteral("vardiya_ekle")).first();
        QCOMPARE(QString::fromStdString(std::string(body.at("baslangic").as_string())), gidenBas);
        QCOMPARE(QString::fromStdString(std::string(body.at("bitis").as_string())), gidenBit);
        QCOMPARE(body.at("gun").as_string(), "pazartesi");
        QCOMPARE(QString::fromStdString(std::string(body.at("tip").as_string())), tip);
        QCOMPARE(body.at("personel_id").as_int64(), 7);
        QTRY_VERIFY(!modal("vardiyaFormu"));
    }

    // A refusal of the end under a day shift goes once the kind is a night shift.
    void aRefusedEndIsJudgedAgainForTheKind()
    {
        personel({kisi(7, "Ayşe Kaya")});
        auto *tab = open();
        QWidget *form = vardiyaFormu(tab);
        QVERIFY(form);
        QVERIFY(type(form, QStringLiteral("Başlangıç (HH:MM)"), QStringLiteral("22:00")));
        QVERIFY(type(form, QStringLiteral("Bitiş (HH:MM)"), QStringLiteral("06:00")));
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        auto *hata = form->findChild<AppText *>(QStringLiteral("vardiyaFormHatasi"));
        QVERIFY(hata);
        QTRY_VERIFY(hata->isVisibleTo(form));
        QCOMPARE(hata->text(), QStringLiteral("Bitiş başlangıçtan sonra olmalı"));
        QVERIFY(tipSec(form, QStringLiteral("gece")));
        QTRY_VERIFY(!hata->isVisibleTo(form));
        QVERIFY(yazmalar(QStringLiteral("vardiya_ekle")).isEmpty());
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_COMPARE(yazmalar(QStringLiteral("vardiya_ekle")).size(), 1);
    }

    void shiftDialogSavesOnce()
    {
        personel({kisi(7, "Ayşe Kaya")});
        m_yazmalar.insert(QStringLiteral("vardiya_ekle"), R::ok().delayed(300));
        auto *tab = open();
        QWidget *form = vardiyaFormu(tab);
        QVERIFY(form);
        auto *kaydet = byName<QAbstractButton>(form, QStringLiteral("Kaydet"));
        QVERIFY(kaydet);
        kaydet->click();
        kaydet->click();
        QTRY_VERIFY(!modal("vardiyaFormu"));
        settle();
        QCOMPARE(yazmalar(QStringLiteral("vardiya_ekle")).size(), 1);
    }

    void shiftIsDeletedOnlyAfterConfirmation_data()
    {
        QTest::addColumn<QString>("cevap");
        QTest::addColumn<int>("silme");
        QTest::newRow("confirmed") << "Sil" << 1;
        QTest::newRow("cancelled") << "Vazgeç" << 0;
    }
    void shiftIsDeletedOnlyAfterConfirmation()
    {
        QFETCH(QString, cevap);
        QFETCH(int, silme);
        personel({kisi(7, "Ayşe Kaya")});
        liste(QStringLiteral("vardiya_liste"), {json::object{{"id", 3}, {"personel_id", 7}, {"gun", "cuma"}, {"baslangic", "08:00"}, {"bitis", "12:00"}}});
        auto *tab = open();
        QTRY_VERIFY(kartSirasi(tab, kAyse) >= 0);
        QTRY_VERIFY(kartMenusu(tab, kAyse).contains(QStringLiteral("Vardiyayı sil: Cuma 08:00-12:00")));
        QVERIFY(menudenSec(QStringLiteral("Vardiyayı sil: Cuma 08:00-12:00")));
        settle();
        QVERIFY(yazmalar(QStringLiteral("vardiya_sil")).isEmpty());
        QTRY_VERIFY(byName(m_app->window.get(), cevap));
        QVERIFY(click(m_app->window.get(), cevap));
        settle();
        QTRY_COMPARE(yazmalar(QStringLiteral("vardiya_sil")).size(), silme);
        if (silme) QCOMPARE(yazmalar(QStringLiteral("vardiya_sil")).first()["id"].as_int64(), 3);
    }

    void refreshKeyAsksTheBackend()
    {
        personel({kisi(7, "Ayşe Kaya")});
        liste(QStringLiteral("vardiya_liste"), {json::object{{"id", 1}, {"personel_id", 7}}});
        auto *tab = open();
        QTRY_VERIFY(ayse(tab).contains(QStringLiteral("DIŞARDA")));
        QTRY_VERIFY(!okumalar(QStringLiteral("mesai_aylik_tum")).isEmpty());
        settle();
        const int once = okumalar(QStringLiteral("vardiya_liste")).size();
        const int aylik = okumalar(QStringLiteral("mesai_aylik_tum")).size();
        tab->setFocus();
        QTest::keySequence(tab->window(), QKeySequence::Refresh);
        // Within a minute of the last load, the refresh still asks the backend, once.
        QTRY_COMPARE(okumalar(QStringLiteral("vardiya_liste")).size(), once + 1);
        QTRY_COMPARE(okumalar(QStringLiteral("mesai_aylik_tum")).size(), aylik + 1);
        settle();
        QCOMPARE(okumalar(QStringLiteral("vardiya_liste")).size(), once + 1);
    }
};

QTEST_MAIN(tst_KresIkMesai)
#include "tst_kres_ik_mesai.moc"
