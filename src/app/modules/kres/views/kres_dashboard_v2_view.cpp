/*
 * Builds the scrolling home page of a nursery manager: a greeting card, a grid of key figures, a
 * fee ring, pending work, compliance, today's operations and the launcher sections. The free
 * functions each turn a piece of loaded data into a widget tree, or into null when there is
 * nothing to show. The view connects them to the load states of one shared controller, either
 * through a load region or through section(), which rebuilds when a text key changes. Taps lead
 * back out through goTab for tabs and openRoute for pushed pages, and errors lead back to the
 * controller's retry().
 */
#include "app/modules/kres/views/kres_dashboard_v2_view.h"

#include "app/core/ui/kit/app_aspect_grid.h"
#include "app/core/ui/kit/app_tint_box.h"
#include "app/core/page/page_refresh.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/bildirim/widgets/bildirim_bell.h"
#include "app/core/charts/app_pie_chart.h"
#include "app/core/format/app_format.h"
#include "app/core/page/load_region.h"
#include "app/core/responsive/breakpoints.h"
#include "app/core/responsive/responsive_layout.h"
#include "app/core/theme/app_elevation.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_button.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/haptics.h"
#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/modules/kres/controllers/kres_dashboard_controller.h"
#include "app/modules/kres/navigation/kres_nav.h"
#include "app/modules/kres/navigation/kres_nav_controller.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_dashboard_entrance.h"
#include "app/modules/kres/widgets/kres_dashboard_metinleri.h"
#include "app/modules/kres/widgets/kres_dashboard_launchers.h"
#include "app/core/ui/button_accessibility.h"
#include "app/modules/kres/widgets/kres_icons.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include "app/modules/mesajlasma/widgets/mesaj_rozet_ikonu.h"

#include <algorithm>
#include <cmath>
#include "app/routes/kres/kres_routes.h"
#include "platform/system/safe_file_name.h"

namespace M = KresDashboardMetin;

namespace {

using ColorFn = std::function<QColor(const AppThemeContext &)>;

// Pushes a page from the widget given as context. Handlers that run later hold that widget in a
// QPointer and test it before they call this, because the page may be gone by the time of the tap.
void openRoute(QWidget *context, const QString &route, const QString &title, char32_t icon)
{
    // The result is kept in a named variable and then marked unused to show that dropping it is
    // intended: nothing on this page waits for the pushed page.
    auto navigation = KresNav::push(context, route, title, {.icon = icon});
    Q_UNUSED(navigation)
}

// Takes the tab switch as a pointer to a KresNavController member, so one helper serves each tab.
// With no controller registered the call does nothing, and the KresPage that the member returns is
// ignored.
void goTab(KresPage (KresNavController::*go)())
{
    // The smart pointer is dereferenced first because std::shared_ptr has no ->* operator.
    if (auto nav = Di::findShared<KresNavController>()) ((*nav).*go)();
}

// The style is a function of the theme context, not a finished font and colour, so callers
// describe the look in theme terms and hold no resolved values themselves.
AppText *label(const QString &text, AppText::StyleFn style, QWidget *parent = nullptr)
{
    return new AppText(text, std::move(style), parent);
}

// A bare container for layouts. Its translucent background lets whatever the parent paints, such
// as a card, a tint or the hero gradient, show through between the children.
QWidget *plain(QWidget *parent = nullptr)
{
    auto *w = new QWidget(parent);
    w->setAttribute(Qt::WA_TranslucentBackground);
    return w;
}

// A glyph, optionally on a rounded square (or circle) tinted with its colour.
class Glyph : public ThemedWidget {
public:
    // box is the fixed side of the square widget and glyph the size of the symbol drawn inside it;
    // for example 34 and 18 leave a wide tinted border around the symbol. round only has an effect
    // together with tinted, since it shapes nothing but the background.
    Glyph(char32_t icon, ColorFn color, int box, double glyph, bool tinted, QWidget *parent = nullptr, bool round = false)
        : ThemedWidget(parent), m_icon(icon), m_color(std::move(color)), m_glyph(glyph), m_tinted(tinted), m_round(round)
    {
        setFixedSize(box, box);
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        // The colour function is called on each paint, so a repaint is enough to pick up new theme
        // colours.
        const QColor c = m_color(t);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(rect());
        if (m_tinted) {
            QPainterPath path;
            // Half the width turns the square into a circle: a 52 pixel box gets a radius of 26.
            // The square form keeps a radius of 10 whatever its size. The circle also gets the
            // stronger tint, 0.22 against 0.14.
            const double radius = m_round ? r.width() / 2 : 10;
            path.addRoundedRect(r, radius, radius);
            p.fillPath(path, withAlpha(c, m_round ? 0.22 : 0.14));
        }
        AppIcons::paint(p, r, m_icon, c, m_glyph);
    }

private:
    char32_t m_icon;
    ColorFn m_color;
    double m_glyph;
    bool m_tinted;
    bool m_round;
};

// A rounded bar filled to a share, on its track.
class ShareBar : public ThemedWidget {
public:
    // The share is made fit for drawing here, once. NaN or infinity, as from a division by zero,
    // becomes 0, and the rest is clamped to 0 to 1, so 1.3 draws a full bar. The finite test has
    // to come first, because std::clamp does not turn NaN into a number within the limits.
    ShareBar(double share, int height, ColorFn fill, ColorFn track, QWidget *parent = nullptr)
        : ThemedWidget(parent), m_share(std::clamp(std::isfinite(share) ? share : 0.0, 0.0, 1.0)), m_fill(std::move(fill)),
          m_track(std::move(track))
    {
        setFixedHeight(height);
        setAttribute(Qt::WA_TranslucentBackground);
        setObjectName(QStringLiteral("shareBar"));
        // The property holds the cleaned share, not the argument, so a reader of the property sees
        // the value that is painted.
        setProperty("share", m_share);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(rect());
        const double radius = r.height() / 2;
        QPainterPath track;
        track.addRoundedRect(r, radius, radius);
        p.fillPath(track, m_track(t));
        // An empty share must skip the fill altogether, because the minimum width below would
        // otherwise show a dot for zero.
        if (m_share > 0) {
            QPainterPath fill;
            // The fill is never narrower than the bar is high, so its round ends keep their shape.
            // On a bar 200 wide and 8 high, a share of 0.01 would be 2 pixels but is drawn as 8.
            fill.addRoundedRect(QRectF(r.left(), r.top(), std::max(r.height(), r.width() * m_share), r.height()), radius, radius);
            p.fillPath(fill, m_fill(t));
        }
    }

private:
    double m_share;
    ColorFn m_fill, m_track;
};

// A tappable row: icon, text and a chevron; the pointer, Enter and Space run it.
class TapRow : public ThemedWidget {
public:
    // The text serves twice, as the visible label and as the name given to ButtonAccessibility.
    // The label has stretch 1 and takes the spare width, which keeps the chevron at the right
    // edge.
    TapRow(char32_t icon, const QString &text, ColorFn color, std::function<void()> onTap, QWidget *parent = nullptr)
        : ThemedWidget(parent), m_onTap(std::move(onTap))
    {
        ButtonAccessibility::mark(this, text);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_TranslucentBackground);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(AppGap::xxs(), AppGap::xxsXs(), AppGap::xxs(), AppGap::xxsXs());
        row->setSpacing(AppGap::xsSm());
        row->addWidget(new Glyph(icon, color, 20, 18, false, this));
        row->addWidget(label(text, [](const AppThemeContext &t) {
            return t.text().bodyMedium.withWeight(600).withColor(t.colors().textPrimary);
        }, this), 1);
        row->addWidget(new Glyph(KresIcons::chevronRight, [](const AppThemeContext &t) { return t.colors().textTertiary; },
                                 20, 16, false, this));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // A row at rest paints nothing of its own, so the box behind it stays visible. Hover and
        // focus share the same faint wash, and focus adds an outline so that keyboard users can
        // tell the two apart.
        if (!hasFocus() && !underMouse()) return;
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 8, 8);
        p.fillPath(path, withAlpha(t.colors().textPrimary, 0.05));
        if (hasFocus()) {
            p.setPen(QPen(t.colors().primary.shade500, 1.5));
            // Only the outline is drawn here, since a new QPainter has no brush; the wash from
            // fillPath stays as it is.
            p.drawPath(path);
        }
    }
    // paintEvent depends on underMouse(), so entering and leaving each have to ask for a repaint,
    // or the wash would lag behind the pointer.
    void enterEvent(QEnterEvent *e) override { update(); ThemedWidget::enterEvent(e); }
    void leaveEvent(QEvent *e) override { update(); ThemedWidget::leaveEvent(e); }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // The tap runs on release and only inside the row, so a press can be cancelled by dragging
        // off before letting go. Other buttons and outside releases go on to the base class.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_onTap) {
            m_onTap();
            return;
        }
        ThemedWidget::mouseReleaseEvent(e);
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        // Key_Return is the main key and Key_Enter the one on the keypad, so both are tested. Keys
        // not handled here must reach the base class, or the usual handling, such as passing them
        // to the parent, would be lost.
        if (m_onTap && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)) {
            m_onTap();
            return;
        }
        ThemedWidget::keyPressEvent(e);
    }

