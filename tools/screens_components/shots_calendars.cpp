#include "gallery.h"

QList<Shot> Gallery::calendarShots() { return {}; }
