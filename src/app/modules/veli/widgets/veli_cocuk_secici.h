#pragma once
// The child selector: a compact list of the parent's children in a sheet (narrow) or dialog
// (wide); a tap makes that child active and closes it. With fewer than two children it only
// says so.
#include <QCoroTask>
#include <QWidget>

QCoro::Task<> showVeliCocukSecici(QWidget *context);
// The same, not waited for.
void openVeliCocukSecici(QWidget *context);

// The selector's body (rows follow the list and the active child).
QWidget *buildVeliCocukSeciciBody(QWidget *modalContext);
