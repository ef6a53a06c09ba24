/*
 * Builds the hub page of the nursery module: count cards at the top, a wrapping grid of shortcut
 * tiles, and a card of operational figures. The constructor looks up the shared controller, govde
 * assembles the body from it, and two load regions each turn the same c->ozet into widgets through
 * a builder function. The shortcuts come from a fixed table and don't depend on that load. Two
 * static tables drive the tiles and the summary rows, so a new entry there appears on the page
 * without further layout code. Colours are stored as functions of the theme and resolved when
 * needed.
 */
#include "app/modules/kres/views/kres_kullanici_hub_view.h"

#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/responsive/breakpoints.h"
#include "app/core/responsive/responsive_layout.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/color_scale.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_stat_card.h"
#include "app/modules/kres/controllers/kres_kullanici_hub_controller.h"
#include "app/modules/kres/navigation/kres_nav.h"
#include "app/modules/kres/widgets/finans_components.h"
#include "app/modules/kres/widgets/kres_icons.h"
#include "platform/reactive/di.h"
#include "platform/router/router.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include "app/routes/kres/kres_routes.h"

namespace {

using ColorFn = std::function<QColor(const AppThemeContext &)>;

namespace Glyph {
inline constexpr char32_t sinif = 0xE3E6;        // school
inline constexpr char32_t basvuru = 0xE1A1;      // user-plus
inline constexpr char32_t asi = 0xE2F1;          // syringe
inline constexpr char32_t doluluk = 0xE1BE;      // gauge
inline constexpr char32_t hizli = 0xE104;        // layout-grid
inline constexpr char32_t ozet = 0xE08A;         // clipboard-list
inline constexpr char32_t veli = 0xE1A3;         // users
inline constexpr char32_t ogretmen = 0xE233;     // graduation-cap
} // namespace Glyph

// One entry of the shortcut grid. renk is a function, not a colour, because the table holding it
// lives as long as the program while the theme is known when a tile paints.
struct Kisayol {
    QString etiket;
    QString route;
    char32_t icon;
    ColorFn renk;
};

// The list is built on the first call and then shared by reference; its order is the order of the
// tiles on the page.
const QList<Kisayol> &kisayollar()
{
    namespace I = KresIcons;
    static const QList<Kisayol> list{
        {QStringLiteral("Çocuklar"), AppRoutes::kresCocuklar, I::cocuklar,
         [](const AppThemeContext &c) { return c.colors().primary.shade500; }},
        {QStringLiteral("Veliler"), AppRoutes::kresVeliler, Glyph::veli,
         [](const AppThemeContext &c) { return c.colors().warning.shade500; }},
        {QStringLiteral("Öğretmenler"), AppRoutes::kresOgretmenler, Glyph::ogretmen,
         [](const AppThemeContext &c) { return c.colors().info.shade500; }},
        {QStringLiteral("Sınıflar"), AppRoutes::kresSiniflar, I::islemler,
         [](const AppThemeContext &c) { return c.colors().textTertiary; }},
        {QStringLiteral("Ön Kayıt"), AppRoutes::kresOnKayit, I::onKayit,
         [](const AppThemeContext &c) { return c.colors().success.shade500; }},
        {QStringLiteral("Devamsızlık"), AppRoutes::kresDevamsizlik, I::devamsizlik,
         [](const AppThemeContext &c) { return c.colors().warning.shade500; }},
        {QStringLiteral("Sağlık"), AppRoutes::kresSaglik, I::saglik,
         [](const AppThemeContext &c) { return c.colors().danger.shade500; }},
        {QStringLiteral("Görüşmeler"), AppRoutes::kresGorusmeler, I::gorusmeler,
         [](const AppThemeContext &c) { return c.colors().primary.shade600; }},
        {QStringLiteral("Kadromuz"), AppRoutes::kresKadromuz, I::cocuklar,
         [](const AppThemeContext &c) { return c.colors().primary.shade600; }},
    };
    return list;
}

// One line of the operational summary. key does two jobs: it looks the figure up in the loaded
// summary and tells degerMetni how to write it.
struct OzetSatiri {
    QString key;
    QString etiket;
    char32_t icon;
    ColorFn renk;
};

// Row order on the page follows this list. The key "doluluk_yuzde" must stay the same as the one
// tested in degerMetni, or the occupancy loses its percent sign.
const QList<OzetSatiri> &ozetSatirlari()
{
    namespace I = KresIcons;
    static const QList<OzetSatiri> list{
        {QStringLiteral("bekleyen_basvuru"), QStringLiteral("Bekleyen Başvuru"), Glyph::basvuru,
         [](const AppThemeContext &c) { return c.colors().warning.shade500; }},
        {QStringLiteral("bugun_devamsiz"), QStringLiteral("Bugünkü Devamsızlık"), I::devamsizlik,
         [](const AppThemeContext &c) { return c.colors().danger.shade500; }},
        {QStringLiteral("bugun_gorusme"), QStringLiteral("Bugünkü Görüşme"), I::gorusmeler,
         [](const AppThemeContext &c) { return c.colors().info.shade500; }},
        {QStringLiteral("yaklasan_asi"), QStringLiteral("Yaklaşan Aşı (30 gün)"), Glyph::asi,
         [](const AppThemeContext &c) { return c.colors().primary.shade500; }},
        {QStringLiteral("doluluk_yuzde"), QStringLiteral("Kapasite Doluluğu"), Glyph::doluluk,
         [](const AppThemeContext &c) { return c.colors().primary.shade600; }},
    };
    return list;
}

// Opens a shortcut's page inside the current tab on wide windows, as a route on narrow ones.
void ac(QWidget *context, const Kisayol &k)
{
    // The width is tested at the moment of the tap, so a window resized after the page was built
    // still opens the shortcut in the way that suits its present size.
    if (!ResponsiveContext::isMobile(context)) {
        auto navigation = KresNav::push(context, k.route, k.etiket, {.icon = k.icon});
        Q_UNUSED(navigation)
        return;
    }
    auto navigation = Router::toNamed(k.route);
    Q_UNUSED(navigation)
}

// One shortcut: a tinted plate with the icon over the label, in a bordered tile 140 wide.
class KisayolKutusu : public ThemedWidget {
public:
    // Keeps its own copy of the shortcut, since both painting and tapping need it after the
    // constructor has returned.
    KisayolKutusu(const Kisayol &k, QWidget *parent) : ThemedWidget(parent), m_k(k)
    {
        m_onTap = [this] { ac(this, m_k); };
        setObjectName(QStringLiteral("hubKisayol"));
        setAccessibleName(k.etiket);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        // The size has to be fixed before the tile goes into SarmaSira, which reads size() to
        // place it and never resizes it.
        setFixedSize(140, 92);
        auto *col = new QVBoxLayout(this);
        // Adds up to 52: 12 above the plate, the 32 high plate and 8 below it. These must agree
        // with the plate rectangle in paintEvent, otherwise the label runs into the icon or drifts
        // away from it.
        constexpr int ikonAlani = 12 + 32 + 8;  // the icon painted at the top and its gaps
        col->setContentsMargins(AppGap::sm(), ikonAlani, AppGap::sm(), AppGap::xsSm());
        auto *label = new AppText(k.etiket, [](const AppThemeContext &c) {
            return c.text().bodyMedium.withSize(13).withWeight(700).withColor(c.colors().textPrimary);
        }, this);
        label->setWrap(true);
        label->setMaxLines(2);
        col->addWidget(label);
        col->addStretch();
    }

protected:
    // Draws the background, border and icon plate; the label is a child widget and paints itself.
    // The accent is taken from the theme on each paint.
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        const QColor accent = m_k.renk(t);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half a pixel inwards, so a border 1 wide covers whole pixels instead of being smeared
        // over two: a 140 by 92 tile gives an outline of 139 by 91 starting at 0.5.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        path.addRoundedRect(r, t.radius().md, t.radius().md);
        p.fillPath(path, t.colors().surfaceMuted);
        // Focus wins over hover: a focused tile gets the 0.10 tint whether or not the pointer is
        // on it, a merely hovered one 0.06.
        if (m_hover || hasFocus()) p.fillPath(path, withAlpha(accent, hasFocus() ? 0.10 : 0.06));
        p.setPen(QPen(withAlpha(accent, hasFocus() ? 0.8 : 0.3), hasFocus() ? 2 : 1));
        p.drawPath(path);
        const QRectF plate(12, 12, 32, 32);
        QPainterPath pp;
        pp.addRoundedRect(plate, t.radius().sm, t.radius().sm);
        p.fillPath(pp, withAlpha(accent, 0.12));
        AppIcons::paint(p, plate, m_k.icon, accent, 18);
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // Acts on release and only inside the tile, so pressing and then dragging off cancels the
        // tap.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_onTap) return m_onTap();
        ThemedWidget::mouseReleaseEvent(e);
    }
    // Gives keyboard users the same action as a click; keys other than Return, Enter and Space go
    // on to the base class.
    void keyPressEvent(QKeyEvent *e) override
    {
        const int key = e->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && m_onTap) return m_onTap();
        ThemedWidget::keyPressEvent(e);
    }
    void enterEvent(QEnterEvent *e) override
    {
        m_hover = true;
        update();
        ThemedWidget::enterEvent(e);
    }
    void leaveEvent(QEvent *e) override
    {
        m_hover = false;
        update();
        ThemedWidget::leaveEvent(e);
    }

