/*
 * Builds the administrators' home page out of a single DashboardOzet value. The constructor looks
 * up the shared controller and gives its ozet state to a LoadRegion, together with the retry,
 * error and skeleton views; for a loaded summary the region's builder calls dashboard(), which
 * returns a fresh widget tree. dashboard() keeps no state: it reads the summary, lays the sections
 * out from top to bottom with the helpers above it, and fixes theme colours and column count while
 * building. Taps on cards and buttons leave through nav(), while the region's retry and the
 * header's refresh action both end in the controller's retry().
 */
#include "app/modules/admin/views/admin_dashboard_view.h"

#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/responsive/breakpoints.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/theme/role_meta.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_tint_icon.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/components/skeletons.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_section_strip.h"
#include "app/modules/admin/controllers/admin_dashboard_controller.h"
#include "app/modules/admin/navigation/admin_nav.h"
#include "app/modules/admin/navigation/admin_nav_controller.h"
#include "app/modules/admin/widgets/admin_kit.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/core/ui/kit/app_date_box.h"
#include "platform/reactive/di.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// A circle in the given colour carrying the icon in white, and the label beside it.
class AdminActionButton : public HoverButton {
public:
    // The label is stored as the button's text because sizeHint() measures text() and paintEvent()
    // draws it. The icon and the colour are kept in members, as nothing but paintEvent() uses
    // them.
    AdminActionButton(char32_t icon, const QString &label, const QColor &color, std::function<void()> onTap,
                      QWidget *parent = nullptr)
        : HoverButton(parent), m_icon(icon), m_color(color)
    {
        setText(label);
        setAccessibleName(label);
        // The callback is moved into the connection and tested before the call, since calling an
        // empty std::function throws.
        connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { if (onTap) onTap(); });
    }

    // Adds up what paintEvent() draws: the 44 px circle, the label and the gaps around them. A
    // label 100 px wide gives 44 + 8 + 100 + 8 = 160 by 60. The font has to stay the same as in
    // paintEvent(), or the measured width no longer fits the drawn text and the label may wrap.
    QSize sizeHint() const override
    {
        const AppThemeContext t(this);
        const QFontMetrics fm(t.text().labelMedium.withWeight(600).withSize(12).font());
        return {44 + 8 + fm.horizontalAdvance(text()) + 8, 44 + 16};
    }

protected:
    // Draws the whole button without calling the base class, so a new visual state such as focus
    // or disabled has to be painted here as well.
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The hover background comes first so that it lies beneath the circle and the label.
        if (isHovered()) {
            p.setPen(Qt::NoPen);
            p.setBrush(t.colors().hover);
            p.drawRoundedRect(QRectF(rect()), 4, 4);
        }
        // Starts 4 px from the left and is centred vertically; at the hinted height of 60 its top
        // is at (60 - 44) / 2 = 8.
        const QRectF circle(4, (height() - 44) / 2.0, 44, 44);
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        p.drawEllipse(circle);
        AppIcons::paint(p, circle, m_icon, Qt::white, 20);
        p.setFont(t.text().labelMedium.withWeight(600).withSize(12).font());
        p.setPen(t.colors().textPrimary);
        // The circle ends at x = 4 + 44 = 48, so the label starts at 56. At a button width of 160
        // it gets 160 - 48 - 12 = 100 px, just the text width counted in sizeHint(), and 4 px stay
        // free on the right. In a narrower button the text wraps.
        const QRectF label(circle.right() + 8, 0, width() - circle.right() - 12, height());
        p.drawText(label, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, text());
    }

private:
    char32_t m_icon;
    QColor m_color;
};


// The tap lambdas call this when they run, so the navigation controller is asked for at the tap
// and no reference to it is kept in the widgets.
AdminNavController &nav() { return AdminNav::_ensureNav(); }

// The input of one statCard(). An empty suffix leaves out the small text after the value, and an
// empty onTap gives a card without a chevron.
struct StatData {
    QString label;
    QString value;
    QString suffix;
    char32_t icon;
    QColor color;
    std::function<void()> onTap;
};

