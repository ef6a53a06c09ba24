#pragma once
// Layers above a window's content: modal dialogs and bottom sheets (bottom to top in opening
// order) and, above them, the transient notices of `SnackHost`. The host is installed once on
// the top-level window (or the area under its own title bar), follows its size and keeps its
// layers above content that is added later.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

class QWidget;
class ModalLayer;
class SnackHost;

class OverlayHost : public QObject {
    Q_OBJECT
public:
    // Installs a host on `target`, or returns the one already installed there.
    static OverlayHost *install(QWidget *target);
    // The host installed on `widget` or on its nearest ancestor that has one.
    static OverlayHost *of(const QWidget *widget);
    // The most recently installed host that is still alive: what code without a view uses.
    static OverlayHost *primary();
    // `context`'s host when it has one, otherwise the primary host (either may be null).
    static OverlayHost *resolve(const QWidget *context);
    // Every installed host that is still alive, oldest first.
    static QList<OverlayHost *> all();

    QWidget *target() const { return _target; }
    QRect area() const;

    // Open modals, bottom to top; closing ones are already left out.
    QList<ModalLayer *> modals() const;
    ModalLayer *topModal() const;
    SnackHost &snacks() const { return *_snacks; }

    // Keeps modals in opening order and notices above everything.
    void raiseLayers();

Q_SIGNALS:
    void areaChanged(const QRect &area);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class ModalLayer;
    explicit OverlayHost(QWidget *target);
    void addModal(ModalLayer *layer);
    void removeModal(ModalLayer *layer);
    void scheduleRaise();

    QPointer<QWidget> _target;
    QList<QPointer<ModalLayer>> _modals;
    SnackHost *_snacks = nullptr;
    bool _raiseScheduled = false;
    bool _raising = false;
};
