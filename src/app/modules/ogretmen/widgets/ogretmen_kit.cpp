#include "app/modules/ogretmen/widgets/ogretmen_kit.h"

#include "app/core/responsive/breakpoints.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/components/skeletons.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

// ---- OgretmenResponsiveBody --------------------------------------------------------------------

OgretmenResponsiveBody::OgretmenResponsiveBody(QWidget *child, QWidget *parent) : QWidget(parent), m_child(child)
{
    setObjectName(QStringLiteral("ogretmenResponsiveBody"));
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    if (m_child) l->addWidget(m_child, 1);
}

void OgretmenResponsiveBody::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    if (!m_child) return;
    const bool mobile = ResponsiveContext::isMobile(this);
    m_child->setMaximumWidth(mobile ? QWIDGETSIZE_MAX : int(AppBreakpoints::kContentMaxWidth));
    layout()->setAlignment(m_child, mobile ? Qt::Alignment() : Qt::AlignHCenter);
}

// ---- OgretmenDetailPage ------------------------------------------------------------------------

namespace {
AppPageScaffold::Parts scaffoldParts(OgretmenDetailPage::Parts p)
{
    AppPageScaffold::Parts k;
    k.title = p.title;
    if (!p.subtitle.isEmpty()) k.subtitle = p.subtitle;
    k.body = p.responsive && p.body ? new OgretmenResponsiveBody(p.body) : p.body;
    k.fab = p.fab;
    k.actions = p.actions;
    return k;
}
} // namespace

OgretmenDetailPage::OgretmenDetailPage(Parts parts, QWidget *parent)
    : AppPageScaffold(scaffoldParts(std::move(parts)), parent)
{
    setObjectName(QStringLiteral("ogretmenDetailPage"));
}

// ---- OgretmenCard ------------------------------------------------------------------------------

namespace {
QMargins defaultPadding(const QWidget *context)
{
    const int s = int(AppThemeContext(context).spacing().md);
    return {s, s, s, s};
}
} // namespace

OgretmenCard::OgretmenCard(QWidget *child, std::function<void()> onTap, std::optional<QMargins> padding,
                           std::optional<GradientSpec> gradient, QWidget *parent)
    : AppCard(child, padding.value_or(defaultPadding(parent)), std::move(onTap), std::move(gradient), parent)
{
    setObjectName(QStringLiteral("ogretmenCard"));
}

// ---- OgretmenKategoriSection -------------------------------------------------------------------

OgretmenKategoriSection::OgretmenKategoriSection(const QString &title, const QList<QWidget *> &children, QWidget *parent)
    : AppGroupSection(title, parent), m_title(title)
{
    setObjectName(QStringLiteral("ogretmenKategoriSection"));
    setAccessibleName(title);
    for (QWidget *c : children)
        if (c) card()->addRow(c);
}

// ---- OgretmenSectionLabel ----------------------------------------------------------------------

QString OgretmenSectionLabel::shown(const QString &text)
{
    // QString::toUpper maps by Unicode alone: "i" becomes "I", never the dotted capital.
    return text.toUpper();
}

OgretmenSectionLabel::OgretmenSectionLabel(const QString &text, std::optional<QMargins> padding, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ogretmenSectionLabel"));
    const AppThemeContext t(parent);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(padding.value_or(QMargins(int(t.spacing().xxs), 0, int(t.spacing().xxs), int(t.spacing().xs))));
    m_text = new AppText(shown(text), [](const AppThemeContext &c) {
        return c.text().labelSmall.withWeight(800).withLetterSpacing(0.5).withColor(c.colors().primary.shade500);
    }, this);
    l->addWidget(m_text);
}

QString OgretmenSectionLabel::text() const { return m_text->text(); }

// ---- OgretmenPrimaryButton ---------------------------------------------------------------------

OgretmenPrimaryButton::OgretmenPrimaryButton(const QString &label, char32_t icon, std::function<void()> onPressed,
                                             QWidget *parent)
    : HoverButton(parent), m_icon(icon), m_onPressed(std::move(onPressed))
{
    setObjectName(QStringLiteral("ogretmenPrimaryButton"));
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_spinner = new ProgressSpinner(20, 2.2, this);
    m_spinner->setColorFn([](const AppThemeContext &) { return QColor(Qt::white); });
    m_spinner->hide();
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!m_busy && m_onPressed) m_onPressed();
    });
    refreshEnabled();
}

