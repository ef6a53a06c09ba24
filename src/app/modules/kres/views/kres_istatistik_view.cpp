/*
 * Builds the usage statistics page: a tab bar over a stack with a general tab and two user lists.
 * The controller holds the shared state; its load states feed regions that show a spinner, an
 * error with retry, an empty notice or the content. Taps on the period, the role, a retry or
 * refresh do not change widgets directly: they start a controller task, and the page follows the
 * state it changes. The text helpers at the top are plain functions of their arguments. The widget
 * closures keep a bare reference to the controller, which the view holds through a shared pointer.
 */
#include "app/modules/kres/views/kres_istatistik_view.h"

#include "app/core/page/load_notice.h"
#include "app/core/page/page_refresh.h"
#include "app/core/charts/app_bar_chart.h"
#include "app/core/charts/app_line_chart.h"
#include "app/core/charts/chart_theme.h"
#include "app/core/page/load_region.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/list/app_list.h"
#include "app/modules/kres/controllers/kres_istatistik_controller.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QDate>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// ---- Texts -------------------------------------------------------------------------------------

namespace KresIstatistik {

namespace {
// A text that starts with a year-month-day date (a time may follow).
std::optional<QDate> tarihOf(const QString &metin)
{
    // Month and day may have one digit, and after the day only the end, a space or a T may follow.
    // "2024-3-5" and "2024-03-05T10:20" match; "2024-03" does not, so callers show such text
    // unchanged.
    static const QRegularExpression bicim(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T].*)?$"));
    const QRegularExpressionMatch m = bicim.match(metin.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // The pattern checks digits only. "2024-02-30" passes it and is rejected here.
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// Must keep twelve names in calendar order, because eksenEtiketi picks one with month - 1. Being
// fixed text, they do not change with the system language.
const QStringList &aylar()
{
    static const QStringList ad{"Oca", "Şub", "Mar", "Nis", "May", "Haz", "Tem", "Ağu", "Eyl", "Eki", "Kas", "Ara"};
    return ad;
}
} // namespace

// Whole minutes as text: 0 and negative values give "0 dk", 45 gives "45 dk", 120 gives "2 sa" and
// 135 gives "2 sa 15 dk".
QString sureMetni(qint64 dakika)
{
    if (dakika < 1)
        return QStringLiteral("0 dk");
    if (dakika < 60)
        return QString::number(dakika) + QStringLiteral(" dk");
    const qint64 saat = dakika / 60, kalan = dakika % 60;
    if (kalan == 0)
        return QString::number(saat) + QStringLiteral(" sa");
    return QString::number(saat) + QStringLiteral(" sa ") + QString::number(kalan) + QStringLiteral(" dk");
}

// Any period other than the two tested here, "gunluk" included, is described as the last 30 days.
QString pencereBasligi(const QString &period)
{
    if (period == QLatin1String("aylik"))
        return QStringLiteral("son 12 ay");
    if (period == QLatin1String("haftalik"))
        return QStringLiteral("son 12 hafta");
    return QStringLiteral("son 30 gün");
}

// Thins the axis labels to about five and returns an empty text for the points between. An index
// outside the series also gives an empty text, so the axis may ask for positions that have no
// point.
QString eksenEtiketi(int index, const QList<AktiviteSeriNokta> &seri, const QString &period)
{
    const qsizetype n = seri.size();
    if (index < 0 || index >= n)
        return {};
    // The step is n / 5 rounded up. With 30 points it is 34 / 5 = 6, which labels 0, 6, 12, 18 and
    // 24; with 12 points it is 16 / 5 = 3, which labels 0, 3, 6 and 9.
    const qsizetype adim = std::clamp<qsizetype>((n + 4) / 5, 1, 999);
    // The last point gets a label even off the step, so 30 points also show number 29 and the end
    // of the window can be read.
    if (index % adim != 0 && index != n - 1)
        return {};
    const QString &etiket = seri.at(index).etiket();
    const std::optional<QDate> d = tarihOf(etiket);
    // A label that is not a full date is shown as it came.
    if (!d)
        return etiket;
    const QString ay = aylar().at(d->month() - 1);
    // One point stands for a month here, so the day is dropped: "2024-03-05" gives "Mar", while
    // the other periods give "5 Mar".
    if (period == QLatin1String("aylik"))
        return ay;
    return QString::number(d->day()) + QLatin1Char(' ') + ay;
}

// A missing or empty text becomes a dash, a date loses its time ("2024-03-05T08:00" gives
// "05.03.2024"), and anything else is returned as it is.
QString tarihKisa(const std::optional<QString> &metin)
{
    if (!metin || metin->isEmpty())
        return QStringLiteral("—");
    const std::optional<QDate> d = tarihOf(*metin);
    if (!d)
        return *metin;
    return d->toString(QStringLiteral("dd.MM.yyyy"));
}

// Both limits are inclusive: 720 gives four columns, 719 and 420 give two, 419 gives one. There is
// no three-column step, which with four cards would leave one alone in the second row.
int kartSutunu(int genislik)
{
    if (genislik >= 720)
        return 4;
    if (genislik >= 420)
        return 2;
    return 1;
}

// Thirty daily points get 6-wide bars, while twelve weekly or monthly points have room for 14.
double cubukGenisligi(qsizetype n) { return n <= 20 ? 14.0 : 6.0; }

} // namespace KresIstatistik

using namespace KresIstatistik;

namespace {

using C = KresIstatistiklerController;

double sp(const QWidget *w, double comfortable)
{
    // The page's spacing is given at the comfortable density; the compact one scales it.
    const AppThemeContext t(w);
    // At the comfortable density the ratio is 1, so 16 stays 16; other densities scale it as they
    // scale the theme's md step.
    return comfortable * t.spacing().md / AppSpacing::comfortable().md;
}

TextStyle ikincil(const AppThemeContext &t) { return t.text().bodySmall.withColor(t.colors().textTertiary); }

// A glyph of the icon font in a colour of the theme.
class Ikon : public QWidget {
public:
    // Takes functions rather than colours, and calls them with the current theme on each paint, so
    // an icon does not keep a colour from an earlier theme. A box of 0 makes the widget as large
    // as the glyph, rounded up to whole pixels; a larger box leaves room for the fill around it.
    Ikon(char32_t glyph, double size, std::function<QColor(const AppThemeContext &)> color,
         std::function<QColor(const AppThemeContext &)> fill = {}, int box = 0, QWidget *parent = nullptr)
        : QWidget(parent), m_glyph(glyph), m_size(size), m_color(std::move(color)), m_fill(std::move(fill))
    {
        const int b = box > 0 ? box : int(std::ceil(size));
        setFixedSize(b, b);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Without a fill function only the glyph is drawn.
        if (m_fill) {
            QPainterPath path;
            path.addRoundedRect(QRectF(rect()), t.radius().sm, t.radius().sm);
            p.fillPath(path, m_fill(t));
        }
        AppIcons::paint(p, QRectF(rect()), m_glyph, m_color(t), m_size);
    }

private:
    char32_t m_glyph;
    double m_size;
    std::function<QColor(const AppThemeContext &)> m_color, m_fill;
};

// Works on its own copy, so a colour taken from the theme is not altered. The value a runs from 0,
// transparent, to 1, opaque.
QColor alfa(QColor c, double a)
{
    c.setAlphaF(a);
    return c;
}

// A surface card with a border outline around its content.
using Kutu = KresOutlinedBox;

// The empty or failed state of a block: an icon, the message and, with a retry, "Tekrar dene".
QWidget *bosDurum(char32_t glyph, const QString &mesaj, std::function<void()> tekrar = {})
{
    // Created without a parent: whoever places it, a load region or a card's layout, takes it
    // over.
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("istatistikBosDurum"));
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, AppGap::xl(), 0, AppGap::xl());
    v->setSpacing(AppGap::xs());
    v->addWidget(new Ikon(glyph, 36, [](const AppThemeContext &t) { return t.colors().textTertiary; }), 0,
                 Qt::AlignHCenter);
    auto *yazi = appMetin(mesaj, [](const AppThemeContext &t) { return t.text().bodyMedium.withColor(t.colors().textTertiary); });
    yazi->setWrap(true);
    yazi->setAlignment(Qt::AlignHCenter);
    v->addWidget(yazi);
    // An empty function means there is nothing to retry, as in a chart without data, and the
    // button is left out.
    if (tekrar) {
        auto *b = new AppActionButton(QStringLiteral("Tekrar dene"), AppActionButton::Variant::outlined);
        b->setGlyph(Lucide::refreshCw, 16);
        b->setAccessibleName(QStringLiteral("Tekrar dene"));
        // With w as the context the connection, and the closure with it, ends when the block is
        // replaced.
        QObject::connect(b, &QAbstractButton::clicked, w, [tekrar] { tekrar(); });
        v->addWidget(b, 0, Qt::AlignHCenter);
    }
    return w;
}

