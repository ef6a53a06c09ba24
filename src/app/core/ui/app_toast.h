#pragma once
// The one way the system tells a user the outcome of an action. Narrow windows get a floating
// bar at the top (which may carry one action); wider windows a card in the top-right corner,
// stacked, paused while the pointer is over it. 4 s, or 5 s when an action callback is given.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

struct ToastOptions {
    std::optional<QString> title;
};

struct ErrorToastOptions {
    std::optional<QString> title;
    std::optional<QString> actionLabel;
    std::function<void()> onAction;
};

class AppToast {
public:
    enum class Severity { success = 0, error = 1, info = 2, warning = 3 };

    static void success(const QString &message, const ToastOptions &options = {});
    static void error(const QString &message, const ErrorToastOptions &options = {});
    static void warning(const QString &message, const ToastOptions &options = {});
    static void info(const QString &message, const ToastOptions &options = {});

    // The root navigator's current context; the root view installs it. Without one the
    // active window (or the first visible window) is used.
    using ContextProvider = std::function<QWidget *()>;
    static void setContextProvider(ContextProvider provider);
    static QWidget *currentContext();

    static int durationFor(bool hasAction) { return hasAction ? 5000 : 4000; }

private:
    static void show(const std::optional<QString> &actionLabel, const QString &message,
                     std::function<void()> onAction, Severity severity, const std::optional<QString> &title);
};

// A shown toast (bar or card): the content of a notice of the overlay's SnackHost.
class ToastWidget : public QWidget {
    Q_OBJECT
public:
    enum class Style { bar, card };
    ToastWidget(Style style, AppToast::Severity severity, const QString &message, const std::optional<QString> &title,
                const std::optional<QString> &actionLabel, std::function<void()> onAction);

    Style style() const { return m_style; }
    AppToast::Severity severity() const { return m_severity; }
    QString message() const { return m_message; }
    std::optional<QString> title() const { return m_title; }
    int durationMs() const { return m_duration; }
    class QAbstractButton *actionButton() const { return m_action; }
    QAbstractButton *closeButton() const { return m_close; }
    QColor accent() const;
    // Cards stop their display timer while the pointer is over them; bars do not.
    bool pausesOnHover() const { return m_style == Style::card; }
    void dismiss();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;

    // Every toast on screen, oldest first.
    static QList<ToastWidget *> shown();

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;

private:
    Style m_style;
    AppToast::Severity m_severity;
    QString m_message;
    std::optional<QString> m_title;
    std::function<void()> m_onAction;
    int m_duration;
    QAbstractButton *m_action = nullptr;
    QAbstractButton *m_close = nullptr;
    class QVariantAnimation *m_pulse = nullptr;
    double m_iconOpacity = 1;
};
