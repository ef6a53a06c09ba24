/*
 * Lets the signed-in parent edit the profile and change the password. Each page checks its fields
 * first and then starts a detached coroutine that saves through the shared VeliProfilController.
 * The coroutine holds the page by QPointer, since the page may close during any wait, and the
 * controller by shared_ptr, so the work can go on without the page. The profile page compares its
 * fields with the last saved values: a changed name is saved directly, while a changed e-mail or
 * telephone must first pass the verification sheet. The photo is drawn from the signed-in user and
 * follows its changes.
 */
#include "app/modules/veli/views/veli_profil_view.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/page/load_region.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/records/ortak/model_okuma.h"
#include "app/modules/ortak/widgets/iletisim_dogrula_sheet.h"
#include "app/modules/veli/controllers/veli_auth_controller.h"
#include "app/modules/veli/controllers/veli_profil_controller.h"
#include "app/modules/veli/widgets/veli_field.h"
#include "app/modules/veli/widgets/veli_icons.h"
#include "app/modules/veli/widgets/veli_kit.h"
#include "app/core/navigation/route_hooks.h"
#include "app/widgets/email_form_field.h"
#include "app/widgets/phone_form_field.h"
#include "platform/pickers/image_picker.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Reads the user once without subscribing, as the form is filled only at construction and must not
// be overwritten while the parent types. Null when there is no auth controller or no user.
std::shared_ptr<const UserModel> currentUser()
{
    if (auto auth = Di::findShared<VeliAuthController>()) return auth->user.peek();
    return nullptr;
}

// The page's titles and its body, once the body is built.
void frame(AppDetailPage *page, const QString &title, const QString &subtitle, QWidget *content)
{
    page->setTitle(title);
    // An empty subtitle is skipped rather than set; the password page relies on this.
    if (!subtitle.isEmpty()) page->setSubtitle(subtitle);
    page->setBody(content);
}

// The user's photo in a circle of radius 56, or the user icon.
class ProfilFoto : public QWidget {
public:
    explicit ProfilFoto(QWidget *parent) : QWidget(parent)
    {
        // The side is twice the corner radius of 56, which turns the square image into a full
        // circle.
        setFixedSize(112, 112);
        m_image = new NetworkImageView(this);
        m_image->setGeometry(rect());
        m_image->setCornerRadius(56);
        // Reading the user here subscribes, so the photo changes as soon as the signed-in user
        // does, for example after an upload. Without a user or a photo the address is empty and
        // the image is hidden.
        effect(this, [this] {
            std::shared_ptr<const UserModel> user;
            if (auto auth = Di::findShared<VeliAuthController>()) user = auth->user();
            const QString foto = user && user->fotoUrl() ? ModelOkuma::absoluteFotoUrl(*user->fotoUrl()) : QString();
            m_image->setVisible(!foto.isEmpty());
            if (!foto.isEmpty()) m_image->setUrl(QUrl(foto));
            // paintEvent chooses between icon and plain disc by this address, so it has to be
            // stored before the repaint is asked for.
            m_address = foto;
            update();
        });
    }
    QString address() const { return m_address; }

protected:
    // The tinted disc is painted in both cases and lies under the child image widget; the icon is
    // added only when there is no photo.
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(t.colors().primary.shade500, 0.12));
        p.drawEllipse(rect());
        if (m_address.isEmpty()) AppIcons::paint(p, QRectF(rect()), VeliIcons::kullanici, t.colors().primary.shade500, 56);
    }

private:
    NetworkImageView *m_image;
    QString m_address;
};

} // namespace

// ---- VeliProfilDuzenleView ---------------------------------------------------------------------

