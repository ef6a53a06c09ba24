#pragma once
// The design kit's date picker for every role: a calendar in the adaptive modal.
#include <QCoroTask>
#include <QDate>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// A Turkish calendar titled `title` from `min` to `max` (Monday first) on `current`, the days
// taking the keys at once; a click or Enter picks the day and `onPicked` runs with it, a dismissal
// runs nothing, nor does a pick once `context` is gone.
void appTarihSec(QWidget *context, QDate current, QDate min, QDate max, std::function<void(QDate)> onPicked,
                 const QString &title = QStringLiteral("Tarih seç"));
// The same calendar for a caller that waits: the picked day, none on a dismissal or once
// `context` is gone.
QCoro::Task<std::optional<QDate>> appTarihSor(QWidget *context, QDate current, QDate min, QDate max,
                                             QString title = QStringLiteral("Tarih seç"));