void OgretmenPrimaryButton::setOnPressed(std::function<void()> fn)
{
    m_onPressed = std::move(fn);
    refreshEnabled();
}

void OgretmenPrimaryButton::setBusy(bool busy)
{
    if (m_busy == busy) return;
    m_busy = busy;
    m_spinner->setVisible(busy);
    refreshEnabled();
    update();
}

void OgretmenPrimaryButton::refreshEnabled()
{
    setActive(!m_busy && bool(m_onPressed));
    setAccessibleDescription(m_busy ? QStringLiteral("Çalışıyor") : QString());
}

QSize OgretmenPrimaryButton::sizeHint() const { return {200, 52}; }
QSize OgretmenPrimaryButton::minimumSizeHint() const { return {120, 52}; }

void OgretmenPrimaryButton::keyPressEvent(QKeyEvent *e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)) {
        if (!m_busy && m_onPressed) m_onPressed();
        return;
    }
    HoverButton::keyPressEvent(e);
}

void OgretmenPrimaryButton::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0, 0, 0, -4);
    const double radius = t.radius().md;
    QPainterPath shadow;
    shadow.addRoundedRect(r.translated(0, 3), radius, radius);
    p.fillPath(shadow, withAlpha(t.colors().primary.shade500, 0.30));
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, t.colors().primary.shade500);
    g.setColorAt(1, t.colors().primary.shade300);
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    p.fillPath(path, g);
    if (!isActive() && !m_busy) p.fillPath(path, withAlpha(t.colors().surface, 0.35));
    if (hoverAmount() > 0 && isActive()) p.fillPath(path, withAlpha(Qt::white, 0.08 * hoverAmount()));
    if (hasFocus()) {
        p.setPen(QPen(t.colors().textPrimary, 2));
        p.drawPath(path);
    }
    if (m_busy) {
        const QSize s = m_spinner->sizeHint();
        m_spinner->setGeometry(int(r.center().x() - s.width() / 2.0), int(r.center().y() - s.height() / 2.0), s.width(),
                               s.height());
        return;
    }
    const QFont font = t.text().labelLarge.withWeight(800).font();
    const QFontMetricsF fm(font);
    const double iconSize = m_icon ? 20 : 0;
    const double gap = m_icon ? 8 : 0;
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

// ---- OgretmenFab -------------------------------------------------------------------------------

OgretmenFab::OgretmenFab(char32_t icon, const QString &label, std::function<void()> onPressed, QWidget *parent)
    : HoverButton(parent), m_icon(icon)
{
    setObjectName(QStringLiteral("ogretmenFab"));
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, [onPressed] {
        if (onPressed) onPressed();
    });
}

QSize OgretmenFab::sizeHint() const
{
    const AppThemeContext t(this);
    const QFontMetrics fm(t.text().labelLarge.withWeight(800).font());
    return {20 + 20 + 8 + fm.horizontalAdvance(text()) + 24, 52};
}

