/*
 * Builds the shared finance widgets: list tile, empty state, bottom sheet, sort menu, form fields
 * and a row that can be deleted by a swipe. Most of them are thin layers over the app's own kit
 * that add names, object names or a date range. The part with state is FinansSilinirSatir: the
 * mouse handlers change m_offset, place() turns it into geometry, and swipe() starts run(), which
 * asks, hides the row, deletes, and brings the row back if that fails. m_running blocks a second
 * deletion from the start of swipe() until reset().
 */
#include "app/modules/kres/widgets/finans/finans_kit.h"

#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_mnemonic.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_search_field.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_bar_row.h"
#include "app/core/ui/kit/app_components.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_pick_field.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_sil_onay.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// ---- FinansListTile --------------------------------------------------------------------------

FinansListTile::FinansListTile(const QString &title, const QString &subtitle, double amount, char32_t icon,
                               FinansRenk color, bool isIncome, QWidget *trailing, std::function<void()> onTap,
                               QWidget *parent)
    : ThemedWidget(parent), m_title(title), m_in(FinansUtils::gelirMi(amount, isIncome))
{
    setObjectName(QStringLiteral("finansListTile"));
    auto *inner = new QWidget;
    inner->setAttribute(Qt::WA_TranslucentBackground);
    auto *row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppGap::sm());
    // `color` tints only the icon box; the amount further down takes its colour from m_in.
    row->addWidget(appIkonKutusu(icon, std::move(color), 44, inner), 0, Qt::AlignVCenter);

    auto *col = new QVBoxLayout;
    col->setSpacing(AppGap::hair());
    auto *head = new QHBoxLayout;
    head->setSpacing(AppGap::xxs());
    auto *titleText = new AppText(title, [](const AppThemeContext &c) {
        return c.text().titleSmall.withWeight(600).withColor(c.colors().textPrimary);
    }, inner);
    titleText->setObjectName(QStringLiteral("finansTileTitle"));
    head->addWidget(titleText, 1);
    if (trailing) head->addWidget(trailing, 0, Qt::AlignVCenter);
    col->addLayout(head);
    auto *sub = new AppText(subtitle, [](const AppThemeContext &c) {
        return c.text().labelSmall.withWeight(500).withColor(c.colors().textTertiary);
    }, inner);
    sub->setObjectName(QStringLiteral("finansTileSubtitle"));
    col->addWidget(sub);
    row->addLayout(col, 1);

    // Copied to a local so that the style function, which is kept by the label, does not depend on
    // `this`.
    const bool in = m_in;
    m_amount = new AppText(FinansUtils::isaretliTL(amount, isIncome), [in](const AppThemeContext &c) {
        return c.text().titleSmall.withWeight(800).withColor(in ? c.colors().success.shade500 : c.colors().danger.shade500);
    }, inner);
    m_amount->setObjectName(QStringLiteral("finansTileAmount"));
    row->addWidget(m_amount, 0, Qt::AlignVCenter);

    AppCard::Options o;
    o.insets = QMargins(AppGap::smMd(), AppGap::smMd(), AppGap::smMd(), AppGap::smMd());
    o.margin = QMargins(0, 0, 0, AppGap::xs());
    o.onTap = std::move(onTap);
    o.ripple = true;
    m_card = new AppCard(inner, o, this);
    // Needs the finished amount label, so it comes after the texts are built. Title and signed
    // amount become one accessible name, and the subtitle is its description.
    m_card->setAccessibleName(title + QStringLiteral(", ") + m_amount->text());
    m_card->setAccessibleDescription(subtitle);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(m_card);
}

QString FinansListTile::amountText() const { return m_amount->text(); }

// ---- finansEmptyState ------------------------------------------------------------------------

QWidget *finansEmptyState(char32_t icon, const QString &title, const QString &message, QWidget *parent)
{
    auto *w = new AppEmptyState(icon, title, message, parent);
    w->setObjectName(QStringLiteral("finansEmptyState"));
    w->setAccessibleName(title);
    return w;
}

// ---- finansBottomSheet -----------------------------------------------------------------------

QWidget *finansBottomSheet(QWidget *body, const QList<QWidget *> &actions, QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QStringLiteral("finansBottomSheet"));
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::md());
    // The sheet takes over the body and the action widgets as children, so they are destroyed with
    // it. Neither the body nor an action may be null.
    body->setParent(w);
    v->addWidget(body, 1);
    // Without actions the row is left out altogether, so no empty spacing stays under the body.
    // Equal stretch gives the buttons equal shares of the width.
    if (!actions.isEmpty()) {
        auto *row = new QHBoxLayout;
        row->setSpacing(AppGap::xs());
        for (QWidget *a : actions) {
            a->setParent(w);
            row->addWidget(a, 1);
        }
        v->addLayout(row);
    }
    return w;
}

// ---- chips, bars -----------------------------------------------------------------------------

AppBarRow *kategoriBarRow(const QString &label, double amount, double total, FinansRenk color,
                                         QWidget *parent)
{
    return new AppBarRow(label, amount, total, FinansUtils::formatTL(amount), std::move(color), parent);
}

