/*
 * Builds two account pages, one for editing the profile and one for changing the password, along
 * with the password field and round avatar they use. Each page owns a controller through a shared
 * pointer and closes it in its destructor, while its coroutines hold their own copy so they can
 * finish after the page is gone. Input is validated, sent through the controller and answered with
 * a toast, and a successful save closes the page. The profile save and the photo upload share one
 * busy state, so neither starts while the other runs. A new e-mail or telephone is written to the
 * user only once the confirmation sheet reports it confirmed.
 */
#include "app/modules/ogretmen/views/ogretmen_profil_view.h"

#include "app/core/navigation/shell_nav.h"
#include "app/core/page/controller_scope.h"
#include "app/core/responsive/responsive_layout.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/hover_button.h"
#include "app/core/page/load_region.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/ogretmen/controllers/ogretmen_auth_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_profil_controller.h"
#include "app/records/ortak/model_okuma.h"
#include "app/records/ortak/user_model.h"
#include "app/modules/ortak/widgets/iletisim_dogrula_sheet.h"
#include "app/widgets/email_form_field.h"
#include "app/widgets/phone_form_field.h"
#include "platform/pickers/image_picker.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/router/router.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Takes a snapshot of the current user without subscribing to it, so form fields filled from it
// are not overwritten when the user changes later. Returns null when no auth controller is
// registered, so callers test it before use.
std::shared_ptr<const UserModel> kullanici()
{
    if (auto auth = Di::findShared<OgretmenAuthController>())
        return auth->user.peek();
    return nullptr;
}

// The page's own controller: made with the page, closed with it.
std::shared_ptr<OgretmenProfilController> profilController(QObject *page)
{
    return ControllerScope::make<OgretmenProfilController>(page);
}

// Wraps page content in a vertical scroll area and limits it to 440 pixels wide, so forms stay
// readable on wide windows and reachable on short ones.
QWidget *ortala(QWidget *icerik)
{
    auto *alan = new QScrollArea;
    makePlainScrollArea(alan);
    alan->setWidgetResizable(true);
    alan->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    alan->setWidget(new MaxWidthBox(440, icerik, QMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::lg())));
    return alan;
}

class Avatar : public QWidget {
public:
    // The photo is a child widget covering the whole avatar, so it hides the painted placeholder
    // whenever it is visible. The corner radius of 56 is half of the 112 pixel side, which turns
    // the square into a circle.
    explicit Avatar(QWidget *parent = nullptr) : QWidget(parent)
    {
        setFixedSize(112, 112);
        m_foto = new NetworkImageView(this);
        m_foto->setGeometry(rect());
        m_foto->setCornerRadius(56);
        // Runs again whenever the signed-in user changes, so a new photo appears without the page
        // touching the avatar.
        new Reactive(this, [this](Reactive &) {
            auto auth = Di::findShared<OgretmenAuthController>();
            const auto user = auth ? auth->user() : nullptr;
            // A missing user and a missing photo both end as an empty string, which hides the
            // image and leaves the placeholder showing.
            const QString foto = user && user->fotoUrl() ? ModelOkuma::absoluteFotoUrl(*user->fotoUrl()) : QString();
            m_foto->setVisible(!foto.isEmpty());
            if (!foto.isEmpty())
                m_foto->setUrl(QUrl(foto));
            update();
        });
    }

protected:
    // Draws the placeholder, a tinted disc with a user glyph. It is painted even when a photo is
    // set, because the photo simply lies on top.
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(t.colors().primary.shade500, 0.12));
        p.drawEllipse(QRectF(rect()));
        AppIcons::paint(p, QRectF(rect()), Lucide::user, t.colors().primary.shade600, 48);
    }

private:
    NetworkImageView *m_foto;
};

} // namespace

// ---- Password field ----------------------------------------------------------------------------

OgretmenPasswordField::OgretmenPasswordField(const QString &label, Validator validator, QWidget *parent)
    : QWidget(parent), m_text(new TextEditingController(QString(), this))
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    // The field edits m_text, which is the same controller text() reads from.
    m_field = new AppFormTextField(m_text, label, QString(), this);
    m_field->lineEdit()->setEchoMode(QLineEdit::Password);
    m_field->setValidator(std::move(validator));
    auto *kilit = new GlyphIcon(Lucide::shield, 18, [](const AppThemeContext &t) { return t.colors().textTertiary; });
    kilit->setFixedSize(24, 24);
    m_field->setLeading(kilit);
    auto *goz = new AppIconButton(Lucide::eye, QStringLiteral("Şifreyi göster"), 18, 32);
    goz->setAccessibleName(QStringLiteral("Şifreyi göster"));
    m_field->setTrailing(goz);
    // The flag flips first, and echo mode, tooltip, accessible name and icon are then derived from
    // its new value. The start state must agree with that: m_gizli is true, the echo mode is
    // Password and the icon is the open eye.
    connect(goz, &QAbstractButton::clicked, this, [this, goz] {
        m_gizli = !m_gizli;
        m_field->lineEdit()->setEchoMode(m_gizli ? QLineEdit::Password : QLineEdit::Normal);
        const QString ipucu = m_gizli ? QStringLiteral("Şifreyi göster") : QStringLiteral("Şifreyi gizle");
        goz->setToolTip(ipucu);
        goz->setAccessibleName(ipucu);
        goz->setIcon(m_gizli ? Lucide::eye : Lucide::eyeOff);
    });
    l->addWidget(m_field);
}

