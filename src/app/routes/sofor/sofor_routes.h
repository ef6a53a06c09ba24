#pragma once
// The names of the driver's own routes; the routes shared with other roles are in
// app/routes/core/app_routes.h.
#include <QString>

namespace AppRoutes {

// The driver's home, where the sign-in leads.
inline const QString soforHome = QStringLiteral("/sofor/home");

} // namespace AppRoutes