private:
    Kisayol m_k;
    std::function<void()> m_onTap;
    bool m_hover = false;
};

// Children of a fixed size laid out in rows that wrap, 10 apart in both directions.
class SarmaSira : public QWidget {
public:
    static constexpr int kGap = 10;
    explicit SarmaSira(QWidget *parent = nullptr) : QWidget(parent)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    // Takes the widget over as a child. Its size must already be set, and it isn't moved here:
    // positions are assigned in resizeEvent, while updateGeometry makes the surrounding layout ask
    // for the height again.
    void add(QWidget *w)
    {
        w->setParent(this);
        m_items.append(w);
        updateGeometry();
    }
    // Tells the parent layout that the height depends on the width; without it the layout would go
    // by sizeHint and not follow the number of rows.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return place(width, false); }
    // 460 holds three tiles of 140 with two gaps (440), so nine tiles make three rows: 3 × 92 + 2
    // × 10 = 296 high.
    QSize sizeHint() const override { return QSize(460, heightForWidth(460)); }
    // 140 is the width of a single tile, so this describes one column.
    QSize minimumSizeHint() const override { return QSize(140, heightForWidth(140)); }

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        QWidget::resizeEvent(e);
        place(width(), true);
    }

private:
    // Walks the items once and returns the height they need; with apply it moves them too.
    // Measuring and placing share this loop so that the reported height always matches the real
    // rows. At width 460 tiles land at x 0, 150 and 300; the fourth would end at 450 + 140 = 590,
    // so it starts a new row at y 92 + 10 = 102.
    int place(int width, bool apply) const
    {
        int x = 0, y = 0, rowH = 0;
        for (QWidget *w : m_items) {
            const QSize s = w->size();
            // x > 0 keeps an item wider than the whole area on the row it starts, instead of
            // wrapping away from an empty row and leaving a blank gap above it.
            if (x > 0 && x + s.width() > width) {
                x = 0;
                y += rowH + kGap;
                rowH = 0;
            }
            // Skipped while measuring, so a layout asking for heights at trial widths doesn't
            // shift the visible items.
            if (apply) w->move(x, y);
            x += s.width() + kGap;
            rowH = std::max(rowH, s.height());
        }
        // y is the top of the last row, so its height is added without a trailing gap; no items
        // means no height.
        return m_items.isEmpty() ? 0 : y + rowH;
    }
    QList<QWidget *> m_items;
};

