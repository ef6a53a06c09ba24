// The staff module's HR controllers together: a change of nursery empties every list, drops
// answers still under way for the former one and deletes its cached lists; the list reader; leave today; warnings and
// department sums (active as text, ids as text, net with net); the staff register's warnings and
// the full staff record; analytics asked once when it
// fails and the organisation tree's levels; notes, notifications and requests sent once per press;
// the module registering the HR controllers.
#include "ik_sayfa.h"

#include "app/core/ui/kit/app_bar_row.h"
#include "app/modules/kres/bindings/kres_ik_binding.h"
#include "app/modules/kres/controllers/ik/kurum_personel_analitik_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_bildirim_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_cikarma_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_egitim_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_maas_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_mesai_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_onboarding_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_performans_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_sigorta_controller.h"
#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/modules/kres/views/ik/ik_analitik_tab.h"
#include "app/modules/kres/views/ik/sigorta_tab.h"
#include "app/records/ortak/user_model.h"
#include "app/routes/core/app_routes.h"
#include "app/routes/kres/kres_routes.h"
#include "app/services/cache_service.h"

#include "platform/reactive/async.h"

#include <QDate>
#include <QComboBox>
#include <QCoroTask>
#include <QTest>

using namespace PageFixture;
namespace json = boost::json;

// Prepares answers on a fake backend, opens a staff route in the real window and compares what the
// widgets show, what the shared controllers hold and which requests went out. Answers are set
// before the route is opened, because the page starts its reads by itself; they arrive through the
// event loop, so most results are waited for. Controllers are looked up through Di, the same
// instances the tabs use, which lets a test change the signed-in nursery under an open page.
// Set-up and clean-up run around each data row, and the request counts and the check for an
// unregistered controller depend on that fresh start. A slot ending in _data supplies the rows of
// the slot it is named after.
class tst_KresIkModul : public QObject, IkSayfa {
    Q_OBJECT

    static std::shared_ptr<PersonelModuleController> mod() { return Di::findShared<PersonelModuleController>(); }

    // The staff module's dashboard: it reads the staff and leave rows and the lists the
    // warnings count.
    QWidget *dashboardAc() { return m_app->openAs(QStringLiteral("kres"), AppRoutes::kresPersonel, {}, {.push = true}); }

    // What the insurance cards read out: each title with its lines.
    static QString kartlar(QWidget *tab)
    {
        // The title is joined to the lines so that one contains() can look for a person's name as
        // well as for an insurance number.
        QStringList out;
        for (const QString &ad : kartBasliklari(tab)) out << ad + QLatin1Char(':') + kartAciklamasi(tab, ad);
        return out.join(QLatin1Char('\n'));
    }

    // Switches the signed-in nursery by replacing the auth controller's user, with no page
    // reopened. Some callers check the outcome on the very next line, so the controllers have to
    // react within the assignment itself.
    static void kurumaGec(qint64 kurum)
    {
        auto auth = Di::findShared<KresAuthController>();
        // Zero or less stands for signing out: the user becomes null and no record is built.
        if (kurum <= 0) {
            auth->user = nullptr;
            return;
        }
        // Starts from the normal user record and changes its nursery alone, so a difference seen
        // afterwards comes from the id. A new object is stored even for the same id, which
        // imitates a record that was read again.
        json::object u = userOf(QStringLiteral("kres"));
        u["kres_id"] = kurum;
        auth->user = std::make_shared<const UserModel>(UserModel::fromJson(u));
    }

private Q_SLOTS:
    // Runs once for the whole class, while init() and cleanup() run around each test and each data
    // row.
    void initTestCase() { initSession(); }
    void init() { ikBaslat(); }
    void cleanup() { bitir(); }

