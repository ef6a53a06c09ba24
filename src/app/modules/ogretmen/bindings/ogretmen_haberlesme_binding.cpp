#include "app/modules/ogretmen/bindings/ogretmen_haberlesme_binding.h"

#include "app/modules/ogretmen/controllers/ogretmen_duyuru_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_gorusme_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_kurum_zili_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_talep_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_toplanti_controller.h"
#include "platform/reactive/di.h"

void OgretmenHaberlesmeBinding::kurumZili() { Di::put<OgretmenKurumZiliController>(); }
void OgretmenHaberlesmeBinding::gorusmelerim() { Di::put<OgretmenGorusmeController>(); }
void OgretmenHaberlesmeBinding::talepler() { Di::put<OgretmenTalepController>(); }
void OgretmenHaberlesmeBinding::toplanti() { Di::put<OgretmenToplantiController>(); }
void OgretmenHaberlesmeBinding::duyurular() { Di::put<OgretmenDuyuruController>(); }
