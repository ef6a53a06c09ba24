/*
 * Builds the input field from child widgets and paints the buttons, check box, link and logo tile
 * directly, mixing an accent given by the caller with colours looked up from the theme. The field
 * keeps accent, error and focus as members, and every change to one of them ends in restyle(),
 * which turns them into style sheets. The buttons store what their setters receive and read it
 * back in paintEvent(), together with hover, press and focus. PublicArtwork draws a substitute
 * picture from a seed, and Entrance lends widgets a temporary effect driven by an animation.
 */
#include "app/modules/ortak/auth/widgets/auth_widgets.h"

#include "app/core/a11y/text_scaler_scope.h"
#include "app/core/preferences/user_preferences.h"
#include "app/core/theme/app_assets.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/role_color_scheme.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/kit/app_gap.h"
#include "platform/a11y/a11y.h"
#include "platform/reactive/di.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGraphicsEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Setting a style sheet polishes the widget and its children again even when the text is the
// same; a theme change that leaves the field's colours as they were costs nothing.
void setSheet(QWidget *widget, const QString &sheet)
{
    if (widget->styleSheet() != sheet) widget->setStyleSheet(sheet);
}

// Draws one glyph of the outline font, centred.
class GlyphView : public QWidget {
public:
    GlyphView(char32_t icon, double size, QWidget *parent) : QWidget(parent), _icon(icon), _size(size)
    {
        // The widget is four pixels larger than the glyph: size 18 gives a 22 by 22 square with
        // the glyph centred in it.
        setFixedSize(int(size) + 4, int(size) + 4);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setColor(const QColor &c)
    {
        _color = c;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        AppIcons::paint(p, QRectF(rect()), _icon, _color, _size);
    }

private:
    char32_t _icon;
    double _size;
    // Only a starting value; the field's restyle() sets the real colour at the end of its
    // constructor.
    QColor _color = AppTheme::AppColors::light().textTertiary;
};

// Fades and raises what it is set on; removed when the entrance ends.
class RiseEffect : public QGraphicsEffect {
public:
    explicit RiseEffect(int rise) : _rise(rise) {}
    void setProgress(double t)
    {
        _t = t;
        update();
    }

protected:
    void draw(QPainter *painter) override
    {
        // At progress 0 nothing is drawn, so a widget waiting for its turn is invisible but keeps
        // its place in the layout.
        if (_t <= 0)
            return;
        QPoint offset;
        const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::PadToEffectiveBoundingRect);
        painter->save();
        painter->setOpacity(_t);
        // The offset shrinks as the opacity grows: with a rise of 14, progress 0.25 draws the
        // widget 10.5 pixels low and progress 1 draws it in place.
        painter->drawPixmap(offset + QPointF(0, (1.0 - _t) * _rise), pixmap);
        painter->restore();
    }

private:
    int _rise;
    double _t = 0;
};

} // namespace

// The style function is moved into the closure, so the text does not depend on the caller's copy.
// The palette is looked up from the context on each call rather than captured, so the colours
// follow the theme that the context stands for.
AppText *authText(const QString &value, AuthTextStyle style, QWidget *parent)
{
    auto *t = new AppText(value, [style = std::move(style)](const AppThemeContext &ctx) {
        return style(ctx, AppTheme::AppColors::of(ctx));
    }, parent);
    t->setAccessibleName(value);
    return t;
}

void AuthPageBackground::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), AppTheme::AppColors::of(this).background);
}

// ---------------------------------------------------------------------------------------------

