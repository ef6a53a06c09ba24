#include "app/modules/ogretmen/navigation/ogretmen_page.h"

#include <array>

namespace {
struct Row {
    OgretmenPage page;
    const char *name;
    const char *title;
    const char *root;
};

// In enumeration order.
const std::array<Row, 24> &rows()
{
    static const std::array<Row, 24> table{{
        {OgretmenPage::home, "home", "Ana Sayfa", "/ogretmen/home"},
        {OgretmenPage::sinifim, "sinifim", "Sınıfım", "/ogretmen/sinifim"},
        {OgretmenPage::yoklama, "yoklama", "Yoklama", "/ogretmen/yoklama"},
        {OgretmenPage::akis, "akis", "Akış", "/ogretmen/akis"},
        {OgretmenPage::gunSonu, "gunSonu", "Gün Sonu", "/ogretmen/gun-sonu"},
        {OgretmenPage::fotograflar, "fotograflar", "Fotoğraflar", "/ogretmen/fotograflar"},
        {OgretmenPage::ders, "ders", "Ders Programı", "/ogretmen/ders-programi"},
        {OgretmenPage::yemek, "yemek", "Yemek Programı", "/ogretmen/yemek-programi"},
        {OgretmenPage::etkinlik, "etkinlik", "Etkinlik Takvimi", "/ogretmen/etkinlik-takvimi"},
        {OgretmenPage::egitimPlan, "egitimPlan", "Eğitim Planı", "/ogretmen/egitim-plan"},
        {OgretmenPage::akademikTakvim, "akademikTakvim", "Akademik Takvim", "/ogretmen/akademik-takvim"},
        {OgretmenPage::aktivite, "aktivite", "Aktiviteler", "/ogretmen/aktivite"},
        {OgretmenPage::saglikGiris, "saglikGiris", "Sağlık Girişi", "/ogretmen/saglik-giris"},
        {OgretmenPage::gelisimRaporu, "gelisimRaporu", "Gelişim Raporu", "/ogretmen/gelisim-raporu"},
        {OgretmenPage::olayGiris, "olayGiris", "Olay / Kaza", "/ogretmen/olay-giris"},
        {OgretmenPage::mesajlar, "mesajlar", "Mesajlar", "/ogretmen/mesajlar"},
        {OgretmenPage::gorusmelerim, "gorusmelerim", "Görüşmelerim", "/ogretmen/gorusmelerim"},
        {OgretmenPage::duyurularBulten, "duyurularBulten", "Duyurular", "/ogretmen/duyurular-bulten"},
        {OgretmenPage::kurumZili, "kurumZili", "Kurum Zili", "/ogretmen/kurum-zili"},
        {OgretmenPage::kadromuz, "kadromuz", "Kadromuz", "/ogretmen/kadromuz"},
        {OgretmenPage::iletisim, "iletisim", "İletişim", "/ogretmen/iletisim"},
        {OgretmenPage::islemler, "islemler", "İşlemler", "ogretmen.islemler"},
        {OgretmenPage::ayarlar, "ayarlar", "Ayarlar", "/ogretmen/ayarlar"},
        {OgretmenPage::bildirimler, "bildirimler", "Bildirimler", "/bildirimler"},
    }};
    return table;
}

const Row &rowOf(OgretmenPage page) { return rows()[std::size_t(page)]; }
} // namespace

const QList<OgretmenPage> &OgretmenPages::all()
{
    static const QList<OgretmenPage> list = [] {
        QList<OgretmenPage> l;
        for (const Row &r : rows()) l.append(r.page);
        return l;
    }();
    return list;
}

QString OgretmenPages::name(OgretmenPage page) { return QString::fromLatin1(rowOf(page).name); }
QString OgretmenPages::title(OgretmenPage page) { return QString::fromUtf8(rowOf(page).title); }
QString OgretmenPages::rootPath(OgretmenPage page) { return QString::fromLatin1(rowOf(page).root); }
