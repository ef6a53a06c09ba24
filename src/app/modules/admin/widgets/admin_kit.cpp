#include "app/modules/admin/widgets/admin_kit.h"

#include "app/core/format/app_format.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/app_button.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/button_accessibility.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_page_scaffold.h"
#include "app/modules/admin/navigation/admin_nav.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
QFont styled(const TextStyle &s, int weight, double size)
{
    TextStyle t = s;
    t.weight = weight;
    t.size = size;
    return t.font();
}

} // namespace

// ---- AdminCard -----------------------------------------------------------------------------------

AdminCard::AdminCard(QWidget *child, QMargins padding, std::function<void()> onTap, std::optional<QColor> fill,
                     std::optional<GradientSpec> gradient, QWidget *parent)
    : AppCard(child, AppCardOptions{.insets = padding, .onTap = std::move(onTap), .color = fill,
                                    .gradient = std::move(gradient), .ripple = true},
              parent)
{
}

// ---- AdminActionButton ---------------------------------------------------------------------------

AdminActionButton::AdminActionButton(char32_t icon, const QString &label, const QColor &color,
                                     std::function<void()> onTap, QWidget *parent)
    : HoverButton(parent), m_icon(icon), m_color(color)
{
    setText(label);
    setAccessibleName(label);
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { if (onTap) onTap(); });
}

QSize AdminActionButton::sizeHint() const
{
    const AppThemeContext t(this);
    const QFontMetrics fm(styled(t.text().labelMedium, 600, 12));
    return {44 + 8 + fm.horizontalAdvance(text()) + 8, 44 + 16};
}

void AdminActionButton::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isHovered()) {
        p.setPen(Qt::NoPen);
        p.setBrush(t.colors().hover);
        p.drawRoundedRect(QRectF(rect()), 4, 4);
    }
    const QRectF circle(4, (height() - 44) / 2.0, 44, 44);
    p.setPen(Qt::NoPen);
    p.setBrush(m_color);
    p.drawEllipse(circle);
    AppIcons::paint(p, circle, m_icon, Qt::white, 20);
    p.setFont(styled(t.text().labelMedium, 600, 12));
    p.setPen(t.colors().textPrimary);
    const QRectF label(circle.right() + 8, 0, width() - circle.right() - 12, height());
    p.drawText(label, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, text());
}

// ---- AdminSectionHeader --------------------------------------------------------------------------

AdminSectionHeader::AdminSectionHeader(const QString &title, const QString &actionLabel,
                                       std::function<void()> onAction, QWidget *parent)
    : ThemedWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppGap::md(), AppGap::sm(), AppGap::sm(), AppGap::sm());
    auto *baslik = new AppText(AppFormat::upper(title), [](const AppThemeContext &t) {
        return t.text().titleMedium.withWeight(800).withSize(16).withLetterSpacing(0.5).withColor(Qt::white);
    }, this);
    row->addWidget(baslik, 1);
    auto *aksiyon = new AppButton(actionLabel + QStringLiteral("  ›"), AppButton::Variant::text, this);
    aksiyon->setAccessibleName(actionLabel);
    aksiyon->setFillColor(Qt::white);
    connect(aksiyon, &QAbstractButton::clicked, this, [onAction = std::move(onAction)] { if (onAction) onAction(); });
    row->addWidget(aksiyon);
}

void AdminSectionHeader::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0, t.colors().secondary.shade500);
    g.setColorAt(1, t.colors().secondary.shade300);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(ComponentPaint::roundedRect(QRectF(rect()), 12, 12, 0, 0));
}

// ---- AdminSectionLabel ---------------------------------------------------------------------------

AdminSectionLabel::AdminSectionLabel(const QString &text, std::optional<QMargins> padding, QWidget *parent)
    : AppSectionLabel(AppFormat::upper(text), padding.value_or(QMargins(AppGap::lg(), AppGap::md(), AppGap::lg(), AppGap::xs())), parent)
{
}

// ---- AdminListTile -------------------------------------------------------------------------------

AdminListTile::AdminListTile(char32_t icon, const QString &title, std::optional<QString> subtitle,
                             std::function<void()> onTap, QWidget *parent)
    : AppListTile(icon, title, std::move(subtitle), std::move(onTap), parent)
{
}

