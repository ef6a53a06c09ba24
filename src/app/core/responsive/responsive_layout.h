#pragma once
// Components that pick one of several builders by the width their parent gives them, and a
// centred box with a maximum width.
#include "app/core/responsive/breakpoints.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <functional>

// Builds its one child from the builder of the current width class, again whenever the
// class changes. The child fills the component.
class ResponsiveSwitcher : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<QWidget *(QWidget *parent)>;
    int currentKey() const { return m_key; }
    QWidget *currentChild() const { return m_child; }
    // Runs before a child is discarded (to take back widgets the next child will hold).
    void setBeforeDiscard(std::function<void(QWidget *old)> fn) { m_beforeDiscard = std::move(fn); }
    // Builds for the current width now (also done on every resize).
    void refresh();
    // Discards the child and builds it again for the current width.
    void rebuild();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void rebuilt(int key);

protected:
    ResponsiveSwitcher(std::function<int(double width)> classify, QWidget *parent);
    virtual QWidget *build(int key) = 0;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    std::function<int(double)> m_classify;
    std::function<void(QWidget *)> m_beforeDiscard;
    QPointer<QWidget> m_child;
    int m_key = -1;
    bool m_refreshPosted = false;
};

// mobile below 600, tablet from 600, desktop from 1200 of the allotted width.
class ResponsiveBuilder : public ResponsiveSwitcher {
    Q_OBJECT
public:
    enum Kind { Mobile = 0, Tablet = 1, Desktop = 2 };
    ResponsiveBuilder(Builder mobile, Builder tablet, Builder desktop, QWidget *parent = nullptr);
    static Kind classify(double width);

protected:
    QWidget *build(int key) override;

private:
    Builder m_mobile, m_tablet, m_desktop;
};

// The four classes of AppBreakpoints on the allotted width; largeDesktop falls back to the
// desktop builder when none is given.
class ResponsiveLayout : public ResponsiveSwitcher {
    Q_OBJECT
public:
    ResponsiveLayout(Builder mobile, Builder tablet, Builder desktop, Builder largeDesktop = {},
                     QWidget *parent = nullptr);
    DeviceType currentType() const { return DeviceType(currentKey()); }

protected:
    QWidget *build(int key) override;

private:
    Builder m_mobile, m_tablet, m_desktop, m_large;
};

// Centres its child at no more than maxWidth; insets surround the capped child.
class MaxWidthBox : public QWidget {
    Q_OBJECT
public:
    MaxWidthBox(double maxWidth, QWidget *child, QMargins insets = {}, QWidget *parent = nullptr);
    QWidget *child() const { return m_child; }
    void setMaxWidth(double w);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int w) const override;

protected:
    void resizeEvent(QResizeEvent *e) override;
    bool event(QEvent *e) override;

private:
    int childWidth(int total) const;
    double m_max;
    QPointer<QWidget> m_child;
    QMargins m_insets;
};