// The text is returned untrimmed, since spaces can be part of a password.
QString OgretmenPasswordField::text() const { return m_text->text(); }
bool OgretmenPasswordField::validate() { return m_field->validate(); }

// ---- Profile -----------------------------------------------------------------------------------

OgretmenProfilDuzenleView::OgretmenProfilDuzenleView(QWidget *parent) : AppPageScaffold(parent), m_c(profilController(this))
{
    setTitle(QStringLiteral("Profilim"));
    setSubtitle(QStringLiteral("Kişisel bilgilerinizi düzenleyin"));
    // One snapshot fills both the visible fields and the m_orig values. Without a user everything
    // starts empty.
    const auto user = kullanici();
    // The m_orig values are the baseline kaydet() compares against. They are trimmed or normalized
    // the same way as the typed values there, so a difference in spacing alone does not count as a
    // change.
    m_origAd = user ? user->ad().trimmed() : QString();
    m_origSoyad = user ? user->soyad().trimmed() : QString();
    m_origPhone = PhoneFormField::normalize(user && user->phone() ? *user->phone() : QString());
    m_origEmail = EmailFormField::normalize(user ? user->email() : QString());

    m_form = new QWidget;
    auto *l = new QVBoxLayout(m_form);
    l->setSpacing(AppGap::sm());
    auto *avatarKutu = new QWidget(m_form);
    avatarKutu->setFixedSize(112, 112);
    new Avatar(avatarKutu);
    auto *foto = new AppIconButton(Lucide::camera, QStringLiteral("Fotoğraf seç"), 16, 32, avatarKutu);
    foto->setAccessibleName(QStringLiteral("Fotoğraf seç"));
    foto->setCornerRadius(16);
    foto->setColorFn([](const AppThemeContext &, bool) { return QColor(Qt::white); });
    foto->setHoverFillFn([](const AppThemeContext &t, bool) { return t.colors().primary.shade500; });
    // Puts the camera button over the lower right part of the avatar, leaving 34 of the 112 pixels
    // in each direction. It is created after the avatar, so it is stacked above it.
    foto->move(78, 78);
    m_fotoButon = foto;
    connect(foto, &QAbstractButton::clicked, this, [this] { spawnDetached(fotoSec(), QStringLiteral("profil")); });
    l->addWidget(avatarKutu, 0, Qt::AlignHCenter);

    // Trims before testing, so a name made only of spaces is refused too.
    const auto zorunlu = [](const QString &s) -> std::optional<QString> {
        if (s.trimmed().isEmpty())
            return QStringLiteral("Zorunlu");
        return std::nullopt;
    };
    m_ad = new TextEditingController(user ? user->ad() : QString(), this);
    m_soyad = new TextEditingController(user ? user->soyad() : QString(), this);
    auto *adAlan = new AppFormTextField(m_ad, QStringLiteral("Ad"), QString(), m_form);
    adAlan->setValidator(zorunlu);
    auto *soyadAlan = new AppFormTextField(m_soyad, QStringLiteral("Soyad"), QString(), m_form);
    soyadAlan->setValidator(zorunlu);
    auto *adlar = new QHBoxLayout;
    adlar->addWidget(adAlan);
    adlar->addWidget(soyadAlan);
    l->addLayout(adlar);
    m_phone = new PhoneFormField(QStringLiteral("Telefon"), false, user && user->phone() ? *user->phone() : QString(), m_form);
    l->addWidget(m_phone);
    m_email = new TextEditingController(user ? user->email() : QString(), this);
    l->addWidget(new EmailFormField(m_email, QStringLiteral("E-posta"), m_form));
    m_kaydet = new AppActionButton(QStringLiteral("Kaydet"), AppActionButton::Variant::filled, m_form);
    m_kaydet->setExpanding(true);
    m_kaydet->setHeight(48);
    connect(m_kaydet, &QAbstractButton::clicked, this, [this] { spawnDetached(kaydet(), QStringLiteral("profil")); });
    l->addWidget(m_kaydet);
    l->addStretch();
    setBody(ortala(m_form));
    // Saving and photo upload both use the kaydetme state, so either one affects both buttons.
    bindBusy(m_kaydet, m_c->kaydetme);
    // busy() is read inside the effect so that the effect follows the state, whereas the
    // coroutines use peekBusy() for a single look.
    effect(m_fotoButon, [this] { m_fotoButon->setEnabled(!m_c->kaydetme.busy()); });
}