QWidget *yukleniyor()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("istatistikYukleniyor"));
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, AppGap::xxxl(), 0, AppGap::xxxl());
    auto *s = new ProgressSpinner(28, 3, w);
    v->addWidget(s, 0, Qt::AlignCenter);
    return w;
}

// ---- Tab bar -----------------------------------------------------------------------------------

class SekmeButonu : public HoverButton {
public:
    // Checkable, but the buttons do not exclude each other; SekmeCubugu sets the checked state of
    // the whole row.
    SekmeButonu(const QString &ad, QWidget *parent) : HoverButton(parent)
    {
        setText(ad);
        setAccessibleName(ad);
        setCheckable(true);
        setFocusPolicy(Qt::StrongFocus);
        setFocusRing(false);   // draws its own focus mark
    }
    QSize sizeHint() const override
    {
        const AppThemeContext t(this);
        // Measured at the bold weight of a checked tab even when this one is not checked, so
        // selecting a tab does not change its width and shift its neighbours. The 32 leaves 16 on
        // each side.
        const QFontMetricsF fm(t.text().labelLarge.withWeight(700).font());
        return QSize(int(fm.horizontalAdvance(text())) + 32, 44);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (isHovered())
            p.fillRect(rect(), t.colors().hover);
        const TextStyle st = t.text().labelLarge.withWeight(isChecked() ? 700 : 600);
        p.setFont(st.font());
        p.setPen(isChecked() ? t.colors().primary.shade600 : t.colors().textTertiary);
        p.drawText(rect(), Qt::AlignCenter, text());
        if (isChecked()) {
            QPainterPath bar;
            // A 3-high marker along the bottom edge, inset by 8 at both ends.
            bar.addRoundedRect(QRectF(8, height() - 3, width() - 16, 3), 1.5, 1.5);
            p.fillPath(bar, t.colors().primary.shade500);
        }
        if (hasFocus()) {
            p.setPen(QPen(t.colors().primary.shade500, 1.5));
            p.setBrush(Qt::NoBrush);
            // The focus outline ends 4 above the bottom edge, which keeps it clear of the 3-high
            // marker of a checked tab.
            p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -4), 4, 4);
        }
    }
};

// Keeps the buttons and the stack in step from both directions: a click switches the stack, and a
// switch made elsewhere, such as by showTab, marks the matching button. Names and stack pages are
// paired by index alone, so they must be given in the same order.
class SekmeCubugu : public KresRuledBar {
public:
    SekmeCubugu(const QStringList &adlar, QStackedWidget *yigin, QWidget *parent = nullptr) : KresRuledBar(parent)
    {
        setObjectName(QStringLiteral("istatistikSekmeCubugu"));
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(AppGap::xs(), 0, AppGap::xs(), 0);
        h->setSpacing(0);
        for (int i = 0; i < adlar.size(); ++i) {
            auto *b = new SekmeButonu(adlar.at(i), this);
            b->setChecked(i == 0);
            // Clicking the tab that is already open toggles its button off, and the stack then
            // emits no change signal. The direct call to sec checks the button again.
            connect(b, &QAbstractButton::clicked, this, [this, yigin, i] {
                yigin->setCurrentIndex(i);
                sec(i);
            });
            m_butonlar.append(b);
            h->addWidget(b);
        }
        h->addStretch();
        connect(yigin, &QStackedWidget::currentChanged, this, [this](int i) { sec(i); });
    }

private:
    // setChecked does not emit clicked, so updating the buttons cannot switch the stack again. An
    // index of -1, which an emptied stack reports, leaves no button checked.
    void sec(int i)
    {
        for (int k = 0; k < m_butonlar.size(); ++k)
            m_butonlar[k]->setChecked(k == i);
    }
    QList<SekmeButonu *> m_butonlar;
};

// ---- Period selector and role filter -----------------------------------------------------------