// ---- AdminPrimaryButton --------------------------------------------------------------------------

AdminPrimaryButton::AdminPrimaryButton(const QString &label, char32_t icon, std::function<void()> onTap,
                                       QWidget *parent)
    : AppPrimaryButton(label, icon, std::move(onTap), AppPrimaryButtonOptions{.radius = 26, .softShadow = true},
                       parent)
{
}

// ---- AdminDateBox --------------------------------------------------------------------------------

AdminDateBox::AdminDateBox(const QString &month, const QString &day, const QString &year, QWidget *parent)
    : ThemedWidget(parent), m_month(AppFormat::upper(month)), m_day(day), m_year(year)
{
    setFixedWidth(60);
    setAccessibleName(QStringList{m_day, m_month, m_year}.join(QLatin1Char(' ')).trimmed());
}

namespace {
QString ayKisaltmasi(const QDate &date)
{
    static const char *const aylar[] = {"OCA", "ŞUB", "MAR", "NIS", "MAY", "HAZ",
                                        "TEM", "AĞU", "EYL", "EKI", "KAS", "ARA"};
    return QString::fromUtf8(aylar[date.month() - 1]);
}
QString gunu(const QDate &date) { return QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0')); }
} // namespace

AdminDateBox *AdminDateBox::of(const std::optional<QDate> &date, QWidget *parent)
{
    if (!date || !date->isValid()) return new AdminDateBox(QString(), QStringLiteral("—"), QString(), parent);
    return new AdminDateBox(ayKisaltmasi(*date), gunu(*date), QString::number(date->year()), parent);
}

QString AdminDateBox::metni(const std::optional<QDate> &date)
{
    if (!date || !date->isValid()) return QStringLiteral("—");
    return gunu(*date) + QLatin1Char(' ') + ayKisaltmasi(*date) + QLatin1Char(' ') + QString::number(date->year());
}

QSize AdminDateBox::sizeHint() const { return {60, 62}; }

void AdminDateBox::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(t.colors().border, 1));
    p.setBrush(t.colors().surface);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    const QRectF inner = QRectF(rect()).adjusted(4, 4, -4, -4);
    const double h = inner.height();
    p.setPen(t.colors().textTertiary);
    p.setFont(styled(t.text().labelSmall, 700, 11));
    p.drawText(QRectF(inner.left(), inner.top(), inner.width(), h * 0.28), Qt::AlignCenter, m_month);
    p.setPen(t.colors().textPrimary);
    p.setFont(styled(t.text().titleLarge, 800, 18));
    p.drawText(QRectF(inner.left(), inner.top() + h * 0.28, inner.width(), h * 0.44), Qt::AlignCenter, m_day);
    p.setPen(t.colors().textTertiary);
    p.setFont(styled(t.text().labelSmall, 400, 11));
    p.drawText(QRectF(inner.left(), inner.top() + h * 0.72, inner.width(), h * 0.28), Qt::AlignCenter, m_year);
}

// ---- AdminHeaderTabs -----------------------------------------------------------------------------

namespace {
class HeaderTab : public HoverButton {
public:
    HeaderTab(const QString &label, QWidget *parent) : HoverButton(parent)
    {
        setText(label);
        setAccessibleName(label);
        setCheckable(true);
        setFocusRing(true);
    }
    QSize sizeHint() const override { return {80, 8 + 20 + 8 + 3}; }
    QSize minimumSizeHint() const override { return {40, 39}; }

protected:
    void nextCheckState() override {}
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool on = isChecked();
        p.setFont(styled(t.text().bodyMedium, on ? 800 : 600, 14));
        p.setPen(on ? t.colors().textPrimary : t.colors().textTertiary);
        const QRectF label(4, 8, width() - 8, height() - 8 - 3 - 8);
        p.drawText(label, Qt::AlignCenter, p.fontMetrics().elidedText(text(), Qt::ElideRight, int(label.width())));
        if (on) {
            p.setPen(Qt::NoPen);
            p.setBrush(t.colors().primary.shade500);
            p.drawRoundedRect(QRectF(12, height() - 3, width() - 24, 3), 2, 2);
        }
    }
};
} // namespace

