/*
 * Builds the parent's home page as one scrolling column: greeting, birthdays, children's day,
 * today's figures, newest announcement, shortcuts, event chart and day-end summary. The
 * constructor fetches the shared dashboard and children controllers and places the sections. Free
 * functions turn controller state into widgets, and some return null when there is nothing to
 * show. Sections with loaded data sit in a Reactive or a LoadRegion and are rebuilt when the state
 * they read changes, while the two shortcut grids are built once. Taps navigate through VeliNav
 * with a guarded pointer to the page.
 */
#include "app/modules/veli/views/veli_dashboard_view.h"

#include "app/core/format/app_format.h"
#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/responsive/breakpoints.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_status_pill.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_section_strip.h"
#include "app/modules/bildirim/widgets/bildirim_bell.h"
#include "app/modules/mesajlasma/widgets/mesaj_rozet_ikonu.h"
#include "app/modules/veli/controllers/veli_cocuklarim_controller.h"
#include "app/modules/veli/controllers/veli_dashboard_controller.h"
#include "app/modules/veli/navigation/veli_nav.h"
#include "app/modules/veli/navigation/veli_nav_controller.h"
#include "app/modules/veli/widgets/veli_cocuk_secici.h"
#include "app/modules/veli/widgets/veli_icons.h"
#include "app/modules/veli/widgets/veli_kit.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include "app/routes/core/app_routes.h"
#include "app/routes/veli/veli_routes.h"
#include "platform/system/safe_file_name.h"

namespace {

using Color = std::function<QColor(const AppThemeContext &)>;

// Cards in a grid whose column count follows the grid's own width.
class ResponsiveGrid : public QWidget {
public:
    // Takes over cards that were created without a parent. The column function gets a width in
    // pixels and must return at least 1, because arrange() divides by its result.
    ResponsiveGrid(QList<QWidget *> cards, std::function<int(int width)> columns, QWidget *parent = nullptr)
        : QWidget(parent), m_cards(std::move(cards)), m_columns(std::move(columns))
    {
        m_grid = new QGridLayout(this);
        m_grid->setContentsMargins(0, 0, 0, 0);
        m_grid->setSpacing(AppGap::sm());
        for (QWidget *c : m_cards) c->setParent(this);
        // No real width is known before the first layout. Qt gives a new child widget a width of
        // 100, which would always pick the narrowest arrangement, so 1000 is assumed in that case;
        // a widget without a parent starts at 640, and that is used as it is. resizeEvent puts a
        // wrong first guess right.
        arrange(m_columns(width() > 100 ? width() : 1000));
    }
    int columnCount() const { return m_count; }

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        QWidget::resizeEvent(e);
        const int n = m_columns(width());
        // Cards are moved only when the number of columns changes, not on each pixel of a window
        // drag.
        if (n != m_count) arrange(n);
    }

private:
    // Fills the grid row by row. With 5 cards and n = 2 the card at index 3 goes to row 1, column
    // 1, and the one at index 4 to row 2, column 0.
    void arrange(int n)
    {
        m_count = n;
        // removeWidget only takes the card out of the layout; the card lives on and is added again
        // below.
        for (QWidget *c : m_cards) m_grid->removeWidget(c);
        // A QGridLayout does not forget columns it once had. Going from 4 columns to 2 without
        // this reset would leave columns 2 and 3 with a stretch of 1, and they would take up half
        // the width while empty.
        for (int i = 0; i < m_grid->columnCount(); ++i) m_grid->setColumnStretch(i, 0);
        for (int i = 0; i < m_cards.size(); ++i) m_grid->addWidget(m_cards[i], i / n, i % n);
        for (int i = 0; i < n; ++i) m_grid->setColumnStretch(i, 1);
    }

    QList<QWidget *> m_cards;
    std::function<int(int)> m_columns;
    QGridLayout *m_grid;
    // Zero until the constructor's first arrange(); later the value that resizeEvent compares
    // with.
    int m_count = 0;
};

// Short form for a label that needs no further setup. It returns a plain QWidget, so labels that
// must wrap or limit their lines create an AppText directly. The style is a function of the theme,
// not a finished style.
QWidget *text(const QString &s, std::function<TextStyle(const AppThemeContext &)> style, QWidget *parent = nullptr)
{
    return new AppText(s, std::move(style), parent);
}

// ---- welcome card ----

QWidget *hero(const CocukRef &aktif, int count, QWidget *ctx)
{
    // The greeting card copes with a null child, which is how an account without children looks.
    // `count` is the number of children and decides whether the card can be tapped.
    auto *inner = new QWidget;
    auto *row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppGap::md());
    row->addWidget(new VeliCocukAvatar(aktif, 68, true, inner));
    auto *col = new QVBoxLayout;
    col->setSpacing(AppGap::hair());
    // Makes a style function for white text: `big` picks the title size over the small body size,
    // and w is the font weight.
    const auto white = [](int w, bool big) {
        return [w, big](const AppThemeContext &t) {
            return (big ? t.text().titleLarge : t.text().bodySmall).withWeight(w).withColor(Qt::white);
        };
    };
    col->addWidget(text(QStringLiteral("Hoş geldiniz"), white(600, false), inner));
    col->addWidget(text(aktif ? withoutDirectionMarks(aktif->fullName()) : QStringLiteral("Henüz çocuk kaydı yok"), white(800, true), inner));
    // The line below the name has three cases: an explanation when there is no child, the class
    // name when the child has one, and no line at all when the class is missing or empty.
    if (!aktif) {
        auto *m = new AppText(QStringLiteral("Kreş yönetimi çocuğunuzu hesabınıza bağladığında burada görünecek."), white(400, false), inner);
        m->setWrap(true);
        m->setMaxLines(2);
        col->addWidget(m);
    } else if (aktif->sinifAd() && !aktif->sinifAd()->isEmpty()) {
        col->addWidget(text(withoutDirectionMarks(*aktif->sinifAd()), white(600, false), inner));
    }
    // The hint and the tap handler below hang on the same condition, since switching needs at
    // least two children. Change one and the other must follow.
    if (count > 1) col->addWidget(text(QStringLiteral("Çocuk değiştirmek için dokunun"), white(600, false), inner));
    row->addLayout(col, 1);
    GradientSpec g;
    const AppThemeContext t(ctx);
    // The gradient takes finished colours, read from the theme as the card is built.
    g.colors = {t.colors().primary.shade500, t.colors().secondary.shade500};
    // The tap handler can run long after this function has returned, so it checks through the
    // QPointer that the page still exists.
    QPointer<QWidget> pctx(ctx);
    AppCardOptions o{.gradient = g, .ripple = true};
    if (count > 1) o.onTap = [pctx] { if (pctx) openVeliCocukSecici(pctx); };
    auto *card = new AppCard(inner, o);
    card->setAccessibleName(aktif ? withoutDirectionMarks(aktif->fullName()) : QStringLiteral("Hoş geldiniz"));
    return card;
}

