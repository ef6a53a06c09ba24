/*
 * Supplies the search field and the chip row, each plain or bound to reactive state. The plain
 * forms take a value and report edits or taps through a callback. The bound forms read the state
 * inside an effect or a Reactive builder, so a change made by the page flows back into the
 * controls.
 */
#include "app/core/ui/kit/app_arama_filtre.h"

#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/components/app_search_field.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/kit/app_gap.h"
#include "platform/reactive/reactive_widget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

// ---- AppAramaCubugu ----------------------------------------------------------------------------

AppAramaCubugu::AppAramaCubugu(const QString &hint, const QString &value, std::function<void(const QString &)> onChanged,
                               QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("appAramaCubugu"));
    m_text = new TextEditingController(value, this);
    m_field = new AppSearchField(m_text, hint, std::move(onChanged), this);
    m_field->setAccessibleName(hint);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(m_field);
}

void AppAramaCubugu::setValue(const QString &value)
{
    // Equal texts change nothing, so the page echoing what was typed keeps the cursor.
    m_text->setText(value);
}

QString AppAramaCubugu::text() const { return m_text->text(); }

// isHidden() tells whether the button itself was hidden, so the answer holds even while the bar's
// page is not on screen.
bool AppAramaCubugu::clearShown() const { return m_field->clearButton() && !m_field->clearButton()->isHidden(); }

AppAramaCubugu *appBagliArama(const QString &hint, Rx<QString> &arama, std::function<void(const QString &)> onChanged,
                              QWidget *parent)
{
    auto *bar = new AppAramaCubugu(hint, arama.peek(), std::move(onChanged), parent);
    // The effect keeps `arama` by reference, so the value must live as long as the effect can run.
    effect(bar, [bar, &arama] { bar->setValue(arama()); });
    return bar;
}

// ---- chips -------------------------------------------------------------------------------------

QWidget *appFiltreCipleri(const QList<AppSecenek> &entries, const QString &selected,
                          std::function<void(const QString &)> onSelect, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    makePlainScrollArea(scroll);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row widget takes the viewport's width when its chips need less, and the trailing stretch
    // then keeps them to the left.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *row = new QWidget;
    row->setAttribute(Qt::WA_TranslucentBackground);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(AppGap::xs());
    for (const AppSecenek &e : entries) {
        const QString code = e.first;
        // A `selected` that matches no code leaves the whole row unselected.
        auto *chip = new AppFilterChip(e.second, code == selected, [onSelect, code] {
            if (onSelect) onSelect(code);
        }, row);
        chip->setAccessibleName(e.second);
        chip->setObjectName(QStringLiteral("appChip"));
        h->addWidget(chip);
    }
    h->addStretch();
    scroll->setWidget(row);
    // A row that asks for 32 still gets 38; one that asks for 44 gets 44.
    scroll->setFixedHeight(std::max(38, row->sizeHint().height()));
    scroll->setObjectName(QStringLiteral("appChipler"));
    return scroll;
}

QWidget *appBagliCipler(std::function<QString()> secili, const QList<AppSecenek> &entries,
                        std::function<void(const QString &)> onSelect, QWidget *parent)
{
    // `secili` is called inside the builder so that its reads belong to it; each run replaces the
    // whole chip row.
    auto *w = new Reactive(parent, [secili = std::move(secili), entries, onSelect = std::move(onSelect)](Reactive &r) {
        r.set(appFiltreCipleri(entries, secili(), onSelect));
    });
    // Maximum makes the size hint the upper limit, so spare height in the page goes elsewhere.
    w->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    return w;
}
