#pragma once
// The badge colours of an attendance status: the start and end of its gradient, opaque.
#include "app/records/ortak/yoklama_model.h"

#include <QColor>

#include <array>

std::array<QColor, 2> gradient(YoklamaDurum durum);
