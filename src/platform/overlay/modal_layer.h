#pragma once
// One open dialog or bottom sheet: a full-size layer over the host's area holding a dimmed
// barrier and a frame around the caller's content. Used through `DialogHost` and
// `BottomSheetHost`; the frame and barrier carry the accessible role and names.
#include <QColor>
#include <QMargins>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class OverlayHost;
class PendingResult;
class QVariantAnimation;
class QGraphicsOpacityEffect;
class QAbstractButton;

enum class ModalKind { Dialog, BottomSheet };

struct ModalConfig {
    ModalKind kind = ModalKind::Dialog;
    QString name;                         // reported with the opening and closing
    QString accessibleName;               // the frame's name for assistive technology
    bool barrierDismissible = true;
    bool escapeDismissible = true;
    QColor barrierColor{0, 0, 0, 128};
    QString barrierLabel;                 // accessible name of the barrier
    int animationMs = 150;
    QPointer<QWidget> initialFocus;       // else the content's first field, else the frame
    // The action Enter presses from a single-line field or the frame, and Ctrl+Enter from any
    // field (a multi-line one too); null or a button that cannot be pressed now: nothing.
    std::function<QAbstractButton *()> primaryAction;
    // Asked before a dismissal by the user (Escape, barrier, drag); false keeps the modal open
    // (the hook may close it later, after asking whether typed edits may go).
    std::function<bool()> beforeDismiss;
    // Dialog placement.
    Qt::Alignment alignment = Qt::AlignCenter;
    int preferredWidth = -1;              // -1: the content's own width
    int maxWidth = -1;                    // -1: no cap besides the area
    QMargins margins{16, 16, 16, 16};
    // Bottom-sheet placement: a fixed share of the area's height that can be dragged between
    // the bounds, or the content's own height capped at `maxHeightFactor`.
    std::optional<double> heightFactor;
    double minHeightFactor = 0.25;
    double maxHeightFactor = 9.0 / 16.0;
    bool enableDrag = true;
};

class ModalFrame;
class ModalBarrier;

class ModalLayer : public QWidget {
    Q_OBJECT
public:
    ModalLayer(OverlayHost *host, QWidget *content, ModalConfig config);
    ~ModalLayer() override;

    static ModalLayer *containing(const QWidget *widget);

    void open();
    // Completes the result with `value`, restores focus and fades out; the content is deleted
    // with the layer. A second close does nothing.
    void close(const QVariant &value = {});
    // A close by the user (barrier, Escape, drag); refused when the options do not allow it.
    bool dismiss(bool byBarrier);

    bool isClosing() const { return _closing; }
    ModalKind kind() const { return _config.kind; }
    const ModalConfig &config() const { return _config; }
    QWidget *content() const { return _content; }
    QWidget *frame() const;
    QWidget *barrier() const;
    std::shared_ptr<PendingResult> result() const { return _result; }
    // Presses the primary action when it can be pressed now; true when it was.
    bool pressPrimary();

    // Bottom sheets: the current share of the area's height (fixed-height sheets only).
    double sheetFactor() const { return _sheetFactor; }
    void dragSheetBy(int dy);
    void endSheetDrag();

Q_SIGNALS:
    void closed(const QVariant &value);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void relayout();
    void setProgress(double p);
    int naturalSheetHeight(int width) const;
    QList<QWidget *> focusables() const;
    QWidget *firstField() const;

    QPointer<OverlayHost> _host;
    QPointer<QWidget> _content;
    ModalConfig _config;
    ModalFrame *_frame = nullptr;
    ModalBarrier *_barrier = nullptr;
    std::shared_ptr<PendingResult> _result;
    QPointer<QWidget> _previousFocus;
    QVariantAnimation *_anim = nullptr;
    QGraphicsOpacityEffect *_fade = nullptr;
    double _progress = 0.0;
    double _sheetFactor = 0.0;
    int _dragOffset = 0;                  // content-height sheets: how far it was dragged down
    bool _closing = false;
};
