#pragma once
// The window-manager operations the program's own title bar uses: maximise, restore,
// minimise, close, a drag or an edge resize started from the current press, and the window's
// maximise and unmaximise events. Tests install a fake.
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

class WindowManager : public QObject {
    Q_OBJECT
public:
    static WindowManager &instance();
    // Replaces the implementation (tests); null restores the toolkit's.
    static void install(WindowManager *manager);

    // Answers asynchronously (on a later turn) whether `window` is maximised.
    virtual void queryMaximized(QWidget *window, std::function<void(bool)> answer);
    virtual void maximize(QWidget *window);
    virtual void unmaximize(QWidget *window);
    virtual void minimize(QWidget *window);
    virtual void close(QWidget *window);
    virtual bool startDrag(QWidget *window);
    virtual bool startResize(QWidget *window, Qt::Edges edges);
    // Starts reporting maximise and unmaximise events of `window`.
    virtual void listen(QWidget *window);

Q_SIGNALS:
    void windowMaximized(QWidget *window);
    void windowUnmaximized(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Lets the user resize a frameless window from its edges: the resize cursors show within a
// few pixels of an edge and a press there starts a system resize.
class WindowEdgeResizer : public QObject {
    Q_OBJECT
public:
    static constexpr int kBorder = 6;
    static void install(QWidget *window);
    static Qt::Edges edgesAt(const QSize &size, const QPoint &pos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WindowEdgeResizer(QWidget *window);
    QPointer<QWidget> m_window;
    bool m_cursorSet = false;
};
