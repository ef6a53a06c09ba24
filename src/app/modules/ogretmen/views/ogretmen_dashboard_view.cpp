/*
 * Builds the teacher's home page: one scrolling column with a greeting card, today's figures,
 * notices, quick actions, an attendance ring and a menu. The view's constructor builds the column
 * from the shared controller first and starts the load afterwards, so the blocks have to stand
 * without data; an empty optional means "not known yet" and is drawn as waiting or left out. The
 * painted tiles share one base that turns clicks and keys into a callback, and most callbacks push
 * a route. Effects and reactive blocks read the controller and write into the cards or rebuild
 * their own part. The blocks are registered with the entry animation while the column is put
 * together, and it starts from a zero timer once the event loop runs.
 */
#include "app/modules/ogretmen/views/ogretmen_dashboard_view.h"

#include "app/core/charts/app_pie_chart.h"
#include "app/core/format/app_format.h"
#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/responsive/breakpoints.h"
#include "app/core/theme/app_elevation.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/focus_ring.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_components.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/modules/mesajlasma/widgets/mesaj_rozet_ikonu.h"
#include "app/modules/ogretmen/controllers/ogretmen_auth_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_dashboard_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_nav.h"
#include "app/modules/ogretmen/navigation/ogretmen_nav_controller.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QTimer>
#include <QVariantAnimation>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>
#include "app/routes/core/app_routes.h"
#include "app/routes/ogretmen/ogretmen_routes.h"
#include "platform/system/safe_file_name.h"

namespace {

using D = OgretmenDashboardController;
using ColorFn = std::function<QColor(const AppThemeContext &)>;

// The result of the push is dropped on purpose; callers only need the navigation to happen. The
// tiles pass the column that holds them as ctx, so it is alive whenever one of them can be tapped.
void git(QWidget *ctx, const QString &route)
{
    auto nav = OgretmenContentNav::push(ctx, route);
    Q_UNUSED(nav)
}

// The style is handed over as a function of the theme, not as a finished style. The accessible
// name is copied from the text once, so code that changes the text later has to set the name too,
// as the hero card does.
AppText *yazi(const QString &text, std::function<TextStyle(const AppThemeContext &)> style, QWidget *parent)
{
    auto *t = new AppText(text, [style](const AppThemeContext &c) { return style(c); }, parent);
    t->setAccessibleName(text);
    return t;
}

// A painted, tappable tile: Enter, Space and the pointer run the action.
class Tile : public QWidget {
public:
    // An empty onTap is allowed: both event handlers test it before calling. Subclasses paint
    // themselves and pass their label as name, because painted text is invisible to a screen
    // reader.
    Tile(const QString &name, std::function<void()> onTap, QWidget *parent = nullptr) : QWidget(parent), m_onTap(std::move(onTap))
    {
        setAccessibleName(name);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        // Makes Qt repaint the tile when the pointer enters or leaves. The subclasses that test
        // underMouse() while painting depend on it for their highlight.
        setAttribute(Qt::WA_Hover);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // Acts on release and only inside the tile, so a press can be called off by dragging away
        // before letting go.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_onTap) m_onTap();
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) && m_onTap) {
            m_onTap();
            return;
        }
        // Keys that are not handled go to QWidget, which ignores them and lets them travel on to
        // the parents. Enter and Space take this way too when there is no action.
        QWidget::keyPressEvent(e);
    }
    bool hovered() const { return underMouse(); }

private:
    std::function<void()> m_onTap;
};

// ---- hero --------------------------------------------------------------------------------------

class HeroCard : public QWidget {
public:
    // Greeting and date are read from the clock once, while the card is built; only the name and
    // its initial are set again by the effect below.
    explicit HeroCard(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("ogretmenHero"));
        setMinimumHeight(124);
        auto *v = new QVBoxLayout(this);
        constexpr int avatarAlani = 96;  // the avatar painted at the left and its gap
        // The avatar is painted, not laid out, so the layout has to leave room for it: the circle
        // runs from x = 20 to 80, and text starting at 96 keeps a gap of 16.
        v->setContentsMargins(avatarAlani, AppGap::smLg(), AppGap::smLg(), AppGap::smLg());
        v->setSpacing(AppGap::hair());
        m_selam = yazi(OgretmenDashboardView::selamlama(QTime::currentTime().hour()),
                       [](const AppThemeContext &c) { return c.text().bodyMedium.withColor(withAlpha(Qt::white, 0.9)); }, this);
        m_selam->setObjectName(QStringLiteral("selamlama"));
        v->addWidget(m_selam);
        m_ad = yazi(QString(), [](const AppThemeContext &c) { return c.text().titleLarge.withWeight(800).withColor(Qt::white); }, this);
        m_ad->setObjectName(QStringLiteral("ogretmenAdi"));
        v->addWidget(m_ad);
        auto *tarih = yazi(appTarihMetni(QDate::currentDate()),
                           [](const AppThemeContext &c) { return c.text().labelMedium.withColor(withAlpha(Qt::white, 0.85)); }, this);
        v->addWidget(tarih);
        effect(this, [this] {
            std::shared_ptr<const UserModel> user;
            // Without a controller or a signed-in user the pointer stays null, and the name falls
            // back to the general word below.
            if (auto auth = Di::findShared<OgretmenAuthController>()) user = auth->user();
            // Direction marks and outer blanks go first, because the first character becomes the
            // avatar's initial and an invisible mark there would leave the circle looking empty. A
            // name of blanks only trims to nothing and gets the fallback.
            const QString full = user ? withoutDirectionMarks(user->fullName()).trimmed() : QString();
            const QString name = !full.isEmpty() ? full : QStringLiteral("Öğretmen");
            m_ad->setText(name);
            m_ad->setAccessibleName(name);
            m_harf = AppFormat::upper(name.left(1));
            // The initial is painted by this widget and not by a child label, so a new m_harf
            // shows only after a repaint is asked for.
            update();
        });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(rect());
        appGradyanZemin(p, r, t.radius().lg, t);
        const QRectF av(20, r.center().y() - 30, 60, 60);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(Qt::white, 0.22));
        p.drawEllipse(av);
        p.setPen(Qt::white);
        p.setFont(t.text().titleLarge.withWeight(800).font());
        p.drawText(av, Qt::AlignCenter, m_harf);
        // The role chip.
        const QFont f = t.text().labelSmall.withWeight(700).font();
        // Measured with the same font that draws the word, plus 8 on each side. The height of 22
        // with a corner radius of 11 gives fully round ends.
        const double w = QFontMetricsF(f).horizontalAdvance(QStringLiteral("Öğretmen")) + 16;
        const QRectF chip(r.right() - w - 16, r.top() + 16, w, 22);
        QPainterPath cp;
        cp.addRoundedRect(chip, 11, 11);
        p.fillPath(cp, withAlpha(Qt::white, 0.22));
        p.setFont(f);
        p.drawText(chip, Qt::AlignCenter, QStringLiteral("Öğretmen"));
    }

