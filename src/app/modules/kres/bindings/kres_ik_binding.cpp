#include "app/modules/kres/bindings/kres_ik_binding.h"

#include "app/modules/kres/controllers/ik/personel_module_controller.h"
#include "app/modules/kres/bindings/kres_sayfa_binding.h"
#include "platform/reactive/di.h"

// Di::put<T>() makes one only when none is registered. The module controller registers the HR
// controllers its tabs use.
void KresIkBinding::dependencies()
{
    // The staff and leave rows the HR tabs read.
    KresSayfaBinding::personel();
    Di::put<PersonelModuleController>({.permanent = true});
}