// ---- birthdays ----

QWidget *dogumGunleri(const QList<CocukRef> &list, QDate bugun)
{
    // Collects every child whose birthday is today, so siblings who share a day end up in one
    // card, with their names joined by commas.
    QStringList names;
    for (const CocukRef &k : list) {
        // A birth date is optional; a child without one is passed over.
        if (!k->dogumTarihi()) continue;
        const QDate d = k->dogumTarihi()->date();
        // Only month and day are compared: a birth date of 12 March 2021 matches on 12 March of
        // any year.
        if (d.month() == bugun.month() && d.day() == bugun.day())
            names << QString(k->ad() + QLatin1Char(' ') + k->soyad()).trimmed();
    }
    // Null means no card. The caller tests for it before adding anything to the column.
    if (names.isEmpty()) return nullptr;
    auto *inner = new QWidget;
    auto *row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new GlyphIcon(VeliIcons::pasta, 22, [](const AppThemeContext &t) { return t.colors().warning.shade600; }, inner));
    auto *col = new QVBoxLayout;
    col->addWidget(text(QStringLiteral("Bugün doğum günü!"), [](const AppThemeContext &t) {
        return t.text().bodyLarge.withWeight(800).withColor(t.isDark() ? t.colors().warning.shade300 : t.colors().warning.shade800);
    }, inner));
    col->addWidget(text(names.join(QStringLiteral(", ")), [](const AppThemeContext &t) {
        return t.text().bodyMedium.withColor(t.isDark() ? t.colors().warning.shade200 : t.colors().warning.shade700);
    }, inner));
    row->addLayout(col, 1);
    return new AppCard(inner, AppCardOptions{.color = withAlpha(AppThemeContext(inner).colors().warning.shade500, 0.14)});
}

// ---- children strip ----

struct DurumEtiketi {
    QString label;
    Color color;
};

// Turns the status text of a child's summary into a label and a colour. The comparison is exact,
// including upper and lower case. A missing, empty or unknown status falls through to
// "Bekleniyor", so a new status needs its own line here to be seen.
DurumEtiketi bugunDurumu(const std::optional<QString> &d)
{
    const QString k = d.value_or(QString());
    if (k == QLatin1String("var")) return {QStringLiteral("Geldi"), [](const AppThemeContext &t) { return t.colors().success.shade500; }};
    if (k == QLatin1String("gec")) return {QStringLiteral("Geç geldi"), [](const AppThemeContext &t) { return t.colors().warning.shade600; }};
    if (k == QLatin1String("yok")) return {QStringLiteral("Gelmedi"), [](const AppThemeContext &t) { return t.colors().danger.shade500; }};
    if (k == QLatin1String("hasta")) return {QStringLiteral("Hasta"), [](const AppThemeContext &t) { return t.colors().danger.shade500; }};
    if (k == QLatin1String("izinli")) return {QStringLiteral("İzinli"), [](const AppThemeContext &t) { return t.colors().info.shade500; }};
    return {QStringLiteral("Bekleniyor"), [](const AppThemeContext &t) { return t.colors().textTertiary; }};
}

QWidget *cocuklarSeridi(const std::shared_ptr<VeliCocuklarimController> &c, QWidget *ctx)
{
    // The error card appears only when there is no value at all. If a reload fails while earlier
    // summaries are still held, the strip goes on showing those.
    if (c->ozetler.phase() == LoadPhase::error && !c->ozetler.hasValue()) {
        // A failed load of the children's day is no "nothing to show": say so, with a retry.
        auto cc = c;
        auto *err = new AppListTile(VeliIcons::uyari, QStringLiteral("Çocukların günü yüklenemedi"), c->ozetler.error() + QStringLiteral(" — tekrar denemek için dokunun"), [cc] { cc->spawn(cc->ozetYukle()); }, VeliKit::satirOlculeri(AppThemeContext(ctx).colors().danger.shade500));
        return new AppCard(err, AppCardOptions{.insets = {0, AppGap::xs(), 0, AppGap::xs()}});
    }
    // Not loaded yet: the strip is left out and no placeholder is shown.
    if (!c->ozetler.hasValue()) return nullptr;
    const QList<VeliCocukOzet> ozetler = c->ozetler.value();
    // For a single child the strip is left out; it is there to compare and switch between
    // children.
    if (ozetler.size() < 2) return nullptr;
    const auto aktif = c->aktifCocuk();
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(new AppSectionLabel(QStringLiteral("Çocuklarım — bugün"), std::nullopt, w));
    auto *row = new QHBoxLayout;
    row->setSpacing(AppGap::xs());
    for (const VeliCocukOzet &o : ozetler) {
        auto *inner = new QWidget;
        // All cards have the same fixed size, whatever the number of lines below the name.
        inner->setFixedSize(136, 88);
        auto *ic = new QVBoxLayout(inner);
        ic->setContentsMargins(0, 0, 0, 0);
        ic->setSpacing(AppGap::xxs());
        const QString ad = QString(o.ad() + QLatin1Char(' ') + o.soyad()).trimmed();
        // The active child's name gets a trailing dot. With no active child no card is marked.
        ic->addWidget(text(ad + (aktif && aktif->id() == o.cocukId() ? QStringLiteral(" •") : QString()), [](const AppThemeContext &t) {
            return t.text().bodyMedium.withWeight(800).withColor(t.colors().textPrimary);
        }, inner));
        const DurumEtiketi d = bugunDurumu(o.bugunDurum());
        // The label's colour function is copied for the style function, which is still needed
        // after `d` has gone at the end of this pass.
        const Color dc = d.color;
        ic->addWidget(text(QStringLiteral("● ") + d.label, [dc](const AppThemeContext &t) { return t.text().labelMedium.withWeight(700).withColor(dc(t)); }, inner));
        ic->addStretch();
        // Debt and waiting events are tested one by one, so a card can show both lines. The amount
        // is rounded to whole lira: 1249.6 is shown as "1250 ₺ borç".
        if (o.odenmemisTutar() > 0)
            ic->addWidget(text(QString::number(qint64(std::llround(o.odenmemisTutar()))) + QStringLiteral(" ₺ borç"), [](const AppThemeContext &t) {
                return t.text().labelSmall.withWeight(800).withColor(t.colors().danger.shade600);
            }, inner));
        if (o.bekleyenOlay() > 0)
            ic->addWidget(text(QString::number(o.bekleyenOlay()) + QStringLiteral(" olay onayı bekliyor"), [](const AppThemeContext &t) {
                return t.text().labelSmall.withColor(t.colors().warning.shade700);
            }, inner));
        // The exact opposite of the two tests above, so "Güncel" never stands next to a debt or a
        // waiting event, and no card is left without a line.
        if (o.odenmemisTutar() <= 0 && o.bekleyenOlay() <= 0)
            ic->addWidget(text(QStringLiteral("Güncel"), [](const AppThemeContext &t) {
                return t.text().labelSmall.withWeight(800).withColor(t.colors().success.shade600);
            }, inner));
        // The summary carries an id and no child reference, so the tap selects by id. The id is
        // copied because the loop variable is gone by the time of the tap.
        const qint64 id = o.cocukId();
        auto cc = c;
        auto *card = new AppCard(inner, AppCardOptions{.insets = {AppGap::sm(), AppGap::sm(), AppGap::sm(), AppGap::sm()}, .onTap = [cc, id] { cc->aktifSecId(id); }, .ripple = true});
        card->setAccessibleName(ad);
        row->addWidget(card);
    }
    row->addStretch();
    col->addLayout(row);
    return w;
}

