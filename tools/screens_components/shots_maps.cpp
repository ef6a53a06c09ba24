#include "gallery.h"

QList<Shot> Gallery::mapShots() { return {}; }
