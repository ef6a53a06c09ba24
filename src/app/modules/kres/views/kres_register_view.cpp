/*
 * Builds the nursery application page and connects its widgets to KresRegisterController, which
 * holds the entered text, the chosen province and district, and the state of the two confirmation
 * channels. The view hands a narrow and a wide builder to a switcher, and both place the same form
 * made by _registerForm. User input goes into the controller, and effects and reactive regions
 * bring its state back to the buttons, labels and pickers. E-mail and phone must both be verified
 * before the submit button starts the application. The controller checks the form through formKey,
 * which the view sets on creation and clears on destruction.
 */
#include "app/modules/kres/views/kres_register_view.h"

#include "app/core/page/load_combo.h"
#include "app/core/responsive/responsive_layout.h"
#include "app/core/theme/app_assets.h"
#include "app/core/theme/app_elevation.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/theme/role_color_scheme.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/kesfet/contact_links.h"
#include "app/modules/kres/controllers/kres_register_controller.h"
#include "app/modules/ortak/auth/widgets/auth_widgets.h"
#include "app/routes/core/app_routes.h"
#include "app/widgets/email_form_field.h"
#include "app/widgets/phone_form_field.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/router/router.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Fixed accents of the page, the same in light and dark.
const QColor kAccent = RoleColorScheme::kres().primary;
// Borrowed from the ogretmen scheme, while the accent and the yellow come from the kres scheme. A
// change to that other role's secondary colour therefore also changes this page's gradients.
const QColor kPink = RoleColorScheme::ogretmen().secondary;
const QColor kYellow = RoleColorScheme::kres().secondary;
// Used for the verified note only, so that a confirmed channel stands apart from the
// accent-coloured code entry it replaces.
const QColor kGreen = ColorScales::green().shade600;

namespace Glyph {
// These values lie in Unicode's private use area, so they mean something only in the icon font
// that draws them. They go through the same GlyphIcon and AppIcons calls as the Lucide constants.
constexpr char32_t atSign = 0xE052;
constexpr char32_t badgeCheck = 0xE240;
constexpr char32_t zap = 0xE1B3;
constexpr char32_t headset = 0xE5C1;
constexpr char32_t messageSquareText = 0xE579;
constexpr char32_t building = 0xE1CB;
constexpr char32_t lock = 0xE10E;
} // namespace Glyph

// Runs from the top left to the bottom right corner of the given rectangle. Callers pass the inset
// shape they fill rather than the widget's full rectangle, so both end colours fall on the shape's
// own corners.
QLinearGradient accentGradient(const QRectF &r)
{
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, kAccent);
    g.setColorAt(1, kPink);
    return g;
}

// Wraps a style function so that it also receives the palette. The palette is looked up from the
// context inside the wrapper, each time the style is evaluated, and not once when the label is
// built. The style is captured by value because the label keeps it after this call has returned.
AppText *text(const QString &t, std::function<TextStyle(const AppThemeContext &, const AppTheme::AppColors &)> style,
              QWidget *parent)
{
    return new AppText(t, [style](const AppThemeContext &ctx) { return style(ctx, AppTheme::AppColors::of(ctx)); }, parent);
}

// A glyph before the text of a field, in the room the field's layout reads from sizeHint.
class LeadingGlyph : public GlyphIcon {
public:
    explicit LeadingGlyph(char32_t glyph, QSize size = {48, 24})
        : GlyphIcon(glyph, 18, [](const AppThemeContext &t) { return AppTheme::AppColors::of(t).textTertiary; }),
          _size(size)
    {
        setFixedSize(size);
    }
    // Has to agree with the fixed size set in the constructor: one decides the room reserved in
    // front of the text, the other the widget's real extent. With the default, the 18 pixel glyph
    // gets a slot 48 wide and 24 high.
    QSize sizeHint() const override { return _size; }

private:
    QSize _size;
};

GlyphIcon *leadingGlyph(char32_t glyph, QSize size = {48, 24})
{
    return new LeadingGlyph(glyph, size);
}

// A square tile with the accent gradient and a white glyph.
class GradientTile : public QWidget {
public:
    GradientTile(char32_t glyph, int size, QWidget *parent) : QWidget(parent), _glyph(glyph)
    {
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The inset of one pixel keeps the smoothed edge inside the widget. All other measures
        // derive from the inset width: a tile of 72 gives a square of 70, a corner radius of 19.6
        // and a glyph of 35.
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(Qt::NoPen);
        p.setBrush(accentGradient(r));
        p.drawRoundedRect(r, r.width() * 0.28, r.width() * 0.28);
        const double s = r.width() * 0.5;
        AppIcons::paint(p, QRectF(r.center().x() - s / 2, r.center().y() - s / 2, s, s), _glyph, Qt::white, s);
    }

private:
    char32_t _glyph;
};

// A title painted with the accent gradient.
class GradientTitle : public QWidget {
public:
    GradientTitle(const QString &t, int pixelSize, QWidget *parent) : QWidget(parent), _text(t), _size(pixelSize)
    {
        setAccessibleName(t);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    QString text() const { return _text; }
    // Measures with the same font() that paintEvent uses, so the text fits the hint. The width is
    // rounded up and gets 4 spare pixels, which covers the 2 extra pixels of the drawing
    // rectangle.
    QSize sizeHint() const override
    {
        const QFontMetricsF fm(font());
        return QSize(int(std::ceil(fm.horizontalAdvance(_text))) + 4, int(std::ceil(fm.height())) + 4);
    }
    void setAlignment(Qt::Alignment a) { _align = a; }

protected:
    // Hides QWidget's own font(), so the title's size and weight come from here and not from a
    // font set on the widget. Both measuring and painting depend on this one definition.
    QFont font() const
    {
        QFont f(QStringLiteral("Inter"));
        f.setPixelSize(_size);
        f.setWeight(QFont::ExtraBold);
        return f;
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(font());
        const QFontMetricsF fm(font());
        const double w = fm.horizontalAdvance(_text);
        // The gradient spans the text and not the widget, so x and w must be known before it is
        // made. With a width of 300 and a text of 200, x is 50 and the colours run from 50 to 250.
        // Without the horizontal centre flag the text starts at 0.
        const double x = _align & Qt::AlignHCenter ? (width() - w) / 2 : 0;
        QLinearGradient g(QPointF(x, 0), QPointF(x + w, 0));
        g.setColorAt(0, kAccent);
        g.setColorAt(1, kPink);
        // Text is drawn with the pen, so the gradient is supplied as the pen's brush.
        p.setPen(QPen(QBrush(g), 1));
        p.drawText(QRectF(x, 0, w + 2, height()), Qt::AlignLeft | Qt::AlignVCenter, _text);
    }

private:
    QString _text;
    int _size;
    Qt::Alignment _align = Qt::AlignLeft;
};

// A rounded box filled with a colour and outlined in a stronger one.
class TintBox : public QWidget {
public:
    TintBox(QColor color, double fill, QWidget *parent) : QWidget(parent), _color(std::move(color)), _fill(fill) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(withAlpha(_color, 0.35), 1));
        p.setBrush(withAlpha(_color, _fill));
        // The half pixel inset puts the centre line of the one pixel outline in the middle of a
        // pixel row, which keeps the straight edges sharp. The outline's opacity is fixed at 0.35,
        // while the fill's comes from the caller.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    }

private:
    QColor _color;
    double _fill;
};

