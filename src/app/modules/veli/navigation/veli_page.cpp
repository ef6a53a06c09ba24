/*
 * Answers every question about a page's name, title and route from one constant table. Going from
 * page to text is a direct index by the enum value, while going from route to page searches the
 * rows. The rows must therefore stand in exactly the order of the enum: one row out of place gives
 * pages each other's names, titles and routes without any error.
 */
#include "app/modules/veli/navigation/veli_page.h"

#include "app/routes/core/app_routes.h"
#include "app/routes/veli/veli_routes.h"

#include <array>

namespace {
// One row per enum value. A new page needs its enum value, a raised kCount and a row at the same
// position; too many rows do not compile, but a missing one does and leaves null pointers in the
// last row. The route is held by address, so the table can be constant while the string is read
// only when asked for.
struct Row {
    VeliPage page;
    const char *name;
    const char *title;   // UTF-8
    const QString *route;   // null: no route
};

// clang-format off
constexpr std::array<Row, VeliPages::kCount> kRows{{
    {VeliPage::home, "home", "Ana Sayfa", &AppRoutes::veliHome},
    {VeliPage::cocuklarim, "cocuklarim", "Çocuklarım", &AppRoutes::veliCocuklarim},
    {VeliPage::gunlukAkis, "gunlukAkis", "Günlük Akış", &AppRoutes::veliGunlukAkis},
    {VeliPage::fotoVideo, "fotoVideo", "Foto & Video", &AppRoutes::veliFotoVideo},
    {VeliPage::gunSonu, "gunSonu", "Gün Sonu", &AppRoutes::veliGunSonu},
    {VeliPage::dersProgrami, "dersProgrami", "Ders Programı", &AppRoutes::veliDersProgrami},
    {VeliPage::yemekProgrami, "yemekProgrami", "Yemek Programı", &AppRoutes::veliYemekProgrami},
    {VeliPage::etkinlikTakvimi, "etkinlikTakvimi", "Etkinlik Takvimi", &AppRoutes::veliEtkinlikTakvimi},
    {VeliPage::akademikTakvim, "akademikTakvim", "Akademik Takvim", &AppRoutes::veliAkademikTakvim},
    {VeliPage::egitimPlani, "egitimPlani", "Eğitim Planı", &AppRoutes::veliEgitimPlani},
    {VeliPage::aktiviteIzinleri, "aktiviteIzinleri", "Aktivite İzinleri", &AppRoutes::veliAktiviteIzinleri},
    {VeliPage::devamDurumu, "devamDurumu", "Devam Durumu", &AppRoutes::veliDevamDurumu},
    {VeliPage::saglikIslemleri, "saglikIslemleri", "Sağlık İşlemleri", &AppRoutes::veliSaglikIslemleri},
    {VeliPage::gelisimRaporu, "gelisimRaporu", "Gelişim Raporu", &AppRoutes::veliGelisimRaporu},
    {VeliPage::olayKayitlari, "olayKayitlari", "Olay / Kaza", &AppRoutes::veliOlayKayitlari},
    {VeliPage::servis, "servis", "Servis", &AppRoutes::veliServis},
    {VeliPage::teslimYetkilileri, "teslimYetkilileri", "Teslim Yetkilileri", &AppRoutes::veliTeslimYetkilileri},
    {VeliPage::mesajlar, "mesajlar", "Mesajlar", &AppRoutes::veliMesajlar},
    {VeliPage::gorusmelerim, "gorusmelerim", "Görüşmelerim", &AppRoutes::veliGorusmelerim},
    {VeliPage::toplantilar, "toplantilar", "Toplantılar", &AppRoutes::veliToplantilar},
    {VeliPage::duyurularBulten, "duyurularBulten", "Duyurular", &AppRoutes::veliDuyurularBulten},
    {VeliPage::bultenler, "bultenler", "Bültenler", &AppRoutes::veliBultenler},
    {VeliPage::anketler, "anketler", "Anketler", &AppRoutes::veliAnketler},
    {VeliPage::kurumZili, "kurumZili", "Kurum Zili", &AppRoutes::veliKurumZili},
    {VeliPage::kadromuz, "kadromuz", "Kadromuz", &AppRoutes::veliKadromuz},
    {VeliPage::iletisim, "iletisim", "İletişim", &AppRoutes::veliIletisim},
    {VeliPage::odemeler, "odemeler", "Ödemeler", &AppRoutes::veliOdemeler},
    {VeliPage::bildirimler, "bildirimler", "Bildirimler", &AppRoutes::bildirimler},
    {VeliPage::profil, "profil", "Profil", &AppRoutes::veliProfilDuzenle},
    {VeliPage::sifre, "sifre", "Şifre Değiştir", &AppRoutes::veliSifreDegistir},
    {VeliPage::bildirimAyarlari, "bildirimAyarlari", "Bildirim Ayarları", &AppRoutes::veliBildirimAyarlari},
    {VeliPage::dilAyarlari, "dilAyarlari", "Dil", &AppRoutes::veliDilAyarlari},
    {VeliPage::yenilikler, "yenilikler", "Yenilikler", &AppRoutes::veliYenilikler},
    {VeliPage::kullanimKilavuzu, "kullanimKilavuzu", "Kullanım Kılavuzu", &AppRoutes::veliKullanimKilavuzu},
    {VeliPage::islemler, "islemler", "İşlemler", nullptr},
    {VeliPage::ayarlar, "ayarlar", "Ayarlar", &AppRoutes::veliAyarlar},
}};
// clang-format on

const Row &rowOf(VeliPage page) { return kRows[size_t(page)]; }
} // namespace

// Made from the table on the first call and kept, so the returned reference stays valid.
// VeliTabNav creates its tabs and VeliRoutes its rows by walking this list.
const QList<VeliPage> &VeliPages::all()
{
    static const QList<VeliPage> list = [] {
        QList<VeliPage> out;
        for (const Row &r : kRows) out.append(r.page);
        return out;
    }();
    return list;
}

// The names are plain ASCII, so Latin-1 decoding is exact.
QString VeliPages::name(VeliPage page) { return QString::fromLatin1(rowOf(page).name); }
QString VeliPages::textOf(VeliPage page) { return QStringLiteral("VeliPage.") + name(page); }
// Titles hold Turkish letters in UTF-8; read as Latin-1, "Çocuklarım" would come out garbled.
QString VeliPages::title(VeliPage page) { return QString::fromUtf8(rowOf(page).title); }
// The null check matters for islemler, whose row has no route to read.
QString VeliPages::routeOf(VeliPage page) { return rowOf(page).route ? *rowOf(page).route : QString(); }

std::optional<VeliPage> VeliPages::ofRoute(const QString &route)
{
    // Turns away the empty text that routeOf() gives for islemler, so it leads to no page instead
    // of being compared with the rows.
    if (route.isEmpty()) return std::nullopt;
    // The first matching row wins, and rows without a route are skipped before the pointer is
    // read. A route with anything added, such as a query or a trailing slash, finds no page.
    for (const Row &r : kRows)
        if (r.route && route == *r.route) return r.page;
    return std::nullopt;
}
