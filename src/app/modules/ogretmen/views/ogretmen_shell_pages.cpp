// The pages of the teacher's daily class flow, supplied to the content-route table.
#include "app/modules/mesajlasma/sayfalar/mesaj_sayfalari.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_routes.h"
#include "app/modules/ogretmen/views/ogretmen_dashboard_view.h"
#include "app/modules/ogretmen/views/ogretmen_islemler_view.h"
#include "app/modules/ogretmen/views/ogretmen_sinifim_view.h"
#include "app/modules/ogretmen/views/ogretmen_yoklama_view.h"

namespace {
const OgretmenContentRoutes::Registration kHome{
    QStringLiteral("/ogretmen/home"), [](const QVariant &) { return new OgretmenDashboardView; }};
const OgretmenContentRoutes::Registration kSinifim{
    QStringLiteral("/ogretmen/sinifim"), [](const QVariant &) { return new OgretmenSinifimView; }};
const OgretmenContentRoutes::Registration kYoklama{
    QStringLiteral("/ogretmen/yoklama"), [](const QVariant &args) { return new OgretmenYoklamaView(parseSinifIdArg(args)); }};
const OgretmenContentRoutes::Registration kIslemler{
    QStringLiteral("ogretmen.islemler"), [](const QVariant &) { return new OgretmenIslemlerView; }};
// The content area's breadcrumb names the page, so the chat list draws no title of its own.
const OgretmenContentRoutes::Registration kMesajlar{
    QStringLiteral("/ogretmen/mesajlar"), [](const QVariant &) { return new OgretmenMesajlarView(false); }};
} // namespace