// Tells the applicant that access follows an administrator's decision. Both layouts show it above
// the form. The icon tile is aligned to the top so that it stays beside the first line when the
// sentence wraps on a narrow page.
QWidget *infoBanner(QWidget *parent)
{
    auto *box = new TintBox(kAccent, 0.10, parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(AppGap::smMd(), AppGap::sm(), AppGap::smMd(), AppGap::sm());
    row->setSpacing(AppGap::sm());
    auto *tile = new QWidget(box);
    tile->setFixedSize(36, 36);
    auto *tileLayout = new QVBoxLayout(tile);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    tile->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;").arg(kAccent.name()));
    auto *icon = new GlyphIcon(Glyph::badgeCheck, 18, [](const AppThemeContext &) { return QColor(Qt::white); }, tile);
    tileLayout->addWidget(icon, 0, Qt::AlignCenter);
    row->addWidget(tile, 0, Qt::AlignTop);
    auto *t = text(QStringLiteral("Başvurunuz admin tarafından incelendikten sonra panelinize erişim açılır."),
                   [](const AppThemeContext &ctx, const AppTheme::AppColors &c) {
                       return ctx.text().bodyMedium.withWeight(500).withColor(c.textPrimary);
                   }, box);
    t->setWrap(true);
    row->addWidget(t, 1);
    return box;
}

// "KURUM BİLGİLERİ": a short accent bar before the text.
QWidget *sectionLabel(const QString &label, QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, AppGap::xs(), 0, 0);
    row->setSpacing(AppGap::xs());
    auto *bar = new QWidget(w);
    bar->setFixedSize(18, 3);
    bar->setStyleSheet(QStringLiteral("background: %1; border-radius: 1px;").arg(kAccent.name()));
    row->addWidget(bar, 0, Qt::AlignVCenter);
    row->addWidget(text(label, [](const AppThemeContext &ctx, const AppTheme::AppColors &) {
        return ctx.text().labelMedium.withWeight(800).withLetterSpacing(1.2).withColor(kAccent);
    }, w), 1);
    return w;
}

// Two children side by side with equal widths from 480 of available width, stacked below.
class ResponsiveRow : public QWidget {
public:
    // Takes over both children by reparenting them, so callers may create them without a parent.
    // No QLayout manages them: place() sets their geometry, and the fixed vertical policy makes
    // the row's height follow its size hint.
    ResponsiveRow(QWidget *first, QWidget *second, QWidget *parent) : QWidget(parent), _a(first), _b(second)
    {
        _a->setParent(this);
        _b->setParent(this);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    bool sideBySide() const { return width() >= 480; }
    QSize sizeHint() const override
    {
        const int ha = _a->sizeHint().height(), hb = _b->sizeHint().height();
        // The height depends on the current width. With children of 60 and 80 the row asks for 80
        // when they sit side by side, and for 60 + 14 + 80 = 154 when they are stacked.
        return QSize(480, sideBySide() ? std::max(ha, hb) : ha + kGap + hb);
    }
    // Lets the row shrink to a width of 200, well under the preferred 480, but keeps the full
    // height of the current arrangement so that a stacked second child is not cut off.
    QSize minimumSizeHint() const override { return QSize(200, sizeHint().height()); }
    bool hasHeightForWidth() const override { return true; }
    // Answers for a width that is only proposed, so it compares w itself instead of asking
    // sideBySide(), which looks at the present width. The limit of 480 must stay the same in both.
    int heightForWidth(int w) const override
    {
        const int ha = _a->sizeHint().height(), hb = _b->sizeHint().height();
        return w >= 480 ? std::max(ha, hb) : ha + kGap + hb;
    }

protected:
    bool event(QEvent *e) override
    {
        // A child whose size hint changes, such as a picker that starts showing its error, causes
        // this event here. As there is no layout to react, the row places the children again and
        // then reports its own new height upwards.
        if (e->type() == QEvent::LayoutRequest) {
            place();
            updateGeometry();
        }
        return QWidget::event(e);
    }
    void resizeEvent(QResizeEvent *) override
    {
        place();
        // Crossing 480 in either direction changes the height the row needs, so its parent layout
        // must be told after each resize as well.
        updateGeometry();
    }

private:
    void place()
    {
        const int ha = _a->sizeHint().height(), hb = _b->sizeHint().height();
        if (sideBySide()) {
            // At a width of 481 the first child gets (481 - 14) / 2 = 233 and the second starts at
            // 247. Giving the second the remainder, here 234, means that no pixel is lost on odd
            // widths. Each child keeps its own preferred height.
            const int w = (width() - kGap) / 2;
            _a->setGeometry(0, 0, w, ha);
            _b->setGeometry(w + kGap, 0, width() - w - kGap, hb);
        } else {
            _a->setGeometry(0, 0, width(), ha);
            _b->setGeometry(0, ha + kGap, width(), hb);
        }
    }
    static constexpr int kGap = 14;
    QWidget *_a, *_b;
};

// The province or district picker: a label on the outline, a glyph, the kit's picker (its
// spinner, or its failure with a retry) and the rule's message below.
class SecimAlani : public ThemedWidget {
public:
    // The picker must already exist and is reparented to this widget. Its rule is not a
    // constructor argument: until setRule is called, validate() accepts everything.
    SecimAlani(const QString &label, char32_t glyph, LoadCombo *picker, QWidget *parent)
        : ThemedWidget(parent), _label(label), _picker(picker)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto *col = new QVBoxLayout(this);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(AppGap::xxsXs());
        _caption = text(label, [](const AppThemeContext &ctx, const AppTheme::AppColors &c) {
            return ctx.text().labelMedium.withWeight(600).withColor(c.textSecondary);
        }, this);
        col->addWidget(_caption);
        auto *row = new QHBoxLayout;
        row->setSpacing(AppGap::xs());
        _icon = leadingGlyph(glyph, QSize(22, 24));
        row->addWidget(_icon, 0, Qt::AlignTop);
        _picker->setParent(this);
        _picker->combo()->setMinimumHeight(44);
        row->addWidget(_picker, 1);
        col->addLayout(row);
        _error = text(QString(), [](const AppThemeContext &ctx, const AppTheme::AppColors &) {
            return ctx.text().bodySmall.withWeight(600).withColor(ctx.theme().colorScheme.error);
        }, this);
        _error->hide();
        col->addWidget(_error);
        // Applies the first stylesheet directly, so the combo box is styled from the start and not
        // only after a theme change. It has to come after _picker is in place, because
        // themeChanged() reaches the combo through it.
        themeChanged();
    }