// Stacks the icon row, the value row and the label in a plain widget and wraps that in an AppCard.
// The card is returned without a parent; adding it to the caller's grid gives it one.
QWidget *statCard(const StatData &d)
{
    auto *inner = new QWidget;
    auto *col = new QVBoxLayout(inner);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppGap::xxsXs());
    auto *top = new QHBoxLayout;
    top->addWidget(new AppTintIcon(d.icon, d.color, 36, 18, inner));
    top->addStretch();
    // The chevron marks a card that leads somewhere, so it depends on the same onTap that is
    // passed to the card below.
    if (d.onTap)
        top->addWidget(new GlyphIcon(Lucide::chevronRight, 16, [](const AppThemeContext &t) { return t.colors().textTertiary; }, inner));
    col->addLayout(top);
    auto *deger = new QHBoxLayout;
    deger->setSpacing(AppGap::hair());
    deger->addWidget(appMetin(d.value, [](const AppThemeContext &t) {
        return t.text().headlineSmall.withWeight(800).withColor(t.colors().textPrimary);
    }, false, inner));
    // Bottom alignment keeps the smaller suffix at the foot of the large number. With 12 active
    // out of 15 nurseries the value is "12" and the suffix " / 15".
    if (!d.suffix.isEmpty()) deger->addWidget(appMetin(d.suffix, AppStil::soluk(14), false, inner), 0, Qt::AlignBottom);
    deger->addStretch();
    col->addLayout(deger);
    col->addWidget(appMetin(d.label, AppStil::soluk(12), false, inner));
    auto *card = new AppCard(inner, AppCardOptions{.insets = QMargins(AppGap::smMd(), AppGap::smMd(), AppGap::smMd(), AppGap::smMd()), .onTap = d.onTap, .ripple = true});
    card->setAccessibleName(d.label);
    return card;
}

// Selects the colour of the value in an activity row: olumlu takes the success colour, uyari the
// danger colour and duz the normal text colour.
enum class Tur { olumlu, duz, uyari };

// Builds one activity row: date box on the left, two lines of text in the middle, value and icon
// on the right. kutu must not be null and is expected without a parent, because the row takes it
// over.
QWidget *aktiviteSatiri(AppDateBox *kutu, const QString &baslik, const QString &alt, const QString &deger, Tur tur,
                        std::function<void()> onTap)
{
    auto *inner = new QWidget;
    auto *row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppGap::sm());
    // The callers create the box before this row exists, so it gets its parent here and is deleted
    // together with the row.
    kutu->setParent(inner);
    row->addWidget(kutu);
    auto *texts = new QVBoxLayout;
    texts->addWidget(appMetin(baslik, AppStil::kalin(14), false, inner));
    texts->addWidget(appMetin(alt, AppStil::soluk(12), false, inner));
    row->addLayout(texts, 1);
    auto *sag = new QVBoxLayout;
    // The value's colour is worked out once, while the row is built, and handed on as a finished
    // QColor. The icon below gets a function of the theme instead.
    const AppThemeContext t(inner);
    const QColor renk = tur == Tur::uyari ? t.colors().danger.shade500
                        : tur == Tur::olumlu ? t.colors().success.shade600 : t.colors().textPrimary;
    auto *d = appMetin(deger, AppStil::metin(15, 800, AppStil::sabit(renk)), false, inner);
    d->setAlignment(Qt::AlignRight);
    sag->addWidget(d);
    // A row without a tap shows a circle in place of the chevron, so the right edge looks alike in
    // both kinds of row. onTap is tested here and copied into the card afterwards; moving it out
    // earlier would make this test see an empty function.
    sag->addWidget(new GlyphIcon(onTap ? Lucide::chevronRight : Lucide::circle, 14,
                                 [](const AppThemeContext &th) { return th.colors().primary.shade500; }, inner),
                   0, Qt::AlignRight);
    row->addLayout(sag);
    auto *card = new AppCard(inner, AppCardOptions{.insets = QMargins(AppGap::sm(), AppGap::xsSm(), AppGap::sm(), AppGap::xsSm()), .onTap = onTap, .ripple = true});
    card->setAccessibleName(baslik);
    return card;
}

// Drops the time of day: a moment at 23:50 and one at 00:10 on the same date give the same box.
AppDateBox *gunKutusu(const QDateTime &zaman) { return AppDateBox::of(zaman.date()); }

