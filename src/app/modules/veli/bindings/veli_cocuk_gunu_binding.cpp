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
    if (!Di::isRegistered<VeliGunSonuController>())
        Di::lazyPut<VeliGunSonuController>({.fenix = true});
    if (!Di::isRegistered<VeliAkisController>())
        Di::lazyPut<VeliAkisController>({.fenix = true});
    if (!Di::isRegistered<VeliGaleriController>())
        Di::lazyPut<VeliGaleriController>({.fenix = true});
    if (!Di::isRegistered<VeliDersController>())
        Di::lazyPut<VeliDersController>({.fenix = true});
    if (!Di::isRegistered<VeliYemekController>())
        Di::lazyPut<VeliYemekController>({.fenix = true});
    if (!Di::isRegistered<VeliGelisimController>())
        Di::lazyPut<VeliGelisimController>({.fenix = true});
    if (!Di::isRegistered<VeliAktivitelerController>())
        Di::lazyPut<VeliAktivitelerController>({.fenix = true});
    if (!Di::isRegistered<VeliEtkinlikController>())
        Di::lazyPut<VeliEtkinlikController>({.fenix = true});

    VeliCocukDetayView::setPortfolyoPage([](CocukRef cocuk) { return new VeliCocukPortfolyoView(std::move(cocuk)); });
}
