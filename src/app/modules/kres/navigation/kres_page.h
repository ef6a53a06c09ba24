#pragma once
// The pages of the nursery shell, in their fixed order: the home's page stack, the tab stacks
// and the labels all follow it. A value's name is its refresh key and the suffix of its
// usage-tracking route.
#include <QList>
#include <QString>

enum class KresPage { home, cocuklar, mesajlar, finans, islemler, ayarlar, bildirimler };

namespace KresPages {
// Every value in enumeration order.
const QList<KresPage> &all();
// "Ana Sayfa", "Çocuklar" ...: the title and breadcrumb label.
QString label(KresPage page);
// "home", "cocuklar" ...
QString name(KresPage page);
} // namespace KresPages