VeliProfilDuzenleView::VeliProfilDuzenleView(QWidget *parent)
    : AppDetailPage({.bar = AppDetailPage::Bar::bold}, parent), m_c(Di::findShared<VeliProfilController>())
{
    setObjectName(QStringLiteral("veliProfilDuzenleView"));
    // May be null. The fields and the m_orig values then stay empty, and whatever valid text is
    // entered counts as a change.
    const auto user = currentUser();
    ScrollColumn sc = makeScrollColumn(AppGap::smMd());
    auto *fotoRow = new QWidget(sc.content);
    fotoRow->setFixedHeight(116);
    auto *foto = new ProfilFoto(fotoRow);
    // The camera button sits on the photo's lower right.
    m_kamera = new AppIconButton(VeliIcons::kamera, QStringLiteral("Fotoğrafı değiştir"), 16, 32, foto);
    // 80 plus the button's 32 makes 112, so its corner meets the lower right corner of the photo's
    // square.
    m_kamera->move(80, 80);
    m_kamera->setAccessibleName(QStringLiteral("Fotoğrafı değiştir"));
    connect(m_kamera, &QAbstractButton::clicked, this, [this] { fotoSec(); });
    auto *fl = new QHBoxLayout(fotoRow);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->addStretch();
    fl->addWidget(foto);
    fl->addStretch();
    sc.column->addWidget(fotoRow);
    auto *names = new QHBoxLayout;
    m_ad = new VeliField(QStringLiteral("Ad"), QString(), sc.content);
    m_soyad = new VeliField(QStringLiteral("Soyad"), QString(), sc.content);
    // A check returns the error text, or an empty string when the value passes. A name of spaces
    // only fails.
    const auto zorunlu = [](const QString &v) { return v.trimmed().isEmpty() ? QStringLiteral("Zorunlu") : QString(); };
    m_ad->setCheck(zorunlu);
    m_soyad->setCheck(zorunlu);
    names->addWidget(m_ad);
    names->addWidget(m_soyad);
    sc.column->addLayout(names);
    m_phoneText = new TextEditingController(user ? user->phone().value_or(QString()) : QString(), this);
    m_phone = new PhoneFormField(m_phoneText, false, QStringLiteral("Telefon"), sc.content);
    sc.column->addWidget(m_phone);
    m_emailText = new TextEditingController(user ? user->email() : QString(), this);
    m_email = new EmailFormField(m_emailText, QStringLiteral("E-posta"), sc.content);
    sc.column->addWidget(m_email);
    m_kaydet = new AppPrimaryButton(QStringLiteral("Kaydet"), VeliIcons::check, [this] { kaydet(); }, VeliKit::butonOlculeri(), sc.content);
    sc.column->addWidget(m_kaydet);
    sc.column->addStretch();
    if (user) {
        m_ad->setText(user->ad());
        m_soyad->setText(user->soyad());
        // These are stored in the same form that kaydet later compares, trimmed for names and
        // normalised for contacts. Otherwise a mere difference in spacing or formatting would look
        // like an edit and, for a contact, ask for a needless verification.
        m_origAd = user->ad().trimmed();
        m_origSoyad = user->soyad().trimmed();
        m_origPhone = PhoneFormField::normalize(user->phone().value_or(QString()));
        m_origEmail = EmailFormField::normalize(user->email());
    }
    frame(this, QStringLiteral("Profil"), QStringLiteral("Kişisel bilgilerinizi düzenleyin"),
          sc.finishCapped(560, QMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::lg())));
    // While the form saves or the photo uploads, neither can start again.
    VeliProfilController *c = m_c.get();
    effect(m_kaydet, [this, c] { m_kaydet->setBusy(c->kaydetme.busy() || c->fotoYukleme.busy()); });
    effect(m_kamera, [this, c] { m_kamera->setEnabled(!c->kaydetme.busy() && !c->fotoYukleme.busy()); });
}

// Peeks at both flags, so a caller inside an effect does not subscribe through it. kaydet and
// fotoSec both ask here because they are public and can be called without their buttons, whose
// disabled state would then not hold them back.
bool VeliProfilDuzenleView::isBusy() const
{
    return m_c->kaydetme.peekBusy() || m_c->fotoYukleme.peekBusy();
}

