/*
 * Animates a page change by painting two snapshots at a progress value _t, where 1 is the moving
 * page fully in place. start() drives _t up for an entering page and down for a leaving one, each
 * tick repaints, and both the natural end and an early finish() pass through the same once-only
 * exit.
 */
#include "platform/router/transition.h"

#include <QPainter>
#include <QVariantAnimation>

TransitionCover::TransitionCover(QWidget *parent, QPixmap below, QPixmap moving, Transition kind, bool forward)
    : QWidget(parent), _below(std::move(below)), _moving(std::move(moving)), _kind(kind), _forward(forward)
{
    setObjectName(QStringLiteral("transitionCover"));
    // An opaque widget must fill every pixel itself; the live fade needs the page underneath to
    // show through, so it goes without the attribute.
    if (!overLivePage())
        setAttribute(Qt::WA_OpaquePaintEvent);
    _t = forward ? 0.0 : 1.0;
}

void TransitionCover::start(int durationMs)
{
    _anim = new QVariantAnimation(this);
    _anim->setStartValue(_forward ? 0.0 : 1.0);
    _anim->setEndValue(_forward ? 1.0 : 0.0);
    _anim->setDuration(durationMs);
    // InCubic run from 1 to 0 is OutCubic in reverse: t is 1 - 0.75^3, about 0.58, a quarter of
    // the way forward and three quarters of the way backward.
    _anim->setEasingCurve(_forward ? QEasingCurve::OutCubic : QEasingCurve::InCubic);
    connect(_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _t = v.toDouble();
        update();
    });
    connect(_anim, &QVariantAnimation::finished, this, &TransitionCover::finish);
    _anim->start();
}

void TransitionCover::finish()
{
    if (_done)
        return;
    // Set before stopping and emitting, so a slot that calls finish() again returns at once.
    _done = true;
    if (_anim)
        _anim->stop();
    _t = _forward ? 1.0 : 0.0;
    Q_EMIT finished();
}

bool TransitionCover::overLivePage() const { return _kind == Transition::FadeIn && _forward && _moving.isNull(); }

void TransitionCover::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (overLivePage()) {
        // The new page over the old one at t is the old one over the new page at 1 - t.
        p.setOpacity(1.0 - std::clamp(_t, 0.0, 1.0));
        p.drawPixmap(QPointF(0, 0), _below);
        return;
    }
    p.fillRect(rect(), palette().color(QPalette::Window));
    const double t = std::clamp(_t, 0.0, 1.0);
    const int w = width();
    const int h = height();

    double belowOpacity = 1.0;
    double movingOpacity = 1.0;
    QPointF offset;
    double scale = 1.0;
    switch (_kind) {
    case Transition::Fade:
        belowOpacity = 1.0 - t;
        movingOpacity = t;
        break;
    case Transition::FadeIn:
        movingOpacity = t;
        break;
    case Transition::RightToLeft:
        // With a width of 400, t = 0.25 puts the page 300 pixels to the right.
        offset.setX((1.0 - t) * w);
        break;
    case Transition::RightToLeftWithFade:
        offset.setX((1.0 - t) * w);
        movingOpacity = t;
        break;
    case Transition::LeftToRight:
        offset.setX(-(1.0 - t) * w);
        break;
    case Transition::LeftToRightWithFade:
        offset.setX(-(1.0 - t) * w);
        movingOpacity = t;
        break;
    case Transition::DownToUp:
        offset.setY((1.0 - t) * h);
        break;
    case Transition::UpToDown:
        offset.setY(-(1.0 - t) * h);
        break;
    case Transition::Zoom:
        scale = 0.85 + 0.15 * t;
        movingOpacity = t;
        break;
    case Transition::Default:
    case Transition::None:
        break;
    }

    p.setOpacity(belowOpacity);
    p.drawPixmap(QPointF(0, 0), _below);
    p.setOpacity(movingOpacity);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (scale != 1.0) {
        // Scales around the centre, from 0.85 at t = 0 to full size at t = 1.
        p.translate(w / 2.0, h / 2.0);
        p.scale(scale, scale);
        p.translate(-w / 2.0, -h / 2.0);
    }
    p.drawPixmap(offset, _moving);
}
