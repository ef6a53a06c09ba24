#include "app/modules/veli/widgets/veli_kit.h"

#include "app/core/navigation/route_hooks.h"
#include "app/core/responsive/breakpoints.h"
#include "app/core/shell/header_host.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/hover_button.h"
#include "app/modules/veli/widgets/veli_cocuk_secici.h"
#include "app/modules/veli/widgets/veli_icons.h"
#include "app/services/api_services/api_base.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QUrl>
#include <QVBoxLayout>

// ---- helpers -----------------------------------------------------------------------------------

QString VeliKit::upper(const QString &text)
{
    // Language-neutral: the dotless ı has no upper form of its own there and maps to I as well.
    QString s = text;
    s.replace(QChar(0x0131), QLatin1Char('i'));
    return QLocale::c().toUpper(s);
}

QString VeliKit::ayAdi(int month)
{
    static const char *const names[] = {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran",
                                        "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};
    if (month < 1 || month > 12) return {};
    return QString::fromUtf8(names[month - 1]);
}

QString VeliKit::gunAdi(int dayOfWeek)
{
    static const char *const names[] = {"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar"};
    if (dayOfWeek < 1 || dayOfWeek > 7) return {};
    return QString::fromUtf8(names[dayOfWeek - 1]);
}

QString VeliKit::tarihMetni(QDate d)
{
    if (!d.isValid()) return {};
    return QString::number(d.day()) + QLatin1Char(' ') + ayAdi(d.month()) + QLatin1Char(' ') + QString::number(d.year())
           + QStringLiteral(", ") + gunAdi(d.dayOfWeek());
}

QString VeliKit::fotoAdresi(const QString &fotoUrl)
{
    if (fotoUrl.isEmpty()) return {};
    if (fotoUrl.startsWith(QLatin1String("http"))) return fotoUrl;
    QString base = ApiBase::baseUrl();
    base.remove(QRegularExpression(QStringLiteral("/api/?$")));
    return base + fotoUrl;
}

bool VeliKit::isActivationKey(const QKeyEvent *e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space;
}

namespace {
GradientSpec primaryGradient(const AppThemeContext &t, QPointF begin = {-1, -1}, QPointF end = {1, 1})
{
    GradientSpec g;
    g.colors = {t.colors().primary.shade500, t.colors().primary.shade700};
    g.begin = begin;
    g.end = end;
    return g;
}

QPainterPath rounded(const QRectF &r, double radius)
{
    QPainterPath p;
    p.addRoundedRect(r, radius, radius);
    return p;
}
} // namespace

// ---- VeliCard ----------------------------------------------------------------------------------

VeliCard::VeliCard(QWidget *child, Options options, QWidget *parent)
    : ThemedWidget(parent), m_child(child), m_options(std::move(options))
{
    setObjectName(QStringLiteral("veliCard"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(m_options.margin + m_options.insets);
    if (m_child) l->addWidget(m_child);
    if (m_options.onTap) {
        m_ripple = new InkRipple(this);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }
}

void VeliCard::activate()
{
    if (m_options.onTap) m_options.onTap();
}

void VeliCard::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).marginsRemoved(QMarginsF(m_options.margin));
    ComponentPaint::boxShadows(p, r, 12, t.elevation().level1.shadows);
    const QPainterPath path = rounded(r, 12);
    if (m_options.gradient) p.fillPath(path, m_options.gradient->brush(r));
    else p.fillPath(path, m_options.color.value_or(t.colors().surface));
    if (m_ripple) m_ripple->paint(p, path, withAlpha(t.colors().textPrimary, 0.10));
    if (hasFocus() && m_options.onTap) {
        p.setPen(QPen(t.colors().primary.shade500, 2));
        p.drawPath(path);
    }
}

void VeliCard::mouseReleaseEvent(QMouseEvent *e)
{
    if (m_options.onTap && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
        m_ripple->start(e->position());
        activate();
        return;
    }
    ThemedWidget::mouseReleaseEvent(e);
}

void VeliCard::keyPressEvent(QKeyEvent *e)
{
    if (m_options.onTap && VeliKit::isActivationKey(e)) {
        activate();
        return;
    }
    ThemedWidget::keyPressEvent(e);
}

// ---- VeliSectionHeader / VeliSectionLabel ------------------------------------------------------

VeliSectionHeader::VeliSectionHeader(const QString &title, QWidget *parent) : ThemedWidget(parent)
{
    setObjectName(QStringLiteral("veliSectionHeader"));
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(16, 10, 16, 10);
    m_text = new AppText(VeliKit::upper(title), [](const AppThemeContext &c) {
        return c.text().labelMedium.withWeight(800).withColor(Qt::white).withLetterSpacing(0.5);
    }, this);
    m_text->setAccessibleName(title);
    l->addWidget(m_text);
}

QString VeliSectionHeader::shownText() const { return m_text->text(); }

void VeliSectionHeader::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    QPainterPath path;
    path.addPath(ComponentPaint::roundedRect(r, 12, 12, 0, 0));
    GradientSpec g;
    g.colors = {t.colors().primary.shade500, t.colors().primary.shade700};
    g.begin = {-1, 0};
    g.end = {1, 0};
    p.fillPath(path, g.brush(r));
}

