/*
 * Builds and lays out the centred placeholder shown in place of content. The constructor creates
 * the badge, texts and button inside one block widget, and layoutBlock() positions them by hand
 * instead of through a QLayout. The same routine serves to measure and to place, so the height
 * reported to a parent layout matches what is later drawn. The first show starts the zoom on the
 * block. The empty and error variants add only their content, colours and duration.
 */
#include "app/core/ui/components/empty_state.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"

#include <QPainter>
#include <QRadialGradient>

namespace {

// The 96×96 badge: a soft halo around a 64×64 plate holding the glyph.
class StateBadge : public QWidget {
public:
    StateBadge(char32_t icon, std::function<QColor(const AppThemeContext &)> halo,
               std::function<QColor(const AppThemeContext &)> iconColor, QWidget *parent)
        : QWidget(parent), m_icon(icon), m_halo(std::move(halo)), m_iconColor(std::move(iconColor))
    {
        setFixedSize(96, 96);
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF c(48, 48);
        QRadialGradient g(c, 48);
        const QColor centre = m_halo(t);
        // The rim is the same colour at zero alpha, so the halo fades out in its own hue.
        QColor rim = centre;
        rim.setAlpha(0);
        g.setColorAt(0, centre);
        g.setColorAt(1, rim);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(c, 48, 48);
        p.setBrush(t.colors().surface);
        p.setPen(QPen(t.colors().border, 1));
        // Half of the 1 px border lies outside the radius, so 31.5 gives a plate exactly 64
        // across.
        p.drawEllipse(c, 31.5, 31.5);
        AppIcons::paint(p, QRectF(16, 16, 64, 64), m_icon, m_iconColor(t), 28);
    }

private:
    char32_t m_icon;
    std::function<QColor(const AppThemeContext &)> m_halo, m_iconColor;
};

} // namespace

PlaceholderState::PlaceholderState(Content content, QWidget *parent) : ThemedWidget(parent), m_content(std::move(content))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_block = new QWidget(this);
    m_badge = new StateBadge(m_content.icon, m_content.haloColor, m_content.iconColor, m_block);
    m_title = new AppText(m_content.title, [](const AppThemeContext &t) {
        return t.text().titleMedium.withColor(t.colors().textPrimary);
    }, m_block);
    m_title->setWrap(true);
    m_title->setAlignment(Qt::AlignHCenter);
    if (m_content.message) {
        m_message = new AppText(*m_content.message, [](const AppThemeContext &t) {
            return t.text().bodyMedium.withColor(t.colors().textTertiary);
        }, m_block);
        m_message->setWrap(true);
        m_message->setAlignment(Qt::AlignHCenter);
    }
    if (m_content.action) {
        m_button = new AppActionButton(m_content.action->label, AppActionButton::Variant::filled, m_block);
        m_button->setGlyph(m_content.action->icon, 18);
        auto onPressed = m_content.action->onPressed;
        connect(m_button, &QAbstractButton::clicked, this, [onPressed] {
            // Calling an empty std::function throws, so a button without a callback simply does
            // nothing. The lambda holds its own copy of the callback.
            if (onPressed) onPressed();
        });
    }
    m_zoom = new ZoomInEffect(m_content.zoomMs, ComponentCurves::emphasized(), this);
    m_block->setGraphicsEffect(m_zoom);
    // Must come last: it runs the layout, which reads the parts made above. Inside a constructor
    // the call reaches this class's version, not one of a subclass.
    themeChanged();
}

