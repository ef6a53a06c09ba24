#include "app/modules/ogretmen/bindings/ogretmen_sayfa_binding.h"

#include "app/modules/ogretmen/controllers/ogretmen_akis_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_aktivite_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_dashboard_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_iletisim_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinifim_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_yoklama_controller.h"
#include "platform/reactive/di.h"

namespace {
template <typename T>
void putMissing()
{
    if (!Di::isRegistered<T>()) Di::put(std::make_shared<T>());
}
} // namespace

void OgretmenSayfaBinding::dashboard() { putMissing<OgretmenDashboardController>(); }
void OgretmenSayfaBinding::sinifim() { putMissing<OgretmenSinifimController>(); }
void OgretmenSayfaBinding::yoklama() { putMissing<OgretmenYoklamaController>(); }
void OgretmenSayfaBinding::akis() { putMissing<OgretmenAkisController>(); }
void OgretmenSayfaBinding::aktivite() { putMissing<OgretmenAktiviteController>(); }

void OgretmenSayfaBinding::iletisim() { putMissing<OgretmenIletisimController>(); }
void OgretmenSayfaBinding::kadromuz() { putMissing<OgretmenKadroController>(); }

void OgretmenSayfaBinding::sinifSecim()
{
    if (!Di::isRegistered<OgretmenSinifSecimController>())
        Di::lazyPut<OgretmenSinifSecimController>({.fenix = true});
}
