#pragma once
// The pages of the parent shell, in their fixed order: the shell's page stack, the refresh keys
// and the usage-tracking names all follow it.
#include <QList>
#include <QString>

#include <optional>

enum class VeliPage {
    home,
    cocuklarim,
    gunlukAkis,
    fotoVideo,
    gunSonu,
    dersProgrami,
    yemekProgrami,
    etkinlikTakvimi,
    akademikTakvim,
    egitimPlani,
    aktiviteIzinleri,
    devamDurumu,
    saglikIslemleri,
    gelisimRaporu,
    olayKayitlari,
    servis,
    teslimYetkilileri,
    mesajlar,
    gorusmelerim,
    toplantilar,
    duyurularBulten,
    bultenler,
    anketler,
    kurumZili,
    kadromuz,
    iletisim,
    odemeler,
    bildirimler,
    profil,
    sifre,
    bildirimAyarlari,
    dilAyarlari,
    yenilikler,
    kullanimKilavuzu,
    islemler,
    ayarlar,
};

namespace VeliPages {
inline constexpr int kCount = 36;
// Every value in enumeration order.
const QList<VeliPage> &all();
// "home", "cocuklarim" ...: the usage-tracking suffix and the navigator label.
QString name(VeliPage page);
// "VeliPage.home" ...
QString textOf(VeliPage page);
// The header title: "Ana Sayfa", "Çocuklarım" ...
QString title(VeliPage page);
// The page a shell route opens (`AppRoutes::veliOdemeler` -> odemeler, "/bildirimler" -> bildirimler);
// none for any other text (compared exactly).
std::optional<VeliPage> ofRoute(const QString &route);
// The route of a page; empty for the operations page, which has none.
QString routeOf(VeliPage page);
} // namespace VeliPages
