/*
 * Builds the month row and connects a page's refresh to its controller. On a refresh the children
 * list gets the first chance to retry, and the controller reloads only when that returns false.
 * The mark that prevents a second connection is a property on the page itself, so it goes when the
 * page does.
 */
#include "app/modules/veli/widgets/veli_gun_parcalar.h"

#include "app/core/page/page_refresh.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/modules/veli/services/veli_aktif_cocuk.h"
#include "app/modules/veli/widgets/veli_kit.h"
#include "platform/reactive/async.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace VeliParca {

void f5Yeniler(QWidget *page, std::weak_ptr<PageController> c)
{
    // Once per page: the first controller the page found is its own.
    if (!page || page->property("veliF5").toBool())
        return;
    page->setProperty("veliF5", true);
    // The weak pointer keeps the page's refresh action from holding the controller alive; once the
    // controller is gone, only the children list is retried.
    PageRefresh::katil(page, [c = std::move(c)] {
        if (VeliAktifCocuk::listeyiTekrarDene())
            return;
        if (auto controller = c.lock())
            controller->retry();
    });
}

// Both callbacks must be callable, since they are connected without a check. The row comes back
// without a parent, and `ek` becomes its child through the layout.
QWidget *ayGezgini(const QString &ay, std::function<void()> onceki, std::function<void()> sonraki, QWidget *ek)
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    auto *geri = new AppActionButton(QString(), AppActionButton::Variant::text);
    geri->setGlyph(Lucide::chevronLeft, 20);
    geri->setAccessibleName(QStringLiteral("Önceki ay"));
    geri->setToolTip(QStringLiteral("Önceki ay"));
    QObject::connect(geri, &QAbstractButton::clicked, geri, std::move(onceki));
    h->addWidget(geri);
    auto *b = appMetin(ay, AppStil::baslik());
    b->setObjectName(QStringLiteral("ayBasligi"));
    b->setAlignment(Qt::AlignHCenter);
    h->addWidget(b, 1);
    if (ek)
        h->addWidget(ek);
    auto *ileri = new AppActionButton(QString(), AppActionButton::Variant::text);
    ileri->setGlyph(Lucide::chevronRight, 20);
    ileri->setAccessibleName(QStringLiteral("Sonraki ay"));
    ileri->setToolTip(QStringLiteral("Sonraki ay"));
    QObject::connect(ileri, &QAbstractButton::clicked, ileri, std::move(sonraki));
    h->addWidget(ileri);
    return w;
}

} // namespace VeliParca
