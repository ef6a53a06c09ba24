#pragma once
// The design kit's time picker for every role: hours and minutes in the adaptive modal.
#include <QString>
#include <QTime>

#include <functional>

class QWidget;

// A picker titled `title` over `context`, opened on `current`; "Seç" hands the time to
// `onPicked`, a dismissal runs nothing, nor does a pick once `context` is gone.
void appSaatSec(QWidget *context, QTime current, std::function<void(QTime)> onPicked,
                const QString &title = QStringLiteral("Saat seç"));
