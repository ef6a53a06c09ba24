#pragma once
// How a page enters the navigator (and leaves it again, played backwards, when it is popped).
// The old and new pages are painted from snapshots for the short duration of the animation, so
// any page, however deep, animates smoothly (a page fading in is drawn live under the old one's
// snapshot); the reduced-motion switch turns every one off.
#include <QPixmap>
#include <QWidget>

class QVariantAnimation;

enum class Transition {
    Default,               // the router's default transition
    None,
    Fade,                  // the old page fades out while the new one fades in
    FadeIn,                // the new page fades in over the old one
    RightToLeft,           // the new page slides in from the right
    RightToLeftWithFade,   // the same slide combined with a fade
    LeftToRight,
    LeftToRightWithFade,
    DownToUp,
    UpToDown,
    Zoom,                  // the new page grows from slightly smaller while fading in
};

// Paints one running transition over the navigator's pages.
class TransitionCover : public QWidget {
    Q_OBJECT
public:
    // `below` stays in place, `moving` enters (forward) or leaves (backward) with `kind`. A
    // forward fade-in without `moving` fades `below` out over the live page under the cover.
    TransitionCover(QWidget *parent, QPixmap below, QPixmap moving, Transition kind, bool forward);
    void start(int durationMs);
    // Jumps to the end; `finished` is emitted once, either way.
    void finish();
    double progress() const { return _t; }

Q_SIGNALS:
    void finished();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool overLivePage() const;

private:
    QPixmap _below;
    QPixmap _moving;
    Transition _kind;
    bool _forward;
    double _t = 0.0;   // how far the moving page is in: 0 outside, 1 fully in place
    QVariantAnimation *_anim = nullptr;
    bool _done = false;
};
