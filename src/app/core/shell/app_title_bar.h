#pragma once
// The window's own title bar in the desktop frame: logo and caption on a faintly tinted band
// that drags the window (double click maximises or restores), and the minimise,
// maximise-or-restore and close buttons.
#include <QWidget>

class AppTitleBar : public QWidget {
    Q_OBJECT
public:
    explicit AppTitleBar(const QString &caption = QStringLiteral("Zivezov Idar"), QWidget *parent = nullptr);
    ~AppTitleBar() override;

    bool isMaximizedState() const { return m_maximized; }
    class HoverButton *minimizeButton() const { return m_min; }
    HoverButton *maximizeButton() const { return m_max; }
    HoverButton *closeButton() const { return m_close; }
    QWidget *dragArea() const { return m_drag; }

    void syncMaximizedState();
    void toggleMaximize();

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void onWindowEvent(QWidget *window);
    void refreshButtons();

    bool m_maximized = false;
    bool m_listening = false;
    QWidget *m_drag;
    HoverButton *m_min, *m_max, *m_close;
    QPoint m_pressPos;
    bool m_pressed = false;
};
