#pragma once
// The one modal surface of forms, detail panels and confirmations: a centred dialog of bounded
// width on windows 600 wide or more, a draggable bottom sheet below (opening at 0.6 of the
// height, draggable between 0.4 and 0.92). Both open through the overlay's dialog and sheet
// hosts. The result is the value the body closed it with (AdaptiveModal::close), or an
// invalid value when it was dismissed.
#include "platform/overlay/pending_result.h"

#include <QCoroTask>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QScrollArea;

// Builds the body; given the modal panel (a context inside the modal).
using ModalBodyBuilder = std::function<QWidget *(QWidget *modalContext)>;

struct OpenModal {
    QPointer<QWidget> panel;                // the dialog panel or the sheet
    std::shared_ptr<PendingResult> result;  // null when nothing could be opened
    bool isSheet = false;
};

class AdaptiveModal {
public:
    static constexpr double kSheetInitial = 0.6;
    static constexpr double kSheetMin = 0.4;
    static constexpr double kSheetMax = 0.92;
    static constexpr int kMaxWidth = 560;

    // Opens the modal now (tests, and callers that do not wait).
    static OpenModal open(QWidget *context, const QString &title, const ModalBodyBuilder &builder,
                          double maxWidth = kMaxWidth);
    // Closes the modal that holds `context` with `result`.
    static bool close(const QWidget *context, const QVariant &result = {});
    // Asks the modal that holds `content` to measure it again (after it was first shown: the
    // overlay measures content before its deferred show).
    static void remeasure(QWidget *content);
    // Names the body's primary action: Enter from a single-line field presses it (Ctrl+Enter
    // from any field), as a dialog's default button. A body that names none has for it its
    // one filled button, when it shows exactly one.
    static void setPrimary(QAbstractButton *button);
    static QAbstractButton *primaryOf(const QWidget *panel);
    static OpenModal openConfirm(QWidget *context, const QString &title, const QString &message,
                                 const QString &confirmText, bool destructive = false,
                                 const QString &cancelText = QStringLiteral("Vazgeç"));
};

QCoro::Task<QVariant> showAdaptiveModal(QWidget *context, QString title, ModalBodyBuilder builder,
                                        double maxWidth = AdaptiveModal::kMaxWidth);

template <class T>
QCoro::Task<std::optional<T>> showAdaptiveModalAs(QWidget *context, QString title, ModalBodyBuilder builder,
                                                  double maxWidth = AdaptiveModal::kMaxWidth)
{
    const QVariant v = co_await showAdaptiveModal(context, std::move(title), std::move(builder), maxWidth);
    if (!v.isValid() || !v.canConvert<T>()) co_return std::nullopt;
    co_return v.value<T>();
}

// True exactly when the user pressed the confirm button; "Vazgeç" and every dismissal give false.
QCoro::Task<bool> showConfirmDialog(QWidget *context, QString title, QString message, QString confirmText,
                                    bool destructive = false, QString cancelText = QStringLiteral("Vazgeç"));