AuthTextField::AuthTextField(const QString &label, char32_t icon, QWidget *parent)
    : QWidget(parent), _label(label), _icon(icon), _accent(RoleColorScheme::kres().primary)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppGap::xxsXs());

    _labelText = new AppText(label, [](const AppThemeContext &t) {
        return t.text().labelMedium.withWeight(600).withColor(t.colors().textSecondary);
    }, this);
    column->addWidget(_labelText);

    _box = new QFrame(this);
    // The object names are the selectors of the style sheets in restyle(); renaming one here
    // without changing it there loses the styling. They also keep the box's border from spreading
    // to other frames inside it.
    _box->setObjectName(QStringLiteral("authFieldBox"));
    _box->setMinimumHeight(50);
    auto *row = new QHBoxLayout(_box);
    row->setContentsMargins(AppGap::smMd(), 0, AppGap::xxsXs(), 0);
    row->setSpacing(AppGap::xsSm());
    auto *glyph = new GlyphView(icon, 18, _box);
    // Kept as a plain QWidget because GlyphView is local to this source file. restyle() casts it
    // back without a check, so nothing but a GlyphView may be stored here.
    _iconView = glyph;
    row->addWidget(glyph, 0, Qt::AlignVCenter);

    _edit = new QLineEdit(_box);
    _edit->setObjectName(QStringLiteral("authFieldEdit"));
    _edit->setAccessibleName(label);
    _edit->setFrame(false);
    _edit->setMinimumHeight(44);
    // Focus goes to the inner line edit, not to this widget, so its focus events have to be
    // watched to colour the box around it.
    _edit->installEventFilter(this);
    row->addWidget(_edit, 1);
    column->addWidget(_box);

    _errorText = new AppText(QString(), [](const AppThemeContext &t) {
        return t.text().labelSmall.withWeight(600).withColor(t.colors().danger.shade600);
    }, this);
    _errorText->setWrap(true);
    _errorText->hide();
    column->addWidget(_errorText);
    // Must stay last: restyle() uses the box, the line edit and the icon view, which have no value
    // until they are created above.
    restyle();
}

void AuthTextField::setAccent(const QColor &accent)
{
    _accent = accent;
    restyle();
}

void AuthTextField::setHint(const QString &hint)
{
    _edit->setPlaceholderText(hint);
}

void AuthTextField::setObscured(bool obscured)
{
    // The echo mode is the only record of this state, and isObscured() reads it back from there. A
    // field without a toggle still changes its echo mode; the cast below then yields null and the
    // button part is skipped.
    _edit->setEchoMode(obscured ? QLineEdit::Password : QLineEdit::Normal);
    if (auto *t = qobject_cast<AppIconButton *>(_toggle)) {
        // The crossed-out eye while the text is hidden.
        t->setIcon(obscured ? AuthIcons::eyeOff : AuthIcons::eye);
        t->setTip(obscured ? QStringLiteral("Şifreyi göster") : QStringLiteral("Şifreyi gizle"));
    }
}

void AuthTextField::addObscureToggle()
{
    // A second call keeps the first button, so a click is not reported twice.
    if (_toggle)
        return;
    auto *button = new AppIconButton(AuthIcons::eyeOff, QStringLiteral("Şifreyi göster"), 18, 38, _box);
    button->setObjectName(QStringLiteral("obscureToggle"));
    button->setCornerRadius(19);
    _toggle = button;
    _box->layout()->addWidget(button);
    // A click only emits toggleClicked(); the field does not flip itself. The listener decides and
    // calls setObscured(), which changes the text and the button together.
    connect(button, &QAbstractButton::clicked, this, &AuthTextField::toggleClicked);
    // Applies the current state once more to bring the new button in line with it. The button is
    // created with the crossed-out eye, which would be wrong on a field whose text is still shown.
    setObscured(isObscured());
}

void AuthTextField::setPrefixWidget(QWidget *prefix)
{
    // The cast holds because the constructor gives the box a QHBoxLayout.
    auto *row = static_cast<QHBoxLayout *>(_box->layout());
    prefix->setParent(_box);
    // Inserting at the line edit's own index puts the prefix between icon and text: the edit moves
    // from index 1 to 2. An earlier prefix is not removed; a second one lands between it and the
    // edit.
    row->insertWidget(row->indexOf(_edit), prefix, 0, Qt::AlignVCenter);
}

// An empty message clears the error: the line is hidden, its accessible name emptied and the
// border goes back to its normal or focused colour.
void AuthTextField::setError(const QString &message)
{
    _error = message;
    _errorText->setText(message);
    _errorText->setVisible(!message.isEmpty());
    _errorText->setAccessibleName(message);
    // Read with the field, not only as a text of its own further down the page.
    A11y::setFieldMessage(_edit, message);
    restyle();
}

bool AuthTextField::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == _edit && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
        _focused = e->type() == QEvent::FocusIn;
        restyle();
    }
    // The event is only observed, not consumed, so the line edit still handles its own focus
    // change.
    return QWidget::eventFilter(watched, e);
}

