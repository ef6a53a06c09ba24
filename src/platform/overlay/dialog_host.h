#pragma once
// Modal dialogs over the window: the caller supplies the content widget, the host places it
// over a dimmed barrier, gives it the keyboard focus and gives the focus back on close.
// Escape and a click on the barrier dismiss it when allowed; the result is the value given to
// `close`, or an invalid QVariant on a dismissal. The same close calls work for bottom sheets.
#include "platform/overlay/modal_layer.h"

#include <QCoroTask>
#include <QObject>
#include <QVariant>

// Name the options before awaiting: GCC 12 destroys an aggregate temporary inside a co_await
// expression twice, so `co_await DialogHost::show(w, {.name = n})` frees `n` twice.
//   DialogOptions options{.name = n};
//   const QVariant result = co_await DialogHost::show(w, options);
struct DialogOptions {
    bool barrierDismissible = true;
    bool escapeDismissible = true;
    QColor barrierColor{0, 0, 0, 128};
    QString barrierLabel;              // accessible name of the barrier; "Kapat" when dismissible
    QString accessibleName;            // the dialog's own name, usually its title
    QString name;                      // how route observers see the dialog
    Qt::Alignment alignment = Qt::AlignCenter;
    int preferredWidth = -1;           // -1: the content's size hint
    int maxWidth = -1;
    QMargins margins{16, 16, 16, 16};
    int animationMs = 150;
    QWidget *initialFocus = nullptr;   // a widget inside the content; else the dialog frame
    const QWidget *context = nullptr;  // the window to open on; else the primary host's
};

class DialogHost : public QObject {
    Q_OBJECT
public:
    static DialogHost &instance();

    // Shows `content` (ownership passes to the dialog; it is deleted when the dialog closes).
    // Without an installed overlay host nothing is shown and the result is invalid at once.
    static QCoro::Task<QVariant> show(QWidget *content, DialogOptions options = {});

    // Closes the dialog or sheet that holds `contentOrChild` with `result`.
    static bool close(const QWidget *contentOrChild, const QVariant &result = {});
    // Closes the topmost dialog or sheet.
    static bool closeTop(const QVariant &result = {}, const QWidget *context = nullptr);
    // A dismissal of the topmost one by the user (Escape): only that one, and only as its
    // options allow; true when it took the request.
    static bool dismissTop(const QWidget *context = nullptr);
    // Closes every dialog and sheet, topmost first; returns how many were open.
    static int closeAll(const QWidget *context = nullptr);

    static bool isOpen(const QWidget *context = nullptr);
    static bool isDialogOpen(const QWidget *context = nullptr);
    static bool isBottomSheetOpen(const QWidget *context = nullptr);
    static int openCount(const QWidget *context = nullptr);

    // Opens a modal of either kind; used by `show` and `BottomSheetHost::show`.
    static std::shared_ptr<PendingResult> open(QWidget *content, ModalConfig config, const QWidget *context);

Q_SIGNALS:
    void opened(ModalKind kind, const QString &name);
    void closed(ModalKind kind, const QString &name);

private:
    friend class ModalLayer;
    DialogHost() = default;
    void notifyClosed(ModalLayer *layer);
};
