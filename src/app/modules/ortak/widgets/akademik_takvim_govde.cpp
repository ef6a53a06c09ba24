/*
 * Builds an academic calendar page: a month header with its grid and colour legend on one side,
 * type filter chips and a list of entry cards on the other. The page holds no calendar data
 * itself; it reads month, entries, filter, loading state and error through the callables in
 * m_kaynak, and button presses go back through the same object. Effects and Reactive blocks turn
 * those values into widgets, replacing the grid and the list as a whole. A chosen day travels from
 * the grid's openDay to the page's openDay, which shows a bottom sheet with cards of the same
 * class as the list. The free functions for colour, icon, day range and date text keep grid and
 * cards in agreement.
 */
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/ortak/widgets/akademik_takvim_govde.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/islem_menusu.h"
#include "app/core/ui/components/skeletons.h"
#include "app/core/ui/hover_button.h"
#include "platform/overlay/bottom_sheet_host.h"
#include "platform/overlay/dialog_host.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>

using ortak::AkademikOlay;

namespace {

// Month and day names come from this locale, so they are Turkish whatever the system language is.
// QDate::toString cannot take its names from it, so callers use that function for the two-digit
// day alone and add the names themselves.
const QLocale &trLocale()
{
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    return tr;
}

// An unknown type gets the neutral text colour, so a new type still draws. The strings must match
// those in akademikOlayIkon and filtreler, because nothing ties the three lists together.
QColor tipRenk(const AppThemeContext &t, const QString &tip)
{
    const auto &c = t.colors();
    if (tip == QLatin1String("tatil")) return c.danger.shade500;
    if (tip == QLatin1String("donem")) return c.secondary.shade500;
    if (tip == QLatin1String("sinif_yok")) return c.warning.shade500;
    if (tip == QLatin1String("gezi")) return c.info.shade500;
    if (tip == QLatin1String("sinav")) return c.success.shade500;
    if (tip == QLatin1String("toplanti")) return c.info.shade400;
    if (tip == QLatin1String("etkinlik")) return c.primary.shade500;
    return c.textTertiary;
}

// A Monday-first week's day names.
const QStringList &gunKisa()
{
    // The order has to agree with duzen(), which puts Monday in column 0; the grid's paintEvent
    // indexes this list from 0 to 6.
    static const QStringList names{QStringLiteral("Pzt"), QStringLiteral("Sal"), QStringLiteral("Çar"), QStringLiteral("Per"),
                                   QStringLiteral("Cum"), QStringLiteral("Cmt"), QStringLiteral("Paz")};
    return names;
}

// These three sizes feed sizeHint, hucreRect and the painted header alike, so the fixed height
// always fits the rows. A month of five rows is 2 * 8 + 28 + 5 * 46 = 274 pixels high.
constexpr double kCellH = 46;
constexpr double kHeaderH = 28;
constexpr double kPad = 8;

// A box in the surface colour with a 1-pixel border.
class Panel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(t.colors().border, 1));
        p.setBrush(t.colors().surface);
        const double r = t.radius().md;
        // A 1-pixel pen is centred on its path, so the half-pixel inset keeps the whole line
        // inside the widget; without it the outer half would be cut off.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
    }
};