private:
    AppText *m_selam;
    AppText *m_ad;
    // Upper-case initial drawn in the avatar circle; written by the effect and read only in
    // paintEvent.
    QString m_harf;
};

// ---- stat cards --------------------------------------------------------------------------------

class StatKart : public Tile {
public:
    // Until the first setState there is no colour and no value, so the card paints in the primary
    // colour with the waiting arc.
    StatKart(char32_t icon, const QString &label, std::function<void()> onTap, QWidget *parent)
        : Tile(label, std::move(onTap), parent), m_icon(icon), m_label(label)
    {
        setMinimumHeight(118);
    }
    void setState(ColorFn color, std::optional<QString> value, std::optional<QString> yerine, std::optional<double> progress,
                  std::optional<char32_t> icon = std::nullopt)
    {
        m_color = std::move(color);
        m_value = std::move(value);
        m_yerine = std::move(yerine);
        m_progress = progress;
        if (icon) m_icon = *icon;
        setAccessibleDescription(m_yerine ? *m_yerine : m_value.value_or(QStringLiteral("yükleniyor")));
        update();
    }
    QString shownValue() const { return m_yerine ? *m_yerine : m_value.value_or(QString()); }
    std::optional<double> progress() const { return m_progress; }
    // Gives an invalid QColor before the first setState, whereas the painting falls back to the
    // primary colour.
    QColor color() const { return m_color ? m_color(AppThemeContext(this)) : QColor(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The card is inset by 1 at the sides and top and by 3 at the bottom, which leaves the
        // shadow room inside the widget, where painting would otherwise be clipped.
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -3);
        ComponentPaint::boxShadows(p, r, t.radius().md, t.elevation().level1.shadows);
        QPainterPath path;
        path.addRoundedRect(r, t.radius().md, t.radius().md);
        p.fillPath(path, t.colors().surface);
        if (hasFocus()) FocusRing::paint(p, path, t, t.colors().surface);
        const QColor c = m_color ? m_color(t) : t.colors().primary.shade500;
        const QRectF badge(r.left() + 14, r.top() + 14, 34, 34);
        QPainterPath bp;
        bp.addRoundedRect(badge, 10, 10);
        p.fillPath(bp, withAlpha(c, 0.14));
        AppIcons::paint(p, badge, m_icon, c, 18);
        // The rows sit at fixed offsets: value from 54 to 82, label from 82 to 100. At the minimum
        // height of 118 the card itself is 114 high and the progress bar begins at 102, just clear
        // of the label. A smaller minimum height would make them overlap.
        const QRectF val(r.left() + 14, r.top() + 54, r.width() - 28, 28);
        if (m_yerine) {
            p.setFont(t.text().bodySmall.withWeight(700).font());
            p.setPen(c);
            p.drawText(val, Qt::AlignVCenter | Qt::AlignLeft, QFontMetricsF(p.font()).elidedText(*m_yerine, Qt::ElideRight, val.width()));
        } else if (m_value) {
            p.setFont(t.text().titleLarge.withWeight(800).font());
            p.setPen(t.colors().textPrimary);
            p.drawText(val, Qt::AlignVCenter | Qt::AlignLeft, *m_value);
        } else {
            p.setPen(QPen(t.colors().textTertiary, 2));
            // Qt counts arc angles in sixteenths of a degree, so this is three quarters of a
            // circle starting at three o'clock. It stands still; it marks a missing value and does
            // not spin.
            p.drawArc(QRectF(val.left(), val.center().y() - 8, 16, 16), 0, 270 * 16);
        }
        p.setFont(t.text().labelMedium.font());
        p.setPen(t.colors().textSecondary);
        p.drawText(QRectF(r.left() + 14, r.top() + 82, r.width() - 28, 18), Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetricsF(p.font()).elidedText(m_label, Qt::ElideRight, r.width() - 28));
        if (m_progress) {
            const QRectF bar(r.left() + 14, r.bottom() - 12, r.width() - 28, 4);
            p.fillRect(bar, withAlpha(c, 0.15));
            // Clamped again here, so a progress outside 0 to 1 cannot draw past the track. On a
            // track 200 wide, 0.8 fills 160.
            p.fillRect(QRectF(bar.left(), bar.top(), bar.width() * std::clamp(*m_progress, 0.0, 1.0), 4), c);
        }
    }

private:
    char32_t m_icon;
    QString m_label;
    // Kept as a function of the theme and resolved at each paint, so the card takes its colour
    // from the theme in force at that moment.
    ColorFn m_color;
    std::optional<QString> m_value;
    // Text shown in place of the value, such as "Henüz girilmedi" when the count is zero.
    std::optional<QString> m_yerine;
    std::optional<double> m_progress;
};

// A box in a colour family with rows of text.
class Seritli : public QWidget {
public:
    // The colour function is called at every paint without a test, so it must not be empty. One
    // colour gives both the faint fill and the stronger border.
    Seritli(ColorFn color, QWidget *parent = nullptr) : QWidget(parent), m_color(std::move(color)) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The half-pixel inset puts the centre of the 1 px border in the middle of a pixel row; on
        // whole coordinates the antialiased line would blur over two rows and be clipped at the
        // edge.
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), t.radius().md, t.radius().md);
        const QColor c = m_color(t);
        p.fillPath(path, withAlpha(c, 0.10));
        p.setPen(QPen(withAlpha(c, 0.35), 1));
        p.drawPath(path);
    }

