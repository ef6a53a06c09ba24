/*
 * Stacks pages under a row of chips and switches between them. Both public functions hand title
 * and builder pairs to altSekmelerKur, where goster fills a page's place on first use and makes it
 * current. A chip press runs goster at once and queues a redraw of the chip row with the new
 * selection.
 */
#include "app/core/ui/kit/app_alt_sekmeler.h"

#include "app/core/ui/kit/app_arama_filtre.h"
#include "app/core/ui/kit/app_gap.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace {

QWidget *altSekmelerKur(const QList<QPair<QString, std::function<QWidget *()>>> &pages, QWidget *header, bool tembel)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::xs());
    auto *stack = new QStackedWidget(w);
    QList<AppSecenek> entries;
    // A page is built when first chosen, so the reads it shows start then; until then it holds
    // an empty place.
    auto builders = std::make_shared<QList<std::function<QWidget *()>>>();
    for (const auto &page : pages) {
        // The title is both code and label, and the chip callback finds its page by it, so titles
        // must differ.
        entries.append({page.first, page.first});
        builders->append(page.second);
        stack->addWidget(new QWidget);
    }
    const auto goster = [stack, builders](int i) {
        if (i < 0 || i >= builders->size()) return;
        // The exchange empties the slot, so a builder runs once; choosing the page again only
        // switches to it.
        if (const auto build = std::exchange((*builders)[i], {})) {
            QWidget *yer = stack->widget(i);
            // The new page pushes its placeholder to i + 1, and removing that puts the later pages
            // back at their own indices.
            stack->insertWidget(i, build());
            stack->removeWidget(yer);
            yer->deleteLater();
        }
        stack->setCurrentIndex(i);
    };
    // Building from last to first leaves page 0 current.
    if (!tembel)
        for (int i = builders->size() - 1; i >= 0; --i) goster(i);
    else if (!builders->isEmpty()) goster(0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(AppGap::sm(), AppGap::xs(), AppGap::sm(), 0);
    auto *chipHolder = new QWidget(w);
    auto *chipLayout = new QVBoxLayout(chipHolder);
    chipLayout->setContentsMargins(0, 0, 0, 0);
    const auto build = std::make_shared<std::function<void(const QString &)>>();
    // Held by the chips it builds; a strong reference to itself would never be freed.
    *build = [chipHolder, chipLayout, entries, stack, goster, weak = std::weak_ptr(build)](const QString &selected) {
        const auto build = weak.lock();
        if (!build) return;
        while (auto *item = chipLayout->takeAt(0)) {
            if (auto *old = item->widget()) old->deleteLater();
            delete item;
        }
        chipLayout->addWidget(appFiltreCipleri(entries, selected, [stack, entries, build, goster](const QString &code) {
            for (int i = 0; i < entries.size(); ++i)
                if (entries[i].first == code) goster(i);
            // Rebuilt after the press has been handled.
            QMetaObject::invokeMethod(stack, [build, code] { (*build)(code); }, Qt::QueuedConnection);
        }, chipHolder));
    };
    if (!entries.isEmpty()) (*build)(entries.first().first);
    row->addWidget(chipHolder, 1);
    if (header) row->addWidget(header);
    v->addLayout(row);
    v->addWidget(stack, 1);
    return w;
}

} // namespace

QWidget *appAltSekmeler(const QList<QPair<QString, QWidget *>> &pages, QWidget *header)
{
    QList<QPair<QString, std::function<QWidget *()>>> builders;
    // The widgets already exist; the eager path puts them all in the stack at once, which gives
    // even an unchosen page a parent to own it.
    for (const auto &page : pages) builders.append({page.first, [w = page.second] { return w; }});
    return altSekmelerKur(builders, header, false);
}

QWidget *appTembelAltSekmeler(const QList<QPair<QString, std::function<QWidget *()>>> &pages, QWidget *header)
{
    return altSekmelerKur(pages, header, true);
}