    LoadCombo *picker() const { return _picker; }
    QComboBox *combo() const { return _picker->combo(); }
    // Keeps the visible caption, the name for assistive technology and the placeholder in step.
    // The district field depends on this, as its label changes with the province choice.
    void setLabel(const QString &label)
    {
        _label = label;
        _caption->setText(label);
        combo()->setAccessibleName(label);
        combo()->setPlaceholderText(label);
    }
    void setRule(std::function<std::optional<QString>()> rule) { _rule = std::move(rule); }
    // Runs the rule and shows or hides its message. An empty optional means valid, and a missing
    // rule counts as valid too. The result is true when there is no message, so the caller can
    // combine several fields.
    bool validate()
    {
        const auto message = _rule ? _rule() : std::nullopt;
        _error->setText(message.value_or(QString()));
        _error->setVisible(message.has_value());
        return !message;
    }
    // Reports text only while the message is actually visible, so a hidden error label reads as no
    // error.
    QString error() const { return _error->isVisible() ? _error->text() : QString(); }
    // Removes the message without running the rule again. It is called as soon as the user picks
    // an entry, and the next validate() decides afresh.
    void clearError()
    {
        _error->hide();
        _error->setText(QString());
    }

protected:
    void themeChanged() override
    {
        const auto &c = AppTheme::AppColors::of(this);
        // All colours and the font size are put in as one set of arguments, so the numbers in the
        // template must match their order. The sixth, the pixel size, is used before the fourth
        // and fifth.
        combo()->setStyleSheet(QStringLiteral("QComboBox { background: %1; border: 1px solid %2; border-radius: 14px;"
                                              " padding: 0 14px; color: %3; font-size: %6px; }"
                                              " QComboBox:focus { border: 2px solid %4; }"
                                              " QComboBox:disabled { color: %5; }"
                                              " QComboBox::drop-down { border: none; width: 28px; }")
                                   .arg(c.inputFill.name(), c.inputBorder.name(), c.textPrimary.name(), kAccent.name(),
                                        c.textHint.name(), QString::number(AppFonts::ui(15, 400).pixelSize())));
    }

private:
    QString _label;
    LoadCombo *_picker;
    AppText *_caption;
    GlyphIcon *_icon;
    AppText *_error;
    std::function<std::optional<QString>()> _rule;
};

// The eye button of the password field.
class EyeButton : public HoverButton {
public:
    explicit EyeButton(QWidget *parent = nullptr) : HoverButton(parent)
    {
        setFocusPolicy(Qt::StrongFocus);
        setFocusRingRadius(18);
        setCursor(Qt::PointingHandCursor);
        setShown(false);
    }
    // The accessible name states what a click will do, not the present state: while the password
    // is shown, the button offers to hide it. The icon follows the same logic. The button does not
    // switch itself; the owner calls this when the controller's flag changes.
    void setShown(bool shown)
    {
        _shown = shown;
        setAccessibleName(shown ? QStringLiteral("Şifreyi gizle") : QStringLiteral("Şifreyi göster"));
        update();
    }
    QSize sizeHint() const override { return QSize(36, 36); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto &c = AppTheme::AppColors::of(this);
        if (hoverAmount() > 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(withAlpha(c.textPrimary, 0.06));
            p.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
        }
        // An 18 pixel icon offset by 9 is centred in the preferred size of 36, since 9 + 18 + 9 =
        // 36.
        AppIcons::paint(p, QRectF(9, 9, 18, 18), _shown ? Lucide::eyeOff : Lucide::eye, c.textSecondary, 18);
    }

private:
    bool _shown = false;
};

// The full-width submit button: the gradient once both channels are verified, grey before.
class SubmitButton : public HoverButton {
public:
    explicit SubmitButton(QWidget *parent) : HoverButton(parent)
    {
        setFocusPolicy(Qt::StrongFocus);
        setFocusRing(false);   // a white mark of its own shows on the gradient
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(52);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Must be created before the call to set() at the end of the constructor, because set()
        // shows or hides it.
        _spinner = new ProgressSpinner(22, 2.5, this);
        _spinner->setColorFn([](const AppThemeContext &) { return QColor(Qt::white); });
        _spinner->hide();
        set(false, false);
    }
    // The only place where the two states change. The label depends on readiness alone, while busy
    // adds the spinner and a spoken description. The button is not disabled in either state, so
    // its click handler has to tell the cases apart.
    void set(bool ready, bool busy)
    {
        _ready = ready;
        _busy = busy;
        const QString label = ready ? QStringLiteral("Başvuruyu Tamamla") : QStringLiteral("Önce e-posta ve telefonu doğrulayın");
        setText(label);
        setAccessibleName(label);
        setAccessibleDescription(busy ? QStringLiteral("Gönderiliyor") : QString());
        _spinner->setVisible(busy);
        update();
    }
    bool isReady() const { return _ready; }
    bool isBusy() const { return _busy; }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        _spinner->move((width() - 22) / 2, (height() - 22) / 2);
    }
    // Qt's buttons react to the space key by themselves, but Return and Enter need this. Using
    // click() sends them down the same path as the mouse, including the handler's checks for busy
    // and not ready.
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            click();
            return;
        }
        HoverButton::keyPressEvent(e);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The shape leaves more room below than above so that the downward shadow has space. At
        // the fixed height of 52 the visible button is 52 - 2 - 6 = 44 high.
        const QRectF r = QRectF(rect()).adjusted(4, 2, -4, -6);
        QPainterPath shape;
        shape.addRoundedRect(r, 16, 16);
        // Busy counts here as well, so the button keeps its gradient while a submission runs,
        // whatever the ready flag says.
        if (_ready || _busy) {
            ComponentPaint::boxShadow(p, r, 16, BoxShadow{withAlpha(kAccent, 0.35), QPointF(0, 6), 16, 0});
            p.fillPath(shape, accentGradient(r));
        } else {
            QLinearGradient g(r.topLeft(), r.bottomRight());
            g.setColorAt(0, ColorScales::slate().shade300);
            g.setColorAt(1, ColorScales::slate().shade400);
            p.fillPath(shape, g);
        }
        if (hoverAmount() > 0)
            p.fillPath(shape, withAlpha(Qt::white, 0.08 * hoverAmount()));
        if (hasFocus()) {
            p.setPen(QPen(withAlpha(Qt::white, 0.8), 1.5));
            p.drawPath(shape);
        }
        // Leaves before the icon and label are drawn, so the centred spinner stands alone on the
        // button.
        if (_busy)
            return;
        QFont f(QStringLiteral("Inter"));
        f.setPixelSize(15);
        f.setWeight(QFont::Bold);
        const QFontMetricsF fm(f);
        const double tw = fm.horizontalAdvance(text());
        const double total = 20 + 8 + tw;
        // Centres the icon, an 8 pixel gap and the text as one group. With a width of 400 the
        // centre is 200, and a text of 150 makes the group 178 wide, so it starts at 111. A text
        // that is too long is held 8 pixels inside the left edge and shortened with an ellipsis.
        const double x = std::max(r.left() + 8, r.center().x() - total / 2);
        AppIcons::paint(p, QRectF(x, r.center().y() - 10, 20, 20), _ready ? Lucide::circleCheck : Glyph::lock, Qt::white, 20);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(x + 28, r.top(), r.right() - x - 28, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   fm.elidedText(text(), Qt::ElideRight, r.right() - x - 36));
    }

