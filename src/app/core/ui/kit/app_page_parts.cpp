/*
 * Builds and paints the shared widgets of a page: texts, lines, icon boxes, avatars, buttons and
 * the day and month strips. Painted parts look their colours up in AppThemeContext while painting
 * rather than storing them. The strips hold the date they show, yet their buttons and calendars
 * only report through callbacks; the owner answers with setDate or setMonth, which refresh the
 * text. The painting helpers draw with the caller's painter, and one month table serves both the
 * long date and the month strip.
 */
#include "app/core/ui/kit/app_page_parts.h"

#include "app/core/format/app_format.h"
#include "app/core/page/page_refresh.h"
#include "app/core/responsive/breakpoints.h"
#include "app/core/theme/app_elevation.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/focus_ring.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_tarih_sec.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

// ---- text --------------------------------------------------------------------------------------

AppText *appMetin(const QString &text, std::function<TextStyle(const AppThemeContext &)> style, bool wrap, QWidget *parent)
{
    auto *t = new AppText(text, std::move(style), parent);
    t->setWrap(wrap);
    return t;
}

AppText *appIkincilMetin(const QString &text, QWidget *parent)
{
    return appMetin(text, [](const AppThemeContext &c) { return c.text().bodySmall.withColor(c.colors().textSecondary); }, false, parent);
}

namespace {
// Reads the divider colour at each paint, so a changed theme needs only a repaint.
class AppCizgi : public QWidget {
public:
    explicit AppCizgi(QWidget *parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), AppThemeContext(this).colors().divider);
    }
};
} // namespace

QWidget *appCizgi(QWidget *parent) { return new AppCizgi(parent); }

namespace {
// Keeps a colour function instead of a colour and calls it at each paint, so `color` must hold a
// callable. The corner radius stays 10 whatever the size.
class AppIkonKutusu : public QWidget {
public:
    AppIkonKutusu(char32_t icon, std::function<QColor(const AppThemeContext &)> color, int size, QWidget *parent)
        : QWidget(parent), m_icon(icon), m_color(std::move(color))
    {
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        const QColor c = m_color(t);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 10, 10);
        p.fillPath(path, withAlpha(c, 0.12));
        AppIcons::paint(p, QRectF(rect()), m_icon, c, width() * 0.5);
    }

private:
    char32_t m_icon;
    std::function<QColor(const AppThemeContext &)> m_color;
};
} // namespace

QWidget *appIkonKutusu(char32_t icon, std::function<QColor(const AppThemeContext &)> color, int size, QWidget *parent)
{
    return new AppIkonKutusu(icon, std::move(color), size, parent);
}

// Sets no render hints; the caller turns antialiasing on if the rounded edge is to be smooth.
void appGradyanZemin(QPainter &p, const QRectF &r, qreal radius, const AppThemeContext &t)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, t.colors().primary.shade500);
    g.setColorAt(1, t.colors().secondary.shade500);
    p.fillPath(path, g);
}

// Tries the photo first and falls through to the letter when the URL is empty or the cache gives a
// null image. It does not ask for a repaint, so the caller must repaint once a photo arrives.
void appAvatar(QPainter &p, const QRectF &r, const QString &fotoUrl, const QString &ilkHarf, const AppThemeContext &t)
{
    if (!fotoUrl.isEmpty()) {
        const QImage img = NetworkImageCache::instance().cached(QUrl(fotoUrl));
        if (!img.isNull()) {
            // The circular clip must not reach what the caller draws next, hence the save and the
            // restore before returning.
            p.save();
            QPainterPath clip;
            clip.addEllipse(r);
            p.setClipPath(clip);
            const int side = std::min(img.width(), img.height());
            // Takes the largest centred square of the photo so it is not stretched: a 400 x 300
            // image gives side 300, cut from x = 50, y = 0.
            p.drawImage(r, img, QRect((img.width() - side) / 2, (img.height() - side) / 2, side, side));
            p.restore();
            return;
        }
    }
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(t.colors().primary.shade500, 0.15));
    p.drawEllipse(r);
    p.setFont(t.text().labelLarge.withWeight(800).font());
    p.setPen(t.colors().primary.shade600);
    p.drawText(r, Qt::AlignCenter, ilkHarf);
    p.restore();
}

QString appUpper(const QString &text)
{
    return AppFormat::upper(text);
}