class DonemParcasi : public HoverButton {
public:
    // One segment of the period selector. The position konum is 0 for the left end, 1 for the
    // middle and 2 for the right end. The selection is fixed at construction, since donemSecici
    // builds new segments when the period changes.
    DonemParcasi(const QString &ad, bool secili, int konum, QWidget *parent)
        : HoverButton(parent), m_secili(secili), m_konum(konum)
    {
        setText(ad);
        setAccessibleName(ad);
        setCheckable(true);
        setChecked(secili);
        setFocusPolicy(Qt::StrongFocus);
        setFocusRing(false);   // its outline turns to the primary colour instead
    }
    QSize sizeHint() const override
    {
        const AppThemeContext t(this);
        const QFontMetricsF fm(t.text().labelLarge.font());
        return QSize(int(fm.horizontalAdvance(text())) + 36, 38);
    }

protected:
    // Stops a click from toggling the checked state. Which segment is selected depends on the
    // controller's period, not on the last click.
    void nextCheckState() override {}
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Moved in by half a pixel so that the one-pixel outline falls on whole pixels and stays
        // sharp.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const double rad = r.height() / 2;
        QPainterPath path;
        // Only the outer ends are rounded.
        path.setFillRule(Qt::WindingFill);
        path.addRoundedRect(r, rad, rad);
        // Starts from a full pill and covers a rounded end with a square strip as wide as the
        // radius. The left segment skips this strip and the right one skips the next, while the
        // middle segment gets both and becomes a rectangle.
        if (m_konum != 0)
            path.addRect(QRectF(r.left(), r.top(), rad, r.height()));
        if (m_konum != 2)
            path.addRect(QRectF(r.right() - rad, r.top(), rad, r.height()));
        // Merges pill and strips into one outline; drawn unmerged, the inner edges of the strips
        // would show as lines.
        const QPainterPath shape = path.simplified();
        QColor fill = m_secili ? alfa(t.colors().primary.shade500, 0.14) : t.colors().surface;
        // Hovering changes only an unselected segment, so the selected one keeps its tint under
        // the pointer.
        if (!m_secili && isHovered())
            fill = t.colors().hover;
        p.fillPath(shape, fill);
        p.setPen(QPen(hasFocus() ? t.colors().primary.shade500 : t.colors().borderStrong, hasFocus() ? 1.5 : 1));
        p.drawPath(shape);
        p.setFont(t.text().labelLarge.withWeight(m_secili ? 700 : 500).font());
        p.setPen(m_secili ? t.colors().primary.shade600 : t.colors().textSecondary);
        p.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    bool m_secili;
    int m_konum;
};

QWidget *donemSecici(C &c)
{
    // The period is read inside the builder, so that a change of it builds the row again. That
    // rebuild is what moves the highlight, as a segment cannot change its own selection.
    return new Reactive(nullptr, [&c](Reactive &r) {
        const QString secili = c.period();
        auto *w = new QWidget;
        w->setObjectName(QStringLiteral("donemSecici"));
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(0);
        const QList<QPair<QString, QString>> secenekler{{"Günlük", "gunluk"}, {"Haftalık", "haftalik"}, {"Aylık", "aylik"}};
        for (int i = 0; i < secenekler.size(); ++i) {
            const QString deger = secenekler[i].second;
            auto *b = new DonemParcasi(secenekler[i].first, deger == secili, i, w);
            // The click only asks the controller for the new period. The value is copied into the
            // closure because the list of options ends with this builder.
            QObject::connect(b, &QAbstractButton::clicked, w, [&c, deger] { c.spawn(c.setPeriod(deger)); });
            h->addWidget(b);
        }
        h->addStretch();
        r.set(w);
    });
}

QWidget *rolFiltre(C &c)
{
    // Works like donemSecici: the role is read in the builder, and tapping a chip changes the
    // controller rather than the chip.
    return new Reactive(nullptr, [&c](Reactive &r) {
        const QString secili = c.rol();
        auto *w = new QWidget;
        w->setObjectName(QStringLiteral("rolFiltre"));
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(AppGap::xs());
        const QList<QPair<QString, QString>> secenekler{{"Hepsi", "hepsi"}, {"Veliler", "veli"}, {"Öğretmenler", "ogretmen"}};
        for (const auto &[ad, deger] : secenekler) {
            // A plain copy for the closure; the loop's names refer to elements of a list that is
            // gone once the builder returns.
            const QString d = deger;
            auto *chip = new AppFilterChip(ad, d == secili, [&c, d] { c.spawn(c.setRol(d)); }, w);
            chip->setAccessibleName(ad);
            h->addWidget(chip);
        }
        h->addStretch();
        r.set(w);
    });
}

// ---- Summary cards -----------------------------------------------------------------------------

class MetrikKart : public Kutu {
public:
    // One summary figure with its icon and label. The same colour function serves twice, at full
    // strength for the glyph and at 12 percent for the tile behind it, so the two stay matched in
    // each theme.
    MetrikKart(char32_t glyph, std::function<QColor(const AppThemeContext &)> renk, const QString &deger,
               const QString &etiket, QWidget *parent = nullptr)
        : Kutu(parent)
    {
        setObjectName(QStringLiteral("metrikKart"));
        // The card is announced as label and value together, for example "Toplam Süre: 2 sa".
        setAccessibleName(etiket + QStringLiteral(": ") + deger);
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::md());
        v->setSpacing(AppGap::xs());
        v->addWidget(new Ikon(glyph, 18, renk, [renk](const AppThemeContext &t) { return alfa(renk(t), 0.12); }, 36));
        auto *d = appMetin(deger, [](const AppThemeContext &t) {
            return t.text().headlineSmall.withWeight(800).withColor(t.colors().textPrimary);
        });
        d->setObjectName(QStringLiteral("metrikDeger"));
        d->setAccessibleName(etiket);
        v->addWidget(d);
        v->addWidget(appMetin(etiket, ikincil));
    }
};

