#pragma once
// The identifying colour of each of the five roles in messaging; exact comparison, slate
// otherwise.
#include <QColor>
#include <QString>

namespace MesajlasmaRol {
QColor renkOf(const QString &rol);
} // namespace MesajlasmaRol