VeliSectionLabel::VeliSectionLabel(const QString &text, QMargins insets, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("veliSectionLabel"));
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(insets);
    m_text = new AppText(VeliKit::upper(text), [](const AppThemeContext &c) {
        return c.text().labelSmall.withWeight(800).withColor(c.colors().primary.shade500).withLetterSpacing(0.5);
    }, this);
    l->addWidget(m_text);
}

QString VeliSectionLabel::shownText() const { return m_text->text(); }

// ---- VeliListTile ------------------------------------------------------------------------------

VeliListTile::VeliListTile(char32_t icon, const QString &title, const QString &subtitle, std::function<void()> onTap,
                           std::optional<QColor> color, QWidget *parent)
    : ThemedWidget(parent), m_icon(icon), m_onTap(std::move(onTap)), m_color(color), m_ripple(new InkRipple(this))
{
    setObjectName(QStringLiteral("veliListTile"));
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16 + 36 + 12, 10, 16 + 20 + 4, 10);
    auto *col = new QVBoxLayout;
    col->setSpacing(2);
    auto *t = new AppText(title, [](const AppThemeContext &c) {
        return c.text().bodyMedium.withWeight(700).withColor(c.colors().textPrimary);
    }, this);
    t->setObjectName(QStringLiteral("tileTitle"));
    col->addWidget(t);
    if (!subtitle.isEmpty()) {
        auto *s = new AppText(subtitle, [](const AppThemeContext &c) {
            return c.text().bodySmall.withColor(c.colors().textSecondary);
        }, this);
        s->setObjectName(QStringLiteral("tileSubtitle"));
        col->addWidget(s);
    }
    row->addLayout(col, 1);
    setMinimumHeight(56);
}

void VeliListTile::activate()
{
    if (m_onTap) m_onTap();
}

void VeliListTile::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accent = m_color.value_or(t.colors().primary.shade500);
    m_ripple->paint(p, rounded(QRectF(rect()), 8), withAlpha(t.colors().textPrimary, 0.08));
    const QRectF badge(16, (height() - 36) / 2.0, 36, 36);
    p.fillPath(rounded(badge, 8), withAlpha(accent, 0.12));
    AppIcons::paint(p, badge, m_icon, accent, 20);
    const QRectF chevron(width() - 16 - 20, (height() - 20) / 2.0, 20, 20);
    AppIcons::paint(p, chevron, VeliIcons::chevronRight, t.colors().textSecondary, 18);
    if (hasFocus()) {
        p.setPen(QPen(accent, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    }
}

void VeliListTile::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
        m_ripple->start(e->position());
        activate();
        return;
    }
    ThemedWidget::mouseReleaseEvent(e);
}

void VeliListTile::keyPressEvent(QKeyEvent *e)
{
    if (VeliKit::isActivationKey(e)) {
        activate();
        return;
    }
    ThemedWidget::keyPressEvent(e);
}