// The four colours of the legend, wrapping onto more lines when narrow.
class Lejant : public QWidget {
public:
    explicit Lejant(QWidget *parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("takvimLejant"));
        QSizePolicy sp(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // Layouts ask heightForWidth only when the size policy carries this flag, so the override
        // alone would not make room for a second line.
        sp.setHeightForWidth(true);
        setSizePolicy(sp);
        // The labels are painted rather than made of child widgets, so this name is what a screen
        // reader gets. It repeats the texts of labels() and has to change with them.
        setAccessibleName(QStringLiteral("Tatil, Dönem, Gezi, Etkinlik"));
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return int(std::ceil(place(w).second)); }
    QSize sizeHint() const override { return QSize(320, heightForWidth(320)); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        const auto &c = t.colors();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const TextStyle st = style(t);
        p.setFont(st.font());
        // Painting uses the same place() as heightForWidth, so the lines break exactly where the
        // reserved height expects them to.
        const auto [rects, h] = place(width());
        Q_UNUSED(h);
        // Parallel to labels(): index 0 is drawn as a tinted square, like the tinted cell of a
        // holiday in the grid, and the others as dots. The loops here and in place() run to a
        // fixed 4, so a new entry means changing both lists and both loops.
        const QList<QColor> colours{withAlpha(c.danger.shade500, 0.2), c.secondary.shade500, c.info.shade500,
                                    c.primary.shade500};
        for (int i = 0; i < 4; ++i) {
            const QRectF r = rects[i];
            const double cy = r.center().y();
            p.setPen(Qt::NoPen);
            p.setBrush(colours[i]);
            if (i == 0) p.drawRoundedRect(QRectF(r.left(), cy - 6, 12, 12), 3, 3);
            else p.drawEllipse(QPointF(r.left() + 4, cy), 4, 4);
            const double sw = i == 0 ? 12 : 8;
            p.setPen(st.color);
            p.drawText(QRectF(r.left() + sw + 6, r.top(), r.width() - sw - 6, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
                       labels()[i]);
        }
    }

private:
    static const QStringList &labels()
    {
        static const QStringList l{QStringLiteral("Tatil"), QStringLiteral("Dönem"), QStringLiteral("Gezi"), QStringLiteral("Etkinlik")};
        return l;
    }
    TextStyle style(const AppThemeContext &t) const
    {
        return t.text().labelSmall.withSize(12).withColor(t.colors().textSecondary);
    }
    // Flows the four items from left to right and returns their rectangles with the total height.
    // It depends on the width and the theme's font, so it is worked out anew on each call instead
    // of being stored.
    QPair<QList<QRectF>, double> place(int width) const
    {
        const AppThemeContext t(this);
        const TextStyle st = style(t);
        const QFontMetricsF fm(st.font());
        const double lineH = std::max(16.0, st.lineHeight());
        QList<QRectF> out;
        double x = 0, y = 0;
        for (int i = 0; i < 4; ++i) {
            // Marker, a gap of 6, the text and 1 pixel to spare for rounding. A first label 30
            // wide takes 12 + 6 + 30 + 1 = 49, so the next item starts at 49 + 16 = 65.
            const double w = (i == 0 ? 12 : 8) + 6 + fm.horizontalAdvance(labels()[i]) + 1;
            // The test for x > 0 lets an item wider than the widget stay at the start of its line;
            // breaking there would only leave an empty line above it.
            if (x > 0 && x + w > width) {
                x = 0;
                y += lineH + 6;
            }
            out << QRectF(x, y, w, lineH);
            x += w + 16;
        }
        return {out, y + lineH};
    }
};

// A choice chip of the type filter.
class TurChip : public HoverButton {
public:
    TurChip(const QString &key, const QString &label, QWidget *parent) : HoverButton(parent), m_key(key)
    {
        setText(label);
        setAccessibleName(label);
        // A checkable button normally flips itself when clicked, which is why nextCheckState is
        // emptied below. The click is still signalled, the page passes the key to the source, and
        // the filter effect then sets the checked state, so a chip cannot show a choice the source
        // did not take.
        setCheckable(true);
        setObjectName(QStringLiteral("turChip_") + key);
    }
    QString key() const { return m_key; }
    QSize sizeHint() const override
    {
        const QFontMetricsF fm(style(AppThemeContext(this)).font());
        // 24 leaves 12 on each side of the text, which paintEvent centres. The width is measured
        // with the same style() that paints, so the label fits.
        return QSize(int(std::ceil(fm.horizontalAdvance(text()) + 24)), 32);
    }

protected:
    void nextCheckState() override {}   // the controller's filter decides
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        const auto &c = t.colors();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const bool on = isChecked();
        p.setPen(QPen(on ? c.primary.shade500 : c.border, 1));
        QColor fill = on ? c.primary.shade500 : c.surface;
        // Hover mixes in at most 6 percent of the selection colour, and only on an unselected
        // chip, so a hovered chip is not mistaken for the chosen one.
        if (!on && hoverAmount() > 0) fill = lerpColor(fill, c.primary.shade500, 0.06 * hoverAmount());
        p.setBrush(fill);
        p.drawRoundedRect(r, t.radius().sm, t.radius().sm);
        p.setFont(style(t).font());
        p.setPen(on ? QColor(Qt::white) : c.textSecondary);
        p.drawText(r, Qt::AlignCenter, text());
    }

private:
    static TextStyle style(const AppThemeContext &t) { return t.text().labelSmall.withWeight(700); }
    QString m_key;
};

// The bottom sheet of one day: the date and the day's entries.
class GunSayfasi : public QWidget {
public:
    // `kart` makes the card of an entry.
    GunSayfasi(const QDate &day, const QList<AkademikOlay> &olaylar, std::function<OlayKart *(const AkademikOlay &, QWidget *)> kart,
               std::function<void(const QDate &)> olayEkle = {})
    {
        setObjectName(QStringLiteral("takvimGunSayfasi"));
        // paintEvent fills a shape with rounded corners, so the area outside that shape has to
        // stay transparent instead of showing a square background.
        setAttribute(Qt::WA_TranslucentBackground);
        auto *col = new QVBoxLayout(this);
        col->setContentsMargins(AppGap::mdLg(), AppGap::lg(), AppGap::mdLg(), AppGap::mdLg());
        col->setSpacing(0);
        // 5 March 2025 becomes "05 Mart 2025, Çarşamba". The same text serves as the heading and
        // as the sheet's accessible name, which the page hands on to the sheet's host.
        const QString title = day.toString(QStringLiteral("dd ")) + trLocale().monthName(day.month()) + QLatin1Char(' ')
            + QString::number(day.year()) + QStringLiteral(", ") + trLocale().dayName(day.dayOfWeek());
        auto *t = new AppText(title, [](const AppThemeContext &c) {
            return c.text().bodyLarge.withWeight(800).withColor(c.colors().textPrimary);
        }, this);
        t->setObjectName(QStringLiteral("takvimGunBaslik"));
        col->addWidget(t);
        col->addSpacing(AppGap::sm());
        for (int i = 0; i < olaylar.size(); ++i) {
            if (i) col->addSpacing(AppGap::xs());
            col->addWidget(kart(olaylar[i], this));
        }
        // The grid opens a day without entries only when the page can add them, and the button
        // below depends on the same callable being set. An empty function leaves just the message.
        if (olaylar.isEmpty()) {
            auto *bos = new AppText(QStringLiteral("Bu güne kayıtlı olay yok"), [](const AppThemeContext &c) {
                return c.text().bodyMedium.withColor(c.colors().textSecondary);
            }, this);
            bos->setObjectName(QStringLiteral("takvimGunBos"));
            col->addWidget(bos);
            if (olayEkle) {
                col->addSpacing(AppGap::sm());
                auto *ekle = new AppActionButton(QStringLiteral("Olay Ekle"), AppActionButton::Variant::filled, this);
                ekle->setGlyph(Lucide::plus);
                // The sheet closes first; the form opens for that day.
                connect(ekle, &QAbstractButton::clicked, this, [this, day, olayEkle] {
                    // day and olayEkle are captured by value because the constructor's parameters
                    // are long gone when the click comes.
                    DialogHost::close(this);
                    olayEkle(day);
                });
                col->addWidget(ekle, 0, Qt::AlignLeft);
            }
        }
        setAccessibleName(title);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(ComponentPaint::roundedRect(QRectF(rect()), 20, 20, 0, 0), t.colors().surface);
    }
};

} // namespace

