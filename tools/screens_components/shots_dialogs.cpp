#include "gallery.h"

QList<Shot> Gallery::dialogShots() { return {}; }
