#pragma once
// The design kit's layout helpers for the pages of every role: content kept as tall as it needs
// at its width, plain columns and rows, a height held, a body held to the window's width class,
// and the centred progress row.
#include "app/core/ui/kit/app_gap.h"

#include <QList>

#include <functional>

class QBoxLayout;
class QScrollArea;
class QWidget;
struct ScrollColumn;

// Keeps `card` at least as tall as its content needs at its width, so a list column short of
// room never squeezes a card's rows over each other. Returns `card`.
QWidget *appTamYukseklik(QWidget *card);

// Keeps the page's scroll column as tall as its content needs at the window's width (figures
// that wrap into more rows on a narrow window). Returns `area`.
QScrollArea *appTamSayfa(QScrollArea *area);

// Ends a list page's column: room for the floating button, the column capped to the content
// width, and the scroll area kept as tall as its content.
QScrollArea *appListeSonu(ScrollColumn &body);

// A plain column of `rows`, built once (a few sections, not a list: lists are painted).
QWidget *appSutun(const QList<QWidget *> &rows, int spacing = AppGap::xsSm());

// `w` keeps the height it asks for: a column's spare room goes elsewhere. Returns `w`.
QWidget *appSabitYukseklik(QWidget *w);

// A plain widget holding `layout`, its margins taken off (a row or column inside a card).
QWidget *appSatirKutusu(QBoxLayout *layout);

// Lays the body of a page into `holder`: full width on phones, held to `tablet` and `desktop`
// pixels on wider windows; `govde` builds the body anew for each width class. Returns `holder`.
QWidget *appGenislikliGovde(QWidget *holder, int tablet, int desktop, std::function<QWidget *()> govde);

// A fixed-height progress indicator centred in a row.
QWidget *appIlerleme(QWidget *parent = nullptr);
