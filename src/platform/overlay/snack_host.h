#pragma once
// Transient notices stacked above everything else in a window, closed by their timer, by code
// or by a sideways swipe. Controllers call the static functions without a view: the notice goes
// to the primary overlay host, and is dropped silently when no host is installed. The content
// is the caller's widget; `SnackNotice` values use a plain view that the design system can
// replace with `setNoticeView`.
#include <QList>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class OverlayHost;
class QTimer;
class QVariantAnimation;
class QWidget;
class SnackFrame;

enum class SnackKind { Info, Success, Warning, Error };
enum class SnackPosition { Top, TopRight, Bottom, BottomRight };

struct SnackNotice {
    QString title;                     // optional first line
    QString message;
    SnackKind kind = SnackKind::Info;
};

struct SnackOptions {
    int durationMs = 4000;             // 0 or less: stays until closed
    SnackPosition position = SnackPosition::TopRight;
    bool pauseOnHover = true;          // the timer stops while the pointer is over the notice
    bool dismissOnSwipe = true;
    int maxWidth = 380;                // -1: the width of the window less the margins
    int spacing = 8;                   // between stacked notices
    QMargins margins{12, 12, 12, 12};
    int animationMs = 200;
    QString accessibleName;            // else the notice's title and message
    const QWidget *context = nullptr;  // the window to show in; else the primary host's
};

using SnackId = quint64;               // 0: nothing was shown
using SnackBuilder = std::function<QWidget *()>;
using SnackNoticeView = std::function<QWidget *(const SnackNotice &)>;

class SnackHost : public QObject {
    Q_OBJECT
public:
    static SnackId show(const SnackBuilder &builder, SnackOptions options = {});
    static SnackId show(const SnackNotice &notice, int durationMs = 4000);
    static SnackId show(const SnackNotice &notice, SnackOptions options);
    static bool close(SnackId id);
    // Closes the notice that holds `contentOrChild` (a close button inside the content).
    static bool close(const QWidget *contentOrChild);
    // Closes every notice of every window.
    static void closeAll();
    static bool isOpen();
    static int openCount();
    // The content of a notice while it is shown.
    static QWidget *content(SnackId id);

    // The view built for `SnackNotice` values; an empty function restores the plain one.
    static void setNoticeView(SnackNoticeView view);
    static QWidget *plainNoticeView(const SnackNotice &notice);

    explicit SnackHost(OverlayHost *host);
    ~SnackHost() override;

    SnackId add(QWidget *content, const SnackOptions &options);
    bool dismiss(SnackId id);
    void dismissAll();
    int count() const;        // notices shown and not closing
    void raiseAll();

Q_SIGNALS:
    void shown(SnackId id);
    void closed(SnackId id);

private:
    friend class SnackFrame;
    struct Snack;
    Snack *find(SnackId id) const;
    void relayout();
    void startExit(Snack *snack, int direction);
    void finish(SnackId id);
    void pause(Snack *snack);
    void resume(Snack *snack);

    OverlayHost *_host;
    QList<Snack *> _snacks;
};
