#pragma once
// The design kit's time pickers for every role, in the adaptive modal: hours and minutes
// turned (appSaatSec), or a 24-hour time typed whole (appSaatSor).
#include <QCoroTask>
#include <QString>
#include <QTime>

#include <functional>
#include <optional>

class QWidget;

// A picker titled `title` over `context`, opened on `current`; "Seç" hands the time to
// `onPicked`, a dismissal runs nothing, nor does a pick once `context` is gone.
void appSaatSec(QWidget *context, QTime current, std::function<void(QTime)> onPicked,
                const QString &title = QStringLiteral("Saat seç"));

// A modal titled `title` with "Saat" holding `current` ("HH:mm", selected so typing replaces
// it), "İptal" and "Tamam" (Enter in the field too). A text that is no time keeps the modal
// open with the reason under the field; the typed time, none when cancelled.
QCoro::Task<std::optional<QTime>> appSaatSor(QWidget *context, QTime current, QString title = QStringLiteral("Saat seç"));