private:
    std::function<void()> m_onTap;
};

// ---- Hero card ----------------------------------------------------------------------------------

class HeroCard : public ThemedWidget {
public:
    // Lays out three bands: avatar, greeting, name and role pill on top, a divider, then the date.
    // Greeting and date are read from the clock once, while the card is built; the name alone is
    // followed afterwards, by the effect at the end.
    explicit HeroCard(QWidget *parent) : ThemedWidget(parent)
    {
        setObjectName(QStringLiteral("kresHeroCard"));
        setAttribute(Qt::WA_TranslucentBackground);
        // Makes colour functions that ignore the theme. Everything on this card sits on the
        // saturated gradient from paintEvent, so the contents are white at different strengths in
        // each theme.
        const auto white = [](double a) { return [a](const AppThemeContext &) { return withAlpha(Qt::white, a); }; };
        auto *col = new QVBoxLayout(this);
        col->setContentsMargins(AppGap::mdLg(), AppGap::smLg(), AppGap::mdLg(), AppGap::md());
        col->setSpacing(AppGap::sm());

        auto *top = new QHBoxLayout;
        top->setSpacing(AppGap::smMd());
        top->addWidget(new Glyph(Lucide::userRound, white(1), 52, 26, true, this, true));
        auto *names = new QVBoxLayout;
        names->setSpacing(AppGap::hair());
        auto *greeting = label(M::selam(QTime::currentTime()), [](const AppThemeContext &t) {
            return t.text().labelLarge.withWeight(600).withColor(withAlpha(Qt::white, 0.82));
        }, this);
        greeting->setObjectName(QStringLiteral("heroGreeting"));
        names->addWidget(greeting);
        m_name = label(QStringLiteral("Kreş Yöneticisi"), [](const AppThemeContext &t) {
            return t.text().titleLarge.withWeight(800).withColor(Qt::white);
        }, this);
        m_name->setObjectName(QStringLiteral("heroName"));
        names->addWidget(m_name);
        top->addLayout(names, 1);
        top->addWidget(pill(), 0, Qt::AlignTop);
        col->addLayout(top);

        // This widget draws nothing itself. It reserves a one pixel row in the layout, and
        // paintEvent reads its geometry to place the visible line.
        auto *line = plain(this);
        line->setFixedHeight(1);
        line->setObjectName(QStringLiteral("heroDivider"));
        col->addWidget(line);
        m_line = line;

        auto *bottom = new QHBoxLayout;
        bottom->setSpacing(AppGap::xs());
        bottom->addWidget(new Glyph(Lucide::calendarDays, white(0.85), 18, 16, false, this));
        auto *date = label(M::tarih(QDate::currentDate()), [](const AppThemeContext &t) {
            return t.text().labelLarge.withWeight(600).withColor(withAlpha(Qt::white, 0.9));
        }, this);
        date->setObjectName(QStringLiteral("heroDate"));
        bottom->addWidget(date, 1);
        col->addLayout(bottom);

        // The signed-in user's name, followed as it changes.
        AppText *name = m_name;
        // The lambda copies the label pointer instead of capturing the card. The visible name
        // falls back to the default title when there is no auth controller, no user, or a name
        // that is empty once direction marks and outer spaces are removed, so a name of spaces
        // alone never leaves a blank heading.
        effect(m_name, [name] {
            auto auth = Di::findShared<KresAuthController>();
            std::shared_ptr<const UserModel> user;
            if (auth) user = auth->user();
            const QString full = user ? withoutDirectionMarks(user->fullName()).trimmed() : QString();
            name->setText(full.isEmpty() ? QStringLiteral("Kreş Yöneticisi") : full);
        });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(rect());
        const double radius = t.radius().lg;
        // The shadow goes first so that the gradient covers the part of it lying under the card.
        ComponentPaint::boxShadow(p, r, radius, BoxShadow{withAlpha(t.colors().primary.shade500, 0.28), QPointF(0, 8), 22, 0});
        // The gradient runs from the top left to the bottom right corner of the current rectangle,
        // so it is rebuilt on each paint to follow a resize.
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, t.colors().primary.shade700);
        g.setColorAt(0.55, t.colors().primary.shade600);
        g.setColorAt(1, t.colors().secondary.shade500);
        QPainterPath path;
        path.addRoundedRect(r, radius, radius);
        p.fillPath(path, g);
        // Painted after the gradient, which would otherwise cover it. The divider is a direct
        // child of the card, so its geometry is already in the card's coordinates.
        if (m_line) p.fillRect(m_line->geometry(), withAlpha(Qt::white, 0.2));
    }