// ---- SiralamaMenuButton ----------------------------------------------------------------------

SiralamaMenuButton::SiralamaMenuButton(const QString &value, const QList<FinansSecenek> &items,
                                       std::function<void(const QString &)> onSelected, QWidget *parent)
    : QWidget(parent), m_value(value), m_items(items), m_onSelected(std::move(onSelected))
{
    m_button = new AppIconButton(Lucide::list, QStringLiteral("Sıralama"), 20, 40, this);
    m_button->setAccessibleName(QStringLiteral("Sıralama"));
    m_button->setFocusPolicy(Qt::StrongFocus);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(m_button);
    connect(m_button, &QAbstractButton::clicked, this, [this] {
        QMenu *m = menu();
        // popup() returns at once, unlike exec(), so no nested event loop runs here. The point (0,
        // height) places the menu right under the button.
        m->popup(m_button->mapToGlobal(QPoint(0, m_button->height())));
    });
}

QMenu *SiralamaMenuButton::menu()
{
    // Built anew at each call. The previous menu is released with deleteLater() because it may
    // still be on the call stack, for instance when one of its actions led here.
    if (m_menu) m_menu->deleteLater();
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("siralamaMenu"));
    for (const FinansSecenek &item : m_items) {
        // A menu treats "&" in an action's text as a shortcut marker, so the label goes through
        // AppMnemonic first. `second` is the shown text, `first` the key that is compared and
        // reported.
        QAction *a = m_menu->addAction(AppMnemonic::literal(item.second));
        a->setCheckable(true);
        a->setChecked(item.first == m_value);
        const QString key = item.first;
        connect(a, &QAction::triggered, this, [this, key] {
            // Also called when the ticked entry is chosen again, so the callback must cope with an
            // unchanged key.
            if (m_onSelected) m_onSelected(key);
        });
    }
    return m_menu;
}

// ---- form fields -----------------------------------------------------------------------------

QWidget *finansDropdown(const QString &value, const QString &label, const QList<FinansSecenek> &items,
                        std::function<void(const QString &)> onChanged, QWidget *parent)
{
    return appSecimAlani(label, items, value, std::move(onChanged), parent);
}

// `keyboard` reaches only the single-line field; with maxLines above 1 the hints are not used.
QWidget *finansInput(TextEditingController *controller, const QString &label, QWidget *parent,
                     Qt::InputMethodHints keyboard, int maxLines)
{
    if (maxLines > 1) return appCokSatirliAlan(controller, label, maxLines, parent);
    return appMetinAlani(controller, label, parent, keyboard);
}

QDate finansTarihEnErken() { return QDate(2020, 1, 1); }
// 1095 is 3 * 365 days, counted from the day of the call. A leap day in between makes it one day
// short of three years: from 1 January 2024 it gives 31 December 2026.
QDate finansTarihEnGec() { return QDate::currentDate().addDays(1095); }

AppDateField *finansDatePicker(QDate date, std::function<void(QDate)> onChanged, const QString &prefix,
                                       QWidget *parent)
{
    return new AppDateField(prefix, date, finansTarihEnErken(), finansTarihEnGec(), std::move(onChanged), parent);
}

FinansSilinirSatir *finansSilinirSatir(QWidget *row, QWidget *context, const QString &noun, FinansSilinirSatir::Sil sil,
                                       const QString &objectName)
{
    // The context may be destroyed before the user swipes, so it is held weakly.
    QPointer<QWidget> ctx(context);
    return new FinansSilinirSatir(
        row,
        [ctx, noun]() -> QCoro::Task<bool> {
            // With no widget to ask on, the answer is no: run() then puts the row back and nothing
            // is deleted.
            if (!ctx) co_return false;
            co_return co_await appSilOnay(ctx, noun);
        },
        std::move(sil), objectName);
}

// ---- swipe to delete -----------------------------------------------------------------------

namespace {

// The coloured bar that a swipe uncovers behind the row. It lets mouse events through, so a drag
// is still handled by the row widget below it.
class SilArkaplan : public ThemedWidget {
public:
    explicit SilArkaplan(QWidget *parent) : ThemedWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The bar ends 8 pixels above the widget's bottom, and the icon is centred in the same
        // reduced height. The icon's box is 40 wide and ends 20 from the right edge: at a width of
        // 400 it spans 340 to 380.
        path.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, -8), 12, 12);
        p.fillPath(path, t.colors().danger.shade500);
        AppIcons::paint(p, QRectF(width() - 60, 0, 40, height() - 8), Lucide::trash2, Qt::white, 22);
    }
};

} // namespace

QWidget *finansSilArkaplan(QWidget *parent)
{
    auto *w = new SilArkaplan(parent);
    w->setObjectName(QStringLiteral("finansSilArkaplan"));
    return w;
}

