/*
 * Shows a bottom sheet by copying its options into the general modal configuration, opening it
 * through DialogHost and suspending the coroutine until the result arrives.
 */
#include "platform/overlay/bottom_sheet_host.h"

#include "platform/overlay/dialog_host.h"
#include "platform/overlay/pending_result.h"

QCoro::Task<QVariant> BottomSheetHost::show(QWidget *content, SheetOptions options)
{
    ModalConfig config;
    config.kind = ModalKind::BottomSheet;
    config.name = options.name;
    config.accessibleName = options.accessibleName;
    config.barrierDismissible = options.barrierDismissible;
    config.escapeDismissible = options.escapeDismissible;
    config.enableDrag = options.enableDrag;
    config.barrierColor = options.barrierColor;
    config.barrierLabel = options.barrierLabel;
    config.animationMs = options.animationMs;
    config.initialFocus = options.initialFocus;
    // An empty heightFactor is passed on as empty, which marks a sheet that follows its content's
    // height.
    config.heightFactor = options.heightFactor;
    config.minHeightFactor = options.minHeightFactor;
    config.maxHeightFactor = options.maxHeightFactor;
    config.maxWidth = options.maxWidth;
    // config is moved from here, so every field must be set above this line.
    auto result = DialogHost::open(content, std::move(config), options.context);
    co_return co_await PendingResult::wait(std::move(result));
}
