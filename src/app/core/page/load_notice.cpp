#include "app/core/page/load_notice.h"

#include "app/core/page/page_controller.h"
#include "app/core/ui/app_toast.h"

namespace {

ErrorToastOptions withRetry(PageController &page)
{
    return {.title = std::nullopt,
            .actionLabel = QStringLiteral("Tekrar dene"),
            .onAction = [weak = page.weak_from_this()] {
                const auto self = std::static_pointer_cast<PageController>(weak.lock());
                if (self && !self->isClosed()) self->retry();
            }};
}

} // namespace

void LoadNotice::refreshFailed(const QString &message, PageController &page)
{
    AppToast::error(message, withRetry(page));
}

void LoadNotice::notReady(LoadPhase phase, const QString &error, PageController &page)
{
    if (phase == LoadPhase::loading || error.isEmpty())
        AppToast::warning(kStillLoading);
    else
        AppToast::error(error, withRetry(page));
}