// Turns a role key into its plural display name. The comparison is exact and case-sensitive, and
// an unknown key is returned unchanged, so a role added later still gets a readable row instead of
// a blank one.
QString rolEtiketi(const QString &rol)
{
    if (rol == QLatin1String("admin")) return QStringLiteral("Platform Yöneticileri");
    if (rol == QLatin1String("kres")) return QStringLiteral("Kreş Yöneticileri");
    if (rol == QLatin1String("ogretmen")) return QStringLiteral("Öğretmenler");
    if (rol == QLatin1String("veli")) return QStringLiteral("Veliler");
    return rol;
}

// Builds the complete content for one summary and returns it without a parent. context is the
// page: theme and breakpoints are read from it because w is not yet part of any window. A summary
// without a creation time shows "-" in the last line.
QWidget *dashboard(const DashboardOzet &o, QWidget *context)
{
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppGap::md());
    const AppThemeContext t(context);
    // Read once per build; it decides below whether the third shortcut exists, and the finished
    // tree does not change with it afterwards.
    const bool mobile = ResponsiveContext::isMobile(context);

    // Statistic cards.
    const QList<StatData> stats{
        {QStringLiteral("Aktif Kreş"), QString::number(o.kresAktif()), QStringLiteral(" / ") + QString::number(o.kresToplam()),
         Lucide::school, t.colors().primary.shade500, {}},
        {QStringLiteral("Aktif Çocuk"), QString::number(o.cocukAktif()), {}, Lucide::baby, t.colors().success.shade500, {}},
        {QStringLiteral("Bekleyen Başvuru"), QString::number(o.basvuruBeklemede()), {}, Lucide::inbox,
         t.colors().warning.shade500, [] { nav().goBasvurular(); }},
        {QStringLiteral("Mesaj (7g)"), QString::number(o.mesaj7g()), {}, Lucide::messagesSquare, t.colors().info.shade500, {}},
    };
    auto *grid = new QGridLayout;
    grid->setSpacing(AppGap::sm());
    // At least one column is forced, because the loop divides by this number and a zero would be a
    // division by zero.
    const int columns = qMax(1, AppBreakpoints::statColumns(context));
    // Fills the grid row by row. With two columns the card at index 2 goes to row 1, column 0, and
    // the one at index 3 to row 1, column 1.
    for (int i = 0; i < stats.size(); ++i) grid->addWidget(statCard(stats[i]), i / columns, i % columns);
    col->addLayout(grid);

    // Shortcuts.
    auto *kisayol = new QWidget;
    auto *kr = new QHBoxLayout(kisayol);
    kr->setContentsMargins(0, 0, 0, 0);
    kr->addWidget(new AdminActionButton(Lucide::users, QStringLiteral("Kullanıcı Yönetimi"), t.colors().primary.shade500,
                                        [] { nav().goUsers(); }, kisayol));
    kr->addWidget(new AdminActionButton(Lucide::school, QStringLiteral("Kreş Başvuruları"), t.colors().primary.shade500,
                                        [] { nav().goBasvurular(); }, kisayol));
    // The entry to the full list of operations is added on mobile layouts alone.
    if (mobile)
        kr->addWidget(new AdminActionButton(Lucide::layoutGrid, QStringLiteral("Tüm İşlemler"),
                                            t.colors().secondary.shade500, [] { nav().goIslemler(); }, kisayol));
    // Takes up the spare width so that the buttons stay together on the left.
    kr->addStretch();
    col->addWidget(new AppCard(kisayol, QMargins(AppGap::sm(), AppGap::sm(), AppGap::sm(), AppGap::sm())));

    // Recent activity.
    const QDateTime simdi = QDateTime::currentDateTime();
    auto *aktivite = new QWidget;
    auto *ac = new QVBoxLayout(aktivite);
    ac->setContentsMargins(0, 0, 0, 0);
    ac->setSpacing(AppGap::xxsXs());
    ac->addWidget(new AppSectionStrip(QStringLiteral("Aktivite Hareketleri"),
                                      {.colors = [](const AppThemeContext &t) {
                                           return QList<QColor>{t.colors().secondary.shade500, t.colors().secondary.shade300};
                                       },
                                       .titleStyle = [](const AppThemeContext &t) {
                                           return t.text().titleMedium.withWeight(800).withSize(16).withLetterSpacing(0.5);
                                       },
                                       .padding = QMargins(AppGap::md(), AppGap::sm(), AppGap::sm(), AppGap::sm()),
                                       .actionLabel = QStringLiteral("Tümünü Gör"),
                                       .onAction = [] { nav().goAktivite(); }},
                                      aktivite));
    // All three dated rows count back from the one simdi read above, so they agree even if
    // midnight passes while the page is built. 24 * 3600 seconds is exactly one elapsed day, so
    // this box shows yesterday's date except around a clock change.
    ac->addWidget(aktiviteSatiri(gunKutusu(simdi.addSecs(-24 * 3600)), QStringLiteral("Son 24 Saat"),
                                 QStringLiteral("Sistem işlemleri"), QString::number(o.son24s()) + QStringLiteral(" işlem"),
                                 Tur::olumlu, {}));
    // addDays() counts calendar days: on 31 March this box shows 1 March.
    ac->addWidget(aktiviteSatiri(gunKutusu(simdi.addDays(-30)), QStringLiteral("Son 30 Gün"),
                                 QStringLiteral("Toplam aktivite"), QString::number(o.toplam30g()) + QStringLiteral(" işlem"),
                                 Tur::olumlu, {}));
    ac->addWidget(aktiviteSatiri(gunKutusu(simdi.addDays(-7)), QStringLiteral("Son 7 Gün Mesaj"),
                                 QStringLiteral("Tüm rollerden"), QString::number(o.mesaj7g()), Tur::duz, {}));
    // This row and the next stand for open work rather than a period, so their boxes carry fixed
    // text instead of a date. The box has no parent here; aktiviteSatiri() sets it.
    ac->addWidget(aktiviteSatiri(new AppDateBox(QStringLiteral("BUGÜN"), QStringLiteral("!"), QString()),
                                 QStringLiteral("Bekleyen Başvuru"), QStringLiteral("Hızlı onay gerekiyor"),
                                 QString::number(o.basvuruBeklemede()), Tur::uyari, [] { nav().goBasvurular(); }));
    ac->addWidget(aktiviteSatiri(new AppDateBox(QStringLiteral("BUGÜN"), QStringLiteral("!"), QString()),
                                 QStringLiteral("KVKK Bekleyen"), QStringLiteral("Onay bekliyor"),
                                 QString::number(o.kvkkBeklemede()), Tur::uyari, [] { nav().goKvkk(); }));
    col->addWidget(aktivite);

    // Entry cards.
    auto *girisler = new QHBoxLayout;
    girisler->setSpacing(AppGap::sm());
    // Makes one gradient card. The gradient and the tap are taken by value and moved into the
    // card's options, which leaves the caller's g1 and g2 untouched. Icon and texts are fixed to
    // white because they sit on the gradient and not on a theme surface.
    const auto giris = [](char32_t icon, const QString &ust, const QString &alt, GradientSpec g, std::function<void()> tap) {
        auto *inner = new QWidget;
        auto *c = new QVBoxLayout(inner);
        c->setContentsMargins(0, 0, 0, 0);
        c->addWidget(new GlyphIcon(icon, 26, [](const AppThemeContext &) { return QColor(Qt::white); }, inner));
        c->addWidget(appMetin(ust, AppStil::metin(16, 800, AppStil::sabit(Qt::white)), false, inner));
        c->addWidget(appMetin(alt, AppStil::metin(16, 800, AppStil::sabit(Qt::white)), false, inner));
        auto *card = new AppCard(inner, AppCardOptions{.insets = QMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::md()), .onTap = std::move(tap), .gradient = std::move(g), .ripple = true});
        // The title is split over two labels, so the accessible name joins them again: "Kreş" and
        // "Başvuruları" become "Kreş Başvuruları".
        card->setAccessibleName(ust + QLatin1Char(' ') + alt);
        return card;
    };
    GradientSpec g1;
    // These shades are taken from the theme now and stored as plain colours in the gradient.
    g1.colors = {t.colors().primary.shade900, t.colors().secondary.shade700};
    GradientSpec g2;
    g2.colors = {t.colors().primary.shade500, t.colors().primary.shade300};
    // Both cards get stretch 1, so they share the width equally.
    girisler->addWidget(giris(Lucide::school, QStringLiteral("Kreş"), QStringLiteral("Başvuruları"), g1,
                              [] { nav().goBasvurular(); }), 1);
    girisler->addWidget(giris(Lucide::megaphone, QStringLiteral("Duyurular"), QStringLiteral("& Kampanya"), g2,
                              [] { nav().goDuyurular(); }), 1);
    col->addLayout(girisler);

    // Users per role.
    if (!o.kullaniciSayim().isEmpty()) {
        // The heading is inside the condition too, so a summary without role counts leaves no
        // empty section behind.
        col->addWidget(new AppSectionLabel(QStringLiteral("Roller"), QMargins(AppGap::xxs(), 0, AppGap::xxs(), 0)));
        // The rows are gathered first because adminRowGroup() takes them together as one list.
        QList<QWidget *> satirlar;
        for (const auto &[rol, sayim] : o.kullaniciSayim()) {
            // Icon and colour come from RoleMeta, while the text comes from rolEtiketi(); a new
            // role needs attention in both places.
            const RoleMeta meta = RoleMeta::of(rol);
            auto *inner = new QWidget;
            auto *r = new QHBoxLayout(inner);
            r->setContentsMargins(AppGap::sm(), AppGap::xsSm(), AppGap::sm(), AppGap::xsSm());
            r->addWidget(new AppTintIcon(meta.icon, meta.color(context), 36, 18, inner));
            r->addWidget(appMetin(rolEtiketi(rol), AppStil::kalin(14), false, inner), 1);
            // Active users before all users of the role, for example "8 / 10".
            r->addWidget(appMetin(QString::number(sayim.aktif()) + QStringLiteral(" / ") + QString::number(sayim.toplam()), AppStil::kalin(14), false, inner));
            r->addWidget(new GlyphIcon(Lucide::chevronRight, 16, [](const AppThemeContext &th) { return th.colors().textTertiary; }, inner));
            // The row's own layout already has the margins, so the card gets none; otherwise they
            // would add up. The tap opens the same user page for every role and passes no filter.
            auto *satir = new AppCard(inner, AppCardOptions{.insets = QMargins(), .onTap = [] { nav().goUsers(); }, .color = QColor(Qt::transparent), .ripple = true});
            satir->setAccessibleName(rolEtiketi(rol));
            satirlar.append(satir);
        }
        col->addWidget(adminRowGroup(satirlar, 60));
    }

    // When the summary was made.
    auto *alt = appMetin(QStringLiteral("Son güncelleme: ") + (o.olusturmaTarihi() ? o.olusturmaTarihi()->toString(QStringLiteral("dd.MM.yyyy HH:mm"))
                                                                              : QStringLiteral("-")), AppStil::soluk(12), false, w);
    alt->setAlignment(Qt::AlignHCenter);
    col->addWidget(alt);
    col->addStretch();
    return w;
}

} // namespace

