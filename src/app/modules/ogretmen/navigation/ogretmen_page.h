#pragma once
// The pages of the teacher shell, in their fixed order: the home's page stack follows it. A
// value's name is its refresh key, its navigator's label and the suffix of its usage-tracking
// route ("ogretmen:gunSonu").
#include <QList>
#include <QString>

enum class OgretmenPage {
    home, sinifim, yoklama, akis, gunSonu, fotograflar, ders, yemek, etkinlik, egitimPlan,
    akademikTakvim, aktivite, saglikGiris, gelisimRaporu, olayGiris, mesajlar, gorusmelerim, toplanti,
    talepler, duyurularBulten, kurumZili, kadromuz, iletisim, islemler, ayarlar, bildirimler,
};

namespace OgretmenPages {
// Every value in enumeration order (26).
const QList<OgretmenPage> &all();
// "home", "gunSonu" ...
QString name(OgretmenPage page);
// "Ana Sayfa", "Gün Sonu" ...: the header title and the first breadcrumb label of the page.
QString title(OgretmenPage page);
// The first route of the page's content area (`AppRoutes::ogretmenHome`, "ogretmen.islemler", "/bildirimler").
QString rootPath(OgretmenPage page);
} // namespace OgretmenPages
