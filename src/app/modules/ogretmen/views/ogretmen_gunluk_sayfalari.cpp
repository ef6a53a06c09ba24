// The teacher pages of the day's work, the contact pages and the settings, supplied to the
// teacher's content routes (and with them to the global routes of narrow windows).
#include "app/modules/ogretmen/navigation/ogretmen_content_routes.h"
#include "app/modules/ogretmen/views/ogretmen_akis_view.h"
#include "app/modules/ogretmen/views/ogretmen_aktivite_view.h"
#include "app/modules/ogretmen/views/ogretmen_ayarlar_view.h"
#include "app/modules/ogretmen/views/ogretmen_fotograflar_view.h"
#include "app/modules/ogretmen/views/ogretmen_gun_sonu_view.h"
#include "app/modules/ogretmen/views/ogretmen_iletisim_view.h"
#include "app/modules/ogretmen/views/ogretmen_profil_view.h"

namespace {

using Reg = OgretmenContentRoutes::Registration;

// Each constant does its work in its constructor, which hands over a path and a factory; no other
// code here uses the names. This runs during static initialisation, normally before main(), so
// only the lambdas may create widgets: they have to wait until the QApplication exists.
const Reg kAkis{QStringLiteral("/ogretmen/akis"), [](const QVariant &) { return new OgretmenAkisView; }};
// The one route here that passes its arguments on. The child and class ids are taken out of the
// QVariant by fromArguments(), so the keys "id" and "sinif_id" have to match those used by the
// caller of the route.
const Reg kGunSonu{QStringLiteral("/ogretmen/gun-sonu"),
                   [](const QVariant &args) { return OgretmenGunSonuView::fromArguments(args); }};
// From here on the factories ignore their arguments and give the view no parent, so whoever calls
// one has to put the returned page into a widget tree or delete it. Each call makes a new view;
// nothing is cached here.
const Reg kFotograflar{QStringLiteral("/ogretmen/fotograflar"), [](const QVariant &) { return new OgretmenFotograflarView; }};
const Reg kKadromuz{QStringLiteral("/ogretmen/kadromuz"), [](const QVariant &) { return new OgretmenKadromuzView; }};
const Reg kIletisim{QStringLiteral("/ogretmen/iletisim"), [](const QVariant &) { return new OgretmenIletisimView; }};
const Reg kAktivite{QStringLiteral("/ogretmen/aktivite"), [](const QVariant &) { return new OgretmenAktiviteIzinleriView; }};
const Reg kProfil{QStringLiteral("/ogretmen/profil-duzenle"), [](const QVariant &) { return new OgretmenProfilDuzenleView; }};
const Reg kSifre{QStringLiteral("/ogretmen/sifre-degistir"), [](const QVariant &) { return new OgretmenSifreDegistirView; }};
const Reg kAyarlar{QStringLiteral("/ogretmen/ayarlar"), [](const QVariant &) { return new OgretmenAyarlarHubView; }};
const Reg kBildirim{QStringLiteral("/ogretmen/bildirim-ayarlari"), [](const QVariant &) { return new OgretmenBildirimAyarlariView; }};
const Reg kDil{QStringLiteral("/ogretmen/dil-ayarlari"), [](const QVariant &) { return new OgretmenDilAyarlariView; }};
const Reg kYenilikler{QStringLiteral("/ogretmen/yenilikler"), [](const QVariant &) { return new OgretmenYeniliklerView; }};
const Reg kKilavuz{QStringLiteral("/ogretmen/kullanim-kilavuzu"), [](const QVariant &) { return new OgretmenKullanimKilavuzuView; }};

} // namespace