// ---- entries ---------------------------------------------------------------------------------

QColor akademikOlayRenk(const QWidget *context, const AkademikOlay &olay)
{
    // A colour stored on the entry wins over the colour of its type. It must be '#' with six or
    // eight hex digits; a missing '#', another length or a digit that does not parse falls through
    // to the type's colour.
    if (const auto &renk = olay.renkKodu()) {
        const QString s = *renk;
        if (s.startsWith(QLatin1Char('#')) && (s.size() == 7 || s.size() == 9)) {
            bool ok = false;
            const quint32 v = s.mid(1).toUInt(&ok, 16);
            if (ok) {
                // Six digits mean an opaque colour: "#3366CC" becomes 0xFF3366CC. With eight
                // digits the first pair is the alpha, so "#803366CC" is the same blue at alpha
                // 128; this is not the CSS order, which puts alpha last.
                if (s.size() == 7) return QColor::fromRgb(QRgb(0xFF000000u | v));
                return QColor::fromRgba(QRgb(v));
            }
        }
    }
    return tipRenk(AppThemeContext(context), olay.tip());
}

// Chosen by type alone, even when the entry brings its own colour. An unknown type gets the plain
// calendar glyph.
char32_t akademikOlayIkon(const AkademikOlay &olay)
{
    const QString &tip = olay.tip();
    if (tip == QLatin1String("tatil")) return Lucide::treePalm;
    if (tip == QLatin1String("donem")) return Lucide::bookOpenCheck;
    if (tip == QLatin1String("sinif_yok")) return Lucide::ban;
    if (tip == QLatin1String("gezi")) return Lucide::bus;
    if (tip == QLatin1String("sinav")) return Lucide::clipboardCheck;
    if (tip == QLatin1String("toplanti")) return Lucide::users;
    if (tip == QLatin1String("etkinlik")) return Lucide::partyPopper;
    return Lucide::calendar;
}

// Compares dates and ignores the time, with both ends included: an entry from 10 March 23:00 to 12
// March 01:00 covers the 10th, 11th and 12th. Without an end it covers its start day only, and
// with an end before the start it covers no day.
bool akademikOlayGunIcerir(const AkademikOlay &olay, const QDate &day)
{
    const QDate start = olay.baslangic().date();
    const QDate end = olay.bitis() ? olay.bitis()->date() : start;
    return day >= start && day <= end;
}

// An entry without an end date reads "05 Mart 2025"; one with an end date uses short month names
// and leaves out the year, as in "28 Oca → 03 Şub".
QString akademikOlayTarihMetni(const AkademikOlay &olay)
{
    const QLocale &tr = trLocale();
    const QDate start = olay.baslangic().date();
    QString s;
    if (!olay.bitis()) {
        s = start.toString(QStringLiteral("dd ")) + tr.monthName(start.month()) + QLatin1Char(' ') + QString::number(start.year());
    } else {
        const QDate end = olay.bitis()->date();
        s = start.toString(QStringLiteral("dd ")) + tr.monthName(start.month(), QLocale::ShortFormat) + QStringLiteral(" → ")
            + end.toString(QStringLiteral("dd ")) + tr.monthName(end.month(), QLocale::ShortFormat);
    }
    // Times are added only to entries that do not last all day. The end time is nested under the
    // start time, so an entry with no start time shows neither.
    if (!olay.tumGun()) {
        if (const auto bas = olay.baslangicSaatiKisa()) {
            s += QStringLiteral(" · ") + *bas;
            if (const auto bit = olay.bitisSaatiKisa()) s += QStringLiteral(" - ") + *bit;
        }
    }
    return s;
}

// ---- grid ------------------------------------------------------------------------------------

TakvimGrid::Duzen TakvimGrid::duzen(const QDate &month)
{
    // Works from the first of the month, so any date within the month gives the same layout. Being
    // free of widget state, it can serve height, painting and hit testing alike.
    const QDate first(month.year(), month.month(), 1);
    Duzen d;
    d.offset = (first.dayOfWeek() - 1) % 7;   // Monday is 0
    d.days = first.daysInMonth();
    // Adding 6 before the division rounds up to whole weeks. March 2025 starts on a Saturday, so
    // offset 5 and 31 days give 42 / 7 = 6 rows; a 28-day February starting on a Monday gives 34 /
    // 7 = 4.
    d.rows = (d.offset + d.days + 6) / 7;
    return d;
}