// ---- VeliEmptyState ----------------------------------------------------------------------------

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
        const QRectF r(rect());
        QPainterPath path;
        path.addEllipse(r);
        p.fillPath(path, primaryGradient(t).brush(r));
        AppIcons::paint(p, r, m_icon, Qt::white, 48);
    }

private:
    char32_t m_icon;
};
} // namespace

VeliEmptyState::VeliEmptyState(char32_t icon, const QString &title, const QString &message, QWidget *parent)
    : ThemedWidget(parent)
{
    setObjectName(QStringLiteral("veliEmptyState"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(24, 32, 24, 32);
    col->setSpacing(12);
    col->addStretch();
    col->addWidget(new GradientCircle(icon, this), 0, Qt::AlignHCenter);
    auto *t = new AppText(title, [](const AppThemeContext &c) {
        return c.text().titleMedium.withWeight(600).withColor(c.colors().textPrimary);
    }, this);
    t->setWrap(true);
    t->setAlignment(Qt::AlignHCenter);
    t->setObjectName(QStringLiteral("emptyTitle"));
    col->addWidget(t);
    auto *m = new AppText(message, [](const AppThemeContext &c) {
        return c.text().bodyMedium.withColor(c.colors().textSecondary);
    }, this);
    m->setWrap(true);
    m->setAlignment(Qt::AlignHCenter);
    m->setObjectName(QStringLiteral("emptyMessage"));
    col->addWidget(m);
    col->addStretch();
}

// ---- VeliCocukAvatar ---------------------------------------------------------------------------

VeliCocukAvatar::VeliCocukAvatar(CocukRef cocuk, int size, bool bordered, QWidget *parent)
    : ThemedWidget(parent), m_size(size), m_bordered(bordered)
{
    setObjectName(QStringLiteral("veliCocukAvatar"));
    setFixedSize(size, size);
    m_image = new NetworkImageView(this);
    const int inset = bordered ? 2 : 0;
    m_image->setGeometry(inset, inset, size - 2 * inset, size - 2 * inset);
    m_image->setCornerRadius((size - 2 * inset) / 2.0);
    setCocuk(std::move(cocuk));
}

void VeliCocukAvatar::setCocuk(CocukRef cocuk)
{
    m_cocuk = std::move(cocuk);
    const QString foto = m_cocuk && m_cocuk->fotoUrl() ? *m_cocuk->fotoUrl() : QString();
    m_address = VeliKit::fotoAdresi(foto);
    m_image->setVisible(!m_address.isEmpty());
    if (!m_address.isEmpty()) m_image->setUrl(QUrl(m_address));
    setAccessibleName(m_cocuk ? m_cocuk->fullName() : QString());
    update();
}

void VeliCocukAvatar::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    QPainterPath circle;
    circle.addEllipse(r);
    if (m_bordered) p.fillPath(circle, withAlpha(Qt::white, 0.5));
    const QRectF inner = m_bordered ? r.adjusted(2, 2, -2, -2) : r;
    QPainterPath in;
    in.addEllipse(inner);
    p.fillPath(in, t.colors().primary.shade50);
    if (m_address.isEmpty()) AppIcons::paint(p, inner, VeliIcons::cocuk, t.colors().primary.shade500, m_size / 2.0);
}

// ---- VeliResponsiveBody ------------------------------------------------------------------------

VeliResponsiveBody::VeliResponsiveBody(QWidget *child, std::optional<double> maxWidth, QWidget *parent)
    : QWidget(parent), m_child(child), m_maxWidth(maxWidth)
{
    setObjectName(QStringLiteral("veliResponsiveBody"));
    if (m_child) m_child->setParent(this);
}

void VeliResponsiveBody::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    if (!m_child) return;
    if (ResponsiveContext::isMobile(this)) {
        m_child->setGeometry(rect());
        return;
    }
    const double cap = m_maxWidth.value_or(AppBreakpoints::contentMaxWidth(this));
    const int w = std::min(width(), int(cap));
    m_child->setGeometry((width() - w) / 2, 0, w, height());
}

// ---- VeliDetailPage ----------------------------------------------------------------------------

