#pragma once
// The form parts of the public pages (login and password reset): a labelled field with an
// icon and an error line, the role-coloured main button with its busy spinner, a check box,
// a text link and the round back arrow. Painted here so that they take the page's role colour
// rather than the theme's.
#include "app/core/theme/app_theme.h"
#include "app/core/theme/role_color_scheme.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/static_paint_cache.h"

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QVariantAnimation>

#include <functional>

class QLabel;
class AppText;

// Icons of the outline font used by the public pages beyond the shared glyph table.
namespace AuthIcons {
inline constexpr char32_t user = 0xE19E;
inline constexpr char32_t lock = 0xE10E;
inline constexpr char32_t eye = 0xE0BE;
inline constexpr char32_t eyeOff = 0xE0BF;
inline constexpr char32_t mail = 0xE112;
inline constexpr char32_t smartphone = 0xE166;
inline constexpr char32_t arrowLeft = 0xE04C;
inline constexpr char32_t arrowRight = 0xE04D;
inline constexpr char32_t check = 0xE070;
inline constexpr char32_t keyRound = 0xE4A7;
} // namespace AuthIcons

// A text of the public pages, styled from the theme and its warm palette; its accessible name
// is the text.
using AuthTextStyle = std::function<TextStyle(const AppThemeContext &, const AppTheme::AppColors &)>;
AppText *authText(const QString &value, AuthTextStyle style, QWidget *parent);

// The public pages' background: the warm palette's page colour.
class AuthPageBackground : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override;
};

// A rounded input with a leading icon, an optional trailing button and an error line below.
class AuthTextField : public QWidget {
    Q_OBJECT
public:
    AuthTextField(const QString &label, char32_t icon, QWidget *parent = nullptr);

    QLineEdit *edit() const { return _edit; }
    QString text() const { return _edit->text(); }
    void setText(const QString &text) { _edit->setText(text); }
    QString label() const { return _label; }
    void setAccent(const QColor &accent);
    void setHint(const QString &hint);

    // Password fields: dots while obscured; `withToggle` adds the eye button.
    void setObscured(bool obscured);
    bool isObscured() const { return _edit->echoMode() == QLineEdit::Password; }
    void addObscureToggle();
    HoverButton *toggleButton() const { return _toggle; }

    // A widget placed before the text (the telephone prefix).
    void setPrefixWidget(QWidget *prefix);

    void setError(const QString &message);
    QString error() const { return _error; }

Q_SIGNALS:
    void toggleClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    bool event(QEvent *e) override;

private:
    void restyle();

    QString _label;
    char32_t _icon;
    QColor _accent;
    QString _error;
    QFrame *_box;
    QWidget *_iconView;
    QLineEdit *_edit;
    HoverButton *_toggle = nullptr;
    AppText *_labelText;
    AppText *_errorText;
    bool _focused = false;
};

// The full-width main button of a step: role colour (or gradient), white label, a spinning
// circle instead of the label while busy (and disabled then).
class AuthPrimaryButton : public HoverButton {
    Q_OBJECT
public:
    AuthPrimaryButton(const QString &label, QWidget *parent = nullptr);
    void setColors(const QList<QColor> &colors);   // one colour, or a gradient of two
    void setBusy(bool busy);
    bool isBusy() const { return _busy; }
    void setTrailingIcon(char32_t icon) { _trailing = icon; update(); }
    void setHeight(int h) { _height = h; updateGeometry(); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QList<QColor> _colors{RoleColorScheme::kres().primary};
    bool _busy = false;
    char32_t _trailing = 0;
    int _height = 50;
    double _angle = 0;
    QVariantAnimation _spin;
};

// A check box with its label; the label flips it too.
class AuthCheckBox : public HoverButton {
    Q_OBJECT
public:
    AuthCheckBox(const QString &label, QWidget *parent = nullptr);
    void setAccent(const QColor &c) { _accent = c; update(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor _accent = RoleColorScheme::kres().primary;
};

// A text button in the accent colour, underlined while hovered.
class AuthLinkButton : public HoverButton {
    Q_OBJECT
public:
    AuthLinkButton(const QString &label, QWidget *parent = nullptr);
    void setAccent(const QColor &c) { _accent = c; update(); }
    void setPixelSize(double px) { _px = px; updateGeometry(); }
    void setBold(bool bold) { _bold = bold; updateGeometry(); }
    void setUnderlined(bool on) { _underline = on; update(); }
    void setTrailingIcon(char32_t icon) { _trailing = icon; updateGeometry(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QFont font_() const;
    QColor _accent = RoleColorScheme::kres().primary;
    double _px = 14;
    bool _bold = true;
    bool _underline = false;
    char32_t _trailing = 0;
};

// A round button with an icon: the back arrow of the public pages, the close button of the
// about page.
class RoundIconButton : public HoverButton {
    Q_OBJECT
public:
    RoundIconButton(char32_t icon, const QString &name, int size = 42, QWidget *parent = nullptr);
    void setColors(const QColor &fill, const QColor &icon) { _fill = fill; _iconColor = icon; update(); }
    QSize sizeHint() const override { return {_size, _size}; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    char32_t _icon;
    int _size;
    QColor _fill;
    QColor _iconColor;
};

// Builds its one child from the narrow builder below `breakpoint` logical pixels of width and
// from the wide one from there on; rebuilds only when that side changes.
#include "app/core/responsive/responsive_layout.h"

class WidthSwitch : public ResponsiveSwitcher {
    Q_OBJECT
public:
    WidthSwitch(double breakpoint, Builder narrow, Builder wide, QWidget *parent = nullptr);
    bool isWide() const { return currentKey() == 1; }

protected:
    QWidget *build(int key) override;

private:
    Builder _narrow, _wide;
};

// A logo tile: the bundled logo on a white rounded square (a child-care glyph when the logo
// is missing).
class LogoTile : public QWidget {
    Q_OBJECT
public:
    LogoTile(int size, int radius, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    int _size;
    int _radius;
    StaticPaintCache _cache;
};

// The picture of a public page when its photo is not in the bundle: the role's gradient with
// soft light, scattered toy shapes and the role's icon, drawn once for the given size.
namespace PublicArtwork {
QImage scene(const QList<QColor> &gradient, char32_t icon, const QSize &size, quint32 seed);
// The photo of `asset` when the bundle has it, otherwise the scene above.
QImage photoOr(const QString &asset, const QList<QColor> &gradient, char32_t icon, quint32 seed);
} // namespace PublicArtwork

// Staggered entrance: each widget fades in and rises a few pixels, one after another.
namespace Entrance {
// Nothing moves when motion is reduced (the platform's setting or the user's preference).
bool motionReduced(const QWidget *context);
void stagger(const QList<QWidget *> &widgets, int stepMs = 90, int durationMs = 420, int rise = 14);
} // namespace Entrance