// The month is reduced to its first day, so callers may pass any date in it. Entries are kept as
// given, including those of other months, and each cell picks out its own.
TakvimGrid::TakvimGrid(const QDate &month, const QList<AkademikOlay> &olaylar,
                       std::function<void(const QDate &, const QList<AkademikOlay> &)> onDay, QWidget *parent)
    : QWidget(parent), m_month(month.year(), month.month(), 1), m_olaylar(olaylar), m_onDay(std::move(onDay))
{
    setObjectName(QStringLiteral("takvimGrid"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The height follows from the number of week rows and is set once here. The page shows another
    // month by building a new grid, so the height never has to change.
    setFixedHeight(sizeHint().height());
    // Without tracking, move events arrive only while a button is held down, and the cursor would
    // not react to plain hovering.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(AkademikTakvimGovde::ayBasligi(m_month));
}

QSize TakvimGrid::sizeHint() const
{
    return QSize(7 * 48, int(2 * kPad + kHeaderH + duzen(m_month).rows * kCellH));
}

// Days count from 1. With offset 5, day 3 has index 7, which is column 0 of row 1. In a grid 352
// wide a column is 48, so the cell is at (8 + 2, 8 + 28 + 46 + 2) = (10, 84) and measures 44 by
// 42.
QRectF TakvimGrid::hucreRect(int day) const
{
    const Duzen d = duzen(m_month);
    const int index = d.offset + day - 1;
    const double colW = (width() - 2 * kPad) / 7.0;
    const double x = kPad + (index % 7) * colW;
    const double y = kPad + kHeaderH + (index / 7) * kCellH;
    // Each cell keeps a margin of 2.
    return QRectF(x + 2, y + 2, colW - 4, kCellH - 4);
}

// Collects a day's entries and settles its colours in one place, for painting, hover, opening and
// the spoken description. Each call walks through all entries, so a repaint costs days times
// entries. The day must exist in the month.
TakvimGrid::Hucre TakvimGrid::hucre(int day) const
{
    const AppThemeContext t(this);
    const auto &c = t.colors();
    const QDate date(m_month.year(), m_month.month(), day);
    Hucre h;
    for (const AkademikOlay &o : m_olaylar)
        if (akademikOlayGunIcerir(o, date)) h.olaylar << o;
    const bool today = date == QDate::currentDate();
    const bool tatil = std::any_of(h.olaylar.cbegin(), h.olaylar.cend(),
                                   [](const AkademikOlay &o) { return o.tip() == QLatin1String("tatil"); });
    // Today wins over a holiday: a holiday that falls on today gets the solid fill and not the red
    // tint. A day that is neither leaves fill invalid, which paintEvent takes as no background.
    if (today) {
        h.fill = c.primary.shade500;
        h.number = Qt::white;
    } else if (tatil) {
        h.fill = withAlpha(c.danger.shade500, 0.10);
        h.number = c.danger.shade600;
    } else {
        h.number = c.textPrimary;
    }
    // One dot stands for all entries of the day and takes the colour of the first in list order.
    // On today's solid fill it is white so that it stays visible.
    if (!h.olaylar.isEmpty()) h.dot = today ? QColor(Qt::white) : akademikOlayRenk(this, h.olaylar.first());
    return h;
}

void TakvimGrid::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    const auto &c = t.colors();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c.border, 1));
    p.setBrush(c.surface);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), t.radius().md, t.radius().md);

    // Must be the same formula as in hucreRect, or the day names drift away from their columns.
    const double colW = (width() - 2 * kPad) / 7.0;
    const TextStyle head = t.text().labelSmall.withWeight(800).withColor(c.textTertiary);
    p.setFont(head.font());
    p.setPen(head.color);
    for (int k = 0; k < 7; ++k) p.drawText(QRectF(kPad + k * colW, kPad, colW, kHeaderH), Qt::AlignCenter, gunKisa()[k]);

    const TextStyle num = t.text().bodySmall.withWeight(700);
    p.setFont(num.font());
    const Duzen d = duzen(m_month);
    for (int day = 1; day <= d.days; ++day) {
        const QRectF r = hucreRect(day);
        const Hucre h = hucre(day);
        if (h.fill.isValid()) {
            p.setPen(Qt::NoPen);
            p.setBrush(h.fill);
            p.drawRoundedRect(r, t.radius().sm, t.radius().sm);
        }
        p.setPen(h.number);
        p.drawText(r, Qt::AlignCenter, QString::number(day));
        if (h.dot) {
            p.setPen(Qt::NoPen);
            p.setBrush(*h.dot);
            // 6 across, 6 above the cell's bottom edge.
            p.drawEllipse(QPointF(r.center().x(), r.bottom() + 2 - 6 - 3), 3, 3);
        }
        // The ring is drawn only while the grid has the keyboard; m_focus itself is kept, so the
        // ring comes back on the same day.
        if (hasFocus() && day == m_focus) {
            p.setPen(QPen(withAlpha(c.primary.shade500, 0.7), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r.adjusted(1, 1, -1, -1), t.radius().sm, t.radius().sm);
        }
    }
}

// Gives 0 for the header, the outer padding and the blank cells before the first and after the
// last day. Widening each cell by its margin of 2 makes neighbours touch, so there is no dead
// strip between them; on a shared edge the earlier day wins.
int TakvimGrid::dayAt(const QPointF &pos) const
{
    const Duzen d = duzen(m_month);
    for (int day = 1; day <= d.days; ++day)
        if (hucreRect(day).adjusted(-2, -2, 2, 2).contains(pos)) return day;
    return 0;
}

void TakvimGrid::mouseMoveEvent(QMouseEvent *e)
{
    const int day = dayAt(e->position());
    // dayAt is tested first because day 0 is no valid date for hucre. The hand appears over days
    // with entries only, even where empty days can be opened too.
    const bool active = day > 0 && !hucre(day).olaylar.isEmpty();
    setCursor(active ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TakvimGrid::openDay(int day)
{
    // Mouse and keyboard both end here, and this check absorbs the 0 that dayAt gives for a click
    // outside the days.
    if (day < 1 || day > m_month.daysInMonth()) return;
    // Only a day with entries answers a tap, unless the page adds entries to empty days.
    const Hucre h = hucre(day);
    // The callback gets the entries already filtered to this day. When m_bosGunler lets an empty
    // day through, that list is empty.
    if ((!h.olaylar.isEmpty() || m_bosGunler) && m_onDay) m_onDay(QDate(m_month.year(), m_month.month(), day), h.olaylar);
}

void TakvimGrid::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton) return;
    openDay(dayAt(e->position()));
}

void TakvimGrid::focusDay(int day)
{
    // Clamping makes the arrow keys stop at the ends of the month instead of turning the page: up
    // from day 3 asks for -4 and lands on 1, and down from day 28 of a 31-day month asks for 35
    // and lands on 31.
    m_focus = std::clamp(day, 1, m_month.daysInMonth());
    const QDate date(m_month.year(), m_month.month(), m_focus);
    QStringList names;
    for (const AkademikOlay &o : hucre(m_focus).olaylar) names << o.baslik();
    // What a screen reader says for the day under the keyboard.
    setAccessibleDescription(QString::number(m_focus) + QLatin1Char(' ') + trLocale().monthName(date.month())
                             + (names.isEmpty() ? QString() : QStringLiteral(": ") + names.join(QStringLiteral(", "))));
    update();
}