private:
    ColorFn m_color;
};

// One row of the pending-work box: icon, text, arrow; the whole row is a button.
class IsSatiri : public Tile {
public:
    // The height is fixed and the text is drawn on one line without an ellipsis, so row texts
    // should stay short.
    IsSatiri(const QString &text, std::function<void()> onTap, QWidget *parent) : Tile(text, std::move(onTap), parent), m_text(text)
    {
        setFixedHeight(36);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (hasFocus() || underMouse()) p.fillRect(rect(), withAlpha(t.colors().warning.shade500, 0.10));
        if (hasFocus()) FocusRing::paint(p, QRectF(rect()), t.radius().sm, t);
        const QColor c = t.colors().warning.shade700;
        AppIcons::paint(p, QRectF(4, height() / 2.0 - 8, 16, 16), Lucide::circleAlert, c, 16);
        p.setFont(t.text().bodySmall.withWeight(600).font());
        p.setPen(t.colors().textPrimary);
        // Starts after the icon, which ends at 20, and stops 28 before the right edge, where the
        // arrow begins at 22 from that edge.
        p.drawText(QRectF(28, 0, width() - 56, height()), Qt::AlignVCenter | Qt::AlignLeft, m_text);
        AppIcons::paint(p, QRectF(width() - 22, height() / 2.0 - 8, 16, 16), Lucide::arrowRight, c, 16);
    }

private:
    QString m_text;
};

// A quick action on its gradient.
class QuickCard : public Tile {
public:
    // The two colours are the ends of a diagonal gradient, a at the top left and b at the bottom
    // right. Icon and label are painted white on it in every theme, so both shades need to be dark
    // enough for white.
    QuickCard(char32_t icon, const QString &label, ColorFn a, ColorFn b, std::function<void()> onTap, QWidget *parent)
        : Tile(label, std::move(onTap), parent), m_icon(icon), m_label(label), m_a(std::move(a)), m_b(std::move(b))
    {
        setMinimumHeight(64);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        QPainterPath path;
        path.addRoundedRect(r, t.radius().md, t.radius().md);
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, m_a(t));
        g.setColorAt(1, m_b(t));
        p.fillPath(path, g);
        if (hasFocus()) FocusRing::paint(p, path, t, m_a(t));
        AppIcons::paint(p, QRectF(r.left() + 14, r.center().y() - 11, 22, 22), m_icon, Qt::white, 22);
        p.setPen(Qt::white);
        p.setFont(t.text().bodyMedium.withWeight(800).font());
        p.drawText(r.adjusted(46, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, m_label);
    }

private:
    char32_t m_icon;
    QString m_label;
    ColorFn m_a, m_b;
};

// A menu card: a bar in the entry's colour on top, a tinted icon and the label.
class MenuCard : public Tile {
public:
    // One colour drives the bar, the hover outline, the icon and its tinted square, so an entry is
    // told apart by a single theme colour.
    MenuCard(char32_t icon, const QString &label, ColorFn color, std::function<void()> onTap, QWidget *parent)
        : Tile(label, std::move(onTap), parent), m_icon(icon), m_label(label), m_color(std::move(color))
    {
        setMinimumHeight(64);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -3);
        ComponentPaint::boxShadows(p, r, t.radius().md, t.elevation().level1.shadows);
        QPainterPath path;
        path.addRoundedRect(r, t.radius().md, t.radius().md);
        p.fillPath(path, t.colors().surface);
        const QColor c = m_color(t);
        // The clip makes the straight 3 px bar follow the card's rounded top corners. The painter
        // state is saved and restored around it, since the focus ring and outline drawn afterwards
        // would otherwise be cut by the same clip.
        p.save();
        p.setClipPath(path);
        QLinearGradient bar(r.topLeft(), r.topRight());
        bar.setColorAt(0, c);
        bar.setColorAt(1, withAlpha(c, 0.4));
        p.fillRect(QRectF(r.left(), r.top(), r.width(), 3), bar);
        p.restore();
        // Focus outranks hover: a card that has both shows only the ring.
        if (hasFocus()) {
            FocusRing::paint(p, path, t, t.colors().surface);
        } else if (underMouse()) {
            p.setPen(QPen(withAlpha(c, 0.4), 1));
            p.drawPath(path);
        }
        const QRectF ic(r.left() + 12, r.center().y() - 19, 38, 38);
        QPainterPath ip;
        ip.addRoundedRect(ic, 10, 10);
        p.fillPath(ip, withAlpha(c, 0.13));
        AppIcons::paint(p, ic, m_icon, c, 20);
        p.setPen(t.colors().textPrimary);
        p.setFont(t.text().bodySmall.withWeight(700).font());
        // Long labels wrap instead of being cut. The text starts at 60, after the icon square that
        // spans 12 to 50.
        p.drawText(r.adjusted(60, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, m_label);
    }

private:
    char32_t m_icon;
    QString m_label;
    ColorFn m_color;
};

