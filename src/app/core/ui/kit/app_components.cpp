#include "app/core/ui/kit/app_components.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/button_accessibility.h"
#include "app/core/ui/components/app_action_button.h"
#include "platform/pickers/image_picker.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
bool isActivationKey(const QKeyEvent *e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space;
}
} // namespace

// ---- AppCard ----------------------------------------------------------------------------------

AppCard::AppCard(QWidget *child, QMargins padding, std::function<void()> onTap,
                   std::optional<GradientSpec> gradient, QWidget *parent)
    : ThemedWidget(parent), m_child(child), m_onTap(std::move(onTap)), m_gradient(std::move(gradient))
{
    setObjectName(QStringLiteral("kresCard"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(padding);
    if (m_child) l->addWidget(m_child);
    m_anim.setDuration(200);
    connect(&m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_highlight = v.toDouble();
        update();
    });
    if (m_onTap) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        ButtonAccessibility::mark(this, {});
    }
}

void AppCard::setPressed(bool on)
{
    if (!m_onTap) return;
    m_anim.stop();
    m_anim.setStartValue(m_highlight);
    m_anim.setEndValue(on ? 1.0 : 0.0);
    m_anim.start();
}

void AppCard::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect());
    const double radius = t.radius().md;
    ComponentPaint::boxShadows(p, r, radius, t.elevation().level1.shadows);
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    p.fillPath(path, m_gradient ? m_gradient->brush(r) : QBrush(t.colors().surface));
    if (m_highlight > 0) p.fillPath(path, withAlpha(t.colors().textPrimary, 0.08 * m_highlight));
    if (hasFocus() && m_onTap) {
        p.setPen(QPen(t.colors().primary.shade500, 2));
        p.drawPath(path);
    }
}

void AppCard::mousePressEvent(QMouseEvent *e)
{
    if (m_onTap && e->button() == Qt::LeftButton) setPressed(true);
    ThemedWidget::mousePressEvent(e);
}

void AppCard::mouseReleaseEvent(QMouseEvent *e)
{
    if (m_onTap && e->button() == Qt::LeftButton) {
        setPressed(false);
        if (rect().contains(e->position().toPoint())) m_onTap();
        return;
    }
    ThemedWidget::mouseReleaseEvent(e);
}

void AppCard::keyPressEvent(QKeyEvent *e)
{
    if (m_onTap && isActivationKey(e)) {
        m_onTap();
        return;
    }
    ThemedWidget::keyPressEvent(e);
}

// ---- AppListTile ------------------------------------------------------------------------------

AppListTile::AppListTile(char32_t icon, const QString &title, std::optional<QString> subtitle,
                           std::function<void()> onTap, QWidget *parent)
    : ThemedWidget(parent), m_icon(icon), m_onTap(std::move(onTap)), m_ripple(new InkRipple(this))
{
    setObjectName(QStringLiteral("kresListTile"));
    setAccessibleName(title);
    if (subtitle) setAccessibleDescription(*subtitle);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    const AppThemeContext t(this);
    auto *row = new QHBoxLayout(this);
    const int md = int(t.spacing().md), sm = int(t.spacing().sm);
    // The badge is painted; the layout keeps its place.
    row->setContentsMargins(md + 36 + sm, sm, md + int(t.iconSize().sm) + 4, sm);
    auto *col = new QVBoxLayout;
    col->setSpacing(int(t.spacing().xxs));
    m_title = new AppText(title, [](const AppThemeContext &c) {
        return c.text().bodyMedium.withWeight(700).withColor(c.colors().textPrimary);
    }, this);
    m_title->setObjectName(QStringLiteral("tileTitle"));
    col->addWidget(m_title);
    if (subtitle && !subtitle->isEmpty()) {
        m_subtitle = new AppText(*subtitle, [](const AppThemeContext &c) {
            return c.text().bodySmall.withColor(c.colors().textTertiary);
        }, this);
        m_subtitle->setObjectName(QStringLiteral("tileSubtitle"));
        col->addWidget(m_subtitle);
    }
    row->addLayout(col, 1);
    setMinimumHeight(36 + 2 * sm);
}

QString AppListTile::title() const { return m_title->text(); }

void AppListTile::activate()
{
    if (m_onTap) m_onTap();
}

void AppListTile::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accent = t.colors().primary.shade500;
    if (m_hover || hasFocus()) p.fillRect(rect(), withAlpha(accent, hasFocus() ? 0.08 : 0.04));
    QPainterPath whole;
    whole.addRect(QRectF(rect()));
    m_ripple->paint(p, whole, withAlpha(accent, 0.16));
    const double md = t.spacing().md;
    const QRectF badge(md, (height() - 36) / 2.0, 36, 36);
    QPainterPath bp;
    bp.addRoundedRect(badge, t.radius().sm, t.radius().sm);
    p.fillPath(bp, withAlpha(accent, 0.12));
    AppIcons::paint(p, badge, m_icon, accent, t.iconSize().md);
    const double s = t.iconSize().sm;
    AppIcons::paint(p, QRectF(width() - md - s, (height() - s) / 2.0, s, s), Lucide::chevronRight,
                    t.colors().textTertiary, s);
}

void AppListTile::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
        m_ripple->start(e->position());
        activate();
        return;
    }
    ThemedWidget::mouseReleaseEvent(e);
}

void AppListTile::keyPressEvent(QKeyEvent *e)
{
    if (isActivationKey(e)) {
        activate();
        return;
    }
    ThemedWidget::keyPressEvent(e);
}