private:
    ProgressSpinner *_spinner;
    bool _ready = false;
    bool _busy = false;
};

// Filled by position where the two blocks are created, so the order of the members matters: the
// glyph, the channel's name, the send button's text, the verified note and the accessible name of
// the code field.
struct KanalAyar {
    char32_t glyph;
    QString kanalAdi;
    QString gonderButonu;
    QString dogrulandiMetni;
    QString kodAdi;
};

// One channel's confirmation: the send button, the code entry with its countdown, or the
// verified note.
class DogrulamaBlok : public QWidget {
public:
    // The controller, the channel and the code text are held by reference and must outlive the
    // block. The settings and the two actions are copied into the region's function, because it
    // runs again after the constructor has returned. The actions are functions and not tasks, so
    // each click starts a new one.
    DogrulamaBlok(KresRegisterController &c, KresRegisterController::Kanal &kanal, TextEditingController &kod,
                  KanalAyar ayar, std::function<QCoro::Task<>()> gonder, std::function<QCoro::Task<>()> dogrula,
                  QWidget *parent)
        : QWidget(parent)
    {
        auto *col = new QVBoxLayout(this);
        col->setContentsMargins(0, 0, 0, 0);
        // Chooses one of three contents from the channel's state. Verified is tested first because
        // a verified channel would otherwise still match the sent case and go on asking for a
        // code. Reading these two values here ties the region to them, so a change replaces the
        // whole content.
        auto *r = new Reactive(this, [&c, &kanal, &kod, ayar, gonder, dogrula](Reactive &region) {
            if (kanal.verified())
                return region.set(dogrulandi(ayar));
            if (!kanal.sent())
                return region.set(gonderButonu(c, kanal, ayar, gonder));
            region.set(kodGirisi(c, kanal, kod, ayar, gonder, dogrula));
        });
        col->addWidget(r);
    }

private:
    static QWidget *dogrulandi(const KanalAyar &ayar)
    {
        // Created without a parent, as are the other two variants, since region.set receives it.
        auto *box = new TintBox(kGreen, 0.10, nullptr);
        box->setObjectName(QStringLiteral("dogrulandi"));
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(AppGap::smMd(), AppGap::sm(), AppGap::smMd(), AppGap::sm());
        row->setSpacing(AppGap::xsSm());
        row->addWidget(new GlyphIcon(Glyph::badgeCheck, 20, [](const AppThemeContext &) { return kGreen; }, box));
        row->addWidget(text(ayar.dogrulandiMetni, [](const AppThemeContext &ctx, const AppTheme::AppColors &) {
            return ctx.text().bodyMedium.withWeight(700).withColor(kGreen);
        }, box), 1);
        return box;
    }

    static QWidget *gonderButonu(KresRegisterController &c, KresRegisterController::Kanal &kanal, const KanalAyar &ayar,
                                 const std::function<QCoro::Task<>()> &gonder)
    {
        auto *w = new QWidget;
        auto *row = new QHBoxLayout(w);
        row->setContentsMargins(0, 0, 0, 0);
        row->addStretch(1);
        auto *b = new AppActionButton(ayar.gonderButonu, AppActionButton::Variant::outlined, w);
        b->setGlyph(ayar.glyph);
        b->setAccentFn([](const AppThemeContext &) { return kAccent; });
        QObject::connect(b, &QAbstractButton::clicked, b, [&c, gonder] { c.spawn(gonder()); });
        // The sending flag is read in an effect of the button's own. Starting to send thus changes
        // only the button's look and disables it against a second click, without building the
        // block again.
        effect(b, [b, &kanal] {
            const bool busy = kanal.sending();
            b->setBusy(busy);
            b->setEnabled(!busy);
        });
        row->addWidget(b);
        return w;
    }

    // Builds the entry for the code, the verify button and the resend line. Nothing here changes
    // the block's state directly: the buttons start the controller's tasks, and the outer region
    // replaces this box once the channel counts as verified.
    static QWidget *kodGirisi(KresRegisterController &c, KresRegisterController::Kanal &kanal, TextEditingController &kod,
                              const KanalAyar &ayar, const std::function<QCoro::Task<>()> &gonder,
                              const std::function<QCoro::Task<>()> &dogrula)
    {
        auto *box = new TintBox(kAccent, 0.08, nullptr);
        box->setObjectName(QStringLiteral("kodGirisi"));
        auto *col = new QVBoxLayout(box);
        col->setContentsMargins(AppGap::smMd(), AppGap::sm(), AppGap::smMd(), AppGap::sm());
        col->setSpacing(AppGap::xsSm());
        col->addWidget(text(ayar.kanalAdi + QStringLiteral(" kodu girin"), [](const AppThemeContext &ctx, const AppTheme::AppColors &c) {
            return ctx.text().labelLarge.withWeight(700).withColor(c.textPrimary);
        }, box));

        auto *row = new QHBoxLayout;
        row->setSpacing(AppGap::xsSm());
        auto *edit = new QLineEdit(box);
        edit->setAccessibleName(ayar.kodAdi);
        edit->setAlignment(Qt::AlignCenter);
        edit->setPlaceholderText(QStringLiteral("••••"));
        edit->setMaxLength(KresRegisterController::kKodUzunlugu);
        edit->setInputMethodHints(Qt::ImhDigitsOnly);
        edit->setMinimumHeight(48);
        edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        const auto &pal = AppTheme::AppColors::of(box);
        edit->setStyleSheet(QStringLiteral("QLineEdit { background: %1; border: 1px solid %2; border-radius: 12px; color: %3;"
                                           " font-size: 22px; font-weight: 700; letter-spacing: 10px; }"
                                           " QLineEdit:focus { border: 2px solid %4; }")
                                .arg(pal.inputFill.name(), pal.inputBorder.name(), pal.textPrimary.name(), kAccent.name()));
        // Takes over what is already in the controller's text, so digits typed before a rebuild,
        // for instance after a switch between narrow and wide, are still there.
        edit->setText(kod.text());
        // textEdited fires only for the user's own changes, not for setText. The opposite
        // connection below can therefore write into the field without sending the text back again.
        QObject::connect(edit, &QLineEdit::textEdited, &kod, [&kod](const QString &t) { kod.setText(t); });
        QObject::connect(&kod, &TextEditingController::textChanged, edit, [edit](const QString &t) {
            // Skips the write when the texts agree. After each keystroke the controller announces
            // the same text, and setting it again would move the cursor to the end while the user
            // edits in the middle.
            if (edit->text() != t)
                edit->setText(t);
        });
        QObject::connect(edit, &QLineEdit::returnPressed, edit, [&c, dogrula] { c.spawn(dogrula()); });
        row->addWidget(edit, 1);
        auto *verify = new AppActionButton(QStringLiteral("Kodu doğrula"), AppActionButton::Variant::filled, box);
        verify->setGlyph(Lucide::check);
        verify->setAccentFn([](const AppThemeContext &) { return kAccent; });
        QObject::connect(verify, &QAbstractButton::clicked, verify, [&c, dogrula] { c.spawn(dogrula()); });
        effect(verify, [verify, &kanal] {
            const bool busy = kanal.verifying();
            verify->setBusy(busy);
            verify->setEnabled(!busy);
        });
        row->addWidget(verify);
        col->addLayout(row);

        // Below: the resend button at 0, the seconds left before that.
        auto *foot = new QWidget(box);
        auto *footRow = new QHBoxLayout(foot);
        footRow->setContentsMargins(0, 0, 0, 0);
        auto *resend = new AppActionButton(QStringLiteral("Tekrar Gönder"), AppActionButton::Variant::text, foot);
        resend->setGlyph(Lucide::refreshCw, 16);
        resend->setAccentFn([](const AppThemeContext &) { return kAccent; });
        QObject::connect(resend, &QAbstractButton::clicked, resend, [&c, gonder] { c.spawn(gonder()); });
        auto *kalan = text(QString(), [](const AppThemeContext &ctx, const AppTheme::AppColors &c) {
            return ctx.text().bodySmall.withColor(c.textSecondary);
        }, foot);
        kalan->setObjectName(QStringLiteral("geriSayim"));
        footRow->addWidget(resend);
        footRow->addWidget(kalan);
        footRow->addStretch(1);
        // The countdown is read here and not in the region's function, so each new second updates
        // only this line. Rebuilding the box instead would take the focus from the code field
        // while someone types. With 30 seconds left the text shows, and at 0 the resend button
        // takes its place.
        effect(foot, [resend, kalan, &kanal] {
            const int left = kanal.secondsLeft();
            const bool sending = kanal.sending();
            resend->setVisible(left < 1);
            resend->setEnabled(!sending);
            resend->setBusy(sending);
            kalan->setVisible(left >= 1);
            const QString t = QString::number(left) + QStringLiteral(" sn sonra tekrar gönderilebilir");
            kalan->setText(t);
            kalan->setAccessibleName(t);
        });
        col->addWidget(foot);
        return box;
    }
};