// The attendance ring of the chosen class.
class YoklamaHalkasi : public QWidget {
public:
    // Holds the controller by reference inside callbacks that run long after construction, so the
    // controller has to outlive this widget; the view's shared pointer sees to that.
    YoklamaHalkasi(D &c, QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("yoklamaHalkasi"));
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(new AppSectionLabel(QStringLiteral("Yoklama Grafiği"), std::nullopt, this));
        // Makes a new box at each call, because it serves twice: as the skeleton while the
        // children load, and inside the ring when the class size is still unknown. Its height
        // matches the empty-class text, so the card does not jump between those states.
        const auto bekliyor = [] {
            auto *spin = new ProgressSpinner(22, 2.5);
            spin->setObjectName(QStringLiteral("halkaBekliyor"));
            auto *box = new QWidget;
            box->setMinimumHeight(96);
            auto *h = new QHBoxLayout(box);
            h->addWidget(spin, 0, Qt::AlignCenter);
            return box;
        };
        // The children decide the ring: while they load it waits, when they fail it says so
        // with a retry, and a class without children is said, never a spinner for good.
        auto *region = LoadRegion::of<D::CocukOzeti>(nullptr, c.cocuklar, [&c, bekliyor](const D::CocukOzeti &) -> QWidget * {
          // The inner block reads the class size and the attendance count itself, so a new count
          // can rebuild the ring without going through the load states around it.
          return new Reactive(nullptr, [&c, bekliyor](Reactive &r) {
            const std::optional<int> sinifCocuk = c.sinifCocuk();
            // Unknown is kept apart from zero: no number yet means wait, while a zero goes on to
            // the empty-class text below.
            if (!sinifCocuk)
                return r.set(bekliyor());
            const int total = *sinifCocuk;
            // A count that has not arrived is taken as 0, and one above the class size is cut to
            // it, so the remainder never goes negative: 17 of 15 becomes 15. The inner max is
            // needed because std::clamp is undefined when its upper bound is below the lower one,
            // and the total is tested only afterwards.
            const int girilen = std::clamp(c.yoklamaSayisi().value_or(0), 0, std::max(0, total));
            if (total <= 0) {
                auto *bos = yazi(QStringLiteral("Sınıfta çocuk yok"), [](const AppThemeContext &t) { return t.text().bodyMedium.withColor(t.colors().textSecondary); }, nullptr);
                bos->setObjectName(QStringLiteral("halkaBos"));
                bos->setAlignment(Qt::AlignCenter);
                bos->setMinimumHeight(96);
                return r.set(bos);
            }
            // With 12 of 15 present the label reads 80%, the chart gets slices of 12 and 3, and
            // the legend shows the same two numbers.
            const int yuzde = OgretmenDashboardView::halkaYuzdesi(girilen, total);
            auto *box = new QWidget;
            auto *h = new QHBoxLayout(box);
            h->setContentsMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::md());
            h->setSpacing(AppGap::mdLg());
            auto *centre = new QWidget;
            auto *cv = new QVBoxLayout(centre);
            cv->setContentsMargins(0, 0, 0, 0);
            cv->setSpacing(0);
            auto *pct = yazi(QString::number(yuzde) + QLatin1Char('%'),
                             [](const AppThemeContext &t) { return t.text().titleMedium.withWeight(900).withColor(t.colors().textPrimary); }, centre);
            pct->setObjectName(QStringLiteral("halkaYuzde"));
            pct->setAlignment(Qt::AlignHCenter);
            cv->addWidget(pct);
            auto *devam = yazi(QStringLiteral("devam"), [](const AppThemeContext &t) { return t.text().labelSmall.withColor(t.colors().textTertiary); }, centre);
            devam->setAlignment(Qt::AlignHCenter);
            cv->addWidget(devam);
            // Slices and legend dots take plain colours, so these are resolved here, once per
            // rebuild. The texts keep their style functions instead.
            const AppThemeContext t(box);
            QList<AppPieSlice> slices;
            // A part of zero is left out, so a full or an untouched class is drawn as a single
            // slice. At least one slice exists, because the total is above zero here.
            if (girilen > 0) slices.append({double(girilen), t.colors().success.shade500});
            if (total - girilen > 0) slices.append({double(total - girilen), withAlpha(t.colors().textTertiary, 0.15)});
            auto *pie = new AppPieChart(slices, centre, 20);
            pie->setFixedSize(128, 128);
            h->addWidget(pie);
            auto *side = new QVBoxLayout;
            auto *sayi = yazi(QString::number(girilen) + QStringLiteral(" / ") + QString::number(total),
                              [](const AppThemeContext &t) { return t.text().titleLarge.withWeight(900).withColor(t.colors().textPrimary); }, box);
            sayi->setObjectName(QStringLiteral("halkaSayi"));
            side->addWidget(sayi);
            side->addWidget(yazi(QStringLiteral("çocuk yoklamada"), [](const AppThemeContext &t) { return t.text().bodySmall.withColor(t.colors().textSecondary); }, box));
            side->addSpacing(AppGap::xs());
            // Captures the local variables by reference, which holds only because it is called
            // right here, during the same build. The name argument becomes the object name of the
            // number, not of the row.
            const auto legend = [&](const QString &label, int value, ColorFn color, const char *name) {
                auto *row = new QHBoxLayout;
                auto *dot = new QWidget(box);
                dot->setFixedSize(10, 10);
                dot->setAutoFillBackground(true);
                QPalette pal = dot->palette();
                pal.setColor(QPalette::Window, color(t));
                dot->setPalette(pal);
                row->addWidget(dot);
                row->addWidget(yazi(label, [](const AppThemeContext &t) { return t.text().bodySmall.withColor(t.colors().textSecondary); }, box), 1);
                auto *val = yazi(QString::number(value), [](const AppThemeContext &t) { return t.text().bodySmall.withWeight(800).withColor(t.colors().textPrimary); }, box);
                val->setObjectName(QString::fromLatin1(name));
                row->addWidget(val);
                side->addLayout(row);
            };
            legend(QStringLiteral("Mevcut"), girilen, [](const AppThemeContext &t) { return t.colors().success.shade500; }, "halkaMevcut");
            legend(QStringLiteral("Girilmedi"), total - girilen, [](const AppThemeContext &t) { return withAlpha(t.colors().textTertiary, 0.4); }, "halkaGirilmedi");
            side->addStretch(1);
            h->addLayout(side, 1);
            r.set(box);
          });
        }, {.skeleton = bekliyor, .retry = [&c] { c.retry(); }, .errorTitle = QStringLiteral("Çocuklar yüklenemedi")});
        v->addWidget(new AppCard(region, QMargins(0, 0, 0, 0)));
    }
};