private:
    // The second argument of AppTintBox is left empty here, while complianceBox passes its tap
    // handler in that place; the role pill is only a label.
    QWidget *pill()
    {
        auto *box = new AppTintBox([](const AppThemeContext &) {
            return AppTintBox::Look{withAlpha(Qt::white, 0.18), withAlpha(Qt::white, 0.3), QColor()};
        }, {}, this);
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(AppGap::xsSm(), AppGap::xxs(), AppGap::sm(), AppGap::xxs());
        row->setSpacing(AppGap::xxsXs());
        row->addWidget(new Glyph(Lucide::shieldCheck, [](const AppThemeContext &) { return QColor(Qt::white); }, 14, 13,
                                 false, box));
        row->addWidget(label(QStringLiteral("Yönetici"), [](const AppThemeContext &t) {
            return t.text().labelSmall.withWeight(700).withColor(Qt::white);
        }, box));
        return box;
    }

    AppText *m_name;
    QPointer<QWidget> m_line;
};

// ---- Key figures --------------------------------------------------------------------------------

struct StatDef {
    QString label;
    char32_t icon;
    // Receives a pointer because it is also asked while the summary is still loading, and must
    // then cope with null. value and spoken take a reference, as statCard calls them only when a
    // summary exists.
    std::function<KresScaleOf(const KresIstatistikOzet *)> scale;
    std::function<QString(const KresIstatistikOzet &)> value;
    // What a screen reader says besides the short value (the full amount of money).
    std::function<QString(const KresIstatistikOzet &)> spoken;
    // Gets the page as its context at the time of the tap, so the shared definitions hold no
    // widget.
    std::function<void(QWidget *context)> open;
};

// Covers the common case: one fixed colour scale whatever the summary says, and no separate spoken
// text. A figure that needs more gets its scale or spoken field replaced after this call, as the
// two money figures do.
StatDef stat(const char *text, char32_t icon, KresScaleOf scale, std::function<QString(const KresIstatistikOzet &)> value,
             std::function<void(QWidget *)> open)
{
    return StatDef{QString::fromUtf8(text), icon, [scale](const KresIstatistikOzet *) { return scale; }, std::move(value),
                   {}, std::move(open)};
}

// Returns a handler that owns copies of the route and title, because it is stored in the static
// definitions and runs long after the arguments are gone.
std::function<void(QWidget *)> route(const QString &r, const char *title, char32_t icon)
{
    return [route = r, title = QString::fromUtf8(title), icon](QWidget *ctx) {
        openRoute(ctx, route, title, icon);
    };
}

// The list is built on the first call and then shared for the rest of the run, so a definition
// must not capture a page, a controller or a summary. Its order is the order of the cards in the
// grid.
const QList<StatDef> &statDefs()
{
    using C = AppColors;
    using O = KresIstatistikOzet;
    static const QList<StatDef> defs = [] {
        QList<StatDef> d;
        // The only figure that switches to a tab; the others push a page over the current one.
        d << stat("Aktif Çocuk", KresIcons::cocuklar, &C::primary, [](const O &o) { return QString::number(o.aktifCocukSayisi()); },
                  [](QWidget *) { goTab(&KresNavController::goCocuklar); });
        d << stat("Personel", KresIcons::personel, &C::secondary, [](const O &o) { return QString::number(o.aktifPersonelSayisi()); },
                  route(AppRoutes::kresPersonel, "Personel", KresIcons::personel));
        d << stat("Sınıf", KresIcons::islemler, &C::info, [](const O &o) { return QString::number(o.aktifSinifSayisi()); },
                  route(AppRoutes::kresSiniflar, "Sınıflar", KresIcons::islemler));
        d << stat("Veli", KresIcons::toplantilar, &C::success, [](const O &o) { return QString::number(o.aktifVeliSayisi()); },
                  route(AppRoutes::kresVeliler, "Veliler", KresIcons::toplantilar));
        StatDef tahsilat = stat("Bu Ay Tahsilat", KresIcons::finans, &C::success,
                                [](const O &o) { return M::kisaltTL(o.buAyTahsilat()); },
                                route(AppRoutes::kresOdemeler, "Veli Ödemeleri", KresIcons::finans));
        // The card shows the shortened amount, while assistive technology gets the full currency
        // text through the card's description.
        tahsilat.spoken = [](const O &o) { return AppFormat::currency(o.buAyTahsilat()); };
        d << tahsilat;
        StatDef bekleyen = stat("Bekleyen Aidat", KresIcons::harcama, &C::success,
                                [](const O &o) { return M::kisaltTL(o.buAyBekleyen()); },
                                route(AppRoutes::kresOdemeler, "Veli Ödemeleri", KresIcons::harcama));
        // Money still owed turns the card to the danger colours. Zero, and also a summary that has
        // not arrived, gives success, so the loading card does not flash a warning.
        bekleyen.scale = [](const O *o) { return o && o->buAyBekleyen() > 0 ? &C::danger : &C::success; };
        bekleyen.spoken = [](const O &o) { return AppFormat::currency(o.buAyBekleyen()); };
        d << bekleyen;
        // The rate is rounded to a whole number, halves away from zero, and the sign goes in front
        // as Turkish writes it: 12.5 becomes %13.
        d << stat("Devamsızlık (30g)", KresIcons::devamsizlik, &C::warning,
                  [](const O &o) -> QString { return QStringLiteral("%") + QString::number(std::llround(o.son30GunDevamsizlik())); },
                  route(AppRoutes::kresDevamsizlik, "Devamsızlık", KresIcons::devamsizlik));
        d << stat("Bu Ay Yeni", KresIcons::onKayit, &C::primary, [](const O &o) { return QString::number(o.buAyYeniKayit()); },
                  route(AppRoutes::kresOnKayit, "Ön Kayıt", KresIcons::onKayit));
        d << stat("Aktif Anket", KresIcons::anketler, &C::secondary, [](const O &o) { return QString::number(o.aktifAnketSayisi()); },
                  route(AppRoutes::kresDuyurular, "Duyuru & Anket", KresIcons::anketler));
        d << stat("Son 30g Duyuru", KresIcons::duyurular, &C::info, [](const O &o) { return QString::number(o.son30GunDuyuru()); },
                  route(AppRoutes::kresDuyurular, "Duyuru & Anket", KresIcons::duyurular));
        return d;
    }();
    return defs;
}

