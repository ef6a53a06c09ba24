#pragma once
// The one modal surface of forms, detail panels and confirmations: a centred dialog of bounded
// width on windows 600 wide or more, a draggable bottom sheet below. The result is the value
// the body closed it with (ModalRoute::pop), or none when it was dismissed.
#include "app/core/ui/modal_host.h"

#include <QCoroSignal>
#include <QCoroTask>

#include <functional>
#include <optional>

class QScrollArea;

// Builds the body; given the modal's own context widget (use it for ModalRoute::pop).
using ModalBodyBuilder = std::function<QWidget *(QWidget *modalContext)>;

// Opens the modal now and returns its route (tests, and callers that do not await).
ModalRoute *openAdaptiveModal(QWidget *context, const QString &title, const ModalBodyBuilder &builder,
                              double maxWidth = 560);

QCoro::Task<QVariant> showAdaptiveModal(QWidget *context, QString title, ModalBodyBuilder builder,
                                        double maxWidth = 560);

template <class T>
QCoro::Task<std::optional<T>> showAdaptiveModalAs(QWidget *context, QString title, ModalBodyBuilder builder,
                                                  double maxWidth = 560)
{
    const QVariant v = co_await showAdaptiveModal(context, std::move(title), std::move(builder), maxWidth);
    if (!v.isValid() || !v.canConvert<T>()) co_return std::nullopt;
    co_return v.value<T>();
}

// Opens the confirmation and returns its route; the result is true only for the confirm button.
ModalRoute *openConfirmDialog(QWidget *context, const QString &title, const QString &message,
                              const QString &confirmText, bool destructive = false);

// True exactly when the user pressed the confirm button; "Vazgeç" and every dismissal give false.
QCoro::Task<bool> showConfirmDialog(QWidget *context, QString title, QString message,
                                    QString confirmText, bool destructive = false);

// The centred dialog (windows 600 wide or more).
class DesktopModalRoute : public ModalRoute {
    Q_OBJECT
public:
    DesktopModalRoute(const QString &title, double maxWidth, QWidget *parent = nullptr);
    QWidget *panel() const { return m_panel; }
    QScrollArea *bodyArea() const { return m_scroll; }
    void setBody(QWidget *body);

protected:
    void layoutContent() override;
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool isBarrierAt(const QPoint &pos) const override;

private:
    double m_maxWidth;
    QWidget *m_panel;
    QWidget *m_header;
    QScrollArea *m_scroll;
};

// The draggable bottom sheet (windows narrower than 600): opens at 0.6 of the height, can be
// dragged between 0.4 and 0.92 and snaps to 0.4, 0.6 or 0.92; dragged well below 0.4 it closes.
class MobileSheetRoute : public ModalRoute {
    Q_OBJECT
public:
    static constexpr double kInitial = 0.6;
    static constexpr double kMin = 0.4;
    static constexpr double kMax = 0.92;

    explicit MobileSheetRoute(const QString &title, QWidget *parent = nullptr);
    QWidget *sheet() const { return m_sheet; }
    QScrollArea *bodyArea() const { return m_scroll; }
    void setBody(QWidget *body);
    double extent() const { return m_extent; }
    void setExtent(double fraction);
    // A drag of the sheet by dy logical pixels (positive is down), then its release.
    void dragBy(double dy);
    void releaseDrag();
    int bottomInset() const { return m_bottomInset; }

protected:
    void layoutContent() override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    bool isBarrierAt(const QPoint &pos) const override;

private:
    double m_extent = kInitial;
    double m_dragStartExtent = kInitial;
    QWidget *m_sheet;
    QScrollArea *m_scroll;
    int m_bottomInset = 0;
    bool m_dragging = false;
    double m_lastY = 0;
};