// The page's entry: each block fades in over its part of 900 ms (an ease-out curve), one after
// the other; nothing moves when the system asks for reduced motion.
class GirisAnimasyonu : public QObject {
public:
    // Must be filled with add() before start(): a block added later gets no opacity effect and
    // simply stays visible. The owner is both the QObject parent and the widget whose theme
    // answers the reduced-motion question.
    explicit GirisAnimasyonu(QWidget *owner) : QObject(owner), m_owner(owner)
    {
        m_anim.setDuration(900);
        m_anim.setStartValue(0.0);
        m_anim.setEndValue(1.0);
        connect(&m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { apply(v.toDouble()); });
        connect(&m_anim, &QVariantAnimation::finished, this, [this] { finish(); });
    }
    // Begin and end are fractions of the whole run, and end must be greater than begin because
    // apply() divides by their difference. 0.10 to 0.55 means from 90 ms to 495 ms.
    void add(QWidget *block, double begin, double end) { m_blocks.append({block, begin, end}); }
    void start()
    {
        // With reduced motion no effect is ever attached, so the blocks stand at full opacity at
        // once.
        if (AppThemeContext(m_owner).prefersReducedMotion()) return finish();
        for (auto &b : m_blocks) {
            if (!b.widget) continue;
            // All blocks are made transparent before the clock starts; otherwise those with a
            // later begin would be seen, vanish and fade in again. setGraphicsEffect passes
            // ownership of the effect to the widget.
            auto *effect = new QGraphicsOpacityEffect(b.widget);
            effect->setOpacity(0);
            b.widget->setGraphicsEffect(effect);
        }
        m_anim.start();
    }

private:
    struct Block {
        // A guarded pointer, since a block may be deleted while the animation runs; each loop
        // skips those that have become null.
        QPointer<QWidget> widget;
        double begin, end;
    };
    // Maps the run's overall progress to each block's own part. For a block from 0.10 to 0.55, t =
    // 0.325 is halfway, 0.5, and the cubic ease-out turns that into an opacity of 0.875. Before
    // its begin a block stays at 0, after its end at 1.
    void apply(double t)
    {
        const QEasingCurve curve(QEasingCurve::OutCubic);
        for (auto &b : m_blocks) {
            if (!b.widget) continue;
            // Looked up afresh and checked, as the widget owns the effect and may have dropped or
            // replaced it since start().
            auto *effect = qobject_cast<QGraphicsOpacityEffect *>(b.widget->graphicsEffect());
            if (!effect) continue;
            const double local = std::clamp((t - b.begin) / (b.end - b.begin), 0.0, 1.0);
            effect->setOpacity(curve.valueForProgress(local));
        }
    }
    // Also the way out for reduced motion, where there is nothing to remove. Setting a null effect
    // deletes the old one.
    void finish()
    {
        // Effects cost a render pass each: drop them once the blocks stand.
        for (auto &b : m_blocks)
            if (b.widget) b.widget->setGraphicsEffect(nullptr);
    }

    QWidget *m_owner;
    QList<Block> m_blocks;
    QVariantAnimation m_anim;
};

struct MenuGirdisi {
    char32_t icon;
    // UTF-8 bytes with Turkish letters; to be turned into a QString with fromUtf8, since a Latin-1
    // conversion would garble them.
    const char *label;
    QString route;
    ColorFn color;
};

// The order of the list is the order of the cards, filled row by row. A new entry needs only a
// line here, as the cards are made in a loop over this list.
QList<MenuGirdisi> menuGirdileri()
{
    return {
        {Lucide::users, "Sınıfım", AppRoutes::ogretmenSinifim, [](const AppThemeContext &t) { return t.colors().primary.shade500; }},
        {Lucide::bookOpen, "Ders Programı", AppRoutes::ogretmenDersProgrami, [](const AppThemeContext &t) { return t.colors().info.shade500; }},
        {Lucide::utensils, "Yemek Programı", AppRoutes::ogretmenYemekProgrami, [](const AppThemeContext &t) { return t.colors().warning.shade500; }},
        {Lucide::calendarDays, "Etkinlik Takvimi", AppRoutes::ogretmenEtkinlikTakvimi, [](const AppThemeContext &t) { return t.colors().secondary.shade500; }},
        {Lucide::heart, "Sağlık Girişi", AppRoutes::ogretmenSaglikGiris, [](const AppThemeContext &t) { return t.colors().danger.shade500; }},
        {Lucide::chartBar, "Gelişim Raporu", AppRoutes::ogretmenGelisimRaporu, [](const AppThemeContext &t) { return t.colors().success.shade500; }},
        {Lucide::partyPopper, "Aktiviteler", AppRoutes::ogretmenAktivite, [](const AppThemeContext &t) { return t.colors().warning.shade400; }},
        {Lucide::megaphone, "Duyurular", AppRoutes::ogretmenDuyurularBulten, [](const AppThemeContext &t) { return t.colors().primary.shade700; }},
        {Lucide::bookOpen, "Bültenler", AppRoutes::ogretmenBultenler, [](const AppThemeContext &t) { return t.colors().info.shade600; }},
        {Lucide::clipboardList, "Anketler", AppRoutes::ogretmenAnketler, [](const AppThemeContext &t) { return t.colors().success.shade600; }},
        {Lucide::messageCircle, "Görüşmelerim", AppRoutes::ogretmenGorusmelerim, [](const AppThemeContext &t) { return t.colors().secondary.shade400; }},
    };
}

// A grid whose column count follows the width: 2 below 600, 3 below 1200, else 4.
class ResponsiveGrid : public QWidget {
public:
    // The columns list needs three entries, for narrow, medium and wide windows. The limits are
    // shared but the counts are the caller's: the menu passes 2, 3, 4, while the four quick
    // actions pass 2, 4, 4 so that they never leave a lone card in a second row.
    ResponsiveGrid(QList<QWidget *> items, QList<int> columns, QWidget *parent) : QWidget(parent), m_items(std::move(items)), m_columns(std::move(columns))
    {
        m_grid = new QGridLayout(this);
        m_grid->setContentsMargins(0, 0, 0, 0);
        m_grid->setSpacing(AppGap::xsSm());
        // The items arrive without a parent; from here on the grid owns them and deletes them with
        // itself.
        for (QWidget *w : m_items) w->setParent(this);
        arrange();
    }

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        QWidget::resizeEvent(e);
        // The first arrangement happens while the column is not yet inside its page, when window()
        // is only the topmost widget built so far. The resize that comes with the real layout
        // corrects the count.
        arrange();
    }