void TakvimGrid::focusInEvent(QFocusEvent *e)
{
    QWidget::focusInEvent(e);
    // 0 means that no day has been visited yet. The first focus starts on today if this month
    // contains it, otherwise on the 1st; later ones return to the day that was left.
    if (!m_focus) {
        const QDate today = QDate::currentDate();
        focusDay(today.year() == m_month.year() && today.month() == m_month.month() ? today.day() : 1);
    }
}

void TakvimGrid::keyPressEvent(QKeyEvent *e)
{
    const int day = m_focus ? m_focus : 1;
    switch (e->key()) {
    case Qt::Key_Left: focusDay(day - 1); break;
    case Qt::Key_Right: focusDay(day + 1); break;
    case Qt::Key_Up: focusDay(day - 7); break;
    case Qt::Key_Down: focusDay(day + 7); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: openDay(day); break;
    // Keys not used here go to the base class, which ignores the event so that a parent widget can
    // still handle it.
    default: QWidget::keyPressEvent(e);
    }
}

// ---- entry card ------------------------------------------------------------------------------

OlayKart::OlayKart(const AkademikOlay &olay, std::function<void(const AkademikOlay &)> onDuzenle,
                   std::function<bool(const AkademikOlay &)> duzenlenebilir, QWidget *parent,
                   std::function<void(const AkademikOlay &)> onSil)
    : ThemedWidget(parent), m_olay(olay)
{
    setObjectName(QStringLiteral("olayKart"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(olay.baslik());
    // The colour function is handed to child widgets and the menu entries hold callbacks of their
    // own. The guarded pointer turns a late call into an invalid colour or a no-op instead of
    // touching a deleted card.
    const QPointer<OlayKart> self(this);
    const auto colour = [self](const AppThemeContext &) { return self ? akademikOlayRenk(self, self->m_olay) : QColor(); };

    auto *row = new QHBoxLayout(this);
    constexpr int seritAlani = 5 + 12;  // the colour stripe painted at the left and its gap
    // The left margin is 17, of which paintEvent fills 5 with the stripe and 12 stay empty. The 5
    // is written out again in paintEvent, so both have to change together.
    row->setContentsMargins(seritAlani, AppGap::sm(), AppGap::sm(), AppGap::sm());
    row->setSpacing(AppGap::sm());
    auto *icon = new GlyphIcon(akademikOlayIkon(olay), 20, colour, this);
    auto *iconBox = new QWidget(this);
    // paintEvent looks this widget up by its object name, and the type chip likewise, to paint the
    // tint behind it. Renaming either one makes its tint disappear without an error.
    iconBox->setObjectName(QStringLiteral("olayIkon"));
    iconBox->setFixedSize(40, 40);
    icon->setParent(iconBox);
    // Centres the 20-pixel glyph in the 40-pixel box, as (40 - 20) / 2 = 10; no layout does this
    // inside the box.
    icon->move(10, 10);
    row->addWidget(iconBox, 0, Qt::AlignTop);

    auto *col = new QVBoxLayout;
    col->setSpacing(AppGap::hair());
    auto *top = new QHBoxLayout;
    top->setSpacing(0);
    auto *title = new AppText(olay.baslik(), [](const AppThemeContext &t) {
        return t.text().bodyMedium.withWeight(800).withColor(t.colors().textPrimary);
    }, this);
    title->setObjectName(QStringLiteral("olayBaslik"));
    title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    top->addWidget(title, 1, Qt::AlignVCenter);
    top->addSpacing(AppGap::xs());
    // The type chip.
    auto *chip = new AppText(olay.tipEtiket(), [colour](const AppThemeContext &t) {
        return t.text().labelSmall.withSize(10).withWeight(800).withColor(colour(t));
    }, this);
    chip->setObjectName(QStringLiteral("olayTip"));
    chip->setAlignment(Qt::AlignHCenter);
    chip->setContentsMargins(AppGap::xxsXs(), AppGap::hair(), AppGap::xxsXs(), AppGap::hair());
    chip->setFixedWidth(chip->sizeHint().width() + 12);
    chip->setAutoFillBackground(false);
    chip->setProperty("_chip", true);
    top->addWidget(chip, 0, Qt::AlignVCenter);
    // The actions depend on which callbacks are set. Edit and delete together give a menu, edit
    // alone gives a pencil button, and delete alone gives nothing. Either way duzenlenebilir must
    // be set and accept this entry, so leaving it empty makes the card read-only.
    if (onDuzenle && onSil && duzenlenebilir && duzenlenebilir(olay)) {
        top->addSpacing(AppGap::xxs());
        m_edit = IslemMenusu::buton({{QStringLiteral("Düzenle"), [self, onDuzenle] { if (self) onDuzenle(self->m_olay); }},
                                     {QStringLiteral("Sil"), [self, onSil] { if (self) onSil(self->m_olay); }, true}},
                                    this, olay.baslik());
        top->addWidget(m_edit, 0, Qt::AlignVCenter);
    } else if (onDuzenle && duzenlenebilir && duzenlenebilir(olay)) {
        top->addSpacing(AppGap::xxs());
        auto *edit = new AppIconButton(Lucide::pencil, QStringLiteral("Düzenle"), 15, 24, this);
        edit->setObjectName(QStringLiteral("olayDuzenle"));
        edit->setColorFn([](const AppThemeContext &t, bool) { return t.colors().textTertiary; });
        connect(edit, &QAbstractButton::clicked, this, [this, onDuzenle] { onDuzenle(m_olay); });
        top->addWidget(edit, 0, Qt::AlignVCenter);
        m_edit = edit;
    }
    col->addLayout(top);
    auto *date = new AppText(akademikOlayTarihMetni(olay), [](const AppThemeContext &t) {
        return t.text().labelSmall.withWeight(600).withColor(t.colors().textTertiary);
    }, this);
    date->setObjectName(QStringLiteral("olayTarih"));
    col->addWidget(date);
    // The class and description rows are created only when they have text, so a card without them
    // is shorter and shows no lone icon or gap.
    if (olay.sinifAd() && !olay.sinifAd()->isEmpty()) {
        auto *classRow = new QHBoxLayout;
        classRow->setSpacing(AppGap::xxs());
        classRow->addWidget(new GlyphIcon(Lucide::school, 12, [](const AppThemeContext &t) { return t.colors().textTertiary; }, this));
        auto *sinif = new AppText(*olay.sinifAd(), [](const AppThemeContext &t) {
            return t.text().labelSmall.withColor(t.colors().textTertiary);
        }, this);
        sinif->setObjectName(QStringLiteral("olaySinif"));
        classRow->addWidget(sinif, 1);
        col->addLayout(classRow);
    }
    if (olay.aciklama() && !olay.aciklama()->isEmpty()) {
        auto *desc = new AppText(*olay.aciklama(), [](const AppThemeContext &t) {
            TextStyle s = t.text().bodySmall.withColor(t.colors().textSecondary);
            s.height = 1.4;
            return s;
        }, this);
        desc->setObjectName(QStringLiteral("olayAciklama"));
        desc->setWrap(true);
        desc->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        col->addWidget(desc);
    }
    row->addLayout(col, 1);
}

void OlayKart::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    const auto &c = t.colors();
    const QColor colour = akademikOlayRenk(this, m_olay);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double r = t.radius().md;
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, r, r);
    // Order matters here: surface, then stripe, then border, so that the line stays whole over the
    // stripe's edge.
    p.fillPath(shape, c.surface);
    p.save();
    // The clip makes the stripe follow the card's rounded corners. It is lifted again before the
    // border is drawn, since it would cut off the outer half of that line.
    p.setClipPath(shape);
    p.fillRect(QRectF(box.left(), box.top(), 5, box.height()), colour);
    p.restore();
    p.setPen(QPen(c.border, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    // The icon plate and the type chip's tint.
    if (QWidget *plate = findChild<QWidget *>(QStringLiteral("olayIkon"))) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(colour, 0.12));
        // The plate is a direct child of the card, so its geometry is already in the card's
        // coordinates. Children are painted after their parent, so the tint ends up beneath the
        // glyph.
        p.drawRoundedRect(QRectF(plate->geometry()), t.radius().sm, t.radius().sm);
    }
    if (QWidget *chip = findChild<QWidget *>(QStringLiteral("olayTip"))) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(colour, 0.14));
        const QRectF g = QRectF(chip->geometry()).adjusted(0, 1, 0, -1);
        p.drawRoundedRect(g, t.radius().xs, t.radius().xs);
    }
}

