#include "app/modules/ai/bindings/ai_binding.h"

#include "app/modules/ai/controllers/ai_ayarlari_controller.h"
#include "app/modules/ai/controllers/ai_controller.h"
#include "platform/reactive/di.h"

// A page opened again while one is alive shares its controller.
void AiBinding::sohbet() { Di::put<AiController>({.tag = AiController::kTag}); }

void AiBinding::ayarlar() { Di::put<AiAyarlariController>(); }
