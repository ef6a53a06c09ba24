/*
 * Turns two fixed tables of entries into the dashboard's launcher sections. A section builder puts
 * a heading over a grid and makes one card per entry, each holding a callback that hands its own
 * entry to the common open step. That step looks at the route: an empty one switches the shell's
 * tab through the shared navigation controller, anything else is pushed as a page. A card paints
 * its background, icon and pressed state itself, while its label is a child widget; the layout has
 * to place the label first, because the painted icon of a quick card is positioned from it.
 */
#include "app/modules/kres/widgets/kres_dashboard_launchers.h"

#include "app/core/format/app_format.h"
#include "app/core/theme/app_elevation.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/focus_ring.h"
#include "app/core/ui/kit/app_aspect_grid.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/kres/navigation/kres_nav.h"
#include "app/modules/kres/navigation/kres_nav_controller.h"
#include "app/core/ui/button_accessibility.h"
#include "app/modules/kres/widgets/kres_icons.h"
#include "app/routes/kres/kres_routes.h"
#include "platform/reactive/di.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <QPointer>
#include <QVBoxLayout>

namespace {

// Fills one table row. Without a route the entry becomes a tab switch in open(), and without a
// title the page takes the card's own label: "Personel" opens as "Personel", while "Ödemeler"
// carries the separate title "Veli Ödemeleri".
KresLauncherEntry entry(const char *label, char32_t icon, KresScaleOf scale, const QString &route = {},
                        const char *title = nullptr)
{
    KresLauncherEntry e;
    e.label = QString::fromUtf8(label);
    e.icon = icon;
    e.scale = scale;
    e.route = route;
    e.title = title ? QString::fromUtf8(title) : e.label;
    return e;
}

// Used both for the space the layout reserves and for the square that is painted, so the label
// cannot slide under the icon when this changes.
constexpr int kIconBox = 36;

} // namespace

// ---- KresLauncherCard ---------------------------------------------------------------------------

KresLauncherCard::KresLauncherCard(Kind kind, const KresLauncherEntry &entry, std::function<void()> onTap, QWidget *parent)
    : ThemedWidget(parent), m_kind(kind), m_entry(entry), m_onTap(std::move(onTap))
{
    setObjectName(kind == Kind::quick ? QStringLiteral("kresQuickCard") : QStringLiteral("kresMenuCard"));
    ButtonAccessibility::mark(this, entry.label);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_TranslucentBackground);
    auto *row = new QHBoxLayout(this);
    row->setSpacing(AppGap::xsSm());
    // The icon square is painted; the spacer holds its place.
    const bool quick = kind == Kind::quick;
    row->setContentsMargins(quick ? AppGap::sm() : AppGap::smMd(), quick ? AppGap::xs() : AppGap::sm(), quick ? AppGap::sm() : AppGap::sm(), quick ? AppGap::xs() : AppGap::xsSm());
    // Stretches on both sides keep icon and label together in the middle of a quick card. A menu
    // card has neither; its label gets stretch 1 instead and takes the remaining width, which
    // gives it room to wrap.
    if (quick) row->addStretch();
    row->addSpacing(kIconBox);
    m_text = new AppText(entry.label, [quick](const AppThemeContext &t) {
        const TextStyle s = t.text().labelLarge.withWeight(700);
        return quick ? s.withColor(Qt::white) : s.withColor(t.colors().textPrimary);
    }, this);
    if (!quick) {
        m_text->setWrap(true);
        m_text->setMaxLines(2);
    }
    row->addWidget(m_text, quick ? 0 : 1);
    if (quick) row->addStretch();
    setMinimumHeight(quick ? 52 : 60);
}