// One row of the operational summary: a tinted plate, the label and the value at the end.
class OzetSatir : public QWidget {
public:
    // deger arrives already formatted, so the row knows nothing of units or percent signs.
    OzetSatir(const OzetSatiri &s, const QString &deger, QWidget *parent) : QWidget(parent), m_s(s)
    {
        setObjectName(QStringLiteral("hubOzetSatiri"));
        setAccessibleName(s.etiket);
        setAccessibleDescription(deger);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, AppGap::xxs(), 0, AppGap::xxs());
        row->setSpacing(AppGap::xsSm());
        // An empty widget that reserves 30 by 30 in the layout. paintEvent draws the plate at its
        // geometry, so the drawing follows wherever the layout puts it.
        auto *plate = new QWidget(this);
        plate->setFixedSize(30, 30);
        m_plate = plate;
        row->addWidget(plate);
        auto *label = new AppText(s.etiket, [](const AppThemeContext &c) {
            return c.text().bodyMedium.withColor(c.colors().textPrimary);
        }, this);
        row->addWidget(label, 1);
        // A copy for the lambda to own: s is a reference that may be gone when the text style is
        // worked out again.
        ColorFn renk = s.renk;
        m_deger = new AppText(deger, [renk](const AppThemeContext &c) {
            return c.text().bodyMedium.withSize(16).withWeight(700).withColor(renk(c));
        }, this);
        m_deger->setObjectName(QStringLiteral("hubOzetDeger"));
        m_deger->setAccessibleName(s.etiket + QStringLiteral(" değeri"));
        row->addWidget(m_deger);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        const QColor accent = m_s.renk(t);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF plate(m_plate->geometry());
        QPainterPath pp;
        pp.addRoundedRect(plate, t.radius().sm, t.radius().sm);
        p.fillPath(pp, withAlpha(accent, 0.12));
        AppIcons::paint(p, plate, m_s.icon, accent, 16);
    }

