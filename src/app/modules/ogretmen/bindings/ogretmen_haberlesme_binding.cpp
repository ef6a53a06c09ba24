#include "app/modules/ogretmen/bindings/ogretmen_haberlesme_binding.h"

#include "app/modules/ogretmen/controllers/ogretmen_duyuru_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_gorusme_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_kurum_zili_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_talep_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_toplanti_controller.h"
#include "platform/reactive/di.h"

namespace {
template <typename T>
void putMissing()
{
    if (!Di::isRegistered<T>()) Di::put(std::make_shared<T>());
}
} // namespace

void OgretmenHaberlesmeBinding::kurumZili() { putMissing<OgretmenKurumZiliController>(); }
void OgretmenHaberlesmeBinding::gorusmelerim() { putMissing<OgretmenGorusmeController>(); }
void OgretmenHaberlesmeBinding::talepler() { putMissing<OgretmenTalepController>(); }
void OgretmenHaberlesmeBinding::toplanti() { putMissing<OgretmenToplantiController>(); }
void OgretmenHaberlesmeBinding::duyurular() { putMissing<OgretmenDuyuruController>(); }