FinansSilinirSatir::FinansSilinirSatir(QWidget *row, Sor sor, Sil sil, QWidget *parent)
    : QWidget(parent), m_row(row), m_sor(std::move(sor)), m_sil(std::move(sil))
{
    // Focus by Tab or click is what lets keyPressEvent() offer deletion without a mouse.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(row->accessibleName());
    setAccessibleDescription(QStringLiteral("Silmek için sola kaydırın veya Delete tuşuna basın"));
    m_arkaplan = finansSilArkaplan(this);
    m_arkaplan->hide();
    // The row becomes a child but goes into no layout, because place() has to move it sideways
    // freely.
    row->setParent(this);
    // A first estimate only; resizeEvent() corrects it once the real width is known.
    setMinimumHeight(row->sizeHint().height());
}

int FinansSilinirSatir::heightForWidth(int w) const
{
    // The row's own answer comes first, then that of its layout, and the plain size hint only when
    // neither depends on the width.
    if (m_row->hasHeightForWidth()) return m_row->heightForWidth(w);
    QLayout *l = m_row->layout();
    if (l && l->hasHeightForWidth()) return l->totalHeightForWidth(w);
    return m_row->sizeHint().height();
}

void FinansSilinirSatir::swipe()
{
    // The flag is set before the coroutine starts, so a second Delete press while the question is
    // open does nothing. After a successful deletion it stays set, and only reset() clears it.
    if (m_running) return;
    m_running = true;
    spawnDetached(run(QPointer<FinansSilinirSatir>(this)), QStringLiteral("finans.sil"));
}

void FinansSilinirSatir::resizeEvent(QResizeEvent *)
{
    // As tall as the row needs at this width.
    const int h = heightForWidth(width());
    // Set only when the value differs: a new minimum height can cause another resize, and this
    // check ends that loop.
    if (h > 0 && h != minimumHeight()) setMinimumHeight(h);
    place();
}

void FinansSilinirSatir::mousePressEvent(QMouseEvent *e)
{
    // A value in m_pressX means that a left-button drag is under way; without one, moves are
    // ignored.
    if (e->button() == Qt::LeftButton) m_pressX = e->position().x();
    QWidget::mousePressEvent(e);
}

void FinansSilinirSatir::mouseMoveEvent(QMouseEvent *e)
{
    if (!m_pressX || m_running) return;
    // Pressed at 300 and moved to 180 gives -120; moved to 350 it gives 0, so the row never goes
    // to the right.
    m_offset = std::min(0.0, e->position().x() - *m_pressX);   // from the end towards the start only
    place();
}

void FinansSilinirSatir::mouseReleaseEvent(QMouseEvent *e)
{
    // The drag has to pass 40 percent of the width: at 400 pixels an offset of -161 deletes, while
    // -160 slides back. m_offset is left alone here, so the row stays aside while the question is
    // asked.
    if (m_pressX && !m_running && m_offset < -width() * 0.4) {
        m_pressX.reset();
        swipe();
        return;
    }
    m_pressX.reset();
    m_offset = 0;
    place();
    QWidget::mouseReleaseEvent(e);
}

void FinansSilinirSatir::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Delete) return swipe();
    // Enter or Space on the focused row does what a tap on it does.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
        auto *card = qobject_cast<AppCard *>(m_row);
        // The row may be the card itself or only contain one, as FinansListTile does. If no
        // tappable card is found, the key goes on to the base class.
        if (!card) card = m_row->findChild<AppCard *>();
        if (card && card->isTappable()) return card->activate();
    }
    QWidget::keyPressEvent(e);
}

// The one spot where m_offset becomes geometry, so whoever changes the offset must call it. The
// row keeps its full width and is shifted: at 400 pixels and an offset of -120 it covers -120 to
// 280, and the bar shows from 280 to 400. raise() keeps the row above the bar.
void FinansSilinirSatir::place()
{
    m_arkaplan->setGeometry(rect());
    m_arkaplan->setVisible(m_offset < 0);
    m_row->setGeometry(int(m_offset), 0, width(), height());
    m_row->raise();
}

// Undoes both the swipe and the hide() in run(), and clears m_running so that the deletion can be
// tried again.
void FinansSilinirSatir::reset()
{
    m_offset = 0;
    m_running = false;
    show();
    place();
}

QCoro::Task<> FinansSilinirSatir::run(QPointer<FinansSilinirSatir> self)
{
    // Copied into the coroutine's frame: the widget can be destroyed during the wait, and the
    // callable with its captures has to outlive that.
    const Sor sor = self->m_sor;
    bool evet = true;
    // A row without a question counts as confirmed.
    if (sor)
        evet = co_await sor();
    // Has to follow each co_await before `self` is used again, since the list may have been
    // rebuilt in the meantime.
    if (!self) co_return;
    if (!evet) {
        self->reset();
        co_return;
    }
    self->hide();   // the row leaves the list
    const Sil sil = self->m_sil;
    bool ok = false;
    // With no delete function `ok` stays false, so the row comes back.
    if (sil)
        ok = co_await sil();
    if (!self) co_return;
    // On success the reloaded list no longer holds it; a failed deletion brings it back.
    if (!ok) self->reset();
}
