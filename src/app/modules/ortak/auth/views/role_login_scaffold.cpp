/*
 * Shows a role's login page, as a photo beside the form on wide windows and as a single column on
 * narrow ones, and runs the sign-in from it. The form is built once; buildDesktop() and
 * buildMobile() move that same widget into their page, and takeBackForm() takes it out before the
 * page is discarded, so typed text survives a change of layout. The login button and Enter in the
 * password field both start submit(), which validates, stores the remembered identifier, awaits
 * the configured callback and then lifts the busy state if the page still exists.
 */
#include "app/modules/ortak/auth/views/role_login_scaffold.h"

#include "app/core/theme/app_assets.h"
#include "app/core/theme/app_elevation.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/decorative_surfaces.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/static_paint_cache.h"
#include "app/modules/ortak/auth/widgets/auth_widgets.h"
#include "platform/log/dev_log.h"
#include "platform/reactive/async.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"
#include "platform/storage/preferences.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include "app/routes/core/app_routes.h"

namespace {

constexpr int kFormMaxWidth = 420;

// The form column of both layouts: no margins or spacing, and the round back arrow to role
// selection on top.
std::pair<QVBoxLayout *, RoundIconButton *> backColumn(QWidget *column)
{
    auto *col = new QVBoxLayout(column);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto *back = new RoundIconButton(AuthIcons::arrowLeft, QStringLiteral("Geri"), 42, column);
    back->setObjectName(QStringLiteral("backButton"));
    QObject::connect(back, &QAbstractButton::clicked, back, [] { backToRoleSelection(); });
    col->addWidget(back, 0, Qt::AlignLeft);
    return {col, back};
}

// A scrolling column, centred, at most `maxWidth` wide.
QScrollArea *centredScroll(QWidget *column, int maxWidth, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    makePlainScrollArea(scroll);
    // Made without a parent: setWidget() below hands it to the scroll area, which then owns it
    // together with the column inside.
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(AppGap::lg(), AppGap::lg(), AppGap::lg(), AppGap::lg());
    row->addStretch(1);
    column->setMaximumWidth(maxWidth);
    column->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto *vbox = new QVBoxLayout;
    // The stretches above and below centre a short column vertically and shrink to nothing when
    // the content is taller than the view.
    vbox->addStretch(1);
    vbox->addWidget(column);
    vbox->addStretch(1);
    // The weight of 100 against 1 and 1 gives the column nearly the whole width until its maximum
    // stops it. With 408 pixels between the margins it gets about 400; with 1000 and a maximum of
    // 420 it gets 420, and the two sides share the rest at 290 each.
    row->addLayout(vbox, 100);
    row->addStretch(1);
    scroll->setWidget(holder);
    holder->setAutoFillBackground(false);   // setWidget turned it on
    return scroll;
}

// The role tile of the narrow layout: the role gradient with a soft shadow and the role icon.
class RoleTile : public QWidget {
public:
    RoleTile(const RoleColorScheme &colors, char32_t icon, QWidget *parent)
        : QWidget(parent), _colors(colors), _icon(icon)
    {
        // The tile is 88 wide and the extra 36 is room for its shadow, since a widget cannot paint
        // outside itself. The tile sits at (18, 12), which leaves 18 on both sides, 12 above and
        // 24 below, where the shadow is shifted to.
        setFixedSize(88 + 36, 88 + 36);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF tile(18, 12, 88, 88);
        ComponentPaint::boxShadows(p, tile, 26, {BoxShadow{withAlpha(_colors.primary, 0.35), QPointF(0, 10), 24, 0}});
        QLinearGradient g(tile.topLeft(), tile.bottomRight());
        // A scheme with fewer than two gradient colours falls back to the primary colour for the
        // missing ends.
        g.setColorAt(0, _colors.primaryGradient.value(0, _colors.primary));
        g.setColorAt(1, _colors.primaryGradient.value(1, _colors.primary));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(tile, 26, 26);
        AppIcons::paint(p, tile, _icon, Qt::white, 40);
    }

private:
    RoleColorScheme _colors;
    char32_t _icon;
};

// The photo half of the wide layout: the role's gradient, the slowly moving photo, a shade in
// the role colour and the role's title over it.
class PhotoPanel : public QWidget {
public:
    PhotoPanel(const RoleLoginScaffold::Config &config, QWidget *parent) : QWidget(parent), _colors(config.colors)
    {
        // paintEvent() fills the whole rectangle, so Qt need not erase the background first. The
        // promise holds only while that fill covers every pixel.
        setAttribute(Qt::WA_OpaquePaintEvent);
        // The role's photo, or its drawn scene when the bundle has no photo.
        const QImage photo = PublicArtwork::photoOr(config.imageAsset, config.colors.primaryGradient, config.icon,
                                                    qHash(config.title));
        _photo = new KenBurnsImage(photo, 8000, 1.08, 1.28, Qt::KeepAspectRatioByExpanding, Qt::transparent, this);
        _photo->setAccessibleName(config.title);
        // Created after the photo on purpose: later siblings stack on top, and the shade has to
        // lie over the picture. The texts are children of the shade, so they lie above both.
        _shade = new Shade(_colors, this);

        auto *column = new QVBoxLayout(_shade);
        column->setContentsMargins(AppGap::xxl(), AppGap::xlXxl(), AppGap::xxl(), AppGap::xxl());
        column->setSpacing(0);
        auto *brand = new QHBoxLayout;
        brand->setSpacing(AppGap::sm());
        brand->addWidget(new LogoTile(40, 12, _shade));
        auto *name = new AppText(QStringLiteral("Zivezov Idar"), [](const AppThemeContext &t) {
            return t.text().titleMedium.withWeight(800).withColor(Qt::white);
        }, _shade);
        brand->addWidget(name);
        brand->addStretch(1);
        column->addLayout(brand);
        column->addStretch(1);

        auto *badge = new QWidget(_shade);
        badge->setFixedSize(56, 56);
        badge->setAttribute(Qt::WA_TransparentForMouseEvents);
        _badgeIcon = config.icon;
        // The badge is a plain widget without a class of its own; eventFilter() draws it when its
        // paint event arrives.
        badge->installEventFilter(this);
        _badge = badge;
        column->addWidget(badge);
        column->addSpacing(AppGap::smLg());
        auto *title = new AppText(config.title, [](const AppThemeContext &t) {
            return t.text().headlineLarge.withSize(t.textSize(38)).withWeight(800).withLetterSpacing(-0.5).withColor(Qt::white);
        }, _shade);
        title->setWrap(true);
        column->addWidget(title);
        column->addSpacing(AppGap::xs());
        auto *subtitle = new AppText(config.subtitle, [](const AppThemeContext &t) {
            return t.text().bodyLarge.withSize(t.textSize(17)).withColor(withAlpha8(t.colors().onPrimary, 225));
        }, _shade);
        subtitle->setWrap(true);
        column->addWidget(subtitle);
    }