namespace {
class RuledBar : public ThemedWidget {
public:
    explicit RuledBar(QWidget *parent) : ThemedWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.fillRect(rect(), t.colors().surface);
        p.fillRect(QRect(0, height() - 1, width(), 1), t.colors().divider);
    }
};
} // namespace

VeliDetailPage::VeliDetailPage(Parts parts, QWidget *parent) : QWidget(parent), m_parts(std::move(parts))
{
    setObjectName(QStringLiteral("veliDetailPage"));
    setAttribute(Qt::WA_StyledBackground, false);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    QWidget *body = m_parts.body ? m_parts.body : new QWidget;
    m_body = m_parts.responsive ? new VeliResponsiveBody(body, m_parts.maxWidth) : body;
    m_body->setParent(this);
    if (m_parts.bottom) m_parts.bottom->setParent(this), m_parts.bottom->hide();
    if (m_parts.fab) reinterpret_cast<QWidget *>(m_parts.fab)->setParent(this);
    m_layout->addWidget(m_body, 1);
}

void VeliDetailPage::refreshFrame()
{
    const int mode = (!ResponsiveContext::isMobile(this) && HeaderHost::isPresent(this)) ? 0 : 1;
    if (mode == m_mode) {
        placeFab();
        return;
    }
    m_mode = mode;
    if (m_parts.bottom) m_parts.bottom->hide(), m_parts.bottom->setParent(this);
    if (m_bar) {
        m_layout->removeWidget(m_bar);
        m_bar->deleteLater();
        m_bar = nullptr;
    }
    auto *top = new QWidget(this);
    auto *col = new QVBoxLayout(top);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    if (mode == 1) {
        auto *bar = new RuledBar(top);
        bar->setObjectName(QStringLiteral("veliAppBar"));
        bar->setFixedHeight(56);
        auto *row = new QHBoxLayout(bar);
        row->setContentsMargins(4, 0, 8, 0);
        if (RouteHooks::canPop(this)) {
            auto *back = new AppIconButton(VeliIcons::geri, QStringLiteral("Geri"), 20, 36, bar);
            back->setObjectName(QStringLiteral("veliBackButton"));
            QPointer<VeliDetailPage> self(this);
            connect(back, &QAbstractButton::clicked, back, [self] {
                if (self) RouteHooks::maybePop(self);
            });
            row->addWidget(back);
        } else {
            row->addSpacing(12);
        }
        auto *titles = new QVBoxLayout;
        titles->setSpacing(0);
        auto *title = new AppText(m_parts.title, [](const AppThemeContext &c) {
            return c.text().titleMedium.withWeight(800).withColor(c.colors().textPrimary);
        }, bar);
        title->setObjectName(QStringLiteral("pageTitle"));
        titles->addWidget(title);
        if (!m_parts.subtitle.isEmpty()) {
            auto *sub = new AppText(m_parts.subtitle, [](const AppThemeContext &c) {
                return c.text().labelSmall.withColor(c.colors().textSecondary);
            }, bar);
            sub->setObjectName(QStringLiteral("pageSubtitle"));
            titles->addWidget(sub);
        }
        row->addLayout(titles, 1);
        col->addWidget(bar);
    }
    if (m_parts.bottom) {
        auto *holder = new RuledBar(top);
        auto *hl = new QVBoxLayout(holder);
        hl->setContentsMargins(0, 0, 0, 1);
        hl->addWidget(m_parts.bottom);
        m_parts.bottom->show();
        col->addWidget(holder);
    }
    if (col->count() == 0) {
        delete top;
    } else {
        m_bar = top;
        m_layout->insertWidget(0, top);
        top->show();
    }
    placeFab();
}

bool VeliDetailPage::event(QEvent *e)
{
    if (e->type() == QEvent::Show || e->type() == QEvent::ParentChange) {
        QWidget *w = window();
        if (w != m_watched) {
            if (m_watched) m_watched->removeEventFilter(this);
            m_watched = w;
            if (w && w != this) w->installEventFilter(this);
        }
        if (isVisible() || e->type() == QEvent::Show) refreshFrame();
    }
    return QWidget::event(e);
}