private:
    void arrange()
    {
        // Measures the window and not the grid, so the breakpoints mean the same here however much
        // of the width margins or neighbours take.
        const double w = window() ? window()->width() : width();
        const int cols = w < AppBreakpoints::kTablet ? m_columns[0] : w < AppBreakpoints::kDesktop ? m_columns[1] : m_columns[2];
        // Most resizes do not cross a breakpoint; leaving early keeps them from rebuilding the
        // layout each time.
        if (cols == m_cols) return;
        m_cols = cols;
        // All items leave the layout before any is placed again, so none is listed in two cells.
        for (QWidget *item : m_items) m_grid->removeWidget(item);
        // Fills rows from the left: with 3 columns, item 5 lands in row 1, column 2.
        for (int i = 0; i < m_items.size(); ++i) m_grid->addWidget(m_items[i], i / cols, i % cols);
        // Columns in use share the width equally. The others are set back to 0, or after a change
        // from 4 to 2 columns the two empty ones would still claim their share. The loop covers
        // four columns, the largest count in use.
        for (int c = 0; c < 4; ++c) m_grid->setColumnStretch(c, c < cols ? 1 : 0);
    }

    QList<QWidget *> m_items;
    QList<int> m_columns;
    QGridLayout *m_grid;
    // Matches no real column count, so the first call always lays the items out.
    int m_cols = -1;
};