// ---- body ------------------------------------------------------------------------------------

const QList<QPair<QString, QString>> &AkademikTakvimGovde::filtreler()
{
    // The chips appear in this order, and the keys are what filtreSec receives. "tum" is not a
    // type of entry but the choice of all types, and the list checks for it when picking its empty
    // message.
    static const QList<QPair<QString, QString>> f{
        {QStringLiteral("tum"), QStringLiteral("Tümü")},           {QStringLiteral("tatil"), QStringLiteral("Tatil")},
        {QStringLiteral("donem"), QStringLiteral("Dönem")},         {QStringLiteral("gezi"), QStringLiteral("Gezi")},
        {QStringLiteral("etkinlik"), QStringLiteral("Etkinlik")},   {QStringLiteral("toplanti"), QStringLiteral("Toplantı")},
        {QStringLiteral("sinav"), QStringLiteral("Sınav")},         {QStringLiteral("sinif_yok"), QStringLiteral("Sınıf Yok")},
    };
    return f;
}

QString AkademikTakvimGovde::ayBasligi(const QDate &month)
{
    QString s = trLocale().monthName(month.month()) + QLatin1Char(' ') + QString::number(month.year());
    // Upper-cases with Turkish rules, where a leading i becomes İ and not I. March 2025 gives
    // "Mart 2025".
    if (!s.isEmpty()) s[0] = trLocale().toUpper(s.left(1)).at(0);
    return s;
}

