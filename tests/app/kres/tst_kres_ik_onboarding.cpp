// The onboarding tab in the real window against the fake backend: tasks done by true or 1, the
// probation line and the approaching count near the end of a probation, and the start dialog
// (no second process for a person, the mentor never the new person, one start per press).
#include "ik_sayfa.h"

#include "app/modules/kres/controllers/ik/kurum_personel_onboarding_controller.h"
#include "app/modules/kres/views/ik/onboarding_tab.h"
#include "app/routes/core/app_routes.h"
#include "app/routes/kres/kres_routes.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTest>

using namespace PageFixture;
namespace json = boost::json;

// Each test first scripts the fake backend (liste, personel, okuma, m_yazmalar), then calls open()
// and checks the painted cards and the writes recorded under their name. An answer meant for the
// first load has to be set before open(), one meant for a retry before the click on "Tekrar dene".
// QObject stays the first base, as moc requires.
class tst_KresIkOnboarding : public QObject, IkSayfa {
    Q_OBJECT

    OnboardingTab *open() { return ac<OnboardingTab>(AppRoutes::kresIkOnboarding); }

    // The entries are read afresh at each call, so a QTRY_COMPARE around it also picks up a combo
    // that is filled or created later. A missing combo and an empty one both give an empty list.
    static QStringList secenekler(QWidget *form, const QString &label)
    {
        QStringList out;
        auto *combo = byName<QComboBox>(form, label);
        if (!combo) return out;
        for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
        return out;
    }

private Q_SLOTS:
    // Qt Test runs this once, but init and cleanup around every data row, so no row sees the
    // answers or recorded writes of the one before.
    void initTestCase() { initSession(); }
    void init() { ikBaslat(); }
    void cleanup() { bitir(); }

    // The values are JSON source text, so that each keeps its own type once parsed: true is a
    // bool, 1 a number and "1" in quotes a string.
    void taskDoneByTrueOrOne_data()
    {
        QTest::addColumn<QString>("tamamJson");
        QTest::addColumn<bool>("tamam");
        QTest::newRow("true") << "true" << true;
        QTest::newRow("one") << "1" << true;
        QTest::newRow("one as text") << "\"1\"" << true;
        QTest::newRow("false") << "false" << false;
        QTest::newRow("zero") << "0" << false;
    }
    void taskDoneByTrueOrOne()
    {
        QFETCH(QString, tamamJson);
        QFETCH(bool, tamam);
        // Only the first of the two tasks varies. Done, it makes 1 of 2, so the card reads 50%;
        // open, it makes 0 of 2, so 0%.
        liste(QStringLiteral("onboarding_liste"),
              {json::object{{"id", 5}, {"personel_id", 7}, {"ad_soyad", "Ayşe Kaya"}, {"durum", "devam_ediyor"},
                            {"gorevler", json::array{json::object{{"ad", "Oryantasyon"}, {"tamamlandi", json::parse(tamamJson.toStdString())}},
                                                     json::object{{"ad", "Sözleşme"}, {"tamamlandi", false}}}}}});
        auto *tab = open();
        const QString ad = QStringLiteral("Ayşe Kaya");
        QTRY_VERIFY(kartSirasi(tab, ad) >= 0);
        QVERIFY(kartAciklamasi(tab, ad).contains(tamam ? QStringLiteral("50%") : QStringLiteral("0%")));
        // Only open tasks are offered in the menu.
        QStringList menu{QStringLiteral("Tamamla: Sözleşme")};
        // The menu keeps the order of the tasks, so the first task's entry goes in front.
        if (!tamam) menu.prepend(QStringLiteral("Tamamla: Oryantasyon"));
        QCOMPARE(kartMenusu(tab, ad), menu);
        // An open popup grabs the mouse in Qt and could take the click meant for the card.
        if (auto *popup = QApplication::activePopupWidget()) popup->close();
        QVERIFY(kartaTikla(tab, ad, QStringLiteral("○ Sözleşme")));
        QTRY_COMPARE(yazmalar(QStringLiteral("onboarding_gorev")).size(), 1);
        // The index is the task's position in gorevler counted from 0, so the second task sends 1.
        // The id is that of the process (5), not of the person (7).
        QCOMPARE(yazmalar(QStringLiteral("onboarding_gorev")).first()["gorev_index"].as_int64(), 1);
        QCOMPARE(yazmalar(QStringLiteral("onboarding_gorev")).first()["id"].as_int64(), 5);
        // A done task's button is inactive: a click sends nothing. The next click waits until the
        // first task's write is through (until then every task's button is inactive).
        const auto sonrakiAcik = [tab, ad] {
            // The row is looked up again at every poll, since the list may have changed in
            // between. A missing row, a row without ek or a missing button counts as not ready, so
            // the wait goes on. The label still starts with "○" after the write because the fake
            // list keeps answering that the task is open.
            const int r = kartSirasi(tab, ad);
            const KartListe::Satir k = r >= 0 ? kartListesi(tab)->row(r) : KartListe::Satir{};
            if (!k.ek) return false;
            for (const KartListe::Dugme &d : k.ek->dugmeler)
                if (d.metin == QStringLiteral("○ Sözleşme")) return !d.pasif;
            return false;
        };
        QTRY_VERIFY(sonrakiAcik());
        // The click has to find the button in both cases; whether the button was active shows only
        // in the number of writes below.
        QVERIFY(kartaTikla(tab, ad, tamam ? QStringLiteral("✓ Oryantasyon") : QStringLiteral("○ Oryantasyon")));
        // With a done task the expected count of 1 is already true, and QTRY_COMPARE would pass at
        // once. Settling first gives a wrongly sent second write the time to be recorded.
        m_app->settle();
        // The open task's write may reach the backend after the settle on a loaded machine.
        QTRY_COMPARE(yazmalar(QStringLiteral("onboarding_gorev")).size(), tamam ? 1 : 2);
        if (!tamam) QCOMPARE(yazmalar(QStringLiteral("onboarding_gorev")).last()["gorev_index"].as_int64(), 0);
    }

