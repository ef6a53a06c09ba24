/*
 * Builds the brand row and the user row of a sidebar from Qt layouts and paints their custom parts
 * by hand. Header and footer each keep their settings struct as a member, because painting and
 * later layout passes read it again. A resize compares the widget's own width with 120 and calls
 * arrange(), which asks the struct's metrics function for sizes and switches between the wide and
 * the folded form. The constructors call arrange(true) last, once the widgets and layouts it
 * touches exist.
 */
#include "app/core/shell/role_sidebar.h"

#include "app/core/format/app_format.h"
#include "app/core/theme/app_elevation.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/hover_button.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>

RoleSidebarMetrics RoleSidebarMetrics::fromTheme(const AppThemeContext &t)
{
    // Spacings are cut to whole pixels because margins and layout gaps take ints; the tile radius
    // stays a double.
    const int xxs = int(t.spacing().xxs), xs = int(t.spacing().xs), sm = int(t.spacing().sm),
              md = int(t.spacing().md);
    // The designated initialisers must keep the field order of the struct. The narrow margins have
    // no left or right part, so the fixed 40-pixel tile gets the full width of a folded sidebar.
    return {.tileRadius = t.radius().sm,
            .brandSpacing = xs + 2,
            .brandWide = QMargins(sm, md, sm, sm),
            .brandNarrow = QMargins(0, xs, 0, xs),
            .footerGap = xs,
            .userSpacingWide = xs,
            .userSpacingNarrow = xxs};
}

namespace {

class LogoTile : public QWidget {
public:
    LogoTile(const RoleSidebarBrand &brand, QWidget *parent) : QWidget(parent), m_brand(brand) { setFixedSize(40, 40); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The theme and the metrics are looked up on each paint, so a repaint is enough to pick up
        // changed colours or radius.
        const AppThemeContext t(this);
        const double radius = m_brand.metrics(t).tileRadius;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(rect());
        // The shadow is painted before the fill, which then covers the part of it lying under the
        // tile.
        if (m_brand.raised) ComponentPaint::boxShadows(p, r, radius, t.elevation().level1.shadows);
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, t.colors().primary.shade500);
        g.setColorAt(1, m_brand.raised ? t.colors().secondary.shade400 : t.colors().primary.shade300);
        QPainterPath path;
        path.addRoundedRect(r, radius, radius);
        p.fillPath(path, g);
        AppIcons::paint(p, r, m_brand.glyph, Qt::white, 22);
    }

private:
    // A reference, not a copy: it must point to the header's own m_brand, which lives as long as
    // the header does.
    const RoleSidebarBrand &m_brand;
};

} // namespace

// Stays outside the unnamed namespace because the class header declares this type at global scope
// for RoleSidebarFooter::m_avatar; moved inside, it would be a different type.
class RoleSidebarAvatar : public QWidget {
public:
    explicit RoleSidebarAvatar(QWidget *parent) : QWidget(parent) { setFixedSize(32, 32); }
    void setLetter(const QString &l) { m_letter = l; update(); }
    QString letter() const { return m_letter; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // No pen while the disc is drawn, or it would get an outline; the white pen set further
        // down is for the letter.
        p.setPen(Qt::NoPen);
        p.setBrush(t.colors().primary.shade500);
        p.drawEllipse(rect());
        p.setFont(t.text().labelSmall.withWeight(800).font());
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, m_letter);
    }

private:
    QString m_letter;
};

// ---- RoleSidebarHeader -------------------------------------------------------------------------

RoleSidebarHeader::RoleSidebarHeader(RoleSidebarBrand brand, QWidget *parent)
    : QWidget(parent), m_brand(std::move(brand))
{
    setObjectName(m_brand.objectName);
    m_row = new QHBoxLayout(this);
    // Takes the member, not the constructor's parameter: the parameter has been moved from and
    // ends with the constructor, while the tile keeps a reference.
    m_tile = new LogoTile(m_brand, this);
    m_row->addWidget(m_tile);
    m_texts = new QWidget(this);
    auto *v = new QVBoxLayout(m_texts);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(new AppText(QStringLiteral("Zivezov Idar"), [](const AppThemeContext &c) {
        return c.text().titleSmall.withWeight(800).withColor(c.colors().textPrimary);
    }, m_texts));
    v->addWidget(new AppText(m_brand.subtitle, [](const AppThemeContext &c) {
        return c.text().labelSmall.withWeight(600).withColor(c.colors().textTertiary);
    }, m_texts));
    m_row->addWidget(m_texts, 1);
    arrange(true);
}

