// The pages of the teacher's daily class flow, supplied to the content-route table.
#include "app/modules/ogretmen/navigation/ogretmen_content_routes.h"
#include "app/modules/ogretmen/views/ogretmen_sinifim_view.h"
#include "app/modules/ogretmen/views/ogretmen_yoklama_view.h"

namespace {
const OgretmenContentRoutes::Registration kSinifim{
    QStringLiteral("/ogretmen/sinifim"), [](const QVariant &) { return new OgretmenSinifimView; }};
const OgretmenContentRoutes::Registration kYoklama{
    QStringLiteral("/ogretmen/yoklama"), [](const QVariant &args) { return new OgretmenYoklamaView(parseSinifIdArg(args)); }};
} // namespace
