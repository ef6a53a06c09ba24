/*
 * Defines the teacher role's route strings as inline constants in the AppRoutes namespace. Apart
 * from the last they are slash paths under /ogretmen/; those of the home and content areas also
 * open inside the teacher shell, so a changed string affects both ways of opening the page. The
 * last one uses a dot and has no leading slash, which keeps it from equalling a path.
 */
#pragma once
// The names of the teacher's own routes; the routes shared with other roles are in
// app/routes/core/app_routes.h.
#include <QString>

namespace AppRoutes {

// The sign-in, feed and message paths of this role are in app_routes.h; defining them here too
// would be a redefinition wherever both headers are included.
inline const QString ogretmenForgotPassword = QStringLiteral("/ogretmen/forgot-password");
// The teacher's home and the pages of its content areas (the same paths open inside the
// teacher shell through OgretmenContentNav::push).
inline const QString ogretmenHome = QStringLiteral("/ogretmen/home");
inline const QString ogretmenSinifim = QStringLiteral("/ogretmen/sinifim");
inline const QString ogretmenYoklama = QStringLiteral("/ogretmen/yoklama");
inline const QString ogretmenGunSonu = QStringLiteral("/ogretmen/gun-sonu");
inline const QString ogretmenFotograflar = QStringLiteral("/ogretmen/fotograflar");
inline const QString ogretmenAyarlar = QStringLiteral("/ogretmen/ayarlar");
inline const QString ogretmenKadromuz = QStringLiteral("/ogretmen/kadromuz");
inline const QString ogretmenIletisim = QStringLiteral("/ogretmen/iletisim");
inline const QString ogretmenAktivite = QStringLiteral("/ogretmen/aktivite");
inline const QString ogretmenProfilDuzenle = QStringLiteral("/ogretmen/profil-duzenle");
inline const QString ogretmenSifreDegistir = QStringLiteral("/ogretmen/sifre-degistir");
inline const QString ogretmenBildirimAyarlari = QStringLiteral("/ogretmen/bildirim-ayarlari");
inline const QString ogretmenDilAyarlari = QStringLiteral("/ogretmen/dil-ayarlari");
inline const QString ogretmenYenilikler = QStringLiteral("/ogretmen/yenilikler");
inline const QString ogretmenKullanimKilavuzu = QStringLiteral("/ogretmen/kullanim-kilavuzu");
inline const QString ogretmenCocukDetay = QStringLiteral("/ogretmen/cocuk-detay");
// The endings -detay and -giris come in pairs for saglik, olay and gozlem; gelisim has
// gelisim-detay and gelisim-raporu instead.
inline const QString ogretmenSaglikDetay = QStringLiteral("/ogretmen/saglik-detay");
inline const QString ogretmenOlayDetay = QStringLiteral("/ogretmen/olay-detay");
inline const QString ogretmenGozlemDetay = QStringLiteral("/ogretmen/gozlem-detay");
inline const QString ogretmenGelisimDetay = QStringLiteral("/ogretmen/gelisim-detay");
inline const QString ogretmenDersProgrami = QStringLiteral("/ogretmen/ders-programi");
inline const QString ogretmenYemekProgrami = QStringLiteral("/ogretmen/yemek-programi");
inline const QString ogretmenEtkinlikTakvimi = QStringLiteral("/ogretmen/etkinlik-takvimi");
// Spelled egitim-plan, without the final i that the nursery's and the parent's egitim-plani have;
// a path built from another role's ending would miss it.
inline const QString ogretmenEgitimPlan = QStringLiteral("/ogretmen/egitim-plan");
inline const QString ogretmenAkademikTakvim = QStringLiteral("/ogretmen/akademik-takvim");
inline const QString ogretmenKurumZili = QStringLiteral("/ogretmen/kurum-zili");
inline const QString ogretmenDuyurularBulten = QStringLiteral("/ogretmen/duyurular-bulten");
inline const QString ogretmenBultenler = QStringLiteral("/ogretmen/bultenler");
inline const QString ogretmenAnketler = QStringLiteral("/ogretmen/anketler");
inline const QString ogretmenGorusmelerim = QStringLiteral("/ogretmen/gorusmelerim");
inline const QString ogretmenTalepler = QStringLiteral("/ogretmen/talepler");
inline const QString ogretmenSaglikGiris = QStringLiteral("/ogretmen/saglik-giris");
inline const QString ogretmenOlayGiris = QStringLiteral("/ogretmen/olay-giris");
inline const QString ogretmenGozlemGiris = QStringLiteral("/ogretmen/gozlem-giris");
// Singular here, while the nursery and the parent use toplantilar.
inline const QString ogretmenToplanti = QStringLiteral("/ogretmen/toplanti");
inline const QString ogretmenGelisimRaporu = QStringLiteral("/ogretmen/gelisim-raporu");
// The root of the teacher's operations page: opened only inside the shell, never globally.
inline const QString ogretmenIslemler = QStringLiteral("ogretmen.islemler");

} // namespace AppRoutes