bool AuthTextField::event(QEvent *e)
{
    // Polish: the theme of its place in the page, which it may have joined after it was built.
    if (e->type() == AppThemeContext::themeChangeEvent() || e->type() == QEvent::Polish)
        restyle();
    return QWidget::event(e);
}

// Derives the whole look from theme, accent, error and focus, and can be called at any time after
// construction. The sheets are set on the box and the edit, not on this widget, and setSheet()
// drops unchanged ones, so calling this while the widget is being polished does not start another
// round.
void AuthTextField::restyle()
{
    const AppThemeContext t(this);
    const auto &c = AppTheme::AppColors::of(this);
    const QColor fill = t.isDark() ? c.surfaceVariant : c.surfaceSoft;
    // An error decides the colour ahead of focus, while focus alone decides the width below. A
    // focused field with an error therefore has a 2 pixel red border, and an unfocused one a 1
    // pixel red border.
    QColor border = _error.isEmpty() ? c.border : t.colors().danger.shade500;
    if (_focused && _error.isEmpty())
        border = _accent;
    setSheet(_box, QStringLiteral("QFrame#authFieldBox { background: %1; border: %2px solid %3; border-radius: 14px; }")
                            .arg(fill.name(QColor::HexArgb))
                            .arg(_focused ? 2 : 1)
                            .arg(border.name(QColor::HexArgb)));
    // The two-argument arg() fills %1 and %2 in one pass and the next call fills %3, although %3
    // stands before %2 in the text. HexArgb is needed to keep the alpha: the default colour name
    // would turn the 35 percent selection tint into a solid one.
    setSheet(_edit, QStringLiteral("QLineEdit#authFieldEdit { background: transparent; border: none; padding: 0;"
                                        " color: %1; font-size: %3px; selection-background-color: %2; }")
                             .arg(c.textPrimary.name(QColor::HexArgb), withAlpha(_accent, 0.35).name(QColor::HexArgb))
                             .arg(qRound(t.textSize(15))));
    static_cast<GlyphView *>(_iconView)->setColor(_focused ? _accent : c.textTertiary);
}

// ---------------------------------------------------------------------------------------------

AuthPrimaryButton::AuthPrimaryButton(const QString &label, QWidget *parent) : HoverButton(parent)
{
    setFocusRing(false);   // draws its own focus mark
    setText(label);
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _spin.setStartValue(0.0);
    _spin.setEndValue(360.0);
    _spin.setDuration(900);
    // Loops without end; setBusy(false) is what stops it. One turn takes 900 milliseconds, and
    // each step stores the angle and asks for a repaint.
    _spin.setLoopCount(-1);
    connect(&_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _angle = v.toDouble();
        update();
    });
}

void AuthPrimaryButton::setColors(const QList<QColor> &colors)
{
    // An empty list is ignored. As the member starts with one colour, the list is never empty and
    // paintEvent() always has something to fill with.
    if (!colors.isEmpty())
        _colors = colors;
    update();
}

void AuthPrimaryButton::setBusy(bool busy)
{
    // Repeating the current state does nothing, so the spinner does not jump back to its start.
    if (_busy == busy)
        return;
    _busy = busy;
    // Disabling blocks further clicks while work is under way. Leaving the busy state enables the
    // button again, whatever its enabled state was before.
    setEnabled(!busy);
    setCursor(busy ? Qt::ArrowCursor : Qt::PointingHandCursor);
    if (busy)
        _spin.start();
    else
        _spin.stop();
    update();
}

QSize AuthPrimaryButton::sizeHint() const
{
    // The font must be the one paintEvent() uses, or the measured width is wrong. The extra 48
    // pixels also hold a trailing icon, which takes 26 of them (a gap of 8 and an icon of 18).
    const QFontMetrics fm(AppFonts::ui(16, 700));
    return {fm.horizontalAdvance(text()) + 48, _height};
}

QSize AuthPrimaryButton::minimumSizeHint() const
{
    return {120, _height};
}

