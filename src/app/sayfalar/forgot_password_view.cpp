/*
 * Builds the password reset page and keeps it in line with ForgotPasswordController, which owns
 * the step, channel, busy and obscure state. Clicks in the steps go into the controller; its
 * changes come back through the listeners the constructor registers, which call showStep,
 * showChannel and showBusy to update the widgets. Three pages of a stacked widget stand for steps
 * 0, 1 and 2, and a painted bar above mirrors them. Requests run detached and hold the controller
 * themselves, so they may end after the page is gone.
 */
#include "app/core/ui/components/component_kit.h"
#include "app/sayfalar/forgot_password_view.h"

#include "app/core/page/controller_scope.h"

#include "app/records/json_parse.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/modules/ortak/auth/widgets/auth_widgets.h"
#include "app/sayfalar/forgot_password_controller.h"
#include "app/widgets/phone_form_field.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/router/router.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString kLog = QStringLiteral("auth.reset");

// Three short bars: those up to the current step in the role colour, the later ones faint.
class StepIndicator : public QWidget {
public:
    StepIndicator(QColor color, QWidget *parent) : QWidget(parent), _color(std::move(color))
    {
        setFixedHeight(6);
        setAccessibleName(QStringLiteral("Adım 1 / 3"));
    }
    // The step counts from 0 and the accessible name from 1, so step 1 reads Adım 2 / 3. The bars
    // carry no text, so the name has to change together with them for a screen reader to follow.
    void setStep(int step)
    {
        _step = step;
        setAccessibleName(QStringLiteral("Adım %1 / 3").arg(step + 1));
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double gap = 8;
        // Two gaps separate three bars: at a width of 460 each bar is (460 - 16) / 3 = 148 wide,
        // and they start at 0, 156 and 312.
        const double w = (width() - 2 * gap) / 3.0;
        for (int i = 0; i < 3; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(i <= _step ? _color : withAlpha(_color, 0.2));
            p.drawRoundedRect(QRectF(i * (w + gap), 0, w, height()), 3, 3);
        }
    }

private:
    QColor _color;
    int _step = 0;
};

// One part of the two-part channel selector.
class ChannelButton : public HoverButton {
public:
    ChannelButton(const QString &label, char32_t icon, QColor color, QWidget *parent)
        : HoverButton(parent), _icon(icon), _color(std::move(color))
    {
        setText(label);
        setAccessibleName(label);
        // A checkable button flips itself when clicked, even if it was the chosen one; showChannel
        // sets both buttons afterwards, so one of the two stays checked.
        setCheckable(true);
        setFocusPolicy(Qt::StrongFocus);
        setFocusRingRadius(11);
        setFixedHeight(46);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto &c = AppTheme::AppColors::of(this);
        const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
        if (isChecked()) {
            p.setPen(Qt::NoPen);
            p.setBrush(withAlpha(_color, 0.15));
            p.drawRoundedRect(r, 11, 11);
        } else if (hoverAmount() > 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(withAlpha(c.textPrimary, 0.04 * hoverAmount()));
            p.drawRoundedRect(r, 11, 11);
        }
        const QColor fg = isChecked() ? _color : c.textSecondary;
        QFont f(QStringLiteral("Inter"));
        f.setPixelSize(14);
        f.setWeight(QFont::DemiBold);
        const double tw = QFontMetricsF(f).horizontalAdvance(text());
        // Icon 18, gap 8 and text are centred as one block: a label 54 wide makes 80, so the icon
        // starts 40 left of the centre and the text 26 after the icon's left edge.
        const double total = 18 + 8 + tw;
        const double x = r.center().x() - total / 2;
        AppIcons::paint(p, QRectF(x, r.center().y() - 9, 18, 18), _icon, fg, 18);
        p.setFont(f);
        p.setPen(fg);
        p.drawText(QRectF(x + 26, r.top(), tw + 2, r.height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    }

private:
    char32_t _icon;
    QColor _color;
};

// The frame around the two channel buttons.
class SegmentFrame : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto &c = AppTheme::AppColors::of(this);
        p.setPen(QPen(c.border, 1));
        p.setBrush(AppThemeContext(this).isDark() ? c.surfaceVariant : QColor(0xFF, 0xFD, 0xFA));
        // The half-pixel inset puts the 1 px outline on whole pixels; on the bare rectangle half
        // of it would fall outside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    }
};

} // namespace