// Cards in rows of 4, 2 or 1 by the width the section is given.
class KartIzgara : public QWidget {
public:
    // Becomes the parent of the cards, which ties their lifetime to the grid. It places them
    // itself instead of using a layout, because the number of columns depends on the width.
    explicit KartIzgara(QList<QWidget *> kartlar, QWidget *parent = nullptr) : QWidget(parent), m_kartlar(std::move(kartlar))
    {
        setObjectName(QStringLiteral("ozetKartlar"));
        for (QWidget *k : m_kartlar)
            k->setParent(this);
        QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Without this flag a surrounding layout would not ask for heightForWidth, and the grid
        // would keep a height that does not fit its number of rows.
        sp.setHeightForWidth(true);
        setSizePolicy(sp);
    }
    int sutun() const { return kartSutunu(width()); }
    bool hasHeightForWidth() const override { return true; }
    // Measuring and placing run through the same function, so the height promised to the layout is
    // the one the cards then take up.
    int heightForWidth(int w) const override { return yerlestir(w, false); }
    // Measured at 720, the narrowest width with four columns.
    QSize sizeHint() const override { return QSize(720, heightForWidth(720)); }
    QSize minimumSizeHint() const override { return QSize(160, heightForWidth(160)); }

protected:
    void resizeEvent(QResizeEvent *) override { yerlestir(width(), true); }

private:
    // Walks the cards row by row and returns the total height for the width w. Geometry is set
    // only when uygula is true, so a height query moves nothing.
    int yerlestir(int w, bool uygula) const
    {
        const int n = kartSutunu(w), bosluk = 12;
        // Only the gaps between columns are taken off. At 720 that is (720 - 36) / 4 = 171 per
        // card, and at 420 it is (420 - 12) / 2 = 204.
        const double kartW = (w - (n - 1) * bosluk) / double(n);
        int y = 0, satirH = 0;
        for (int i = 0; i < m_kartlar.size(); ++i) {
            QWidget *k = m_kartlar[i];
            const int sut = i % n;
            // The first column of a later row closes the previous one: y moves down by that row's
            // tallest card plus the gap.
            if (sut == 0 && i > 0) {
                y += satirH + bosluk;
                satirH = 0;
            }
            // heightForWidth gives -1 for a widget whose height does not depend on its width; the
            // size hint is used instead.
            const int h = k->heightForWidth(int(kartW)) > 0 ? k->heightForWidth(int(kartW)) : k->sizeHint().height();
            satirH = std::max(satirH, h);
            if (uygula)
                k->setGeometry(int(std::round(sut * (kartW + bosluk))), y, int(kartW), h);
        }
        // Adds the last row, which no later card closes. There is no gap below it, and an empty
        // grid has height 0.
        return y + satirH;
    }
    QList<QWidget *> m_kartlar;
};

QWidget *ozetKartlar(const AktiviteOzetKart &o)
{
    using T = const AppThemeContext &;
    // Keeps one decimal, so 12.34 is shown as "12.3 dk"; the total time goes through sureMetni and
    // has none.
    QString ort = QString::number(o.ortOturumDk(), 'f', 1) + QStringLiteral(" dk");
    return new KartIzgara({
        new MetrikKart(Lucide::clock, [](T t) { return t.colors().primary.shade500; }, sureMetni(o.toplamDakika()),
                       QStringLiteral("Toplam Süre")),
        new MetrikKart(Lucide::messageCircle, [](T t) { return t.colors().info.shade500; }, QString::number(o.toplamMesaj()),
                       QStringLiteral("Toplam Mesaj")),
        new MetrikKart(Lucide::users, [](T t) { return t.colors().success.shade500; },
                       QString::number(o.aktifKullanici()) + QStringLiteral(" / ") + QString::number(o.toplamKullanici()),
                       QStringLiteral("Aktif Kullanıcı")),
        new MetrikKart(Lucide::chartPie, [](T t) { return t.colors().warning.shade500; }, ort, QStringLiteral("Ort. Oturum")),
    });
}

// ---- Chart cards -------------------------------------------------------------------------------

QWidget *grafikKart(const QString &baslik, const QString &altBaslik, QWidget *govde, const QString &ad)
{
    // The frame shared by both charts and the screen list. The card's layout takes over govde, so
    // callers pass it without a parent, and the name ad goes to the card, not to the body.
    auto *k = new Kutu;
    k->setObjectName(ad);
    k->setAccessibleName(baslik);
    auto *v = new QVBoxLayout(k);
    v->setContentsMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::md());
    v->setSpacing(AppGap::xxs());
    v->addWidget(appMetin(baslik, [](const AppThemeContext &t) {
        return t.text().titleSmall.withWeight(700).withColor(t.colors().textPrimary);
    }));
    auto *alt = appMetin(altBaslik, [](const AppThemeContext &t) { return t.text().labelSmall.withColor(t.colors().textTertiary); });
    alt->setObjectName(QStringLiteral("grafikAltBaslik"));
    v->addWidget(alt);
    v->addSpacing(AppGap::xs());
    v->addWidget(govde);
    return k;
}

// Makes the function that turns an axis position into a label. It holds copies of the series and
// the period, because the chart goes on calling it after the summary passed in may be gone.
ChartLabelBuilder eksen(QWidget *baglam, const AktiviteOzet &o)
{
    // Guarded because the label function may outlast the widget; the theme colour is then left
    // out.
    QPointer<QWidget> b(baglam);
    const QList<AktiviteSeriNokta> seri = o.seri();
    const QString period = o.period();
    return [b, seri, period](double value, const ChartAxisMeta &) {
        // Positions arrive as doubles, so they are rounded to the nearest point. Cutting off the
        // fraction would turn 5.999 into 5 and label the wrong day.
        const QString s = eksenEtiketi(int(std::lround(value)), seri, period);
        ChartAxisLabel l = ChartTheme::axisLabel(b, s);
        if (b)
            l.style = l.style.withColor(AppThemeContext(b).colors().textTertiary);
        return l;
    };
}

QWidget *sureGrafigi(const AktiviteOzet &o)
{
    const QString alt = QStringLiteral("Toplam dakika · ") + pencereBasligi(o.period());
    QWidget *govde = nullptr;
    // Only a series without points counts as empty. A series of zeros still draws a flat line,
    // unlike the message chart, which tests the sum.
    if (o.seri().isEmpty()) {
        govde = bosDurum(Lucide::chartBar, QStringLiteral("Veri yok"));
    } else {
        QList<QPointF> noktalar;
        qint64 enBuyuk = 0;
        for (int i = 0; i < o.seri().size(); ++i) {
            noktalar.append(QPointF(i, double(o.seri()[i].sureDk())));
            enBuyuk = std::max(enBuyuk, o.seri()[i].sureDk());
        }
        // Leaves a quarter of the peak free above the line. A peak of 120 gives a top of 150 and
        // steps of 30. With a peak of 0 the axis runs to 10 in steps of 5, since a top of 0 would
        // leave it no range.
        const double ust = enBuyuk == 0 ? 10.0 : enBuyuk * 1.25;
        // A quarter of the peak, rounded up to whole minutes. A peak of 3 gives a step of 1 rather
        // than 0.75.
        const double aralik = enBuyuk == 0 ? 5.0 : std::max(1.0, std::ceil(enBuyuk / 4.0));
        auto *holder = new QWidget;
        auto *l = new QVBoxLayout(holder);
        l->setContentsMargins(0, 0, 0, 0);
        auto *chart = new AppLineChart(noktalar, 0, ust, aralik, eksen(holder, o), holder);
        chart->setObjectName(QStringLiteral("sureGrafigi"));
        chart->setAccessibleName(QStringLiteral("Uygulama açık kalma süresi grafiği"));
        chart->setFixedHeight(200);
        l->addWidget(chart);
        govde = holder;
    }
    return grafikKart(QStringLiteral("Uygulama açık kalma süresi"), alt, govde, QStringLiteral("sureKarti"));
}