void KresLauncherCard::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    // The entry stores a pointer to a member, not colours, so the scale is looked up in the theme
    // current at this paint and a theme change needs no rebuilt entry.
    const ColorScale &scale = t.colors().*(m_entry.scale);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    const double radius = t.radius().md;
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    // The shadow goes first: the card's fill then covers whatever part of it falls inside the
    // outline.
    ComponentPaint::boxShadows(p, r, radius, t.elevation().level1.shadows);
    // The icon follows the label's laid-out position, ending 10 to the left of it: a label
    // starting at 100 puts the 36-wide square at 54 to 90. In height it is centred on the card, so
    // a card 60 high has it from 12 to 48.
    const QRect textRect = m_text->geometry();
    QRectF iconRect(textRect.left() - 10 - kIconBox, r.center().y() - kIconBox / 2.0, kIconBox, kIconBox);
    if (m_kind == Kind::quick) {
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, scale.shade600);
        g.setColorAt(1, scale.shade400);
        p.fillPath(path, g);
        QPainterPath icon;
        icon.addRoundedRect(iconRect, 10, 10);
        p.fillPath(icon, withAlpha(Qt::white, 0.22));
        AppIcons::paint(p, iconRect, m_entry.icon, Qt::white, 20);
    } else {
        p.fillPath(path, t.colors().surface);
        p.save();
        // The clip makes the 3-high strip follow the rounded top corners. Saving and restoring
        // around it keeps the clip away from the icon, the pressed tint and the focus ring drawn
        // later.
        p.setClipPath(path);
        QLinearGradient strip(r.topLeft(), r.topRight());
        strip.setColorAt(0, scale.shade500);
        strip.setColorAt(1, withAlpha(scale.shade500, 0.4));
        p.fillRect(QRectF(r.left(), r.top(), r.width(), 3), strip);
        p.restore();
        // A menu card's icon ignores the label and sits 14 from the left edge, so the icons line
        // up from card to card.
        iconRect.moveLeft(14);
        QPainterPath icon;
        icon.addRoundedRect(iconRect, 10, 10);
        p.fillPath(icon, withAlpha(scale.shade500, 0.14));
        AppIcons::paint(p, iconRect, m_entry.icon, scale.shade600, 20);
    }
    // Lies over the background and the icon, but not over the label: a child widget is painted
    // after its parent.
    if (m_pressed) p.fillPath(path, withAlpha(t.colors().textPrimary, 0.08));
    if (hasFocus()) FocusRing::paint(p, path, t, m_kind == Kind::quick ? scale.shade600 : t.colors().surface);
}

// A press only shows the pressed tint. The action waits for the release, so it can still be called
// off.
void KresLauncherCard::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        m_pressed = true;
        update();
    }
    ThemedWidget::mousePressEvent(e);
}

void KresLauncherCard::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        m_pressed = false;
        update();
        // Qt sends the release to the card that took the press even when the pointer has left it,
        // so the tint is cleared in either case, but the action runs only if the pointer is still
        // inside. The pressed state is reset before the action, which may change the page.
        if (rect().contains(e->position().toPoint())) activate();
        return;
    }
    ThemedWidget::mouseReleaseEvent(e);
}

void KresLauncherCard::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
        activate();
        return;
    }
    ThemedWidget::keyPressEvent(e);
}

// ---- KresDashboardLaunchers ---------------------------------------------------------------------

const QList<KresLauncherEntry> &KresDashboardLaunchers::quickActions()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The first entry has no route and therefore takes the tab branch of open().
    static const QList<KresLauncherEntry> table = {
        entry("Çocuklar", KresIcons::cocuklar, &AppColors::primary),
        entry("Ön Kayıt", KresIcons::onKayit, &AppColors::secondary, AppRoutes::kresOnKayit, "Ön Kayıt"),
        entry("Duyuru", KresIcons::duyurular, &AppColors::info, AppRoutes::kresDuyurular, "Duyurular"),
        entry("Ödemeler", KresIcons::finans, &AppColors::warning, AppRoutes::kresOdemeler, "Veli Ödemeleri"),
    };
    return table;
}

