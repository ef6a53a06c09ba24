/*
 * Draws a list row whose fill and accent bar follow two inputs, the pointer and the controller's
 * selected id. Both end in refresh(), which takes the goal from targetFill() and either jumps
 * there or lets two animations move m_fill and m_accent towards it. paintEvent() reads only those
 * two drawn values. A click or key press runs the tap callback and changes no state here; the
 * highlight comes back through the selectedId listener.
 */
#include "app/core/selection/selectable_list_tile.h"

#include "app/core/theme/app_gradients.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/focus_ring.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

SelectableListTile::SelectableListTile(SelectionControllerBase &controller, const QString &id,
                                       std::function<void()> onTap, QWidget *child, QMargins insets, QWidget *parent)
    : QWidget(parent), m_id(id), m_onTap(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(child && !child->accessibleName().isEmpty() ? child->accessibleName() : id);
    auto *row = new QHBoxLayout(this);
    // The accent bar takes at most 3 at the left; the child keeps its own insets beside it.
    row->setContentsMargins(insets);
    row->setSpacing(0);
    if (child) row->addWidget(child, 1);

    m_fillAnim.setDuration(140);
    m_fillAnim.setEasingCurve(ComponentCurves::easeOutCubic());
    connect(&m_fillAnim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_fill = v.value<QColor>();
        update();
    });
    m_accentAnim.setDuration(200);
    m_accentAnim.setEasingCurve(ComponentCurves::easeOutCubic());
    connect(&m_accentAnim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_accent = v.toDouble();
        update();
    });

    // Read before the first refresh(false), so a row built while it is already selected appears
    // highlighted at once instead of fading in.
    m_selected = controller.isSelected(id);
    m_sub = controller.selectedId.listen([this](const std::optional<QString> &sel) {
        const bool now = sel.has_value() && *sel == m_id;
        // Moving the selection from one id to another notifies the rows listening; only the two
        // whose state flips go on to animate.
        if (now == m_selected) return;
        m_selected = now;
        refresh(true);
    });
    refresh(false);
}

QColor SelectableListTile::targetFill() const
{
    const AppThemeContext t(this);
    const QColor base = t.colors().primary.shade500;
    if (m_selected) return withAlpha(base, t.isDark() ? 0.18 : 0.10);
    if (m_hovered) return withAlpha(base, t.isDark() ? 0.08 : 0.05);
    // The same colour at zero opacity, so a fade changes only the opacity and does not pass
    // through another tint.
    return withAlpha(base, 0.0);
}

QColor SelectableListTile::currentFill() const { return m_fill; }

void SelectableListTile::refresh(bool animate)
{
    const QColor fill = targetFill();
    const double accent = m_selected ? 3.0 : 0.0;
    if (!animate || AppThemeContext(this).prefersReducedMotion()) {
        m_fillAnim.stop();
        m_accentAnim.stop();
        m_fill = fill;
        m_accent = accent;
        update();
        return;
    }
    m_fillAnim.stop();
    // Starting from the colour drawn now lets a change in mid-fade go on without a jump.
    m_fillAnim.setStartValue(m_fill.isValid() ? m_fill : fill);
    m_fillAnim.setEndValue(fill);
    m_fillAnim.start();
    if (accent != m_accent) {
        m_accentAnim.stop();
        m_accentAnim.setStartValue(m_accent);
        m_accentAnim.setEndValue(accent);
        m_accentAnim.start();
    }
}

void SelectableListTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_fill.alpha() > 0) p.fillRect(rect(), m_fill);
    if (m_accent > 0.01) {
        const AppThemeContext t(this);
        const QRectF bar(0, 0, m_accent, height());
        // The brush spans the full width of 3 even while the bar is narrower, so the gradient is
        // uncovered as the bar grows and not squeezed.
        p.fillRect(bar, t.gradients().activeNavIndicator.brush(QRectF(0, 0, 3, height())));
    }
    if (hasFocus()) {
        const AppThemeContext t(this);
        p.setPen(QPen(FocusRing::color(t), 2));
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void SelectableListTile::enterEvent(QEnterEvent *e)
{
    m_hovered = true;
    refresh(true);
    QWidget::enterEvent(e);
}

void SelectableListTile::leaveEvent(QEvent *e)
{
    m_hovered = false;
    refresh(true);
    QWidget::leaveEvent(e);
}

void SelectableListTile::mouseReleaseEvent(QMouseEvent *e)
{
    // Qt sends the release to the widget that was pressed even after the pointer has left it, so
    // dragging off the row cancels the tap.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_onTap) m_onTap();
    QWidget::mouseReleaseEvent(e);
}

void SelectableListTile::keyPressEvent(QKeyEvent *e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) && m_onTap) {
        m_onTap();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool SelectableListTile::event(QEvent *e)
{
    // m_fill holds a colour taken from the old theme; it is recomputed without a fade.
    if (e->type() == AppThemeContext::themeChangeEvent()) refresh(false);
    return QWidget::event(e);
}
