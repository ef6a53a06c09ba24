#include "gallery.h"

QList<Shot> Gallery::chartShots() { return {}; }
