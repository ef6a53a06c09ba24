/*
 * Answers the name, title and first route of a teacher page from one static table. The rows stand
 * in the order of the enumeration, so a lookup is a plain index by the page's numeric value, with
 * no search. The list of all pages is derived from the same rows. A new page therefore needs its
 * enum value and its row at the same position.
 */
#include "app/modules/ogretmen/navigation/ogretmen_page.h"

#include "app/routes/core/app_routes.h"
#include "app/routes/ogretmen/ogretmen_routes.h"

#include <array>

namespace {
// One page's fixed data. The texts are string literals, so the bare pointers stay valid for the
// whole run.
struct Row {
    OgretmenPage page;
    const char *name;
    const char *title;
    // Bound to the route constant itself, not a copy, so that string has to outlive the table.
    const QString &root;
};

// In enumeration order.
const std::array<Row, 26> &rows()
{
    // Built on the first call. The size is part of the type: a surplus row does not compile, and
    // neither does a missing one, because its `root` would be left unbound.
    static const std::array<Row, 26> table{{
        {OgretmenPage::home, "home", "Ana Sayfa", AppRoutes::ogretmenHome},
        {OgretmenPage::sinifim, "sinifim", "Sınıfım", AppRoutes::ogretmenSinifim},
        {OgretmenPage::yoklama, "yoklama", "Yoklama", AppRoutes::ogretmenYoklama},
        {OgretmenPage::akis, "akis", "Akış", AppRoutes::ogretmenAkis},
        {OgretmenPage::gunSonu, "gunSonu", "Gün Sonu", AppRoutes::ogretmenGunSonu},
        {OgretmenPage::fotograflar, "fotograflar", "Fotoğraflar", AppRoutes::ogretmenFotograflar},
        {OgretmenPage::ders, "ders", "Ders Programı", AppRoutes::ogretmenDersProgrami},
        {OgretmenPage::yemek, "yemek", "Yemek Programı", AppRoutes::ogretmenYemekProgrami},
        {OgretmenPage::etkinlik, "etkinlik", "Etkinlik Takvimi", AppRoutes::ogretmenEtkinlikTakvimi},
        {OgretmenPage::egitimPlan, "egitimPlan", "Eğitim Planı", AppRoutes::ogretmenEgitimPlan},
        {OgretmenPage::akademikTakvim, "akademikTakvim", "Akademik Takvim", AppRoutes::ogretmenAkademikTakvim},
        {OgretmenPage::aktivite, "aktivite", "Aktiviteler", AppRoutes::ogretmenAktivite},
        {OgretmenPage::saglikGiris, "saglikGiris", "Sağlık Girişi", AppRoutes::ogretmenSaglikGiris},
        {OgretmenPage::gelisimRaporu, "gelisimRaporu", "Gelişim Raporu", AppRoutes::ogretmenGelisimRaporu},
        {OgretmenPage::olayGiris, "olayGiris", "Olay / Kaza", AppRoutes::ogretmenOlayGiris},
        {OgretmenPage::mesajlar, "mesajlar", "Mesajlar", AppRoutes::ogretmenMesajlar},
        {OgretmenPage::gorusmelerim, "gorusmelerim", "Görüşmelerim", AppRoutes::ogretmenGorusmelerim},
        {OgretmenPage::toplanti, "toplanti", "Toplantılar", AppRoutes::ogretmenToplanti},
        {OgretmenPage::talepler, "talepler", "Taleplerim", AppRoutes::ogretmenTalepler},
        {OgretmenPage::duyurularBulten, "duyurularBulten", "Duyurular", AppRoutes::ogretmenDuyurularBulten},
        {OgretmenPage::kurumZili, "kurumZili", "Kurum Zili", AppRoutes::ogretmenKurumZili},
        {OgretmenPage::kadromuz, "kadromuz", "Kadromuz", AppRoutes::ogretmenKadromuz},
        {OgretmenPage::iletisim, "iletisim", "İletişim", AppRoutes::ogretmenIletisim},
        {OgretmenPage::islemler, "islemler", "İşlemler", AppRoutes::ogretmenIslemler},
        {OgretmenPage::ayarlar, "ayarlar", "Ayarlar", AppRoutes::ogretmenAyarlar},
        {OgretmenPage::bildirimler, "bildirimler", "Bildirimler", AppRoutes::bildirimler},
    }};
    return table;
}

// No range check and no comparison with `Row::page`: `gunSonu` has the value 4 and takes row 4, so
// a row out of order would answer for the wrong page.
const Row &rowOf(OgretmenPage page) { return rows()[std::size_t(page)]; }
} // namespace

const QList<OgretmenPage> &OgretmenPages::all()
{
    // Filled once from the rows, so the list cannot drift from the table.
    static const QList<OgretmenPage> list = [] {
        QList<OgretmenPage> l;
        for (const Row &r : rows()) l.append(r.page);
        return l;
    }();
    return list;
}

QString OgretmenPages::name(OgretmenPage page) { return QString::fromLatin1(rowOf(page).name); }
// Titles hold Turkish letters ("Sınıfım"), so they are decoded as UTF-8; the names are plain
// ASCII, for which Latin-1 is enough.
QString OgretmenPages::title(OgretmenPage page) { return QString::fromUtf8(rowOf(page).title); }
QString OgretmenPages::rootPath(OgretmenPage page) { return rowOf(page).root; }
