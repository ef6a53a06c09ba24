#pragma once
// The names of the platform administrator's own routes; the routes shared with other roles are in
// app/routes/core/app_routes.h.
#include <QString>

namespace AppRoutes {

// The administrator's home, where the sign-in leads.
inline const QString adminHome = QStringLiteral("/admin/home");

} // namespace AppRoutes
