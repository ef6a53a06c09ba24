#pragma once
// The scrolling body most pages are built on: a vertical-only scroll area that draws nothing of
// its own, with a transparent column inside.
#include <QMargins>

class QScrollArea;
class QVBoxLayout;
class QWidget;

// A plain scroll area that scrolls only vertically and sizes its widget to its width.
QScrollArea *makeVerticalScrollArea(QWidget *parent = nullptr);
// The same holding `content`.
QScrollArea *verticalScrollOf(QWidget *content);

struct ScrollColumn {
    QScrollArea *scroll;
    QWidget *content;        // transparent, not yet in the scroll area
    QVBoxLayout *column;     // content's layout

    // Puts the content, capped at `maxWidth` and centred with `insets` around it, into the
    // scroll area; returns the scroll area.
    QScrollArea *finishCapped(double maxWidth, const QMargins &insets);
};

// A vertical scroll area and a transparent column with the given spacing and margins; fill the
// column, then place the content (finishCapped, or the scroll area's setWidget).
ScrollColumn makeScrollColumn(int spacing, const QMargins &margins = {}, QWidget *parent = nullptr);
