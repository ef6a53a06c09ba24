#pragma once
// What the administrators' page suites share: every endpoint the shell's pages read answered
// with an empty list (a suite scripts its own over it), and opening one page of the shell as
// the signed-in administrator.
#include "support/page_fixture.h"

#include "app/modules/admin/navigation/admin_nav.h"
#include "app/modules/admin/navigation/admin_nav_controller.h"
#include "app/modules/admin/views/admin_home_view.h"
#include "support/kart_listesi_surucu.h"
#include "app/routes/admin/admin_routes.h"

#include <QAbstractButton>
#include <QTest>
#include <boost/json.hpp>

namespace AdminFixture {

inline boost::json::object data(const char *key, boost::json::array rows, std::initializer_list<boost::json::object::value_type> more = {})
{
    boost::json::object o{{key, std::move(rows)}};
    for (const auto &kv : more) o[kv.key()] = kv.value();
    return o;
}

inline void scriptEmpty(FakeBackend &fake)
{
    fake.setWarnUnscripted(false);
    fake.on("GET", "admin/ozet", FakeBackend::Reply::ok(boost::json::object{{"kres_toplam", 1}}));
    fake.on("GET", "admin/users/list", FakeBackend::Reply::ok(boost::json::object{{"items", boost::json::array{}}, {"total", 0}}));
    fake.on("GET", "kres/basvuru/list.php", FakeBackend::Reply::ok(boost::json::object{{"items", boost::json::array{}}}));
    fake.on("GET", "duyuru/list", FakeBackend::Reply::ok(boost::json::object{{"duyurular", boost::json::array{}}}));
    fake.on("GET", "kres/kvkk_list", FakeBackend::Reply::ok(boost::json::object{{"talepler", boost::json::array{}}}));
    fake.on("GET", "kres/audit_log.php", FakeBackend::Reply::ok(boost::json::object{{"kayitlar", boost::json::array{}}, {"toplam", 0}}));
    fake.on("GET", "bildirim/tercih_get", FakeBackend::Reply::ok(boost::json::object{{"tercihler", boost::json::object{}}}));
}

// Answers the open confirmation: its confirm button, or "Vazgeç".
inline bool clickConfirm(QWidget *window, bool confirm)
{
    auto *b = window->findChild<QAbstractButton *>(confirm ? QStringLiteral("confirmOk") : QStringLiteral("confirmCancel"));
    if (!b || !b->isVisible() || !b->isEnabled()) return false;
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    return true;
}

inline KartListesi *kartListesi(QWidget *page) { return KartSurucu::liste(page); }
inline int kartSirasi(QWidget *page, const QString &baslik) { return KartSurucu::sira(page, baslik); }
inline bool kartaTikla(QWidget *page, const QString &baslik, const QString &alan = {}) { return KartSurucu::tikla(page, baslik, alan); }

// The card titled `baslik` as the list paints it; none when not shown.
inline std::optional<KartListe::Satir> kart(QWidget *page, const QString &baslik)
{
    const int r = kartSirasi(page, baslik);
    return r < 0 ? std::nullopt : std::optional<KartListe::Satir>(kartListesi(page)->row(r));
}

// Signs in as the administrator, lands on the shell and switches it to `page`; the page's
// root view, or null.
template <class View>
View *open(PageFixture::AppWindow &app, AdminPage page)
{
    if (!app.openAs(QStringLiteral("admin"), AppRoutes::adminHome)) return nullptr;
    if (!QTest::qWaitFor([&] { return qobject_cast<AdminHomeView *>(app.page()) != nullptr; })) return nullptr;
    AdminNav::_ensureNav().goTo(page);
    View *view = nullptr;
    QTest::qWaitFor([&] {
        view = app.page()->findChild<View *>();
        return view && view->isVisible();
    });
    return view;
}

} // namespace AdminFixture