// With apply false it only measures and moves nothing, which is what the size queries need.
// Although const, it may move the child widgets, since they are held by pointer.
int PlaceholderState::layoutBlock(int width, bool apply) const
{
    const AppThemeContext t(this);
    const int pad = int(std::lround(t.spacing().lg));
    const int md = int(std::lround(t.spacing().md));
    const int xxs = int(std::lround(t.spacing().xxs));
    // At least 1, so a widget narrower than its padding still gives the texts a valid width.
    const int avail = std::max(1, width - 2 * pad);
    // The block is as wide as its widest part, within the space given.
    const int titleW = std::min(avail, QFontMetrics(m_title->resolvedStyle().font()).horizontalAdvance(m_content.title) + 2);
    int msgW = 0;
    // A long message stops at 360 even with more room: 600 wide with a pad of 24 leaves 552, yet
    // the text wraps at 360.
    if (m_message)
        msgW = std::min({avail, 360, QFontMetrics(m_message->resolvedStyle().font()).horizontalAdvance(*m_content.message) + 2});
    const int buttonW = m_button ? std::min(avail, m_button->sizeHint().width()) : 0;
    // Never narrower than the badge. With a title of 120, a message of 360 and a button of 140 the
    // block is 360 wide, and the title starts at x = 120.
    const int blockW = std::max({96, titleW, msgW, buttonW});

    int y = 0;
    const auto place = [&](QWidget *w, int wWidth, int h) {
        if (apply) w->setGeometry((blockW - wWidth) / 2, y, wWidth, h);
        // The position advances in both modes, so measuring and placing give the same height. Each
        // gap is added just before an optional part, so a missing one leaves no hole.
        y += h;
    };
    place(m_badge, 96, 96);
    y += md;
    place(m_title, titleW, m_title->heightForWidth(titleW));
    if (m_message) {
        y += xxs;
        place(m_message, msgW, m_message->heightForWidth(msgW));
    }
    if (m_button) {
        y += md;
        place(m_button, buttonW, m_button->sizeHint().height());
    }
    if (apply) {
        const int x = (width - blockW) / 2;
        // Centred, but never closer to the top than the padding. A block of 200 in a height of 300
        // starts at 50; in 220 it starts at the pad of 24 instead of 10 and runs on downwards.
        const int top = std::max(pad, (height() - y) / 2);
        m_block->setGeometry(x, top, blockW, y);
    }
    return y;
}

int PlaceholderState::heightForWidth(int w) const
{
    const int pad = int(std::lround(AppThemeContext(this).spacing().lg));
    return layoutBlock(w, false) + 2 * pad;
}

QSize PlaceholderState::sizeHint() const
{
    const int w = 400;
    return QSize(w, heightForWidth(w));
}

// Measured at 160 wide, where the texts wrap more, so the minimum height may exceed that of the
// size hint.
QSize PlaceholderState::minimumSizeHint() const { return QSize(160, heightForWidth(160)); }

void PlaceholderState::resizeEvent(QResizeEvent *e)
{
    ThemedWidget::resizeEvent(e);
    layoutBlock(width(), true);
}

void PlaceholderState::themeChanged()
{
    updateGeometry();
    // New fonts or spacing need not change the widget's size, so no resize event can be counted on
    // to move the parts.
    layoutBlock(width(), true);
}

void PlaceholderState::showEvent(QShowEvent *e)
{
    ThemedWidget::showEvent(e);
    if (AppThemeContext(this).prefersReducedMotion()) {
        // The effect is switched off, not just left unstarted: at its initial value of 0 it would
        // draw nothing and hide the block.
        m_zoom->setEnabled(false);
        return;
    }
    m_zoom->start();
}

EmptyState::EmptyState(char32_t icon, const QString &title, std::optional<QString> message,
                       std::optional<EmptyStateAction> action, QWidget *parent)
    : PlaceholderState(
          Content{icon, title, std::move(message), std::move(action),
               [](const AppThemeContext &t) { return withAlpha(t.colors().primary.shade500, 0.1); },
               [](const AppThemeContext &t) { return t.colors().textSecondary; }, 240},
          parent)
{
    setAccessibleName(title);
}

// Unlike the empty variant, message and action are required here, so messageText() and button()
// are not null.
ErrorState::ErrorState(char32_t icon, const QString &title, const QString &message, ErrorStateAction action,
                       QWidget *parent)
    : PlaceholderState(
          Content{icon, title, message, EmptyStateAction{action.label, action.icon, action.onPressed},
               [](const AppThemeContext &t) { return withAlpha(t.colors().danger.shade500, 0.12); },
               [](const AppThemeContext &t) { return t.colors().danger.shade500; }, 200},
          parent)
{
    setAccessibleName(title);
}

ErrorState *ErrorState::serverError(std::function<void()> onRetry, QWidget *parent)
{
    // Without a parent the caller owns the returned widget.
    return new ErrorState(Lucide::circleAlert, QStringLiteral("Sunucu hatası (500)"),
                          QStringLiteral("Bir şeyler ters gitti. Birkaç saniye sonra tekrar deneyin."),
                          ErrorStateAction{QStringLiteral("Tekrar dene"), Lucide::refreshCw, std::move(onRetry)},
                          parent);
}