void AuthPrimaryButton::paintEvent(QPaintEvent *)
{
    const AppColors &tc = AppThemeContext(this).colors();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath path;
    path.addRoundedRect(r, 14, 14);
    QBrush brush;
    // Two colours give a diagonal gradient and any further ones are ignored; a single colour gives
    // a flat fill.
    if (_colors.size() >= 2) {
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, _colors[0]);
        g.setColorAt(1, _colors[1]);
        brush = g;
    } else {
        brush = _colors.value(0);
    }
    p.fillPath(path, brush);
    // The shade uses alpha 40 while pressed and fades in up to 22 on hover: half-way through the
    // hover it is 11. Pressing ignores the hover amount, so a press by keyboard shows at full
    // strength too.
    if (!_busy && (isDown() || hoverAmount() > 0))
        p.fillPath(path, withAlpha8(tc.shadow, int((isDown() ? 40 : 22) * (isDown() ? 1.0 : hoverAmount()))));
    if (_busy) {
        p.fillPath(path, withAlpha8(tc.onPrimary, 40));
        const double d = 22;
        const QRectF arc(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
        p.setPen(QPen(withAlpha8(tc.onPrimary, 90), 2.6));
        p.drawEllipse(arc);
        p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. The negative
        // start makes the 100 degree arc turn clockwise: at angle 90 it starts at six o'clock.
        p.drawArc(arc, int(-_angle * 16), 100 * 16);
        // Leaves before the focus mark and the label, so a busy button shows the spinner alone.
        return;
    }
    if (hasFocus()) {
        p.setPen(QPen(withAlpha8(tc.onPrimary, 160), 1.5));
        p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 11, 11);
    }
    p.setPen(Qt::white);
    p.setFont(AppFonts::ui(16, 700));
    if (_trailing) {
        const QFontMetricsF fm(p.font());
        // Text, gap and icon are centred as one group. A text 100 wide gives 126, so it starts 63
        // pixels left of the centre and the icon begins 108 pixels after that start.
        const double w = fm.horizontalAdvance(text()) + 8 + 18;
        const double x = r.center().x() - w / 2;
        p.drawText(QRectF(x, r.top(), w, r.height()), Qt::AlignLeft | Qt::AlignVCenter, text());
        AppIcons::paint(p, QRectF(x + w - 18, r.center().y() - 9, 18, 18), _trailing, Qt::white, 18);
    } else {
        p.drawText(r, Qt::AlignCenter, text());
    }
}

// ---------------------------------------------------------------------------------------------

AuthCheckBox::AuthCheckBox(const QString &label, QWidget *parent) : HoverButton(parent)
{
    setFocusRing(false);   // draws its own focus mark
    setText(label);
    setAccessibleName(label);
    // Being checkable, the button flips its own state on a click; as box and label belong to one
    // widget, the whole area counts.
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
}

QSize AuthCheckBox::sizeHint() const
{
    const QFontMetrics fm(AppFonts::ui(14, 500));
    // The label starts at x 31 in paintEvent() (box edge 21 plus 10), so this width leaves 5
    // pixels free after it.
    return {22 + 10 + fm.horizontalAdvance(text()) + 4, 30};
}

