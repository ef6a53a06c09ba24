#pragma once
// The root page of the nursery shell's "Ayarlar" tab: the signed-in manager's card, links to
// the institution profile, the settings page, personal-data requests and the audit log, and
// the logout button.
#include "app/core/ui/kit/app_page_scaffold.h"

class KresAyarlarView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit KresAyarlarView(QWidget *parent = nullptr);

    // The name on the profile card: the user's full name, or "Kreş Yöneticisi".
    static QString profilAdi();
};

namespace KresAyarlar {
// Signs the nursery user out at once, without asking.
void cikisYap();
// Pushes a page of the route table with its title and icon (inside the current tab on wide
// windows, as a route on narrow ones).
void ac(QWidget *context, const QString &route, const QString &title, char32_t icon);
} // namespace KresAyarlar
