#include "app/modules/veli/navigation/veli_page.h"

#include <array>

namespace {
struct Row {
    VeliPage page;
    const char *name;
    const char *title;   // UTF-8
    const char *route;   // empty: no route
};

// clang-format off
constexpr std::array<Row, VeliPages::kCount> kRows{{
    {VeliPage::home, "home", "Ana Sayfa", "/veli/home"},
    {VeliPage::cocuklarim, "cocuklarim", "Çocuklarım", "/veli/cocuklarim"},
    {VeliPage::gunlukAkis, "gunlukAkis", "Günlük Akış", "/veli/gunluk-akis"},
    {VeliPage::fotoVideo, "fotoVideo", "Foto & Video", "/veli/foto-video"},
    {VeliPage::gunSonu, "gunSonu", "Gün Sonu", "/veli/gun-sonu"},
    {VeliPage::dersProgrami, "dersProgrami", "Ders Programı", "/veli/ders-programi"},
    {VeliPage::yemekProgrami, "yemekProgrami", "Yemek Programı", "/veli/yemek-programi"},
    {VeliPage::etkinlikTakvimi, "etkinlikTakvimi", "Etkinlik Takvimi", "/veli/etkinlik-takvimi"},
    {VeliPage::akademikTakvim, "akademikTakvim", "Akademik Takvim", "/veli/akademik-takvim"},
    {VeliPage::egitimPlani, "egitimPlani", "Eğitim Planı", "/veli/egitim-plani"},
    {VeliPage::aktiviteIzinleri, "aktiviteIzinleri", "Aktivite İzinleri", "/veli/aktivite-izinleri"},
    {VeliPage::devamDurumu, "devamDurumu", "Devam Durumu", "/veli/devam-durumu"},
    {VeliPage::saglikIslemleri, "saglikIslemleri", "Sağlık İşlemleri", "/veli/saglik-islemleri"},
    {VeliPage::gelisimRaporu, "gelisimRaporu", "Gelişim Raporu", "/veli/gelisim-raporu"},
    {VeliPage::olayKayitlari, "olayKayitlari", "Olay / Kaza", "/veli/olay-kayitlari"},
    {VeliPage::servis, "servis", "Servis", "/veli/servis"},
    {VeliPage::teslimYetkilileri, "teslimYetkilileri", "Teslim Yetkilileri", "/veli/teslim-yetkilileri"},
    {VeliPage::mesajlar, "mesajlar", "Mesajlar", "/veli/mesajlar"},
    {VeliPage::gorusmelerim, "gorusmelerim", "Görüşmelerim", "/veli/gorusmelerim"},
    {VeliPage::toplantilar, "toplantilar", "Toplantılar", "/veli/toplantilar"},
    {VeliPage::duyurularBulten, "duyurularBulten", "Duyurular", "/veli/duyurular-bulten"},
    {VeliPage::bultenler, "bultenler", "Bültenler", "/veli/bultenler"},
    {VeliPage::anketler, "anketler", "Anketler", "/veli/anketler"},
    {VeliPage::kurumZili, "kurumZili", "Kurum Zili", "/veli/kurum-zili"},
    {VeliPage::kadromuz, "kadromuz", "Kadromuz", "/veli/kadromuz"},
    {VeliPage::iletisim, "iletisim", "İletişim", "/veli/iletisim"},
    {VeliPage::odemeler, "odemeler", "Ödemeler", "/veli/odemeler"},
    {VeliPage::bildirimler, "bildirimler", "Bildirimler", "/bildirimler"},
    {VeliPage::profil, "profil", "Profil", "/veli/profil-duzenle"},
    {VeliPage::sifre, "sifre", "Şifre Değiştir", "/veli/sifre-degistir"},
    {VeliPage::bildirimAyarlari, "bildirimAyarlari", "Bildirim Ayarları", "/veli/bildirim-ayarlari"},
    {VeliPage::dilAyarlari, "dilAyarlari", "Dil", "/veli/dil-ayarlari"},
    {VeliPage::yenilikler, "yenilikler", "Yenilikler", "/veli/yenilikler"},
    {VeliPage::kullanimKilavuzu, "kullanimKilavuzu", "Kullanım Kılavuzu", "/veli/kullanim-kilavuzu"},
    {VeliPage::islemler, "islemler", "İşlemler", ""},
    {VeliPage::ayarlar, "ayarlar", "Ayarlar", "/veli/ayarlar"},
}};
// clang-format on

const Row &rowOf(VeliPage page) { return kRows[size_t(page)]; }
} // namespace

const QList<VeliPage> &VeliPages::all()
{
    static const QList<VeliPage> list = [] {
        QList<VeliPage> out;
        for (const Row &r : kRows) out.append(r.page);
        return out;
    }();
    return list;
}

QString VeliPages::name(VeliPage page) { return QString::fromLatin1(rowOf(page).name); }
QString VeliPages::textOf(VeliPage page) { return QStringLiteral("VeliPage.") + name(page); }
QString VeliPages::title(VeliPage page) { return QString::fromUtf8(rowOf(page).title); }
QString VeliPages::routeOf(VeliPage page) { return QString::fromLatin1(rowOf(page).route); }

std::optional<VeliPage> VeliPages::ofRoute(const QString &route)
{
    if (route.isEmpty()) return std::nullopt;
    for (const Row &r : kRows)
        if (route == QLatin1String(r.route)) return r.page;
    return std::nullopt;
}