private:
    OzetSatiri m_s;
    QWidget *m_plate;
    AppText *m_deger;
};

// Builder for the upper load region. Each key serves both as the lookup into the summary and as
// the end of the card's object name, such as "hubSayi_veli".
QWidget *sayiKartlari(const KresKullaniciOzet &o)
{
    const auto kart = [&o](const char *label, const char *key, char32_t icon, ColorFn renk) {
        auto *c = new AppStatCard(QString::fromUtf8(label), QString::number(o.sayi(QString::fromUtf8(key))), icon,
                                     std::move(renk));
        c->setObjectName(QStringLiteral("hubSayi_") + QString::fromUtf8(key));
        return c;
    };
    return new AppStatGrid({
        kart("Çocuk", "cocuk", KresIcons::cocuklar, [](const AppThemeContext &c) { return c.colors().primary.shade500; }),
        kart("Veli", "veli", Glyph::veli, [](const AppThemeContext &c) { return c.colors().warning.shade500; }),
        kart("Öğretmen", "ogretmen", Glyph::ogretmen, [](const AppThemeContext &c) { return c.colors().info.shade500; }),
        kart("Sınıf", "sinif", Glyph::sinif, [](const AppThemeContext &c) { return c.colors().textTertiary; }),
    });
}

// Builder for the lower load region: one row per table entry, with the raw number passed through
// degerMetni on the way.
QWidget *operasyonelOzet(const KresKullaniciOzet &o)
{
    auto *rows = new QWidget;
    auto *col = new QVBoxLayout(rows);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppGap::xxsXs());
    for (const OzetSatiri &s : ozetSatirlari())
        col->addWidget(new OzetSatir(s, KresKullaniciHubView::degerMetni(s.key, o.sayi(s.key)), rows));
    auto *card = new FinansSectionCard(QStringLiteral("Operasyonel Özet"), Glyph::ozet, rows);
    card->setObjectName(QStringLiteral("hubOperasyonelOzet"));
    return card;
}

