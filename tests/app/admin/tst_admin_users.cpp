// The administrators' user list and account page against the fake backend: another filter or
// search never shows the accounts of the earlier one (late answers and failures included),
// switching an account off asks first, a refusal without a message is still an error, and the
// account page shows a confirmed switch also after the account left the list.
#include "admin_fixture.h"

#include "app/modules/admin/controllers/admin_users_controller.h"
#include "app/modules/admin/views/admin_users_view.h"
#include "platform/reactive/di.h"

using namespace PageFixture;
using AdminFixture::clickConfirm;
using AdminFixture::kart;
using AdminFixture::kartaTikla;

namespace {
boost::json::object user(qint64 id, const char *ad, const char *role = "veli", bool aktif = true)
{
    return {{"id", id}, {"role", role}, {"email", std::string(ad) + "@ornek.test"}, {"ad", ad}, {"soyad", "Deneme"},
            {"aktif", aktif ? 1 : 0}};
}

FakeBackend::Reply liste(std::initializer_list<boost::json::object> rows, qint64 total = -1)
{
    boost::json::array a;
    for (const auto &r : rows) a.push_back(r);
    const qint64 t = total < 0 ? qint64(a.size()) : total;
    return FakeBackend::Reply::ok(boost::json::object{{"items", a}, {"total", t}});
}

QString rolOf(const FakeBackend::Request &r) { return r.queryValue(QStringLiteral("rol")); }
} // namespace