QWidget *stepsBadges(QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppGap::xsSm());
    const struct {
        // The third step has no note, and the null pointer is tested below before a label is made
        // from it.
        const char *no, *title, *note;
    } steps[] = {{"1", "Başvur", "Formu doldur"}, {"2", "Onay", "Admin inceler"}, {"3", "Başla", nullptr}};
    for (const auto &s : steps) {
        auto *tile = new QWidget(w);
        tile->setObjectName(QStringLiteral("stepBadge"));
        // The attribute makes a plain widget draw its stylesheet background. The selector with the
        // object name limits that background to the tile, so the labels inside do not inherit it.
        tile->setAttribute(Qt::WA_StyledBackground);
        const auto &pal = AppTheme::AppColors::of(w);
        tile->setStyleSheet(QStringLiteral("QWidget#stepBadge { background: %1; border-radius: 14px; }").arg(pal.card.name()));
        auto *col = new QVBoxLayout(tile);
        col->setContentsMargins(AppGap::xs(), AppGap::sm(), AppGap::xs(), AppGap::sm());
        col->setSpacing(AppGap::xxs());
        auto *circle = new QLabel(QString::fromUtf8(s.no), tile);
        circle->setTextFormat(Qt::PlainText);
        circle->setAlignment(Qt::AlignCenter);
        circle->setFixedSize(28, 28);
        // A radius of 14 on a square of 28 turns the label into a full circle.
        circle->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: 14px; font-weight: 800;").arg(kAccent.name()));
        col->addWidget(circle, 0, Qt::AlignHCenter);
        auto *title = text(QString::fromUtf8(s.title), [](const AppThemeContext &ctx, const AppTheme::AppColors &c) {
            return ctx.text().labelLarge.withWeight(800).withColor(c.textPrimary);
        }, tile);
        title->setAlignment(Qt::AlignHCenter);
        col->addWidget(title);
        if (s.note) {
            auto *note = text(QString::fromUtf8(s.note), [](const AppThemeContext &ctx, const AppTheme::AppColors &c) {
                return ctx.text().bodySmall.withColor(c.textSecondary);
            }, tile);
            note->setAlignment(Qt::AlignHCenter);
            col->addWidget(note);
        }
        // Tiles in the row share one height, so this stretch keeps the content of the shorter
        // third tile at the top.
        col->addStretch(1);
        row->addWidget(tile, 1);
    }
    return w;
}

QWidget *loginPrompt(QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppGap::hair());
    row->addStretch(1);
    row->addWidget(text(QStringLiteral("Zaten hesabınız var mı?"), [](const AppThemeContext &ctx, const AppTheme::AppColors &c) {
        return ctx.text().bodyMedium.withColor(c.textSecondary);
    }, w));
    auto *login = new AppActionButton(QStringLiteral("Giriş Yap"), AppActionButton::Variant::text, w);
    login->setAccentFn([](const AppThemeContext &) { return kAccent; });
    QObject::connect(login, &QAbstractButton::clicked, login, [] {
        AppRoutes::go(AppRoutes::kresLogin, {}, AppRoutes::Go::clearAll);
    });
    row->addWidget(login);
    row->addStretch(1);
    return w;
}

// The handler captures nothing, which works because _back is static. The button can be created by
// either layout without holding a pointer to the view.
QWidget *backButton(QWidget *parent)
{
    auto *back = new RoundIconButton(Lucide::arrowLeft, QStringLiteral("Geri"), 40, parent);
    back->setObjectName(QStringLiteral("backButton"));
    QObject::connect(back, &QAbstractButton::clicked, back, [] { KresRegisterView::_back(); });
    return back;
}

QScrollArea *scrollOf(QWidget *content, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    makePlainScrollArea(scroll);
    // The content takes the width of the viewport, so wrapped text breaks there and no horizontal
    // scrolling is needed. It also grows to the viewport's height when it is shorter, which gives
    // the stretches inside it something to fill.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area takes ownership of the content, which is why callers create it without a
    // parent.
    scroll->setWidget(content);
    // Must follow setWidget, because QScrollArea turns automatic background filling on for the
    // widget it receives. Done earlier it would be undone, and the content would cover the page's
    // background.
    content->setAutoFillBackground(false);
    return scroll;
}

// The page's background from the base palette.
class PageBackground : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), AppTheme::AppColors::of(this).background);
    }
};