QWidget *mesajGrafigi(const AktiviteOzet &o)
{
    // The sum serves both the subtitle and the choice between chart and empty notice, so it is
    // worked out before either is built.
    qint64 toplam = 0;
    QList<double> degerler;
    for (const AktiviteSeriNokta &n : o.seri()) {
        toplam += n.mesaj();
        degerler.append(double(n.mesaj()));
    }
    const QString alt = QStringLiteral("Toplam ") + QString::number(toplam) + QStringLiteral(" mesaj · ")
                        + pencereBasligi(o.period());
    QWidget *govde = nullptr;
    // Covers an empty series and one with only zeros, for which the chart would show no bars.
    if (toplam == 0) {
        govde = bosDurum(Lucide::messageCircle, QStringLiteral("Bu dönemde mesaj yok"));
    } else {
        auto *holder = new QWidget;
        auto *l = new QVBoxLayout(holder);
        l->setContentsMargins(0, 0, 0, 0);
        // The bar chart takes a finished colour and not a function, so the theme is read once,
        // while the block is being built.
        const QColor renk = AppThemeContext(holder).colors().info.shade500;
        auto *chart = new AppBarChart(degerler, eksen(holder, o), cubukGenisligi(degerler.size()), renk, holder);
        chart->setObjectName(QStringLiteral("mesajGrafigi"));
        chart->setAccessibleName(QStringLiteral("Gönderilen mesajlar grafiği"));
        chart->setFixedHeight(200);
        l->addWidget(chart);
        govde = holder;
    }
    return grafikKart(QStringLiteral("Gönderilen mesajlar"), alt, govde, QStringLiteral("mesajKarti"));
}

// ---- Per-role cards ----------------------------------------------------------------------------

QWidget *rolKart(const QString &baslik, char32_t glyph, std::function<QColor(const AppThemeContext &)> renk,
                 const AktiviteRolKirilim &k)
{
    // One role's share of the summary: a heading with an icon and three rows of label and value.
    auto *kart = new Kutu;
    kart->setObjectName(QStringLiteral("rolKart"));
    kart->setAccessibleName(baslik);
    auto *v = new QVBoxLayout(kart);
    v->setContentsMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::md());
    v->setSpacing(AppGap::xs());
    auto *ust = new QHBoxLayout;
    ust->setSpacing(AppGap::xs());
    ust->addWidget(new Ikon(glyph, 18, renk));
    ust->addWidget(appMetin(baslik, [](const AppThemeContext &t) {
        return t.text().titleSmall.withWeight(700).withColor(t.colors().textPrimary);
    }), 1);
    v->addLayout(ust);
    // Captures by reference, which works because it is called only within this function. Each call
    // adds one row below the last, so the order of the calls is the order on the card.
    const auto satir = [&](const QString &etiket, const QString &deger) {
        auto *h = new QHBoxLayout;
        h->addWidget(appMetin(etiket, ikincil), 1);
        auto *d = appMetin(deger, [](const AppThemeContext &t) {
            return t.text().bodySmall.withWeight(600).withColor(t.colors().textPrimary);
        });
        // Names the value by role and label, such as "Veliler Süre"; otherwise the same three
        // names would occur on both cards.
        d->setAccessibleName(baslik + QLatin1Char(' ') + etiket);
        d->setAlignment(Qt::AlignRight);
        h->addWidget(d);
        v->addLayout(h);
    };
    satir(QStringLiteral("Süre"), sureMetni(k.sureDk()));
    satir(QStringLiteral("Mesaj"), QString::number(k.mesaj()));
    satir(QStringLiteral("Aktif"), QString::number(k.aktif()) + QStringLiteral(" / ") + QString::number(k.toplamKullanici()));
    // Takes up spare height, so the rows stay at the top if the card is stretched to match its
    // neighbour.
    v->addStretch();
    return kart;
}

QWidget *rolKirilim(const AktiviteOzet &o)
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(AppGap::sm());
    // Both cards have stretch 1 and share the extra width equally.
    h->addWidget(rolKart(QStringLiteral("Veliler"), Lucide::usersRound,
                         [](const AppThemeContext &t) { return t.colors().primary.shade500; }, o.veli()), 1);
    h->addWidget(rolKart(QStringLiteral("Öğretmenler"), Lucide::graduationCap,
                         [](const AppThemeContext &t) { return t.colors().success.shade600; }, o.ogretmen()), 1);
    return w;
}

// ---- Screens -----------------------------------------------------------------------------------

class EkranCubugu : public QWidget {
public:
    // The share is limited to 0 to 1, so the filled part cannot run past the track.
    EkranCubugu(double oran, QWidget *parent = nullptr) : QWidget(parent), m_oran(std::clamp(oran, 0.0, 1.0))
    {
        setFixedHeight(6);
        // Also kept as a property, so the share can be read from the widget without access to the
        // class.
        setProperty("oran", m_oran);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor renk = t.colors().primary.shade500;
        QPainterPath iz;
        iz.addRoundedRect(QRectF(rect()), 3, 3);
        p.fillPath(iz, alfa(renk, 0.10));
        // At 0 only the pale track is drawn. Otherwise the fill takes its share of the width, for
        // example 50 of 200 at 0.25.
        if (m_oran > 0) {
            QPainterPath dolu;
            dolu.addRoundedRect(QRectF(0, 0, width() * m_oran, height()), 3, 3);
            p.fillPath(dolu, renk);
        }
    }

private:
    double m_oran;
};

