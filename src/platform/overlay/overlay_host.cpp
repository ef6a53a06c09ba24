/*
 * Keeps modal layers and a SnackHost above the other children of one target widget. Each host is a
 * child of its target, so lookups search the direct children of a widget and its ancestors, then
 * fall back to a shared list of weak pointers. The order of `_modals` is the stacking order, and
 * the last layer not closing is the top one. An event filter on the target reports resizes and
 * restacks after children are added.
 */
#include "platform/overlay/overlay_host.h"

#include "platform/overlay/modal_layer.h"
#include "platform/overlay/snack_host.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {
QList<QPointer<OverlayHost>> &hosts()
{
    static QList<QPointer<OverlayHost>> list;
    return list;
}
} // namespace

OverlayHost::OverlayHost(QWidget *target) : QObject(target), _target(target)
{
    setObjectName(QStringLiteral("overlayHost"));
    _snacks = new SnackHost(this);
    target->installEventFilter(this);
}

OverlayHost *OverlayHost::install(QWidget *target)
{
    if (!target)
        return nullptr;
    // A second install on the same target returns the first host, so a widget does not get two
    // through this call.
    if (auto *existing = target->findChild<OverlayHost *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    auto *host = new OverlayHost(target);
    hosts().append(host);
    return host;
}

OverlayHost *OverlayHost::of(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *host = w->findChild<OverlayHost *>(QString(), Qt::FindDirectChildrenOnly))
            return host;
    }
    return nullptr;
}

OverlayHost *OverlayHost::primary()
{
    auto &list = hosts();
    // Hosts die with their targets and leave null entries; after the purge the last entry is the
    // newest host still alive.
    list.removeAll(nullptr);
    return list.isEmpty() ? nullptr : list.last().data();
}

OverlayHost *OverlayHost::resolve(const QWidget *context)
{
    if (context) {
        if (auto *host = of(context))
            return host;
    }
    return primary();
}

QList<OverlayHost *> OverlayHost::all()
{
    auto &list = hosts();
    list.removeAll(nullptr);
    QList<OverlayHost *> out;
    for (const auto &host : list)
        out.append(host.data());
    return out;
}

QRect OverlayHost::area() const { return _target ? _target->rect() : QRect(); }

QList<ModalLayer *> OverlayHost::modals() const
{
    QList<ModalLayer *> open;
    for (const auto &layer : _modals) {
        // A closing layer stays listed while it fades, but must not count as open or as the top.
        if (layer && !layer->isClosing())
            open.append(layer);
    }
    return open;
}

ModalLayer *OverlayHost::topModal() const
{
    const auto open = modals();
    return open.isEmpty() ? nullptr : open.last();
}

void OverlayHost::addModal(ModalLayer *layer)
{
    _modals.append(layer);
    raiseLayers();
}

void OverlayHost::removeModal(ModalLayer *layer) { _modals.removeAll(layer); }

void OverlayHost::raiseLayers()
{
    _raising = true;
    _modals.removeAll(nullptr);
    for (const auto &layer : _modals)
        layer->raise();
    // Raised after the modals, so snacks lie above them.
    _snacks->raiseAll();
    _raising = false;
}

void OverlayHost::scheduleRaise()
{
    if (_raiseScheduled)
        return;
    _raiseScheduled = true;
    // Gathers several added children into one restack and waits for the event loop, because
    // ChildAdded can arrive while the child is still being constructed.
    QTimer::singleShot(0, this, [this] {
        // Cleared first, so a child added from here on can schedule another pass.
        _raiseScheduled = false;
        raiseLayers();
    });
}

bool OverlayHost::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _target) {
        switch (event->type()) {
        case QEvent::Resize:
            Q_EMIT areaChanged(area());
            break;
        case QEvent::ChildAdded:
            // Content added after a layer opened would otherwise stack above it.
            if (!_raising && (!_modals.isEmpty() || _snacks->count() > 0))
                scheduleRaise();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
