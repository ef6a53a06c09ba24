#include "app/modules/ogretmen/bindings/ogretmen_sayfa_binding.h"

#include "app/modules/ogretmen/controllers/ogretmen_akis_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_aktivite_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_dashboard_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_iletisim_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinifim_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_yoklama_controller.h"
#include "platform/reactive/di.h"

void OgretmenSayfaBinding::dashboard() { Di::put<OgretmenDashboardController>(); }
void OgretmenSayfaBinding::sinifim() { Di::put<OgretmenSinifimController>(); }
void OgretmenSayfaBinding::yoklama() { Di::put<OgretmenYoklamaController>(); }
void OgretmenSayfaBinding::akis() { Di::put<OgretmenAkisController>(); }
void OgretmenSayfaBinding::aktivite() { Di::put<OgretmenAktiviteController>(); }

void OgretmenSayfaBinding::iletisim() { Di::put<OgretmenIletisimController>(); }
void OgretmenSayfaBinding::kadromuz() { Di::put<OgretmenKadroController>(); }

void OgretmenSayfaBinding::sinifSecim()
{
    Di::lazyPut<OgretmenSinifSecimController>({.fenix = true});
}