QWidget *ekranListesi(const QList<AktiviteEkran> &ekranlar)
{
    // The peak is taken over the whole list, not just the rows shown, so the bars are right even
    // if the busiest screen is not first.
    qint64 enBuyuk = 0;
    for (const AktiviteEkran &e : ekranlar)
        enBuyuk = std::max(enBuyuk, e.ziyaret());
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("ekranListesi"));
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::sm());
    // Shows at most kEkranSatiri rows in the order received; nothing is sorted here.
    for (qsizetype i = 0; i < std::min<qsizetype>(ekranlar.size(), kEkranSatiri); ++i) {
        const AktiviteEkran &e = ekranlar[i];
        auto *satir = new QWidget(w);
        satir->setObjectName(QStringLiteral("ekranSatir"));
        satir->setAccessibleName(e.etiket() + QStringLiteral(", ") + QString::number(e.ziyaret()) + QStringLiteral(" ziyaret"));
        auto *sv = new QVBoxLayout(satir);
        sv->setContentsMargins(0, 0, 0, 0);
        sv->setSpacing(AppGap::xxsXs());
        auto *ust = new QHBoxLayout;
        ust->addWidget(appMetin(e.etiket(), [](const AppThemeContext &t) {
            return t.text().bodySmall.withWeight(600).withColor(t.colors().textPrimary);
        }), 1);
        ust->addWidget(appMetin(QString::number(e.ziyaret()) + QStringLiteral(" ziyaret"), [](const AppThemeContext &t) { return t.text().labelSmall.withColor(t.colors().textTertiary); }));
        sv->addLayout(ust);
        // Bars are relative to the peak, not to the sum: with a peak of 40 visits, a screen with
        // 10 fills 0.25. A peak below 1 gives 0 and avoids a division by zero.
        sv->addWidget(new EkranCubugu(enBuyuk < 1 ? 0.0 : double(e.ziyaret()) / double(enBuyuk), satir));
        v->addWidget(satir);
    }
    return w;
}

QWidget *ekranlarBolumu(C &c)
{
    // The screens have a load state of their own, so this card can wait, fail or be empty while
    // the charts above it show their data. The retry runs the same load as the summary's.
    auto *bolge = LoadRegion::of<QList<AktiviteEkran>>(nullptr, c.ekranlar,
        [](const QList<AktiviteEkran> &e) { return ekranListesi(e); },
        {.skeleton = [] { return yukleniyor(); },
         .error = [&c](const QString &mesaj) { return bosDurum(Lucide::circleAlert, mesaj, [&c] { c.spawn(c.load()); }); },
         .empty = [] { return bosDurum(Lucide::layoutGrid, QStringLiteral("Henüz ekran verisi yok")); }});
    return grafikKart(QStringLiteral("En çok girilen ekranlar"), QStringLiteral("Ziyaret sayısına göre"), bolge,
                      QStringLiteral("ekranlarKarti"));
}

// ---- "Genel" -----------------------------------------------------------------------------------

QWidget *genelBolumler(C &c, const AktiviteOzet &o)
{
    // Built anew from each summary. The screen list at the end is the exception: it takes its data
    // from the controller and not from the summary.
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("genelBolumler"));
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::md());
    v->addWidget(ozetKartlar(o.ozet()));
    v->addWidget(sureGrafigi(o));
    v->addWidget(mesajGrafigi(o));
    v->addWidget(rolKirilim(o));
    v->addWidget(ekranlarBolumu(c));
    return w;
}

QScrollArea *kaydirma(QWidget *icerik)
{
    auto *s = makeVerticalScrollArea();
    // The scroll area becomes the owner of the content.
    s->setWidget(icerik);
    return s;
}

// The period and role selectors stand outside the load region, so they stay in place and usable
// while the summary is loading or has failed.
QWidget *genelSekme(C &c)
{
    auto *icerik = new QWidget;
    icerik->setAttribute(Qt::WA_TranslucentBackground);
    auto *v = new QVBoxLayout(icerik);
    const int k = int(sp(icerik, 16));
    v->setContentsMargins(k, k, k, k);
    v->setSpacing(k);
    v->addWidget(donemSecici(c));
    v->addWidget(rolFiltre(c));
    // The user lists load with the page and show in their own tabs: their failure shows here too.
    v->addWidget(LoadNotice::banner(icerik, {{c.veliler, QStringLiteral("Veli listesi yüklenemedi"), [&c] { c.spawn(c.loadVeliler(true)); }},
                                             {c.ogretmenler, QStringLiteral("Öğretmen listesi yüklenemedi"),
                                              [&c] { c.spawn(c.loadOgretmenler(true)); }}}));
    v->addWidget(LoadRegion::of<AktiviteOzet>(icerik, c.ozet,
        [&c](const AktiviteOzet &o) { return genelBolumler(c, o); },
        {.skeleton = [] { return yukleniyor(); },
         .error = [&c](const QString &) {
             return bosDurum(Lucide::chartBar, QStringLiteral("İstatistik verisi yüklenemedi."), [&c] { c.spawn(c.load()); });
         }}));
    // Keeps the blocks at the top when they are shorter than the tab, as while the spinner shows.
    v->addStretch();
    auto *s = kaydirma(icerik);
    s->setObjectName(QStringLiteral("genelSekme"));
    return s;
}

// ---- "Veliler" and "Öğretmenler" ---------------------------------------------------------------

struct SiraliKullanici {
    // Counted from 1 by position in the list. It is stored with the user because the name callback
    // receives the item alone and has no index to work from.
    int sira = 0;
    AktiviteKullanici k;
};