// ---- today grid ----

struct Tile {
    char32_t icon;
    QString label;
    std::optional<QString> value;   // none: still loading
    QString secondary;
    // Colours both the icon and the figure. tiles() starts with a resting colour and replaces it
    // once the state calls for another.
    Color accent;
    QString route;
    // Set on a tile whose figure could not be read: asks for it again.
    std::function<void()> retry;
};

// Draws one tile from its data alone and does not look at the controller. `ctx` is the page that
// the tap navigates from.
QWidget *statCard(const Tile &tile, QWidget *ctx)
{
    auto *inner = new QWidget;
    auto *col = new QVBoxLayout(inner);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppGap::xxs());
    auto *top = new QHBoxLayout;
    const Color acc = tile.accent;
    auto *icon = new GlyphIcon(tile.icon, 18, [acc](const AppThemeContext &t) { return acc(t); }, inner);
    icon->setFixedSize(34, 34);
    top->addWidget(icon);
    top->addStretch();
    // Only a tile whose read failed carries a retry, so the button is missing in the loading and
    // loaded states.
    if (tile.retry) {
        // Beside the chevron, so the tile keeps its height.
        auto *tekrar = new AppIconButton(Lucide::refreshCw, QStringLiteral("Tekrar dene"), 16, 30, inner);
        tekrar->setAccessibleName(QStringLiteral("Tekrar dene"));
        // The button has the same name on each tile; the description adds which figure it asks for
        // again.
        tekrar->setAccessibleDescription(tile.label);
        tekrar->setColorFn([](const AppThemeContext &t, bool) { return t.colors().danger.shade500; });
        // The connection keeps its own copy of the function, so it does not depend on the Tile,
        // and with the button as context it ends when the button is deleted.
        QObject::connect(tekrar, &QAbstractButton::clicked, tekrar, tile.retry);
        top->addWidget(tekrar);
    }
    top->addWidget(new GlyphIcon(VeliIcons::chevronRight, 16, [](const AppThemeContext &t) { return t.colors().textTertiary; }, inner));
    col->addLayout(top);
    // The stretch pushes figure and label to the bottom, so they line up across tiles that share a
    // row.
    col->addStretch();
    if (tile.value) {
        auto *v = text(*tile.value, [acc](const AppThemeContext &t) { return t.text().titleMedium.withWeight(800).withColor(acc(t)); }, inner);
        v->setObjectName(QStringLiteral("tileValue"));
        col->addWidget(v);
    } else {
        auto *spin = new ProgressSpinner(16, 2, inner);
        spin->setObjectName(QStringLiteral("tileSpinner"));
        col->addWidget(spin);
    }
    // With a secondary text the label moves down to a smaller, paler line below it; without one
    // the label takes the secondary line's place and style.
    if (!tile.secondary.isEmpty()) {
        col->addWidget(text(tile.secondary, [](const AppThemeContext &t) { return t.text().labelMedium.withColor(t.colors().textSecondary); }, inner));
        col->addWidget(text(tile.label, [](const AppThemeContext &t) { return t.text().labelSmall.withColor(t.colors().textTertiary); }, inner));
    } else {
        col->addWidget(text(tile.label, [](const AppThemeContext &t) { return t.text().labelMedium.withColor(t.colors().textSecondary); }, inner));
    }
    QPointer<QWidget> pctx(ctx);
    const QString route = tile.route;
    auto *card = new AppCard(inner, AppCardOptions{.insets = {AppGap::smMd(), AppGap::sm(), AppGap::smMd(), AppGap::sm()}, .onTap = [pctx, route] { if (pctx) VeliNav::open(pctx, route); }, .ripple = true});
    card->setAccessibleName(tile.label);
    // A tile without a value shows only a spinner, so the description says in words that it is
    // loading.
    card->setAccessibleDescription(tile.value.value_or(QStringLiteral("Yükleniyor")));
    card->setMinimumHeight(118);
    return card;
}