namespace {
// Indexed by month number minus one, so the order matters. The literals are read as UTF-8, hence
// fromUtf8 where they are used.
const char *const kAylar[] = {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran",
                              "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};
} // namespace

QString appTarihMetni(const QDate &date)
{
    static const char *const gunler[] = {"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar"};
    // An invalid date has month and weekday 0, which would index both tables at -1, so it must
    // leave before the lookups.
    if (!date.isValid()) return {};
    // QDate counts months from 1 and weekdays from Monday = 1: 5 March 2025 is month 3, weekday 3,
    // so index 2 in both tables gives "Mart" and "Çarşamba".
    return QString::number(date.day()) + QLatin1Char(' ') + QString::fromUtf8(kAylar[date.month() - 1]) + QLatin1Char(' ')
         + QString::number(date.year()) + QStringLiteral(", ") + QString::fromUtf8(gunler[date.dayOfWeek() - 1]);
}

QString appGunAyYil(const QDate &date)
{
    // The locale is named outright so the month comes out in Turkish whatever the system language;
    // these names come from Qt, not from kAylar.
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(date, QStringLiteral("d MMMM yyyy"));
}

QString appTarihSaatMetni(const std::optional<QDateTime> &time)
{
    // A missing value and an invalid QDateTime are shown alike.
    if (!time || !time->isValid()) return QStringLiteral("—");
    // Prints the time in the zone the QDateTime carries, without converting it; a UTC value must
    // be made local by the caller.
    return time->toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

// ---- AppResponsiveBody -------------------------------------------------------------------------

AppResponsiveBody::AppResponsiveBody(QWidget *child, std::optional<double> maxWidth, QWidget *parent)
    : QWidget(parent), m_child(child), m_maxWidth(maxWidth)
{
    setObjectName(QStringLiteral("appResponsiveBody"));
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    if (m_child) l->addWidget(m_child, 1);
}

// Chooses between the narrow and the wide arrangement again at each resize, so both the width
// limit and the alignment are set in either case; otherwise a value from the previous arrangement
// would stay.
void AppResponsiveBody::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    if (!m_child) return;
    const bool mobile = ResponsiveContext::isMobile(this);
    const double cap = m_maxWidth.value_or(AppBreakpoints::kContentMaxWidth);
    // QWIDGETSIZE_MAX lifts an earlier limit. A larger `maxWidth` is cut to it while still a
    // double, before the conversion to int.
    m_child->setMaximumWidth(mobile ? QWIDGETSIZE_MAX : int(std::min<double>(cap, QWIDGETSIZE_MAX)));
    // An empty alignment lets the child fill the row again.
    layout()->setAlignment(m_child, mobile ? Qt::Alignment() : Qt::AlignHCenter);
}

// ---- AppSectionLabel ---------------------------------------------------------------------------

AppSectionLabel::AppSectionLabel(const QString &text, std::optional<QMargins> padding, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("appSectionLabel"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(padding.value_or(QMargins(AppGap::xxs(), 0, AppGap::xxs(), AppGap::xs())));
    m_text = new AppText(appUpper(text), [](const AppThemeContext &c) {
        return c.text().labelSmall.withWeight(800).withLetterSpacing(0.5).withColor(c.colors().primary.shade500);
    }, this);
    // Assistive tools get the heading as it was passed in, not in capitals.
    m_text->setAccessibleName(text);
    l->addWidget(m_text);
}

// Gives the heading as shown, so upper-cased, not the string the constructor received.
QString AppSectionLabel::text() const { return m_text->text(); }

// ---- AppPrimaryButton --------------------------------------------------------------------------

AppPrimaryButton::AppPrimaryButton(const QString &label, char32_t icon, std::function<void()> onPressed,
                                   Options options, QWidget *parent)
    : HoverButton(parent), m_icon(icon), m_onPressed(std::move(onPressed)), m_options(options)
{
    setObjectName(QStringLiteral("appPrimaryButton"));
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFocusRing(false);   // its own outline shows on the gradient, where the ring's colour would not
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_spinner = new ProgressSpinner(20, 2.2, this);
    m_spinner->setColorFn([](const AppThemeContext &) { return QColor(Qt::white); });
    m_spinner->hide();
    // Clicks and keys meet in press(), which holds the checks for both.
    connect(this, &QAbstractButton::clicked, this, [this] { press(); });
    // Comes last so that an empty `onPressed` makes the button inert from the start.
    refreshEnabled();
}

// Tests the state itself because keyPressEvent calls it directly, without passing through the
// button's click handling.
void AppPrimaryButton::press()
{
    if (!m_busy && m_onPressed) m_onPressed();
}

// An empty `fn` makes the button inert and a callable one revives it; while busy it stays inactive
// either way until setBusy(false).
void AppPrimaryButton::setOnPressed(std::function<void()> fn)
{
    m_onPressed = std::move(fn);
    refreshEnabled();
    update();
}

void AppPrimaryButton::setBusy(bool busy)
{
    // Repeated calls with the same value change nothing, so calls do not nest: one setBusy(false)
    // ends the busy state however many setBusy(true) came before.
    if (m_busy == busy) return;
    m_busy = busy;
    m_spinner->setVisible(busy);
    refreshEnabled();
    // The repaint also places the spinner, since paintEvent sets its geometry.
    update();
}

// Derives the active state from the two things it depends on, so it must run after each change of
// m_busy or m_onPressed.
void AppPrimaryButton::refreshEnabled()
{
    setActive(!m_busy && bool(m_onPressed));
    setAccessibleDescription(m_busy ? QStringLiteral("Çalışıyor") : QString());
}

// Return, Enter and Space run the action through press() and are not passed to the base class.
// This path emits no clicked signal, so other code connected to clicked does not hear these keys.
void AppPrimaryButton::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
        press();
        return;
    }
    HoverButton::keyPressEvent(e);
}

