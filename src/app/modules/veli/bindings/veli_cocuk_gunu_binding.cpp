/*
 * Sets up the child-day pages before they open: the container gets controller types rather than
 * finished instances, and the child detail view gets a function that builds its portfolio page.
 */
#include "app/modules/veli/bindings/veli_cocuk_gunu_binding.h"

#include "app/modules/veli/controllers/veli_akis_controller.h"
#include "app/modules/veli/controllers/veli_aktivite_controller.h"
#include "app/modules/veli/controllers/veli_galeri_controller.h"
#include "app/modules/veli/controllers/veli_gelisim_controller.h"
#include "app/modules/veli/controllers/veli_gun_sonu_controller.h"
#include "app/modules/veli/controllers/veli_program_controller.h"
#include "app/modules/veli/controllers/veli_takvim_controller.h"
#include "app/modules/veli/views/veli_portfolyo_view.h"
#include "app/modules/veli/views/veli_cocuk_detay_view.h"
#include "platform/reactive/di.h"

void VeliCocukGunuBinding::kaydet()
{
    Di::lazyPut<VeliGunSonuController>({.fenix = true});
    Di::lazyPut<VeliAkisController>({.fenix = true});
    Di::lazyPut<VeliGaleriController>({.fenix = true});
    Di::lazyPut<VeliDersController>({.fenix = true});
    Di::lazyPut<VeliYemekController>({.fenix = true});
    Di::lazyPut<VeliGelisimController>({.fenix = true});
    Di::lazyPut<VeliAktivitelerController>({.fenix = true});
    Di::lazyPut<VeliEtkinlikController>({.fenix = true});

    // The lambda captures nothing, so it can outlive this call. Each run creates a new page
    // without a parent, which the caller has to own or place in a layout; the by-value reference
    // is moved into it.
    VeliCocukDetayView::setPortfolyoPage([](CocukRef cocuk) { return new VeliCocukPortfolyoView(std::move(cocuk)); });
}