// One figure card; without a summary yet its value is a small spinner.
QWidget *statCard(const StatDef &d, const KresIstatistikOzet *ozet, QPointer<QWidget> context)
{
    const KresScaleOf scale = d.scale(ozet);
    // Captures the scale as a pointer to a member of AppColors, so the shade is looked up in the
    // current theme whenever the colour is needed.
    const ColorFn accent = [scale](const AppThemeContext &t) { return (t.colors().*scale).shade500; };
    auto *inner = plain();
    auto *col = new QVBoxLayout(inner);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppGap::xxsXs());
    auto *top = new QHBoxLayout;
    top->addWidget(new Glyph(d.icon, accent, 34, 18, true, inner));
    top->addStretch();
    top->addWidget(new Glyph(KresIcons::chevronRight, [](const AppThemeContext &t) { return t.colors().textTertiary; }, 18, 16,
                             false, inner));
    col->addLayout(top);
    col->addStretch();
    QString spoken;
    if (ozet) {
        const QString value = d.value(*ozet);
        auto *v = label(value, [](const AppThemeContext &t) {
            return t.text().headlineSmall.withWeight(800).withColor(t.colors().textPrimary);
        }, inner);
        v->setObjectName(QStringLiteral("statValue"));
        col->addWidget(v);
        // Without a spoken form of its own, a figure is read out just as it is shown.
        spoken = d.spoken ? d.spoken(*ozet) : value;
    } else {
        auto *spinner = new ProgressSpinner(18, 2, inner);
        spinner->setObjectName(QStringLiteral("statSpinner"));
        spinner->setFixedSize(18, 18);
        col->addWidget(spinner);
        spoken = QStringLiteral("Yükleniyor");
    }
    col->addWidget(label(d.label, [](const AppThemeContext &t) {
        return t.text().labelMedium.withWeight(600).withColor(t.colors().textTertiary);
    }, inner));
    const auto open = d.open;
    // The handler keeps its own copy of the open function and a guarded pointer to the page; once
    // the page is destroyed the pointer reads null and a tap does nothing.
    auto *card = new KresCard(inner, QMargins(AppGap::smMd(), AppGap::sm(), AppGap::smMd(), AppGap::sm()), [open, context] {
        if (context) open(context);
    });
    card->setObjectName(QStringLiteral("statCard"));
    card->setAccessibleName(d.label);
    card->setAccessibleDescription(spoken);
    return card;
}

// With a null summary this makes the loading skeleton from the same definitions, so skeleton and
// result have the same number of cards in the same order.
QWidget *statGrid(const KresIstatistikOzet *ozet, QPointer<QWidget> context)
{
    QList<QWidget *> cards;
    for (const StatDef &d : statDefs()) cards << statCard(d, ozet, context);
    // The two desktop types share one shape and all other device types use the other. The choice
    // is a function, so the grid can ask again for a different device type without new cards.
    auto *grid = new AppAspectGrid([](DeviceType type) {
        const bool wide = type == DeviceType::desktop || type == DeviceType::largeDesktop;
        return wide ? AppAspectGrid::Shape{4, 1.6} : AppAspectGrid::Shape{2, 1.4};
    }, cards, 12);
    grid->setObjectName(QStringLiteral("kresStatGrid"));
    return grid;
}

// ---- Fee ring -----------------------------------------------------------------------------------

QWidget *legendLine(ColorFn color, const QString &amount, const QString &caption, QWidget *parent)
{
    auto *w = plain(parent);
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppGap::xsSm());
    auto *bar = new ShareBar(1, 4, color, color, w);
    // Replaces the fixed height of 4 set by the ShareBar constructor and makes the bar an upright
    // marker, 4 wide and 30 high. Fill and track get the same colour, as it is a colour key and
    // not a measure.
    bar->setFixedSize(4, 30);
    row->addWidget(bar);
    auto *col = new QVBoxLayout;
    col->setSpacing(0);
    col->addWidget(label(amount, [](const AppThemeContext &t) {
        return t.text().titleMedium.withWeight(800).withColor(t.colors().textPrimary);
    }, w));
    col->addWidget(label(caption, [](const AppThemeContext &t) {
        return t.text().labelSmall.withColor(t.colors().textTertiary);
    }, w));
    row->addLayout(col, 1);
    w->setAccessibleName(caption);
    w->setAccessibleDescription(amount);
    return w;
}

