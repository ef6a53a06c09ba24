// The notification preferences against the fake backend: a failed read is an error and saves
// nothing; a category's changes reach the backend in order, a refusal restores what the
// backend last accepted, and a read landing meanwhile keeps the change on screen.
#include "admin_fixture.h"

#include "app/modules/admin/controllers/admin_bildirim_controller.h"
#include "app/modules/admin/views/admin_bildirim_ayarlari_view.h"
#include "app/core/ui/kit/app_switch.h"
#include "platform/reactive/di.h"

using namespace PageFixture;

namespace {
FakeBackend::Reply tercihler(bool push, bool inapp, bool email)
{
    return FakeBackend::Reply::ok(boost::json::object{
        {"tercihler", boost::json::object{{"sistem", boost::json::object{{"push", push}, {"inapp", inapp}, {"email", email}}}}}});
}

bool isOn(QWidget *page, const QString &name)
{
    auto *s = byName<AppSwitch>(page, name);
    return s && s->isChecked();
}
} // namespace

class tst_AdminBildirim : public QObject {
    Q_OBJECT
    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }
    AdminBildirimController &c() { return Di::find<AdminBildirimController>(); }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init()
    {
        reset();
        AdminFixture::scriptEmpty(fake());
        m_app = std::make_unique<AppWindow>();
    }
    void cleanup() { m_app.reset(); }

    void failedReadIsAnErrorAndSavesNothing()
    {
        fake().on("GET", "bildirim/tercih_get", FakeBackend::Reply::fail(QStringLiteral("Sunucu hatası"), 500));
        fake().on("POST", "bildirim/tercih_set", FakeBackend::Reply::ok());
        auto *page = AdminFixture::open<AdminBildirimAyarlariView>(*m_app, AdminPage::bildirimler);
        QVERIFY(page);
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadError"));
        QVERIFY(!byName(page, QStringLiteral("Sistem Push")));
        const AdminIslemSonucu r = QCoro::waitFor(c().ayarla(BildirimKategori::sistem, std::nullopt, std::nullopt, true));
        QVERIFY(!r.ok);
        QCOMPARE(requests(QStringLiteral("bildirim/tercih_set")).size(), 0);
    }

    // One switch sends the category's other two channels as read (the defaults only where the
    // category has nothing stored), under the category's wire code.
    void oneSwitchKeepsTheOtherChannels_data()
    {
        QTest::addColumn<QString>("toggle");
        QTest::addColumn<QString>("kategori");
        QTest::addColumn<bool>("push");
        QTest::addColumn<bool>("inapp");
        QTest::addColumn<bool>("email");
        QTest::newRow("stored, all off") << "Sistem E-posta" << "sistem" << false << false << true;
        QTest::newRow("nothing stored") << "Kurum Zili Push" << "kurum_zili" << false << true << false;
        QTest::newRow("nothing stored, in-app") << "Gün Sonu Uygulama" << "gun_sonu" << true << false << false;
    }
    void oneSwitchKeepsTheOtherChannels()
    {
        QFETCH(QString, toggle);
        QFETCH(QString, kategori);
        QFETCH(bool, push);
        QFETCH(bool, inapp);
        QFETCH(bool, email);
        fake().on("GET", "bildirim/tercih_get", tercihler(false, false, false));
        fake().on("POST", "bildirim/tercih_set", FakeBackend::Reply::ok());
        auto *page = AdminFixture::open<AdminBildirimAyarlariView>(*m_app, AdminPage::bildirimler);
        QVERIFY(page);
        QTRY_VERIFY(byName(page, toggle));
        QTRY_VERIFY(!isOn(page, QStringLiteral("Sistem Push")));
        QVERIFY(click(page, toggle));
        QTRY_COMPARE(requests(QStringLiteral("bildirim/tercih_set")).size(), 1);
        const auto body = requests(QStringLiteral("bildirim/tercih_set")).first().jsonObject();
        QCOMPARE(QString::fromUtf8(body.at("kategori").as_string().c_str()), kategori);
        QCOMPARE(body.at("push").as_bool(), push);
        QCOMPARE(body.at("inapp").as_bool(), inapp);
        QCOMPARE(body.at("email").as_bool(), email);
    }

    // Push off then e-mail on while the first save is on its way: the second goes after the
    // first with both changes; when the second is refused, the first (accepted) stays.
    void changesOfOneCategoryGoInOrder_data()
    {
        QTest::addColumn<bool>("secondRefused");
        QTest::newRow("both accepted") << false;
        QTest::newRow("second refused") << true;
    }
    void changesOfOneCategoryGoInOrder()
    {
        QFETCH(bool, secondRefused);
        fake().on("GET", "bildirim/tercih_get", tercihler(true, true, false));
        fake().on("POST", "bildirim/tercih_set", FakeBackend::Reply::ok().delayed(400))
            .then(secondRefused ? FakeBackend::Reply::fail(QStringLiteral("Hata"), 500) : FakeBackend::Reply::ok());
        auto *page = AdminFixture::open<AdminBildirimAyarlariView>(*m_app, AdminPage::bildirimler);
        QVERIFY(page);
        QTRY_VERIFY(isOn(page, QStringLiteral("Sistem Push")));
        QVERIFY(click(page, QStringLiteral("Sistem Push")));
        QTRY_COMPARE(requests(QStringLiteral("bildirim/tercih_set")).size(), 1);
        QVERIFY(click(page, QStringLiteral("Sistem E-posta")));
        QTRY_VERIFY(isOn(page, QStringLiteral("Sistem E-posta")));
        // Only one save of the category is on its way.
        QCOMPARE(requests(QStringLiteral("bildirim/tercih_set")).size(), 1);
        QTRY_COMPARE(requests(QStringLiteral("bildirim/tercih_set")).size(), 2);
        const auto ikinci = requests(QStringLiteral("bildirim/tercih_set")).last().jsonObject();
        QCOMPARE(ikinci.at("push").as_bool(), false);
        QCOMPARE(ikinci.at("email").as_bool(), true);
        if (secondRefused) {
            QTRY_VERIFY(toastShows(QStringLiteral("Tercih kaydedilemedi")));
            QTRY_VERIFY(!isOn(page, QStringLiteral("Sistem E-posta")));
            QVERIFY(!isOn(page, QStringLiteral("Sistem Push")));
        } else {
            QTest::qWait(200);
            QVERIFY(isOn(page, QStringLiteral("Sistem E-posta")));
            QVERIFY(!isOn(page, QStringLiteral("Sistem Push")));
        }
    }

    void readDuringASaveKeepsTheChange()
    {
        fake().on("GET", "bildirim/tercih_get", tercihler(true, true, false));
        fake().on("POST", "bildirim/tercih_set", FakeBackend::Reply::ok().delayed(600));
        auto *page = AdminFixture::open<AdminBildirimAyarlariView>(*m_app, AdminPage::bildirimler);
        QVERIFY(page);
        QTRY_VERIFY(isOn(page, QStringLiteral("Sistem Push")));
        QVERIFY(click(page, QStringLiteral("Sistem Push")));
        QTRY_COMPARE(requests(QStringLiteral("bildirim/tercih_set")).size(), 1);
        const int reads = int(requests(QStringLiteral("bildirim/tercih_get")).size());
        c().retry();
        // Showing the page may have asked once more meanwhile.
        QTRY_VERIFY(int(requests(QStringLiteral("bildirim/tercih_get")).size()) > reads);
        // The read has landed while the save is still on its way.
        QTRY_VERIFY(c().tercihler.peekPhase() == LoadPhase::data);
        QCOMPARE(requests(QStringLiteral("bildirim/tercih_set")).size(), 1);
        QVERIFY(!isOn(page, QStringLiteral("Sistem Push")));
        QTest::qWait(700);
        QVERIFY(!isOn(page, QStringLiteral("Sistem Push")));
    }

    // A read sent before a save and answered after it was confirmed holds the older value.
    void readSentBeforeASaveKeepsTheChange()
    {
        auto yavas = std::make_shared<bool>(false);
        // The slow read also carries e-mail on for "Mesajlar", which tells when it has landed.
        fake().on("GET", "bildirim/tercih_get", [yavas](const FakeBackend::Request &) {
            if (!*yavas) return tercihler(true, true, false);
            return FakeBackend::Reply::ok(boost::json::object{
                {"tercihler", boost::json::object{
                                  {"sistem", boost::json::object{{"push", true}, {"inapp", true}, {"email", false}}},
                                  {"mesaj", boost::json::object{{"push", true}, {"inapp", true}, {"email", true}}}}}})
                .delayed(600);
        });
        fake().on("POST", "bildirim/tercih_set", FakeBackend::Reply::ok());
        auto *page = AdminFixture::open<AdminBildirimAyarlariView>(*m_app, AdminPage::bildirimler);
        QVERIFY(page);
        QTRY_VERIFY(isOn(page, QStringLiteral("Sistem Push")));
        *yavas = true;
        const int reads = int(requests(QStringLiteral("bildirim/tercih_get")).size());
        c().retry();
        // Showing the page may have asked once more meanwhile.
        QTRY_VERIFY(int(requests(QStringLiteral("bildirim/tercih_get")).size()) > reads);
        QVERIFY(click(page, QStringLiteral("Sistem Push")));
        QTRY_COMPARE(requests(QStringLiteral("bildirim/tercih_set")).size(), 1);
        QTRY_VERIFY(isOn(page, QStringLiteral("Mesajlar E-posta")));
        QVERIFY(!isOn(page, QStringLiteral("Sistem Push")));
        QVERIFY(!c().tercih(BildirimKategori::sistem).push());
    }
};

QTEST_MAIN(tst_AdminBildirim)
#include "tst_admin_bildirim.moc"
