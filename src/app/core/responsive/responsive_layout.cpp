/*
 * Keeps one child widget that fits the current width class, and separately centres a child under a
 * width cap. Resize and show events lead to refresh, which turns the width into a key and calls
 * the subclass's build when the key has changed or no child exists. The subclasses supply the
 * classification and pick a builder by key. MaxWidthBox takes no part in the switching and places
 * its child by itself.
 */
#include "app/core/responsive/responsive_layout.h"

#include <QResizeEvent>
#include <QTimer>

#include <cmath>

ResponsiveSwitcher::ResponsiveSwitcher(std::function<int(double)> classify, QWidget *parent)
    : QWidget(parent), m_classify(std::move(classify))
{
}

void ResponsiveSwitcher::refresh()
{
    const int key = m_classify(width());
    // The child is checked as well as the key: its QPointer turns null when the child is deleted
    // elsewhere, and the same key must then build again.
    if (key == m_key && m_child) return;
    // Painting a window into a picture (a grab, a graphics effect) first delivers the resizes
    // that hidden widgets still owe, with their updates switched off for the moment; a child
    // built then would keep its updates off and never paint. Build it from the event loop.
    if (!updatesEnabled()) {
        // One posted call serves any number of resizes, because it reads the width when it runs.
        if (!m_refreshPosted) {
            m_refreshPosted = true;
            QTimer::singleShot(0, this, [this] {
                m_refreshPosted = false;
                if (updatesEnabled()) refresh();
            });
        }
        return;
    }
    // A guarded pointer, since the hook or the builder may delete the old child before the checks
    // below.
    QPointer<QWidget> old = m_child;
    if (old && m_beforeDiscard) m_beforeDiscard(old);
    // Set before build, so a refresh entered while the builder runs returns at once if the old
    // child still exists.
    m_key = key;
    m_child = build(key);
    if (m_child) {
        m_child->setParent(this);
        m_child->setGeometry(rect());
        m_child->show();
    }
    // A builder may hand back what the old child was (the same widget in a new frame): only an
    // old child that the new one does not hold is thrown away, never a widget still shown.
    if (old && old != m_child && !(m_child && m_child->isAncestorOf(old))) {
        // Deletion waits for the event loop because code of the old child may still be on the call
        // stack.
        old->hide();
        old->setParent(nullptr);
        old->deleteLater();
    }
    updateGeometry();
    Q_EMIT rebuilt(key);
}

void ResponsiveSwitcher::rebuild()
{
    // No width class here uses -1, so refresh cannot stop at its key comparison.
    m_key = -1;
    refresh();
}

QSize ResponsiveSwitcher::sizeHint() const { return m_child ? m_child->sizeHint() : QSize(0, 0); }
QSize ResponsiveSwitcher::minimumSizeHint() const { return QSize(0, 0); }

void ResponsiveSwitcher::resizeEvent(QResizeEvent *e)
{
    refresh();
    // Needed even without a rebuild: a width change within one class must still stretch the child.
    if (m_child) m_child->setGeometry(QRect(QPoint(), e->size()));
}

void ResponsiveSwitcher::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    refresh();
}

ResponsiveBuilder::ResponsiveBuilder(Builder mobile, Builder tablet, Builder desktop, QWidget *parent)
    : ResponsiveSwitcher([](double w) { return int(classify(w)); }, parent),
      m_mobile(std::move(mobile)), m_tablet(std::move(tablet)), m_desktop(std::move(desktop))
{
}

ResponsiveBuilder::Kind ResponsiveBuilder::classify(double w)
{
    if (w >= 1200) return Desktop;
    if (w >= 600) return Tablet;
    return Mobile;
}

QWidget *ResponsiveBuilder::build(int key)
{
    switch (key) {
    case Desktop: return m_desktop(this);
    case Tablet: return m_tablet(this);
    default: return m_mobile(this);
    }
}

ResponsiveLayout::ResponsiveLayout(Builder mobile, Builder tablet, Builder desktop, Builder large,
                                   QWidget *parent)
    : ResponsiveSwitcher([](double w) { return int(AppBreakpoints::classify(w)); }, parent),
      m_mobile(std::move(mobile)), m_tablet(std::move(tablet)), m_desktop(std::move(desktop)),
      m_large(std::move(large))
{
}

QWidget *ResponsiveLayout::build(int key)
{
    switch (DeviceType(key)) {
    case DeviceType::largeDesktop: return m_large ? m_large(this) : m_desktop(this);
    case DeviceType::desktop: return m_desktop(this);
    case DeviceType::tablet: return m_tablet(this);
    case DeviceType::mobile: break;
    }
    return m_mobile(this);
}

MaxWidthBox::MaxWidthBox(double maxWidth, QWidget *child, QMargins insets, QWidget *parent)
    : QWidget(parent), m_max(maxWidth), m_child(child), m_insets(insets)
{
    if (m_child) m_child->setParent(this);
    setSizePolicy(QSizePolicy::Expanding, m_child ? m_child->sizePolicy().verticalPolicy()
                                                 : QSizePolicy::Preferred);
}

void MaxWidthBox::setMaxWidth(double w)
{
    m_max = w;
    // The handler ignores its event, so null is fine; the call places the child anew under the
    // changed cap.
    resizeEvent(nullptr);
}

// With total 1000, insets of 20 on each side and a cap of 800, 960 is available and 800 is
// returned. An infinite cap is handled before the cast, since converting infinity to int is
// undefined.
int MaxWidthBox::childWidth(int total) const
{
    const int avail = std::max(0, total - m_insets.left() - m_insets.right());
    if (std::isinf(m_max)) return avail;
    return std::min(avail, int(m_max));
}

QSize MaxWidthBox::sizeHint() const
{
    if (!m_child) return QSize(0, 0);
    return m_child->sizeHint().grownBy(m_insets);
}

QSize MaxWidthBox::minimumSizeHint() const
{
    if (!m_child) return QSize(0, 0);
    // Width 0 lets a parent make the box narrower than the child's own minimum; only the height is
    // demanded.
    return QSize(0, m_child->minimumSizeHint().height() + m_insets.top() + m_insets.bottom());
}

bool MaxWidthBox::hasHeightForWidth() const { return m_child && m_child->hasHeightForWidth(); }

int MaxWidthBox::heightForWidth(int w) const
{
    if (!m_child) return 0;
    return m_child->heightForWidth(childWidth(w)) + m_insets.top() + m_insets.bottom();
}

void MaxWidthBox::resizeEvent(QResizeEvent *)
{
    if (!m_child) return;
    const int cw = childWidth(width());
    // Half of the leftover width goes to the left: width 1000, insets of 20 and a child of 800
    // leave 160, so x is 20 + 80 = 100.
    const int x = m_insets.left() + (width() - m_insets.left() - m_insets.right() - cw) / 2;
    m_child->setGeometry(x, m_insets.top(), cw, std::max(0, height() - m_insets.top() - m_insets.bottom()));
}

bool MaxWidthBox::event(QEvent *e)
{
    // The child's changed size hint arrives as a LayoutRequest; the box installs no layout to pass
    // it on, so it notifies its own parent here.
    if (e->type() == QEvent::LayoutRequest) updateGeometry();
    return QWidget::event(e);
}