    // The staff picker of every HR dialog is a read: after a failed staff read the dialog shows
    // the failure with its retry instead of a list holding only "Seçiniz"; the retry fills it.
    void dialogStaffPickersFollowTheirRead_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("alt");     // the sub-tab holding the button, none for the first
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("form");
        // The first two buttons are on the route's opening screen, so their sub-tab is empty. The
        // other three sit behind a sub-tab that has to be clicked first.
        QTest::newRow("dismissal") << AppRoutes::kresIkCikarma << "" << "Personel İşten Çıkar" << "cikarFormu";
        QTest::newRow("review") << AppRoutes::kresIkPerformans << "" << "Değerlendirme Ekle" << "degerlendirmeFormu";
        QTest::newRow("assignment") << AppRoutes::kresIkEgitim << "Atamalar" << "Eğitim Ata" << "atamaFormu";
        QTest::newRow("contract") << AppRoutes::kresIkEgitim << "Sözleşmeler" << "Sözleşme" << "sozlesmeFormu";
        QTest::newRow("document") << AppRoutes::kresIkEgitim << "Belge Arşivi" << "Belge Ekle" << "belgeFormu";
    }
    void dialogStaffPickersFollowTheirRead()
    {
        QFETCH(QString, route);
        QFETCH(QString, alt);
        QFETCH(QString, button);
        QFETCH(QString, form);
        // Set before the page opens, so that the first staff read already fails, whether the page
        // or the dialog starts it.
        fake().on("GET", kKayit + QStringLiteral("?action=liste"), R::fail(QStringLiteral("Sunucu hatası"), 500));
        auto *page = m_app->openAs(QStringLiteral("kres"), route, {}, {.push = true});
        QVERIFY(page);
        if (!alt.isEmpty()) {
            QTRY_VERIFY(byName(page, alt));
            QVERIFY(click(page, alt));
        }
        // The click itself is retried, since the button may not exist until the page or the
        // sub-tab has been built.
        QTRY_VERIFY(click(page, button));
        QTRY_VERIFY(modal(form.toUtf8().constData()));
        // This pointer is used again after the retry, so the dialog has to swap its failure for
        // the picker in place; closing and reopening it would break the rest of the test.
        QWidget *dialog = modal(form.toUtf8().constData());
        QTRY_VERIFY(showsText(dialog, QStringLiteral("Personel yüklenemedi")));
        // The combo box has to be absent, not just empty: an empty picker would look like a
        // nursery without staff.
        QVERIFY(!byName<QComboBox>(dialog, QStringLiteral("Personel")));
        // From here the staff read succeeds, but the dialog learns of it only by asking again,
        // which the retry button below does.
        personel({kisi(7, "Ayşe Kaya")});
        QVERIFY(click(dialog, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(byName<QComboBox>(dialog, QStringLiteral("Personel")));
        auto *combo = byName<QComboBox>(dialog, QStringLiteral("Personel"));
        // Two entries: the "Seçiniz" placeholder at index 0 and the one staff member at index 1.
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(1), QStringLiteral("Ayşe Kaya"));
    }

    // The reader accepts a bare array or an object holding one. In an object "liste" wins over
    // "kayitlar", even when it comes later in the text; failing those, another key with an array
    // is taken, so {"toplam":2,"satirlar":[...]} skips the number and gives the rows. With no
    // array the result is empty, not an error.
    void listReader_data()
    {
        QTest::addColumn<QString>("dataJson");
        QTest::addColumn<QStringList>("adlar");
        QTest::newRow("a list") << R"([{"ad":"a"},{"ad":"b"}])" << QStringList{"a", "b"};
        QTest::newRow("liste before kayitlar") << R"({"kayitlar":[{"ad":"k"}],"liste":[{"ad":"l"}]})" << QStringList{"l"};
        QTest::newRow("another key") << R"({"toplam":2,"satirlar":[{"ad":"s"}]})" << QStringList{"s"};
        // The object under "a" has an "ad" of its own, yet it must not be mistaken for a record,
        // because no key here holds an array.
        QTest::newRow("no list") << R"({"a":{"ad":"x"},"b":1})" << QStringList{};
        QTest::newRow("no data") << "null" << QStringList{};
        // Of the three items the number and the text are dropped and the object is kept, so later
        // code can read fields without checking the item's kind again.
        QTest::newRow("items that are no records") << R"([1,{"ad":"r"},"x"])" << QStringList{"r"};
    }
    void listReader()
    {
        QFETCH(QString, dataJson);
        QFETCH(QStringList, adlar);
        QStringList got;
        // Collects the names in the order the reader returns them, so the comparison covers order
        // as well as content.
        for (const auto &r : Ik::liste(json::parse(dataJson.toStdString()))) got << Ik::metin(r, "ad");
        QCOMPARE(got, adlar);
    }

    void theBindingRegistersItsHrControllers()
    {
        // However a tab is reached, the module's binding brings the controllers the tabs find.
        QVERIFY(!Di::isRegistered<KurumPersonelMaasController>());
        // Called directly, with no page opened, so the registrations checked below can come from
        // the binding alone.
        KresIkBinding::dependencies();
        QVERIFY(Di::isRegistered<PersonelModuleController>());
        QVERIFY(Di::isRegistered<KurumPersonelMesaiController>());
        QVERIFY(Di::isRegistered<KurumPersonelMaasController>());
        QVERIFY(Di::isRegistered<KurumPersonelSigortaController>());
        QVERIFY(Di::isRegistered<KurumPersonelCikarmaController>());
        QVERIFY(Di::isRegistered<KurumPersonelPerformansController>());
        QVERIFY(Di::isRegistered<KurumPersonelEgitimController>());
        QVERIFY(Di::isRegistered<KurumPersonelOnboardingController>());
        QVERIFY(Di::isRegistered<KurumPersonelBildirimController>());
        QVERIFY(Di::isRegistered<KurumPersonelAnalitikController>());
        QVERIFY(Di::isRegistered<KurumPersonelNotController>());
    }

    // Has an answer for nursery 1 under way while the user moves to nursery 2, and follows the
    // open insurance tab through three stages: the former cards go, the new ones come, and the
    // late answer changes nothing.
    void anotherNurseryNeverShowsTheFormersLists()
    {
        personel({kisi(7, "Ayşe Kaya")});
        // Nursery 2 has its own staff list with person 9, so the new cards can be told from the
        // old ones by name as well as by number.
        fake().on("GET", kKayit + QStringLiteral("?action=liste&kurum_id=2"),
                  R::ok(json::object{{"liste", json::array{kisi(9, "Burak Işık")}}}));
        liste(QStringLiteral("sigorta_liste"), {json::object{{"personel_id", 7}, {"sgk_no", "111"}}});
        auto *tab = ac<SigortaTab>(AppRoutes::kresIkSigorta);
        // The starting point has to be on screen first, otherwise its disappearance later would
        // prove nothing. A record without an identity number shows "-" in that place.
        QTRY_VERIFY(kartlar(tab).contains(QStringLiteral("SGK: 111 • TC: -")));
        // Nursery 2's insurance answer is slow; nursery 1's next answer would be slower still.
        fake().on("GET", kModul + QStringLiteral("?action=sigorta_liste&kurum_id=1"),
                  R::ok(json::object{{"liste", json::array{json::object{{"personel_id", 9}, {"sgk_no", "ESKI"}}}}}).delayed(600));
        // With delays of 200 ms here and 600 ms above, nursery 2's answer comes first and nursery
        // 1's lands on top of it. The late row also names person 9, so if it were accepted it
        // would show on Burak Işık's card instead of being lost for want of a matching person.
        fake().on("GET", kModul + QStringLiteral("?action=sigorta_liste&kurum_id=2"),
                  R::ok(json::object{{"liste", json::array{json::object{{"personel_id", 9}, {"sgk_no", "222"}}}}}).delayed(200));
        auto sigorta = Di::findShared<KurumPersonelSigortaController>();
        // The load is started without being awaited, because the nursery has to change while its
        // answer is still outstanding.
        spawnDetached(sigorta->load(true), QStringLiteral("test"));
        QTRY_VERIFY(fake().lastRequest(kModul + QStringLiteral("?action=sigorta_liste&kurum_id=1")).has_value());
        kurumaGec(2);
        // Nothing of nursery 1 stays on screen.
        QTRY_VERIFY(!kartlar(tab).contains(QStringLiteral("Ayşe Kaya")));
        // Checked apart from the name: a card that lost its staff member could still carry the
        // former nursery's number.
        QVERIFY(!kartlar(tab).contains(QStringLiteral("SGK: 111 • TC: -")));
        QTRY_VERIFY(kartlar(tab).contains(QStringLiteral("SGK: 222 • TC: -")));
        QTRY_VERIFY(kartlar(tab).contains(QStringLiteral("Burak Işık")));
        // Nursery 1's late answer is dropped.
        QTest::qWait(700);
        // The wait of 700 ms is longer than the 600 ms delay, and it starts after nursery 2's
        // cards are up, so the late answer has had its time to arrive.
        QVERIFY(!kartlar(tab).contains(QStringLiteral("ESKI")));
        QVERIFY(kartlar(tab).contains(QStringLiteral("SGK: 222 • TC: -")));
        // The module has to remember the new nursery, since the next change is judged against this
        // id.
        QCOMPARE(mod()->sonKurumId(), 2);
    }

    // Cached lists are stored under a key made from the nursery id and the list's name. The test
    // follows one such entry through a repeated user record and then a real change.
    void aChangeOfNurseryDeletesTheFormersCache()
    {
        liste(QStringLiteral("sigorta_liste"), {json::object{{"personel_id", 7}, {"sgk_no", "111"}}});
        QVERIFY(ac<SigortaTab>(AppRoutes::kresIkSigorta));
        const QString anahtar = KurumPersonelIkController::cacheKey(1, QStringLiteral("personel_sigorta"));
        // The entry is written after the answer arrives, so its presence has to be waited for;
        // without this the later check for its absence could pass on a cache that was never
        // filled.
        QTRY_VERIFY(CacheService::readText(anahtar).has_value());
        // The user record read again for the same nursery deletes nothing.
        kurumaGec(1);
        // kurumaGec(1) stored a different user object with the same nursery id, so the change has
        // to be judged by id and not by the object.
        QVERIFY(CacheService::readText(anahtar).has_value());
        kurumaGec(2);
        // Read without waiting: the former nursery's entry has to be gone by the time the
        // assignment of the new user returns.
        QVERIFY(!CacheService::readText(anahtar).has_value());
    }

    void logoutEmptiesEveryList()
    {
        personel({kisi(7, "Ayşe Kaya")});
        liste(QStringLiteral("maas_ayar_liste"), {json::object{{"personel_id", 7}, {"net_maas", 25000}}});
        QVERIFY(dashboardAc());
        auto maas = Di::findShared<KurumPersonelMaasController>();
        // Both lists have to be filled before signing out, otherwise the checks for emptiness
        // would hold from the start.
        QTRY_VERIFY(maas->ayarGetir(7).has_value());
        QTRY_VERIFY(!mod()->aktifPersoneller().isEmpty());
        kurumaGec(0);
        // hasValue() being false means "not read", which differs from a list that was read and is
        // empty. A page shown after the next sign-in therefore has to ask again.
        QVERIFY(!maas->maasAyarlari.hasValue());
        QVERIFY(mod()->aktifPersoneller().isEmpty());
        // Zero is the id for no nursery, so signing in again, even to nursery 1, counts as a
        // change.
        QCOMPARE(mod()->sonKurumId(), 0);
    }

    // A leave counts today when it is approved and today lies between its dates, both ends
    // included. Yesterday to today counts, as does a single day; three days ago to yesterday and
    // tomorrow to the day after do not.
    void leaveToday_data()
    {
        QTest::addColumn<QString>("bas");
        QTest::addColumn<QString>("bit");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("personelJson");
        QTest::addColumn<bool>("izinli");
        QTest::newRow("yesterday to today") << bugun(-1) << bugun() << "onaylandi" << "7" << true;
        QTest::newRow("one day today") << bugun() << bugun() << "onaylandi" << "7" << true;
        QTest::newRow("id as text") << bugun() << bugun() << "onaylandi" << "\"7\"" << true;
        QTest::newRow("ended yesterday") << bugun(-3) << bugun(-1) << "onaylandi" << "7" << false;
        QTest::newRow("starts tomorrow") << bugun(1) << bugun(2) << "onaylandi" << "7" << false;
        QTest::newRow("waiting") << bugun() << bugun() << "bekliyor" << "7" << false;
        // The end is today and the status is approved, so the unreadable start alone decides: a
        // leave whose dates cannot be read does not put the person on leave.
        QTest::newRow("unreadable dates") << "dün" << bugun() << "onaylandi" << "7" << false;
    }
    void leaveToday()
    {
        QFETCH(QString, bas);
        QFETCH(QString, bit);
        QFETCH(QString, durum);
        QFETCH(QString, personelJson);
        QFETCH(bool, izinli);
        personel({kisi(7, "Ayşe Kaya")});
        // Two leaves with the same status and dates for one person, which gives the list of names
        // something to merge.
        izinler({json::object{{"id", 1}, {"personel_id", json::parse(personelJson.toStdString())}, {"durum", durum.toStdString()},
                              {"baslangic_tarihi", bas.toStdString()}, {"bitis_tarihi", bit.toStdString()}},
                 json::object{{"id", 2}, {"personel_id", 7}, {"durum", durum.toStdString()},
                              {"baslangic_tarihi", bas.toStdString()}, {"bitis_tarihi", bit.toStdString()}}});
        QVERIFY(dashboardAc());
        QTRY_VERIFY(mod()->izinler().hasValue());
        QCOMPARE(mod()->personelBugunIzinli(7), izinli);
        // The person is active and no work time is recorded, so leave alone decides here: starting
        // work is allowed exactly when the person is not on leave.
        QCOMPARE(mod()->mesaiBaslatabilir(7), !izinli);
        // The same person twice gives one name.
        QCOMPARE(mod()->bugunIzinliAdlari(), izinli ? QStringList{"Ayşe Kaya"} : QStringList{});
    }

    // Five staff rows, four of them active: 1 with "1", 2 with 1, 3 with true, and 5. Person 4 is
    // passive and must stay out of the warnings and the sums. Person 5 has neither department nor
    // position.
    void warningsAndDepartmentSums()
    {
        personel({kisi(1, "Ayşe Kaya", json::value("1")), kisi(2, "Can Demir", 1), kisi(3, "Ece Ak", true, "idari"),
                  kisi(4, "Pasif Kişi", 0), json::object{{"id", 5}, {"ad_soyad", "Depsiz"}, {"aktif", 1}, {"maas", 40000}}});
        liste(QStringLiteral("maas_ayar_liste"), {json::object{{"personel_id", "1"}, {"net_maas", 25000}, {"brut_maas", 33000}},
                                                  json::object{{"personel_id", 2}, {"brut_maas", 30000}}});
        // Persons 1 and 4 have a record. Person 4 is passive, so of the active 1, 2, 3 and 5 three
        // are without insurance: 2, 3 and 5.
        liste(QStringLiteral("sigorta_liste"), {json::object{{"personel_id", 1}}, json::object{{"personel_id", 4}}});
        // The read flag comes as a number and as a boolean. 0 and false are unread, which makes
        // two; 1 and true are read.
        liste(QStringLiteral("bildirim_liste"), {json::object{{"id", 1}, {"okundu", 0}}, json::object{{"id", 2}, {"okundu", false}},
                                                 json::object{{"id", 3}, {"okundu", 1}}, json::object{{"id", 4}, {"okundu", true}}});
        // Of the two requests one is waiting and one is finished, so the warning counts one.
        liste(QStringLiteral("talep_liste"), {json::object{{"id", 1}, {"durum", "beklemede"}}, json::object{{"id", 2}, {"durum", "tamamlandi"}}});
        // The dashboard shows the warnings: it reads what they count.
        QVERIFY(m_app->openAs(QStringLiteral("kres"), AppRoutes::kresPersonel, {}, {.push = true}));
        // The warnings combine several lists that are answered independently. They are compared
        // after these reads have arrived, since a list still missing would change the counts or
        // leave a warning out.
        QTRY_VERIFY(Di::findShared<KurumPersonelBildirimController>()->talepler.hasValue());
        QTRY_VERIFY(Di::findShared<KurumPersonelSigortaController>()->kayitlar.hasValue());
        QTRY_VERIFY(Di::findShared<KurumPersonelMaasController>()->maasAyarlari.hasValue());
        QTRY_VERIFY(mod()->personel().hasValue());
        QStringList mesajlar;
        // The text is joined with its action number, so a right message leading to the wrong
        // action fails as well. The comparison below also fixes the order.
        for (const IkUyari &u : mod()->uyarilar()) mesajlar << u.mesaj + QLatin1Char('@') + QString::number(u.aksiyon);
        // The row without department or position counts in both staff-register warnings.
        QCOMPARE(mesajlar, (QStringList{"3 personelin sigorta kaydı eksik@8", "2 personelin maaş bilgisi eksik@7",
                                        "1 personelin pozisyonu atanmamış@3", "1 personelin departmanı atanmamış@2",
                                        "2 okunmamış İK bildirimi var@14", "1 bekleyen personel talebi var@14"}));
        // "egitim" holds persons 1 and 2, and the passive person 4 is not counted. Person 5, who
        // has no department, falls under "diger".
        QStringList ozet;
        for (const DepartmanOzeti &d : mod()->departmanOzetleri())
            ozet << d.departman + QLatin1Char(':') + QString::number(d.toplamPersonel) + QLatin1Char(':') + QString::number(d.toplamMaas);
        // Net salaries only: a setting without net and a staff row's gross salary add nothing.
        QCOMPARE(ozet, (QStringList{"egitim:2:25000", "idari:1:0", "diger:1:0"}));
    }

    // Waiting leave (the leave list's own "bekliyor"), birthdays and anniversaries from the staff
    // register, in their fixed places around the HR warnings.
    void warningsFromTheStaffRegister()
    {
        // Taken once, so that the birthdays and the hire date are built from the same day.
        const QDate d = QDate::currentDate();
        auto ayse = kisi(1, "Ayşe Kaya");
        ayse["dogum_tarihi"] = d.addYears(-30).toString(Qt::ISODate).toStdString();
        auto can = kisi(2, "Can Demir", json::value("1"));
        // An anniversary goes by the month, not the day. The first of this month three years ago
        // therefore matches on whatever day the test runs, while the person still counts just
        // once.
        can["ise_giris_tarihi"] = QDate(d.year() - 3, d.month(), 1).toString(Qt::ISODate).toStdString();
        // A passive member with a birthday today: the warning and the dashboard figure both have
        // to stay at 1 instead of 2.
        auto eski = kisi(3, "Pasif Kişi", 0);
        eski["dogum_tarihi"] = d.addYears(-40).toString(Qt::ISODate).toStdString();
        personel({ayse, can, eski});
        // One leave is waiting and one approved. Just the waiting one is a request that needs an
        // answer, hence "1 bekleyen".
        izinler({json::object{{"id", 1}, {"personel_id", 1}, {"durum", "bekliyor"}, {"baslangic_tarihi", bugun(3).toStdString()},
                              {"bitis_tarihi", bugun(4).toStdString()}},
                 json::object{{"id", 2}, {"personel_id", 2}, {"durum", "onaylandi"}, {"baslangic_tarihi", bugun(3).toStdString()},
                              {"bitis_tarihi", bugun(4).toStdString()}}});
        QVERIFY(dashboardAc());
        QTRY_VERIFY(mod()->izinler().hasValue());
        QTRY_VERIFY(mod()->personel().hasValue());
        // Insurance and salary warnings are left out of the comparison, because this test neither
        // supplies those lists nor waits for them.
        QStringList mesajlar;
        for (const IkUyari &u : mod()->uyarilar())
            if (u.tip != QStringLiteral("sigorta") && u.tip != QStringLiteral("maas"))
                mesajlar << u.tip + QLatin1Char(':') + u.mesaj + QLatin1Char('@') + QString::number(u.aksiyon);
        QCOMPARE(mesajlar, (QStringList{"izin:1 bekleyen izin talebi var@4", "dogum_gunu:1 personelin bugün doğum günü 🎂@1",
                                        "yil_donumu:1 personelin bu ay iş yıl dönümü@1"}));
        // The dashboard figures are the staff register's own.
        const json::object ozet = mod()->dashboardOzet();
        // The total includes the passive member, giving 3, while the active count and the
        // birthdays leave him out, giving 2 and 1.
        QCOMPARE(ozet.at("toplam").to_number<int>(), 3);
        QCOMPARE(ozet.at("aktif").to_number<int>(), 2);
        QCOMPARE(ozet.at("bugunDogumGunu").to_number<int>(), 1);
    }

    void fullDetail_data()
    {
        QTest::addColumn<bool>("detayGelir");
        QTest::newRow("detail answered") << true;
        QTest::newRow("detail failed") << false;
    }
    // The full record joins the detail read with the lists the controllers already hold. When the
    // detail fails, the parts from the lists have to be there all the same, and just the values
    // that need the detail are missing.
    void fullDetail()
    {
        QFETCH(bool, detayGelir);
        const QDate d = QDate::currentDate();
        personel({kisi(7, "Ayşe Kaya"), kisi(8, "Can Demir")});
        // Persons 7 and 8 are mixed, with person 8's leave between the two of person 7. Both
        // filtering by person and keeping the order show in the result: "bekliyor" first, then
        // "reddedildi".
        izinler({json::object{{"id", 1}, {"personel_id", 7}, {"durum", "bekliyor"}},
                 json::object{{"id", 2}, {"personel_id", 8}, {"durum", "onaylandi"}},
                 json::object{{"id", 3}, {"personel_id", "7"}, {"durum", "reddedildi"}}});
        liste(QStringLiteral("maas_ayar_liste"), {json::object{{"personel_id", 7}, {"net_maas", 25000}}});
        // Person 8's record comes first, so taking the first row instead of the matching one would
        // give "222". The second row carries two similar keys with different values, which shows
        // which one becomes the type.
        liste(QStringLiteral("sigorta_liste"), {json::object{{"personel_id", 8}, {"sgk_no", "222"}},
                                               json::object{{"personel_id", "7"}, {"sgk_no", "111"}, {"sigorta_turu", "sozlesmeli"},
                                                            {"sigorta_tipi", "tam_zamanli"}}});
        // The answer holds a misleading seniority of 99 next to the real hire date. January 1 six
        // years back gives six full years on whatever day of this year the test runs.
        if (detayGelir)
            fake().on("GET", kKayit + QStringLiteral("?action=detay"),
                      R::ok(json::object{{"id", 7}, {"ad_soyad", "Ayşe Kaya"}, {"kidem_yili", 99},
                                         {"ise_giris_tarihi", QDate(d.year() - 6, 1, 1).toString(Qt::ISODate).toStdString()}}));
        else
            fake().on("GET", kKayit + QStringLiteral("?action=detay"), R::fail(QStringLiteral("Sunucu hatası"), 500));
        QVERIFY(dashboardAc());
        QTRY_VERIFY(mod()->izinler().hasValue());
        QTRY_VERIFY(Di::findShared<KurumPersonelMaasController>()->maasAyarlari.hasValue());
        QTRY_VERIFY(Di::findShared<KurumPersonelSigortaController>()->kayitlar.hasValue());
        // waitFor() runs the event loop until the coroutine ends, so the detail answer can arrive
        // meanwhile. The lists are not waited for by it, which is why they are checked above
        // first.
        const PersonelDetayi kayit = QCoro::waitFor(mod()->personelTamDetay(7));
        QCOMPARE(kayit.iseGiris.has_value(), detayGelir);
        // Every status of the person's leave, in list order; an id as text is the same person.
        QCOMPARE(kayit.izinler.size(), 2);
        // Index 1 is the leave whose person id came as text; the refused status shows that the
        // record is not limited to waiting or approved leave.
        QCOMPARE(kayit.izinler.at(1).durum, QStringLiteral("reddedildi"));
        QVERIFY(kayit.maasAyar);
        QCOMPARE(kayit.maasAyar->net, std::optional<double>(25000));
        // The member's own insurance record, its type as the detail names it.
        QVERIFY(kayit.sigorta);
        QCOMPARE(kayit.sigorta->sgkNo, QStringLiteral("111"));
        // The value comes from "sigorta_turu"; "sigorta_tipi" would have given "tam_zamanli".
        QCOMPARE(kayit.sigorta->tur, QStringLiteral("sozlesmeli"));
        // The record has no premium days, and the missing field reads as an empty text, not as a
        // zero.
        QCOMPARE(kayit.sigorta->primGun, QString());
        QVERIFY(kayit.notlar.isEmpty());
        QCOMPARE(kayit.mesaiBugunDakika, 0);
        // Seniority is worked out from the hire date, not taken from the backend's record.
        QCOMPARE(kayit.kidemYili(), detayGelir ? 6 : 0);
        // Six years of seniority give 20 days. Without a hire date the entitlement is 0, not the
        // one of a new member.
        QCOMPARE(kayit.yillikIzinHakki(), detayGelir ? 20 : 0);
    }

    // A page that loads again whenever it has no data would ask endlessly after a failure. The
    // failure has to end the attempt until the user presses retry.
    void failingAnalyticsIsAskedOnce()
    {
        okuma(QStringLiteral("analitik"), R::fail(QStringLiteral("Sunucu hatası"), 500));
        auto *tab = ac<IkAnalitikTab>(AppRoutes::kresIkAnalitik);
        QVERIFY(tab);
        QTRY_VERIFY(showsText(tab, QStringLiteral("Analiz verileri yüklenemedi")));
        // Leaves time for an unwanted second request to go out; checking at once could count
        // before it was sent.
        QTest::qWait(300);
        QCOMPARE(okumalar(QStringLiteral("analitik")).size(), 1);
        // The other sub-tabs read when they are first shown.
        QCOMPARE(okumalar(QStringLiteral("organizasyon_agaci")).size(), 0);
        QVERIFY(click(tab, QStringLiteral("Tekrar dene")));
        // One press adds exactly one request: the first one and the retry make 2.
        QTRY_COMPARE(okumalar(QStringLiteral("analitik")).size(), 2);
    }

    // Departments read by their labels, Turkish letters kept, in the distribution and the
    // staffing plan; a code without one is spelled out.
    void departmentsByTheirLabels()
    {
        // The counts 2, 1 and 1 add up to 4, so the first department has 50%. Measured against the
        // 3 active members it would be 67%.
        okuma(QStringLiteral("analitik"),
              R::ok(json::object{{"aktif", 3}, {"pasif", 1},
                                 {"departman_dagilim", json::array{json::object{{"departman", "egitim"}, {"c", 2}},
                                                                   json::object{{"departman", "guvenlik"}, {"c", 1}},
                                                                   json::object{{"departman", "ic_hizmet"}, {"c", 1}}}}}));
        // The staffing plan reads its own action and names its count "adet", where the
        // distribution above uses "c".
        okuma(QStringLiteral("kadro_durumu"), R::ok(json::object{{"departman_dagilim", json::array{json::object{{"departman", "sofor"}, {"adet", 1}}}}}));
        auto *tab = ac<IkAnalitikTab>(AppRoutes::kresIkAnalitik);
        QVERIFY(tab);
        QTRY_VERIFY(byName<AppBarRow>(tab, QStringLiteral("Eğitim")));
        QCOMPARE(byName<AppBarRow>(tab, QStringLiteral("Eğitim"))->valueText(), QStringLiteral("2 kişi (50%)"));
        QVERIFY(byName<AppBarRow>(tab, QStringLiteral("Güvenlik")));
        // "ic_hizmet" has no label, so the underscore becomes a space and the words get capitals.
        // The code holds a plain "i", and the result stays "Ic" because the Turkish spelling
        // cannot be known from it.
        QVERIFY(byName<AppBarRow>(tab, QStringLiteral("Ic Hizmet")));
        QVERIFY(click(tab, QStringLiteral("Kadro")));
        QTRY_COMPARE(kartBasliklari(tab), QStringList{QStringLiteral("Şoför")});
    }

    void organisationTreeIndentsEachLevel()
    {
        // Built from the leaves up: Kök has Orta below it, and Orta has Alt Bir and Alt İki. That
        // gives three levels and two siblings, enough to tell depth from position.
        const json::array altlar{json::object{{"ad_soyad", "Alt Bir"}}, json::object{{"ad_soyad", "Alt İki"}}};
        const json::array ortalar{json::object{{"ad_soyad", "Orta"}, {"pozisyon", "Koordinatör"}, {"astlar", altlar}}};
        liste(QStringLiteral("organizasyon_agaci"),
              {json::object{{"ad_soyad", "Kök"}, {"pozisyon", "Müdür"}, {"astlar", ortalar}}});
        auto *tab = ac<IkAnalitikTab>(AppRoutes::kresIkAnalitik);
        QVERIFY(tab);
        QVERIFY(click(tab, QStringLiteral("Org. Ağacı")));
        // Finds a node by the name a screen reader gets, at whatever depth. Hidden nodes are
        // passed over, so a result also means that the node can be seen.
        const auto dugum = [tab](const QString &ad) -> OrgNode * {
            for (auto *n : tab->findChildren<OrgNode *>())
                if (n->accessibleName() == ad && n->isVisible()) return n;
            return nullptr;
        };
        // Waits for the last leaf; the positions below are meaningful once the whole tree is laid
        // out.
        QTRY_VERIFY(dugum(QStringLiteral("Alt İki")));
        // Where a node's row begins, in the tab's coordinates.
        const auto satirX = [tab](OrgNode *n) { return n->mapTo(tab, QPoint(n->layout()->itemAt(0)->geometry().x(), 0)).x(); };
        // The root's own position is the base, so the tab's margins do not enter the numbers.
        const int kok = satirX(dugum(QStringLiteral("Kök")));
        // The second level begins 20 to the right of the root and the third another 40 further, at
        // 60. The step grows with depth, so a flat 20 for each level would give 40 for the leaves
        // and fail.
        QCOMPARE(satirX(dugum(QStringLiteral("Orta"))), kok + 20);
        QCOMPARE(satirX(dugum(QStringLiteral("Alt Bir"))), kok + 60);
        QCOMPARE(satirX(dugum(QStringLiteral("Alt İki"))), kok + 60);
        // A connector before every box but the root's; a badge with the number of subordinates.
        const auto bag = [](OrgNode *n) { return n->findChild<QWidget *>(QStringLiteral("orgBag"), Qt::FindDirectChildrenOnly); };
        // The connector is searched among direct children. A deep search from the root could
        // return the connector of a node further down.
        QVERIFY(!bag(dugum(QStringLiteral("Kök"))));
        QVERIFY(bag(dugum(QStringLiteral("Orta"))));
        QVERIFY(bag(dugum(QStringLiteral("Alt İki"))));
        // The badge counts direct subordinates: Orta shows 2 and Kök shows 1, although three
        // people stand below Kök.
        QVERIFY(showsText(tab, QStringLiteral("2 ast")));
        QVERIFY(showsText(tab, QStringLiteral("1 ast")));
    }

    // The first column is the tab's visible title, the second the class expected behind it, so two
    // titles leading to each other's tab would fail.
    void theStaffPageShowsTheHrTabs_data()
    {
        QTest::addColumn<QString>("sekme");
        QTest::addColumn<QString>("nesne");   // the tab's class
        QTest::newRow("work time") << "Mesai Takibi" << "MesaiTab";
        QTest::newRow("salaries") << "Maaş & Giderler" << "MaasGiderleriTab";
        QTest::newRow("insurance") << "Sigorta" << "SigortaTab";
        QTest::newRow("dismissal") << "İşten Çıkarma" << "IstenCikarmaTab";
        QTest::newRow("performance") << "Performans" << "PerformansTab";
        QTest::newRow("training") << "Eğitim & Belgeler" << "EgitimBelgelerTab";
        QTest::newRow("onboarding") << "Onboarding" << "OnboardingTab";
        QTest::newRow("analytics") << "İK Analitik" << "IkAnalitikTab";
        QTest::newRow("notifications") << "Bildirim & Self-Servis" << "BildirimSelfServisTab";
        QTest::newRow("reporting") << "Raporlama" << "RaporlamaTab";
    }
    void theStaffPageShowsTheHrTabs()
    {
        QFETCH(QString, sekme);
        QFETCH(QString, nesne);
        auto *page = m_app->openAs(QStringLiteral("kres"), AppRoutes::kresPersonel, {}, {.push = true});
        QVERIFY(page);
        QTRY_VERIFY(byName(page, sekme));
        QVERIFY(click(page, sekme));
        // The class is compared by name through the meta-object, which spares including a header
        // for each tab. The visibility check matters because a tab built earlier could still be
        // among the page's children while another is shown.
        const auto tab = [page, nesne] {
            for (auto *w : page->findChildren<QWidget *>())
                if (w->inherits(nesne.toLatin1().constData()) && w->isVisibleTo(page->window())) return true;
            return false;
        };
        QTRY_VERIFY(tab());
        // The placeholder for a section not yet opened must be absent too, since a page could show
        // it beside the right tab.
        QVERIFY(!showsText(page, QStringLiteral("Bu bölüm henüz kullanıma açılmadı.")));
    }

    // Each staff route reads what its first screen shows, nothing of the other tabs: a read no
    // part of the route shows is a fault nobody would see.
    void eachRouteReadsWhatItShows_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QStringList>("okumalar");
        const QString personel = QStringLiteral("kurum_personel.php?action=liste");
        // Turns action names into the short form that sorulan() produces, script name plus action,
        // so expected and actual reads can be compared as texts.
        const auto modul = [](std::initializer_list<const char *> actions) {
            QStringList out;
            for (const char *a : actions) out << QStringLiteral("kurum_personel_modulu.php?action=") + QString::fromLatin1(a);
            return out;
        };
        QTest::newRow("dashboard") << AppRoutes::kresPersonel
                                   << QStringList{personel, QStringLiteral("kurum_personel.php?action=izinler"), QStringLiteral("ogretmen/talep/list")}
                                          + modul({"sigorta_liste", "maas_ayar_liste", "cikarma_liste", "onboarding_liste", "sertifika_liste",
                                                   "sozlesme_liste", "bildirim_liste", "talep_liste"});
        QTest::newRow("work time") << AppRoutes::kresIkMesai
                                   << QStringList{personel, QStringLiteral("kurum_personel.php?action=izinler")}
                                          + modul({"vardiya_liste", "mesai_bugun_tum", "mesai_aylik_tum"});
        QTest::newRow("salaries") << AppRoutes::kresIkMaas << QStringList{personel} + modul({"maas_ayar_liste", "bordro_liste"});
        QTest::newRow("insurance") << AppRoutes::kresIkSigorta << QStringList{personel} + modul({"sigorta_liste"});
        // No staff read here: the dismissal list needs none until its dialog with the staff picker
        // is opened. The same holds for the training route's first sub-tab below.
        QTest::newRow("dismissal") << AppRoutes::kresIkCikarma << modul({"cikarma_liste", "cikarma_istatistik"});
        QTest::newRow("performance") << AppRoutes::kresIkPerformans << QStringList{personel} + modul({"performans_liste"});
        // A sub-tab reads its list when it is first shown: the first one's only.
        QTest::newRow("training") << AppRoutes::kresIkEgitim << modul({"egitim_katalog"});
        QTest::newRow("onboarding") << AppRoutes::kresIkOnboarding << modul({"onboarding_liste"});
        QTest::newRow("analytics") << AppRoutes::kresIkAnalitik << modul({"analitik"});
    }
    void eachRouteReadsWhatItShows()
    {
        QFETCH(QString, route);
        QFETCH(QStringList, okumalar);
        // Both sides are sorted, because the order in which the reads go out is no part of the
        // rule.
        okumalar.sort();
        // Reduces the recorded requests to the set of staff reads. Writes and reads of other parts
        // of the application are left out, and so are parameters such as the nursery id. A read
        // sent twice appears once, so this test covers which reads are made, not how often.
        const auto sorulan = [this] {
            QStringList out;
            for (const FakeBackend::Request &r : fake().requests()) {
                if (r.method != "GET") continue;
                QString yol = r.path.mid(r.path.lastIndexOf(QLatin1Char('/')) + 1);
                // The last path segment alone would be "list", which says nothing and would be
                // dropped by the prefix check, so this one read keeps its longer name.
                if (r.path.endsWith(QLatin1String("ogretmen/talep/list"))) yol = QStringLiteral("ogretmen/talep/list");
                else if (!yol.startsWith(QLatin1String("kurum_personel"))) continue;
                for (const auto &[k, v] : r.queryItems)
                    if (k == QLatin1String("action")) yol += QStringLiteral("?action=") + v;
                if (!out.contains(yol)) out << yol;
            }
            out.sort();
            return out;
        };
        QVERIFY(m_app->openAs(QStringLiteral("kres"), route, {}, {.push = true}));
        // Retried because the reads go out over time. The lists have to be equal, so a read that
        // is missing or one that is not expected keeps them apart.
        QTRY_COMPARE(sorulan(), okumalar);
    }

    // The expected plan is a fifth more than the present number, rounded up: 4 gives 4.8 and so 5,
    // 23 gives 27.6 and so 28. With 5 and 10 the result is whole, 6 and 12, and must not be pushed
    // up by one. The open posts are the difference, and an empty department plans none.
    void staffingPlan_data()
    {
        QTest::addColumn<int>("adet");
        QTest::addColumn<int>("planlanan");
        QTest::addColumn<int>("acik");
        QTest::newRow("0") << 0 << 0 << 0;
        QTest::newRow("1") << 1 << 2 << 1;
        QTest::newRow("4") << 4 << 5 << 1;
        QTest::newRow("5") << 5 << 6 << 1;
        QTest::newRow("10") << 10 << 12 << 2;
        QTest::newRow("23") << 23 << 28 << 5;
    }
    void staffingPlan()
    {
        QFETCH(int, adet);
        QFETCH(int, planlanan);
        QFETCH(int, acik);
        const KadroSatiri k = KadroSatiri::hesapla(QStringLiteral("egitim"), adet);
        QCOMPARE(k.planlanan, planlanan);
        QCOMPARE(k.acik, acik);
    }

    void actionsAreSentOncePerPress_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("note") << "not_ekle";
        QTest::newRow("request") << "talep_ekle";
        QTest::newRow("answer") << "talep_cevapla";
    }
    void actionsAreSentOncePerPress()
    {
        QFETCH(QString, action);
        // The delay keeps the first write unanswered while the second call is made; with an
        // immediate answer the two could simply follow each other.
        m_yazmalar.insert(action, R::ok().delayed(300));
        // The tab is opened for the session and the controllers it brings; nothing on it is used.
        QVERIFY(ac<SigortaTab>(AppRoutes::kresIkSigorta));
        auto notlar = PersonelModuleController::notCtrl();
        auto bildirim = PersonelModuleController::bildirimCtrl();
        QVERIFY(notlar && bildirim);
        // Makes the call named by the row and returns its task. The same action is called twice
        // with equal arguments, as two quick presses would do.
        const auto gonder = [&]() -> QCoro::Task<bool> {
            if (action == QStringLiteral("not_ekle")) return notlar->ekle(json::object{{"personel_id", 7}, {"baslik", "Not"}});
            if (action == QStringLiteral("talep_ekle")) return bildirim->talepEkle(json::object{{"personel_id", 7}, {"konu", "Avans"}});
            return bildirim->talepCevapla(3, QStringLiteral("Tamam"), QStringLiteral("tamamlandi"));
        };
        auto ilk = gonder();
        // A QCoro task starts running when it is called, so both calls are under way before either
        // is awaited.
        auto ikinci = gonder();
        // The second call is awaited first: it has to end with false while the first is still
        // waiting for its answer, and the first then succeeds undisturbed.
        QVERIFY(!QCoro::waitFor(std::move(ikinci)));
        QVERIFY(QCoro::waitFor(std::move(ilk)));
        QCOMPARE(yazmalar(action).size(), 1);
        // The caller passes an id, a text and a status. The name of the answering side is added by
        // the controller, so it is checked in the body that was sent.
        if (action == QStringLiteral("talep_cevapla"))
            QCOMPARE(yazmalar(action).first().at("cevaplayan").as_string(), "Yönetim");
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(tst_KresIkModul)
#include "tst_kres_ik_modul.moc"
