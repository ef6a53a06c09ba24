#include "gallery.h"

QList<Shot> Gallery::feedShots() { return {}; }