// Hidden (null) while nothing was due this month.
QWidget *feeRing(const KresIstatistikOzet &o)
{
    const double tahsil = o.buAyTahsilat(), bekleyen = o.buAyBekleyen();
    const double toplam = tahsil + bekleyen;
    // Written as a negated comparison so that NaN ends here too; "toplam <= 0" would be false for
    // NaN and let it through. Past this line the total is positive and can be divided by.
    if (!(toplam > 0)) return nullptr;
    const int yuzde = M::tahsilYuzdesi(tahsil, bekleyen);
    const ColorFn green = [](const AppThemeContext &t) { return t.colors().success.shade500; };
    const ColorFn red = [](const AppThemeContext &t) { return t.colors().danger.shade400; };

    auto *inner = plain();
    auto *col = new QVBoxLayout(inner);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppGap::smMd());
    auto *head = new QHBoxLayout;
    head->setSpacing(AppGap::xsSm());
    head->addWidget(new Glyph(KresIcons::finans, green, 32, 17, true, inner));
    head->addWidget(label(QStringLiteral("Bu Ay Aidat Durumu"), [](const AppThemeContext &t) {
        return t.text().titleSmall.withWeight(800).withColor(t.colors().textPrimary);
    }, inner), 1);
    auto *total = label(M::kisaltTL(toplam), [](const AppThemeContext &t) {
        return t.text().labelLarge.withWeight(700).withColor(t.colors().textTertiary);
    }, inner);
    total->setObjectName(QStringLiteral("feeTotal"));
    total->setAccessibleName(QStringLiteral("Toplam"));
    total->setAccessibleDescription(AppFormat::currency(toplam));
    head->addWidget(total);
    col->addLayout(head);

    auto *body = new QHBoxLayout;
    body->setSpacing(AppGap::mdLg());
    // A slice takes a finished QColor, not a colour function, so the theme is read while the card
    // is built. The shades must match green and red above, or the ring and its legend would
    // disagree.
    const AppThemeContext t(inner);
    QList<AppPieSlice> slices;
    // A part that is zero gets no slice, so a month that is fully paid, or fully unpaid, gives a
    // ring of one colour.
    if (tahsil > 0) slices << AppPieSlice{tahsil, t.colors().success.shade500};
    if (bekleyen > 0) slices << AppPieSlice{bekleyen, t.colors().danger.shade400};
    // The content for the middle of the ring is handed to the chart as a widget. The stretches
    // above and below keep its two lines centred vertically.
    auto *centre = plain();
    auto *cc = new QVBoxLayout(centre);
    cc->setContentsMargins(0, 0, 0, 0);
    cc->setSpacing(0);
    auto *hole = label(QString::number(yuzde) + QLatin1Char('%'), [](const AppThemeContext &t) {
        return t.text().titleMedium.withSize(17).withWeight(800).withColor(t.colors().textPrimary);
    }, centre);
    hole->setObjectName(QStringLiteral("feeHole"));
    hole->setAlignment(Qt::AlignHCenter);
    cc->addStretch();
    cc->addWidget(hole);
    auto *tahsilText = label(QStringLiteral("tahsil"), [](const AppThemeContext &t) {
        return t.text().labelSmall.withColor(t.colors().textTertiary);
    }, centre);
    tahsilText->setAlignment(Qt::AlignHCenter);
    cc->addWidget(tahsilText);
    cc->addStretch();
    auto *pie = new AppPieChart(slices, centre, 22, inner);
    pie->setObjectName(QStringLiteral("feePie"));
    pie->setFixedSize(130, 130);
    pie->setAccessibleName(QStringLiteral("Aidat tahsilat halkası"));
    pie->setAccessibleDescription(QString::number(yuzde) + QStringLiteral("% tahsil"));
    body->addWidget(pie, 0, Qt::AlignVCenter);

    auto *legend = new QVBoxLayout;
    legend->setSpacing(AppGap::xsSm());
    legend->addStretch();
    legend->addWidget(legendLine(green, M::kisaltTL(tahsil), QStringLiteral("bu ay toplandı"), inner));
    legend->addWidget(legendLine(red, M::kisaltTL(bekleyen), QStringLiteral("tahsil edilmedi"), inner));
    legend->addSpacing(AppGap::xxs());
    // The bar shows the exact ratio while the text beside it uses the percentage from
    // tahsilYuzdesi. With 3000 collected and 1000 open the total is 4000 and the share 0.75. The
    // pale danger track stands for the open part.
    legend->addWidget(new ShareBar(tahsil / toplam, 6, green,
                                   [](const AppThemeContext &t) { return withAlpha(t.colors().danger.shade400, 0.2); }, inner));
    auto *rate = label(QString::number(yuzde) + QStringLiteral("% tahsilat oranı"), [](const AppThemeContext &t) {
        return t.text().labelMedium.withWeight(600).withColor(t.colors().textSecondary);
    }, inner);
    rate->setObjectName(QStringLiteral("feeRate"));
    legend->addWidget(rate);
    legend->addStretch();
    body->addLayout(legend, 1);
    col->addLayout(body);

    auto *card = new KresCard(inner, QMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::md()));
    card->setObjectName(QStringLiteral("kresFeeRing"));
    return card;
}

// ---- Pending work -------------------------------------------------------------------------------