void VeliProfilDuzenleView::kaydet()
{
    if (isBusy()) return;
    bool ok = m_ad->validate();
    // validate stands before && so that it runs even after an earlier failure, and every faulty
    // field shows its message at once.
    ok = m_soyad->validate() && ok;
    ok = m_phone->validate() && ok;
    ok = m_email->validate() && ok;
    if (!ok) return;
    // The lambda captures nothing and takes what it needs as parameters: those are kept in the
    // coroutine frame, while captures would vanish with the temporary lambda at the first wait.
    spawnDetached([](QPointer<VeliProfilDuzenleView> self, std::shared_ptr<VeliProfilController> c) -> QCoro::Task<> {
        auto running = c->kaydetme.begin();
        if (!running) co_return;
        // self is used unchecked up to the first co_await, because a QCoro task starts running at
        // once, while the page is still alive. All values are read here, so later typing does not
        // alter what is saved.
        const QString ad = self->m_ad->text().trimmed();
        const QString soyad = self->m_soyad->text().trimmed();
        const QString phone = PhoneFormField::normalize(self->m_phoneText->text().trimmed());
        const QString email = EmailFormField::normalize(self->m_emailText->text().trimmed());
        const bool adDegisti = ad != self->m_origAd || soyad != self->m_origSoyad;
        // An emptied telephone or e-mail is not a change and is never sent; the old value returns
        // to the field at the end.
        const bool telDegisti = !phone.isEmpty() && phone != self->m_origPhone;
        const bool epostaDegisti = !email.isEmpty() && email != self->m_origEmail;
        if (adDegisti) {
            // The name goes first. If saving it fails, the coroutine ends here: no verification is
            // started and the fields keep what was typed.
            const auto sonuc = co_await c->adSoyadKaydet(ad, soyad);
            if (!sonuc) co_return;
            if (self) {
                // The new baseline keeps a second save on this page from sending the same name
                // again.
                self->m_origAd = ad;
                self->m_origSoyad = soyad;
            }
        }
        QList<IletisimKanalIstek> istekler;
        if (epostaDegisti) istekler.append({IletisimKanal::eposta, email});
        if (telDegisti) istekler.append({IletisimKanal::telefon, phone});
        bool dogrulandi = false;
        // The page may have closed while the name was being saved, and the sheet needs it as its
        // host.
        if (!istekler.isEmpty() && self) {
            // The result holds the channels that were verified, which may be just some of those
            // asked for. With both changed and only the e-mail confirmed, the e-mail is taken over
            // and the telephone goes back to its earlier value.
            const QSet<IletisimKanal> ok = co_await showIletisimDogrulaSheet(self, istekler);
            if (ok.contains(IletisimKanal::eposta)) {
                if (self) self->m_origEmail = email;
                // Runs even when the page has gone, because the signed-in user must show the
                // verified value either way.
                VeliProfilController::kullaniciyiGuncelle(std::nullopt, std::nullopt, std::nullopt, email);
                dogrulandi = true;
            }
            if (ok.contains(IletisimKanal::telefon)) {
                if (self) self->m_origPhone = phone;
                VeliProfilController::kullaniciyiGuncelle(std::nullopt, std::nullopt, phone, std::nullopt);
                dogrulandi = true;
            }
        }
        if (self) {
            // A verified value shows in its normal form; an unverified or emptied one gives way
            // to the last verified value.
            self->m_phoneText->setText(self->m_origPhone);
            self->m_emailText->setText(self->m_origEmail);
        }
        // A saved name or a verified contact counts as success and closes the page. With nothing
        // to save, a notice says so. If only a contact was edited and its verification did not
        // succeed, neither branch runs: the page stays open without a message, its old value
        // restored.
        if (adDegisti || dogrulandi) {
            AppToast::success(QStringLiteral("Profil güncellendi"), {.title = QStringLiteral("Kaydedildi")});
            // The save is ended before the page is asked to close, not when the coroutine later
            // returns.
            running.finish();
            if (self && RouteHooks::canPop(self)) RouteHooks::maybePop(self);
        } else if (istekler.isEmpty()) {
            AppToast::info(QStringLiteral("Değişiklik yapılmadı"));
        }
    }(this, m_c), QStringLiteral("veli.profil"));
}

