#pragma once
// Modal bottom sheets: anchored at the bottom of the window, sliding up over a barrier. A sheet
// either takes a fixed share of the window's height that the user can drag between two bounds,
// or follows its content's height up to a cap. Dragging it below its smallest size, a click on
// the barrier and Escape dismiss it when allowed. Close it with `DialogHost::close`.
#include "platform/overlay/modal_layer.h"

#include <QCoroTask>
#include <QVariant>

#include <optional>

// Named before awaiting, as DialogOptions (dialog_host.h).
struct SheetOptions {
    bool barrierDismissible = true;
    bool escapeDismissible = true;
    bool enableDrag = true;
    QColor barrierColor{0, 0, 0, 128};
    QString barrierLabel;              // "Kapat" when dismissible
    QString accessibleName;
    QString name;
    std::optional<double> heightFactor;    // e.g. 0.6 of the window's height, draggable
    double minHeightFactor = 0.25;         // below it a drag dismisses the sheet
    double maxHeightFactor = 9.0 / 16.0;   // the cap for both kinds; 1.0 lets it take the height
    int maxWidth = -1;
    int animationMs = 200;
    QWidget *initialFocus = nullptr;
    const QWidget *context = nullptr;
};

class BottomSheetHost {
public:
    BottomSheetHost() = delete;
    static QCoro::Task<QVariant> show(QWidget *content, SheetOptions options = {});
};