void OgretmenFab::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(2, 1, -2, -4);
    ComponentPaint::boxShadows(p, r, r.height() / 2, t.elevation().level2.shadows);
    QPainterPath path;
    path.addRoundedRect(r, 16, 16);
    p.fillPath(path, t.colors().primary.shade500);
    if (hoverAmount() > 0) p.fillPath(path, withAlpha(Qt::white, 0.08 * hoverAmount()));
    if (hasFocus()) {
        p.setPen(QPen(t.colors().textPrimary, 2));
        p.drawPath(path);
    }
    AppIcons::paint(p, QRectF(r.left() + 18, r.center().y() - 10, 20, 20), m_icon, Qt::white, 20);
    p.setFont(t.text().labelLarge.withWeight(800).font());
    p.setPen(Qt::white);
    p.drawText(r.adjusted(18 + 20 + 8, 0, -16, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
}

// ---- OgretmenSinifSecici -----------------------------------------------------------------------

OgretmenSinifSecici::OgretmenSinifSecici(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ogretmenSinifSecici"));
    setAccessibleName(QStringLiteral("Sınıf seçimi"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setFixedHeight(48);
    scroll->viewport()->setAutoFillBackground(false);
    m_strip = new QWidget;
    m_strip->setAutoFillBackground(false);
    m_row = new QHBoxLayout(m_strip);
    m_row->setContentsMargins(0, 2, 0, 2);
    m_row->setSpacing(8);
    scroll->setWidget(m_strip);
    outer->addWidget(scroll);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto &c = OgretmenSinifSecimController::shared();
    effect(this, [this, &c] {
        c.siniflarListesi();
        c.secili();
        rebuild();
    });
}

QList<QWidget *> OgretmenSinifSecici::chips() const
{
    QList<QWidget *> out;
    for (int i = 0; i < m_row->count(); ++i)
        if (QWidget *w = m_row->itemAt(i)->widget()) out.append(w);
    return out;
}

void OgretmenSinifSecici::rebuild()
{
    while (QLayoutItem *item = m_row->takeAt(0)) {
        if (QWidget *w = item->widget()) w->deleteLater();
        delete item;
    }
    auto &c = OgretmenSinifSecimController::shared();
    setVisible(c.coklu());
    if (!c.coklu()) return;
    const std::optional<qint64> secili = c.secili.peek();
    for (const OgretmenSinifOzet &s : c.siniflarListesi()) {
        const qint64 id = s.id;
        auto *chip = new AppFilterChip(s.ad, secili && *secili == id, [id] {
            OgretmenSinifSecimController::shared().sec(id);
        }, m_strip);
        chip->setAccessibleName(s.ad);
        m_row->addWidget(chip);
    }
    m_row->addStretch(1);
}

// ---- OgretmenUnknownContent --------------------------------------------------------------------

OgretmenUnknownContent::OgretmenUnknownContent(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ogretmenUnknownContent"));
    auto *l = new QVBoxLayout(this);
    auto *text = new QLabel(QStringLiteral("Sayfa bulunamadı"), this);
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignCenter);
    l->addWidget(text);
}

// ---- dates -------------------------------------------------------------------------------------

QString ogretmenTarihMetni(const QDate &date)
{
    static const char *const aylar[] = {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran",
                                        "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};
    static const char *const gunler[] = {"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar"};
    if (!date.isValid()) return {};
    return QString::number(date.day()) + QLatin1Char(' ') + QString::fromUtf8(aylar[date.month() - 1]) + QLatin1Char(' ')
         + QString::number(date.year()) + QStringLiteral(", ") + QString::fromUtf8(gunler[date.dayOfWeek() - 1]);
}

bool ogretmenIsToday(const QDate &date) { return date == QDate::currentDate(); }

// ---- OgretmenTarihSeridi -----------------------------------------------------------------------

namespace {
// The date in the middle of the strip: calendar icon and text, a button.
class TarihButonu : public HoverButton {
public:
    explicit TarihButonu(QWidget *parent) : HoverButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(40);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (hoverAmount() > 0 || hasFocus()) {
            QPainterPath path;
            path.addRoundedRect(QRectF(rect()), t.radius().sm, t.radius().sm);
            p.fillPath(path, withAlpha(t.colors().primary.shade500, hasFocus() ? 0.10 : 0.06 * hoverAmount()));
        }
        const QFont f = t.text().bodyMedium.withWeight(700).font();
        const QFontMetricsF fm(f);
        const double w = 18 + 8 + fm.horizontalAdvance(text());
        const double x = (width() - w) / 2;
        AppIcons::paint(p, QRectF(x, height() / 2.0 - 9, 18, 18), Lucide::calendar, t.colors().primary.shade500, 18);
        p.setFont(f);
        p.setPen(t.colors().textPrimary);
        p.drawText(QRectF(x + 26, 0, width() - x - 26, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }
};
} // namespace

OgretmenTarihSeridi::OgretmenTarihSeridi(std::function<void()> onPrev, std::function<void()> onNext,
                                         std::function<void()> onPick, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ogretmenTarihSeridi"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    m_prev = new AppIconButton(Lucide::chevronLeft, QStringLiteral("Önceki gün"), 20, 36, this);
    m_next = new AppIconButton(Lucide::chevronRight, QStringLiteral("Sonraki gün"), 20, 36, this);
    // Off on today, and it looks so.
    auto *next = static_cast<AppIconButton *>(m_next);
    next->setColorFn([next](const AppThemeContext &c, bool) {
        return next->isEnabled() ? c.colors().textPrimary : withAlpha(c.colors().textTertiary, 0.4);
    });
    m_date = new TarihButonu(this);
    m_date->setAccessibleName(QStringLiteral("Tarih seç"));
    connect(m_prev, &QAbstractButton::clicked, this, [onPrev] { if (onPrev) onPrev(); });
    connect(m_next, &QAbstractButton::clicked, this, [this, onNext] { if (m_next->isActive() && onNext) onNext(); });
    connect(m_date, &QAbstractButton::clicked, this, [onPick] { if (onPick) onPick(); });
    row->addWidget(m_prev);
    row->addWidget(m_date, 1);
    row->addWidget(m_next);
    setAttribute(Qt::WA_StyledBackground, false);
}

void OgretmenTarihSeridi::setDate(const QDate &date, bool isToday)
{
    m_date->setText(ogretmenTarihMetni(date));
    m_date->setAccessibleDescription(m_date->text());
    m_next->setActive(!isToday);
    m_next->setEnabled(!isToday);
    m_next->update();
    m_date->update();
}

QString OgretmenTarihSeridi::dateText() const { return m_date->text(); }

namespace {
QCoro::Task<> tarihBekle(std::shared_ptr<PendingResult> result, QPointer<QWidget> ctx,
                         std::function<void(const QDate &)> onPicked)
{
    const QVariant v = co_await PendingResult::wait(std::move(result));
    if (!ctx || !v.isValid() || !onPicked) co_return;
    const QDate d = v.toDate();
    if (d.isValid()) onPicked(d);
}
} // namespace

void ogretmenTarihSec(QWidget *context, const QDate &current, const QDate &min, const QDate &max,
                      std::function<void(const QDate &)> onPicked)
{
    const OpenModal modal = AdaptiveModal::open(context, QStringLiteral("Tarih seç"), [=](QWidget *) {
        auto *cal = new QCalendarWidget;
        cal->setObjectName(QStringLiteral("ogretmenTarihTakvim"));
        cal->setAccessibleName(QStringLiteral("Takvim"));
        cal->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
        cal->setFirstDayOfWeek(Qt::Monday);
        cal->setMinimumDate(min);
        cal->setMaximumDate(max);
        cal->setSelectedDate(std::clamp(current, min, max));
        cal->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        QObject::connect(cal, &QCalendarWidget::activated, cal, [cal](const QDate &d) { AdaptiveModal::close(cal, d); });
        QObject::connect(cal, &QCalendarWidget::clicked, cal, [cal](const QDate &d) { AdaptiveModal::close(cal, d); });
        return static_cast<QWidget *>(cal);
    });
    if (!modal.result) return;
    spawnDetached(tarihBekle(modal.result, QPointer<QWidget>(context), std::move(onPicked)), QStringLiteral("ogretmen.tarih"));
}

// ---- OgretmenWrapLayout ------------------------------------------------------------------------

OgretmenWrapLayout::OgretmenWrapLayout(QWidget *parent, int hSpacing, int vSpacing) : QLayout(parent), m_h(hSpacing), m_v(vSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

OgretmenWrapLayout::~OgretmenWrapLayout()
{
    while (QLayoutItem *item = takeAt(0)) delete item;
}

void OgretmenWrapLayout::addItem(QLayoutItem *item) { m_items.append(item); }

QLayoutItem *OgretmenWrapLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size()) return nullptr;
    return m_items.takeAt(index);
}

void OgretmenWrapLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    place(rect, true);
}

QSize OgretmenWrapLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem *item : m_items) size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

int OgretmenWrapLayout::place(const QRect &rect, bool apply) const
{
    const QMargins m = contentsMargins();
    const QRect r = rect.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
    int x = r.x(), y = r.y(), line = 0;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty()) continue;
        const QSize hint = item->sizeHint();
        if (x > r.x() && x + hint.width() > r.right() + 1) {
            x = r.x();
            y += line + m_v;
            line = 0;
        }
        if (apply) item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + m_h;
        line = std::max(line, hint.height());
    }
    return y + line - rect.y() + m.bottom();
}

void ogretmenCocukAvatari(QPainter &p, const QRectF &r, const QString &fotoUrl, const QString &ilkHarf,
                          const AppThemeContext &t)
{
    if (!fotoUrl.isEmpty()) {
        const QImage img = NetworkImageCache::instance().cached(QUrl(fotoUrl));
        if (!img.isNull()) {
            p.save();
            QPainterPath clip;
            clip.addEllipse(r);
            p.setClipPath(clip);
            const int side = std::min(img.width(), img.height());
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