bool VeliDetailPage::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == m_watched && e->type() == QEvent::Resize && isVisible()) refreshFrame();
    return QWidget::eventFilter(watched, e);
}

void VeliDetailPage::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    if (window() == this) refreshFrame();
    placeFab();
}

void VeliDetailPage::placeFab()
{
    auto *fab = reinterpret_cast<QWidget *>(m_parts.fab);
    if (!fab) return;
    const QSize s = fab->sizeHint();
    fab->setGeometry(width() - s.width() - 16, height() - s.height() - 16, s.width(), s.height());
    fab->raise();
    fab->show();
}

// ---- VeliPrimaryButton -------------------------------------------------------------------------

VeliPrimaryButton::VeliPrimaryButton(const QString &label, char32_t icon, std::function<void()> onPressed, QWidget *parent)
    : ThemedWidget(parent), m_label(label), m_icon(icon), m_onPressed(std::move(onPressed))
{
    setObjectName(QStringLiteral("veliPrimaryButton"));
    setAccessibleName(label);
    setFixedHeight(52);
    setMinimumWidth(120);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_spinner = new ProgressSpinner(22, 2.5, this);
    m_spinner->setColorFn([](const AppThemeContext &) { return QColor(Qt::white); });
    m_spinner->hide();
}

void VeliPrimaryButton::setBusy(bool busy)
{
    m_busy = busy;
    m_spinner->setVisible(busy);
    m_spinner->move((width() - 22) / 2, (height() - 22) / 2);
    setAccessibleDescription(busy ? QStringLiteral("Yükleniyor") : QString());
    update();
}

void VeliPrimaryButton::setOnPressed(std::function<void()> fn)
{
    m_onPressed = std::move(fn);
    update();
}

void VeliPrimaryButton::press()
{
    if (isActive()) m_onPressed();
}

void VeliPrimaryButton::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0, 0, 0, -4);
    const QPainterPath path = rounded(r, 14);
    const bool flat = !m_onPressed && !m_busy;
    if (flat) {
        p.fillPath(path, t.colors().border);
    } else {
        BoxShadow shadow;
        shadow.color = withAlpha(t.colors().primary.shade500, 0.3);
        shadow.offset = QPointF(0, 4);
        shadow.blurRadius = 12;
        ComponentPaint::boxShadows(p, r, 14, {shadow});
        p.fillPath(path, primaryGradient(t, {-1, 0}, {1, 0}).brush(r));
    }
    if (hasFocus()) {
        p.setPen(QPen(t.colors().primary.shade800, 2));
        p.drawPath(path);
    }
    m_spinner->move((width() - 22) / 2, (int(r.height()) - 22) / 2);
    if (m_busy) return;
    QFont f = t.text().labelLarge.withWeight(800).font();
    const QFontMetricsF fm(f);
    const double textW = fm.horizontalAdvance(m_label);
    const double iconW = m_icon ? 20 + 8 : 0;
    double x = (r.width() - textW - iconW) / 2;
    if (m_icon) {
        AppIcons::paint(p, QRectF(x, (r.height() - 20) / 2, 20, 20), m_icon, Qt::white, 20);
        x += iconW;
    }
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(x, 0, textW + 2, r.height()), Qt::AlignVCenter | Qt::AlignLeft, m_label);
}

void VeliPrimaryButton::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
        press();
        return;
    }
    ThemedWidget::mouseReleaseEvent(e);
}

void VeliPrimaryButton::keyPressEvent(QKeyEvent *e)
{
    if (VeliKit::isActivationKey(e)) {
        press();
        return;
    }
    ThemedWidget::keyPressEvent(e);
}

// ---- VeliFab -----------------------------------------------------------------------------------