void AppListTile::enterEvent(QEnterEvent *e)
{
    m_hover = true;
    update();
    ThemedWidget::enterEvent(e);
}

void AppListTile::leaveEvent(QEvent *e)
{
    m_hover = false;
    update();
    ThemedWidget::leaveEvent(e);
}

// ---- AppEmptyState ----------------------------------------------------------------------------

namespace {
class GradientCircle : public QWidget {
public:
    GradientCircle(char32_t icon, QWidget *parent) : QWidget(parent), m_icon(icon) { setFixedSize(96, 96); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, width(), height());
        g.setColorAt(0, t.colors().primary.shade500);
        g.setColorAt(1, t.colors().primary.shade300);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(rect());
        AppIcons::paint(p, QRectF(rect()), m_icon, Qt::white, t.iconSize().xl + 16);
    }

private:
    char32_t m_icon;
};
} // namespace

AppEmptyState::AppEmptyState(char32_t icon, const QString &title, const QString &message, QWidget *parent)
    : ThemedWidget(parent)
{
    setObjectName(QStringLiteral("kresEmptyState"));
    const AppThemeContext t(this);
    auto *outer = new QVBoxLayout(this);
    const int xl = int(t.spacing().xl);
    outer->setContentsMargins(xl, xl, xl, xl);
    outer->addStretch(1);
    auto *circle = new GradientCircle(icon, this);
    outer->addWidget(circle, 0, Qt::AlignHCenter);
    outer->addSpacing(int(t.spacing().lg));
    m_title = new AppText(title, [](const AppThemeContext &c) {
        TextStyle s = c.text().titleSmall.withWeight(600).withColor(c.colors().textPrimary);
        s.height = 1.4;
        return s;
    }, this);
    m_title->setAlignment(Qt::AlignHCenter);
    m_title->setWrap(true);
    outer->addWidget(m_title);
    outer->addSpacing(int(t.spacing().xs));
    m_message = new AppText(message, [](const AppThemeContext &c) {
        return c.text().bodySmall.withColor(c.colors().textTertiary);
    }, this);
    m_message->setAlignment(Qt::AlignHCenter);
    m_message->setWrap(true);
    outer->addWidget(m_message);
    outer->addStretch(1);
}

// ---- AppGroupCard / AppGroupSection ----------------------------------------------------------

AppGroupCard::AppGroupCard(QWidget *parent) : QWidget(parent)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

void AppGroupCard::addRow(QWidget *row)
{
    if (m_layout->count()) {
        auto *line = new QWidget(this);
        line->setFixedHeight(1);
        line->setObjectName(QStringLiteral("groupDivider"));
        m_layout->addWidget(line);
        m_lines.append(line);
    }
    m_layout->addWidget(row);
}

void AppGroupCard::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    ComponentPaint::boxShadows(p, r, t.radius().md, t.elevation().level1.shadows);
    QPainterPath path;
    path.addRoundedRect(r, t.radius().md, t.radius().md);
    p.fillPath(path, t.colors().surface);
    for (QWidget *line : m_lines)
        p.fillRect(QRectF(t.spacing().md, line->y(), width() - t.spacing().md, 1), t.colors().divider);
}

AppGroupSection::AppGroupSection(const QString &caption, QWidget *parent) : QWidget(parent)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    const AppThemeContext t(parent);
    auto *cap = new AppText(caption, [](const AppThemeContext &c) {
        return c.text().labelSmall.withWeight(800).withLetterSpacing(0.6).withColor(c.colors().primary.shade500);
    }, this);
    cap->setObjectName(QStringLiteral("groupCaption"));
    cap->setContentsMargins(int(t.spacing().xxs), 0, int(t.spacing().xxs), int(t.spacing().xs));
    v->addWidget(cap);
    m_card = new AppGroupCard(this);
    v->addWidget(m_card);
}

// ---- AppOutlinedBox ---------------------------------------------------------------------------

AppOutlinedBox::AppOutlinedBox(QWidget *parent, bool filled) : ThemedWidget(parent), m_filled(filled) {}

void AppOutlinedBox::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(t.colors().border, 1));
    p.setBrush(m_filled ? QBrush(t.colors().surface) : QBrush(Qt::NoBrush));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), t.radius().md, t.radius().md);
}

// ---- AppRuledBar ------------------------------------------------------------------------------

void AppRuledBar::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.fillRect(rect(), t.colors().surface);
    p.fillRect(QRect(0, height() - 1, width(), 1), t.colors().border);
}

// ---- appImageSourceButtons --------------------------------------------------------------------

QHBoxLayout *appImageSourceButtons(QWidget *body, std::function<void(ImageSource)> onPick)
{
    const AppThemeContext t(body);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(int(t.spacing().sm));
    const auto button = [&](const QString &label, char32_t glyph, ImageSource kaynak) {
        auto *b = new AppActionButton(label, AppActionButton::Variant::outlined, body);
        b->setGlyph(glyph);
        b->setExpanding(true);
        QObject::connect(b, &QAbstractButton::clicked, body, [body, onPick, kaynak] {
            // Held here: closing the sheet may take this connection with it.
            const auto pick = onPick;
            AdaptiveModal::close(body);
            pick(kaynak);
        });
        buttons->addWidget(b, 1);
    };
    button(QStringLiteral("Kamera"), Lucide::camera, ImageSource::Camera);
    button(QStringLiteral("Galeri"), Lucide::image, ImageSource::Gallery);
    return buttons;
}

// ---- AppDialogSurface -------------------------------------------------------------------------

void AppDialogSurface::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), t.radius().lg, t.radius().lg);
    p.fillPath(path, t.colors().surface);
}
