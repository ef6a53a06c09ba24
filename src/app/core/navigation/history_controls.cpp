/*
 * Paints a small back button that follows the navigation history and binds the back keys around a
 * child widget. A click and either key sequence end in the same call,
 * NavigationController::back(), so the two classes share no state with each other. The button
 * learns whether a step is possible through a reactive effect on the controller's back stack, and
 * deciding where a step leads is left to the controller.
 */
#include "app/core/navigation/history_controls.h"

#include "app/core/navigation/navigation_controller.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/hover_button.h"
#include "platform/reactive/reactive_widget.h"

#include <QPainter>
#include <QPainterPath>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// 28 × 28, corners of radius xs, glyph at 16; a 10 % accent fill while hovered.
class HistoryButton : public HoverButton {
public:
    explicit HistoryButton(QWidget *parent) : HoverButton(parent)
    {
        setFixedSize(28, 28);
        setTip(QStringLiteral("Geri (Alt+←)"));
        setAccessibleName(QStringLiteral("Geri"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (hoverAmount() > 0) {
            QColor fill = t.colors().primary.shade500;
            // The alpha follows the hover amount: at 0.5 it is 0.05, at 1 it reaches the full
            // 0.10.
            fill.setAlphaF(0.10 * hoverAmount());
            QPainterPath path;
            path.addRoundedRect(QRectF(rect()), t.radius().xs, t.radius().xs);
            p.fillPath(path, fill);
        }
        AppIcons::paint(p, QRectF(rect()), Lucide::arrowLeft,
                        isActive() ? t.colors().textSecondary : t.colors().textDisabled, 16);
    }
};

} // namespace

HistoryControls::HistoryControls(QWidget *parent) : QWidget(parent)
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_button = new HistoryButton(this);
    l->addWidget(m_button);
    setFixedSize(28, 28);
    connect(m_button, &QAbstractButton::clicked, this, [] { NavigationController::instance().back(); });
    // Rebuilt whenever the back stack changes.
    effect(this, [this] {
        // An inactive button is still painted, only with the disabled text colour for its arrow.
        m_button->setActive(NavigationController::instance().canGoBack());
    });
}

HistoryShortcuts::HistoryShortcuts(QWidget *child, QWidget *parent) : ShortcutScope(child, parent)
{
    for (const QKeySequence &seq : {QKeySequence(Qt::ALT | Qt::Key_Left),
                                    QKeySequence(Qt::META | Qt::Key_BracketLeft)}) {
        auto *s = new QShortcut(seq, this);
        // The keys act only while the focus is on this scope or on a widget inside it.
        s->setContext(Qt::WidgetWithChildrenShortcut);
        s->setAutoRepeat(true);
        connect(s, &QShortcut::activated, this, [] { NavigationController::instance().back(); });
    }
}