// Turns the controller's four load states into tiles, in a fixed order. Each tile starts without a
// value, which means a spinner. An error with nothing loaded gives "Alınamadı" with the message
// and a retry, and a loaded value gives the figure. An error that still has an earlier value keeps
// showing that value.
QList<Tile> tiles(VeliDashboardController &c)
{
    QList<Tile> out;
    // Captures the controller by reference, so the tiles must not outlive it; the view keeps it
    // alive through m_c. The same retry serves all four tiles.
    const auto tekrar = [&c] { c.retry(); };
    const auto muted = [](const AppThemeContext &t) { return t.colors().textTertiary; };
    const auto danger = [](const AppThemeContext &t) { return t.colors().danger.shade500; };
    // Attendance.
    {
        Tile t{VeliIcons::devam, QStringLiteral("Bugünkü Yoklama"), std::nullopt, QString(), muted, AppRoutes::veliGunlukAkis};
        const LoadPhase p = c.yoklama.phase();
        if (p == LoadPhase::error && !c.yoklama.hasValue()) {
            t.value = QStringLiteral("Alınamadı");
            t.secondary = c.yoklama.error();
            t.accent = danger;
            t.retry = tekrar;
        } else if (c.yoklama.hasValue() && p != LoadPhase::loading) {
            // This branch also requires that no load is running. The attendance tile therefore
            // goes back to its spinner during a reload, while the other three keep their earlier
            // figure.
            const auto &k = c.yoklama.value();
            // Loaded but empty: nobody has marked the child today. That is an answer of its own
            // and must not look like loading, so it gets a text in the muted colour.
            if (!k) {
                t.value = QStringLiteral("İşaretlenmedi");
            } else {
                switch (k->durum()) {
                case YoklamaDurum::var_: t.value = QStringLiteral("Geldi"); t.accent = [](const AppThemeContext &x) { return x.colors().success.shade500; }; break;
                case YoklamaDurum::yok: t.value = QStringLiteral("Gelmedi"); t.accent = danger; break;
                case YoklamaDurum::gec:
                    t.value = QStringLiteral("Geç Geldi");
                    t.accent = [](const AppThemeContext &x) { return x.colors().warning.shade500; };
                    // The minutes are optional. 15 gives "15 dk geç"; without them the tile shows
                    // only "Geç Geldi".
                    if (k->gecDakika()) t.secondary = QString::number(*k->gecDakika()) + QStringLiteral(" dk geç");
                    break;
                case YoklamaDurum::izinli: t.value = QStringLiteral("İzinli"); t.accent = [](const AppThemeContext &x) { return x.colors().info.shade500; }; break;
                case YoklamaDurum::hasta: t.value = QStringLiteral("Hasta"); t.accent = [](const AppThemeContext &x) { return x.colors().warning.shade600; }; break;
                }
            }
        }
        out << t;
    }
    // Day-end report.
    {
        Tile t{VeliIcons::gunSonu, QStringLiteral("Gün Sonu Raporu"), std::nullopt, QString(),
               [](const AppThemeContext &x) { return x.colors().info.shade500; }, AppRoutes::veliGunSonu};
        const LoadPhase p = c.gunSonu.phase();
        if (p == LoadPhase::error && !c.gunSonu.hasValue()) {
            // A report that could not be read is not a report still awaited.
            t.value = QStringLiteral("Alınamadı");
            t.secondary = c.gunSonu.error();
            t.accent = danger;
            t.retry = tekrar;
        } else if (c.gunSonu.hasValue()) {
            // A report that exists but has no content counts as still awaited. The summary card at
            // the bottom of the page uses the same icerikVar test, so tile and card agree.
            const bool paylasildi = c.gunSonu.value() && VeliDashboardController::icerikVar(*c.gunSonu.value());
            t.value = paylasildi ? QStringLiteral("Paylaşıldı") : QStringLiteral("Bekleniyor");
            if (paylasildi) t.accent = [](const AppThemeContext &x) { return x.colors().success.shade500; };
        }
        out << t;
    }
    // Payments.
    {
        Tile t{VeliIcons::odeme, QStringLiteral("Bekleyen Ödeme"), std::nullopt, QString(), muted, AppRoutes::veliOdemeler};
        const LoadPhase p = c.odeme.phase();
        if (p == LoadPhase::error && !c.odeme.hasValue()) {
            t.value = QStringLiteral("Alınamadı");
            t.secondary = c.odeme.error();
            t.accent = danger;
            t.retry = tekrar;
        } else if (c.odeme.hasValue() && c.odeme.value()) {
            const OdemeOzet &o = *c.odeme.value();
            // Nothing left to pay; a negative remainder lands here too and is not printed as an
            // amount.
            if (o.kalan() <= 0) {
                t.value = QStringLiteral("Borç yok");
                t.accent = [](const AppThemeContext &x) { return x.colors().success.shade500; };
            } else {
                t.value = AppFormat::currency(o.kalan());
                t.accent = danger;
                // Counts unpaid and partly paid items together: 2 unpaid and 1 partly paid give "3
                // ödeme bekliyor". At zero the line stays empty and only the amount is shown.
                const qint64 n = o.odenmedi() + o.kismi();
                if (n >= 1) t.secondary = QString::number(n) + QStringLiteral(" ödeme bekliyor");
            }
        } else if (c.odeme.hasValue()) {
            // The load finished without a summary. The dash ends the spinner without claiming that
            // there is no debt.
            t.value = QStringLiteral("—");
        }
        out << t;
    }
    // Upcoming events of this month.
    {
        Tile t{VeliIcons::etkinlik, QStringLiteral("Yaklaşan Etkinlik"), std::nullopt, QString(),
               [](const AppThemeContext &x) { return x.colors().secondary.shade500; }, AppRoutes::veliEtkinlikTakvimi};
        const LoadPhase p = c.etkinlikler.phase();
        if (p == LoadPhase::error && !c.etkinlikler.hasValue()) {
            t.value = QStringLiteral("Alınamadı");
            t.secondary = c.etkinlikler.error();
            t.retry = tekrar;
        } else if (c.etkinlikler.hasValue()) {
            // The list is fetched once and used for both lines: three events give "3" with the
            // name of the first, none gives "0" with "Bu ay yok". Which event comes first is
            // decided by the order the controller returns.
            const QList<Etkinlik> up = c.yaklasanlar();
            t.value = QString::number(up.size());
            t.secondary = up.isEmpty() ? QStringLiteral("Bu ay yok") : up.first().ad();
        }
        out << t;
    }
    return out;
}

