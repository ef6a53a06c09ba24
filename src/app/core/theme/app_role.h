#pragma once
// The theming role of the signed-in user. The member index selects the colour scales, so the
// order is fixed.
#include <QString>

#include <optional>

enum class AppRole { yonetim = 0, kres = 1, ogretmen = 2, veli = 3, sofor = 4, misafir = 5 };

namespace AppRoles {
// Exact, case-sensitive: "admin" yonetim, "kres", "ogretmen", "veli", "sofor"; else misafir.
AppRole fromBackendRole(const std::optional<QString> &role);
// The bare member name ("kres"), used in log lines.
QString memberName(AppRole role);
// The text form: "AppRole." followed by the member name.
QString toString(AppRole role);
} // namespace AppRoles