void VeliProfilDuzenleView::fotoSec()
{
    if (isBusy()) return;
    spawnDetached([](QPointer<VeliProfilDuzenleView> self, std::shared_ptr<VeliProfilController> c) -> QCoro::Task<> {
        const ImagePickOptions secenek{.maxWidth = 1024, .quality = 85};
        const auto path = co_await ImagePicker::instance().pickImage(ImageSource::Gallery, secenek);
        // No path means nothing was picked. A choice made after the page has closed is dropped.
        if (!path || !self) co_return;
        // From here on the page is not needed: the controller is held by the coroutine, and
        // ProfilFoto picks up a new photo from the signed-in user.
        co_await c->fotoYukle(*path);
    }(this, m_c), QStringLiteral("veli.profilFoto"));
}

// ---- VeliSifreDegistirView ---------------------------------------------------------------------

VeliSifreDegistirView::VeliSifreDegistirView(QWidget *parent)
    : AppDetailPage({.bar = AppDetailPage::Bar::bold}, parent), m_c(Di::findShared<VeliProfilController>())
{
    setObjectName(QStringLiteral("veliSifreDegistirView"));
    ScrollColumn sc = makeScrollColumn(AppGap::smMd());
    m_mevcut = new VeliField(QStringLiteral("Mevcut Şifre"), QString(), sc.content);
    m_yeni = new VeliField(QStringLiteral("Yeni Şifre"), QString(), sc.content);
    m_tekrar = new VeliField(QStringLiteral("Yeni Şifre Tekrar"), QString(), sc.content);
    for (VeliField *f : {m_mevcut, m_yeni, m_tekrar}) {
        f->setSecret(true);
        sc.column->addWidget(f);
    }
    m_yeni->setHelper(QStringLiteral("En az 6 karakter"));
    m_tekrar->setHelper(QStringLiteral("En az 6 karakter"));
    // The current password only has to be present; the length rule is for the new one.
    m_mevcut->setCheck([](const QString &v) { return v.isEmpty() ? QStringLiteral("Zorunlu") : QString(); });
    m_yeni->setCheck([](const QString &v) { return v.size() < 6 ? QStringLiteral("En az 6 karakter") : QString(); });
    // Length is tested before equality, so a short repeat is told about its length first. With
    // "abcdef" above, "abcde" fails for its five characters and "abcdeg" for not matching. The
    // first field is read at each check, so its latest text counts.
    m_tekrar->setCheck([this](const QString &v) {
        if (v.size() < 6) return QStringLiteral("En az 6 karakter");
        if (v != m_yeni->text()) return QStringLiteral("Yeni şifreler eşleşmiyor");
        return QString();
    });
    m_kaydet = new AppPrimaryButton(QStringLiteral("Kaydet"), VeliIcons::check, [this] { kaydet(); }, VeliKit::butonOlculeri(), sc.content);
    sc.column->addWidget(m_kaydet);
    sc.column->addStretch();
    frame(this, QStringLiteral("Şifre Değiştir"), QString(), sc.finishCapped(560, QMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::lg())));
    bindBusy(m_kaydet, m_c->sifreKaydetme);
}

void VeliSifreDegistirView::kaydet()
{
    if (m_c->sifreKaydetme.peekBusy()) return;
    bool ok = m_mevcut->validate();
    ok = m_yeni->validate() && ok;
    ok = m_tekrar->validate() && ok;
    if (!ok) return;
    // Both passwords are passed by value as they stand now, untrimmed, since spaces are part of a
    // password.
    spawnDetached([](QPointer<VeliSifreDegistirView> self, std::shared_ptr<VeliProfilController> c, QString mevcut,
                     QString yeni) -> QCoro::Task<> {
        const auto sonuc = co_await c->sifreDegistir(mevcut, yeni);
        // A failed change leaves the fields filled, so the parent can correct them and try again.
        if (!sonuc || !self) co_return;
        // Cleared before the pop, so no password stays in the fields if the page cannot close.
        for (VeliField *f : {self->m_mevcut, self->m_yeni, self->m_tekrar}) f->setText(QString());
        if (RouteHooks::canPop(self)) RouteHooks::maybePop(self);
    }(this, m_c, m_mevcut->text(), m_yeni->text()), QStringLiteral("veli.sifre"));
}