VeliFab::VeliFab(char32_t icon, const QString &label, std::function<void()> onPressed, QWidget *parent)
    : ThemedWidget(parent), m_icon(icon), m_label(label), m_onPressed(std::move(onPressed))
{
    setObjectName(QStringLiteral("veliFab"));
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

QSize VeliFab::sizeHint() const
{
    const AppThemeContext t(this);
    const QFontMetrics fm(t.text().labelLarge.withWeight(800).font());
    return {16 + 20 + 8 + fm.horizontalAdvance(m_label) + 20, 48};
}

void VeliFab::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -4);
    ComponentPaint::boxShadows(p, r, 16, t.elevation().level2.shadows);
    p.fillPath(rounded(r, 16), t.colors().primary.shade500);
    AppIcons::paint(p, QRectF(r.left() + 14, r.center().y() - 10, 20, 20), m_icon, Qt::white, 20);
    p.setFont(t.text().labelLarge.withWeight(800).font());
    p.setPen(Qt::white);
    p.drawText(r.adjusted(14 + 20 + 8, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, m_label);
    if (hasFocus()) {
        p.setPen(QPen(t.colors().primary.shade800, 2));
        p.drawRoundedRect(r, 16, 16);
    }
}

void VeliFab::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_onPressed) {
        m_onPressed();
        return;
    }
    ThemedWidget::mouseReleaseEvent(e);
}

void VeliFab::keyPressEvent(QKeyEvent *e)
{
    if (VeliKit::isActivationKey(e) && m_onPressed) {
        m_onPressed();
        return;
    }
    ThemedWidget::keyPressEvent(e);
}

// ---- VeliTarihSeridi ---------------------------------------------------------------------------

namespace {
class TapArea : public QWidget {
public:
    TapArea(std::function<void()> onTap, QWidget *parent) : QWidget(parent), m_onTap(std::move(onTap))
    {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_onTap) m_onTap();
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        if (VeliKit::isActivationKey(e) && m_onTap) m_onTap();
        else QWidget::keyPressEvent(e);
    }

private:
    std::function<void()> m_onTap;
};
} // namespace

VeliTarihSeridi::VeliTarihSeridi(QDate date, Actions actions, bool isToday, QWidget *parent)
    : ThemedWidget(parent), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("veliTarihSeridi"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    m_prev = new AppIconButton(VeliIcons::chevronLeft, QStringLiteral("Önceki gün"), 20, 36, this);
    m_prev->setAccessibleName(QStringLiteral("Önceki gün"));
    connect(m_prev, &QAbstractButton::clicked, this, [this] { if (m_actions.onPrev) m_actions.onPrev(); });
    row->addWidget(m_prev);
    m_middle = new TapArea([this] { if (m_actions.onPick) m_actions.onPick(); }, this);
    auto *mid = new QHBoxLayout(m_middle);
    mid->setContentsMargins(0, 0, 0, 0);
    mid->addStretch();
    auto *icon = new GlyphIcon(VeliIcons::takvim, 18, [](const AppThemeContext &c) { return c.colors().primary.shade500; }, m_middle);
    mid->addWidget(icon);
    m_text = new AppText(QString(), [](const AppThemeContext &c) {
        return c.text().bodyMedium.withWeight(700).withColor(c.colors().textPrimary);
    }, m_middle);
    m_text->setObjectName(QStringLiteral("tarihMetni"));
    mid->addWidget(m_text);
    mid->addStretch();
    row->addWidget(m_middle, 1);
    m_next = new AppIconButton(VeliIcons::chevronRight, QStringLiteral("Sonraki gün"), 20, 36, this);
    m_next->setAccessibleName(QStringLiteral("Sonraki gün"));
    connect(m_next, &QAbstractButton::clicked, this, [this] { if (m_actions.onNext) m_actions.onNext(); });
    row->addWidget(m_next);
    setDate(date, isToday);
}

void VeliTarihSeridi::setDate(QDate date, bool isToday)
{
    m_text->setText(VeliKit::tarihMetni(date));
    m_middle->setAccessibleName(m_text->text());
    m_next->setEnabled(!isToday);
}

QString VeliTarihSeridi::dateText() const { return m_text->text(); }

void VeliTarihSeridi::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(t.colors().border, 1));
    p.setBrush(t.colors().surface);
    p.drawRoundedRect(r, 12, 12);
}

// ---- VeliAktifCocukSeridi ----------------------------------------------------------------------