OgretmenProfilDuzenleView::~OgretmenProfilDuzenleView() { m_c->close(); }

// Saves in two stages: names go straight to the backend, then changed contact details go through
// the confirmation sheet. A failure in the first stage ends the save before any confirmation is
// asked.
QCoro::Task<> OgretmenProfilDuzenleView::kaydet()
{
    // The local copy keeps the controller alive across the co_await points even if the page is
    // destroyed meanwhile.
    const std::shared_ptr<OgretmenProfilController> c = m_c;
    if (c->kaydetme.peekBusy() || !AppFormTextField::validateAll(m_form))
        co_return;
    QPointer<OgretmenProfilDuzenleView> self(this);
    // All input is read before the first co_await, because the fields may no longer exist
    // afterwards.
    const QString ad = m_ad->text().trimmed();
    const QString soyad = m_soyad->text().trimmed();
    const QString phone = PhoneFormField::normalize(m_phone->text().trimmed());
    const QString email = EmailFormField::normalize(m_email->text().trimmed());
    const bool adlarDegisti = ad != m_origAd || soyad != m_origSoyad;
    // An emptied telephone or e-mail is not treated as a request to remove it. The stored value
    // stays and is put back into the field at the end.
    const bool telefonIstendi = !phone.isEmpty() && phone != m_origPhone;
    const bool epostaIstendi = !email.isEmpty() && email != m_origEmail;
    auto running = c->kaydetme.begin();

    if (adlarDegisti) {
        const ApiResponse r = co_await c->adlariKaydet(ad, soyad);
        if (!r.success) {
            AppToast::error(r.messageOr(QStringLiteral("Profil kaydedilemedi")), {.title = QStringLiteral("Hata")});
            co_return;
        }
        // The saved names become the new baseline, but only if the page still exists to hold them.
        if (self) {
            m_origAd = ad;
            m_origSoyad = soyad;
        }
    }

    // Holds just the channels that need confirming. If only the telephone changed, it has one
    // entry.
    QList<IletisimKanalIstek> istekler;
    if (epostaIstendi)
        istekler.append({IletisimKanal::eposta, email});
    if (telefonIstendi)
        istekler.append({IletisimKanal::telefon, phone});
    bool onaylandi = false;
    // The sheet needs this page as its parent, so it is skipped when the page went away during the
    // name save.
    if (!istekler.isEmpty() && self) {
        // The result holds the confirmed channels and may be a part of those asked for, so each
        // one is checked separately.
        const QSet<IletisimKanal> tamam = co_await showIletisimDogrulaSheet(this, istekler);
        if (tamam.contains(IletisimKanal::eposta)) {
            if (self)
                m_origEmail = email;
            // A static call, so a confirmed address reaches the user even if the page was closed
            // while the sheet was open.
            OgretmenProfilController::kullaniciyaIsle({.email = email});
            onaylandi = true;
        }
        if (tamam.contains(IletisimKanal::telefon)) {
            if (self)
                m_origPhone = phone;
            OgretmenProfilController::kullaniciyaIsle({.phone = phone});
            onaylandi = true;
        }
    }
    if (!self)
        co_return;
    // Shows the values that really hold now: a confirmed entry stays, while an unconfirmed or
    // emptied one returns to the earlier value.
    m_phone->setText(m_origPhone);
    m_email->setText(m_origEmail);
    running.finish();
    // There are three outcomes. Anything saved gives a toast and closes the page, and no change at
    // all gives a notice. A requested but unconfirmed contact change gives no message here and
    // leaves the page open.
    if (adlarDegisti || onaylandi) {
        AppToast::success(QStringLiteral("Profil güncellendi"), {.title = QStringLiteral("Kaydedildi")});
        ShellNav::closePage(this);
    } else if (istekler.isEmpty()) {
        AppToast::info(QStringLiteral("Değişiklik yapılmadı"));
    }
}

