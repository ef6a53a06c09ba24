/*
 * Builds the about page as one scrolling column over a painted gradient: brand, introduction,
 * badges, price card, contact rows and call to action. The small widgets above the view paint
 * themselves and hold no page state; their clicks are wired in the view's constructor, which
 * starts the ContactLinks coroutines or goes back in the router. The constructor fills the column
 * first and calls applySpacing last, since that method finds the section gaps by walking the
 * finished layout. A theme change runs applySpacing again, so the order of the gaps ties the two
 * together.
 */
#include "app/modules/kesfet/views/about_app_view.h"

#include "app/core/a11y/text_scaler_scope.h"
#include "app/core/theme/app_elevation.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/role_color_scheme.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/kesfet/contact_links.h"
#include "app/modules/ortak/auth/widgets/auth_widgets.h"
#include "platform/reactive/async.h"
#include "platform/router/router.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

namespace G {
constexpr char32_t close = 0xE1B1, check = 0xE070, shieldCheck = 0xE1FE, zap = 0xE1B3, heart = 0xE0F5,
                   phone = 0xE136, globe = 0xE0EB, messageCircle = 0xE119, arrowUpRight = 0xE051;
}
// Taken from the role's colour scheme once at program start, so it does not follow a later theme
// change.
const QColor kOrange = RoleColorScheme::kres().primary;

