#include "app/modules/veli/bindings/veli_cocuk_gunu_binding.h"

#include "app/modules/veli/controllers/veli_akis_controller.h"
#include "app/modules/veli/controllers/veli_aktivite_controller.h"
#include "app/modules/veli/controllers/veli_galeri_controller.h"
#include "app/modules/veli/controllers/veli_gelisim_controller.h"
#include "app/modules/veli/controllers/veli_gun_sonu_controller.h"
#include "app/modules/veli/controllers/veli_program_controller.h"
#include "app/modules/veli/controllers/veli_takvim_controller.h"
#include "app/modules/veli/navigation/veli_nav.h"
#include "app/modules/veli/views/veli_aktivite_izinleri_view.h"
#include "app/modules/veli/views/veli_devam_view.h"
#include "app/modules/veli/views/veli_egitim_plan_view.h"
#include "app/modules/veli/views/veli_foto_video_view.h"
#include "app/modules/veli/views/veli_gelisim_view.h"
#include "app/modules/veli/views/veli_gun_sonu_view.h"
#include "app/modules/veli/views/veli_gunluk_akis_view.h"
#include "app/modules/veli/views/veli_portfolyo_view.h"
#include "app/modules/veli/views/veli_program_view.h"
#include "app/modules/veli/views/veli_cocuk_detay_view.h"
#include "app/modules/veli/views/veli_takvim_view.h"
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

    VeliPageRegistry::setTabRoot(VeliPage::gunlukAkis, [] { return new VeliGunlukAkisView; });
    VeliPageRegistry::setTabRoot(VeliPage::gunSonu, [] { return new VeliGunSonuView; });
    VeliPageRegistry::setTabRoot(VeliPage::fotoVideo, [] { return new VeliFotoVideoView; });
    VeliPageRegistry::setTabRoot(VeliPage::devamDurumu, [] { return new VeliDevamView; });
    VeliPageRegistry::setTabRoot(VeliPage::dersProgrami, [] { return new VeliDersProgramiView; });
    VeliPageRegistry::setTabRoot(VeliPage::yemekProgrami, [] { return new VeliYemekProgramiView; });
    VeliPageRegistry::setTabRoot(VeliPage::etkinlikTakvimi, [] { return new VeliEtkinlikTakvimiView; });
    VeliPageRegistry::setTabRoot(VeliPage::akademikTakvim, [] { return new VeliAkademikTakvimView; });
    VeliPageRegistry::setTabRoot(VeliPage::gelisimRaporu, [] { return new VeliGelisimRaporuView; });
    VeliPageRegistry::setTabRoot(VeliPage::egitimPlani, [] { return new VeliEgitimPlanView; });
    VeliPageRegistry::setTabRoot(VeliPage::aktiviteIzinleri, [] { return new VeliAktiviteIzinleriView; });
    VeliCocukDetayView::setPortfolyoPage([](CocukRef cocuk) { return new VeliCocukPortfolyoView(std::move(cocuk)); });
}