void RoleSidebarHeader::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Exactly 120 is still wide, 119 folds.
    arrange(width() >= 120);
}

void RoleSidebarHeader::arrange(bool wide)
{
    const RoleSidebarMetrics m = m_brand.metrics(AppThemeContext(this));
    m_texts->setVisible(wide);
    m_row->setSpacing(m.brandSpacing);
    if (wide) {
        m_row->setContentsMargins(m.brandWide);
        // An empty alignment undoes the centring set by the folded form, so the tile goes back to
        // its normal place in the row.
        m_row->setAlignment(m_tile, Qt::Alignment());
        // The tooltip stands in for the hidden texts, so it is cleared while they are visible.
        m_tile->setToolTip(QString());
    } else {
        m_row->setContentsMargins(m.brandNarrow);
        m_row->setAlignment(m_tile, Qt::AlignHCenter);
        m_tile->setToolTip(QStringLiteral("Zivezov Idar — ") + m_brand.subtitle);
    }
}

// ---- RoleSidebarFooter -------------------------------------------------------------------------

RoleSidebarFooter::RoleSidebarFooter(RoleSidebarUser user, QWidget *parent)
    : QWidget(parent), m_user(std::move(user))
{
    setObjectName(m_user.objectName);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_line = new QWidget(this);
    m_line->setFixedHeight(1);
    m_line->setObjectName(QStringLiteral("footerLine"));
    outer->addWidget(m_line);
    outer->addSpacing(m_user.metrics(AppThemeContext(this)).footerGap);
    // A plain QBoxLayout, because arrange() changes its direction at run time.
    m_box = new QBoxLayout(QBoxLayout::LeftToRight);
    outer->addLayout(m_box);
    m_avatar = new RoleSidebarAvatar(this);
    m_box->addWidget(m_avatar, 0, Qt::AlignCenter);
    m_texts = new QWidget(this);
    auto *v = new QVBoxLayout(m_texts);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    m_name = new AppText(QString(), [](const AppThemeContext &c) {
        return c.text().bodySmall.withWeight(700).withColor(c.colors().textPrimary);
    }, m_texts);
    m_name->setObjectName(QStringLiteral("footerName"));
    v->addWidget(m_name);
    v->addWidget(new AppText(m_user.roleLabel, [](const AppThemeContext &c) {
        return c.text().labelSmall.withColor(c.colors().textTertiary);
    }, m_texts));
    m_box->addWidget(m_texts, 1);
    m_logout = new AppIconButton(Lucide::logOut, QStringLiteral("Çıkış"), 18, 32, this);
    m_logout->setObjectName(m_user.logoutObjectName);
    m_logout->setColorFn([](const AppThemeContext &c, bool) { return c.colors().textTertiary; });
    // The callback is optional, and calling an empty std::function would throw, hence the test.
    connect(m_logout, &QAbstractButton::clicked, this, [this] { if (m_user.logout) m_user.logout(); });
    m_box->addWidget(m_logout, 0, Qt::AlignCenter);
    arrange(true);
}

void RoleSidebarFooter::setName(const QString &name)
{
    m_name->setText(name);
    // Updates text and avatar together. The letter is the capital of the first character, so a
    // name starting with "i" gives "İ"; an empty name gives the fallback letter.
    m_avatar->setLetter(name.isEmpty() ? m_user.fallbackLetter : AppFormat::upper(name.left(1)));
}

QString RoleSidebarFooter::name() const { return m_name->text(); }

QString RoleSidebarFooter::letter() const { return m_avatar->letter(); }

void RoleSidebarFooter::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    arrange(width() >= 120);
}

void RoleSidebarFooter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // m_line only reserves a one-pixel row in the layout and paints nothing itself. As it is a
    // direct child, its geometry is already in this widget's coordinates.
    p.fillRect(m_line->geometry(), AppThemeContext(this).colors().divider);
}

void RoleSidebarFooter::arrange(bool wide)
{
    const RoleSidebarMetrics m = m_user.metrics(AppThemeContext(this));
    m_texts->setVisible(wide);
    // Folded, the row becomes a column with the avatar above the logout button; the hidden texts
    // between them take no room.
    m_box->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_box->setSpacing(wide ? m.userSpacingWide : m.userSpacingNarrow);
}