AdminHeaderTabs::AdminHeaderTabs(const QStringList &labels, int selected, std::function<void(int)> onSelect,
                                 QWidget *parent)
    : QWidget(parent), m_selected(selected)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, AppGap::xs(), 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < labels.size(); ++i) {
        auto *tab = new HeaderTab(labels[i], this);
        connect(tab, &QAbstractButton::clicked, this, [onSelect, i] { if (onSelect) onSelect(i); });
        row->addWidget(tab, 1);
        m_tabs.append(tab);
    }
    setSelected(selected);
}

void AdminHeaderTabs::setSelected(int selected)
{
    m_selected = selected;
    for (int i = 0; i < m_tabs.size(); ++i) m_tabs[i]->setChecked(i == selected);
}

// ---- adminRowGroup -------------------------------------------------------------------------------

namespace {
class Divider : public ThemedWidget {
public:
    Divider(int indent, QWidget *parent) : ThemedWidget(parent), m_indent(indent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(QRect(m_indent, 0, width() - m_indent, 1), AppThemeContext(this).colors().border);
    }

private:
    int m_indent;
};
} // namespace

QWidget *adminRowGroup(const QList<QWidget *> &rows, int indent)
{
    auto *inner = new QWidget;
    auto *col = new QVBoxLayout(inner);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    for (int i = 0; i < rows.size(); ++i) {
        if (i > 0) col->addWidget(new Divider(indent, inner));
        col->addWidget(rows[i]);
    }
    return new AdminCard(inner, QMargins());
}

// ---- the page frame and text helpers -------------------------------------------------------------

void adminSayfa(AppPageScaffold *page, const QString &title, const QString &subtitle, std::optional<AdminPage> place,
                const QList<HeaderAction> &actions, QWidget *body)
{
    page->setTitle(title);
    page->setSubtitle(subtitle);
    page->setInlineHeader(true);
    page->setActions(actions);
    page->setBody(body);
    if (place && !actions.isEmpty()) AdminHeaderActions::attach(page, *place, actions);
}

namespace AdminStil {

std::function<TextStyle(const AppThemeContext &)> kalin(double size)
{
    return [size](const AppThemeContext &t) {
        return t.text().bodyMedium.withSize(size).withWeight(700).withColor(t.colors().textPrimary);
    };
}

std::function<TextStyle(const AppThemeContext &)> soluk(double size)
{
    return [size](const AppThemeContext &t) {
        return t.text().bodySmall.withSize(size).withColor(t.colors().textTertiary);
    };
}

std::function<TextStyle(const AppThemeContext &)> renkli(const QColor &color, double size, int weight)
{
    return [color, size, weight](const AppThemeContext &t) {
        return t.text().bodyMedium.withSize(size).withWeight(weight).withColor(color);
    };
}

HeaderAction yenile(std::function<void()> onTap)
{
    return HeaderAction::icon(Lucide::refreshCw, QStringLiteral("Yenile"), std::move(onTap));
}

QString zaman(const std::optional<QDateTime> &t)
{
    if (!t || !t->isValid()) return QStringLiteral("—");
    return t->toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

} // namespace AdminStil

// ---- AdminSwitch ---------------------------------------------------------------------------------

AdminSwitch::AdminSwitch(const QString &name, bool on, std::function<void()> onTap, QWidget *parent)
    : HoverButton(parent), m_on(on)
{
    setAccessibleName(name);
    setCheckable(true);
    setChecked(on);
    connect(this, &QAbstractButton::clicked, this, [this, onTap = std::move(onTap)] {
        setChecked(m_on);   // the page moves it once the change is accepted
        if (onTap) onTap();
    });
}

void AdminSwitch::setOn(bool on)
{
    m_on = on;
    setChecked(on);
    update();
}

void AdminSwitch::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(isEnabled() ? 1.0 : 0.5);
    const QRectF track(2, (height() - 22) / 2.0, 40, 22);
    p.setPen(Qt::NoPen);
    p.setBrush(m_on ? t.colors().primary.shade500 : t.colors().borderStrong);
    p.drawRoundedRect(track, 11, 11);
    p.setBrush(Qt::white);
    const double x = m_on ? track.right() - 20 : track.left() + 2;
    p.drawEllipse(QRectF(x, track.top() + 2, 18, 18));
}