    // A process without its id fails the read: its tasks could not be completed. A task that is
    // no record keeps its place, so the tasks after it send their own index.
    void tasksKeepTheirPlaces()
    {
        // This record has no "id" at all, which is what makes the whole read fail.
        liste(QStringLiteral("onboarding_liste"), {json::object{{"personel_id", 7}, {"ad_soyad", "Kimliksiz"}, {"durum", "devam_ediyor"}}});
        auto *tab = open();
        QTRY_VERIFY(showsText(tab, QStringLiteral("Onboarding süreçleri yüklenemedi")));
        QVERIFY(kartSirasi(tab, QStringLiteral("Kimliksiz")) < 0);
        // The good answer replaces the bad one before the retry, or the retry would fail again. It
        // also brings the id as text, which must go out as the number 5, and the name in two
        // parts, which the card joins to "Ayşe Kaya".
        liste(QStringLiteral("onboarding_liste"),
              {json::object{{"id", "5"}, {"personel_id", 7}, {"ad", "Ayşe"}, {"soyad", "Kaya"}, {"durum", "devam_ediyor"},
                            {"gorevler", json::array{"x", json::object{{"ad", "Sözleşme"}, {"tamamlandi", false}}}}}});
        QVERIFY(click(tab, QStringLiteral("Tekrar dene")));
        const QString ad = QStringLiteral("Ayşe Kaya");
        QTRY_VERIFY(kartSirasi(tab, ad) >= 0);
        QVERIFY(kartAciklamasi(tab, ad).contains(QStringLiteral("0%")));
        // The entry "x" is listed as an open task named "-". Dropping it would move "Sözleşme"
        // from index 1 to 0, and the write would complete the wrong task.
        QCOMPARE(kartMenusu(tab, ad), (QStringList{QStringLiteral("Tamamla: -"), QStringLiteral("Tamamla: Sözleşme")}));
        if (auto *popup = QApplication::activePopupWidget()) popup->close();
        QVERIFY(kartaTikla(tab, ad, QStringLiteral("○ Sözleşme")));
        QTRY_COMPARE(yazmalar(QStringLiteral("onboarding_gorev")).size(), 1);
        QCOMPARE(yazmalar(QStringLiteral("onboarding_gorev")).first()["gorev_index"].as_int64(), 1);
        QCOMPARE(yazmalar(QStringLiteral("onboarding_gorev")).first()["id"].as_int64(), 5);
    }