// Null when nothing waits.
QWidget *pendingStrip(const KresIstatistikOzet &o, QPointer<QWidget> context)
{
    struct Row {
        qint64 count;
        const char *suffix;
        QString route;
        const char *title;
        char32_t icon;
    };
    const Row rows[] = {
        {o.bekleyenDekont(), " bekleyen dekont onayı", AppRoutes::kresOdemeler, "Veli Ödemeleri", KresIcons::harcama},
        {o.bekleyenOnKayit(), " bekleyen ön kayıt", AppRoutes::kresOnKayit, "Ön Kayıt", KresIcons::onKayit},
        {o.bekleyenGorusme(), " bekleyen görüşme talebi", AppRoutes::kresGorusmeler, "Görüşmeler", KresIcons::gorusmeler},
    };
    // Tested before any widget is made, so the early return leaves nothing to delete.
    if (std::none_of(std::begin(rows), std::end(rows), [](const Row &r) { return r.count > 0; })) return nullptr;

    auto *outer = plain();
    outer->setObjectName(QStringLiteral("kresPendingWork"));
    auto *ol = new QVBoxLayout(outer);
    // The gap above the strip is part of the strip itself. When nothing waits the gap goes away
    // too, which a spacer in the page's column would not do.
    ol->setContentsMargins(0, AppGap::sm(), 0, 0);
    auto *box = new AppTintBox([](const AppThemeContext &t) {
        const QColor w = t.colors().warning.shade500;
        return AppTintBox::Look{withAlpha(w, 0.08), withAlpha(w, 0.3), w};
    }, {}, outer);
    ol->addWidget(box);
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(AppGap::smLg(), AppGap::sm(), AppGap::sm(), AppGap::xs());
    col->setSpacing(AppGap::hair());
    col->addWidget(label(QStringLiteral("Bekleyen İşler"), [](const AppThemeContext &t) {
        return t.text().titleSmall.withWeight(800).withColor(t.colors().warning.shade700);
    }, box));
    for (const Row &r : rows) {
        // Counts of 2, 0 and 1 therefore give two rows. The check above guarantees that at least
        // one row remains under the heading.
        if (r.count <= 0) continue;
        // The table is a local array that is gone before a tap can happen, so the handler captures
        // these copies and not the row.
        const QString route = r.route, title = QString::fromUtf8(r.title);
        const char32_t icon = r.icon;
        col->addWidget(new TapRow(icon, QString::number(r.count) + QString::fromUtf8(r.suffix),
                                  [](const AppThemeContext &t) { return t.colors().warning.shade600; },
                                  [context, route, title, icon] { if (context) openRoute(context, route, title, icon); }, box));
    }
    return outer;
}

// ---- A block whose first load failed ------------------------------------------------------------

QWidget *inlineError(const QString &title, const QString &message, std::function<void()> retry)
{
    auto *box = new AppTintBox([](const AppThemeContext &t) {
        const QColor d = t.colors().danger.shade500;
        return AppTintBox::Look{withAlpha(d, 0.06), withAlpha(d, 0.28), QColor()};
    });
    box->setObjectName(QStringLiteral("kresBlockError"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(AppGap::smMd(), AppGap::xsSm(), AppGap::xsSm(), AppGap::xsSm());
    row->setSpacing(AppGap::sm());
    row->addWidget(new Glyph(Lucide::circleAlert, [](const AppThemeContext &t) { return t.colors().danger.shade600; }, 22, 20,
                             false, box), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppGap::hair());
    auto *heading = label(title, [](const AppThemeContext &t) {
        return t.text().titleSmall.withWeight(700).withColor(t.colors().danger.shade700);
    }, box);
    heading->setWrap(true);
    texts->addWidget(heading);
    // The detail line is left out when it would be blank or only repeat the heading.
    if (!message.isEmpty() && message != title) {
        auto *m = label(message, [](const AppThemeContext &t) {
            return t.text().bodySmall.withColor(t.colors().textSecondary);
        }, box);
        m->setWrap(true);
        texts->addWidget(m);
    }
    row->addLayout(texts, 1);
    auto *button = new AppButton(QStringLiteral("Tekrar dene"), AppButton::Variant::text, box);
    button->setAccessibleName(QStringLiteral("Tekrar dene"));
    // The box is the context object of the connection, so the connection ends when the box is
    // deleted. An empty retry function is allowed and makes the button do nothing.
    QObject::connect(button, &QAbstractButton::clicked, box, [retry] { if (retry) retry(); });
    row->addWidget(button, 0, Qt::AlignVCenter);
    box->setAccessibleName(title);
    return box;
}

// ---- Compliance ---------------------------------------------------------------------------------

QWidget *complianceBox(const KresUyumluluk &u, QPointer<QWidget> context)
{
    const qint64 ihlal = u.mebOran().ozet().ihlalSinif();
    const qint64 dolmus = u.denetim().ozet().dolmus();
    const qint64 yaklasan = u.denetim().ozet().yaklasan30();
    const QString message = M::uyumluluk(ihlal, dolmus, yaklasan);
    if (message.isEmpty()) return nullptr;
    // A class in violation or an expired item makes the box red. With counts of 0, 0 and 3, where
    // only upcoming items exist, it stays at warning. Colours, icon and the severity property all
    // follow this one flag.
    const bool danger = ihlal > 0 || dolmus > 0;
    const KresScaleOf scale = danger ? &AppColors::danger : &AppColors::warning;
    const QString title = QStringLiteral("Uyumluluk & Denetim");
    auto *box = new AppTintBox([scale](const AppThemeContext &t) {
        const QColor c = (t.colors().*scale).shade500;
        return AppTintBox::Look{withAlpha(c, 0.08), withAlpha(c, 0.32), QColor()};
    }, [context, title] { if (context) openRoute(context, AppRoutes::kresUyumluluk, title, Lucide::shieldCheck); });
    box->setObjectName(QStringLiteral("kresCompliance"));
    box->setProperty("severity", danger ? QStringLiteral("danger") : QStringLiteral("warning"));
    box->setAccessibleName(title);
    box->setAccessibleDescription(message);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(AppGap::smMd(), AppGap::sm(), AppGap::sm(), AppGap::sm());
    row->setSpacing(AppGap::sm());
    row->addWidget(new Glyph(danger ? KresIcons::guvenlik : Lucide::triangleAlert,
                             [scale](const AppThemeContext &t) { return (t.colors().*scale).shade600; }, 24, 22, false, box));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppGap::hair());
    texts->addWidget(label(title, [scale](const AppThemeContext &t) {
        return t.text().titleSmall.withWeight(800).withColor((t.colors().*scale).shade700);
    }, box));
    auto *m = label(message, [](const AppThemeContext &t) {
        return t.text().bodySmall.withWeight(600).withColor(t.colors().textSecondary);
    }, box);
    m->setObjectName(QStringLiteral("complianceMessage"));
    m->setWrap(true);
    texts->addWidget(m);
    row->addLayout(texts, 1);
    row->addWidget(new Glyph(KresIcons::chevronRight, [](const AppThemeContext &t) { return t.colors().textTertiary; }, 20, 16,
                             false, box));
    return box;
}

// ---- Today's operations -------------------------------------------------------------------------

QWidget *completionRow(const QString &name, qint64 done, qint64 total, double rate, QWidget *parent)
{
    // Requiring a total of at least 1 keeps an empty group from counting as finished: 0 of 0 would
    // otherwise pass the second test and turn green.
    const bool complete = total >= 1 && done >= total;
    auto *w = plain(parent);
    w->setObjectName(QStringLiteral("completionRow"));
    w->setProperty("complete", complete);
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppGap::xxsXs());
    auto *top = new QHBoxLayout;
    top->addWidget(label(name, [](const AppThemeContext &t) {
        return t.text().bodyMedium.withWeight(600).withColor(t.colors().textPrimary);
    }, w), 1);
    const QString figure = M::tamamlanma(done, total, rate);
    auto *f = label(figure, [complete](const AppThemeContext &t) {
        return t.text().labelLarge.withWeight(700).withColor(complete ? t.colors().success.shade600 : t.colors().textTertiary);
    }, w);
    f->setObjectName(QStringLiteral("completionFigure"));
    top->addWidget(f);
    col->addLayout(top);
    // ShareBar expects a fraction, so a rate of 85 becomes 0.85. Rates outside 0 to 100 are
    // clamped there.
    col->addWidget(new ShareBar(rate / 100.0, 8, [complete](const AppThemeContext &t) {
        return complete ? t.colors().success.shade500 : t.colors().primary.shade500;
    }, [](const AppThemeContext &t) { return t.colors().neutral.shade100; }, w));
    w->setAccessibleName(name);
    w->setAccessibleDescription(figure);
    return w;
}

