/*
 * Defines the parent role's route strings as inline constants in the AppRoutes namespace; parent
 * routes that other code opens too, such as veliLogin and veliOdemeler, are in app_routes.h. The
 * strings are slash paths under /veli/. The last one is only a beginning: it ends in a slash and
 * takes the child's id after it, so id 42 gives /veli/cocuk-detay/portfolyo/42, and without that
 * slash the two would run together.
 */
#pragma once
// The names of the parent's own routes; the routes shared with other roles are in
// app/routes/core/app_routes.h.
#include <QString>

namespace AppRoutes {

inline const QString veliForgotPassword = QStringLiteral("/veli/forgot-password");
// Not below /veli/mesajlar, the value of veliMesajlar in app_routes.h; neither string is a prefix
// of the other.
inline const QString veliMesajDetay = QStringLiteral("/veli/mesaj-detay");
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
inline const QString veliYemekProgrami = QStringLiteral("/veli/yemek-programi");
inline const QString veliDersProgrami = QStringLiteral("/veli/ders-programi");
inline const QString veliDevamDurumu = QStringLiteral("/veli/devam-durumu");
inline const QString veliGelisimRaporu = QStringLiteral("/veli/gelisim-raporu");
inline const QString veliAkademikTakvim = QStringLiteral("/veli/akademik-takvim");
// Same ending as the nursery's inline:kres-egitim-plani, but a slash path and a route of its own.
inline const QString veliEgitimPlani = QStringLiteral("/veli/egitim-plani");
inline const QString veliOlayKayitlari = QStringLiteral("/veli/olay-kayitlari");
inline const QString veliTeslimYetkilileri = QStringLiteral("/veli/teslim-yetkilileri");
inline const QString veliGorusmeOlustur = QStringLiteral("/veli/gorusme-olustur");
inline const QString veliToplantilar = QStringLiteral("/veli/toplantilar");
inline const QString veliBultenler = QStringLiteral("/veli/bultenler");
inline const QString veliAnketler = QStringLiteral("/veli/anketler");
inline const QString veliKurumZili = QStringLiteral("/veli/kurum-zili");
inline const QString veliKadromuz = QStringLiteral("/veli/kadromuz");
inline const QString veliIletisim = QStringLiteral("/veli/iletisim");
// A child's portfolio opened inside the parent's child page: this name and the child's id.
inline const QString veliCocukDetayPortfolyo = QStringLiteral("/veli/cocuk-detay/portfolyo/");

} // namespace AppRoutes
