#pragma once
// The badge colours of a notification category: the start and end of its gradient, opaque.
#include "app/records/ortak/bildirim_model.h"

#include <QColor>

#include <array>

std::array<QColor, 2> gradient(BildirimKategori kategori);