    bool eventFilter(QObject *watched, QEvent *e) override
    {
        const AppColors &tc = AppThemeContext(this).colors();
        if (watched == _badge && e->type() == QEvent::Paint) {
            // Over the moving photo: repainted with each of its frames, from a picture.
            QPainter p(_badge);
            _badgeCache.paint(_badge, p, QString(), [this, &tc](QPainter &q) {
                q.setRenderHint(QPainter::Antialiasing);
                // The half-pixel inset centres the 1 pixel outline inside the widget: on the 56
                // pixel badge the path runs from 0.5 to 55.5, and the pen covers 0 to 56 without
                // being cut.
                const QRectF r = QRectF(_badge->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
                q.setPen(QPen(withAlpha8(tc.onPrimary, 90), 1));
                q.setBrush(withAlpha8(tc.onPrimary, 46));
                q.drawRoundedRect(r, 18, 18);
                AppIcons::paint(q, r, _badgeIcon, Qt::white, 26);
            });
            // The paint event is used up here, so the badge's own paintEvent() does not run.
            return true;
        }
        return QWidget::eventFilter(watched, e);
    }

protected:
    // Photo and shade overlap and are in no layout, so their geometry is set here by hand; both
    // have to cover the full panel.
    void resizeEvent(QResizeEvent *) override
    {
        if (_photo)
            _photo->setGeometry(rect());
        _shade->setGeometry(rect());
    }
    // The base layer under the photo and the shade, running diagonally from the top left to the
    // bottom right corner.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, width(), height());
        g.setColorAt(0, _colors.primaryGradient.value(0, _colors.primary));
        g.setColorAt(1, _colors.primaryGradient.value(1, _colors.primary));
        p.fillRect(rect(), g);
    }

private:
    // The role-coloured shade and soft light over the photo; holds the texts.
    class Shade : public QWidget {
    public:
        Shade(const RoleColorScheme &colors, QWidget *parent) : QWidget(parent), _colors(colors) {}