// Describes a user row as functions instead of widgets: its height, its spoken name and
// description, and its painting. What is painted has no text widgets behind it, so name and
// description must carry the same facts for assistive tools.
ListRowKit<SiraliKullanici> kullaniciKiti()
{
    ListRowKit<SiraliKullanici> kit;
    kit.height = [](const SiraliKullanici &, int, const AppThemeContext &t) {
        // Three text lines, two gaps of 2 and 24 of padding, at least 64, plus 8 for the space
        // below the card. A line height of 15 gives 45 + 4 + 24 = 73, so the row is 81 high; a
        // line height of 12 gives the minimum, 64 + 8 = 72.
        const double satir = QFontMetricsF(t.text().bodySmall.font()).height();
        return int(std::ceil(std::max(64.0, 3 * satir + 2 * 2 + 24))) + 8;
    };
    kit.name = [](const SiraliKullanici &s) -> QString {
        // A user without a name is announced with a dash, for example "4. —, 45 dk".
        return QString::number(s.sira) + QStringLiteral(". ") + (s.k.tamAd().isEmpty() ? QStringLiteral("—") : s.k.tamAd())
               + QStringLiteral(", ") + sureMetni(s.k.sureDk());
    };
    kit.description = [](const SiraliKullanici &s) -> QString {
        // Activity is judged by sureSn and not by the sureDk that is shown as the time. The paint
        // function uses the same test, and the two have to agree.
        const bool aktif = s.k.sureSn() > 0;
        return (aktif ? QString::number(s.k.oturum()) + QStringLiteral(" oturum · ") + QString::number(s.k.mesaj()) + QStringLiteral(" mesaj")
                      : QStringLiteral("Son 30 günde aktivite yok"))
               + QStringLiteral(", Son giriş: ") + tarihKisa(s.k.sonGiris());
    };
    kit.paint = [](QPainter &p, const ListRowPaint &r, const SiraliKullanici &s) {
        const AppThemeContext &t = r.theme;
        const bool aktif = s.k.sureSn() > 0;
        // Paired with the restore at the end, so the pens, fonts and hints set here do not carry
        // over to whatever the painter draws next.
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        // The bottom is pulled up by 8.5: 8 for the space between cards that the row height
        // includes, and half a pixel for a sharp outline.
        const QRectF kart = QRectF(r.rect).adjusted(0.5, 0.5, -0.5, -8.5);
        p.setPen(QPen(r.focused ? t.colors().primary.shade500 : t.colors().border, r.focused ? 1.5 : 1));
        p.setBrush(r.hovered ? t.colors().surfaceElevated : t.colors().surface);
        p.drawRoundedRect(kart, t.radius().md, t.radius().md);

        // Rank badge.
        const QRectF rozet(kart.left() + 12, kart.center().y() - 15, 30, 30);
        // The first three ranks get the primary tint, the others a neutral grey.
        const bool ilk = s.sira <= 3;
        p.setPen(Qt::NoPen);
        p.setBrush(ilk ? alfa(t.colors().primary.shade500, 0.14) : alfa(t.colors().neutral.shade500, 0.10));
        p.drawEllipse(rozet);
        p.setFont(t.text().labelMedium.withWeight(800).font());
        p.setPen(ilk ? t.colors().primary.shade600 : t.colors().textTertiary);
        p.drawText(rozet, Qt::AlignCenter, QString::number(s.sira));

        // Right: the time and "süre".
        const TextStyle sureSt = t.text().titleSmall.withWeight(800);
        const TextStyle kucuk = t.text().labelSmall;
        const QString sure = sureMetni(s.k.sureDk());
        // The column is as wide as the wider of the two texts, with 2 to spare. Its width has to
        // be known first, as the trend line and the name are placed leftwards from it.
        const double sagW = std::max(QFontMetricsF(sureSt.font()).horizontalAdvance(sure),
                                     QFontMetricsF(kucuk.font()).horizontalAdvance(QStringLiteral("süre"))) + 2;
        const double sagX = kart.right() - 14 - sagW;
        const double sureH = QFontMetricsF(sureSt.font()).height(), kucukH = QFontMetricsF(kucuk.font()).height();
        // Centres the time and its caption as one block, so both keep their place whatever the
        // font sizes are.
        const double sagY = kart.center().y() - (sureH + kucukH) / 2;
        p.setFont(sureSt.font());
        p.setPen(aktif ? t.colors().primary.shade600 : t.colors().textTertiary);
        p.drawText(QRectF(sagX, sagY, sagW, sureH), Qt::AlignRight | Qt::AlignVCenter, sure);
        p.setFont(kucuk.font());
        p.setPen(t.colors().textTertiary);
        p.drawText(QRectF(sagX, sagY + sureH, sagW, kucukH), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("süre"));

        // Trend line of an active user.
        double ortaSag = sagX - 12;
        const QList<double> gunluk = s.k.gunlukDakika();
        // A line needs two points, and the spacing below divides by the size minus one. Inactive
        // users get no line, and their text may use its space.
        if (aktif && gunluk.size() >= 2) {
            const QRectF alan(sagX - 12 - 64, kart.center().y() - 16, 64, 32);
            // Moves the right limit of the text 76 further left: 64 for the line and 12 for the
            // gap.
            ortaSag = alan.left() - 12;
            double lo = *std::min_element(gunluk.begin(), gunluk.end());
            double hi = *std::max_element(gunluk.begin(), gunluk.end());
            // Adds 15 percent of the range above and below; values from 0 to 20 are drawn on a
            // scale from -3 to 23. The tiny minimum keeps a flat series from dividing by zero and
            // puts its line at half height.
            const double pay = std::max(hi - lo, 1e-9) * 0.15;
            lo -= pay;
            hi += pay;
            QList<QPointF> noktalar;
            // Points are spread evenly over the width. The height is subtracted from the bottom
            // because y grows downwards in the painter, so larger values end up higher.
            for (int i = 0; i < gunluk.size(); ++i)
                noktalar.append(QPointF(alan.left() + alan.width() * i / (gunluk.size() - 1),
                                        alan.bottom() - alan.height() * (gunluk[i] - lo) / (hi - lo)));
            const QPainterPath yol = ChartTheme::curve(noktalar, 0.35);
            // The brush still holds the badge colour at this point and would fill the area under
            // the curve.
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(t.colors().primary.shade500, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(yol);
        }

        // Middle: name, activity, last sign-in.
        const double x = rozet.right() + 12;
        // Long times and a trend line can use up a narrow row, so the text keeps a width of at
        // least 10 and never gets a negative one.
        const double w = std::max(10.0, ortaSag - x);
        const TextStyle adSt = t.text().bodyMedium.withWeight(600);
        const TextStyle altSt = t.text().bodySmall;
        const double adH = QFontMetricsF(adSt.font()).height(), altH = QFontMetricsF(altSt.font()).height();
        // Centres the name, two smaller lines and two gaps of 2. With heights of 18 and 15 the
        // block is 18 + 30 + 4 = 52 high and starts 26 above the middle.
        double y = kart.center().y() - (adH + 2 * altH + 4) / 2;
        // Draws one line and moves y below it, so the calls must run from top to bottom. Text
        // wider than w is cut with an ellipsis.
        const auto yaz = [&](const TextStyle &st, const QColor &renk, const QString &s2, double h) {
            p.setFont(st.font());
            p.setPen(renk);
            p.drawText(QRectF(x, y, w, h), Qt::AlignLeft | Qt::AlignVCenter,
                       QFontMetricsF(st.font()).elidedText(s2, Qt::ElideRight, w));
            y += h + 2;
        };
        yaz(adSt, t.colors().textPrimary, s.k.tamAd(), adH);
        yaz(altSt, aktif ? t.colors().textSecondary : t.colors().textTertiary,
            aktif ? QString::number(s.k.oturum()) + QStringLiteral(" oturum · ") + QString::number(s.k.mesaj()) + QStringLiteral(" mesaj")
                  : QStringLiteral("Son 30 günde aktivite yok"),
            altH);
        yaz(altSt, t.colors().textTertiary, QStringLiteral("Son giriş: ") + tarihKisa(s.k.sonGiris()), altH);
        p.restore();
    };
    return kit;
}

QWidget *kullaniciListesi(const QString &baslik, const QList<AktiviteKullanici> &liste)
{
    // A heading with the number of people over the list of painted rows. The heading promises the
    // most active first, but the rows keep the order of liste, so the controller has to deliver
    // them sorted.
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("kullaniciListesi"));
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *ust = appMetin(baslik + QStringLiteral(" · ") + QString::number(liste.size())
                          + QStringLiteral(" kişi · son 30 gün · en aktiften sıralı"), [](const AppThemeContext &t) { return t.text().labelMedium.withWeight(600).withColor(t.colors().textTertiary); });
    ust->setObjectName(QStringLiteral("kullaniciBaslik"));
    // Gives the heading margins of its own, so the outer layout can stay without any and the list
    // can reach the edges.
    auto *ustKap = new QWidget(w);
    auto *ul = new QVBoxLayout(ustKap);
    ul->setContentsMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::xs());
    ul->addWidget(ust);
    v->addWidget(ustKap);
    auto *list = new AppList<SiraliKullanici>(kullaniciKiti(), w);
    list->setObjectName(QStringLiteral("kullaniciSatirlari"));
    list->setAccessibleName(baslik);
    list->setContentMargins(QMargins(AppGap::md(), 0, AppGap::md(), AppGap::md()));
    QList<SiraliKullanici> satirlar;
    satirlar.reserve(liste.size());
    for (int i = 0; i < liste.size(); ++i)
        satirlar.append({i + 1, liste[i]});
    list->replaceAll(std::move(satirlar));
    // The list takes the height that the heading leaves over.
    v->addWidget(list, 1);
    return w;
}

