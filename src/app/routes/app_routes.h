#pragma once
// The names of the application's routes, beside the table that maps them to pages
// (app_pages.h), and the one way to open one when nobody waits for the page's result.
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
inline const QString kresForgotPassword = QStringLiteral("/kres/forgot-password");
inline const QString kresHome = QStringLiteral("/kres/home");
inline const QString kresAkis = QStringLiteral("/kres/akis");
inline const QString kresProfilDuzenle = QStringLiteral("/kres/profil-duzenle");
inline const QString kresRegister = QStringLiteral("/kres/register");
inline const QString ogretmenLogin = QStringLiteral("/ogretmen/login");
inline const QString ogretmenForgotPassword = QStringLiteral("/ogretmen/forgot-password");
inline const QString veliLogin = QStringLiteral("/veli/login");
inline const QString veliForgotPassword = QStringLiteral("/veli/forgot-password");

// Nursery settings.
inline const QString kresAyarlar = QStringLiteral("/kres/ayarlar");

// The parent's shell and its account, settings and children pages.
inline const QString veliHome = QStringLiteral("/veli/home");
inline const QString veliCocuklarim = QStringLiteral("/veli/cocuklarim");
inline const QString veliKvkk = QStringLiteral("/veli/kvkk");
inline const QString veliProfilDuzenle = QStringLiteral("/veli/profil-duzenle");
inline const QString veliSifreDegistir = QStringLiteral("/veli/sifre-degistir");
inline const QString veliBildirimAyarlari = QStringLiteral("/veli/bildirim-ayarlari");
inline const QString veliDilAyarlari = QStringLiteral("/veli/dil-ayarlari");
inline const QString veliYenilikler = QStringLiteral("/veli/yenilikler");
inline const QString veliKullanimKilavuzu = QStringLiteral("/veli/kullanim-kilavuzu");
inline const QString veliAyarlar = QStringLiteral("/veli/ayarlar");

// The parent's child's day.
inline const QString veliGunlukAkis = QStringLiteral("/veli/gunluk-akis");
inline const QString veliGunSonu = QStringLiteral("/veli/gun-sonu");
inline const QString veliYemekProgrami = QStringLiteral("/veli/yemek-programi");
inline const QString veliDersProgrami = QStringLiteral("/veli/ders-programi");
inline const QString veliDevamDurumu = QStringLiteral("/veli/devam-durumu");
inline const QString veliGelisimRaporu = QStringLiteral("/veli/gelisim-raporu");
inline const QString veliAktiviteIzinleri = QStringLiteral("/veli/aktivite-izinleri");
inline const QString veliEtkinlikTakvimi = QStringLiteral("/veli/etkinlik-takvimi");
inline const QString veliAkademikTakvim = QStringLiteral("/veli/akademik-takvim");
inline const QString veliEgitimPlani = QStringLiteral("/veli/egitim-plani");
inline const QString veliFotoVideo = QStringLiteral("/veli/foto-video");

enum class Go {
    push,       // over the current page
    replace,    // instead of the current page
    clearAll,   // instead of every page
};

// Opens `route` and returns at once; the navigation's failure is logged, never lost.
void go(const QString &route, const QVariant &arguments = {}, Go how = Go::push, std::optional<int> navigatorId = {});

} // namespace AppRoutes