// Joins two results that load independently. Each half shows its figures, its error or nothing,
// whatever the state of the other, so one failure does not hide the half that arrived.
QWidget *operationsCard(KresDashboardController &c)
{
    const bool gunSonu = c.gunSonu.hasValue(), gelisim = c.gelisim.hasValue();
    // A value takes priority over an error: when a reload fails but earlier figures are still
    // held, the figures stay and no error box appears.
    const bool gunSonuHata = !gunSonu && c.gunSonu.phase() == LoadPhase::error;
    const bool gelisimHata = !gelisim && c.gelisim.phase() == LoadPhase::error;
    // Null while neither half has a value or an error, so the card does not appear with a heading
    // and no rows.
    if (!gunSonu && !gelisim && !gunSonuHata && !gelisimHata) return nullptr;
    auto *inner = plain();
    auto *col = new QVBoxLayout(inner);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppGap::smMd());
    auto *head = new QHBoxLayout;
    head->setSpacing(AppGap::xsSm());
    head->addWidget(new Glyph(Lucide::clipboardCheck, [](const AppThemeContext &t) { return t.colors().primary.shade500; }, 32,
                              17, true, inner));
    head->addWidget(label(QStringLiteral("Bugün — Operasyon"), [](const AppThemeContext &t) {
        return t.text().titleSmall.withWeight(800).withColor(t.colors().textPrimary);
    }, inner), 1);
    col->addLayout(head);
    KresDashboardController *ctrl = &c;
    // Both error boxes share this handler, and it asks the controller to reload as a whole, not
    // just the half that failed.
    const auto retry = [ctrl] { ctrl->retry(); };
    if (gunSonu) {
        const GunSonuKresOzet &g = c.gunSonu.value();
        col->addWidget(completionRow(QStringLiteral("Gün sonu"), g.girilen(), g.toplamCocuk(), g.oran(), inner));
    } else if (gunSonuHata) {
        col->addWidget(inlineError(QStringLiteral("Gün sonu özeti yüklenemedi"), c.gunSonu.error(), retry));
    }
    if (gelisim) {
        const GelisimTamamlanmaOzet &g = c.gelisim.value();
        col->addWidget(completionRow(QStringLiteral("Gelişim raporu"), g.raporlu(), g.toplamCocuk(), g.oran(), inner));
    } else if (gelisimHata) {
        col->addWidget(inlineError(QStringLiteral("Gelişim raporu özeti yüklenemedi"), c.gelisim.error(), retry));
    }
    auto *card = new KresCard(inner, QMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::md()));
    card->setObjectName(QStringLiteral("kresOperations"));
    return card;
}

// A region that rebuilds only when what `key` reads changed (a reload that brings the same
// records again does not rebuild the cards under the pointer).
Reactive *section(QWidget *parent, std::function<QString()> key, std::function<QWidget *()> build)
{
    // Starts as an empty optional, which differs even from an empty string, so the first run
    // builds even if the key is blank. It lives in shared storage to keep its value from one run
    // of the lambda to the next, also when the lambda is copied.
    auto last = std::make_shared<std::optional<QString>>();
    return new Reactive(parent, [key = std::move(key), build = std::move(build), last](Reactive &r) {
        const QString k = key();
        // Returning without r.set() leaves the current content in place, and with it any hover,
        // focus or press on it.
        if (*last == k) return;
        *last = k;
        // A null result is passed on as well; that is how a block disappears again, for instance
        // when the last pending item has been dealt with.
        r.set(build());
    });
}

} // namespace

// ---- KresDashboardV2View ------------------------------------------------------------------------

KresDashboardV2View::KresDashboardV2View(QWidget *parent) : AppPageScaffold(parent)
{
    setObjectName(QStringLiteral("kresDashboardView"));
    setTitle(QStringLiteral("Ana Sayfa"));
    // Registered by the nursery home's binding.
    m_c = Di::findShared<KresDashboardController>();

    const QList<HeaderAction> actions{
        BildirimBell::headerAction([] { goTab(&KresNavController::goBildirimler); }),
        HeaderAction([](QWidget *parent) -> QWidget * {
            return new MesajRozetIkonu([] { goTab(&KresNavController::goMesajlar); }, 24, parent);
        }),
    };
    setActions(actions);
    // The registration is keyed by this view, and the destructor removes it with the same key.
    KresPageActions::registerActions(this, actions);

    setBody(buildBody());
    PageRefresh::katil(this, [this] { refresh(); });

    // Every opening asks for fresh figures.
    if (m_c) m_c->retry();
    m_entrance->startAfterFrame();
}