// Sets up the frame once, while the label, grid, chips and list are filled in by effects and
// Reactive blocks. The callables are moved into members first, because the blocks created below
// read them.
AkademikTakvimGovde::AkademikTakvimGovde(Kaynak kaynak, OlayFn onDuzenle, OlayTest duzenlenebilir, QWidget *parent)
    : ThemedWidget(parent), m_kaynak(std::move(kaynak)), m_onDuzenle(std::move(onDuzenle)),
      m_duzenlenebilir(std::move(duzenlenebilir))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    makePlainScrollArea(m_scroll);
    outer->addWidget(m_scroll);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    m_column = new QVBoxLayout(content);
    m_column->setSpacing(0);
    // The month (header, grid, legend) and the term's list: one column, or side by side.
    m_duzen = new QBoxLayout(QBoxLayout::TopToBottom);
    m_duzen->setSpacing(0);
    m_column->addLayout(m_duzen, 1);
    auto *sol = new QWidget(content);
    auto *solL = new QVBoxLayout(sol);
    solL->setContentsMargins(0, 0, 0, 0);
    solL->setSpacing(0);
    m_ayrac = new QWidget(content);
    m_ayrac->setObjectName(QStringLiteral("takvimAyrac"));
    m_ayrac->setFixedWidth(1);
    m_ayrac->hide();
    auto *sag = new QWidget(content);
    auto *sagL = new QVBoxLayout(sag);
    sagL->setContentsMargins(0, 0, 0, 0);
    sagL->setSpacing(0);
    // The order fixes the indices that duzenle() uses for its stretch factors: 0 is the month
    // side, 1 the dividing line and 2 the list side.
    m_duzen->addWidget(sol);
    m_duzen->addWidget(m_ayrac);
    m_duzen->addWidget(sag);
    // Points to the column being filled: the month side first, then the list side once it is
    // reassigned after the legend.
    QVBoxLayout *hedef = solL;

    // Month header.
    auto *header = new Panel(content);
    header->setObjectName(QStringLiteral("takvimAyBasligi"));
    auto *hl = new QHBoxLayout(header);
    hl->setContentsMargins(AppGap::xxs(), AppGap::xxs(), AppGap::xxs(), AppGap::xxs());
    const auto primary = [](const AppThemeContext &t, bool) { return t.colors().primary.shade500; };
    auto *prev = new AppIconButton(Lucide::chevronLeft, QStringLiteral("Önceki ay"), 22, 40, header);
    prev->setColorFn(primary);
    prev->setCornerRadius(20);
    auto *next = new AppIconButton(Lucide::chevronRight, QStringLiteral("Sonraki ay"), 22, 40, header);
    next->setColorFn(primary);
    next->setCornerRadius(20);
    // The arrows only ask the source for another month. Label and grid are not touched here; they
    // follow from the month the source reports.
    connect(prev, &QAbstractButton::clicked, this, [this] { m_kaynak.oncekiAy(); });
    connect(next, &QAbstractButton::clicked, this, [this] { m_kaynak.sonrakiAy(); });
    m_prev = prev;
    m_next = next;
    m_monthLabel = new AppText(QString(), [](const AppThemeContext &t) {
        return t.text().bodyMedium.withWeight(800).withColor(t.colors().textPrimary);
    }, header);
    m_monthLabel->setObjectName(QStringLiteral("takvimAy"));
    m_monthLabel->setAlignment(Qt::AlignHCenter);
    m_monthLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    hl->addWidget(prev);
    hl->addWidget(m_monthLabel, 1, Qt::AlignVCenter);
    hl->addWidget(next);
    // The label is created empty, and this effect is what gives it its text.
    effect(m_monthLabel, [this] { m_monthLabel->setText(ayBasligi(m_kaynak.ay())); });
    hedef->addWidget(header);
    hedef->addSpacing(AppGap::xs());

    // The grid of the month on show, with every loaded entry whatever the filter.
    auto *grid = new Reactive(content, [this](Reactive &r) {
        // Each run makes a new grid, so the day under the keyboard and any pointer to the old grid
        // do not carry over. The callback holds a guarded pointer to the page and does nothing
        // once the page is gone.
        const QPointer<AkademikTakvimGovde> self(this);
        auto *g = new TakvimGrid(m_kaynak.ay(), m_kaynak.olaylar(), [self](const QDate &day, const QList<AkademikOlay> &olaylar) {
            if (self) self->openDay(day, olaylar);
        });
        // Empty days open only when the page can add an entry, which is also when the sheet has a
        // button to offer there.
        g->setBosGunlerAcilir(bool(m_kaynak.olayEkle));
        r.set(g);
    });
    m_gridArea = grid;
    hedef->addWidget(grid);
    hedef->addSpacing(AppGap::sm());
    hedef->addWidget(new Lejant(content));
    hedef->addSpacing(AppGap::sm());
    hedef->addStretch(1);
    hedef = sagL;

    // The type filter.
    auto *strip = new QScrollArea(content);
    strip->setObjectName(QStringLiteral("takvimFiltre"));
    strip->setFixedHeight(38);
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    makePlainScrollArea(strip);
    auto *chips = new QWidget;
    chips->setAutoFillBackground(false);
    auto *cl = new QHBoxLayout(chips);
    cl->setContentsMargins(0, AppGap::xxs(), 0, AppGap::xxs());
    cl->setSpacing(AppGap::xs());
    for (const auto &[key, label] : filtreler()) {
        auto *chip = new TurChip(key, label, chips);
        // The key is copied by name because a lambda in C++17 may not capture a structured binding
        // directly; the copy also stays valid after the loop.
        connect(chip, &QAbstractButton::clicked, this, [this, key = key] { m_kaynak.filtreSec(key); });
        cl->addWidget(chip);
        m_chips << chip;
    }
    cl->addStretch(1);
    strip->setWidget(chips);
    strip->setWidgetResizable(true);
    // QScrollArea::setWidget switches autoFillBackground on for the widget it is given, undoing
    // the false set earlier, so the styling call is made again after it. The outer scroll area
    // follows the same order.
    makePlainScrollArea(strip);
    effect(strip, [this] {
        const QString f = m_kaynak.filtre();
        // The cast relies on the loop above, which puts TurChip objects into m_chips; another kind
        // of button must not be added there. A filter key without a chip leaves all of them
        // unchecked.
        for (QAbstractButton *b : std::as_const(m_chips)) b->setChecked(static_cast<TurChip *>(b)->key() == f);
    });
    hedef->addWidget(strip);
    hedef->addSpacing(AppGap::xs());

    // The list of the term's entries of the chosen type.
    m_listArea = new Reactive(content, [this](Reactive &r) {
        // All four values are read before any branch, so each run reads the same sources whichever
        // state it ends up showing.
        const QList<AkademikOlay> olaylar = m_kaynak.olaylar();
        const bool yukleniyor = m_kaynak.yukleniyor();
        const QString hata = m_kaynak.hata();
        const QString filtre = m_kaynak.filtre();
        auto *box = new QWidget;
        auto *l = new QVBoxLayout(box);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        const int xxs = int(std::lround(AppThemeContext(this).spacing().xxs));
        const int lg = int(std::lround(AppThemeContext(this).spacing().lg));
        // Placeholders and the error panel both require that no entries are loaded. During a
        // reload, or after one that failed, the entries already there stay on screen instead of
        // being replaced.
        if (yukleniyor && olaylar.isEmpty()) {
            for (int i = 0; i < 3; ++i) {
                auto *sk = new CardSkeleton(box);
                l->addSpacing(xxs);
                l->addWidget(sk);
                l->addSpacing(xxs);
            }
        } else if (!hata.isEmpty() && olaylar.isEmpty()) {
            const QPointer<AkademikTakvimGovde> self(this);
            l->addWidget(new EmptyState(Lucide::triangleAlert, QStringLiteral("Bir sorun oluştu"), hata,
                                        EmptyStateAction{QStringLiteral("Tekrar dene"), Lucide::refreshCw,
                                                         [self] {
                                                             if (self) self->m_kaynak.yenile(true);
                                                         }},
                                        box));
        } else {
            const QList<AkademikOlay> liste = m_kaynak.filtreliListe();
            if (!liste.isEmpty()) {
                for (const AkademikOlay &o : liste) {
                    l->addSpacing(xxs);
                    // Each card gets the page's callbacks unchanged and decides for itself which
                    // actions to show. An empty olaySil leaves at most the pencil.
                    l->addWidget(new OlayKart(o, m_onDuzenle, m_duzenlenebilir, box, m_kaynak.olaySil));
                    l->addSpacing(xxs);
                }
            } else {
                // This branch is also reached when entries exist but none has the chosen type, so
                // the text tells an empty term apart from a filter that matches nothing.
                const bool tum = filtre == QLatin1String("tum");
                l->addSpacing(lg);
                l->addWidget(new EmptyState(Lucide::calendar,
                                            tum ? QStringLiteral("Bu dönemde olay yok") : QStringLiteral("Bu türde olay yok"),
                                            tum ? QStringLiteral("Kurumunuz akademik takvime olay eklediğinde burada görünür.")
                                                : QStringLiteral("Farklı bir tür filtresi seçin."),
                                            std::nullopt, box));
                l->addSpacing(lg);
            }
        }
        r.set(box);
    });
    hedef->addWidget(m_listArea);
    hedef->addStretch(1);
    m_scroll->setWidget(content);
    makePlainScrollArea(m_scroll);
    // Applies margins and the divider's colour for the first time; it has to come after m_column
    // and m_ayrac have been created.
    themeChanged();
}