void AuthCheckBox::paintEvent(QPaintEvent *)
{
    const auto &c = AppTheme::AppColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(1, (height() - 20) / 2.0, 20, 20);
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(_accent);
        p.drawRoundedRect(box, 6, 6);
        AppIcons::paint(p, box, AuthIcons::check, Qt::white, 14);
    } else {
        p.setPen(QPen(hoverAmount() > 0 ? _accent : c.border, 1.6));
        p.setBrush(Qt::NoBrush);
        // Pulled in by half the 1.6 pen width, so the outline's outer edge matches the filled box
        // and checking does not change its size.
        p.drawRoundedRect(box.adjusted(0.8, 0.8, -0.8, -0.8), 6, 6);
    }
    if (hasFocus()) {
        p.setPen(QPen(withAlpha(_accent, 0.5), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(-3, -3, 3, 3), 8, 8);
    }
    p.setPen(c.textSecondary);
    p.setFont(AppFonts::ui(14, 500));
    p.drawText(QRectF(box.right() + 10, 0, width() - box.right() - 10, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}

// ---------------------------------------------------------------------------------------------

AuthLinkButton::AuthLinkButton(const QString &label, QWidget *parent) : HoverButton(parent)
{
    setFocusRing(false);   // draws its own focus mark
    setText(label);
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
}

// Shared by sizeHint() and paintEvent(), so that the measured and the drawn text agree.
QFont AuthLinkButton::font_() const
{
    QFont f = AppFonts::ui(_px, _bold ? 700 : 500);
    return f;
}

QSize AuthLinkButton::sizeHint() const
{
    const QFontMetrics fm(font_());
    return {fm.horizontalAdvance(text()) + 8 + (_trailing ? int(_px) + 6 : 0), fm.height() + 10};
}

void AuthLinkButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor color = _accent;
    if (!isEnabled())
        color.setAlphaF(0.45);
    QFont f = font_();
    // An underline cannot fade like a colour, so it switches on once the hover is more than
    // half-way in. A disabled link shows one only when it was set to be underlined permanently.
    f.setUnderline(_underline || (isEnabled() && hoverAmount() > 0.5));
    p.setFont(f);
    p.setPen(color);
    const QFontMetricsF fm(f);
    const double tw = fm.horizontalAdvance(text());
    const double total = tw + (_trailing ? _px + 6 : 0);
    // With 14 pixel text 80 wide and a trailing icon the total is 100; in a width of 120 the text
    // starts at 10 and the icon runs from 96 to 110.
    const double x = (width() - total) / 2.0;
    p.drawText(QRectF(x, 0, tw + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    if (_trailing)
        AppIcons::paint(p, QRectF(x + tw + 6, (height() - _px) / 2.0, _px, _px), _trailing, color, _px);
    if (hasFocus()) {
        p.setPen(QPen(withAlpha(_accent, 0.5), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
}

// ---------------------------------------------------------------------------------------------

RoundIconButton::RoundIconButton(char32_t icon, const QString &name, int size, QWidget *parent)
    : HoverButton(parent), _icon(icon), _size(size)
{
    setFocusRing(false);   // draws its own focus mark
    setTip(name);
    setAccessibleName(name);
    setFixedSize(size, size);
    setFocusPolicy(Qt::StrongFocus);
}

void RoundIconButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto &c = AppTheme::AppColors::of(this);
    // An invalid colour means that none was set; the theme's text colour then serves, at 6 percent
    // for the disc and in full for the icon.
    QColor fill = _fill.isValid() ? _fill : withAlpha(c.textPrimary, 0.06);
    // Hover raises the fill's own alpha: 0.06 goes towards 0.06 * 1.9 + 0.04 = 0.154. The cap at
    // 1.0 keeps the alpha valid, and an already opaque fill does not change.
    if (hoverAmount() > 0)
        fill = lerpColor(fill, withAlpha(fill, std::min(1.0, fill.alphaF() * 1.9 + 0.04)), hoverAmount());
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    if (hasFocus()) {
        p.setPen(QPen(withAlpha(_iconColor.isValid() ? _iconColor : c.textPrimary, 0.5), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
    }
    AppIcons::paint(p, QRectF(rect()), _icon, _iconColor.isValid() ? _iconColor : c.textPrimary, _size * 0.46);
}

// ---------------------------------------------------------------------------------------------

WidthSwitch::WidthSwitch(double breakpoint, Builder narrow, Builder wide, QWidget *parent)
    : ResponsiveSwitcher([breakpoint](double w) { return w < breakpoint ? 0 : 1; }, parent),
      _narrow(std::move(narrow)), _wide(std::move(wide))
{
}

QWidget *WidthSwitch::build(int key)
{
    // The constructor's rule yields 0 below the breakpoint and 1 from it on: with a breakpoint of
    // 600, a width of 599.5 is narrow and 600 is wide. The builders receive this switch as their
    // argument.
    return key == 1 ? _wide(this) : _narrow(this);
}

LogoTile::LogoTile(int size, int radius, QWidget *parent) : QWidget(parent), _size(size), _radius(radius)
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LogoTile::paintEvent(QPaintEvent *)
{
    // Drawn once per size: the tile often lies over a moving picture, which repaints it with
    // every frame.
    QPainter p(this);
    // Draw with q here, not with p. The drawing depends on size and radius, which stay as
    // constructed.
    _cache.paint(this, p, QString(), [this](QPainter &q) {
        q.setRenderHint(QPainter::Antialiasing);
        q.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        q.setPen(Qt::NoPen);
        q.setBrush(Qt::white);
        q.drawRoundedRect(r, _radius, _radius);
        const QPixmap logo = AppAssets::pixmap(QStringLiteral("assets/images/logo.png"));
        // The margin grows with the tile but is at least 3 pixels: 40 gives 5.6, while 20 would
        // give 2.8 and so takes 3.
        const double inset = std::max(3.0, _size * 0.14);
        const QRectF inner = r.adjusted(inset, inset, -inset, -inset);
        if (!logo.isNull()) {
            // Fits the logo inside without distortion: 200 by 100 in a 28 by 28 space becomes 28
            // by 14, centred by the next line.
            const QSizeF fitted = QSizeF(logo.size()).scaled(inner.size(), Qt::KeepAspectRatio);
            const QRectF target(inner.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
            q.drawPixmap(target, logo, QRectF(logo.rect()));
        } else {
            AppIcons::paint(q, inner, 0xE2CD, RoleColorScheme::kres().primary, inner.width() * 0.8);
        }
    });
}

// ---------------------------------------------------------------------------------------------

QImage PublicArtwork::scene(const QList<QColor> &gradient, char32_t icon, const QSize &size, quint32 seed)
{
    // The picture belongs to no widget, so the theme is looked up without one.
    const AppColors &tc = AppThemeContext(nullptr).colors();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(QPointF(0, 0), QSizeF(size));
    QLinearGradient g(r.topLeft(), r.bottomRight());
    // Missing colours are filled in: an empty list gives the default role's two tones, and a
    // single colour is used at both ends, which makes a flat background. This fill must come first
    // and cover everything, as a new QImage starts with undefined pixels.
    g.setColorAt(0, gradient.value(0, RoleColorScheme::kres().primary));
    g.setColorAt(1, gradient.value(1, gradient.value(0, RoleColorScheme::kres().primaryLight)));
    p.fillRect(r, g);

    // A fixed seed repeats the same sequence of numbers. Adding, removing or moving a draw changes
    // everything drawn after it.
    QRandomGenerator random(seed);
    const auto uniform = [&random](double a, double b) { return a + (b - a) * random.generateDouble(); };
    // Sizes are measured against the shorter side, so the motifs keep their proportions in any
    // format. At 1200 by 1400 the unit is 1200 and a light has a radius of 300 to 660.
    const double unit = std::min(r.width(), r.height());

    // Soft light.
    for (int i = 0; i < 4; ++i) {
        const QPointF c(uniform(0, r.width()), uniform(0, r.height()));
        const double radius = uniform(0.25, 0.55) * unit;
        QRadialGradient light(c, radius);
        light.setColorAt(0, withAlpha8(tc.onPrimary, int(uniform(28, 52))));
        light.setColorAt(1, withAlpha8(tc.onPrimary, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(light);
        p.drawEllipse(c, radius, radius);
    }

    // A field of small dots in one corner.
    const QPointF dotsAt(uniform(0.05, 0.5) * r.width(), uniform(0.05, 0.4) * r.height());
    // No pen is set because the lights above left it off. At a unit of 1200 the dots are 42 pixels
    // apart with a radius of 5.4.
    p.setBrush(withAlpha8(tc.onPrimary, 34));
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 9; ++col)
            p.drawEllipse(dotsAt + QPointF(col * unit * 0.035, row * unit * 0.035), unit * 0.0045, unit * 0.0045);

    // Toy shapes: circles, rounded blocks, rings and triangles, filled or outlined.
    for (int i = 0; i < 22; ++i) {
        // Centres may lie up to 5 percent outside the picture, so some shapes are cut by its edge.
        const QPointF c(uniform(-0.05, 1.05) * r.width(), uniform(-0.05, 1.05) * r.height());
        const double s = uniform(0.03, 0.12) * unit;
        const int kind = int(random.bounded(4));
        // On average one shape in three is an outline.
        const bool outline = random.bounded(3) == 0;
        const QColor tone(255, 255, 255, int(uniform(22, 52)));
        // Saved for each shape, or the shifts and rotations would add up from one to the next.
        p.save();
        p.translate(c);
        p.rotate(uniform(-30, 30));
        if (outline) {
            p.setPen(QPen(tone, std::max(2.0, s * 0.09)));
            p.setBrush(Qt::NoBrush);
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(tone);
        }
        const QRectF box(-s / 2, -s / 2, s, s);
        switch (kind) {
        case 0:
            p.drawEllipse(box);
            break;
        case 1:
            p.drawRoundedRect(box, s * 0.26, s * 0.26);
            break;
        case 2: {
            QPainterPath tri;
            tri.moveTo(0, -s / 2);
            tri.lineTo(s / 2, s / 2);
            tri.lineTo(-s / 2, s / 2);
            tri.closeSubpath();
            p.drawPath(tri);
            break;
        }
        default:
            // Rings are outlined in every case, so this replaces the pen and brush chosen above
            // with a thicker line.
            p.setPen(QPen(tone, std::max(2.0, s * 0.16)));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(box.adjusted(s * 0.1, s * 0.1, -s * 0.1, -s * 0.1));
            break;
        }
        p.restore();
    }

    // The role's icon, large and faint.
    if (icon) {
        p.save();
        const double s = unit * 0.56;
        p.translate(r.width() * 0.62, r.height() * 0.46);
        p.rotate(-8);
        AppIcons::paint(p, QRectF(-s / 2, -s / 2, s, s), icon, withAlpha8(tc.onPrimary, 30), s);
        p.restore();
    }
    // The painter has to let go of the image before it is handed out.
    p.end();
    return image;
}

QImage PublicArtwork::photoOr(const QString &asset, const QList<QColor> &gradient, char32_t icon, quint32 seed)
{
    const QPixmap photo = AppAssets::pixmap(asset);
    if (!photo.isNull())
        return photo.toImage();
    // The substitute has a fixed size while a photo keeps its own, so callers cannot count on
    // particular dimensions.
    return scene(gradient, icon, QSize(1200, 1400), seed);
}

// ---------------------------------------------------------------------------------------------

bool Entrance::motionReduced(const QWidget *context)
{
    if (AppThemeContext(context).prefersReducedMotion())
        return true;
    // Either source is enough to stop the motion. When no preferences are registered, the
    // platform's answer alone decides.
    if (auto *prefs = UserPreferencesController::registered())
        return prefs->reduceMotion.peek();
    return false;
}

void Entrance::stagger(const QList<QWidget *> &widgets, int stepMs, int durationMs, int rise)
{
    // The first widget answers for the whole list. Leaving before any effect is set matters: the
    // widgets then simply stay visible.
    if (widgets.isEmpty() || motionReduced(widgets.first()))
        return;
    // Null entries take up no step. With the default times three widgets start at 0, 90 and 180
    // milliseconds, and the last ends at 600.
    int delay = 0;
    for (QWidget *w : widgets) {
        if (!w)
            continue;
        auto *effect = new RiseEffect(rise);
        // The widget takes ownership of the effect and drops any earlier one. The effect starts at
        // progress 0, so the widget disappears at once and not only when its delay is over.
        w->setGraphicsEffect(effect);
        auto *anim = new QVariantAnimation(w);
        anim->setStartValue(0.0);
        anim->setEndValue(1.0);
        anim->setDuration(durationMs);
        anim->setEasingCurve(QEasingCurve::OutCubic);
        QPointer<QWidget> guard(w);
        // The effect is the connection's context object: if it is deleted early, the connection
        // goes with it and the captured pointer is not used again.
        QObject::connect(anim, &QVariantAnimation::valueChanged, effect,
                         [effect](const QVariant &v) { effect->setProgress(v.toDouble()); });
        QObject::connect(anim, &QVariantAnimation::finished, w, [guard] {
            if (guard)
                guard->setGraphicsEffect(nullptr);
        });
        // The animation is a child of the widget and the context of the timer, so a widget
        // destroyed during its delay takes the pending start with it. Once run, the animation
        // deletes itself.
        QTimer::singleShot(delay, anim, [anim] { anim->start(QAbstractAnimation::DeleteWhenStopped); });
        delay += stepMs;
    }
}
