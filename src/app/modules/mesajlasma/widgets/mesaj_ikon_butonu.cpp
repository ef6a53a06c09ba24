/*
 * A round button that paints itself from its glyph, colours and state. The setters only store a
 * value and ask for a repaint, while setMesgul also runs a timer that turns the busy ring.
 */
#include "app/modules/mesajlasma/widgets/mesaj_ikon_butonu.h"

#include "app/core/theme/app_fonts.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

MesajIkonButonu::MesajIkonButonu(char32_t glyph, const QString &ad, QWidget *parent, double boyut)
    : QAbstractButton(parent), m_glyph(glyph), m_boyut(boyut)
{
    setToolTip(ad);
    setAccessibleName(ad);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
}

QSize MesajIkonButonu::sizeHint() const
{
    // The glyph plus 9 on each side: the default 20 gives a 38 pixel square.
    const int s = int(m_boyut + 18);
    return {s, s};
}

void MesajIkonButonu::setMesgul(bool on)
{
    m_mesgul = on;
    // The timer exists only while busy, so a repeated call with the same value starts no second
    // one. It turns 30 degrees every 80 ms, a full turn in 960 ms.
    if (on && !m_donme) {
        m_donme = new QTimer(this);
        connect(m_donme, &QTimer::timeout, this, [this] { m_aci = (m_aci + 30) % 360; update(); });
        m_donme->start(80);
    } else if (!on && m_donme) {
        m_donme->deleteLater();
        m_donme = nullptr;
    }
    update();
}

void MesajIkonButonu::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (isEnabled()) click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void MesajIkonButonu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
    QColor renk = m_renk.value_or(palette().color(QPalette::WindowText));
    if (m_dolgu) {
        QColor d = *m_dolgu;
        // A busy button keeps its full colours even when disabled; only an idle disabled one
        // fades.
        if (!isEnabled() && !m_mesgul) d.setAlphaF(0.5);
        p.setPen(Qt::NoPen);
        p.setBrush(d);
        p.drawEllipse(r);
    } else if (underMouse() || hasFocus() || isDown()) {
        QColor h = renk;
        h.setAlphaF(hasFocus() ? 0.16 : 0.08);
        p.setPen(Qt::NoPen);
        p.setBrush(h);
        p.drawEllipse(r);
    }
    if (hasFocus() && m_dolgu) {
        p.setPen(QPen(renk, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(r.adjusted(1, 1, -1, -1));
    }
    if (!isEnabled() && !m_mesgul) renk.setAlphaF(0.45);
    if (m_mesgul) {
        p.setPen(QPen(renk, 2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        const QRectF ring(r.center() - QPointF(9, 9), QSizeF(18, 18));
        // Angles are in sixteenths of a degree and count anticlockwise, so the minus sign turns
        // the three-quarter ring clockwise.
        p.drawArc(ring, -m_aci * 16, 270 * 16);
        return;
    }
    AppIcons::paint(p, r, m_glyph, renk, m_boyut);
}