// The order matters: the controller comes first because the subtitle reads its channel, the step
// pages are built before the listeners that use their fields, and the current state is applied
// last. A controller found through Di may already be past step 0, so the texts set for step 0 are
// only a start.
ForgotPasswordView::ForgotPasswordView(QString role, QString heading, RoleColorScheme colors, QWidget *parent)
    : QWidget(parent), _heading(std::move(heading)), _colors(std::move(colors))
{
    // Registered by the route's binding; built outside the route table (the gallery), the page
    // has one registered while it lives.
    _controller = Di::findShared<ForgotPasswordController>();
    // The role argument matters only here; a controller found through Di keeps the role it was
    // made with.
    if (!_controller) _controller = ControllerScope::make<ForgotPasswordController>(this, role);
    setObjectName(QStringLiteral("forgotPasswordView"));
    setAccessibleName(QStringLiteral("Şifremi Unuttum"));
    auto *pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    auto *page = new AuthPageBackground(this);
    pageLayout->addWidget(page);
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(16, 12, 16, 0);
    outer->setSpacing(0);

    // The transparent top bar: the back arrow of a pushed page and the page title.
    auto *bar = new QHBoxLayout;
    bar->setSpacing(12);
    auto *back = new RoundIconButton(AuthIcons::arrowLeft, QStringLiteral("Geri"), 40, page);
    back->setObjectName(QStringLiteral("backButton"));
    // Leaves the page from whichever step is shown; the resend link is what goes back to the first
    // step.
    connect(back, &QAbstractButton::clicked, this, [] { Router::back(); });
    bar->addWidget(back);
    bar->addWidget(authText(QStringLiteral("Şifremi Unuttum"), [](const AppThemeContext &t, const AppTheme::AppColors &c) {
        return t.text().titleLarge.withWeight(700).withColor(c.textPrimary);
    }, page));
    bar->addStretch(1);
    outer->addLayout(bar);

    auto *scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    makePlainScrollArea(scroll);
    auto *holder = new QWidget;
    auto *centre = new QHBoxLayout(holder);
    centre->setContentsMargins(8, 24, 8, 32);
    auto *column = new QWidget(holder);
    column->setMaximumWidth(460);
    auto *col = new QVBoxLayout(column);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    centre->addStretch(1);
    auto *vbox = new QVBoxLayout;
    vbox->addWidget(column);
    vbox->addStretch(1);
    // The weights 1, 100 and 1 give the column nearly all of a narrow window. Once it reaches its
    // maximum of 460, the outer stretches share the rest evenly, which centres it; the stretch
    // below it in vbox keeps it at the top.
    centre->addLayout(vbox, 100);
    centre->addStretch(1);
    scroll->setWidget(holder);
    holder->setAutoFillBackground(false);   // setWidget turned it on
    outer->addWidget(scroll, 1);

    auto *indicator = new StepIndicator(_colors.primary, column);
    _indicator = indicator;
    col->addWidget(indicator);
    col->addSpacing(22);
    col->addWidget(authText(_heading, [](const AppThemeContext &t, const AppTheme::AppColors &c) {
        return t.text().labelLarge.withWeight(600).withColor(c.textTertiary);
    }, column));
    col->addSpacing(6);
    _title = authText(_titleForStep(0), [](const AppThemeContext &t, const AppTheme::AppColors &c) {
        return t.text().headlineMedium.withWeight(800).withLetterSpacing(-0.3).withColor(c.textPrimary);
    }, column);
    _title->setObjectName(QStringLiteral("stepTitle"));
    col->addWidget(_title);
    col->addSpacing(8);
    _subtitle = authText(_subtitleForStep(0, _controller->channel.peek()), [](const AppThemeContext &t, const AppTheme::AppColors &c) {
        return t.text().bodyMedium.withColor(c.textSecondary);
    }, column);
    _subtitle->setObjectName(QStringLiteral("stepSubtitle"));
    _subtitle->setWrap(true);
    col->addWidget(_subtitle);
    col->addSpacing(26);

    // The pages go in by step number, because showStep uses the step as the index: 0 identifier, 1
    // code, 2 new password. A page added in between also shifts the cases in _titleForStep,
    // _subtitleForStep and mainButton.
    _steps = new QStackedWidget(column);
    _steps->addWidget(_stepIdentifier());
    _steps->addWidget(_stepCode());
    _steps->addWidget(_stepNewPassword());
    col->addWidget(_steps);

    // Followed at once (not on a later turn): what a click changed is on screen when it returns.
    ForgotPasswordController &c = *_controller;
    _follow.push_back(c.step.listen([this](int step) { showStep(step); }));
    _follow.push_back(c.channel.listen([this](const QString &) { showChannel(); }));
    _follow.push_back(c.islem.listen([this](bool busy) { showBusy(busy); }));
    // Both password fields follow one flag, so the eye on the first also uncovers the repeat.
    _follow.push_back(c.obscure.listen([this](bool obscure) {
        _newPassword->setObscured(obscure);
        _repeat->setObscured(obscure);
    }));
    _newPassword->setObscured(c.obscure.peek());
    _repeat->setObscured(c.obscure.peek());
    showStep(c.step.peek());
    showBusy(c.islem.peekBusy());
    Entrance::stagger({indicator, _title, _subtitle, _steps}, 80, 420);
}