class tst_AdminUsers : public QObject {
    Q_OBJECT
    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }
    QWidget *win() { return m_app->window.get(); }
    AdminUsersController &c() { return Di::find<AdminUsersController>(); }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init()
    {
        reset();
        AdminFixture::scriptEmpty(fake());
        m_app = std::make_unique<AppWindow>();
    }
    void cleanup() { m_app.reset(); }

    // A filter chosen while the earlier list is still on its way, or whose own load fails,
    // never shows the earlier list's accounts.
    void earlierFilterNeverShows_data()
    {
        QTest::addColumn<bool>("newFails");
        QTest::newRow("late answer of the earlier filter") << false;
        QTest::newRow("failed load of the new filter") << true;
    }
    void earlierFilterNeverShows()
    {
        QFETCH(bool, newFails);
        fake().on("GET", "admin/users/list", [newFails](const FakeBackend::Request &r) {
            if (rolOf(r) == QLatin1String("kres"))
                return newFails ? FakeBackend::Reply::fail(QStringLiteral("Sunucu hatası"), 500)
                                : liste({user(2, "Kreşçi", "kres")});
            return liste({user(1, "Eski", "veli"), user(3, "Eskiiki", "veli")}, 812).delayed(newFails ? 0 : 700);
        });
        auto *page = AdminFixture::open<AdminUsersView>(*m_app, AdminPage::users);
        QVERIFY(page);
        if (newFails) QTRY_VERIFY(kart(page, QStringLiteral("Eski Deneme")));
        QVERIFY(click(page, QStringLiteral("Kreş")));
        if (newFails) {
            QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadError"));
            QVERIFY(!kart(page, QStringLiteral("Eski Deneme")));
            return;
        }
        QTRY_VERIFY(kart(page, QStringLiteral("Kreşçi Deneme")));
        // The earlier filter's answer arrives now and is dropped.
        QTest::qWait(900);
        QVERIFY(!kart(page, QStringLiteral("Eski Deneme")));
        QVERIFY(showsText(page, QStringLiteral("1 / 1 kullanıcı")));
    }

    // Switching off asks first, on the list and on the account page; switching on does not.
    void switchingOffAsks_data()
    {
        QTest::addColumn<bool>("onDetail");
        QTest::addColumn<bool>("aktif");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("sent");
        QTest::newRow("off, declined") << false << true << false << 0;
        QTest::newRow("off, confirmed") << false << true << true << 1;
        QTest::newRow("on, no question") << false << false << false << 1;
        QTest::newRow("account page, off, declined") << true << true << false << 0;
        QTest::newRow("account page, off, confirmed") << true << true << true << 1;
    }
    void switchingOffAsks()
    {
        QFETCH(bool, onDetail);
        QFETCH(bool, aktif);
        QFETCH(bool, confirm);
        QFETCH(int, sent);
        fake().on("GET", "admin/users/list", liste({user(5, "Ayla", "veli", aktif)}));
        fake().on("POST", "admin/users/aktif_pasif", FakeBackend::Reply::ok(nullptr, QStringLiteral("Güncellendi")));
        auto *page = AdminFixture::open<AdminUsersView>(*m_app, AdminPage::users);
        QVERIFY(page);
        QTRY_VERIFY(kart(page, QStringLiteral("Ayla Deneme")));
        if (onDetail) {
            QVERIFY(kartaTikla(page, QStringLiteral("Ayla Deneme")));
            AdminUserDetailView *detail = nullptr;
            QTRY_VERIFY((detail = win()->findChild<AdminUserDetailView *>()) && detail->isVisible());
            QTRY_VERIFY(byName(detail, QStringLiteral("Pasif Yap")));
            QVERIFY(click(detail, QStringLiteral("Pasif Yap")));
        } else {
            QVERIFY(kartaTikla(page, QStringLiteral("Ayla Deneme"), aktif ? QStringLiteral("Pasif Yap") : QStringLiteral("Aktif Yap")));
        }
        if (aktif) {
            QTRY_VERIFY(showsText(win(), QStringLiteral("Hesabı Pasif Yap")));
            QVERIFY(clickConfirm(win(), confirm));
        }
        if (sent) {
            QTRY_COMPARE(requests(QStringLiteral("admin/users/aktif_pasif")).size(), sent);
            const auto body = requests(QStringLiteral("admin/users/aktif_pasif")).first().jsonObject();
            QCOMPARE(body.at("aktif").to_number<int>(), aktif ? 0 : 1);
            QTRY_VERIFY(toastShows(aktif ? QStringLiteral("Kullanıcı pasifleştirildi") : QStringLiteral("Kullanıcı etkinleştirildi")));
        } else {
            QTest::qWait(200);
            QCOMPARE(requests(QStringLiteral("admin/users/aktif_pasif")).size(), 0);
        }
    }

    // A refusal without a message is an error, not an ignored tap; the account keeps its state.
    void refusalWithoutMessageIsAnError()
    {
        fake().on("GET", "admin/users/list", liste({user(5, "Ayla", "veli", false)}));
        fake().on("POST", "admin/users/aktif_pasif", FakeBackend::Reply::fail(QString(), 500));
        auto *page = AdminFixture::open<AdminUsersView>(*m_app, AdminPage::users);
        QVERIFY(page);
        QTRY_VERIFY(kart(page, QStringLiteral("Ayla Deneme")));
        QVERIFY(kartaTikla(page, QStringLiteral("Ayla Deneme"), QStringLiteral("Aktif Yap")));
        QTRY_VERIFY(toastShows(QStringLiteral("Hata")));
        QVERIFY(!c().liste.value().kullanicilar.first().aktif());
    }

    // The account page shows a confirmed switch although the account has left the list.
    void detailFollowsSwitchOutsideTheList()
    {
        fake().on("GET", "admin/users/list", [](const FakeBackend::Request &r) {
            if (rolOf(r) == QLatin1String("kres")) return liste({user(2, "Kreşçi", "kres")});
            return liste({user(5, "Ayla", "veli", false)});
        });
        fake().on("POST", "admin/users/aktif_pasif", FakeBackend::Reply::ok(nullptr, QStringLiteral("Güncellendi")).delayed(400));
        auto *page = AdminFixture::open<AdminUsersView>(*m_app, AdminPage::users);
        QVERIFY(page);
        QTRY_VERIFY(kart(page, QStringLiteral("Ayla Deneme")));
        QVERIFY(!kart(page, QStringLiteral("Ayla Deneme"))->isaretli);
        QVERIFY(kartaTikla(page, QStringLiteral("Ayla Deneme")));
        AdminUserDetailView *detail = nullptr;
        QTRY_VERIFY((detail = win()->findChild<AdminUserDetailView *>()) && detail->isVisible());
        // The account opened last stays marked in the list, and a screen reader says so.
        QTRY_VERIFY(kart(page, QStringLiteral("Ayla Deneme"))->isaretli);
        QVERIFY(KartListe::aciklama(*kart(page, QStringLiteral("Ayla Deneme"))).contains(QStringLiteral("Son açılan")));
        QTRY_VERIFY(showsText(detail, QStringLiteral("Pasif")));
        QVERIFY(click(detail, QStringLiteral("Aktif Yap")));
        // Meanwhile another role's list replaces the one the account was in.
        c().rolSec(QStringLiteral("kres"));
        QTRY_VERIFY(toastShows(QStringLiteral("Kullanıcı etkinleştirildi")));
        QTRY_VERIFY(byName(detail, QStringLiteral("Pasif Yap")));
        QVERIFY(showsText(detail, QStringLiteral("Aktif")));
    }
};

QTEST_MAIN(tst_AdminUsers)
#include "tst_admin_users.moc"