    protected:
        void paintEvent(QPaintEvent *) override
        {
            const AppColors &tc = AppThemeContext(this).colors();
            // Repainted with every frame of the photo beneath: drawn once per size, then copied.
            QPainter p(this);
            _cache.paint(this, p, QString(), [this, &tc](QPainter &q) {
                q.setRenderHint(QPainter::Antialiasing);
                // The gradient starts at the bottom edge, so stop 0 is the dark, nearly opaque end
                // behind the title and subtitle, and stop 1 leaves the top of the photo almost
                // clear.
                QLinearGradient g(0, height(), 0, 0);
                g.setColorAt(0, withAlpha(_colors.primaryGradient.value(0, _colors.primary).darker(140), 0.92));
                g.setColorAt(0.45, withAlpha(_colors.primary, 0.45));
                g.setColorAt(1, withAlpha(_colors.primary, 0.10));
                q.fillRect(rect(), g);
                // Soft light circles, as on the other public pages.
                const auto blob = [&q, &tc](QPointF c, double r, double a) {
                    QRadialGradient rg(c, r);
                    rg.setColorAt(0, withAlpha8(tc.onPrimary, int(255 * a)));
                    rg.setColorAt(1, withAlpha8(tc.onPrimary, 0));
                    q.setPen(Qt::NoPen);
                    q.setBrush(rg);
                    q.drawEllipse(c, r, r);
                };
                // Both centres lie closer to an edge than their radius, so the panel cuts the
                // circles off there.
                blob(QPointF(width() - 60, 40), 180, 0.14);
                blob(QPointF(40, height() * 0.55), 140, 0.08);
            });
        }

    private:
        RoleColorScheme _colors;
        StaticPaintCache _cache;
    };

    // A copy, since the config is only borrowed for the length of the constructor while painting
    // goes on afterwards.
    RoleColorScheme _colors;
    KenBurnsImage *_photo = nullptr;
    Shade *_shade = nullptr;
    QWidget *_badge = nullptr;
    char32_t _badgeIcon = 0;
    StaticPaintCache _badgeCache;
};

} // namespace

void backToRoleSelection()
{
    if (Router::canPop()) {
        Router::back();
        return;
    }
    // With no page to go back to, role selection is opened by name. The navigation is started and
    // not waited for.
    auto navigation = Router::offAllNamed(AppRoutes::roleSelection);
    Q_UNUSED(navigation)
}

RoleLoginScaffold::RoleLoginScaffold(Config config, QWidget *parent) : QWidget(parent), _config(std::move(config))
{
    setObjectName(QStringLiteral("roleLoginScaffold"));
    setAccessibleName(_config.title);
    // Comes before the layout switch, whose two builders place _form into their pages and so need
    // it to exist.
    buildForm();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _layout = new WidthSwitch(600, [this](QWidget *parent) { return buildMobile(parent); },
                              [this](QWidget *parent) { return buildDesktop(parent); }, this);
    // A page owns the form while showing it, so without this step the form would be deleted along
    // with the discarded page.
    _layout->setBeforeDiscard([this](QWidget *) { takeBackForm(); });
    layout->addWidget(_layout);
    // Comes after buildForm(), because it writes to the check box and the identifier field.
    loadRemembered();
}

RoleLoginScaffold::~RoleLoginScaffold() = default;

bool RoleLoginScaffold::isDesktopLayout() const
{
    return static_cast<WidthSwitch *>(_layout)->isWide();
}