// ---- last announcement ----

QWidget *sonDuyuruKarti(const VeliDashboardController &c, QWidget *ctx)
{
    // Covers two cases, not loaded and loaded without an announcement. Both return null, and the
    // caller puts an empty widget in place of the card.
    if (!c.sonDuyuru.hasValue() || !c.sonDuyuru.value()) return nullptr;
    // Refers straight into the controller's value, which is fine while the card is being built.
    // The tap handler must not capture it, as a reload can replace the value.
    const Duyuru &d = *c.sonDuyuru.value();
    auto *inner = new QWidget;
    auto *row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppGap::sm());
    row->addWidget(new GlyphIcon(VeliIcons::duyuru, 20, [](const AppThemeContext &t) { return t.colors().primary.shade500; }, inner));
    auto *col = new QVBoxLayout;
    col->setSpacing(AppGap::hair());
    // The age is turned into text when the card is built and does not count on by itself.
    col->addWidget(text(QStringLiteral("SON DUYURU  •  ") + AppFormat::timeAgo(d.createdAt()), [](const AppThemeContext &t) {
        return t.text().labelSmall.withWeight(800).withColor(t.colors().primary.shade500);
    }, inner));
    col->addWidget(text(d.baslik(), [](const AppThemeContext &t) {
        return t.text().bodyLarge.withWeight(700).withColor(t.colors().textPrimary);
    }, inner));
    row->addLayout(col, 1);
    row->addWidget(new GlyphIcon(VeliIcons::chevronRight, 16, [](const AppThemeContext &t) { return t.colors().textTertiary; }, inner));
    QPointer<QWidget> pctx(ctx);
    auto *card = new AppCard(inner, AppCardOptions{.onTap = [pctx] { if (pctx) VeliNav::open(pctx, AppRoutes::veliDuyurularBulten); }, .ripple = true});
    card->setAccessibleName(QStringLiteral("Son duyuru: ") + d.baslik());
    return card;
}

// ---- quick actions and main menu ----

QWidget *hizliEylemler(QWidget *ctx)
{
    struct Q {
        char32_t icon;
        QString label;
        QString route;
        // Returns the scale by reference, so the lambdas in the list spell out their return type.
        // Without it they would return a copy, and the reference handed on by std::function would
        // point to an object that is already gone.
        std::function<const ColorScale &(const AppThemeContext &)> scale;
    };
    const QList<Q> items{
        {VeliIcons::gunlukAkis, QStringLiteral("Günlük Akış"), AppRoutes::veliGunlukAkis, [](const AppThemeContext &t) -> const ColorScale & { return t.colors().primary; }},
        {VeliIcons::fotoVideo, QStringLiteral("Foto & Video"), AppRoutes::veliFotoVideo, [](const AppThemeContext &t) -> const ColorScale & { return t.colors().secondary; }},
        {VeliIcons::kurumZili, QStringLiteral("Kurum Zili"), AppRoutes::veliKurumZili, [](const AppThemeContext &t) -> const ColorScale & { return t.colors().warning; }},
        {VeliIcons::gorusme, QStringLiteral("Görüşme Talebi"), AppRoutes::veliGorusmelerim, [](const AppThemeContext &t) -> const ColorScale & { return t.colors().info; }},
    };
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(new AppSectionLabel(QStringLiteral("Hızlı Eylemler"), std::nullopt, w));
    QList<QWidget *> cards;
    const AppThemeContext t(ctx);
    QPointer<QWidget> pctx(ctx);
    for (int i = 0; i < items.size(); ++i) {
        const Q &q = items[i];
        auto *inner = new QWidget;
        auto *r = new QHBoxLayout(inner);
        r->setContentsMargins(0, 0, 0, 0);
        r->addStretch();
        r->addWidget(new GlyphIcon(q.icon, 20, [](const AppThemeContext &) { return QColor(Qt::white); }, inner));
        r->addWidget(text(q.label, [](const AppThemeContext &th) { return th.text().bodyMedium.withWeight(800).withColor(Qt::white); }, inner));
        r->addStretch();
        GradientSpec g;
        // Both ends of the gradient come from the same scale, from the darker 600 to the lighter
        // 400.
        g.colors = {q.scale(t).shade600, q.scale(t).shade400};
        // Copied out of the list, because `items` is local and gone by the time of a tap.
        const QString route = q.route;
        auto *card = new AppCard(inner, AppCardOptions{.insets = {AppGap::sm(), AppGap::smMd(), AppGap::sm(), AppGap::smMd()}, .onTap = [pctx, route] { if (pctx) VeliNav::open(pctx, route); },
                                                         .gradient = g, .ripple = true});
        card->setAccessibleName(q.label);
        cards << card;
    }
    // Ignores the width it is given and asks the page instead: 2 columns on mobile, otherwise all
    // 4 in one row. The raw page pointer is fine here because the grid is a descendant of that
    // page.
    col->addWidget(new ResponsiveGrid(cards, [ctx](int) { return ResponsiveContext::isMobile(ctx) ? 2 : 4; }, w));
    return w;
}

