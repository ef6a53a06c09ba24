#pragma once
// The names of the routes that more than one role or the shared code open, beside the table
// that maps every route to its page (app_pages.h), and the one way to open one when nobody
// waits for the page's result. A role's own routes are named in its module
// (routes/<rol>_routes.h), so a new page recompiles only its role.
//
//   AppRoutes::go(AppRoutes::veliForgotPassword);
//   AppRoutes::go(AppRoutes::roleSelection, {}, AppRoutes::Go::clearAll);
//
// A caller that needs the value the page is closed with co_awaits Router::toNamed instead.
#include <QString>
#include <QVariant>

#include <optional>

namespace AppRoutes {

inline const QString splash = QStringLiteral("/splash");
inline const QString onboarding = QStringLiteral("/onboarding");
inline const QString permissions = QStringLiteral("/permissions");
inline const QString roleSelection = QStringLiteral("/role-selection");

inline const QString adminLogin = QStringLiteral("/admin/login");
inline const QString soforLogin = QStringLiteral("/sofor/login");
inline const QString kresLogin = QStringLiteral("/kres/login");
inline const QString ogretmenLogin = QStringLiteral("/ogretmen/login");
inline const QString veliLogin = QStringLiteral("/veli/login");

inline const QString ogretmenAkis = QStringLiteral("/ogretmen/akis");
// Messages of the nursery, the teacher and the parent.
inline const QString kresMesajlar = QStringLiteral("/kres/mesajlar");
inline const QString ogretmenMesajlar = QStringLiteral("/ogretmen/mesajlar");
inline const QString veliMesajlar = QStringLiteral("/veli/mesajlar");
// Shared communication: the notification centre, the feed-post composer and the assistant.
inline const QString bildirimler = QStringLiteral("/bildirimler");
inline const QString akisOlustur = QStringLiteral("/akis-olustur");
inline const QString zandrelAi = QStringLiteral("/zandrel-ai");
inline const QString zandrelAiAyarlar = QStringLiteral("/zandrel-ai/ayarlar");

// The parent's child's day.
inline const QString veliGunlukAkis = QStringLiteral("/veli/gunluk-akis");
inline const QString veliGunSonu = QStringLiteral("/veli/gun-sonu");
inline const QString veliAktiviteIzinleri = QStringLiteral("/veli/aktivite-izinleri");
inline const QString veliEtkinlikTakvimi = QStringLiteral("/veli/etkinlik-takvimi");
inline const QString veliFotoVideo = QStringLiteral("/veli/foto-video");

// The parent shell's other pages (opened inside the shell through VeliNav::open).
inline const QString veliSaglikIslemleri = QStringLiteral("/veli/saglik-islemleri");
inline const QString veliServis = QStringLiteral("/veli/servis");
inline const QString veliGorusmelerim = QStringLiteral("/veli/gorusmelerim");
inline const QString veliDuyurularBulten = QStringLiteral("/veli/duyurular-bulten");
inline const QString veliOdemeler = QStringLiteral("/veli/odemeler");

enum class Go {
    push,       // over the current page
    replace,    // instead of the current page
    clearAll,   // instead of every page
};

// Opens `route` and returns at once; the navigation's failure is logged, never lost.
void go(const QString &route, const QVariant &arguments = {}, Go how = Go::push, std::optional<int> navigatorId = {});

} // namespace AppRoutes