// Draws in layers: shadow, gradient, dimming, hover tint, focus outline, then either the spinner
// or the icon and label. With flatWhenInert a button without an action gets one flat fill in place
// of the first three.
void AppPrimaryButton::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The lowest 4 pixels are left for the shadow: at a height of 52 the button itself is 48 high,
    // and the sharp shadow, moved down by 3, still fits.
    const QRectF r = QRectF(rect()).adjusted(0, 0, 0, -4);
    // A negative radius stands for "take the theme's"; 0 is a real value and gives square corners.
    const double radius = m_options.radius >= 0 ? m_options.radius : t.radius().md;
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    // Busy is kept apart from inert, so a working button keeps its full gradient although it is
    // inactive.
    const bool inert = !m_onPressed && !m_busy;
    if (inert && m_options.flatWhenInert) {
        p.fillPath(path, t.colors().border);
    } else {
        if (m_options.softShadow) {
            BoxShadow shadow;
            shadow.color = withAlpha(t.colors().primary.shade500, 0.3);
            shadow.offset = QPointF(0, 4);
            shadow.blurRadius = 12;
            ComponentPaint::boxShadows(p, r, radius, {shadow});
        } else {
            QPainterPath shadow;
            shadow.addRoundedRect(r.translated(0, 3), radius, radius);
            p.fillPath(shadow, withAlpha(t.colors().primary.shade500, 0.30));
        }
        QLinearGradient g(r.topLeft(), r.topRight());
        g.setColorAt(0, t.colors().primary.shade500);
        g.setColorAt(1, m_options.deepGradient ? t.colors().primary.shade700 : t.colors().primary.shade300);
        p.fillPath(path, g);
        // A veil of the surface colour fades the gradient of a button that has no action.
        if (!isActive() && !m_busy) p.fillPath(path, withAlpha(t.colors().surface, 0.35));
    }
    if (hoverAmount() > 0 && isActive()) p.fillPath(path, withAlpha(Qt::white, 0.08 * hoverAmount()));
    if (hasFocus()) FocusRing::paint(p, path, t, t.colors().primary.shade500);
    if (m_busy) {
        const QSize s = m_spinner->sizeHint();
        // The spinner is centred on the painted button, not on the whole widget, whose centre lies
        // 2 pixels lower. The early return leaves icon and label out while it turns.
        m_spinner->setGeometry(int(r.center().x() - s.width() / 2.0), int(r.center().y() - s.height() / 2.0), s.width(),
                               s.height());
        return;
    }
    const QFont font = t.text().labelLarge.withWeight(800).font();
    const QFontMetricsF fm(font);
    const double iconSize = m_icon ? 20 : 0;
    const double gap = m_icon ? 8 : 0;
    // Icon, gap and label are centred as one group: with a 72 wide label w is 100, so in a button
    // 200 wide the icon starts at 50 and the label at 78. Without an icon both extra widths are 0.
    const double w = iconSize + gap + fm.horizontalAdvance(text());
    double x = r.center().x() - w / 2;
    if (m_icon) {
        AppIcons::paint(p, QRectF(x, r.center().y() - iconSize / 2, iconSize, iconSize), m_icon, Qt::white, iconSize);
        x += iconSize + gap;
    }
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(x, r.top(), r.right() - x, r.height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

// ---- AppFab ------------------------------------------------------------------------------------

AppFab::AppFab(char32_t icon, const QString &label, std::function<void()> onPressed, Options options, QWidget *parent)
    : HoverButton(parent), m_icon(icon), m_options(options)
{
    setObjectName(QStringLiteral("appFab"));
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFocusRing(false);   // its own outline follows the button's shape
    // The callback is moved into the connection and cannot be replaced later, unlike the one of
    // AppPrimaryButton.
    connect(this, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] {
        if (onPressed) onPressed();
    });
}