const QList<KresLauncherEntry> &KresDashboardLaunchers::menu()
{
    using C = AppColors;
    // A title is given where the page needs more than the card can show, as with "Kâr-Zarar",
    // which opens as "Kâr-Zarar & Nakit Akış"; the plain entries reuse their label.
    static const QList<KresLauncherEntry> table = {
        entry("Sınıflar", KresIcons::islemler, &C::primary, AppRoutes::kresSiniflar),
        entry("Personel", KresIcons::personel, &C::secondary, AppRoutes::kresPersonel),
        entry("Öğretmenler", KresIcons::ogretmenler, &C::info, AppRoutes::kresOgretmenler),
        entry("Veliler", KresIcons::toplantilar, &C::success, AppRoutes::kresVeliler),
        entry("Ders Programı", KresIcons::dersProgrami, &C::primary, AppRoutes::kresDersProgrami),
        entry("Yemek Menüsü", KresIcons::yemek, &C::warning, AppRoutes::kresYemekMenu),
        entry("Etkinlikler", KresIcons::etkinlik, &C::secondary, AppRoutes::kresEtkinlikler),
        entry("Sağlık", KresIcons::saglik, &C::danger, AppRoutes::kresSaglik),
        entry("Servis", KresIcons::servis, &C::info, AppRoutes::kresServis),
        entry("Olay / Kaza", KresIcons::olayDefteri, &C::danger, AppRoutes::kresOlayDefteri, "Olay / Kaza Defteri"),
        entry("Uyumluluk / Denetim", Lucide::shieldCheck, &C::success, AppRoutes::kresUyumluluk, "Uyumluluk & Denetim"),
        entry("Kâr-Zarar", KresIcons::finansRapor, &C::primary, AppRoutes::kresKarZarar, "Kâr-Zarar & Nakit Akış"),
        entry("Aday & Bekleme", Lucide::clipboardList, &C::secondary, AppRoutes::kresAday, "Aday & Bekleme Listesi"),
        entry("Dönem Yenileme", Lucide::refreshCw, &C::info, AppRoutes::kresDonemYenileme, "Dönem / Kayıt Yenileme"),
        entry("Erken Uyarı", Lucide::triangleAlert, &C::warning, AppRoutes::kresErkenUyari, "Erken Uyarı"),
    };
    return table;
}

void KresDashboardLaunchers::open(QWidget *context, const KresLauncherEntry &e)
{
    if (e.route.isEmpty()) {
        // The controller is looked up at the moment of the tap; if none is found, the tap has no
        // effect.
        if (auto nav = Di::findShared<KresNavController>()) nav->goCocuklar();
        return;
    }
    auto navigation = KresNav::push(context, e.route, e.title, {.icon = e.icon});
    Q_UNUSED(navigation)
}

QWidget *KresDashboardLaunchers::heading(const QString &text, QWidget *parent)
{
    // Turkish capitals: "Yönetim" reads "YÖNETİM".
    auto *h = new AppText(AppFormat::upper(text), [](const AppThemeContext &t) {
        return t.text().labelMedium.withWeight(800).withLetterSpacing(0.8).withColor(t.colors().textTertiary);
    }, parent);
    // Assistive tools get the heading in its ordinary spelling, not the capitals that are drawn.
    h->setAccessibleName(text);
    return h;
}

namespace {

QWidget *section(const QString &title, KresLauncherCard::Kind kind, const QList<KresLauncherEntry> &entries,
                 AppAspectGrid::ShapeFn shape, const char *objectName, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setAttribute(Qt::WA_TranslucentBackground);
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppGap::xsSm());
    col->addWidget(KresDashboardLaunchers::heading(title, box));
    QList<QWidget *> cards;
    // The callbacks watch the section without owning it: should it be destroyed first, they read
    // null and not a dangling pointer. Each one also copies its entry, so it does not depend on
    // the list passed in.
    QPointer<QWidget> ctx(box);
    for (const KresLauncherEntry &e : entries)
        cards << new KresLauncherCard(kind, e, [ctx, e] { KresDashboardLaunchers::open(ctx, e); });
    auto *grid = new AppAspectGrid(std::move(shape), cards, AppGap::sm(), box);
    grid->setObjectName(QString::fromLatin1(objectName) + QStringLiteral("Grid"));
    col->addWidget(grid);
    return box;
}

} // namespace

QWidget *KresDashboardLaunchers::quickSection(QWidget *parent)
{
    return section(QStringLiteral("Hızlı Eylemler"), KresLauncherCard::Kind::quick, quickActions(),
                   [](DeviceType d) {
                       if (d == DeviceType::mobile) return AppAspectGrid::Shape{2, 2.5};
                       return AppAspectGrid::Shape{4, 3.2};
                   },
                   "kresQuickActions", parent);
}

QWidget *KresDashboardLaunchers::menuSection(QWidget *parent)
{
    return section(QStringLiteral("Yönetim"), KresLauncherCard::Kind::menu, menu(),
                   [](DeviceType d) {
                       // Fifteen entries make eight rows in two columns with one card in the last,
                       // five full rows in three columns, and four rows in four columns with three
                       // cards in the last.
                       if (d == DeviceType::mobile) return AppAspectGrid::Shape{2, 1.75};
                       if (d == DeviceType::tablet) return AppAspectGrid::Shape{3, 2.3};
                       return AppAspectGrid::Shape{4, 2.6};
                   },
                   "kresMainMenu", parent);
}