void RoleLoginScaffold::buildForm()
{
    _form = new QWidget(this);
    _form->setObjectName(QStringLiteral("loginForm"));
    auto *column = new QVBoxLayout(_form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppGap::md());

    _identifier = new AuthTextField(QStringLiteral("E-posta veya Telefon"), AuthIcons::user, _form);
    _identifier->setObjectName(QStringLiteral("identifierField"));
    _identifier->edit()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    // The filter sits on the inner edit, which is the widget that receives the key presses;
    // eventFilter() compares against the same pointer.
    _identifier->edit()->installEventFilter(this);
    column->addWidget(_identifier);

    _password = new AuthTextField(QStringLiteral("Şifre"), AuthIcons::lock, _form);
    _password->setObjectName(QStringLiteral("passwordField"));
    _password->setObscured(true);
    _password->addObscureToggle();
    _password->edit()->installEventFilter(this);
    connect(_password, &AuthTextField::toggleClicked, this, &RoleLoginScaffold::toggleObscure);
    column->addWidget(_password);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    _rememberBox = new AuthCheckBox(QStringLiteral("Beni Hatırla"), _form);
    _rememberBox->setObjectName(QStringLiteral("rememberBox"));
    // Set before the signal is connected, so the initial state does not come back through
    // setRememberMe().
    _rememberBox->setChecked(_remember);
    connect(_rememberBox, &QAbstractButton::toggled, this, [this](bool on) { setRememberMe(on); });
    row->addWidget(_rememberBox);
    row->addStretch(1);
    // Without a route the link is not created, which is why applyColors() tests the pointer before
    // using it.
    if (_config.forgotPasswordRoute) {
        _forgot = new AuthLinkButton(QStringLiteral("Şifremi unuttum"), _form);
        _forgot->setObjectName(QStringLiteral("forgotLink"));
        _forgot->setPixelSize(14);
        const QString route = *_config.forgotPasswordRoute;
        connect(_forgot, &QAbstractButton::clicked, this, [route] {
            auto navigation = Router::toNamed(route);
            Q_UNUSED(navigation)
        });
        row->addWidget(_forgot);
    }
    column->addLayout(row);

    _loginButton = new AuthPrimaryButton(QStringLiteral("Giriş Yap"), _form);
    _loginButton->setObjectName(QStringLiteral("loginButton"));
    connect(_loginButton, &QAbstractButton::clicked, this,
            [this] { spawnDetached(submit(), QStringLiteral("auth.page")); });
    column->addSpacing(AppGap::xxs());
    column->addWidget(_loginButton);

    if (_config.registerRoute) {
        auto *line = new QHBoxLayout;
        line->setSpacing(AppGap::hair());
        line->addStretch(1);
        line->addWidget(authText(QStringLiteral("Hesabınız yok mu?"), [](const AppThemeContext &t, const AppTheme::AppColors &c) {
            return t.text().bodyMedium.withColor(c.textSecondary);
        }, _form));
        _register = new AuthLinkButton(QStringLiteral("Kayıt Ol"), _form);
        _register->setObjectName(QStringLiteral("registerLink"));
        const QString route = *_config.registerRoute;
        connect(_register, &QAbstractButton::clicked, this, [route] {
            auto navigation = Router::toNamed(route);
            Q_UNUSED(navigation)
        });
        line->addWidget(_register);
        line->addStretch(1);
        column->addLayout(line);
    }
    // Runs last, as it touches the fields, the check box, the links and the button made above.
    applyColors();
}

void RoleLoginScaffold::applyColors()
{
    const QColor accent = _config.colors.primary;
    _identifier->setAccent(accent);
    _password->setAccent(accent);
    _rememberBox->setAccent(accent);
    if (_forgot)
        _forgot->setAccent(accent);
    if (_register)
        _register->setAccent(accent);
    _loginButton->setColors({accent});
}

// Makes the scaffold the form's parent again, so that deleting the old page leaves the form alone.
// It stays hidden until one of the builders places it and shows it.
void RoleLoginScaffold::takeBackForm()
{
    _form->hide();
    _form->setParent(this);
}