// A block of text painted in one style, wrapped to its width.
class Paragraph : public QWidget {
public:
    Paragraph(QString text, QFont f, QColor color, double lineHeight, QWidget *parent)
        : QWidget(parent), _text(std::move(text)), _font(std::move(f)), _color(std::move(color)), _lh(lineHeight)
    {
        // The text is only painted, so a screen reader depends on this name; line breaks become
        // blanks to make it read as one sentence.
        setAccessibleName(QString(_text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        // Minimum makes the hinted height a lower bound: a layout may stretch the paragraph but
        // not squeeze lines out of it.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    }
    bool hasHeightForWidth() const override { return true; }
    // Lets Qt wrap the text to find the number of lines, then prices each line at the step
    // paintEvent uses, fm.height() * _lh. With a font height of 20 and a factor of 1.5, three
    // lines need 90. The two formulas must change together, or the last line is cut or a gap is
    // left. The floor of 10 keeps a zero or tiny width from reaching the wrapping.
    int heightForWidth(int w) const override
    {
        const QFontMetricsF fm(_font);
        const QRectF r = fm.boundingRect(QRectF(0, 0, std::max(10, w), 100000), Qt::TextWordWrap, _text);
        const int lines = std::max(1, int(std::lround(r.height() / fm.lineSpacing())));
        return int(std::ceil(lines * fm.height() * _lh));
    }
    QSize sizeHint() const override { return {320, heightForWidth(320)}; }
    // Uses the height for the current width, because a narrower paragraph needs more lines; 320
    // stands in while the width is still 0.
    QSize minimumSizeHint() const override { return {120, heightForWidth(width() > 0 ? width() : 320)}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(_font);
        p.setPen(_color);
        const QFontMetricsF fm(_font);
        // Lines spaced by the line height.
        QString remaining = _text;
        double y = 0;
        // Wraps greedily by hand, since the line factor is applied here and not by the font. Each
        // explicit line break starts a new line, and an empty part still takes up one line of
        // height.
        for (const QString &para : _text.split(QLatin1Char('\n'))) {
            QString line;
            for (const QString &word : para.split(QLatin1Char(' '))) {
                const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
                // Words join the line until the next one would overflow. At a width of 100 with
                // blanks of 4, words of 60 and 30 fit as 94; a third of 40 makes 138, so the line
                // is drawn and that word opens the next. The empty-line check lets a word wider
                // than the widget stand alone without a blank line before it.
                if (!line.isEmpty() && fm.horizontalAdvance(candidate) > width()) {
                    p.drawText(QRectF(0, y, width(), fm.height() * _lh), Qt::AlignLeft | Qt::AlignVCenter, line);
                    y += fm.height() * _lh;
                    line = word;
                } else {
                    line = candidate;
                }
            }
            // The inner loop draws a line only when a word overflows it, so the last line of each
            // part is still waiting here.
            p.drawText(QRectF(0, y, width(), fm.height() * _lh), Qt::AlignLeft | Qt::AlignVCenter, line);
            y += fm.height() * _lh;
        }
    }

private:
    QString _text;
    QFont _font;
    QColor _color;
    double _lh;
};

// Shorthand for a Paragraph in the UI font; the parent owns the result, and spacing is the letter
// spacing passed to the font.
Paragraph *para(const QString &text, double px, int weight, const QColor &color, double lh, QWidget *parent,
                double spacing = 0)
{
    return new Paragraph(text, AppFonts::ui(px, weight, spacing), color, lh, parent);
}

// The logo tile with the name and tagline beside it. The header paints the glow itself: a child
// cannot draw outside its own rectangle, and a parent paints before its children, so the tile
// lands on top.
class BrandHeader : public QWidget {
public:
    explicit BrandHeader(QWidget *parent) : QWidget(parent)
    {
        const AppColors &tc = AppThemeContext(this).colors();
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(AppGap::smMd());
        auto *tile = new LogoTile(56, 16, this);
        row->addWidget(tile);
        auto *col = new QVBoxLayout;
        col->setSpacing(AppGap::hair());
        col->addWidget(para(QStringLiteral("ZIVEZOV IDAR"), 18, 800, Qt::white, 1.2, this, 2.4));
        col->addWidget(para(QStringLiteral("Dijital Kreş Platformu"), 13, 500, withAlpha8(tc.onPrimary, 178), 1.2, this));
        row->addLayout(col, 1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The orange glow around the logo tile.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Repeats the tile's size of 56 and radius of 16, and relies on the tile sitting at the
        // left edge, centred in height. In a header 60 high the glow starts 2 from the top.
        // Changing the tile means changing these numbers too.
        ComponentPaint::boxShadows(p, QRectF(0, (height() - 56) / 2.0, 56, 56), 16,
                             {BoxShadow{withAlpha(kOrange, 0.55), QPointF(0, 0), 22, 0}});
    }
};

// A short orange line that fades out; the gradient's length of 40 equals the fixed width, so it
// reaches zero alpha exactly at the right end.
class AccentLine : public QWidget {
public:
    explicit AccentLine(QWidget *parent) : QWidget(parent) { setFixedSize(40, 2); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, 40, 0);
        g.setColorAt(0, kOrange);
        g.setColorAt(1, withAlpha(kOrange, 0));
        p.fillRect(rect(), g);
    }
};

// A translucent tile with an icon over a word. The width expands, so the badges in a row share it,
// while the fixed height of 84 lets the painting use fixed offsets: icon from 18 to 40, label from
// 48 to 70.
class AboutBadge : public QWidget {
public:
    AboutBadge(char32_t icon, QString label, QWidget *parent) : QWidget(parent), _icon(icon), _label(std::move(label))
    {
        setAccessibleName(_label);
        setFixedHeight(84);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColors &tc = AppThemeContext(this).colors();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half a pixel of inset keeps the whole 1 px outline inside the widget, as a pen is
        // centred on its path.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(withAlpha8(tc.onPrimary, 36), 1));
        p.setBrush(withAlpha8(tc.onPrimary, 20));
        p.drawRoundedRect(r, 16, 16);
        AppIcons::paint(p, QRectF(r.center().x() - 11, 18, 22, 22), _icon, Qt::white, 22);
        p.setFont(AppFonts::ui(13, 700));
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 48, width(), 22), Qt::AlignCenter, _label);
    }

private:
    char32_t _icon;
    QString _label;
};

// The price card. Its pill, price and check marks are plain widgets that the layout places but the
// card paints: it filters their events and draws in place of their own paint handling, so no
// subclass is needed for each.
class PricingCard : public QWidget {
public:
    explicit PricingCard(QWidget *parent) : QWidget(parent)
    {
        const AppColors &tc = AppThemeContext(this).colors();
        // The price is painted and so is not readable as text; this name has to be kept equal to
        // the strings drawn in eventFilter.
        setAccessibleName(QStringLiteral("YILLIK PLAN: 350 ₺ öğrenci başına yıllık"));
        auto *col = new QVBoxLayout(this);
        col->setContentsMargins(AppGap::lg(), AppGap::lg(), AppGap::lg(), AppGap::lg());
        col->setSpacing(AppGap::smMd());
        auto *pill = new QWidget(this);
        // The width is measured with the font eventFilter draws with, plus 14 on each side; a
        // different font there would no longer fit. The height of 26 is twice the corner radius of
        // 13, which makes the ends round.
        pill->setFixedSize(QFontMetrics(AppFonts::ui(11, 800, 1.6)).horizontalAdvance(QStringLiteral("YILLIK PLAN")) + 28, 26);
        pill->installEventFilter(this);
        _pill = pill;
        col->addWidget(pill);
        auto *price = new QWidget(this);
        price->setFixedHeight(76);
        price->installEventFilter(this);
        _price = price;
        col->addWidget(price);
        auto *divider = new QWidget(this);
        divider->setFixedHeight(1);
        divider->setStyleSheet(QStringLiteral("background: rgba(255,255,255,38);"));
        col->addWidget(divider);
        for (const char *line : {"Tüm modüller dahil", "Sınırsız öğretmen, veli ve çocuk", "Mesajlaşma & anlık bildirim",
                                 "Veri yedekleme & güvenlik", "7/24 teknik destek"}) {
            auto *row = new QHBoxLayout;
            row->setSpacing(AppGap::xsSm());
            auto *check = new QWidget(this);
            check->setFixedSize(20, 20);
            check->installEventFilter(this);
            _checks.append(check);
            row->addWidget(check);
            row->addWidget(para(QString::fromUtf8(line), 15, 500, withAlpha8(tc.onPrimary, 230), 1.3, this), 1);
            col->addLayout(row);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        const AppColors &tc = AppThemeContext(this).colors();
        // Everything but painting goes on to the base class, so resizing, mouse and other events
        // of the children keep their normal handling.
        if (e->type() != QEvent::Paint)
            return QWidget::eventFilter(watched, e);
        auto *w = static_cast<QWidget *>(watched);
        QPainter p(w);
        p.setRenderHint(QPainter::Antialiasing);
        if (w == _pill) {
            p.setPen(Qt::NoPen);
            p.setBrush(kOrange);
            p.drawRoundedRect(QRectF(w->rect()), 13, 13);
            p.setFont(AppFonts::ui(11, 800, 1.6));
            p.setPen(Qt::white);
            p.drawText(w->rect(), Qt::AlignCenter, QStringLiteral("YILLIK PLAN"));
            // True ends the paint event here, so the child's own handler does not run after the
            // card has drawn it.
            return true;
        }
        if (w == _price) {
            const QFont big = AppFonts::ui(57, 900, -1);
            const QFontMetricsF bfm(big);
            // The parts of the price are placed by baseline, not by box, so sizes 57, 36 and 12
            // stand on common ground: at a height of 76 the baseline is 68.
            const double baseline = w->height() - 8;
            QPainterPath number;
            number.addText(QPointF(0, baseline), big, QStringLiteral("350"));
            // The orange glow of the price.
            for (int i = 3; i >= 1; --i) {
                p.setPen(QPen(withAlpha(kOrange, 0.10), i * 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                p.drawPath(number);
            }
            p.fillPath(number, Qt::white);
            // x moves along by measured widths: if the number is 100 wide and the currency sign
            // 25, the sign starts at 106 and the two small lines at 141.
            double x = bfm.horizontalAdvance(QStringLiteral("350")) + 6;
            p.setFont(AppFonts::ui(36, 800));
            p.setPen(Qt::white);
            p.drawText(QPointF(x, baseline), QStringLiteral("₺"));
            x += QFontMetricsF(AppFonts::ui(36, 800)).horizontalAdvance(QStringLiteral("₺")) + 10;
            p.setFont(AppFonts::ui(12, 600));
            p.setPen(withAlpha8(tc.onPrimary, 190));
            const QFontMetricsF sfm(AppFonts::ui(12, 600));
            // The upper of the two small lines, raised by one line height above the lower one,
            // which sits 2 above the shared baseline.
            p.drawText(QPointF(x, baseline - sfm.height() - 2), QStringLiteral("öğrenci başına"));
            p.drawText(QPointF(x, baseline - 2), QStringLiteral("yıllık"));
            return true;
        }
        if (_checks.contains(w)) {
            AppIcons::paint(p, QRectF(w->rect()), G::check, kOrange, 18);
            return true;
        }
        return QWidget::eventFilter(watched, e);
    }
    void paintEvent(QPaintEvent *) override
    {
        const AppColors &tc = AppThemeContext(this).colors();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The pen of 1.4 reaches 0.7 outside its path, so an inset of 1 keeps the border from
        // being cut at the edges.
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, withAlpha(kOrange, 0.18));
        g.setColorAt(1, withAlpha8(tc.onPrimary, 10));
        p.setPen(QPen(withAlpha(kOrange, 0.55), 1.4));
        p.setBrush(g);
        p.drawRoundedRect(r, 22, 22);
    }

private:
    QWidget *_pill;
    QWidget *_price;
    QList<QWidget *> _checks;
};

// A contact row: an icon and a text, the whole width tappable.
class ContactRow : public HoverButton {
public:
    // The text is kept in the button's own text property, which paintEvent reads back, so the row
    // needs no second copy.
    ContactRow(char32_t icon, const QString &text, QWidget *parent) : HoverButton(parent), _icon(icon)
    {
        setText(text);
        setAccessibleName(text);
        setFocusPolicy(Qt::StrongFocus);
        setFocusRingRadius(12);
        setFixedHeight(48);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColors &tc = AppThemeContext(this).colors();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (hoverAmount() > 0) {
            p.setPen(Qt::NoPen);
            // The wash follows the hover animation: at an amount of 0.5 its alpha is 9 of 255.
            p.setBrush(withAlpha8(tc.onPrimary, int(18 * hoverAmount())));
            p.drawRoundedRect(QRectF(rect()), 12, 12);
        }
        // A circle of 36 with 6 above and below fills the fixed height of 48. The text starts at
        // 54, which is 6 + 36 and a gap of 12.
        const QRectF circle(6, 6, 36, 36);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(kOrange, 0.18));
        p.drawEllipse(circle);
        AppIcons::paint(p, circle, _icon, kOrange, 18);
        p.setFont(AppFonts::ui(15, 600));
        p.setPen(Qt::white);
        p.drawText(QRectF(54, 0, width() - 54, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    }

private:
    char32_t _icon;
};

// The orange call to action with its glow.
class PrimaryCta : public HoverButton {
public:
    explicit PrimaryCta(QWidget *parent) : HoverButton(parent)
    {
        setText(QStringLiteral("WhatsApp ile İletişim"));
        setAccessibleName(text());
        setFocusPolicy(Qt::StrongFocus);
        setFocusRing(false);   // a white mark of its own shows on the orange
        // 52 for the visible button and 16 for its shadow. paintEvent takes the 16 off again as 4
        // above and 12 below, more at the bottom because the shadow is shifted down by 6. The
        // spare strip belongs to the widget's rectangle, so both numbers must change together.
        setFixedHeight(52 + 16);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColors &tc = AppThemeContext(this).colors();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0, 4, 0, -12);
        ComponentPaint::boxShadows(p, r, 10, {BoxShadow{withAlpha(kOrange, 0.45 + 0.15 * hoverAmount()), QPointF(0, 6), 20, 0}});
        p.setPen(Qt::NoPen);
        // Pressed wins over hovered: a held button is darker whatever the hover amount, otherwise
        // the colour slides towards the lighter orange.
        p.setBrush(isDown() ? kOrange.darker(110) : lerpColor(kOrange, kOrange.lighter(108), hoverAmount()));
        p.drawRoundedRect(r, 10, 10);
        if (hasFocus()) {
            p.setPen(QPen(withAlpha8(tc.onPrimary, 170), 1.4));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 8, 8);
        }
        const QFont f = AppFonts::ui(16, 700);
        const double tw = QFontMetricsF(f).horizontalAdvance(text());
        // Centres icon and text as one group: 20 for the icon, 8 of gap, then the text. A text 172
        // wide makes a group of 200, which starts 100 left of the centre.
        const double x = r.center().x() - (tw + 28) / 2;
        AppIcons::paint(p, QRectF(x, r.center().y() - 10, 20, 20), G::messageCircle, Qt::white, 20);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(x + 28, r.top(), tw + 2, r.height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    }
};

} // namespace

AboutAppView::AboutAppView(QWidget *parent) : QWidget(parent)
{
    const AppColors &tc = AppThemeContext(this).colors();
    setObjectName(QStringLiteral("aboutAppView"));
    setAccessibleName(QStringLiteral("Zivezov Idar hakkında"));
    // Tells Qt not to clear the background first, so paintEvent must cover every pixel of the
    // view; its opening black fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, AppGap::sm(), 0, 0);
    outer->setSpacing(AppGap::xs());

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(AppGap::md(), 0, AppGap::md(), 0);
    auto *close = new RoundIconButton(G::close, QStringLiteral("Kapat"), 42, this);
    close->setObjectName(QStringLiteral("aboutClose"));
    close->setColors(withAlpha8(tc.onPrimary, 31), Qt::white);
    connect(close, &QAbstractButton::clicked, this, [] { Router::back(); });
    _close = close;
    bar->addWidget(close);
    bar->addStretch(1);
    outer->addLayout(bar);

    _scroll = new QScrollArea(this);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    makePlainScrollArea(_scroll);
    auto *holder = new QWidget;
    auto *centre = new QHBoxLayout(holder);
    centre->setContentsMargins(0, 0, 0, 0);
    _column = new QWidget(holder);
    // The stretches of 1, 100 and 1 give the column nearly all the width until it reaches 640,
    // then the rest goes to both sides. At 1000 the margins are about 180 each; at 400 the column
    // keeps about 392.
    _column->setMaximumWidth(640);
    centre->addStretch(1);
    centre->addWidget(_column, 100);
    centre->addStretch(1);
    auto *col = new QVBoxLayout(_column);

    col->addWidget(new BrandHeader(_column));
    // applySpacing recognises the spacings added straight to this column by their order alone.
    // Adding, removing or moving one means changing its list of gaps as well; spacing inside
    // nested layouts such as intro is not counted.
    col->addSpacing(AppGap::xl());
    auto *intro = new QVBoxLayout;
    intro->setSpacing(AppGap::sm());
    intro->addWidget(new AccentLine(_column));
    intro->addWidget(para(QStringLiteral("ZIVEZOV IDAR NEDİR?"), 12, 800, kOrange, 1.2, _column, 2.6));
    intro->addWidget(para(QStringLiteral("Çocuklarımızın\nikinci yuvası."), 36, 900, Qt::white, 1.1, _column));
    intro->addWidget(para(QStringLiteral("Zivezov Idar; kreş yönetimi, öğretmenler ve veliler arasında güvenli ve sıcak "
                                         "bir köprü kuran dijital platformdur. Çocukların günlük gelişimini, "
                                         "etkinliklerini ve önemli anlarını tek bir uygulama üzerinden takip edebilirsiniz."),
                          16, 400, withAlpha8(tc.onPrimary, 217), 1.5, _column));
    col->addLayout(intro);
    col->addSpacing(AppGap::lg());
    auto *badges = new QHBoxLayout;
    badges->setSpacing(AppGap::xs());
    badges->addWidget(new AboutBadge(G::shieldCheck, QStringLiteral("Güvenli"), _column));
    badges->addWidget(new AboutBadge(G::zap, QStringLiteral("Hızlı"), _column));
    badges->addWidget(new AboutBadge(G::heart, QStringLiteral("Sıcak"), _column));
    col->addLayout(badges);
    col->addSpacing(AppGap::xl());
    col->addWidget(new PricingCard(_column));
    col->addSpacing(AppGap::lg());
    col->addWidget(para(QStringLiteral("İLETİŞİM"), 12, 800, withAlpha8(tc.onPrimary, 153), 1.2, _column, 2.4));
    auto *phone = new ContactRow(G::phone, ContactLinks::supportPhone(), _column);
    phone->setObjectName(QStringLiteral("contactPhone"));
    // A click handler cannot await, so the coroutine is started detached. The lambda captures
    // nothing and the coroutine does not touch the view, so closing the page meanwhile does no
    // harm. The phone row opens the chat, not a call.
    connect(phone, &QAbstractButton::clicked, this, [] { spawnDetached(ContactLinks::openWhatsApp(), QStringLiteral("kesfet")); });
    col->addWidget(phone);
    auto *site = new ContactRow(G::globe, ContactLinks::websiteHost(), _column);
    site->setObjectName(QStringLiteral("contactWebsite"));
    connect(site, &QAbstractButton::clicked, this, [] { spawnDetached(ContactLinks::openWebsite(), QStringLiteral("kesfet")); });
    col->addWidget(site);
    col->addSpacing(AppGap::xl());
    auto *cta = new PrimaryCta(_column);
    cta->setObjectName(QStringLiteral("whatsAppCta"));
    connect(cta, &QAbstractButton::clicked, this, [] { spawnDetached(ContactLinks::openWhatsApp(), QStringLiteral("kesfet")); });
    col->addWidget(cta);
    col->addSpacing(AppGap::sm());
    auto *secondary = new AuthLinkButton(ContactLinks::websiteHost(), _column);
    secondary->setObjectName(QStringLiteral("websiteLink"));
    secondary->setAccent(withAlpha8(tc.onPrimary, 200));
    secondary->setUnderlined(true);
    secondary->setBold(false);
    secondary->setTrailingIcon(G::arrowUpRight);
    connect(secondary, &QAbstractButton::clicked, this, [] { spawnDetached(ContactLinks::openWebsite(), QStringLiteral("kesfet")); });
    col->addWidget(secondary, 0, Qt::AlignHCenter);
    // Takes up spare height below the last link, so on a tall window the sections stay together at
    // the top.
    col->addStretch(1);
    _scroll->setWidget(holder);
    holder->setAutoFillBackground(false);   // setWidget turned it on
    outer->addWidget(_scroll, 1);
    // Has to come after the last item is added, since it walks the column as it stands.
    applySpacing();
}

void AboutAppView::applySpacing()
{
    // The column's insets and gaps are the theme's spacing steps (smaller in the compact density).
    const AppThemeContext t(this);
    const auto &s = t.spacing();
    auto *col = static_cast<QVBoxLayout *>(_column->layout());
    col->setContentsMargins(int(s.lg), int(s.xs), int(s.lg), int(s.xl));
    // The layout's own spacing would be added on top of each gap, so it is turned off and the
    // spacers alone separate the sections.
    col->setSpacing(0);
    // The six gaps between the sections: 32, 24, 32, 24, 32 and 12 (comfortable).
    const QList<double> gaps{s.xl, s.lg, s.xl, s.lg, s.xl, s.sm};
    int gap = 0;
    for (int i = 0; i < col->count(); ++i) {
        QLayoutItem *item = col->itemAt(i);
        // Picks out the fixed gaps: widgets and nested layouts have no spacer item, and the
        // closing stretch has no height and expands. A gap resized to 0 would fail this test on
        // the next run and shift the later ones, so the steps used must stay at 1 or more.
        if (item->spacerItem() && item->spacerItem()->sizeHint().height() > 0 && !item->spacerItem()->expandingDirections()) {
            // A spacer beyond the end of the list keeps the size it was created with.
            if (gap < gaps.size())
                item->spacerItem()->changeSize(0, int(gaps[gap]), QSizePolicy::Minimum, QSizePolicy::Fixed);
            ++gap;
        }
    }
    // changeSize does not notify the layout; without this it would go on using its cached sizes.
    col->invalidate();
}

// The theme's event type is obtained by a call, hence a comparison here instead of a dedicated
// handler. The event still goes to the base class afterwards.
bool AboutAppView::event(QEvent *e)
{
    if (e->type() == AppThemeContext::themeChangeEvent())
        applySpacing();
    return QWidget::event(e);
}

// Layers three fills: solid black as an opaque base, a diagonal from orange through black at 55%
// to dark pink, then a vertical shade. The shade's alpha grows from 0 at the top to 89 of 255,
// about 35%, at the bottom. Both gradients follow the current size, so they span the view after a
// resize.
void AboutAppView::paintEvent(QPaintEvent *)
{
    const AppColors &tc = AppThemeContext(this).colors();
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    QLinearGradient g(0, 0, width(), height());
    g.setColorAt(0, ColorScales::orange().shade700);
    g.setColorAt(0.55, Qt::black);
    g.setColorAt(1, ColorScales::lightPink().shade900);
    p.fillRect(rect(), g);
    QLinearGradient shade(0, 0, 0, height());
    shade.setColorAt(0, withAlpha8(tc.shadow, 0));
    shade.setColorAt(1, withAlpha8(tc.shadow, 89));
    p.fillRect(rect(), shade);
}