QWidget *dashboardBody(D &c, OgretmenDashboardView *&viewRef)
{
    Q_UNUSED(viewRef)
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("ogretmenDashboard"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);   // a container: Tab goes to what it holds
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *inner = new QWidget;
    auto *outer = new QHBoxLayout(inner);
    outer->setContentsMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::lg());
    auto *col = new QWidget(inner);
    col->setMaximumWidth(int(AppBreakpoints::kContentMaxWidth));
    // Centred, no wider than the content width.
    outer->addStretch(1);
    // The column takes 1000 of 1002 parts, nearly the full width, until it reaches its maximum;
    // what is left over then goes to the two equal stretches and centres it.
    outer->addWidget(col, 1000);
    outer->addStretch(1);
    auto *v = new QVBoxLayout(col);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::smMd());
    // A child of the column, so it goes away together with the blocks it animates.
    auto *giris = new GirisAnimasyonu(col);
    auto *hero = new HeroCard(col);
    v->addWidget(hero);
    giris->add(hero, 0, 0.45);

    // Today.
    auto *bugun = new QWidget(col);
    auto *bugunV = new QVBoxLayout(bugun);
    bugunV->setContentsMargins(0, 0, 0, 0);
    bugunV->addWidget(new AppSectionLabel(QStringLiteral("Bugün"), std::nullopt, bugun));
    auto *stats = new QHBoxLayout;
    stats->setSpacing(AppGap::xsSm());
    // Moves through the navigation controller instead of pushing a route like the two cards beside
    // it, and does nothing when no such controller is registered.
    auto *mevcut = new StatKart(Lucide::users, QStringLiteral("Sınıf Mevcudu"), [] {
        if (auto nav = Di::findShared<OgretmenNavController>()) nav->goSinifim();
    }, col);
    auto *yoklama = new StatKart(Lucide::clipboardCheck, QStringLiteral("Yoklama"), [col] { git(col, AppRoutes::ogretmenYoklama); }, col);
    auto *gorusme = new StatKart(Lucide::messageCircle, QStringLiteral("Bekleyen Görüşme"), [col] { git(col, AppRoutes::ogretmenGorusmelerim); }, col);
    mevcut->setObjectName(QStringLiteral("statMevcut"));
    yoklama->setObjectName(QStringLiteral("statYoklama"));
    gorusme->setObjectName(QStringLiteral("statGorusme"));
    stats->addWidget(mevcut, 1);
    stats->addWidget(yoklama, 1);
    stats->addWidget(gorusme, 1);
    bugunV->addLayout(stats);
    v->addWidget(bugun);
    giris->add(bugun, 0.10, 0.55);
    // One effect fills all three cards. Every value may still be absent, and an absent value
    // passes through as nullopt, which the card draws as its waiting arc.
    effect(col, [&c, mevcut, yoklama, gorusme] {
        const auto toplam = c.toplamCocuk();
        mevcut->setState([](const AppThemeContext &t) { return t.colors().primary.shade500; },
                         toplam ? std::optional<QString>(QString::number(*toplam)) : std::nullopt, std::nullopt, std::nullopt);
        const auto y = c.yoklamaSayisi();
        const auto n = c.sinifCocuk();
        const bool tamam = y && n && *y >= *n;
        std::optional<double> progress;
        // The test for at least one child keeps the division away from zero; without it no bar is
        // drawn. 12 of 15 gives 0.8, and a count above the class size stops at 1.
        if (y && n && *n >= 1) progress = std::clamp(double(*y) / *n, 0.0, 1.0);
        yoklama->setState(tamam ? ColorFn([](const AppThemeContext &t) { return t.colors().success.shade500; })
                                : ColorFn([](const AppThemeContext &t) { return t.colors().warning.shade500; }),
                          OgretmenDashboardView::yoklamaDegeri(y, n),
                          y && *y == 0 ? std::optional<QString>(QStringLiteral("Henüz girilmedi")) : std::nullopt, progress,
                          tamam ? Lucide::circleCheck : Lucide::clipboardCheck);
        const auto g = c.bekleyenGorusme();
        // An unknown number counts as 0 for the colour only, so the card does not flash red while
        // loading; its value stays empty and shows as waiting.
        gorusme->setState(g.value_or(0) < 1 ? ColorFn([](const AppThemeContext &t) { return t.colors().info.shade500; })
                                            : ColorFn([](const AppThemeContext &t) { return t.colors().danger.shade500; }),
                          g ? std::optional<QString>(QString::number(*g)) : std::nullopt, std::nullopt, std::nullopt);
    });

    // Load failure, pending work and birthdays.
    auto *serit = new Reactive(col, [&c, col](Reactive &r) {
        const bool hata = c.hata();
        const auto y = c.yoklamaSayisi();
        // An unknown number of missing reports is treated as none, so no reminder appears before
        // the data does.
        const int eksik = c.eksikGunSonu().value_or(0);
        const QStringList dogum = c.dogumGunleri();
        auto *box = new QWidget;
        auto *bv = new QVBoxLayout(box);
        bv->setContentsMargins(0, 0, 0, 0);
        bv->setSpacing(AppGap::xsSm());
        bool any = false;
        if (hata) {
            auto *s = new Seritli([](const AppThemeContext &t) { return t.colors().danger.shade500; }, box);
            s->setObjectName(QStringLiteral("ozetHata"));
            auto *h = new QHBoxLayout(s);
            h->setContentsMargins(AppGap::sm(), AppGap::xs(), AppGap::xs(), AppGap::xs());
            h->addWidget(yazi(QStringLiteral("Bugün özeti yüklenemedi"), [](const AppThemeContext &t) { return t.text().bodySmall.withWeight(700).withColor(t.colors().danger.shade700); }, s), 1);
            auto *retry = new AppIconButton(Lucide::refreshCw, QStringLiteral("Tekrar dene"), 16, 32, s);
            retry->setAccessibleName(QStringLiteral("Tekrar dene"));
            // The body is built before the view exists, so it cannot hold a pointer to it. At
            // click time the column sits inside the page and the parent chain leads to the view,
            // whose yenile() also reports a failed retry.
            QObject::connect(retry, &QAbstractButton::clicked, s, [col] {
                for (QWidget *w = col; w; w = w->parentWidget())
                    if (auto *view = qobject_cast<OgretmenDashboardView *>(w)) return view->yenile();
            });
            h->addWidget(retry);
            bv->addWidget(s);
            any = true;
        }
        QList<QPair<QString, QString>> isler;
        // Only a known zero is a reminder. A count not loaded yet adds no row, and neither does a
        // partly entered attendance such as 3 of 15.
        if (y && *y == 0) isler.append({QStringLiteral("Bugün yoklama girilmedi"), AppRoutes::ogretmenYoklama});
        if (eksik > 0)
            isler.append({QString::number(eksik) + QStringLiteral(" çocuğun gün sonu raporu girilmedi"), AppRoutes::ogretmenGunSonu});
        if (!isler.isEmpty()) {
            auto *s = new Seritli([](const AppThemeContext &t) { return t.colors().warning.shade500; }, box);
            s->setObjectName(QStringLiteral("bekleyenIsler"));
            auto *sv = new QVBoxLayout(s);
            sv->setContentsMargins(AppGap::sm(), AppGap::xsSm(), AppGap::sm(), AppGap::xs());
            sv->addWidget(yazi(QStringLiteral("Bekleyen İşler"), [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(800).withColor(t.colors().warning.shade800); }, s));
            for (const auto &is : isler) {
                // Copied into a local so that the callback owns its route; the list it comes from
                // is gone when this build ends, long before a tap.
                const QString route = is.second;
                sv->addWidget(new IsSatiri(is.first, [col, route] { git(col, route); }, s));
            }
            bv->addWidget(s);
            any = true;
        }
        if (!dogum.isEmpty()) {
            auto *s = new Seritli([](const AppThemeContext &t) { return t.colors().warning.shade500; }, box);
            s->setObjectName(QStringLiteral("dogumGunu"));
            auto *sv = new QVBoxLayout(s);
            sv->setContentsMargins(AppGap::sm(), AppGap::xsSm(), AppGap::sm(), AppGap::xsSm());
            sv->addWidget(yazi(QStringLiteral("Bugün doğum günü!"), [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(800).withColor(t.colors().warning.shade800); }, s));
            auto *names = yazi(dogum.join(QStringLiteral(", ")), [](const AppThemeContext &t) { return t.text().bodySmall.withColor(t.colors().textPrimary); }, s);
            // Several names are joined into one line, which has to wrap to stay within the column,
            // as horizontal scrolling is off.
            names->setWrap(true);
            sv->addWidget(names);
            bv->addWidget(s);
            any = true;
        }
        // With no notice to show, the prepared box is deleted here and null is set instead.
        // Nothing else owns the box at this point, so it would leak, and an empty box passed on
        // would still be a widget in the column.
        r.set(any ? box : (delete box, nullptr));
    });
    v->addWidget(serit);
    giris->add(serit, 0.20, 0.70);

    // Quick actions.
    auto *hizliLabel = new AppSectionLabel(QStringLiteral("Hızlı Eylemler"), std::nullopt, col);
    v->addWidget(hizliLabel);
    giris->add(hizliLabel, 0.30, 0.78);
    // Made without a parent, because the grid below adopts its items. Colours and route are passed
    // on by value, so nothing refers to this lambda's arguments after it returns.
    const auto quick = [col](char32_t icon, const char *label, const QString &r, ColorFn a, ColorFn b) -> QWidget * {
        return new QuickCard(icon, QString::fromUtf8(label), std::move(a), std::move(b), [col, r] { git(col, r); }, nullptr);
    };
    auto *hizli = new ResponsiveGrid(
        {quick(Lucide::clipboardCheck, "Yoklama", AppRoutes::ogretmenYoklama, [](const AppThemeContext &t) { return t.colors().primary.shade600; },
               [](const AppThemeContext &t) { return t.colors().primary.shade400; }),
         quick(Lucide::rss, "Akış", AppRoutes::ogretmenAkis, [](const AppThemeContext &t) { return t.colors().secondary.shade600; },
               [](const AppThemeContext &t) { return t.colors().secondary.shade400; }),
         quick(Lucide::fileText, "Gün Sonu", AppRoutes::ogretmenGunSonu, [](const AppThemeContext &t) { return t.colors().info.shade600; },
               [](const AppThemeContext &t) { return t.colors().info.shade400; }),
         quick(Lucide::camera, "Fotoğraflar", AppRoutes::ogretmenFotograflar, [](const AppThemeContext &t) { return t.colors().warning.shade600; },
               [](const AppThemeContext &t) { return t.colors().warning.shade400; })},
        {2, 4, 4}, col);
    v->addWidget(hizli);
    giris->add(hizli, 0.30, 0.78);

    auto *halka = new YoklamaHalkasi(c, col);
    v->addWidget(halka);
    giris->add(halka, 0.32, 0.78);

    auto *menuLabel = new AppSectionLabel(QStringLiteral("Ana Menü"), std::nullopt, col);
    v->addWidget(menuLabel);
    giris->add(menuLabel, 0.40, 0.95);
    QList<QWidget *> cards;
    for (const MenuGirdisi &m : menuGirdileri()) {
        // Each callback takes its own copy, since the entries are a temporary list that ends with
        // the loop.
        const QString route = m.route;
        cards.append(new MenuCard(m.icon, QString::fromUtf8(m.label), m.color, [col, route] { git(col, route); }, nullptr));
    }
    auto *menu = new ResponsiveGrid(cards, {2, 3, 4}, col);
    v->addWidget(menu);
    giris->add(menu, 0.40, 0.95);
    v->addStretch(1);
    // After the first frame, once the page knows its window.
    QPointer<GirisAnimasyonu> anim(giris);
    // Runs when control is back in the event loop, by which time the body has been placed in its
    // page and the theme question can be asked there. With giris as the context object, Qt drops
    // the call if the page is gone before that.
    QTimer::singleShot(0, giris, [anim] { if (anim) anim->start(); });
    scroll->setWidget(inner);
    return scroll;
}

