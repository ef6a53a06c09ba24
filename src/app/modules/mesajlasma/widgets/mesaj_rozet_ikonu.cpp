#include "app/modules/mesajlasma/widgets/mesaj_rozet_ikonu.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/focus_ring.h"
#include "app/modules/mesajlasma/controllers/mesaj_rozet_controller.h"
#include "app/modules/mesajlasma/widgets/mesaj_icons.h"
#include "platform/reactive/reactive_widget.h"

#include <QPainter>
#include <QPainterPath>

MesajRozetIkonu::MesajRozetIkonu(std::function<void()> onPressed, double boyut, QWidget *parent, std::optional<QColor> ikonRengi)
    : QAbstractButton(parent), m_boyut(boyut), m_ikonRengi(ikonRengi)
{
    setObjectName(QStringLiteral("mesajRozetIkonu"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(QStringLiteral("Mesajlar"));
    setAccessibleName(QStringLiteral("Mesajlar"));
    setFixedSize(sizeHint());
    connect(this, &QAbstractButton::clicked, this, [onPressed] { if (onPressed) onPressed(); });
    // Read once: without a badge controller now, the button never shows a count.
    if (auto *rozet = MesajRozetController::to())
        effect(this, [this, rozet] { setSayi(rozet->sayi()); });
}

QString MesajRozetIkonu::rozetMetni(qint64 sayi)
{
    if (sayi <= 0)
        return {};
    return sayi < 100 ? QString::number(sayi) : QStringLiteral("99+");
}

void MesajRozetIkonu::setSayi(qint64 n)
{
    m_sayi = n;
    setAccessibleDescription(n > 0 ? QStringLiteral("%1 okunmamış mesaj").arg(rozetMetni(n)) : QString());
    update();
}

QSize MesajRozetIkonu::sizeHint() const
{
    const int s = int(m_boyut + 18);
    return {s, s};
}

void MesajRozetIkonu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The bar's own text colour unless the host gives one.
    const QColor renk = m_ikonRengi.value_or(palette().color(QPalette::WindowText));
    if (underMouse() || hasFocus()) {
        QColor hover = renk;
        hover.setAlphaF(hasFocus() ? 0.18 : 0.1);
        p.setPen(Qt::NoPen);
        p.setBrush(hover);
        p.drawEllipse(rect().adjusted(2, 2, -2, -2));
    }
    if (hasFocus()) {
        QPainterPath halka;
        halka.addEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        FocusRing::paint(p, halka, AppThemeContext(this));
    }
    AppIcons::paint(p, rect(), MesajIcons::sohbet, renk, m_boyut);
    const QString metin = rozetMetni(m_sayi);
    if (metin.isEmpty())
        return;
    const QFont font = AppFonts::ui(10, 800);
    p.setFont(font);
    const double w = std::max(18.0, QFontMetricsF(font).horizontalAdvance(metin) + 10);
    const QRectF pill(width() - 4 - w + 6, 6 - 6, w, 18);
    QColor golge(kRozetRengi);
    golge.setAlphaF(0.55);
    p.setPen(Qt::NoPen);
    p.setBrush(golge);
    p.drawRoundedRect(pill.translated(0, 1.5), 9, 9);
    p.setBrush(QColor(kRozetRengi));
    p.setPen(QPen(Qt::white, 1.6));
    p.drawRoundedRect(pill, 9, 9);
    p.setPen(Qt::white);
    p.drawText(pill, Qt::AlignCenter, metin);
}
