#include "app/core/navigation/detail_nav.h"

// Filled in with the router (nested navigators and the route table).
std::optional<QCoro::Task<QVariant>> DetailNav::push(const QString &, const QVariant &) { return std::nullopt; }
void DetailNav::clearToEmpty() {}
QCoro::Task<> SafeNav::toNamed(QString) { co_return; }
void SafeNav::resetKnownRoutes() {}
