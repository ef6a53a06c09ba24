#pragma once
// The design kit's sub-tabs: a row of chips over the pages they show, for any page of any role.
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class QWidget;

// Chips over a stack; a chip shows its page. `header` (may be null) sits at the row's end.
QWidget *appAltSekmeler(const QList<QPair<QString, QWidget *>> &pages, QWidget *header = nullptr);
// The same with pages built when first chosen: what a page reads starts when it is first shown.
QWidget *appTembelAltSekmeler(const QList<QPair<QString, std::function<QWidget *()>>> &pages, QWidget *header = nullptr);
