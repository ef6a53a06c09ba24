#include "app/modules/mesajlasma/bindings/mesajlasma_binding.h"

#include "app/modules/mesajlasma/controllers/mesajlasma_controller.h"
#include "platform/reactive/di.h"

std::shared_ptr<MesajlasmaController> MesajlasmaBinding::sohbetler(const QString &rol, qint64 kullaniciId)
{
    const QString tag = MesajlasmaController::etiket(rol, kullaniciId);
    Di::put<MesajlasmaController>({.tag = tag});
    return Di::findShared<MesajlasmaController>(tag);
}