ForgotPasswordView::~ForgotPasswordView()
{
    // Lets go of the listener handles before the rest of the page is torn down: the callbacks
    // capture this, and the controller can outlive the page while a request still holds its
    // shared_ptr.
    _follow.clear();
}

// These read the controller on each call and keep no copy in the view, so there is no second state
// to hold in line.
QString ForgotPasswordView::role() const { return _controller->role(); }
int ForgotPasswordView::step() const { return _controller->step.peek(); }
QString ForgotPasswordView::channel() const { return _controller->channel.peek(); }
bool ForgotPasswordView::isBusy() const { return _controller->islem.peekBusy(); }
bool ForgotPasswordView::isObscured() const { return _controller->obscure.peek(); }

QString ForgotPasswordView::_titleForStep(int step)
{
    switch (step) {
    case 1:
        return QStringLiteral("Kodu girin");
    case 2:
        return QStringLiteral("Yeni şifre");
    default:
        return QStringLiteral("Doğrulama yöntemi");
    }
}

// The channel changes only the text of step 1: phone gives the Telefonunuza wording, another value
// the e-mail one. The 6 digits and 6 characters named here have to match the checks in verifyCode
// and resetPassword.
QString ForgotPasswordView::_subtitleForStep(int step, const QString &channel)
{
    switch (step) {
    case 1:
        return (channel == QLatin1String("phone") ? QStringLiteral("Telefonunuza") : QStringLiteral("E-postanıza"))
            + QStringLiteral(" gelen 6 haneli kodu girin.");
    case 2:
        return QStringLiteral("En az 6 karakterli yeni şifrenizi belirleyin.");
    default:
        return QStringLiteral("Hesabınıza bağlı e-posta adresine veya cep telefonuna 6 haneli kod gönderelim.");
    }
}

QString ForgotPasswordView::stepTitle() const
{
    return _title->text();
}

QString ForgotPasswordView::stepSubtitle() const
{
    return _subtitle->text();
}

QWidget *ForgotPasswordView::channelButton(const QString &channel) const
{
    return channel == QLatin1String("phone") ? _phoneButton : _emailButton;
}

// The field of the chosen channel. The send button reads the identifier through this, so text in
// the hidden field is not sent.
QLineEdit *ForgotPasswordView::identifierEdit() const
{
    return channel() == QLatin1String("phone") ? _phone->edit() : _email->edit();
}

AuthPrimaryButton *ForgotPasswordView::mainButton() const
{
    switch (step()) {
    case 1:
        return _verifyButton;
    case 2:
        return _resetButton;
    default:
        return _sendButton;
    }
}