// The wide layout's left panel.
class BrandPanel : public QWidget {
public:
    explicit BrandPanel(QWidget *parent) : QWidget(parent)
    {
        auto *col = new QVBoxLayout(this);
        col->setContentsMargins(AppGap::xxl(), AppGap::xlXxl(), AppGap::xxl(), AppGap::lgXl());
        col->setSpacing(0);
        auto *brand = new QHBoxLayout;
        brand->setSpacing(AppGap::sm());
        auto *logoTile = new QLabel(this);
        logoTile->setFixedSize(44, 44);
        logoTile->setAlignment(Qt::AlignCenter);
        logoTile->setStyleSheet(QStringLiteral("background: white; border-radius: 12px;"));
        const QPixmap logo = AppAssets::pixmap(QStringLiteral("assets/images/logo.png"));
        // If the picture cannot be loaded the white tile stays empty and the rest of the panel
        // keeps its position.
        if (!logo.isNull())
            logoTile->setPixmap(logo.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        brand->addWidget(logoTile);
        brand->addWidget(white(QStringLiteral("Zivezov Idar"), 20, 800));
        brand->addStretch(1);
        col->addLayout(brand);
        // This stretch of 2 and the one of 3 near the end share the free height. With 500 pixels
        // to spare, 200 go above the headline and 300 below the feature rows, so the text sits a
        // little above the middle.
        col->addStretch(2);
        col->addWidget(white(QStringLiteral("Kreşinizi"), 40, 800));
        col->addWidget(white(QStringLiteral("dijitalleştirin"), 40, 800));
        col->addSpacing(AppGap::smMd());
        auto *line = white(QStringLiteral("Veliler, öğretmenler ve yönetim — hepsi tek panelde."), 16, 500);
        line->setWrap(true);
        col->addWidget(line);
        col->addSpacing(AppGap::lgXl());
        const struct {
            char32_t glyph;
            const char *title, *note;
        } rows[] = {{Glyph::zap, "Hızlı kurulum", "Dakikalar içinde aktif olun"},
                    {Lucide::shield, "Güvenli altyapı", "KVKK uyumlu, şifreli iletişim"},
                    {Glyph::headset, "7/24 destek", "WhatsApp ile anında yanıt"}};
        for (const auto &r : rows) {
            auto *row = new QHBoxLayout;
            row->setSpacing(AppGap::smMd());
            auto *tile = new QWidget(this);
            tile->setFixedSize(42, 42);
            tile->setStyleSheet(QStringLiteral("background: rgba(255,255,255,0.22); border-radius: 12px;"));
            auto *tl = new QVBoxLayout(tile);
            tl->setContentsMargins(0, 0, 0, 0);
            tl->addWidget(new GlyphIcon(r.glyph, 20, [](const AppThemeContext &) { return QColor(Qt::white); }, tile), 0,
                          Qt::AlignCenter);
            row->addWidget(tile);
            auto *texts = new QVBoxLayout;
            texts->setSpacing(AppGap::hair());
            texts->addWidget(white(QString::fromUtf8(r.title), 16, 700));
            texts->addWidget(white(QString::fromUtf8(r.note), 13, 400, 0.85));
            row->addLayout(texts, 1);
            col->addLayout(row);
            col->addSpacing(AppGap::md());
        }
        col->addStretch(3);
        // The year is read when the panel is built.
        col->addWidget(white(QStringLiteral("© %1 Zivezov Idar · %2").arg(QDate::currentDate().year()).arg(ContactLinks::websiteHost()), 12, 500,
                             0.85));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient g(QPointF(0, 0), QPointF(width(), height()));
        g.setColorAt(0, kAccent);
        g.setColorAt(0.55, kPink);
        g.setColorAt(1, kYellow);
        p.fillRect(rect(), g);
    }

private:
    // Makes white text of a given size for the gradient background, which looks the same in both
    // themes. The size passes through the context's textSize inside the style function, so it is
    // worked out whenever the style is evaluated. An alpha under 1 marks secondary lines.
    AppText *white(const QString &t, int px, int weight, double alpha = 1.0)
    {
        return text(t, [px, weight, alpha](const AppThemeContext &ctx, const AppTheme::AppColors &) {
            TextStyle s = ctx.text().bodyMedium.withWeight(weight).withColor(withAlpha(Qt::white, alpha));
            s.size = ctx.textSize(px);
            return s;
        }, this);
    }
};

// Narrow below 600 logical pixels, wide from there on.
class RegisterSwitcher : public ResponsiveSwitcher {
public:
    RegisterSwitcher(Builder narrow, Builder wide, QWidget *parent)
        : ResponsiveSwitcher([](double w) { return w < 600 ? 0 : 1; }, parent), _narrow(std::move(narrow)),
          _wide(std::move(wide))
    {
    }

protected:
    QWidget *build(int key) override { return key == 0 ? _narrow(this) : _wide(this); }

private:
    Builder _narrow, _wide;
};

// A free coroutine that takes the shared pointer by value. The parameter lives in the coroutine's
// frame, so the controller stays alive until tamamla() has finished, even if the route is closed
// in the meantime.
QCoro::Task<> tamamlaTask(std::shared_ptr<KresRegisterController> c)
{
    co_await c->tamamla();
}

} // namespace

KresRegisterView::KresRegisterView(QWidget *parent) : QWidget(parent)
{
    // Registered by the route's binding, which removes (and closes) it with the route.
    _c = Di::findShared<KresRegisterController>();
    setObjectName(QStringLiteral("kresRegisterView"));
    setAccessibleName(QStringLiteral("Kreş Başvurusu"));
    // The callback can outlive the view, as it is stored in the controller. The guarded pointer
    // turns null when the view is destroyed, and the form then counts as not valid.
    QPointer<KresRegisterView> self(this);
    _c->formKey = [self] { return self ? self->_validateForm() : false; };

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *bg = new PageBackground(this);
    outer->addWidget(bg);
    auto *bgLayout = new QVBoxLayout(bg);
    bgLayout->setContentsMargins(0, 0, 0, 0);
    // The builders use _c, so the controller has to be fetched before the switcher is created.
    auto *sw = new RegisterSwitcher([this](QWidget *p) { return _mobile(p); }, [this](QWidget *p) { return _desktop(p); }, bg);
    _switcher = sw;
    bgLayout->addWidget(sw);
}

KresRegisterView::~KresRegisterView()
{
    // Takes back the callback set in the constructor, so the controller no longer calls into a
    // view that is gone. The check covers a view that never received a controller.
    if (_c)
        _c->formKey = nullptr;
}

bool KresRegisterView::isWide() const
{
    // The cast is valid because the constructor stores a RegisterSwitcher and nothing else in
    // _switcher.
    return static_cast<RegisterSwitcher *>(_switcher)->currentKey() == 1;
}

// Goes back one page when there is one. If this page is the first, for example when it was opened
// directly, there is nothing to pop, and the role selection opens instead with the clearAll mode.
void KresRegisterView::_back()
{
    if (Router::canPop())
        Router::back();
    else
        AppRoutes::go(AppRoutes::roleSelection, {}, AppRoutes::Go::clearAll);
}