// Builds either user tab. The flag veli only selects which list is reloaded, so it must match the
// state that is passed in. The state is taken by reference because it belongs to the controller
// and goes on changing after the tab is built.
QWidget *kullaniciSekme(C &c, const QString &baslik, LoadState<QList<AktiviteKullanici>> &state, bool veli)
{
    // Shared by the error and the empty notice, so a list that came back empty can be asked for
    // again too.
    const auto tekrar = [&c, veli] { c.spawn(veli ? c.loadVeliler(true) : c.loadOgretmenler(true)); };
    auto *bolge = LoadRegion::of<QList<AktiviteKullanici>>(nullptr, state,
        [baslik](const QList<AktiviteKullanici> &l) { return kullaniciListesi(baslik, l); },
        {.skeleton = [] { return yukleniyor(); },
         .error = [tekrar](const QString &mesaj) { return bosDurum(Lucide::circleAlert, mesaj, tekrar); },
         .empty = [tekrar] {
             // The wrapper with its top margin and stretch keeps the notice near the top; on its
             // own it would spread over the tab.
             auto *w = new QWidget;
             auto *v = new QVBoxLayout(w);
             v->setContentsMargins(AppGap::md(), AppGap::xxxl() + AppGap::md(), AppGap::md(), 0);
             v->addWidget(bosDurum(Lucide::users, QStringLiteral("Kayıtlı kullanıcı yok"), tekrar));
             v->addStretch();
             return w;
         }});
    auto *sekme = new QWidget;
    sekme->setObjectName(QStringLiteral("kullaniciSekme"));
    sekme->setAccessibleName(baslik);
    auto *l = new QVBoxLayout(sekme);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(bolge);
    return sekme;
}

} // namespace

// ---- The page ----------------------------------------------------------------------------------

namespace {
std::shared_ptr<C> controllerOf()
{
    // Registered by the page's binding; a later build or reopening finds the same one.
    return Di::findShared<C>();
}

// Builds the title, actions and body before the view exists, because the scaffold's constructor
// takes them as its argument. That is why it is a free function working on the controller alone.
KresPageScaffold::Parts parcalar(C &c)
{
    auto *govde = new QWidget;
    govde->setObjectName(QStringLiteral("istatistikGovde"));
    auto *v = new QVBoxLayout(govde);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *yigin = new QStackedWidget;
    yigin->setObjectName(QStringLiteral("istatistikSekmeleri"));
    // The bar is connected while the stack is still empty. The names must follow the order in
    // which the pages are added below: 0 general, 1 parents, 2 teachers.
    v->addWidget(new SekmeCubugu({QStringLiteral("Genel"), QStringLiteral("Veliler"), QStringLiteral("Öğretmenler")}, yigin));
    yigin->addWidget(genelSekme(c));
    yigin->addWidget(kullaniciSekme(c, QStringLiteral("Veliler"), c.veliler, true));
    yigin->addWidget(kullaniciSekme(c, QStringLiteral("Öğretmenler"), c.ogretmenler, false));
    v->addWidget(yigin, 1);

    auto *yenile = new AppIconButton(Lucide::refreshCw, QStringLiteral("Yenile"), 20, 40);
    // Reloads through refreshAll, whereas the retry buttons inside the tabs reload only their own
    // part.
    QObject::connect(yenile, &QAbstractButton::clicked, yenile, [&c] { c.spawn(c.refreshAll()); });
    return {.title = QStringLiteral("İstatistikler"),
            .subtitle = QStringLiteral("Veli ve öğretmen uygulama kullanımı"),
            .actions = {yenile},
            .body = govde};
}
} // namespace

// Uses the registered controller, which must exist by now, since the other constructor
// dereferences it while building the body.
KresIstatistiklerView::KresIstatistiklerView(QWidget *parent) : KresIstatistiklerView(controllerOf(), parent) {}

// The base class is initialised before the members, so parcalar still reads c before it is moved
// into m_c. Holding m_c matters because the closures of the body only have a reference to the
// controller.
KresIstatistiklerView::KresIstatistiklerView(std::shared_ptr<C> c, QWidget *parent)
    : KresPageScaffold(parcalar(*c), parent), m_c(std::move(c))
{
    setObjectName(QStringLiteral("kresIstatistiklerView"));
    PageRefresh::katil(this, m_c);
}

KresIstatistiklerView::~KresIstatistiklerView() = default;

// Finds the stack by the object name given in parcalar, so the two names must stay equal. The
// result is 0 to 2 in tab order, or -1 if no such stack is found.
int KresIstatistiklerView::currentTab() const
{
    const auto *yigin = findChild<QStackedWidget *>(QStringLiteral("istatistikSekmeleri"));
    return yigin ? yigin->currentIndex() : -1;
}

// Switches the stack only; its change signal then makes the tab bar mark the matching button. An
// index without a page leaves the open tab as it is.
void KresIstatistiklerView::showTab(int index)
{
    if (auto *yigin = findChild<QStackedWidget *>(QStringLiteral("istatistikSekmeleri")))
        yigin->setCurrentIndex(index);
}