std::shared_ptr<D> dashboardController()
{
    return Di::findShared<D>();
}

} // namespace

// Each limit belongs to the later greeting: 11 is still morning, 12 is already day and 17 is
// evening. The hours after midnight count as morning.
QString OgretmenDashboardView::selamlama(int hour)
{
    if (hour < 12) return QStringLiteral("Günaydın");
    if (hour < 17) return QStringLiteral("İyi günler");
    return QStringLiteral("İyi akşamlar");
}

// An unknown count gives nothing even if the class size is known, so the card keeps waiting; an
// unknown class size only drops the second part. 12 and 15 give "12/15", 12 alone gives "12". The
// count is not cut to the size here.
std::optional<QString> OgretmenDashboardView::yoklamaDegeri(std::optional<int> y, std::optional<int> t)
{
    if (!y) return std::nullopt;
    if (t) return QString::number(*y) + QLatin1Char('/') + QString::number(*t);
    return QString::number(*y);
}

// Always between 0 and 100, with missing values taken as 0. 2 of 3 is 66.67 and rounds to 67; 20
// of 15 is first cut to 15 and gives 100. An empty class returns 0 before the division.
int OgretmenDashboardView::halkaYuzdesi(std::optional<int> y, std::optional<int> t)
{
    const int total = t.value_or(0);
    if (total <= 0) return 0;
    const int shown = std::clamp(y.value_or(0), 0, total);
    return int(std::lround(double(shown) / total * 100.0));
}

// Expects a controller to be registered in Di by now, because the constructor it delegates to
// dereferences the pointer while building the body.
OgretmenDashboardView::OgretmenDashboardView(QWidget *parent) : OgretmenDashboardView(dashboardController(), parent) {}

// The body is built inside the base class initialiser, by a lambda called on the spot. Bases come
// before members, so c is still filled there and is moved into m_c only afterwards. The widgets
// keep plain references to the controller, and m_c is what keeps these valid.
OgretmenDashboardView::OgretmenDashboardView(std::shared_ptr<D> c, QWidget *parent)
    : AppDetailPage({.title = QStringLiteral("Ana Sayfa"), .body = [&c] {
                         OgretmenDashboardView *none = nullptr;
                         return dashboardBody(*c, none);
                     }()},
                    parent),
      m_c(std::move(c))
{
    setObjectName(QStringLiteral("ogretmenDashboardView"));
    PageRefresh::katil(this, m_c);
    OgretmenSinifSecimController::sayfayaKatil(this);
    // Starts the first load only after the body stands, so the cards show their waiting state
    // first and fill in as values arrive.
    m_c->spawn(m_c->yukle());
    // The messages button carries the unread badge, as in the other roles' headers.
    OgretmenPageActions::registerActions(this, OgretmenPage::home, {HeaderAction([](QWidget *parent) -> QWidget * {
                                                                  return new MesajRozetIkonu([] {
                                                                      if (auto nav = Di::findShared<OgretmenNavController>()) nav->goMesajlar();
                                                                  }, 22, parent);
                                                              })});
}

// Pairs with registerActions in the constructor, under the same key, this; otherwise the header
// would keep an entry for a deleted page.
OgretmenDashboardView::~OgretmenDashboardView() { OgretmenPageActions::unregister(this); }

void OgretmenDashboardView::yenile()
{
    // The lambda captures nothing and takes the controller as a parameter, because a coroutine
    // copies its parameters into its frame, while captures would stay in the temporary closure and
    // be gone after the first suspension. The shared pointer also keeps the controller alive if
    // the page closes during the load.
    spawnDetached([](std::shared_ptr<D> c) -> QCoro::Task<> {
        co_await c->yukle();
        // Checked after the wait, since the controller may have been closed meanwhile; a user who
        // has left the page gets no toast about it.
        if (!c->isClosed() && c->hata())
            AppToast::error(QStringLiteral("Özet güncellenemedi. Bağlantınızı kontrol edip tekrar deneyin."),
                            {.title = QStringLiteral("Yüklenemedi")});
    }(m_c), QStringLiteral("ogretmen.dashboard"));
}