// One scrolling column with the brand tile and title above the form. The order of the shared
// parts, from the banner to the login prompt, is the same as in _desktop, so a change to one
// usually belongs in the other.
QWidget *KresRegisterView::_mobile(QWidget *parent)
{
    auto *content = new QWidget;
    auto *col = new QVBoxLayout(content);
    col->setContentsMargins(AppGap::mdLg(), AppGap::sm(), AppGap::mdLg(), AppGap::lgXl());
    col->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->addWidget(backButton(content));
    top->addStretch(1);
    col->addLayout(top);
    col->addSpacing(AppGap::xs());
    col->addWidget(new GradientTile(Lucide::school, 72, content), 0, Qt::AlignHCenter);
    col->addSpacing(AppGap::smMd());
    auto *title = new GradientTitle(QStringLiteral("Kreş Başvurusu"), 26, content);
    title->setAlignment(Qt::AlignHCenter);
    col->addWidget(title);
    col->addSpacing(AppGap::xxs());
    auto *line = text(QStringLiteral("Zivezov Idar ailesine katılın"), [](const AppThemeContext &ctx, const AppTheme::AppColors &c) {
        return ctx.text().bodyMedium.withColor(c.textSecondary);
    }, content);
    line->setAlignment(Qt::AlignHCenter);
    col->addWidget(line);
    col->addSpacing(AppGap::smLg());
    col->addWidget(infoBanner(content));
    col->addSpacing(AppGap::smLg());
    col->addWidget(_registerForm(content));
    col->addSpacing(AppGap::mdLg());
    col->addWidget(stepsBadges(content));
    col->addSpacing(AppGap::smMd());
    col->addWidget(loginPrompt(content));
    col->addStretch(1);
    return scrollOf(content, parent);
}

QWidget *KresRegisterView::_desktop(QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The factors 5 and 6 divide the width between the panel and the form side: a window of 1100
    // gives about 500 and 600. Only the form side scrolls, and the panel stays in place.
    row->addWidget(new BrandPanel(w), 5);

    auto *column = new QWidget;
    // Caps the line length on large screens. The holder below decides where the unused width goes.
    column->setMaximumWidth(560);
    auto *col = new QVBoxLayout(column);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->addWidget(backButton(column));
    top->addStretch(1);
    col->addLayout(top);
    col->addSpacing(AppGap::smLg());
    col->addWidget(text(QStringLiteral("KAYIT"), [](const AppThemeContext &ctx, const AppTheme::AppColors &) {
        return ctx.text().labelMedium.withWeight(800).withLetterSpacing(1.6).withColor(kAccent);
    }, column));
    col->addSpacing(AppGap::xxsXs());
    col->addWidget(text(QStringLiteral("Kreş Başvurusu"), [](const AppThemeContext &ctx, const AppTheme::AppColors &c) {
        return ctx.text().headlineMedium.withWeight(800).withColor(c.textPrimary);
    }, column));
    col->addSpacing(AppGap::xxsXs());
    auto *line = text(QStringLiteral("Aşağıdaki bilgileri eksiksiz doldurun, onayın ardından panelinize erişebilirsiniz."),
                      [](const AppThemeContext &ctx, const AppTheme::AppColors &c) {
                          return ctx.text().bodyMedium.withColor(c.textSecondary);
                      }, column);
    line->setWrap(true);
    col->addWidget(line);
    col->addSpacing(AppGap::smLg());
    col->addWidget(infoBanner(column));
    col->addSpacing(AppGap::smLg());
    col->addWidget(_registerForm(column));
    col->addSpacing(AppGap::mdLg());
    col->addWidget(stepsBadges(column));
    col->addSpacing(AppGap::smMd());
    col->addWidget(loginPrompt(column));

    auto *holder = new QWidget;
    auto *centre = new QHBoxLayout(holder);
    centre->setContentsMargins(AppGap::xl(), AppGap::lgXl(), AppGap::xl(), AppGap::xl());
    centre->addStretch(1);
    auto *v = new QVBoxLayout;
    v->addWidget(column);
    v->addStretch(1);
    // The factor of 100 against 1 on each side gives the column nearly all the width until it
    // reaches its maximum of 560. After that the rest goes to the two sides equally: with 800
    // available, about 120 on each. The stretch under the column keeps it at the top.
    centre->addLayout(v, 100);
    centre->addStretch(1);
    row->addWidget(scrollOf(holder, w), 6);
    return w;
}