    // Except for today's date, the rows stay an hour or more from the point where their result
    // would change, so the time the tab takes to load cannot tip them over.
    void probationNearItsEnd_data()
    {
        QTest::addColumn<qint64>("saniye");   // from now; 0: today's date alone
        QTest::addColumn<bool>("yaklasan");
        QTest::addColumn<QString>("satir");
        QTest::addColumn<bool>("uyari");   // the line in the warning colour: under a week left or ended
        // Whole days, truncated: under a day left reads "doldu".
        QTest::newRow("23 hours ahead") << qint64(23 * 3600) << true << "(doldu)" << true;
        // An end in the past keeps the warning colour but no longer counts as approaching, unlike
        // the row above, which reads the same "(doldu)".
        QTest::newRow("ended an hour ago") << qint64(-3600) << false << "(doldu)" << true;
        QTest::newRow("today's date") << qint64(0) << false << "(doldu)" << true;
        // 6 * 86400 + 23 * 3600 is 601200 seconds, or 6.96 days, which truncates to 6 and is still
        // under a week. The next row, at 608400 seconds, truncates to 7 and is neither counted nor
        // coloured.
        QTest::newRow("6 days 23 hours") << qint64(6 * 86400 + 23 * 3600) << true << "(6 gün kaldı)" << true;
        QTest::newRow("7 days 1 hour") << qint64(7 * 86400 + 3600) << false << "(7 gün kaldı)" << false;
    }
    void probationNearItsEnd()
    {
        QFETCH(qint64, saniye);
        QFETCH(bool, yaklasan);
        QFETCH(QString, satir);
        QFETCH(bool, uyari);
        // The text is kept because the card is expected to show the end exactly as the backend
        // sent it, with or without a time.
        const QString bitis = saniye == 0 ? bugun()
                                          : QDateTime::currentDateTime().addSecs(saniye).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        liste(QStringLiteral("onboarding_liste"), {json::object{{"id", 5}, {"ad_soyad", "Ayşe Kaya"}, {"durum", "devam_ediyor"},
                                                                {"deneme_bitis", bitis.toStdString()}}});
        auto *tab = open();
        // Waiting for the active count shows that the list has arrived; the tile and the card
        // below are then read without waiting.
        QTRY_COMPARE(tile(tab, "onbAktif"), QStringLiteral("1"));
        QCOMPARE(tile(tab, "onbDeneme"), yaklasan ? QStringLiteral("1") : QStringLiteral("0"));
        QVERIFY(kartAciklamasi(tab, QStringLiteral("Ayşe Kaya")).contains(QStringLiteral("Deneme bitiş: ") + bitis + QLatin1Char(' ') + satir));
        const int r = kartSirasi(tab, QStringLiteral("Ayşe Kaya"));
        // The description check above fails for a missing card, so the row exists by the time it
        // is read here.
        QCOMPARE(kartListesi(tab)->row(r).ek->satirTonu.ad, uyari ? KartListe::Ton::uyari : KartListe::Ton::soluk);
    }

