#pragma once
// The frame of every role home: a bottom navigation bar below 600 of width, from 600 on the
// desktop frame with the window's own title bar, a sidebar (an 80-wide rail below 1200, a
// 240-wide sidebar with labels from 1200), the top bar and the keyboard shortcuts.
#include "app/core/shell/page_header.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

struct NavDestination {
    QString label;
    char32_t icon = 0;
    QString route;                 // not read by the shell; the role home finds entries by it
    QString pageTitle;             // the tooltip of the bottom-bar entry
    QString section;               // sidebar section
    std::function<void()> onTap;   // replaces the default selection in the sidebar
    // A count the sidebar entry shows beside its label (unread messages), read reactively: the
    // entry follows it while it is shown. None or 0: no badge.
    std::function<qint64()> badge;

    // "7", "99+" for more than 99; empty for none.
    static QString badgeText(qint64 count);
};

class ResponsiveBuilder;

class AdaptiveShell : public QWidget {
    Q_OBJECT
public:
    using OnSelect = std::function<void(int)>;
    // The shell owns body, railHeader and railFooter and moves them between frames.
    AdaptiveShell(QList<NavDestination> destinations, int currentIndex, OnSelect onSelect, QWidget *body,
                  QWidget *railHeader = nullptr, QWidget *railFooter = nullptr,
                  std::optional<QList<HeaderAction>> actions = std::nullopt, QWidget *parent = nullptr);
    ~AdaptiveShell() override;

    // A rebuild with another selected index: the new index is pushed into the history. An
    // index past the destinations is a page of the shell without one (the notification centre):
    // the history keeps it apart from the first destination, which is marked meanwhile.
    void setCurrentIndex(int index);
    int currentIndex() const { return m_current; }
    int markedIndex() const;
    void setDestinations(const QList<NavDestination> &destinations);
    QList<NavDestination> destinations() const { return m_destinations; }
    QWidget *body() const { return m_body; }

    enum class Frame { mobile, rail, sidebar };
    Frame frame() const;
    QWidget *currentFrame() const;

    // What the navigation history calls to bring back an earlier destination.
    void restoreIndex(int index);
    // Back within the page shown: pops the innermost page pushed over it (a child's detail);
    // false when the page shows its root.
    bool popInner();

protected:
    void showEvent(QShowEvent *e) override;

private:
    // A sidebar or bottom-bar entry was chosen: its action runs (the entry's own tap when
    // `ownTap`, else the selection), then the focus goes into the page it opened; Back from
    // there gives the focus to that entry again.
    void activate(int index, bool ownTap);
    void queueFocus();
    void placeFocus();
    QWidget *navItem(int index) const;

    QWidget *buildMobile(QWidget *parent);
    QWidget *buildRail(QWidget *parent, bool extended);
    void rescue(QWidget *oldFrame);
    void rebuildFrame();

    QList<NavDestination> m_destinations;
    int m_current;
    OnSelect m_onSelect;
    QPointer<QWidget> m_body, m_railHeader, m_railFooter;
    std::optional<QList<HeaderAction>> m_actions;
    ResponsiveBuilder *m_builder;

    // What opened a destination: a control of the page left, or an entry of the navigation.
    struct Opener {
        QPointer<QWidget> control;
        int entry = -1;
    };
    QHash<int, Opener> m_openers;
    // The last two controls of the body and the last entry that had the focus, in the order
    // they had it.
    struct PageFocusMark {
        QPointer<QWidget> control;
        quint64 seq = 0;
    };
    struct NavFocusMark {
        int entry = -1;
        quint64 seq = 0;
    };
    QList<PageFocusMark> m_pageFocus;
    NavFocusMark m_navFocus;
    quint64 m_focusSeq = 0;
    std::optional<Opener> m_returnTo;       // while Back brings destination m_returning back
    int m_returning = -1;
    int m_focusRetries = 0;
    bool m_focusQueued = false;
    bool m_placing = false;                 // the shell itself moves the focus now
    bool m_shownOnce = false;
};

// The desktop frame.
class RailShell : public QWidget {
    Q_OBJECT
public:
    RailShell(const QList<NavDestination> &destinations, int currentIndex, AdaptiveShell::OnSelect onSelect,
              QWidget *body, QWidget *railHeader, QWidget *railFooter,
              std::optional<QList<HeaderAction>> actions, bool extended, QWidget *parent = nullptr);
    bool isExtended() const { return m_extended; }
    QWidget *sidebar() const { return m_sidebar; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    bool m_extended;
    QWidget *m_sidebar;
};

// The narrow frame: body above a bottom navigation bar.
class MobileShell : public QWidget {
    Q_OBJECT
public:
    MobileShell(const QList<NavDestination> &destinations, int currentIndex, AdaptiveShell::OnSelect onSelect,
                QWidget *body, QWidget *parent = nullptr);
};