QWidget *RoleLoginScaffold::buildDesktop(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *halves = new QHBoxLayout(page);
    halves->setContentsMargins(0, 0, 0, 0);
    halves->setSpacing(0);
    // Equal stretch factors here and on the form side split the width into halves.
    halves->addWidget(new PhotoPanel(_config, page), 1);

    auto *right = new AuthPageBackground(page);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    // Has no parent yet; centredScroll() puts it into the scroll area's holder, which takes
    // ownership.
    auto *column = new QWidget;
    auto [col, back] = backColumn(column);
    col->addSpacing(AppGap::lgXl());
    auto *greeting = authText(QStringLiteral("Tekrar hoş geldiniz"), [](const AppThemeContext &t, const AppTheme::AppColors &c) {
        return t.text().bodyMedium.withWeight(600).withColor(c.textTertiary);
    }, column);
    col->addWidget(greeting);
    col->addSpacing(AppGap::xxsXs());
    auto *heading = authText(QStringLiteral("Hesabınıza giriş yapın"), [](const AppThemeContext &t, const AppTheme::AppColors &c) {
        return t.text().headlineMedium.withWeight(800).withLetterSpacing(-0.4).withColor(c.textPrimary);
    }, column);
    heading->setWrap(true);
    col->addWidget(heading);
    col->addSpacing(AppGap::lgXl());
    _form->setParent(column);
    col->addWidget(_form);
    // Changing the parent hides a widget in Qt, so the form has to be shown again after each move.
    _form->show();
    rightLayout->addWidget(centredScroll(column, kFormMaxWidth, right));
    halves->addWidget(right, 1);
    // Listed from top to bottom as the column shows them. The form takes part as one piece, so its
    // fields come in together.
    Entrance::stagger({back, greeting, heading, _form}, 110, 480);
    return page;
}

// Has no photo panel to carry the role's title and subtitle, so they stand above the form here in
// place of the fixed greeting of the wide layout.
QWidget *RoleLoginScaffold::buildMobile(QWidget *parent)
{
    auto *page = new AuthPageBackground(parent);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *column = new QWidget;
    auto [col, back] = backColumn(column);
    col->addSpacing(AppGap::xs());
    auto *tile = new RoleTile(_config.colors, _config.icon, column);
    // The alignment keeps the fixed-size tile in the middle of the column.
    col->addWidget(tile, 0, Qt::AlignHCenter);
    col->addSpacing(AppGap::xsSm());
    auto *title = authText(_config.title, [](const AppThemeContext &t, const AppTheme::AppColors &c) {
        return t.text().headlineMedium.withWeight(800).withColor(c.textPrimary);
    }, column);
    title->setAlignment(Qt::AlignHCenter);
    col->addWidget(title);
    col->addSpacing(AppGap::xxsXs());
    auto *subtitle = authText(_config.subtitle, [](const AppThemeContext &t, const AppTheme::AppColors &c) {
        return t.text().bodyMedium.withColor(c.textSecondary);
    }, column);
    subtitle->setAlignment(Qt::AlignHCenter);
    subtitle->setWrap(true);
    col->addWidget(subtitle);
    col->addSpacing(AppGap::lgXl());
    _form->setParent(column);
    col->addWidget(_form);
    _form->show();
    layout->addWidget(centredScroll(column, kFormMaxWidth, page));
    Entrance::stagger({back, tile, title, subtitle, _form}, 100, 460);
    return page;
}

void RoleLoginScaffold::loadRemembered()
{
    const QString title = _config.title;
    // With nothing stored yet the box starts ticked.
    const bool flag = Preferences::getBool(flagPrefKey(title)).value_or(true);
    const QString user = Preferences::getString(userPrefKey(title)).value_or(QString());
    // An entry of an earlier version held the password: it goes, and is never written again.
    if (Preferences::contains(passPrefKey(title)))
        Preferences::remove(passPrefKey(title));
    setRememberMe(flag);
    // A stored identifier is filled in only when the flag is on; with the flag off the field is
    // left as it is, even if an identifier is still stored.
    if (flag && !user.isEmpty())
        _identifier->setText(user);
}

// Changes the page's state and the box but writes nothing to storage; persistRemember() does that
// at sign-in. No value counts as off.
void RoleLoginScaffold::setRememberMe(std::optional<bool> value)
{
    _remember = value.value_or(false);
    if (_rememberBox->isChecked() != _remember) {
        // The box's toggled signal calls this method, so it is blocked while the box is set from
        // code. After a click by the user the box already agrees and this branch is skipped.
        const QSignalBlocker block(_rememberBox);
        _rememberBox->setChecked(_remember);
    }
}

void RoleLoginScaffold::toggleObscure()
{
    _obscure = !_obscure;
    _password->setObscured(_obscure);
}

