#pragma once
// The layer of modal routes (dialogs, bottom sheets) above a window's content. Routes stack
// in opening order; each draws its barrier and ends with a result (none when dismissed).
#include <QPointer>
#include <QVariant>
#include <QWidget>

class ModalRoute;

class ModalHost : public QWidget {
    Q_OBJECT
public:
    // The layer of `context`'s window, created on first use.
    static ModalHost *of(QWidget *context);
    // The layer of `window` if it has one.
    static ModalHost *find(QWidget *window);

    void open(ModalRoute *route);
    QList<ModalRoute *> routes() const;
    ModalRoute *topmost() const;
    // Whether a dialog or a bottom sheet is open (the router's report).
    bool hasDialogOrSheet() const;
    // Closes the topmost route without a value; false when none is open.
    bool closeTopmost();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    explicit ModalHost(QWidget *window);
    void routeFinished(ModalRoute *route);
    QList<QPointer<ModalRoute>> m_routes;
};

class ModalRoute : public QWidget {
    Q_OBJECT
public:
    enum class Kind { dialog, bottomSheet };
    explicit ModalRoute(Kind kind, QWidget *parent = nullptr);
    // A route that goes away unfinished (its window closed) ends as dismissed.
    ~ModalRoute() override;

    Kind kind() const { return m_kind; }
    void setBarrierColor(const QColor &c) { m_barrier = c; update(); }
    QColor barrierColor() const { return m_barrier; }
    void setBarrierDismissible(bool on) { m_dismissible = on; }
    // The route's content; laid out by the subclass.
    virtual void setContent(QWidget *content);
    QWidget *content() const { return m_content; }

    // Ends the route with `result` (invalid: dismissed). Only the first call counts.
    void finish(const QVariant &result = {});
    bool isFinished() const { return m_finished; }
    QVariant result() const { return m_result; }

    // The route that encloses `context` (a body closes its modal through it).
    static ModalRoute *of(const QWidget *context);
    static bool pop(const QWidget *context, const QVariant &result = {});

Q_SIGNALS:
    void finished(const QVariant &result);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void resizeEvent(QResizeEvent *) override;
    virtual void layoutContent();
    // Where a press counts as a tap on the barrier.
    virtual bool isBarrierAt(const QPoint &pos) const;

    QPointer<QWidget> m_content;

private:
    Kind m_kind;
    QColor m_barrier = QColor(0, 0, 0, 64);
    bool m_dismissible = true;
    bool m_finished = false;
    bool m_pressOnBarrier = false;
    QVariant m_result;
    QPointer<QWidget> m_previousFocus;
};