void AkademikTakvimGovde::themeChanged()
{
    const int pad = int(std::lround(AppThemeContext(this).spacing().xs + 4));
    m_column->setContentsMargins(pad, pad, pad, pad);
    // QColor::name() gives #RRGGBB, so any transparency in the divider colour is dropped.
    if (m_ayrac) m_ayrac->setStyleSheet(QStringLiteral("background: %1;").arg(AppThemeContext(this).colors().divider.name()));
}

void AkademikTakvimGovde::resizeEvent(QResizeEvent *e)
{
    ThemedWidget::resizeEvent(e);
    duzenle();
}

void AkademikTakvimGovde::duzenle()
{
    // Two columns need both the page's consent and room: a width of 979 stays stacked, 980 goes
    // side by side. The width is the page's own, not the window's.
    const bool genis = m_kaynak.ikiSutun && width() >= 980;
    if (!m_duzen) return;
    m_duzen->setDirection(genis ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_duzen->setSpacing(genis ? AppGap::sm() : 0);
    // Side by side, the month gets three parts and the list two. When stacked, both factors must
    // return to 0, or the height would be shared out 3 to 2 as well.
    m_duzen->setStretch(0, genis ? 3 : 0);
    m_duzen->setStretch(2, genis ? 2 : 0);
    m_ayrac->setVisible(genis);
}

// Looked up on each call because the Reactive block replaces the grid; callers should not keep the
// pointer across a change of month or entries.
TakvimGrid *AkademikTakvimGovde::grid() const { return m_gridArea->findChild<TakvimGrid *>(); }

QList<OlayKart *> AkademikTakvimGovde::kartlar() const
{
    QList<OlayKart *> out;
    // The cast holds because the constructor stores a Reactive in m_listArea. Before it has
    // content the result is empty, and cards in an open day sheet are not included.
    if (auto *r = static_cast<Reactive *>(m_listArea); r->content())
        for (OlayKart *k : r->content()->findChildren<OlayKart *>()) out << k;
    return out;
}

QString AkademikTakvimGovde::ayMetni() const { return m_monthLabel->text(); }

void AkademikTakvimGovde::openDay(const QDate &day, const QList<AkademikOlay> &olaylar)
{
    // The sheet's cards carry the list's actions only where the page deletes from its cards.
    const OlayFn sil = m_kaynak.olaySil;
    // Where cards offer no deletion, editing is dropped too, so the sheet's cards are read-only
    // even if the list's cards show a pencil. The local name hides the method duzenle() in this
    // function.
    const OlayFn duzenle = sil ? m_onDuzenle : OlayFn();
    const OlayTest duzenlenebilir = m_duzenlenebilir;
    // Captures copies of the three functions and not the page, so a card in the sheet does not
    // reach back into this widget's members.
    auto *sheet = new GunSayfasi(day, olaylar, [duzenle, duzenlenebilir, sil](const AkademikOlay &o, QWidget *parent) {
        return new OlayKart(o, duzenle, duzenlenebilir, parent, sil);
    }, m_kaynak.olayEkle);
    SheetOptions options;
    options.accessibleName = sheet->accessibleName();
    options.name = QStringLiteral("takvim-gun");
    options.context = this;
    options.maxHeightFactor = 0.85;
    (void)BottomSheetHost::show(sheet, options);
}
