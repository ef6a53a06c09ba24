#include "platform/overlay/bottom_sheet_host.h"

#include "platform/overlay/dialog_host.h"
#include "platform/overlay/pending_result.h"

QCoro::Task<QVariant> BottomSheetHost::show(QWidget *content, SheetOptions options)
{
    ModalSpec spec;
    spec.kind = ModalKind::BottomSheet;
    spec.name = options.name;
    spec.accessibleName = options.accessibleName;
    spec.barrierDismissible = options.barrierDismissible;
    spec.escapeDismissible = options.escapeDismissible;
    spec.enableDrag = options.enableDrag;
    spec.barrierColor = options.barrierColor;
    spec.barrierLabel = options.barrierLabel;
    spec.animationMs = options.animationMs;
    spec.initialFocus = options.initialFocus;
    spec.heightFactor = options.heightFactor;
    spec.minHeightFactor = options.minHeightFactor;
    spec.maxHeightFactor = options.maxHeightFactor;
    spec.maxWidth = options.maxWidth;
    auto result = DialogHost::open(content, std::move(spec), options.context);
    co_return co_await PendingResult::wait(std::move(result));
}