// The larger menu grid. It is built the same way as the quick actions, but with a coloured icon
// per entry and a column count that follows the grid's own width.
QWidget *anaMenu(QWidget *ctx)
{
    struct M {
        char32_t icon;
        QString label;
        QString route;
        Color accent;
    };
    // The order here is the order on screen, read row by row. The twelve entries fill complete
    // rows with 2, 3 or 4 columns; another number can leave the last row short.
    const QList<M> items{
        {VeliIcons::dersProgrami, QStringLiteral("Ders Programı"), AppRoutes::veliDersProgrami, [](const AppThemeContext &t) { return t.colors().info.shade500; }},
        {VeliIcons::yemek, QStringLiteral("Yemek Programı"), AppRoutes::veliYemekProgrami, [](const AppThemeContext &t) { return t.colors().warning.shade500; }},
        {VeliIcons::gorusme, QStringLiteral("Görüşmelerim"), AppRoutes::veliGorusmelerim, [](const AppThemeContext &t) { return t.colors().secondary.shade500; }},
        {VeliIcons::odeme, QStringLiteral("Ödemeler"), AppRoutes::veliOdemeler, [](const AppThemeContext &t) { return t.colors().success.shade500; }},
        {VeliIcons::saglik, QStringLiteral("Sağlık"), AppRoutes::veliSaglikIslemleri, [](const AppThemeContext &t) { return t.colors().danger.shade500; }},
        {VeliIcons::gelisim, QStringLiteral("Gelişim Raporu"), AppRoutes::veliGelisimRaporu, [](const AppThemeContext &t) { return t.colors().primary.shade500; }},
        {VeliIcons::aktiviteIzin, QStringLiteral("Aktivite İzinleri"), AppRoutes::veliAktiviteIzinleri, [](const AppThemeContext &t) { return t.colors().warning.shade400; }},
        {VeliIcons::servis, QStringLiteral("Servis Takibi"), AppRoutes::veliServis, [](const AppThemeContext &t) { return t.colors().info.shade400; }},
        {VeliIcons::duyuru, QStringLiteral("Duyurular"), AppRoutes::veliDuyurularBulten, [](const AppThemeContext &t) { return t.colors().primary.shade700; }},
        {VeliIcons::bulten, QStringLiteral("Bültenler"), AppRoutes::veliBultenler, [](const AppThemeContext &t) { return t.colors().info.shade600; }},
        {VeliIcons::anket, QStringLiteral("Anketler"), AppRoutes::veliAnketler, [](const AppThemeContext &t) { return t.colors().success.shade600; }},
        {VeliIcons::ai, QStringLiteral("Zivezov Idar AI"), AppRoutes::zandrelAi, [](const AppThemeContext &t) { return t.colors().secondary.shade400; }},
    };
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(new AppSectionLabel(QStringLiteral("Ana Menü"), std::nullopt, w));
    QList<QWidget *> cards;
    QPointer<QWidget> pctx(ctx);
    for (int i = 0; i < items.size(); ++i) {
        const M &m = items[i];
        auto *inner = new QWidget;
        auto *r = new QHBoxLayout(inner);
        r->setContentsMargins(0, 0, 0, 0);
        const Color acc = m.accent;
        auto *icon = new GlyphIcon(m.icon, 18, [acc](const AppThemeContext &t) { return acc(t); }, inner);
        icon->setFixedSize(32, 32);
        r->addWidget(icon);
        // Created directly and not through text(), because setWrap is needed: a long label goes
        // onto a second line instead of widening a narrow card.
        auto *label = new AppText(m.label, [](const AppThemeContext &t) { return t.text().bodySmall.withWeight(700).withColor(t.colors().textPrimary); }, inner);
        label->setWrap(true);
        r->addWidget(label, 1);
        const QString route = m.route;
        auto *card = new AppCard(inner, AppCardOptions{.insets = {AppGap::sm(), AppGap::sm(), AppGap::sm(), AppGap::sm()}, .onTap = [pctx, route] { if (pctx) VeliNav::open(pctx, route); }, .ripple = true});
        card->setAccessibleName(m.label);
        cards << card;
    }
    // The thresholds refer to the grid and not the window: 800 px gives 4 columns, 600 gives 3 and
    // 400 gives 2.
    col->addWidget(new ResponsiveGrid(cards, [](int width) { return width >= 720 ? 4 : width >= 480 ? 3 : 2; }, w));
    return w;
}

// ---- events chart ----

class HaftaGrafigi : public QWidget {
public:
    // Bar chart of four weekly counts. The counts are fixed at construction, so new data means a
    // new widget; the caller builds one each time the section is rebuilt.
    HaftaGrafigi(std::array<int, 4> counts, QWidget *parent) : QWidget(parent), m_counts(counts) { setFixedHeight(88); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The 1 in the list keeps the division below from dividing by zero when all four counts
        // are zero.
        const int max = std::max({m_counts[0], m_counts[1], m_counts[2], m_counts[3], 1});
        const double colW = width() / 4.0;
        for (int i = 0; i < 4; ++i) {
            const QRectF label(i * colW, height() - 16, colW, 16);
            p.setPen(t.colors().textSecondary);
            p.setFont(t.text().labelSmall.font());
            p.drawText(label, Qt::AlignCenter, QString::number(i + 1) + QStringLiteral(". Hf"));
            // A week without events keeps its label but gets no bar. Without this check the 6 px
            // base height below would draw one for it.
            if (m_counts[i] == 0) continue;
            // Bars are scaled to the busiest week and get a 6 px base so that small counts stay
            // visible. With a maximum of 4, a count of 2 is 2 / 4 * 56 + 6 = 34 px high, and the
            // maximum itself is 62 px.
            const double h = double(m_counts[i]) / max * 56 + 6;
            // The bar takes the middle 40 percent of its column and ends 18 px above the bottom,
            // which leaves a 2 px gap to the 16 px label.
            const QRectF bar(i * colW + colW * 0.3, height() - 18 - h, colW * 0.4, h);
            QLinearGradient g(bar.bottomLeft(), bar.topLeft());
            g.setColorAt(0, t.colors().primary.shade600);
            g.setColorAt(1, t.colors().primary.shade400);
            p.fillPath(ComponentPaint::roundedRect(bar, 4, 4, 0, 0), g);
            p.setPen(t.colors().textPrimary);
            p.setFont(t.text().labelSmall.withWeight(800).font());
            p.drawText(QRectF(bar.left() - 10, bar.top() - 14, bar.width() + 20, 14), Qt::AlignCenter, QString::number(m_counts[i]));
        }
    }

private:
    std::array<int, 4> m_counts;
};