QCoro::Task<> OgretmenProfilDuzenleView::fotoSec()
{
    const std::shared_ptr<OgretmenProfilController> c = m_c;
    if (c->kaydetme.peekBusy())
        co_return;
    QPointer<OgretmenProfilDuzenleView> self(this);
    const ImagePickOptions secenek{.maxWidth = 1024, .quality = 85};
    const std::optional<QString> yol =
        co_await ImagePicker::instance().pickImage(ImageSource::Gallery, secenek);
    // Stops when the picker was cancelled or the page closed while it was open.
    if (!yol || !self)
        co_return;
    // The busy state is taken only after the picking, so a profile save may have started in
    // between. In that case begin() yields nothing usable and the upload is dropped.
    auto running = c->kaydetme.begin();
    if (!running)
        co_return;
    const ApiResponse r = co_await c->fotoYukle(*yol);
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Yüklenemedi")), {.title = QStringLiteral("Hata")});
        co_return;
    }
    AppToast::success(QStringLiteral("Profil fotoğrafı güncellendi"));
}

// ---- Password ----------------------------------------------------------------------------------

OgretmenSifreDegistirView::OgretmenSifreDegistirView(QWidget *parent) : AppPageScaffold(parent), m_c(profilController(this))
{
    setTitle(QStringLiteral("Şifre Değiştir"));
    setSubtitle(QStringLiteral("Hesap güvenliğiniz için güçlü şifre seçin"));
    auto *form = new QWidget;
    auto *l = new QVBoxLayout(form);
    l->setSpacing(AppGap::sm());
    // The current password only has to be non-empty; the length rule applies to the new one.
    m_mevcut = new OgretmenPasswordField(QStringLiteral("Mevcut Şifre"), [](const QString &s) -> std::optional<QString> {
        if (s.isEmpty())
            return QStringLiteral("Zorunlu");
        return std::nullopt;
    }, form);
    // Five characters are refused and six pass. The repeat field uses the same rule.
    const auto enAz6 = [](const QString &s) -> std::optional<QString> {
        if (s.size() < 6)
            return QStringLiteral("En az 6 karakter");
        return std::nullopt;
    };
    m_yeni = new OgretmenPasswordField(QStringLiteral("Yeni Şifre"), enAz6, form);
    // Checks length first, then equality. The new password is read when validation runs, so the
    // comparison uses what is typed at that moment.
    m_tekrar = new OgretmenPasswordField(QStringLiteral("Yeni Şifre Tekrar"), [this, enAz6](const QString &s) -> std::optional<QString> {
        if (auto e = enAz6(s))
            return e;
        if (s != m_yeni->text())
            return QStringLiteral("Yeni şifreler eşleşmiyor");
        return std::nullopt;
    }, form);
    // Return moves from the current password to the new one and then to the repeat field, without
    // submitting the form.
    connect(m_mevcut->field()->lineEdit(), &QLineEdit::returnPressed, m_yeni->field()->lineEdit(), qOverload<>(&QWidget::setFocus));
    connect(m_yeni->field()->lineEdit(), &QLineEdit::returnPressed, m_tekrar->field()->lineEdit(), qOverload<>(&QWidget::setFocus));
    l->addWidget(m_mevcut);
    l->addWidget(m_yeni);
    l->addWidget(m_tekrar);
    m_kaydet = new AppActionButton(QStringLiteral("Kaydet"), AppActionButton::Variant::filled, form);
    m_kaydet->setExpanding(true);
    m_kaydet->setHeight(48);
    connect(m_kaydet, &QAbstractButton::clicked, this, [this] { spawnDetached(kaydet(), QStringLiteral("sifre")); });
    l->addWidget(m_kaydet);
    l->addStretch();
    setBody(ortala(form));
    bindBusy(m_kaydet, m_c->sifreKaydetme);
}

OgretmenSifreDegistirView::~OgretmenSifreDegistirView() { m_c->close(); }

QCoro::Task<> OgretmenSifreDegistirView::kaydet()
{
    const std::shared_ptr<OgretmenProfilController> c = m_c;
    if (c->sifreKaydetme.peekBusy())
        co_return;
    // Each field is validated before the results are combined. Joining the calls with && would
    // stop at the first failure and leave later fields without their message.
    const bool a = m_mevcut->validate(), b = m_yeni->validate(), t = m_tekrar->validate();
    if (!a || !b || !t)
        co_return;
    QPointer<OgretmenSifreDegistirView> self(this);
    auto running = c->sifreKaydetme.begin();
    // Both texts are read before the coroutine suspends, so the fields are not needed once the
    // request is running.
    const ApiResponse r = co_await c->sifreDegistir(m_mevcut->text(), m_yeni->text());
    running.finish();
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Şifre değiştirilemedi")), {.title = QStringLiteral("Hata")});
        co_return;
    }
    AppToast::success(QStringLiteral("Şifreniz güncellendi"), {.title = QStringLiteral("Başarılı")});
    // The success toast appears even if the page is already gone; only closing needs it alive.
    // After an error the page stays open for another try.
    if (self)
        ShellNav::closePage(self);
}