// Called by both layouts. What the user has entered lives in the controller and not in these
// widgets, so a newly built form shows the same text, choices and verification state as the one
// before.
QWidget *KresRegisterView::_registerForm(QWidget *parent)
{
    KresRegisterController &c = *_c;
    auto *form = new QWidget(parent);
    form->setObjectName(QStringLiteral("registerForm"));
    // Remembers the form built last, and that is the one _validateForm searches.
    _form = form;
    auto *col = new QVBoxLayout(form);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppGap::smMd());

    const auto field = [form](TextEditingController *ctl, const QString &label, char32_t glyph) {
        auto *f = new AppFormTextField(ctl, label, QString(), form);
        f->setLeading(leadingGlyph(glyph));
        f->setAccent(kAccent);
        // Every field made here is required by default. The two password fields replace this rule
        // further down with their own.
        f->setValidator(&KresRegisterController::zorunlu);
        return f;
    };

    col->addWidget(sectionLabel(QStringLiteral("KURUM BİLGİLERİ"), form));
    col->addWidget(field(&c.kresAdi, QStringLiteral("Kreş Adı"), Lucide::school));

    // Province and district.
    auto *ilSecici = LoadCombo::of<Sehir>(
        nullptr, c.iller, [](const Sehir &s) { return s.sehirAdi; },
        [&c](const QList<Sehir> &list) {
            const std::optional<Sehir> chosen = c.seciliIl();
            // Finds the row of the current choice in a newly loaded list. The test of chosen in
            // the loop condition comes first, so an empty choice is never dereferenced. Id and
            // name must both agree: if the second of three entries matches, the result is 1, and
            // without a match it is -1, meaning no selection.
            for (int i = 0; chosen && i < list.size(); ++i)
                if (list.at(i).sehirId == chosen->sehirId && list.at(i).sehirAdi == chosen->sehirAdi)
                    return i;
            return -1;
        },
        {.name = QStringLiteral("İl"), .retry = [&c] { c.illeriYenile(); }});
    // Works like the province picker but is active only once a province is chosen. Until then its
    // name asks the user to choose one first.
    auto *ilceSecici = LoadCombo::of<Ilce>(
        nullptr, c.ilceler, [](const Ilce &i) { return i.ilceAdi; },
        [&c](const QList<Ilce> &list) {
            const std::optional<Ilce> chosen = c.seciliIlce();
            for (int i = 0; chosen && i < list.size(); ++i)
                if (list.at(i).ilceId == chosen->ilceId && list.at(i).ilceAdi == chosen->ilceAdi)
                    return i;
            return -1;
        },
        {.name = QStringLiteral("Önce il seçin"), .retry = [&c] { c.ilceleriYenile(); },
         .active = [&c] { return c.seciliIl().has_value(); }});
    auto *il = new SecimAlani(QStringLiteral("İl"), Glyph::building, ilSecici, nullptr);
    il->setObjectName(QStringLiteral("ilSecimi"));
    auto *ilce = new SecimAlani(QStringLiteral("Önce il seçin"), Lucide::mapPin, ilceSecici, nullptr);
    ilce->setObjectName(QStringLiteral("ilceSecimi"));
    // The rule reads the choice when it is run, at validation, and not when the form is built. It
    // looks at the controller's value rather than at the combo box, so a row that is merely
    // displayed does not count as chosen.
    il->setRule([&c]() -> std::optional<QString> {
        if (!c.seciliIl.peek())
            return QStringLiteral("İl seçin");
        return std::nullopt;
    });
    ilce->setRule([&c]() -> std::optional<QString> {
        if (!c.seciliIlce.peek())
            return QStringLiteral("İlçe seçin");
        return std::nullopt;
    });
    // Needed for the province only, because its label never changes and setLabel is never called
    // for it. The district gets its placeholder from the effect below.
    il->combo()->setPlaceholderText(QStringLiteral("İl"));
    QObject::connect(ilSecici, &LoadCombo::activated, il, [&c, il](int index) {
        // Fetches the current list again instead of keeping the one that was shown. If there is no
        // value, the list is empty and the bounds check ignores the index. The error is cleared in
        // any case, as the user has just reacted to it.
        const QList<Sehir> list = c.iller.valueOr().value_or(QList<Sehir>());
        il->clearError();
        if (index >= 0 && index < list.size())
            c.ilSecildi(list.at(index));
    });
    QObject::connect(ilceSecici, &LoadCombo::activated, ilce, [&c, ilce](int index) {
        const QList<Ilce> list = c.ilceler.valueOr().value_or(QList<Ilce>());
        ilce->clearError();
        if (index >= 0 && index < list.size())
            c.ilceSecildi(list.at(index));
    });
    // Follows the chosen province: the label asks for a province until there is one and then reads
    // as the district. It changes caption, placeholder and accessible name together.
    effect(ilce, [ilce, &c] {
        ilce->setLabel(c.seciliIl().has_value() ? QStringLiteral("İlçe") : QStringLiteral("Önce il seçin"));
    });
    col->addWidget(new ResponsiveRow(il, ilce, form));

    col->addWidget(field(&c.adres, QStringLiteral("Adres"), Lucide::house));

    col->addWidget(sectionLabel(QStringLiteral("YETKİLİ KİŞİ"), form));
    col->addWidget(field(&c.yetkiliAdi, QStringLiteral("Yetkili Ad Soyad"), Lucide::user));
    auto *mail = new EmailFormField(&c.email, QStringLiteral("E-posta"), form);
    mail->setAccent(kAccent);
    mail->setValidator(&KresRegisterController::emailKurali);
    col->addWidget(mail);
    // Receives the e-mail channel and its code text. The phone block further down is the same
    // widget with the other channel, so the two confirmations run independently and can be done in
    // either order.
    auto *mailBlok = new DogrulamaBlok(c, c.mail, c.mailKod,
                                       {Glyph::atSign, QStringLiteral("E-posta"), QStringLiteral("E-posta Kodu Gönder"),
                                        QStringLiteral("E-posta doğrulandı"), QStringLiteral("E-posta kodu")},
                                       [&c] { return c.mailKoduGonder(); }, [&c] { return c.mailKoduDogrula(); }, form);
    mailBlok->setObjectName(QStringLiteral("mailDogrulama"));
    col->addWidget(mailBlok);
    auto *phone = new PhoneFormField(&c.telefon, true, QStringLiteral("Telefon"), form);
    phone->setAccent(kAccent);
    col->addWidget(phone);
    auto *smsBlok = new DogrulamaBlok(c, c.sms, c.smsKod,
                                      {Glyph::messageSquareText, QStringLiteral("Telefon"), QStringLiteral("SMS Kodu Gönder"),
                                       QStringLiteral("Telefon doğrulandı"), QStringLiteral("Telefon kodu")},
                                      [&c] { return c.smsKoduGonder(); }, [&c] { return c.smsKoduDogrula(); }, form);
    smsBlok->setObjectName(QStringLiteral("smsDogrulama"));
    col->addWidget(smsBlok);

    col->addWidget(sectionLabel(QStringLiteral("GİRİŞ ŞİFRESİ"), form));
    auto *sifre = field(&c.sifre, QStringLiteral("Şifre"), Glyph::lock);
    sifre->setValidator(&KresRegisterController::sifreKurali);
    auto *eye = new EyeButton;
    sifre->setTrailing(eye);
    QObject::connect(eye, &QAbstractButton::clicked, eye, [&c] { c.togglePasswordVisible(); });
    auto *tekrar = field(&c.sifreTekrar, QStringLiteral("Şifre (Tekrar)"), Glyph::lock);
    // Reads the first password at the time of the check. If the user changes the first field after
    // filling in the second, the comparison uses the new text.
    tekrar->setValidator([&c](const QString &v) { return KresRegisterController::sifreTekrarKurali(v, c.sifre.text()); });
    // One flag in the controller drives both fields and the eye button, so the two passwords are
    // always shown or hidden together although only the first field has the button.
    effect(sifre, [&c, sifre, tekrar, eye] {
        const bool visible = c.passwordVisible();
        sifre->lineEdit()->setEchoMode(visible ? QLineEdit::Normal : QLineEdit::Password);
        tekrar->lineEdit()->setEchoMode(visible ? QLineEdit::Normal : QLineEdit::Password);
        eye->setShown(visible);
    });
    col->addWidget(new ResponsiveRow(sifre, tekrar, form));

    auto *submit = new SubmitButton(form);
    submit->setObjectName(QStringLiteral("submitButton"));
    const std::shared_ptr<KresRegisterController> shared = _c;
    // The button stays clickable in every state, so the cases are sorted here. A click during a
    // submission is ignored, which prevents a second application. A click before both channels are
    // verified leads only to the controller's _hatirlat(). Only then is the task started. The
    // lambda holds a shared pointer because the task needs one.
    QObject::connect(submit, &QAbstractButton::clicked, submit, [shared, submit] {
        if (submit->isBusy())
            return;
        if (!submit->isReady()) {
            shared->_hatirlat();
            return;
        }
        shared->spawn(tamamlaTask(shared));
    });
    effect(submit, [&c, submit] {
        // Both channels must be verified: with the e-mail confirmed and the phone still open,
        // ready is false and the button stays grey with its lock.
        const bool ready = c.mail.verified() && c.sms.verified();
        submit->set(ready, c.submitting.busy());
    });
    col->addSpacing(AppGap::xxsXs());
    col->addWidget(submit);
    return form;
}

// The check behind formKey. It covers the fields and the two pickers but not the verification of
// the channels, which the submit button tests before it starts anything. Without a form the answer
// is false, so nothing can be submitted unchecked.
bool KresRegisterView::_validateForm()
{
    if (!_form)
        return false;
    bool ok = AppFormTextField::validateAll(_form);
    // The loop does not stop at the first failure, so all messages appear at once instead of one
    // per attempt. The names must match the object names given in _registerForm: a picker that is
    // not found is skipped and does not make the form invalid.
    for (const char *name : {"ilSecimi", "ilceSecimi"}) {
        auto *picker = dynamic_cast<SecimAlani *>(_form->findChild<QWidget *>(QString::fromLatin1(name)));
        if (picker && !picker->validate())
            ok = false;
    }
    return ok;
}