    // The status badge in Turkish capitals, from the one label table.
    void statusBadge_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("rozet");
        QTest::newRow("cancelled") << "iptal" << "İPTAL EDİLDİ";
        QTest::newRow("in progress") << "devam_ediyor" << "DEVAM EDİYOR";
        QTest::newRow("done") << "tamamlandi" << "TAMAMLANDI";
        // A code without a label is shown itself, with its underscore as a space. Capitals follow
        // Turkish rules: i becomes İ, where a plain upper-casing would give I.
        QTest::newRow("unknown code") << "kismen_bitti" << "KİSMEN BİTTİ";
    }
    void statusBadge()
    {
        QFETCH(QString, durum);
        QFETCH(QString, rozet);
        // The process carries neither tasks nor a person's id, and its card must appear all the
        // same.
        liste(QStringLiteral("onboarding_liste"), {json::object{{"id", 5}, {"ad_soyad", "Ayşe Kaya"}, {"durum", durum.toStdString()}}});
        auto *tab = open();
        QTRY_VERIFY(kartSirasi(tab, QStringLiteral("Ayşe Kaya")) >= 0);
        QVERIFY(kartAciklamasi(tab, QStringLiteral("Ayşe Kaya")).contains(rozet));
    }

    // The start dialog offers people only once both the staff and the processes answered:
    // while the processes load, or after they failed (with the retry in the form), nobody who
    // may already have a process is offered.
    void startChoicesWaitForTheProcesses_data()
    {
        QTest::addColumn<bool>("basarisiz");
        QTest::newRow("processes on their way") << false;
        QTest::newRow("processes failed") << true;
    }
    void startChoicesWaitForTheProcesses()
    {
        QFETCH(bool, basarisiz);
        personel({kisi(7, "Ayşe Kaya"), kisi(8, "Can Demir")});
        const json::array surecler{json::object{{"id", 5}, {"personel_id", 7}, {"ad_soyad", "Ayşe Kaya"}, {"durum", "devam_ediyor"}}};
        if (basarisiz)
            okuma(QStringLiteral("onboarding_liste"), R::fail(QStringLiteral("Sunucu hatası"), 500));
        else
            okuma(QStringLiteral("onboarding_liste"), R::ok(json::object{{"liste", surecler}}).delayed(1500));
        auto *tab = open();
        QVERIFY(tab);
        QTRY_VERIFY(byName(tab, QStringLiteral("Yeni Onboarding")));
        QVERIFY(click(tab, QStringLiteral("Yeni Onboarding")));
        QTRY_VERIFY(modal("onboardingFormu"));
        QWidget *form = modal("onboardingFormu");
        settle();
        QVERIFY(secenekler(form, QStringLiteral("Yeni Personel")).isEmpty());
        if (basarisiz) {
            QTRY_VERIFY(showsText(form, QStringLiteral("Onboarding süreçleri yüklenemedi")));
            // The retry is pressed inside the form, and the same form must then fill its choices
            // without being opened again.
            liste(QStringLiteral("onboarding_liste"), surecler);
            QVERIFY(click(form, QStringLiteral("Tekrar dene")));
        }
        // Ayşe Kaya (7) has a process in progress and is left out, which can only be known once
        // the processes have answered.
        QTRY_COMPARE(secenekler(form, QStringLiteral("Yeni Personel")), (QStringList{"Seçiniz", "Can Demir"}));
    }

    void startDialogLeavesOutThoseWithAProcess()
    {
        personel({kisi(7, "Ayşe Kaya"), kisi(8, "Can Demir"), kisi(9, "Ece Ak")});
        // A cancelled process does not hold its person back: Ece Ak (9) is offered again, while
        // Ayşe Kaya (7), whose process is in progress, is not.
        liste(QStringLiteral("onboarding_liste"), {json::object{{"id", 5}, {"personel_id", 7}, {"ad_soyad", "Ayşe Kaya"}, {"durum", "devam_ediyor"}},
                                                   json::object{{"id", 6}, {"personel_id", 9}, {"ad_soyad", "Ece Ak"}, {"durum", "iptal"}}});
        // The late answer keeps the dialog open with the first start under way when the second
        // click comes.
        m_yazmalar.insert(QStringLiteral("onboarding_baslat"), R::ok().delayed(300));
        auto *tab = open();
        QTRY_VERIFY(kartSirasi(tab, QStringLiteral("Ayşe Kaya")) >= 0);
        QTRY_VERIFY(byName(tab, QStringLiteral("Yeni Onboarding")));
        QVERIFY(click(tab, QStringLiteral("Yeni Onboarding")));
        QTRY_VERIFY(modal("onboardingFormu"));
        QWidget *form = modal("onboardingFormu");
        QTRY_COMPARE(secenekler(form, QStringLiteral("Yeni Personel")), (QStringList{"Seçiniz", "Can Demir", "Ece Ak"}));
        auto *yeni = byName<QComboBox>(form, QStringLiteral("Yeni Personel"));
        QVERIFY(yeni);
        yeni->setCurrentIndex(1);
        // QComboBox emits activated only for a choice made by the user, so after setCurrentIndex
        // the test emits it itself.
        Q_EMIT yeni->activated(1);
        // The mentors are all staff except the person just chosen, so Ayşe Kaya may be a mentor
        // although she has a process of her own.
        QTRY_COMPARE(secenekler(form, QStringLiteral("Mentor (opsiyonel)")), (QStringList{"Yok", "Ayşe Kaya", "Ece Ak"}));
        auto *baslat = byName<QAbstractButton>(form, QStringLiteral("Başlat"));
        QVERIFY(baslat);
        baslat->click();
        baslat->click();
        QTRY_VERIFY(!modal("onboardingFormu"));
        // The dialog closes after the first answer; a second start still on its way must get the
        // time to be recorded before the count.
        settle();
        QCOMPARE(yazmalar(QStringLiteral("onboarding_baslat")).size(), 1);
        const auto body = yazmalar(QStringLiteral("onboarding_baslat")).first();
        QCOMPARE(body.at("personel_id").as_int64(), 8);
        // With the mentor left at "Yok" the key is absent from the body, not sent as null or 0.
        QVERIFY(!body.contains("mentor_personel_id"));
    }
};

// The class with Q_OBJECT is defined in a .cpp, so moc's output has to be included here, after the
// class.
QTEST_MAIN(tst_KresIkOnboarding)
#include "tst_kres_ik_onboarding.moc"
