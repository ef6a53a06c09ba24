#include "app/core/ui/kit/app_yerlesim.h"

#include "app/core/responsive/breakpoints.h"
#include "app/core/responsive/responsive_layout.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// The scroll area does not size its widget again when only the widget's height for its width
// grew; give it that height. Only a changed height is set, so a settled page asks for no
// further layout.
void alanYuksekligi(QScrollArea *area)
{
    QWidget *inner = area->widget();
    if (inner && inner->hasHeightForWidth()) {
        const int h = inner->heightForWidth(area->viewport()->width());
        if (h > 0 && h != inner->minimumHeight()) inner->setMinimumHeight(h);
    }
}

// Asks every layout from `w` up to its scroll area to measure again: a region whose content
// changed size after it was first laid out otherwise keeps the height it had then. Run once per
// change of content, never from a layout request: invalidating posts another one.
void yukariOlc(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget()) {
        if (QLayout *l = p->layout()) l->invalidate();
        p->updateGeometry();
        if (auto *area = qobject_cast<QScrollArea *>(p)) {
            alanYuksekligi(area);
            break;
        }
    }
}

class TamYukseklik : public QObject {
public:
    explicit TamYukseklik(QWidget *card) : QObject(card), m_card(card) {}

    void apply()
    {
        QLayout *l = m_card->layout();
        if (!l) return;
        const int w = m_card->width() > 0 ? m_card->width() : m_card->sizeHint().width();
        const int h = l->hasHeightForWidth() ? l->totalHeightForWidth(w) : l->totalSizeHint().height();
        if (h > 0 && h != m_card->minimumHeight()) {
            m_card->setMinimumHeight(h);
            yukariOlc(m_card->parentWidget());
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        // After the card's own handling of the event: its layout has taken the new sizes then.
        if (watched == m_card && !m_queued
            && (e->type() == QEvent::Resize || e->type() == QEvent::LayoutRequest || e->type() == QEvent::Show)) {
            m_queued = true;
            QMetaObject::invokeMethod(this, [this] {
                m_queued = false;
                apply();
            }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget *m_card;
    bool m_queued = false;
};
} // namespace

QWidget *appTamYukseklik(QWidget *card)
{
    auto *f = new TamYukseklik(card);
    card->installEventFilter(f);
    f->apply();
    return card;
}

QWidget *appSatirKutusu(QBoxLayout *layout)
{
    auto *w = new QWidget;
    layout->setContentsMargins(0, 0, 0, 0);
    w->setLayout(layout);
    return w;
}

QWidget *appSabitYukseklik(QWidget *w)
{
    w->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    return w;
}

QWidget *appSutun(const QList<QWidget *> &rows, int spacing)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(spacing);
    for (QWidget *row : rows) v->addWidget(row);
    return w;
}

namespace {
class SayfaOlcusu : public QObject {
public:
    explicit SayfaOlcusu(QScrollArea *area) : QObject(area), m_area(area) {}
    void queue()
    {
        if (m_queued) return;
        m_queued = true;
        QMetaObject::invokeMethod(this, [this] {
            m_queued = false;
            alanYuksekligi(m_area);
        }, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Resize || e->type() == QEvent::LayoutRequest || e->type() == QEvent::Show) queue();
        return false;
    }

private:
    QScrollArea *m_area;
    bool m_queued = false;
};
} // namespace

QScrollArea *appTamSayfa(QScrollArea *area)
{
    auto *f = new SayfaOlcusu(area);
    area->viewport()->installEventFilter(f);
    if (area->widget()) area->widget()->installEventFilter(f);
    f->queue();
    return area;
}

QWidget *appIlerleme(QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, AppGap::lg(), 0, AppGap::lg());
    auto *spin = new ProgressSpinner(32, 3, w);
    spin->setColorFn([](const AppThemeContext &c) { return c.colors().primary.shade500; });
    spin->setAccessibleName(QStringLiteral("Yükleniyor"));
    h->addStretch();
    h->addWidget(spin);
    h->addStretch();
    w->setObjectName(QStringLiteral("appIlerleme"));
    return w;
}

QScrollArea *appListeSonu(ScrollColumn &body)
{
    body.column->addSpacing(AppGap::xxxl() + AppGap::xs());   // room for the floating button
    body.column->addStretch();
    const int md = int(AppThemeContext(body.content).spacing().md);
    return appTamSayfa(body.finishCapped(AppBreakpoints::kContentMaxWidth, QMargins(md, md, md, AppGap::lg())));
}

QWidget *appGenislikliGovde(QWidget *holder, int tablet, int desktop, std::function<QWidget *()> govde)
{
    auto *l = new QVBoxLayout(holder);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new ResponsiveBuilder([govde](QWidget *) { return govde(); },
                                       [govde, tablet](QWidget *) -> QWidget * { return new MaxWidthBox(tablet, govde()); },
                                       [govde, desktop](QWidget *) -> QWidget * { return new MaxWidthBox(desktop, govde()); }, holder));
    return holder;
}