// Builds both identifier fields at once; showChannel later shows one and hides the other. The
// returned widget has no parent until the constructor adds it to the stack, which then owns it
// and, through it, the children made here.
QWidget *ForgotPasswordView::_stepIdentifier()
{
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(16);

    auto *segment = new SegmentFrame(w);
    auto *row = new QHBoxLayout(segment);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(4);
    auto *email = new ChannelButton(QStringLiteral("E-posta"), AuthIcons::mail, _colors.primary, segment);
    email->setObjectName(QStringLiteral("channelEmail"));
    auto *phone = new ChannelButton(QStringLiteral("Telefon"), AuthIcons::smartphone, _colors.primary, segment);
    phone->setObjectName(QStringLiteral("channelPhone"));
    row->addWidget(email);
    row->addWidget(phone);
    _emailButton = email;
    _phoneButton = phone;
    connect(email, &QAbstractButton::clicked, this, [this] { chooseChannel(QStringLiteral("email")); });
    connect(phone, &QAbstractButton::clicked, this, [this] { chooseChannel(QStringLiteral("phone")); });
    col->addWidget(segment);

    _email = new AuthTextField(QStringLiteral("E-posta"), AuthIcons::mail, w);
    _email->setObjectName(QStringLiteral("emailField"));
    _email->setAccent(_colors.primary);
    _email->edit()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    col->addWidget(_email);
    _phone = new PhoneFormField(QStringLiteral("Telefon"), false, QString(), w);
    _phone->setObjectName(QStringLiteral("phoneField"));
    _phone->setAccent(_colors.primary);
    col->addWidget(_phone);

    _sendButton = new AuthPrimaryButton(QStringLiteral("Kod Gönder"), w);
    _sendButton->setObjectName(QStringLiteral("sendCodeButton"));
    _sendButton->setColors({_colors.primary});
    connect(_sendButton, &QAbstractButton::clicked, this, [this] {
        // The lambda must capture nothing: a coroutine keeps its parameters in its own frame,
        // while captures stay in the lambda object, which is gone once this statement ends. The
        // shared_ptr parameter keeps the controller alive through the request even if the page
        // closes.
        spawnDetached([](std::shared_ptr<ForgotPasswordController> c, QString id) -> QCoro::Task<> {
            co_await c->sendCode(std::move(id));
        }(_controller, identifierEdit()->text()), kLog);
    });
    col->addSpacing(4);
    col->addWidget(_sendButton);
    col->addStretch(1);
    return w;
}

QWidget *ForgotPasswordView::_stepCode()
{
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(16);
    _code = new QLineEdit(w);
    _code->setObjectName(QStringLiteral("codeEdit"));
    _code->setAccessibleName(QStringLiteral("Doğrulama kodu"));
    _code->setAlignment(Qt::AlignCenter);
    _code->setPlaceholderText(QStringLiteral("------"));
    _code->setMaxLength(6);
    // The range from 0 to 6 lets the field be empty or half filled while typing, so the full
    // length is checked only in verifyCode: 12345 can be typed, but it is refused there.
    _code->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), _code));
    _code->setInputMethodHints(Qt::ImhDigitsOnly);
    _code->setMinimumHeight(64);
    const auto &c = AppTheme::AppColors::of(this);
    // The selector works through the object name codeEdit set above; renaming only one of them
    // loses the styling. The colours are filled in by a single arg call, in the order background,
    // border, text and focus border.
    _code->setStyleSheet(QStringLiteral("QLineEdit#codeEdit { background: %1; border: 1px solid %2; border-radius: 16px;"
                                        " color: %3; font-size: 28px; font-weight: 700; letter-spacing: 14px; padding: 0 8px; }"
                                        " QLineEdit#codeEdit:focus { border: 2px solid %4; }")
                             .arg(QColor(0xFF, 0xFD, 0xFA).name(), c.border.name(), c.textPrimary.name(),
                                  _colors.primary.name()));
    col->addWidget(_code);
    _verifyButton = new AuthPrimaryButton(QStringLiteral("Doğrula"), w);
    _verifyButton->setObjectName(QStringLiteral("verifyButton"));
    _verifyButton->setColors({_colors.primary});
    connect(_verifyButton, &QAbstractButton::clicked, this, [this] {
        spawnDetached([](std::shared_ptr<ForgotPasswordController> c, QString code) -> QCoro::Task<> {
            co_await c->verifyCode(std::move(code));
        }(_controller, _code->text()), kLog);
    });
    col->addWidget(_verifyButton);
    _resend = new AuthLinkButton(QStringLiteral("Kodu tekrar gönder / değiştir"), w);
    _resend->setObjectName(QStringLiteral("resendLink"));
    _resend->setAccent(_colors.primary);
    _resend->setPixelSize(14);
    // Sends nothing itself: it returns to step 0, where the send button asks for another code.
    // When the controller refuses because a request is running, the typed code stays as well.
    connect(_resend, &QAbstractButton::clicked, this, [this] {
        // The code goes; channel and identifier stay.
        if (_controller->backToFirstStep())
            _code->clear();
    });
    col->addWidget(_resend, 0, Qt::AlignHCenter);
    col->addStretch(1);
    return w;
}

