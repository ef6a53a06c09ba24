#pragma once
// The pages of the administrators' shell, in their fixed order: the shell's page stack, the
// refresh keys and the usage-tracking names ("admin:users") all follow it.
#include <QList>
#include <QString>

enum class AdminPage { home, users, basvurular, duyurular, mesajlar, kvkk, aktivite, bildirimler, islemler, ayarlar };

namespace AdminPages {
inline constexpr int kCount = 10;
// Every value in enumeration order.
const QList<AdminPage> &all();
// "home", "users" ...: the usage-tracking suffix and the navigator label ("admin.users").
QString name(AdminPage page);
// The header title: "Ana Sayfa", "Kullanıcılar" ...
QString title(AdminPage page);
// The page's own glyph, wherever the page is shown (sidebar, bottom bar, menu tiles).
char32_t icon(AdminPage page);
} // namespace AdminPages
