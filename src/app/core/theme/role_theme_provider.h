#pragma once
// The observable holder of the current theming role. Created at start-up as guest and kept
// for the whole run; session code sets and clears it.
#include "app/core/theme/app_role.h"

#include <QObject>

class RoleThemeProvider : public QObject {
    Q_OBJECT
public:
    explicit RoleThemeProvider(QObject *parent = nullptr);
    ~RoleThemeProvider() override;

    // The registered provider, or null when none is registered ("only if registered").
    static RoleThemeProvider *registered();
    // Registers a provider for the rest of the run (start-up); returns the registered one.
    static RoleThemeProvider &registerPermanent();
    // Tests drop the registration between cases.
    static void unregister();

    AppRole role() const { return m_role; }
    // Logs the change under "theme.role", sets the role and always notifies, even when the
    // role did not change.
    void setRole(AppRole role);
    void clearRole();

Q_SIGNALS:
    void roleChanged(AppRole role);

private:
    AppRole m_role = AppRole::misafir;
};