// The controller has to be found first, since the refresh registration, the retry callbacks and
// the region all use it.
AdminDashboardView::AdminDashboardView(QWidget *parent) : AppPageScaffold(parent)
{
    setObjectName(QStringLiteral("adminDashboardView"));
    m_c = Di::findShared<AdminDashboardController>();
    PageRefresh::katil(this, m_c);
    // The retry lambdas capture this copy and not the view, so they hold the controller themselves
    // and never reach through a view pointer.
    auto c = m_c;
    ScrollColumn sc = makeScrollColumn(AppGap::sm());
    LoadViews views;
    views.retry = [c] { c->retry(); };
    views.errorTitle = QStringLiteral("Özet yüklenemedi");
    // Four placeholder cards stand in for the content while the summary is loading.
    views.skeleton = [] {
        auto *w = new QWidget;
        auto *l = new QVBoxLayout(w);
        for (int i = 0; i < 4; ++i) l->addWidget(new CardSkeleton(w));
        return w;
    };
    // The page is passed on as the context for theme and width. It is a raw pointer, so the
    // builder must not run after the page is gone; the region belongs to the page's own content.
    QWidget *self = this;
    sc.column->addWidget(LoadRegion::of<DashboardOzet>(sc.content, c->ozet, [self](const DashboardOzet &o) {
        return dashboard(o, self);
    }, views));
    sc.column->addStretch();
    // Comes last because the scroll column is finished and handed to the page here; sections have
    // to be added to sc.column before this call.
    adminSayfa(this, QStringLiteral("Ana Sayfa"), QStringLiteral("Platform genel görünüm"), AdminPage::home,
               {AdminStil::yenile([c] { c->retry(); })}, sc.finishCapped(AppBreakpoints::kContentMaxWidth, QMargins(AppGap::md(), AppGap::sm(), AppGap::md(), AppGap::lg())));
}

// Gives up the view's share of the controller; the lambdas hold their own.
AdminDashboardView::~AdminDashboardView() = default;
