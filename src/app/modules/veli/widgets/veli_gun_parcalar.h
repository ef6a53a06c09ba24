#pragma once
// Small pieces the child's-day pages share: a month row and the tie of a page to its controller.
#include "app/core/page/page_controller.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/kit/app_components.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_tarih_sec.h"
#include "platform/reactive/di.h"

#include <QDate>
#include <QTime>
#include <QPointer>

#include <functional>
#include <memory>
#include <type_traits>

namespace VeliParca {

// A month row: "Önceki ay", the month's title `ay` (named "ayBasligi") and "Sonraki ay"; `ek`
// (such as a "Bu ay" button) stands before "Sonraki ay".
QWidget *ayGezgini(const QString &ay, std::function<void()> onceki, std::function<void()> sonraki, QWidget *ek = nullptr);

// F5 on `page` (unless a part of it takes the key): the children list when it could not be
// read, which the page then follows; else the page's reload.
void f5Yeniler(QWidget *page, std::weak_ptr<PageController> c);

// Ties the page's controller, registered by the page's row binding, to `page`: it learns when
// `page` is shown, and F5 reloads it. Returns `c`.
template<class T>
std::shared_ptr<T> bagla(QWidget *page, std::shared_ptr<T> c)
{
    Q_ASSERT_X(c, "VeliParca::bagla", "the page's binding registers its controller");
    if constexpr (std::is_base_of_v<PageController, T>) {
        c->watchShown(page);
        f5Yeniler(page, c);
    }
    return c;
}

} // namespace VeliParca
