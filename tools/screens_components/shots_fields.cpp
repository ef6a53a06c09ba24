#include "gallery.h"

QList<Shot> Gallery::fieldShots() { return {}; }