QWidget *etkinlikGrafigi(const VeliDashboardController &c)
{
    if (!c.etkinlikler.hasValue()) return nullptr;
    // Counted against the current time at each build, so the same events can give other counts
    // when the section is rebuilt later.
    const auto counts = VeliDashboardController::haftalikSayim(c.etkinlikler.value(), QDateTime::currentDateTime());
    const int total = counts[0] + counts[1] + counts[2] + counts[3];
    // Four empty weeks give no card. The caller passes the null on, and the section stays blank.
    if (total == 0) return nullptr;
    auto *inner = new QWidget;
    auto *col = new QVBoxLayout(inner);
    col->setContentsMargins(0, 0, 0, 0);
    auto *head = new QHBoxLayout;
    head->addWidget(new GlyphIcon(VeliIcons::takvim, 18, [](const AppThemeContext &t) { return t.colors().primary.shade500; }, inner));
    head->addWidget(text(QStringLiteral("Önümüzdeki Etkinlikler"), [](const AppThemeContext &t) {
        return t.text().bodyLarge.withWeight(800).withColor(t.colors().textPrimary);
    }, inner), 1);
    head->addWidget(new AppStatusPill(QString::number(total) + QStringLiteral(" etkinlik"), AppThemeContext(inner).colors().primary.shade500,
                                        std::nullopt, inner));
    col->addLayout(head);
    auto *chart = new HaftaGrafigi(counts, inner);
    // The figures are painted and not held in labels, so they are put into the accessible name for
    // screen readers.
    chart->setAccessibleName(QStringLiteral("Haftalık etkinlik sayıları: %1, %2, %3, %4").arg(counts[0]).arg(counts[1]).arg(counts[2]).arg(counts[3]));
    col->addWidget(chart);
    return new AppCard(inner);
}

// ---- day-end summary ----

QString ogun(std::optional<OgunSonuc> s)
{
    // A missing answer is shown as a dash, so the row stays and reads as "not entered".
    if (!s) return QStringLiteral("—");
    switch (*s) {
    case OgunSonuc::yedi: return QStringLiteral("Yedi");
    case OgunSonuc::azYedi: return QStringLiteral("Az yedi");
    case OgunSonuc::yemedi: return QStringLiteral("Yemedi");
    }
    // The switch has no default, which lets a compiler warn when the enum gains a value; this line
    // answers for a value that none of the cases names.
    return QStringLiteral("—");
}

// Same scheme as ogun(): a dash for a missing answer, one text per enum value, and a dash for
// anything else.
QString uyku(std::optional<UykuSonuc> s)
{
    if (!s) return QStringLiteral("—");
    switch (*s) {
    case UykuSonuc::iyi: return QStringLiteral("İyi uyudu");
    case UykuSonuc::az: return QStringLiteral("Az uyudu");
    case UykuSonuc::uyumadi: return QStringLiteral("Uyumadı");
    }
    return QStringLiteral("—");
}

// Always gives four rows, three meals and sleep, even when some of them are only a dash. The
// caller checks first that the report has content.
QWidget *gunSonuSatirlari(const GunSonuModel &r)
{
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    const QList<std::tuple<QString, QString, Color>> rows{
        {QStringLiteral("Kahvaltı"), ogun(r.kahvalti()), [](const AppThemeContext &t) { return t.colors().warning.shade500; }},
        {QStringLiteral("Öğle Yemeği"), ogun(r.ogle()), [](const AppThemeContext &t) { return t.colors().success.shade500; }},
        {QStringLiteral("İkindi"), ogun(r.ikindi()), [](const AppThemeContext &t) { return t.colors().secondary.shade500; }},
        {QStringLiteral("Uyku"), uyku(r.uyku()), [](const AppThemeContext &t) { return t.colors().info.shade500; }},
    };
    for (const auto &[label, value, accent] : rows) {
        auto *row = new QWidget(w);
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(AppGap::md(), AppGap::xsSm(), AppGap::md(), AppGap::xsSm());
        // A structured binding cannot be captured by a lambda in C++17, and it refers to the local
        // list anyway, so the style function gets its own copy.
        const Color acc = accent;
        // The icon is picked by comparing the label text. If the "Uyku" label in the list above is
        // reworded, this comparison must change with it, or the sleep row gets the meal icon.
        h->addWidget(new GlyphIcon(label == QLatin1String("Uyku") ? VeliIcons::saat : VeliIcons::yemek, 16,
                                   [acc](const AppThemeContext &t) { return acc(t); }, row));
        h->addWidget(text(label, [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(700).withColor(t.colors().textPrimary); }, row), 1);
        auto *v = text(value, [](const AppThemeContext &t) { return t.text().bodyMedium.withColor(t.colors().textTertiary); }, row);
        // Reads label and value together, for example "Kahvaltı: Yedi", since the value alone does
        // not tell which row it belongs to.
        v->setAccessibleName(label + QStringLiteral(": ") + value);
        h->addWidget(v);
        col->addWidget(row);
    }
    return w;
}

// Today's report: its four rows, "no report yet", or (when it could not be read) the error
// with its retry.
QWidget *gunSonuOzeti(VeliDashboardController &c, QWidget *ctx)
{
    auto *inner = new QWidget;
    auto *col = new QVBoxLayout(inner);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(new AppSectionStrip(QStringLiteral("Bugünün Özeti"), {}, inner));
    // A plain pointer for the retry: the card must not outlive the controller, which the view
    // holds through m_c.
    VeliDashboardController *pc = &c;
    col->addWidget(LoadRegion::of<std::optional<GunSonuModel>>(
        inner, c.gunSonu,
        [](const std::optional<GunSonuModel> &r) -> QWidget * {
            // A report without content is treated like no report, so four rows of dashes are not
            // shown in its place.
            if (r && VeliDashboardController::icerikVar(*r)) return gunSonuSatirlari(*r);
            return new AppEmptyState(VeliIcons::gunSonu, QStringLiteral("Bugün henüz gün sonu raporu yok"), QStringLiteral("Öğretmen günü tamamlayınca burada görünecek."), {.large = true});
        },
        {.retry = [pc] { pc->retry(); }, .errorTitle = QStringLiteral("Gün sonu alınamadı")}));
    QPointer<QWidget> pctx(ctx);
    // The whole card leads to the day-end page, the same target as the report tile in the grid
    // above.
    auto *card = new AppCard(inner, AppCardOptions{.insets = {0, 0, 0, AppGap::xs()}, .onTap = [pctx] { if (pctx) VeliNav::open(pctx, AppRoutes::veliGunSonu); }, .ripple = true});
    card->setAccessibleName(QStringLiteral("Bugünün Özeti"));
    return card;
}

} // namespace

