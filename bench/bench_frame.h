#pragma once
// The frame steps the page benchmarks share: run what is queued and paint once, and let go of
// what the last run deleted.
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

// Runs what is queued (layouts, deletions) and paints the window once, as the first frame.
inline void yerlesVeCiz(QWidget *w)
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    w->repaint();
}

inline void temizle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}