// Needs no loaded figures, so govde adds it directly and the shortcuts are there even while the
// summary is loading or has failed.
QWidget *hizliErisim()
{
    auto *sira = new SarmaSira;
    for (const Kisayol &k : kisayollar()) sira->add(new KisayolKutusu(k, sira));
    auto *card = new FinansSectionCard(QStringLiteral("Hızlı Erişim"), Glyph::hizli, sira);
    card->setObjectName(QStringLiteral("hubHizliErisim"));
    return card;
}

// govde reads the result's ozet straight away, so the controller must be registered before the
// page is constructed.
std::shared_ptr<KresKullaniciHubController> hubController()
{
    // Registered by the page's binding; one held by the home (a wide window) is used again
    // with the figures it has.
    return Di::findShared<KresKullaniciHubController>();
}

// Assembles the scrolling body in page order. c is a plain pointer that the retry callback keeps
// for later; the view's m_controller holds the shared reference behind it.
QWidget *govde(KresKullaniciHubController *c)
{
    ScrollColumn body = makeScrollColumn(AppGap::smMd());
    QWidget *content = body.content;
    QVBoxLayout *col = body.column;

    LoadViews sayiViews;
    sayiViews.retry = [c] { c->retry(); };
    sayiViews.errorTitle = QStringLiteral("Özet yüklenemedi");
    col->addWidget(LoadRegion::of<KresKullaniciOzet>(content, c->ozet, &sayiKartlari, std::move(sayiViews)));
    col->addWidget(hizliErisim());
    // The error and its retry are shown once, above; here the failed summary leaves a gap.
    LoadViews ozetViews;
    // The region expects a widget from its error builder, so an empty one of height 0 is returned
    // instead of nothing.
    ozetViews.error = [](const QString &) {
        auto *w = new QWidget;
        w->setFixedHeight(0);
        return w;
    };
    col->addWidget(LoadRegion::of<KresKullaniciOzet>(content, c->ozet, &operasyonelOzet, std::move(ozetViews)));
    // Takes up spare height at the bottom, keeping the sections together at the top in a tall
    // window.
    col->addStretch();
    const int md = int(AppThemeContext(content).spacing().md);
    return body.finishCapped(AppBreakpoints::kContentMaxWidth, QMargins(md, md, md, AppGap::lg()));
}

} // namespace

// The percent sign goes in front, as Turkish writes it: 75 under "doluluk_yuzde" gives "%75",
// while 75 under another key gives "75".
QString KresKullaniciHubView::degerMetni(const QString &key, qint64 value)
{
    if (key == QLatin1String("doluluk_yuzde")) return QStringLiteral("%") + QString::number(value);
    return QString::number(value);
}

// Looks the controller up once and hands it on, so the body and m_controller use the same
// instance.
KresKullaniciHubView::KresKullaniciHubView(QWidget *parent) : KresKullaniciHubView(hubController(), parent) {}

// The base class is initialised before m_controller, so the body must be built from the parameter
// c; it is still filled at that point and is moved from afterwards. Using m_controller inside the
// govde call would read a member that doesn't exist yet.
KresKullaniciHubView::KresKullaniciHubView(std::shared_ptr<KresKullaniciHubController> c, QWidget *parent)
    : KresPageScaffold({.title = QString::fromUtf8(kTitle),
                        .subtitle = QStringLiteral("Çocuk, veli, öğretmen, sınıf"),
                        .body = govde(c.get())},
                       parent),
      m_controller(std::move(c))
{
    setObjectName(QStringLiteral("kresKullaniciHubView"));
    // The desktop's pull-to-refresh.
    PageRefresh::katil(this, m_controller);
}