// Checks both fields before returning, so two problems are reported in one attempt, and sets both
// error texts each time so that none is left from the attempt before. An identifier of three
// spaces fails, a password of four spaces passes, and "abc" fails with a length of 3.
bool RoleLoginScaffold::validate()
{
    const bool identifierOk = !_identifier->text().trimmed().isEmpty();
    // Blanks count: the password is never trimmed.
    const bool passwordOk = _password->text().size() >= 4;
    _identifier->setError(identifierOk ? QString() : QStringLiteral("Bu alan zorunlu"));
    _password->setError(passwordOk ? QString() : QStringLiteral("En az 4 karakter"));
    return identifierOk && passwordOk;
}

void RoleLoginScaffold::persistRemember(const QString &identifier)
{
    const QString title = _config.title;
    // One write: each write flushes the file to the disk, which the sign-in would wait for.
    Preferences::Batch batch;
    // The flag is written even when off, because a missing flag would be read as on by
    // loadRemembered(). The old password entry is removed in both cases.
    batch.setBool(flagPrefKey(title), _remember).remove(passPrefKey(title));
    if (_remember)
        batch.setString(userPrefKey(title), identifier);
    else
        batch.remove(userPrefKey(title));
    batch.commit();
}

// Setting the same state again emits nothing, so busyChanged marks real changes. The signal goes
// out last, when the member and the button already hold the new state.
void RoleLoginScaffold::setBusy(bool busy)
{
    if (_busy == busy)
        return;
    _busy = busy;
    _loginButton->setBusy(busy);
    Q_EMIT busyChanged(busy);
}

QCoro::Task<> RoleLoginScaffold::submit()
{
    // The button is not the only way in: Enter in the password field also gets here, and a second
    // sign-in must not start while one is running. Nothing suspends between this test and
    // setBusy(true), so two calls on the UI thread cannot both pass.
    if (_busy)
        co_return;
    if (!validate())
        co_return;
    setBusy(true);
    // Taken before the await, since the page may be deleted while the login runs; afterwards it
    // tells whether members may still be touched.
    QPointer<RoleLoginScaffold> self(this);
    const QString identifier = _identifier->text().trimmed();
    const QString password = _password->text();
    // The callback and both texts are copied into the coroutine, so they outlive the page and its
    // config if those go away during the login.
    const auto onLogin = _config.onLogin;
    std::exception_ptr failure;
    try {
        // Inside the try block so that a failure here also ends the busy state. It runs before the
        // login, so the identifier is remembered even when the sign-in is then refused.
        persistRemember(identifier);
        if (onLogin)
            co_await onLogin(identifier, password);
    } catch (...) {
        // Kept and rethrown at the end, so the busy state is lifted on success and failure alike
        // and the error still reaches whoever awaits submit().
        failure = std::current_exception();
    }
    // A successful login has replaced the stack and with it this page.
    if (self)
        setBusy(false);
    // Outside the test of self, so an error is passed on even when the page is gone.
    if (failure)
        std::rethrow_exception(failure);
}

bool RoleLoginScaffold::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(e);
        // Qt reports the main Return key and the keypad's Enter as different keys.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == _identifier->edit()) {
                // Enter in the first field moves on to the password instead of submitting.
                // Returning true keeps the key from the edit itself.
                _password->edit()->setFocus(Qt::TabFocusReason);
                return true;
            }
            if (watched == _password->edit()) {
                spawnDetached(submit(), QStringLiteral("auth.page"));
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, e);
}

bool RoleLoginScaffold::event(QEvent *e)
{
    if (e->type() == AppThemeContext::themeChangeEvent())
        update();
    // The focus given to the page itself (the navigator gives it as the page comes in, before the
    // entrance has played) goes on to the first field still to fill, so what is typed meanwhile
    // lands there.
    if (e->type() == QEvent::FocusIn) {
        // With a remembered identifier filled in, the focus goes to the password; otherwise it
        // goes to the identifier. Blanks count as filled here, although validate() rejects them.
        AuthTextField *field = _identifier->text().isEmpty() ? _identifier : _password;
        // The original reason is passed on, so the edit reacts as if it had been focused directly.
        // The cast holds because the type was tested just above.
        field->edit()->setFocus(static_cast<QFocusEvent *>(e)->reason());
    }
    return QWidget::event(e);
}