QWidget *ForgotPasswordView::_stepNewPassword()
{
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(16);
    _newPassword = new AuthTextField(QStringLiteral("Yeni şifre"), AuthIcons::lock, w);
    _newPassword->setObjectName(QStringLiteral("newPasswordField"));
    _newPassword->setAccent(_colors.primary);
    _newPassword->setObscured(true);
    _newPassword->addObscureToggle();
    // Changes only the controller's flag; the obscure listener then updates both fields.
    connect(_newPassword, &AuthTextField::toggleClicked, this, [this] { _controller->toggleObscure(); });
    col->addWidget(_newPassword);
    _repeat = new AuthTextField(QStringLiteral("Yeni şifre (tekrar)"), AuthIcons::lock, w);
    _repeat->setObjectName(QStringLiteral("repeatField"));
    _repeat->setAccent(_colors.primary);
    _repeat->setObscured(true);
    col->addWidget(_repeat);
    _resetButton = new AuthPrimaryButton(QStringLiteral("Şifremi Yenile"), w);
    _resetButton->setObjectName(QStringLiteral("resetButton"));
    _resetButton->setColors({_colors.primary});
    connect(_resetButton, &QAbstractButton::clicked, this, [this] {
        // A refused or failed reset leaves both fields as typed.
        spawnDetached([](std::shared_ptr<ForgotPasswordController> c, QString password, QString repeat) -> QCoro::Task<> {
            co_await c->resetPassword(std::move(password), std::move(repeat));
        }(_controller, _newPassword->text(), _repeat->text()), kLog);
    });
    col->addSpacing(4);
    col->addWidget(_resetButton);
    col->addStretch(1);
    return w;
}

// Picking the current channel again also runs all of this. showChannel is called directly because
// such a click leaves the channel as it was, yet has just flipped the button, which must be set
// again.
void ForgotPasswordView::chooseChannel(const QString &channel)
{
    // The identifier is cleared with every choice.
    _email->setText(QString());
    _phone->setText(QString());
    _controller->setChannel(channel);
    showChannel();
}

void ForgotPasswordView::showChannel()
{
    const bool phone = channel() == QLatin1String("phone");
    // The cast relies on _stepIdentifier having stored ChannelButtons, which are QAbstractButtons,
    // in these members.
    static_cast<QAbstractButton *>(_emailButton)->setChecked(!phone);
    static_cast<QAbstractButton *>(_phoneButton)->setChecked(phone);
    _email->setVisible(!phone);
    _phone->setVisible(phone);
    refreshHeader();
}

// Turns to the page of the step and redoes what depends on it. showBusy runs again because the
// step decides which button carries the busy state. Steps 1 and 2 move the focus only after their
// page is the current one, since a hidden field cannot take it at once; step 0 leaves the focus
// alone.
void ForgotPasswordView::showStep(int step)
{
    _steps->setCurrentIndex(step);
    if (step == 0)
        showChannel();
    refreshHeader();
    showBusy(isBusy());
    if (step == 1)
        _code->setFocus();
    else if (step == 2)
        _newPassword->edit()->setFocus();
}

// Reads step and channel from the controller, so showStep and showChannel can both call it without
// passing the part they don't know. The accessible names are set with the texts so that a screen
// reader does not keep the earlier step.
void ForgotPasswordView::refreshHeader()
{
    const int s = step();
    static_cast<StepIndicator *>(_indicator)->setStep(s);
    _title->setText(_titleForStep(s));
    _title->setAccessibleName(_titleForStep(s));
    _subtitle->setText(_subtitleForStep(s, channel()));
    _subtitle->setAccessibleName(_subtitleForStep(s, channel()));
}

// Only the current step's button shows the request: busy at step 1 gives false, true, false. The
// false values also clear a button left from another step. The resend link is off during a
// request, in line with backToFirstStep, which refuses then.
void ForgotPasswordView::showBusy(bool busy)
{
    const int s = step();
    _sendButton->setBusy(busy && s == 0);
    _verifyButton->setBusy(busy && s == 1);
    _resetButton->setBusy(busy && s == 2);
    _resend->setEnabled(!busy);
}