// Takes back the header actions registered in the constructor, so that no entry is left for a
// destroyed page.
KresDashboardV2View::~KresDashboardV2View() { KresPageActions::unregister(this); }

// The path for a refresh the user asks for: a light haptic tick confirms the gesture, then the
// controller reloads. The sections follow the load states, so nothing is rebuilt from here.
void KresDashboardV2View::refresh()
{
    Haptics::feedback(Haptics::Kind::lightImpact);
    if (m_c) m_c->retry();
}

QWidget *KresDashboardV2View::buildBody()
{
    // The builders and handlers below keep this raw pointer and do not own the controller. The
    // view must therefore go on holding the same controller while its body is in use.
    KresDashboardController *c = m_c.get();
    // Tap handlers reach the page through this guarded pointer, as it turns null when the page is
    // destroyed.
    QPointer<QWidget> self(this);
    const AppThemeContext t(this);

    auto *scroll = makeVerticalScrollArea();
    auto *content = plain();
    auto *col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    // Each section rises into place in its own share of one 900 ms run.
    m_entrance = new KresEntrance(900, this);
    // Registers the holder of a section and not its content, so a block whose data arrives late
    // needs no registration of its own. from and to are fractions of the run: 0.10 to 0.58 of 900
    // ms means 90 to 522 ms. The gap is a fixed spacer that stays when the section is empty, so a
    // gap that should vanish with its content belongs in the section's own margins.
    const auto add = [this, col](QWidget *section, double from, double to, int gapAfter) {
        col->addWidget(section);
        m_entrance->add(section, from, to);
        if (gapAfter > 0) col->addSpacing(gapAfter);
    };

    // Starts at once and ends at 405 ms, while the next blocks are already moving; the ranges
    // overlap so that the page arrives as one wave.
    add(new HeroCard(content), 0.0, 0.45, 16);

    auto *figures = plain(content);
    auto *fl = new QVBoxLayout(figures);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->setSpacing(AppGap::xsSm());
    fl->addWidget(KresDashboardLaunchers::heading(QStringLiteral("Özet"), figures));
    // The region picks between skeleton, grid and error for this one load state. The grid builder
    // and the skeleton both use statGrid, with the summary or with null.
    fl->addWidget(LoadRegion::of<KresIstatistikOzet>(
        figures, c->ozet, [self](const KresIstatistikOzet &o) { return statGrid(&o, self); },
        {.skeleton = [self] { return statGrid(nullptr, self); },
         .retry = [c] { c->retry(); },
         .errorTitle = QStringLiteral("Özet yüklenemedi")}));
    add(figures, 0.10, 0.58, 16);

    // The fee ring and the pending work read the summary; without one they take no space.
    const auto ozetKey = [c]() -> QString { return c->ozet.hasValue() ? QString::number(c->ozet.valueVersion()) : QString(); };
    add(section(content, ozetKey, [c] { return c->ozet.hasValue() ? feeRing(c->ozet.value()) : nullptr; }), 0.22, 0.68, 12);
    // Uses no gap after it, because the strip brings its own margin on top. Its animation starts
    // slightly before that of the fee ring above it, at 180 ms against 198 ms.
    add(section(content, ozetKey, [c, self] {
        return c->ozet.hasValue() ? pendingStrip(c->ozet.value(), self) : nullptr;
    }), 0.20, 0.65, 0);

    add(section(content,
        [c]() -> QString {
            const LoadPhase phase = c->uyumluluk.phase();
            if (c->uyumluluk.hasValue()) return QString::number(c->uyumluluk.valueVersion());
            // The prefix keeps a failure without a message apart from the empty key used while
            // loading, so the error box still appears. As the message is part of the key, a
            // different error rebuilds the box and the same one does not.
            return phase == LoadPhase::error ? QString(QStringLiteral("error:") + c->uyumluluk.error()) : QString();
        },
        [c, self]() -> QWidget * {
            QWidget *inner = nullptr;
            // An existing value is preferred to an error here too, in the same order as in the key
            // above; the two must agree or a change of state could be missed.
            if (c->uyumluluk.hasValue()) inner = complianceBox(c->uyumluluk.value(), self);
            else if (c->uyumluluk.phase() == LoadPhase::error)
                inner = inlineError(QStringLiteral("Uyumluluk bilgileri yüklenemedi"), c->uyumluluk.error(), [c] { c->retry(); });
            if (!inner) return nullptr;
            auto *outer = plain();
            auto *l = new QVBoxLayout(outer);
            // The wrapper exists only to add a top margin around either result, the compliance box
            // or the error box. It is made after the null check, so an empty section adds no
            // margin.
            l->setContentsMargins(0, AppGap::sm(), 0, 0);
            l->addWidget(inner);
            return outer;
        }), 0.21, 0.66, 16);

    add(section(content,
        [c]() -> QString {
            // A generic lambda, because the two states hold different types. A dash marks a half
            // with neither value nor error, so version 3 of the first and a pending second give
            // "3|-".
            const auto part = [](auto &state) -> QString {
                if (state.hasValue()) return QString::number(state.valueVersion());
                if (state.phase() == LoadPhase::error) return QStringLiteral("error:") + state.error();
                return QStringLiteral("-");
            };
            return QString(part(c->gunSonu) + QLatin1Char('|') + part(c->gelisim));
        },
        [c] { return operationsCard(*c); }), 0.24, 0.70, 16);

    add(KresDashboardLaunchers::quickSection(content), 0.28, 0.73, 16);
    add(KresDashboardLaunchers::menuSection(content), 0.38, 0.92, 0);
    // Takes up the spare height on a tall window, so the sections stay together at the top and are
    // not spread apart.
    col->addStretch();

    const int md = int(t.spacing().md);
    // Limits the width of the content on wide screens and adds the page margins, with a larger
    // value at the bottom edge. The scroll area takes this outer box as its widget, so the margins
    // scroll along with the content.
    auto *capped = new MaxWidthBox(AppBreakpoints::kContentMaxWidth, content, QMargins(md, md, md, int(t.spacing().lg)));
    scroll->setWidget(capped);
    return scroll;
}
