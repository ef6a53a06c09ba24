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

// Nursery enrolment: parents, classes, pre-registrations and parent meetings.
inline const QString kresVeliler = QStringLiteral("/kres/veliler");
inline const QString kresSiniflar = QStringLiteral("/kres/siniflar");
inline const QString kresOnKayit = QStringLiteral("/kres/on-kayit");
inline const QString kresGorusmeler = QStringLiteral("/kres/gorusmeler");

// Nursery pages opened only inside a tab of the nursery shell (a plain page on narrow windows).
inline const QString kresKullaniciHub = QStringLiteral("inline:kres-kullanici-hub");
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
inline const QString kresCocukDetay = QStringLiteral("/kres/cocuk-detay");
inline const QString kresOgretmenler = QStringLiteral("/kres/ogretmenler");
// The teacher's home and the pages of its content areas (the same paths open inside the
// teacher shell through OgretmenContentNav::push).
inline const QString ogretmenHome = QStringLiteral("/ogretmen/home");
inline const QString ogretmenSinifim = QStringLiteral("/ogretmen/sinifim");
inline const QString ogretmenYoklama = QStringLiteral("/ogretmen/yoklama");
inline const QString ogretmenAkis = QStringLiteral("/ogretmen/akis");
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
inline const QString ogretmenSaglikDetay = QStringLiteral("/ogretmen/saglik-detay");
inline const QString ogretmenOlayDetay = QStringLiteral("/ogretmen/olay-detay");
inline const QString ogretmenGozlemDetay = QStringLiteral("/ogretmen/gozlem-detay");
inline const QString ogretmenGelisimDetay = QStringLiteral("/ogretmen/gelisim-detay");
inline const QString ogretmenDersProgrami = QStringLiteral("/ogretmen/ders-programi");
inline const QString ogretmenYemekProgrami = QStringLiteral("/ogretmen/yemek-programi");
inline const QString ogretmenEtkinlikTakvimi = QStringLiteral("/ogretmen/etkinlik-takvimi");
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
inline const QString ogretmenToplanti = QStringLiteral("/ogretmen/toplanti");
inline const QString ogretmenGelisimRaporu = QStringLiteral("/ogretmen/gelisim-raporu");
// The root of the teacher's operations page: opened only inside the shell, never globally.
inline const QString ogretmenIslemler = QStringLiteral("ogretmen.islemler");
// Messages of the nursery, the teacher and the parent.
inline const QString kresMesajlar = QStringLiteral("/kres/mesajlar");
inline const QString ogretmenMesajlar = QStringLiteral("/ogretmen/mesajlar");
inline const QString veliMesajlar = QStringLiteral("/veli/mesajlar");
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
// Shared communication: the notification centre, the feed-post composer and the assistant.
inline const QString bildirimler = QStringLiteral("/bildirimler");
inline const QString akisOlustur = QStringLiteral("/akis-olustur");
inline const QString kresAkisOlustur = QStringLiteral("/kres/akis-olustur");
inline const QString zandrelAi = QStringLiteral("/zandrel-ai");
inline const QString zandrelAiAyarlar = QStringLiteral("/zandrel-ai/ayarlar");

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

// The parent shell's other pages (opened inside the shell through VeliNav::open).
inline const QString veliSaglikIslemleri = QStringLiteral("/veli/saglik-islemleri");
inline const QString veliOlayKayitlari = QStringLiteral("/veli/olay-kayitlari");
inline const QString veliServis = QStringLiteral("/veli/servis");
inline const QString veliTeslimYetkilileri = QStringLiteral("/veli/teslim-yetkilileri");
inline const QString veliGorusmelerim = QStringLiteral("/veli/gorusmelerim");
inline const QString veliGorusmeOlustur = QStringLiteral("/veli/gorusme-olustur");
inline const QString veliToplantilar = QStringLiteral("/veli/toplantilar");
inline const QString veliDuyurularBulten = QStringLiteral("/veli/duyurular-bulten");
inline const QString veliBultenler = QStringLiteral("/veli/bultenler");
inline const QString veliAnketler = QStringLiteral("/veli/anketler");
inline const QString veliKurumZili = QStringLiteral("/veli/kurum-zili");
inline const QString veliKadromuz = QStringLiteral("/veli/kadromuz");
inline const QString veliIletisim = QStringLiteral("/veli/iletisim");
inline const QString veliOdemeler = QStringLiteral("/veli/odemeler");

// A child's portfolio opened inside the parent's child page: this name and the child's id.
inline const QString veliCocukDetayPortfolyo = QStringLiteral("/veli/cocuk-detay/portfolyo/");
// The driver's and the administrator's homes, where their sign-in leads.
inline const QString adminHome = QStringLiteral("/admin/home");
inline const QString soforHome = QStringLiteral("/sofor/home");

// The staff module's HR tabs, each also a page of its own.
inline const QString kresIkMesai = QStringLiteral("/kres/personel/mesai");
inline const QString kresIkMaas = QStringLiteral("/kres/personel/maas");
inline const QString kresIkSigorta = QStringLiteral("/kres/personel/sigorta");
inline const QString kresIkOnboarding = QStringLiteral("/kres/personel/onboarding");
inline const QString kresIkAnalitik = QStringLiteral("/kres/personel/analitik");
inline const QString kresIkPerformans = QStringLiteral("/kres/personel/performans");
inline const QString kresIkCikarma = QStringLiteral("/kres/personel/isten-cikarma");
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
inline const QString kresYemekMenu = QStringLiteral("/kres/yemek-menu");

enum class Go {
    push,       // over the current page
    replace,    // instead of the current page
    clearAll,   // instead of every page
};

// Opens `route` and returns at once; the navigation's failure is logged, never lost.
void go(const QString &route, const QVariant &arguments = {}, Go how = Go::push, std::optional<int> navigatorId = {});

} // namespace AppRoutes
