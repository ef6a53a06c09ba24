#include "app/core/theme/role_theme_provider.h"

#include "platform/log/dev_log.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
QPointer<RoleThemeProvider> &slot()
{
    static QPointer<RoleThemeProvider> provider;
    return provider;
}
} // namespace

RoleThemeProvider::RoleThemeProvider(QObject *parent) : QObject(parent) {}
RoleThemeProvider::~RoleThemeProvider() = default;

RoleThemeProvider *RoleThemeProvider::registered() { return slot().data(); }

RoleThemeProvider &RoleThemeProvider::registerPermanent()
{
    if (!slot()) slot() = new RoleThemeProvider(qApp);
    return *slot();
}

void RoleThemeProvider::unregister()
{
    delete slot().data();
    slot() = nullptr;
}

void RoleThemeProvider::setRole(AppRole role)
{
    DevLog::log(QStringLiteral("setRole: ") + AppRoles::memberName(m_role) + QStringLiteral(" → ")
                    + AppRoles::memberName(role),
                QStringLiteral("theme.role"));
    m_role = role;
    Q_EMIT roleChanged(m_role);
}

void RoleThemeProvider::clearRole()
{
    DevLog::log(QStringLiteral("clearRole: ") + AppRoles::memberName(m_role)
                    + QStringLiteral(" → misafir"),
                QStringLiteral("theme.role"));
    m_role = AppRole::misafir;
    Q_EMIT roleChanged(m_role);
}