VeliAktifCocukSeridi::VeliAktifCocukSeridi(QWidget *parent) : ThemedWidget(parent)
{
    setObjectName(QStringLiteral("veliAktifCocukSeridi"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(10);
    m_avatar = new VeliCocukAvatar(nullptr, 32, false, this);
    row->addWidget(m_avatar);
    auto *col = new QVBoxLayout;
    col->setSpacing(0);
    m_name = new AppText(QString(), [](const AppThemeContext &c) {
        return c.text().bodyMedium.withWeight(800).withColor(c.colors().textPrimary);
    }, this);
    m_name->setObjectName(QStringLiteral("aktifCocukAdi"));
    col->addWidget(m_name);
    m_sinif = new AppText(QString(), [](const AppThemeContext &c) {
        return c.text().labelSmall.withColor(c.colors().textSecondary);
    }, this);
    col->addWidget(m_sinif);
    row->addLayout(col, 1);
    row->addWidget(new GlyphIcon(VeliIcons::degistir, 18, [](const AppThemeContext &c) { return c.colors().primary.shade500; }, this));
    auto *word = new AppText(QStringLiteral("Değiştir"), [](const AppThemeContext &c) {
        return c.text().labelMedium.withWeight(700).withColor(c.colors().primary.shade500);
    }, this);
    row->addWidget(word);
    hide();
    effect(this, [this] { follow(); });
}

void VeliAktifCocukSeridi::follow()
{
    auto c = Di::isRegistered<VeliCocuklarimController>() ? Di::findShared<VeliCocuklarimController>() : nullptr;
    const CocukRef aktif = c ? c->aktifCocuk() : nullptr;
    const int count = c ? int(c->cocuklar().size()) : 0;
    const bool shown = aktif && count >= 2;
    setVisible(shown);
    if (!shown) return;
    m_avatar->setCocuk(aktif);
    m_name->setText(aktif->fullName());
    const QString sinif = aktif->sinifAd().value_or(QString());
    m_sinif->setText(sinif);
    m_sinif->setVisible(!sinif.isEmpty());
    setAccessibleName(QStringLiteral("Aktif çocuk: ") + aktif->fullName() + QStringLiteral(", Değiştir"));
}

void VeliAktifCocukSeridi::activate() { openVeliCocukSecici(this); }

void VeliAktifCocukSeridi::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(withAlpha(t.colors().primary.shade500, 0.25), 1));
    p.setBrush(withAlpha(t.colors().primary.shade500, 0.08));
    p.drawRoundedRect(r, 12, 12);
    if (hasFocus()) {
        p.setPen(QPen(t.colors().primary.shade500, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r, 12, 12);
    }
}

void VeliAktifCocukSeridi::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
        activate();
        return;
    }
    ThemedWidget::mouseReleaseEvent(e);
}

void VeliAktifCocukSeridi::keyPressEvent(QKeyEvent *e)
{
    if (VeliKit::isActivationKey(e)) {
        activate();
        return;
    }
    ThemedWidget::keyPressEvent(e);
}

// ---- VeliDurumRozeti ---------------------------------------------------------------------------

VeliDurumRozeti::VeliDurumRozeti(const QString &label, QColor color, std::optional<char32_t> icon, QWidget *parent)
    : QWidget(parent), m_label(label), m_color(color), m_icon(icon)
{
    setObjectName(QStringLiteral("veliDurumRozeti"));
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize VeliDurumRozeti::sizeHint() const
{
    const AppThemeContext t(this);
    const QFontMetrics fm(t.text().labelSmall.withWeight(800).font());
    const int w = 10 + (m_icon ? 13 + 4 : 0) + fm.horizontalAdvance(m_label) + 10;
    return {w, std::max(22, fm.height() + 8)};
}

void VeliDurumRozeti::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(withAlpha(m_color, 0.35), 1));
    p.setBrush(withAlpha(m_color, 0.12));
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    double x = 10;
    if (m_icon) {
        AppIcons::paint(p, QRectF(x, (height() - 13) / 2.0, 13, 13), *m_icon, m_color, 13);
        x += 17;
    }
    p.setFont(t.text().labelSmall.withWeight(800).font());
    p.setPen(m_color);
    p.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, m_label);
}