VeliDashboardView::VeliDashboardView(QWidget *parent) : AppPageScaffold(parent)
{
    setObjectName(QStringLiteral("veliDashboardView"));
    setTitle(QStringLiteral("Ana Sayfa"));
    // The dashboard controller must already be registered when this page is created, since it is
    // used at once. The children controller below may be missing, and the sections that use it
    // check for that.
    m_c = Di::findShared<VeliDashboardController>();
    m_c->watchShown(this);
    auto c = m_c;
    auto cocuklar = Di::findShared<VeliCocuklarimController>();
    // The header actions are also handed to VeliPageActions, outside this widget, so the calendar
    // action checks that the page still exists before it opens anything from it.
    QPointer<QWidget> self(this);
    const QList<HeaderAction> actions{
        BildirimBell::headerAction([] { VeliNav::_ensureNav().goBildirimler(); }),
        HeaderAction([](QWidget *parent) -> QWidget * {
            return new MesajRozetIkonu([] { VeliNav::_ensureNav().goMesajlar(); }, 24, parent);
        }),
        HeaderAction::icon(VeliIcons::takvim, QStringLiteral("Etkinlik Takvimi"), [self] {
            if (self) VeliNav::open(self, AppRoutes::veliEtkinlikTakvimi);
        }),
    };
    // The same list goes to two places: the registry, which the destructor clears again, and this
    // page's own header.
    VeliPageActions::registerActions(actions);
    setActions(actions);

    ScrollColumn sc = makeScrollColumn(AppGap::md());
    // The child's part: rebuilt when the active child, the children or their summaries change.
    sc.column->addWidget(new Reactive(sc.content, [this, cocuklar](Reactive &r) {
        // Every run builds a fresh widget and hands it over with r.set, in the error case as well
        // as in the normal one.
        auto *w = new QWidget;
        auto *col = new QVBoxLayout(w);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(AppGap::md());
        // Without the children controller the section falls back to no child and an empty list,
        // which hero() shows as an account with no child yet.
        const CocukRef aktif = cocuklar ? cocuklar->aktifCocuk() : nullptr;
        const QList<CocukRef> list = cocuklar ? cocuklar->cocuklar() : QList<CocukRef>{};
        if (cocuklar && cocuklar->liste.phase() == LoadPhase::error && !cocuklar->liste.hasValue()) {
            // A failed children load is no "no child yet": say so and offer the retry.
            auto cc = cocuklar;
            auto *err = new AppListTile(VeliIcons::uyari, QStringLiteral("Çocuk listesi yüklenemedi"), cocuklar->liste.error() + QStringLiteral(" — tekrar denemek için dokunun"), [cc] { spawnDetached(cc->yukle(true), QStringLiteral("veli.dashboard")); }, VeliKit::satirOlculeri(AppThemeContext(this).colors().danger.shade500));
            col->addWidget(new AppCard(err, AppCardOptions{.insets = {0, AppGap::xs(), 0, AppGap::xs()}}));
            r.set(w);
            // Leaves before the greeting is built; it would say that no child is registered, which
            // is not known after a failed load.
            return;
        }
        col->addWidget(hero(aktif, int(list.size()), this));
        // Both optional parts return null when they have nothing to show and are then not added,
        // so no empty gap is left in the column.
        if (QWidget *b = dogumGunleri(list, QDate::currentDate())) col->addWidget(b);
        if (cocuklar)
            if (QWidget *s = cocuklarSeridi(cocuklar, this)) col->addWidget(s);
        r.set(w);
    }));
    sc.column->addWidget(new AppSectionLabel(QStringLiteral("Bugün"), QMargins(AppGap::xxs(), 0, AppGap::xxs(), 0)));
    sc.column->addWidget(new Reactive(sc.content, [this, c](Reactive &r) {
        QList<QWidget *> cards;
        // Reading the four load states inside this function is what ties the section to them. When
        // one of them changes, all four cards are built again.
        for (const Tile &t : tiles(*c)) cards << statCard(t, this);
        // The grid has no parent yet, so it starts from Qt's default width of 640 with 2 columns
        // and changes to 4 once it is laid out at 720 px or more.
        r.set(new ResponsiveGrid(cards, [](int width) { return width >= 720 ? 4 : 2; }));
    }));
    // The newest announcement: nothing while it loads or when there is none; a failed read
    // says so with its retry.
    QPointer<QWidget> duyuruBaglami(this);
    sc.column->addWidget(LoadRegion::of<std::optional<Duyuru>>(
        sc.content, c->sonDuyuru,
        [c, duyuruBaglami](const std::optional<Duyuru> &) -> QWidget * {
            // The builder ignores the value it is given and lets sonDuyuruKarti read it from the
            // controller again. Null becomes an empty widget, so the region gets a widget in each
            // case.
            QWidget *kart = duyuruBaglami ? sonDuyuruKarti(*c, duyuruBaglami) : nullptr;
            return kart ? kart : new QWidget;
        },
        {.skeleton = [] { return new QWidget; },
         .retry = [c] { c->retry(); },
         .errorTitle = QStringLiteral("Duyurular yüklenemedi")}));
    sc.column->addWidget(hizliEylemler(this));
    sc.column->addWidget(new Reactive(sc.content, [c](Reactive &r) {
        // The result is dropped on purpose: the read makes this section follow the load phase too,
        // as etkinlikGrafigi itself asks only for the value.
        c->etkinlikler.phase();
        r.set(etkinlikGrafigi(*c));
    }));
    sc.column->addWidget(anaMenu(this));
    sc.column->addWidget(gunSonuOzeti(*c, this));
    sc.column->addStretch();
    setBody(sc.finishCapped(AppBreakpoints::kContentMaxWidth, QMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::lg())));
    // The desktop's pull-to-refresh: F5 (or the platform's refresh key) asks for everything anew.
    std::weak_ptr<VeliDashboardController> zayif = m_c;
    // Only a weak pointer is kept here, so the refresh registration does not hold the controller
    // alive; once it is gone, a refresh does nothing.
    PageRefresh::katil(this, [zayif] {
        if (auto c = zayif.lock()) c->tazele();
    });
}

// Pairs with registerActions in the constructor, so the registry does not keep header actions of a
// page that no longer exists.
VeliDashboardView::~VeliDashboardView() { VeliPageActions::unregister(); }
