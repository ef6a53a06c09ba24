#pragma once
// The design kit's time picker for every role: a 24-hour time typed whole in the adaptive modal.
#include <QCoroTask>
#include <QString>
#include <QTime>

#include <functional>
#include <optional>

class QWidget;

// A modal titled `title` with "Saat" holding `current` ("HH:mm", selected so typing replaces
// it), "İptal" and "Tamam" (Enter in the field too). A text that is no time keeps the modal
// open with the reason under the field; the typed time, none when cancelled.
QCoro::Task<std::optional<QTime>> appSaatSor(QWidget *context, QTime current, QString title = QStringLiteral("Saat seç"));

// The same picker for a caller that does not wait: `onPicked` runs with the typed time; a
// cancel runs nothing, nor does a pick once `context` is gone.
void appSaatSec(QWidget *context, QTime current, std::function<void(QTime)> onPicked,
                const QString &title = QStringLiteral("Saat seç"));
