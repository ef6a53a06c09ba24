/*
 * Lays out a row of equally wide tabs and reports taps by position. A click runs the callback but
 * leaves the marking alone; setSelected is what moves it, by checking one tab and unchecking the
 * others.
 */
#include "app/core/ui/kit/app_header_tabs.h"

#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"

#include <QHBoxLayout>
#include <QPainter>

// ---- AppHeaderTabs ------------------------------------------------------------------------------

namespace {
class HeaderTab : public HoverButton {
public:
    HeaderTab(const QString &label, QWidget *parent) : HoverButton(parent)
    {
        setText(label);
        setAccessibleName(label);
        setCheckable(true);
        setFocusRing(true);
    }
    // Eight pixels above the label, 20 for its line, eight below and three for the bar: 39, the
    // same as the minimum height.
    QSize sizeHint() const override { return {80, 8 + 20 + 8 + 3}; }
    QSize minimumSizeHint() const override { return {40, 39}; }

protected:
    // Left empty so a click does not toggle the tab; otherwise the mark would move before the page
    // accepted the selection.
    void nextCheckState() override {}
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool on = isChecked();
        p.setFont(t.text().bodyMedium.withWeight(on ? 800 : 600).withSize(14).font());
        p.setPen(on ? t.colors().textPrimary : t.colors().textTertiary);
        // Stops short of the bar and its padding. A tab 80 wide leaves 72 for the label, and
        // longer text is cut with an ellipsis.
        const QRectF label(4, 8, width() - 8, height() - 8 - 3 - 8);
        p.drawText(label, Qt::AlignCenter, p.fontMetrics().elidedText(text(), Qt::ElideRight, int(label.width())));
        if (on) {
            p.setPen(Qt::NoPen);
            p.setBrush(t.colors().primary.shade500);
            p.drawRoundedRect(QRectF(12, height() - 3, width() - 24, 3), 2, 2);
        }
    }
};
} // namespace

AppHeaderTabs::AppHeaderTabs(const QStringList &labels, int selected, std::function<void(int)> onSelect,
                             QWidget *parent)
    : QWidget(parent), m_selected(selected)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, AppGap::xs(), 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < labels.size(); ++i) {
        auto *tab = new HeaderTab(labels[i], this);
        connect(tab, &QAbstractButton::clicked, this, [onSelect, i] { if (onSelect) onSelect(i); });
        // The equal stretch shares the row's width evenly among the tabs.
        row->addWidget(tab, 1);
        m_tabs.append(tab);
    }
    setSelected(selected);
}

void AppHeaderTabs::setSelected(int selected)
{
    m_selected = selected;
    // A position outside the list, such as -1, leaves every tab unmarked, though selected() still
    // returns it.
    for (int i = 0; i < m_tabs.size(); ++i) m_tabs[i]->setChecked(i == selected);
}
