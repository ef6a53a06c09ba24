/*
 * Turns requests to show, close or count modals into calls on a ModalLayer and keeps no list of
 * open modals itself. Opening resolves an overlay host from the context widget, builds a layer on
 * it and hands back that layer's PendingResult, which `show` awaits. Closing and asking go either
 * from a widget up to its layer or through the host to its top layer. The host skips layers that
 * are closing, so a modal stops counting once its close begins, even while it still fades out.
 */
#include "platform/overlay/dialog_host.h"

#include "platform/log/dev_log.h"
#include "platform/overlay/overlay_host.h"
#include "platform/overlay/pending_result.h"

DialogHost &DialogHost::instance()
{
    static DialogHost *host = new DialogHost;
    return *host;
}

std::shared_ptr<PendingResult> DialogHost::open(QWidget *content, ModalConfig config, const QWidget *context)
{
    OverlayHost *host = OverlayHost::resolve(context);
    if (!host || !host->target()) {
        DevLog::log(QStringLiteral("no overlay host; modal \"%1\" not shown").arg(config.name),
                    QStringLiteral("overlay"), 900);
        // The content belongs to this call even when nothing is shown, so the caller must not
        // touch it afterwards.
        delete content;
        auto result = PendingResult::create();
        // There is no layer to complete this result later, so it is completed here with an empty
        // value.
        result->complete({});
        return result;
    }
    if (config.barrierLabel.isEmpty() && config.barrierDismissible)
        config.barrierLabel = QStringLiteral("Kapat");
    const ModalKind kind = config.kind;
    // The move below may leave the config's name empty, and `opened` still has to report it.
    const QString name = config.name;
    auto *layer = new ModalLayer(host, content, std::move(config));
    layer->open();
    Q_EMIT instance().opened(kind, name);
    return layer->result();
}

QCoro::Task<QVariant> DialogHost::show(QWidget *content, DialogOptions options)
{
    // `primaryAction` and `beforeDismiss` have no counterpart in DialogOptions: a dialog shown
    // this way has no button for Enter to press and no hook before a dismissal.
    ModalConfig config;
    config.kind = ModalKind::Dialog;
    config.name = options.name;
    config.accessibleName = options.accessibleName;
    config.barrierDismissible = options.barrierDismissible;
    config.escapeDismissible = options.escapeDismissible;
    config.barrierColor = options.barrierColor;
    config.barrierLabel = options.barrierLabel;
    config.animationMs = options.animationMs;
    config.initialFocus = options.initialFocus;
    config.alignment = options.alignment;
    config.preferredWidth = options.preferredWidth;
    config.maxWidth = options.maxWidth;
    config.margins = options.margins;
    auto result = open(content, std::move(config), options.context);
    co_return co_await PendingResult::wait(std::move(result));
}

bool DialogHost::close(const QWidget *contentOrChild, const QVariant &result)
{
    ModalLayer *layer = ModalLayer::containing(contentOrChild);
    if (!layer || layer->isClosing())
        return false;
    layer->close(result);
    return true;
}

bool DialogHost::closeTop(const QVariant &result, const QWidget *context)
{
    OverlayHost *host = OverlayHost::resolve(context);
    ModalLayer *top = host ? host->topModal() : nullptr;
    if (!top)
        return false;
    top->close(result);
    return true;
}

bool DialogHost::dismissTop(const QWidget *context)
{
    OverlayHost *host = OverlayHost::resolve(context);
    ModalLayer *top = host ? host->topModal() : nullptr;
    // `dismiss` also returns true when the `beforeDismiss` hook refuses, so true does not prove
    // that the modal has gone.
    return top && top->dismiss(false);
}

int DialogHost::closeAll(const QWidget *context)
{
    OverlayHost *host = OverlayHost::resolve(context);
    if (!host)
        return 0;
    int n = 0;
    // `close` marks the layer as closing and `topModal` skips such layers, so each pass finds the
    // next one down: with three open, the third, second and first close in turn and the result is
    // 3.
    while (ModalLayer *top = host->topModal()) {
        top->close({});
        ++n;
    }
    return n;
}

bool DialogHost::isOpen(const QWidget *context) { return openCount(context) > 0; }

bool DialogHost::isDialogOpen(const QWidget *context)
{
    OverlayHost *host = OverlayHost::resolve(context);
    ModalLayer *top = host ? host->topModal() : nullptr;
    return top && top->kind() == ModalKind::Dialog;
}

bool DialogHost::isBottomSheetOpen(const QWidget *context)
{
    OverlayHost *host = OverlayHost::resolve(context);
    ModalLayer *top = host ? host->topModal() : nullptr;
    return top && top->kind() == ModalKind::BottomSheet;
}

int DialogHost::openCount(const QWidget *context)
{
    OverlayHost *host = OverlayHost::resolve(context);
    return host ? int(host->modals().size()) : 0;
}

void DialogHost::notifyClosed(ModalLayer *layer) { Q_EMIT closed(layer->kind(), layer->config().name); }
