#pragma once
// The design kit's time picker for every role: a typed 24-hour time in the adaptive modal.
#include <QCoroTask>
#include <QString>
#include <QTime>

#include <optional>

class QWidget;

// A modal titled `title` with "Saat" holding `current` ("HH:mm", selected so typing replaces
// it), "İptal" and "Tamam" (Enter in the field too). A text that is no time keeps the modal
// open with the reason under the field; the typed time, none when cancelled.
QCoro::Task<std::optional<QTime>> appSaatSor(QWidget *context, QTime current, QString title = QStringLiteral("Saat seç"));