// Adds `ekle` to whatever action `fab` was built with; a click then runs both. Calling it twice
// for the same button would connect the action twice.
void appSayfaKisayollari(QWidget *page, QWidget *fab, std::function<void()> ekle, std::function<void()> yenile)
{
    // A null `fab`, or one that is not a button, is skipped and only the refresh is registered.
    // With `page` as context the connection ends when the page is destroyed. `ekle` is connected
    // without a test for emptiness, so it must hold a callable.
    if (auto *b = qobject_cast<QAbstractButton *>(fab)) QObject::connect(b, &QAbstractButton::clicked, page, std::move(ekle));
    PageRefresh::katil(page, std::move(yenile));
}

// Measures with the font, icon size and gap that paintEvent draws with, so change them in both
// places. With the default inset of 18 and a label 60 wide the result is 2 + 18 + 20 + 8 + 60 + 18
// + 6 = 132.
QSize AppFab::sizeHint() const
{
    const AppThemeContext t(this);
    const QFontMetrics fm(t.text().labelLarge.withWeight(800).font());
    // Icon, gap and label between the two insets, inside the 2 kept clear on either side.
    return {2 + m_options.inset + 20 + 8 + fm.horizontalAdvance(text()) + m_options.inset + 6, m_options.height};
}

void AppFab::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Keeps room around the button for its shadow: 2 at each side, `top` above and 4 below, so the
    // default height of 52 leaves a button 47 high.
    const QRectF r = QRectF(rect()).adjusted(2, m_options.top, -2, -4);
    const double radius = t.radius().lg;
    ComponentPaint::boxShadows(p, r, radius, t.elevation().level2.shadows);
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    p.fillPath(path, t.colors().primary.shade500);
    if (hoverAmount() > 0) p.fillPath(path, withAlpha(Qt::white, 0.08 * hoverAmount()));
    if (hasFocus()) FocusRing::paint(p, path, t, t.colors().primary.shade500);
    const int inset = m_options.inset;
    AppIcons::paint(p, QRectF(r.left() + inset, r.center().y() - 10, 20, 20), m_icon, Qt::white, 20);
    p.setFont(t.text().labelLarge.withWeight(800).font());
    p.setPen(Qt::white);
    // The label starts after the inset, the 20 wide icon and the gap of 8.
    p.drawText(r.adjusted(inset + 20 + 8, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
}

QHBoxLayout *appFabSatiri(QWidget *page, const QString &label, std::function<void()> onPressed)
{
    // The row has no parent yet, so the caller must add it to a layout; the button already belongs
    // to `page`.
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(new AppFab(Lucide::plus, label, std::move(onPressed), {}, page));
    return row;
}

// ---- AppDateStrip ------------------------------------------------------------------------------

namespace {
// The date in the middle of the strip: calendar icon and text, a button.
class DateButton : public HoverButton {
public:
    explicit DateButton(int height, QWidget *parent) : HoverButton(parent)
    {
        setObjectName(QStringLiteral("tarihMetni"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(height);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (hoverAmount() > 0) {
            QPainterPath path;
            path.addRoundedRect(QRectF(rect()), t.radius().sm, t.radius().sm);
            p.fillPath(path, withAlpha(t.colors().primary.shade500, 0.06 * hoverAmount()));
        }
        const QFont f = t.text().bodyMedium.withWeight(700).font();
        const QFontMetricsF fm(f);
        // Icon (18), gap (8) and text are centred as one group: a text 114 wide makes 140, so in a
        // button 300 wide the icon starts at 80 and the text at 106, which is x + 26.
        const double w = 18 + 8 + fm.horizontalAdvance(text());
        const double x = (width() - w) / 2;
        AppIcons::paint(p, QRectF(x, height() / 2.0 - 9, 18, 18), Lucide::calendar, t.colors().primary.shade500, 18);
        p.setFont(f);
        p.setPen(t.colors().textPrimary);
        p.drawText(QRectF(x + 26, 0, width() - x - 26, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }
};

// The strips' rounded outline on the surface colour.
void paintStripOutline(QWidget *strip)
{
    const AppThemeContext t(strip);
    QPainter p(strip);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards puts the 1 pixel pen line on whole pixels, inside the strip's edge.
    const QRectF r = QRectF(strip->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(t.colors().border, 1));
    p.setBrush(t.colors().surface);
    p.drawRoundedRect(r, t.radius().md, t.radius().md);
}
} // namespace

// Leaves the date empty; the owner calls setDate to give the strip its first day. None of the
// three buttons changes m_day, they only call back.
AppDateStrip::AppDateStrip(std::function<void()> onPrev, std::function<void()> onNext, std::function<void(QDate)> onPicked,
                           Options options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options)), m_onPicked(std::move(onPicked))
{
    setObjectName(QStringLiteral("appDateStrip"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    m_prev = new AppIconButton(Lucide::chevronLeft, QStringLiteral("Önceki gün"), 20, 36, this);
    m_next = new AppIconButton(Lucide::chevronRight, QStringLiteral("Sonraki gün"), 20, 36, this);
    // Off on today, and it looks so.
    auto *next = m_next;
    // Looks at the enabled state at each paint, so setDate only has to switch the button and ask
    // for an update.
    next->setColorFn([next](const AppThemeContext &c, bool) {
        return next->isEnabled() ? c.colors().textPrimary : withAlpha(c.colors().textTertiary, 0.4);
    });
    m_date = new DateButton(m_options.outlined ? 36 : 40, this);
    if (m_options.pickName) m_date->setAccessibleName(*m_options.pickName);
    connect(m_prev, &QAbstractButton::clicked, this, [onPrev = std::move(onPrev)] { if (onPrev) onPrev(); });
    connect(m_next, &QAbstractButton::clicked, this, [this, onNext = std::move(onNext)] {
        if (m_next->isActive() && onNext) onNext();
    });
    connect(m_date, &QAbstractButton::clicked, this, [this] {
        // Before the first valid setDate there is no day to open the calendar on or to reckon its
        // range from.
        if (!m_day.isValid()) return;
        // The strip may be gone by the time a day is picked; the QPointer then turns null and the
        // pick is dropped.
        QPointer<AppDateStrip> self(this);
        appTarihSec(this, m_day, firstDay(), lastDay(), [self](QDate d) {
            if (self && self->m_onPicked) self->m_onPicked(d);
        });
    });
    row->addWidget(m_prev);
    row->addWidget(m_date, 1);
    row->addWidget(m_next);
}

// Does not call `onPicked`, so the owner can call it from its own handlers without starting a
// loop.
void AppDateStrip::setDate(QDate date)
{
    m_day = date;
    m_date->setText(appTarihMetni(date));
    // With a fixed name the date goes into the description, so assistive tools still learn it;
    // without one the date is itself the name.
    if (m_options.pickName) m_date->setAccessibleDescription(m_date->text());
    else m_date->setAccessibleName(m_date->text());
    // Days after today count as the last day too, so "Sonraki gün" is off for them as well. With
    // `ahead` it stays on.
    const bool last = !m_options.ahead && date >= QDate::currentDate();
    // Both states are needed: the click handler asks isActive(), the colour function asks
    // isEnabled().
    m_next->setActive(!last);
    m_next->setEnabled(!last);
    m_next->update();
    m_date->update();
}

QString AppDateStrip::dateText() const { return m_date->text(); }

// `daysBack` counts from today, not from the day shown. Without it the range follows that day: 5
// March 2025 gives 1 January 2024. This needs a valid m_day, which the click handler checks first.
QDate AppDateStrip::firstDay() const
{
    if (m_options.daysBack) return QDate::currentDate().addDays(-*m_options.daysBack);
    return QDate(m_day.year() - 1, 1, 1);
}

QDate AppDateStrip::lastDay() const
{
    // A set `daysAhead` wins whether or not `ahead` is on. Without it, `ahead` turns 5 March 2025
    // into 1 January 2026, and otherwise the range ends today.
    if (m_options.daysAhead) return QDate::currentDate().addDays(*m_options.daysAhead);
    return m_options.ahead ? QDate(m_day.year() + 1, 1, 1) : QDate::currentDate();
}

void AppDateStrip::paintEvent(QPaintEvent *)
{
    if (m_options.outlined) paintStripOutline(this);
}

// ---- AppMonthStrip -----------------------------------------------------------------------------

AppMonthStrip::AppMonthStrip(QDate month, std::function<void(QDate)> onChanged, Options options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options)), m_onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("appMonthStrip"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    m_prev = new AppIconButton(Lucide::chevronLeft, QStringLiteral("Önceki ay"), 20, 40, this);
    m_prev->setAccessibleName(QStringLiteral("Önceki ay"));
    m_next = new AppIconButton(Lucide::chevronRight, QStringLiteral("Sonraki ay"), 20, 40, this);
    m_next->setAccessibleName(QStringLiteral("Sonraki ay"));
    row->addWidget(m_prev);
    // Creates either the button or the label, never both; setMonth tells from m_pick which one is
    // there.
    if (m_options.pickable) {
        auto *pick = new DateButton(40, this);
        pick->setObjectName(QStringLiteral("ayMetni"));
        connect(pick, &QAbstractButton::clicked, this, [this] {
            QPointer<AppMonthStrip> self(this);
            // The range goes to the calendar as the options give it. The picked day is passed on
            // unchanged and need not be the first of its month; setMonth brings it to the first
            // when the owner hands it back.
            appTarihSec(this, m_month, m_options.min, m_options.max, [self](QDate d) {
                if (self && self->m_onChanged) self->m_onChanged(d);
            }, QStringLiteral("Ay"));
        });
        m_pick = pick;
        row->addWidget(pick, 1);
    } else {
        m_label = new AppText(QString(), [](const AppThemeContext &c) {
            return c.text().titleSmall.withWeight(600).withColor(c.colors().textPrimary);
        }, this);
        m_label->setObjectName(QStringLiteral("ayMetni"));
        m_label->setAlignment(Qt::AlignHCenter);
        row->addWidget(m_label, 1, Qt::AlignVCenter);
    }
    row->addWidget(m_next);
    // Only reports the neighbouring month; the strip keeps showing m_month until the owner calls
    // setMonth.
    connect(m_prev, &QAbstractButton::clicked, this, [this] { if (m_onChanged) m_onChanged(onceki(m_month)); });
    connect(m_next, &QAbstractButton::clicked, this, [this] { if (m_onChanged) m_onChanged(sonraki(m_month)); });
    // Must follow the creation of button or label, since setMonth writes into one of them.
    setMonth(month);
}

void AppMonthStrip::setMonth(QDate month)
{
    // Keeps m_month on the first of the month: 17 March 2025 is stored as 1 March 2025. An invalid
    // date stays invalid and shows as an empty text.
    m_month = QDate(month.year(), month.month(), 1);
    const QString t = text();
    if (m_pick) {
        m_pick->setText(t);
        m_pick->setAccessibleName(t);
        m_pick->update();
    } else {
        m_label->setText(t);
    }
    setAccessibleName(t);
}

QString AppMonthStrip::text() const
{
    // The month of an invalid date is 0 and would index the table at -1.
    if (!m_month.isValid()) return {};
    return QString::fromUtf8(kAylar[m_month.month() - 1]) + QLatin1Char(' ') + QString::number(m_month.year());
}

// Goes to the first before stepping, because addMonths keeps the day where it can: 31 March would
// otherwise give the last day of February instead of 1 February. The year carries over, so January
// 2025 leads to 1 December 2024.
QDate AppMonthStrip::onceki(QDate month) { return QDate(month.year(), month.month(), 1).addMonths(-1); }
QDate AppMonthStrip::sonraki(QDate month) { return QDate(month.year(), month.month(), 1).addMonths(1); }

void AppMonthStrip::paintEvent(QPaintEvent *) { paintStripOutline(this); }
