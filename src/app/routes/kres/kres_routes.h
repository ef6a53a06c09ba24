/*
 * Defines route strings as inline constants, one object per name however many sources include the
 * header. Two shapes occur: slash paths under /kres/, and names that start with inline: and have
 * no leading slash, so neither can equal the other in a comparison. The constants join the
 * AppRoutes namespace that app_routes.h also fills, so a name already there, such as kresLogin or
 * kresMesajlar, must not be defined again here. Each string has to differ from the others, since
 * the string is what tells the pages apart.
 */
#pragma once
// The names of the nursery management's own routes; the routes shared with other roles are in
// app/routes/core/app_routes.h.
#include <QString>

namespace AppRoutes {

inline const QString kresForgotPassword = QStringLiteral("/kres/forgot-password");
inline const QString kresHome = QStringLiteral("/kres/home");
// This path is also how /kres/akis-olustur begins, so compare whole strings; a starts-with test
// would take one for the other.
inline const QString kresAkis = QStringLiteral("/kres/akis");
inline const QString kresProfilDuzenle = QStringLiteral("/kres/profil-duzenle");
inline const QString kresRegister = QStringLiteral("/kres/register");
// Nursery enrolment: parents, classes, pre-registrations and parent meetings.
inline const QString kresVeliler = QStringLiteral("/kres/veliler");
inline const QString kresSiniflar = QStringLiteral("/kres/siniflar");
// Capitals in the constant become hyphens in the path: OnKayit gives on-kayit. The paths keep to
// lower-case ASCII.
inline const QString kresOnKayit = QStringLiteral("/kres/on-kayit");
inline const QString kresGorusmeler = QStringLiteral("/kres/gorusmeler");
// Nursery pages opened only inside a tab of the nursery shell (a plain page on narrow windows).
inline const QString kresKullaniciHub = QStringLiteral("inline:kres-kullanici-hub");
// The prefix belongs to the name: a comparison with kres-istatistikler alone would not match.
inline const QString kresIstatistikler = QStringLiteral("inline:kres-istatistikler");
inline const QString kresEgitimPlani = QStringLiteral("inline:kres-egitim-plani");
inline const QString kresAkademikTakvim = QStringLiteral("inline:kres-akademik-takvim");
inline const QString kresGelisimRaporlari = QStringLiteral("inline:kres-gelisim-raporlari");
inline const QString kresPortfolyo = QStringLiteral("inline:kres-portfolyo");
inline const QString kresRehberlik = QStringLiteral("inline:kres-rehberlik");
inline const QString kresGelir = QStringLiteral("inline:kres-gelir");
inline const QString kresGider = QStringLiteral("inline:kres-gider");
inline const QString kresHarcama = QStringLiteral("inline:kres-harcama");
inline const QString kresBurs = QStringLiteral("inline:kres-burs");
inline const QString kresSozlesme = QStringLiteral("inline:kres-sozlesme");
inline const QString kresFinansRapor = QStringLiteral("inline:kres-finans-rapor");
inline const QString kresEnvanter = QStringLiteral("inline:kres-envanter");
inline const QString kresBelgeler = QStringLiteral("inline:kres-belgeler");
inline const QString kresTesisler = QStringLiteral("inline:kres-tesisler");
inline const QString kresZiyaretci = QStringLiteral("inline:kres-ziyaretci");
inline const QString kresBakim = QStringLiteral("inline:kres-bakim");
inline const QString kresTemizlik = QStringLiteral("inline:kres-temizlik");
inline const QString kresGuvenlik = QStringLiteral("inline:kres-guvenlik");
// The candidate and waiting list, opened from the dashboard inside the home tab.
inline const QString kresAday = QStringLiteral("/kres/aday");
// Nursery settings.
inline const QString kresAyarlar = QStringLiteral("/kres/ayarlar");
// The nursery's children, a child's page and the teacher accounts.
inline const QString kresCocuklar = QStringLiteral("/kres/cocuklar");
// The path does not say which child; a caller has to pass that beside it, for example in the
// arguments of AppRoutes::go.
inline const QString kresCocukDetay = QStringLiteral("/kres/cocuk-detay");
inline const QString kresOgretmenler = QStringLiteral("/kres/ogretmenler");
// Not the shared akisOlustur, whose path is /akis-olustur without the role; the two are separate
// routes and a change to one leaves the other as it is.
inline const QString kresAkisOlustur = QStringLiteral("/kres/akis-olustur");
// The staff module's HR tabs, each also a page of its own.
inline const QString kresIkMesai = QStringLiteral("/kres/personel/mesai");
// The HR paths sit below /kres/personel, the value of kresPersonel, but each is written out in
// full. Changing that parent path means changing these by hand as well.
inline const QString kresIkMaas = QStringLiteral("/kres/personel/maas");
inline const QString kresIkSigorta = QStringLiteral("/kres/personel/sigorta");
inline const QString kresIkOnboarding = QStringLiteral("/kres/personel/onboarding");
inline const QString kresIkAnalitik = QStringLiteral("/kres/personel/analitik");
inline const QString kresIkPerformans = QStringLiteral("/kres/personel/performans");
// The path segment is longer than the constant's name: isten-cikarma, not cikarma.
inline const QString kresIkCikarma = QStringLiteral("/kres/personel/isten-cikarma");
// Ends in egitim-belgeler and is unrelated to the inline names kresEgitimPlani and kresBelgeler.
inline const QString kresIkEgitim = QStringLiteral("/kres/personel/egitim-belgeler");
// Pages the menus and shells name that open "Sayfa bulunamadı" until they are built.
inline const QString kresAktiviteIzin = QStringLiteral("/kres/aktivite-izin");
inline const QString kresAnketler = QStringLiteral("/kres/anketler");
inline const QString kresAuditLog = QStringLiteral("/kres/audit-log");
inline const QString kresBultenler = QStringLiteral("/kres/bultenler");
inline const QString kresDersProgrami = QStringLiteral("/kres/ders-programi");
inline const QString kresDevamsizlik = QStringLiteral("/kres/devamsizlik");
inline const QString kresDonemYenileme = QStringLiteral("/kres/donem-yenileme");
inline const QString kresDuyurular = QStringLiteral("/kres/duyurular");
inline const QString kresErkenUyari = QStringLiteral("/kres/erken-uyari");
inline const QString kresEtkinlikler = QStringLiteral("/kres/etkinlikler");
inline const QString kresIletisimDuzenle = QStringLiteral("/kres/iletisim-duzenle");
inline const QString kresKadromuz = QStringLiteral("/kres/kadromuz");
inline const QString kresKarZarar = QStringLiteral("/kres/kar-zarar");
inline const QString kresKurumZili = QStringLiteral("/kres/kurum-zili");
inline const QString kresKvkk = QStringLiteral("/kres/kvkk");
inline const QString kresOdemeler = QStringLiteral("/kres/odemeler");
inline const QString kresOlayDefteri = QStringLiteral("/kres/olay-defteri");
inline const QString kresPersonel = QStringLiteral("/kres/personel");
inline const QString kresSaglik = QStringLiteral("/kres/saglik");
inline const QString kresServis = QStringLiteral("/kres/servis");
inline const QString kresToplantilar = QStringLiteral("/kres/toplantilar");
inline const QString kresUyumluluk = QStringLiteral("/kres/uyumluluk");
// Here the ending is yemek-menu, while the teacher and the parent use yemek-programi, so swapping
// the role in the path does not give the matching route.
inline const QString kresYemekMenu = QStringLiteral("/kres/yemek-menu");

} // namespace AppRoutes
