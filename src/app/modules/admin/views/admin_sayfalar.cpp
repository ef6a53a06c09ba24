/*
 * Builds the administrators' shortcut menu, settings page and chat page, and hands each finished
 * column or body to adminSayfa as the last step. Tiles open another page or start a dialog helper,
 * which returns at once and leaves the open dialog to a detached coroutine. The signed-in user
 * comes from AdminAuthController, which is looked up when needed because it may be absent. Parts
 * that follow the user or the theme are filled by effects, which read their state first and change
 * the widgets afterwards. Logging out runs after a dialog that was answered with true.
 */
#include "app/modules/admin/views/admin_sayfalar.h"

#include "app/core/format/app_format.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/theme/theme_controller.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_button.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/admin/controllers/admin_auth_controller.h"
#include "app/modules/admin/navigation/admin_nav.h"
#include "app/modules/admin/navigation/admin_nav_controller.h"
#include "app/modules/admin/widgets/admin_kit.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/modules/kesfet/contact_links.h"
#include "app/routes/core/app_routes.h"
#include "app/modules/mesajlasma/views/sohbetler_view.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/router/router.h"

#include <QCoreApplication>
#include <QPainter>
#include <QHBoxLayout>
#include <QPointer>
#include <QSettings>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

// Gives null both when no AdminAuthController is registered and when it has no user, so a caller
// must test the result before reading a name or number from it.
std::shared_ptr<const UserModel> kullanici()
{
    if (auto auth = Di::findShared<AdminAuthController>()) return auth->user();
    return nullptr;
}

// Contact details kept as settings; the support line is the deployment's (ContactLinks).
QString ayar(const char *key, const char *byDefault)
{
    // A value of nothing but blanks is trimmed to empty and counts as unset, so it gives the
    // default, while " a " gives "a". The setting is read anew on each call and no copy is kept.
    const QString v = QSettings().value(QString::fromLatin1(key)).toString().trimmed();
    return v.isEmpty() ? QString::fromUtf8(byDefault) : v;
}
QString destekEposta() { return ayar("destek/eposta", "destek@zivezov.com"); }
QString gizlilikAdresi() { return ayar("destek/gizlilik_adresi", "https://zivezov.com/gizlilik"); }

void aiAc()
{
    auto opened = Router::toNamed(AppRoutes::zandrelAi);
    Q_UNUSED(opened)
}

// Shows one text with a "Tamam" button and returns without waiting for the user. The text is
// copied into the builder, so the caller's string, often a temporary joined at the click, need not
// outlive this call.
void bilgiDialog(QWidget *context, const QString &baslik, const QString &metinText)
{
    ModalBodyBuilder builder = [metinText](QWidget *modal) -> QWidget * {
        auto *body = new QWidget;
        auto *col = new QVBoxLayout(body);
        auto *m = appMetin(metinText, [](const AppThemeContext &t) { return t.text().bodyMedium.withColor(t.colors().textPrimary); }, false, body);
        m->setWrap(true);
        col->addWidget(m);
        auto *row = new QHBoxLayout;
        row->addStretch();
        auto *tamam = new AppButton(QStringLiteral("Tamam"), AppButton::Variant::filled, body);
        // The click comes later than this builder, so the modal is held through a guarded pointer:
        // once it is destroyed, pm is null and the click does nothing.
        QPointer<QWidget> pm(modal);
        QObject::connect(tamam, &QAbstractButton::clicked, body, [pm] { if (pm) AdaptiveModal::close(pm); });
        row->addWidget(tamam);
        col->addLayout(row);
        return body;
    };
    auto dialog = showAdaptiveModal(context, baslik, std::move(builder));
    // The task goes in as a parameter, which is moved into the coroutine's own frame and lives
    // until the dialog ends. A capture would belong to the temporary lambda object, which is
    // destroyed at the end of this statement while the coroutine is still suspended.
    spawnDetached([](QCoro::Task<QVariant> d) -> QCoro::Task<> { co_await std::move(d); }(std::move(dialog)),
                  QStringLiteral("admin.ayarlar"));
}

void kisiselBilgiler(QWidget *context)
{
    const auto u = kullanici();
    // Blankness is tested on the trimmed text, but the text itself is returned as it came: "  "
    // becomes "-", while " Ali" keeps its leading blank.
    const auto yada = [](const QString &v) { return v.trimmed().isEmpty() ? QStringLiteral("-") : v; };
    // With nobody signed in the dialog still opens, with "-" in four rows and the fixed role in
    // the fifth. The phone is optional even for a signed-in user and must hold a value before it
    // is dereferenced.
    const QList<std::pair<QString, QString>> satirlar{
        {QStringLiteral("Ad Soyad"), u ? yada(u->fullName()) : QStringLiteral("-")},
        {QStringLiteral("E-posta"), u ? yada(u->email()) : QStringLiteral("-")},
        {QStringLiteral("Telefon"), u && u->phone() ? yada(*u->phone()) : QStringLiteral("-")},
        {QStringLiteral("Müşteri No"), u ? QString::number(u->id()) : QStringLiteral("-")},
        {QStringLiteral("Rol"), QStringLiteral("Platform Yöneticisi")},
    };
    ModalBodyBuilder builder = [satirlar](QWidget *modal) -> QWidget * {
        auto *body = new QWidget;
        auto *col = new QVBoxLayout(body);
        for (const auto &[etiket, deger] : satirlar) {
            auto *s = new QVBoxLayout;
            s->setContentsMargins(0, AppGap::xxsXs(), 0, AppGap::xxsXs());
            s->setSpacing(AppGap::xxs());
            s->addWidget(appMetin(etiket, AppStil::soluk(12), false, body));
            s->addWidget(appMetin(deger, AppStil::kalin(14), false, body));
            col->addLayout(s);
        }
        auto *row = new QHBoxLayout;
        row->addStretch();
        auto *tamam = new AppButton(QStringLiteral("Tamam"), AppButton::Variant::filled, body);
        QPointer<QWidget> pm(modal);
        QObject::connect(tamam, &QAbstractButton::clicked, body, [pm] { if (pm) AdaptiveModal::close(pm); });
        row->addWidget(tamam);
        col->addLayout(row);
        return body;
    };
    auto dialog = showAdaptiveModal(context, QStringLiteral("Kişisel Bilgiler"), std::move(builder));
    spawnDetached([](QCoro::Task<QVariant> d) -> QCoro::Task<> { co_await std::move(d); }(std::move(dialog)),
                  QStringLiteral("admin.ayarlar"));
}

// The page comes as a guarded pointer by value because the coroutine is suspended while the dialog
// is open; a reference parameter could refer to something that no longer exists when it resumes.
QCoro::Task<> logoutDialog(QPointer<QWidget> context)
{
    ModalBodyBuilder builder = [](QWidget *modal) -> QWidget * {
        auto *body = new QWidget;
        auto *col = new QVBoxLayout(body);
        col->addWidget(appMetin(QStringLiteral("Oturumu kapatmak istediğine emin misin?"), [](const AppThemeContext &t) { return t.text().bodyMedium.withColor(t.colors().textPrimary); }, false, body));
        auto *row = new QHBoxLayout;
        row->addStretch();
        QPointer<QWidget> pm(modal);
        auto *vazgec = new AppButton(QStringLiteral("Vazgeç"), AppButton::Variant::text, body);
        QObject::connect(vazgec, &QAbstractButton::clicked, body, [pm] { if (pm) AdaptiveModal::close(pm, false); });
        row->addWidget(vazgec);
        auto *cikis = new AppButton(QStringLiteral("Çıkış"), AppButton::Variant::filled, body);
        QObject::connect(cikis, &QAbstractButton::clicked, body, [pm] { if (pm) AdaptiveModal::close(pm, true); });
        row->addWidget(cikis);
        col->addLayout(row);
        return body;
    };
    const QVariant v = co_await showAdaptiveModal(context, QStringLiteral("Çıkış Yap"), std::move(builder));
    // The buttons close with false or true. The type is tested before the value, so a string or
    // number that would convert to true can't log the user out, and an invalid variant ends here
    // as well.
    if (v.typeId() != QMetaType::Bool || !v.toBool()) co_return;
    {
        // Looked up after the answer, so it is the controller registered at that moment. The
        // shared pointer sits in the coroutine's frame and keeps the controller alive until logout
        // has finished, even if its registration is removed on the way.
        const auto auth = Di::findShared<AdminAuthController>();
        if (auth) co_await auth->logout();
    }
}

// The round profile picture: the first name's initial on the role's gradient, with a badge.
class ProfilAvatari : public QWidget {
public:
    // paintEvent's coordinates count on this fixed 64 by 64 size; a change here needs the same
    // change in the ellipse, the text box and the badge.
    explicit ProfilAvatari(QWidget *parent) : QWidget(parent) { setFixedSize(64, 64); }
    void setHarf(const QString &harf)
    {
        // The letter is painted and no label holds it, so it is also set as the accessible name.
        // update() asks for the repaint, which changing the field alone would not cause.
        m_harf = harf;
        setAccessibleName(harf);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, width(), height());
        g.setColorAt(0, t.colors().primary.shade700);
        g.setColorAt(1, t.colors().primary.shade400);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(QRectF(0, 0, 64, 64));
        TextStyle st = t.text().headlineMedium.withSize(36).withWeight(800);
        p.setFont(st.font());
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, 64, 64), Qt::AlignCenter, m_harf);
        p.setBrush(t.colors().primary.shade500);
        p.setPen(QPen(t.colors().surface, 2));
        // The badge box spans 42 to 64 on both axes. The ellipse is pulled in by 1 on each side,
        // to 43 and 63, because a pen 2 wide paints 1 outwards from the line: the outline then
        // ends at 64, the widget's edge, instead of being clipped at 65.
        const QRectF rozet(64 - 22, 64 - 22, 22, 22);
        p.drawEllipse(rozet.adjusted(1, 1, -1, -1));
        AppIcons::paint(p, rozet, Lucide::shieldCheck, Qt::white, 12);
    }

private:
    QString m_harf = QStringLiteral("A");
};

QWidget *bolum(const QString &baslik, const QList<QWidget *> &tiles, QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(new AppSectionLabel(baslik, std::nullopt, w));
    col->addWidget(adminRowGroup(tiles, 64));
    return w;
}

// The icon is looked up by target page, so tiles that lead to the same page from the menu and from
// the settings, as for aktivite and bildirimler, show the same one. The click does nothing once
// the page is gone.
QWidget *sayfaKutucugu(QWidget *page, AdminPage hedef, const QString &baslik, const QString &alt)
{
    QPointer<QWidget> ctx(page);
    return new AppListTile(AdminPages::icon(hedef), baslik, alt, [ctx, hedef] { if (ctx) AdminNav::openPage(ctx, hedef); });
}

QWidget *temaSatiri(QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppGap::xsSm());
    // With no theme controller the result is an empty column, not null, so the settings page can
    // put it in its card without a test.
    if (!ThemeController::registered()) return w;
    col->addWidget(appMetin(QStringLiteral("Tema"), AppStil::kalin(14), false, w));
    auto *chips = new QWidget(w);
    auto *row = new QHBoxLayout(chips);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppGap::xs());
    col->addWidget(chips);
    effect(chips, [chips, row] {
        ThemeController *theme = ThemeController::registered();
        if (!theme) return;
        // The mode is read before untracked, so a new mode runs the effect again; reads made while
        // the chips are built don't count as dependencies.
        const ThemeMode mode = theme->mode();
        untracked([&] {
            // takeAt hands over the layout item, which must be deleted by hand. The chip itself
            // goes through deleteLater, because the click that changed the mode may still be
            // running inside it. The stretch at the end is an item without a widget, hence the
            // test.
            while (QLayoutItem *item = row->takeAt(0)) {
                if (QWidget *x = item->widget()) x->deleteLater();
                delete item;
            }
            const QList<std::pair<QString, ThemeMode>> secenekler{{QStringLiteral("Sistem"), ThemeMode::system},
                                                                   {QStringLiteral("Açık"), ThemeMode::light},
                                                                   {QStringLiteral("Koyu"), ThemeMode::dark}};
            for (const auto &[ad, m] : secenekler) {
                const ThemeMode secilen = m;
                row->addWidget(new AppFilterChip(ad, mode == m, [secilen] {
                    if (ThemeController *tc = ThemeController::registered()) tc->setMode(secilen);
                }, chips));
            }
            row->addStretch();
        });
    });
    return w;
}

} // namespace

// ---- AdminIslemlerView ---------------------------------------------------------------------------

AdminIslemlerView::AdminIslemlerView(QWidget *parent) : AppPageScaffold(parent)
{
    setObjectName(QStringLiteral("adminIslemlerView"));
    ScrollColumn sc = makeScrollColumn(AppGap::md());
    QWidget *page = this;
    sc.column->addWidget(bolum(QStringLiteral("YÖNETİM"),
                               {sayfaKutucugu(page, AdminPage::duyurular, QStringLiteral("Duyurular"), QStringLiteral("Duyuru yayınla, listele, sil")),
                                sayfaKutucugu(page, AdminPage::kvkk, QStringLiteral("KVKK Talepleri"), QStringLiteral("Veri silme taleplerini yönet")),
                                sayfaKutucugu(page, AdminPage::aktivite, QStringLiteral("Aktivite Logları"), QStringLiteral("Sistem audit kayıtları"))},
                               sc.content));
    sc.column->addWidget(bolum(QStringLiteral("İLETİŞİM"),
                               {sayfaKutucugu(page, AdminPage::mesajlar, QStringLiteral("Mesajlar"), QStringLiteral("Tüm sohbetler")),
                                sayfaKutucugu(page, AdminPage::bildirimler, QStringLiteral("Bildirim Ayarları"), QStringLiteral("Push / e-posta tercihleri"))},
                               sc.content));
    sc.column->addWidget(bolum(QStringLiteral("YAPAY ZEKA"),
                               {new AppListTile(Lucide::sparkles, QStringLiteral("Zivezov Idar AI"), QStringLiteral("Yapay zeka asistanı"), &aiAc)},
                               sc.content));
    sc.column->addStretch();
    adminSayfa(this, QStringLiteral("İşlemler"), QStringLiteral("Hızlı eylemler ve modül kısayolları"), std::nullopt, {},
               sc.finishCapped(720, QMargins(AppGap::md(), AppGap::sm(), AppGap::md(), AppGap::lg())));
}

// ---- AdminSettingsView ---------------------------------------------------------------------------

QString AdminSettingsView::hakkindaMetni()
{
    // A blank version gets its own sentence rather than a bare "v": "1.2" gives "v1.2", an unset
    // version "Sürüm bilgisi yok".
    const QString surum = QCoreApplication::applicationVersion().trimmed();
    return QStringLiteral("Zivezov Idar — kreş yönetim platformu.\n\n") +
           (surum.isEmpty() ? QStringLiteral("Sürüm bilgisi yok") : QStringLiteral("v") + surum);
}

AdminSettingsView::AdminSettingsView(QWidget *parent) : AppPageScaffold(parent)
{
    setObjectName(QStringLiteral("adminSettingsView"));
    ScrollColumn sc = makeScrollColumn(0);
    // The handlers below keep this guarded pointer and test it before they open a dialog on the
    // page.
    QPointer<QWidget> self(this);

    // Profile card.
    auto *profil = new QWidget;
    auto *pr = new QHBoxLayout(profil);
    pr->setContentsMargins(0, 0, 0, 0);
    pr->setSpacing(AppGap::smMd());
    auto *avatar = new ProfilAvatari(profil);
    pr->addWidget(avatar);
    auto *adlar = new QVBoxLayout;
    auto *ad = appMetin(QString(), AppStil::kalin(18), false, profil);
    auto *no = appMetin(QString(), AppStil::soluk(12), false, profil);
    adlar->addWidget(ad);
    adlar->addWidget(no);
    pr->addLayout(adlar, 1);
    effect(profil, [avatar, ad, no] {
        std::shared_ptr<const UserModel> u;
        if (auto auth = Di::findShared<AdminAuthController>()) u = auth->user();
        // The initial comes from ad() alone and the name from fullName(), each with its own
        // fallback: "  ayşe " gives the letter "a" to put in upper case, and a blank ad() gives
        // "A" even when the full name isn't blank.
        const QString ilk = u ? u->ad().trimmed() : QString();
        avatar->setHarf(ilk.isEmpty() ? QStringLiteral("A") : AppFormat::upper(ilk.left(1)));
        ad->setText(u && !u->fullName().trimmed().isEmpty() ? u->fullName().trimmed() : QStringLiteral("Platform Yöneticisi"));
        no->setText(QStringLiteral("Müşteri No: ") + (u ? QString::number(u->id()) : QStringLiteral("-")));
    });
    auto *cikis = new AppButton(QStringLiteral("Çıkış"), AppButton::Variant::text, profil);
    cikis->setFillColor(AppThemeContext(this).colors().danger.shade500);
    QObject::connect(cikis, &QAbstractButton::clicked, cikis, [self] {
        spawnDetached(logoutDialog(self), QStringLiteral("admin.ayarlar"));
    });
    pr->addWidget(cikis);
    sc.column->addWidget(new AppCard(profil, QMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::md())));
    sc.column->addSpacing(AppGap::md());

    sc.column->addWidget(adminRowGroup({
        sayfaKutucugu(this, AdminPage::aktivite, QStringLiteral("Sistem Logları"), QStringLiteral("Audit kayıtları ve raporlar")),
        new AppListTile(Lucide::user, QStringLiteral("Kişisel Bilgiler"), std::nullopt, [self] { if (self) kisiselBilgiler(self); }),
        new AppListTile(Lucide::shield, QStringLiteral("Şifre / Güvenlik İşlemleri"), std::nullopt, [self] {
            if (self)
                bilgiDialog(self, QStringLiteral("Şifre Değiştir"),
                            QStringLiteral("Şifre sıfırlama akışı /auth/forgot_password ile yapılır.\n\nKayıtlı e-posta adresinize "
                                           "doğrulama kodu gönderilir."));
        }),
        new AppListTile(Lucide::shieldCheck, QStringLiteral("Gizlilik ve Güvenlik Ayarları"), std::nullopt, [self] {
            // The support address is read inside the click handler, so a changed setting shows the
            // next time the dialog is opened, without rebuilding the page.
            if (self)
                bilgiDialog(self, QStringLiteral("Gizlilik ve Güvenlik"),
                            QStringLiteral("KVKK uyumlu veri saklama, JWT tabanlı oturum yönetimi ve şifrelenmiş iletişim "
                                           "kullanılmaktadır.\n\nKişisel veri silme talebi için: ") + destekEposta());
        }),
        sayfaKutucugu(this, AdminPage::bildirimler, QStringLiteral("Bildirim Ayarları"), QString()),
    }));
    sc.column->addSpacing(AppGap::md());
    sc.column->addWidget(new AppSectionLabel(QStringLiteral("Görünüm")));
    sc.column->addWidget(new AppCard(temaSatiri(nullptr), QMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::md())));
    sc.column->addSpacing(AppGap::md());
    sc.column->addWidget(new AppSectionLabel(QStringLiteral("Sistem")));
    sc.column->addWidget(adminRowGroup({
        new AppListTile(Lucide::circleHelp, QStringLiteral("Destek / Yardım"), std::nullopt, [self] {
            if (self)
                bilgiDialog(self, QStringLiteral("Destek"),
                            QStringLiteral("Yardım ve teknik destek için:\n\nE-posta: ") + destekEposta() +
                                QStringLiteral("\nTelefon: ") + ContactLinks::supportPhone());
        }),
        new AppListTile(Lucide::fileText, QStringLiteral("Gizlilik Politikası"), std::nullopt, [self] {
            if (self)
                bilgiDialog(self, QStringLiteral("Gizlilik Politikası"),
                            QStringLiteral("Zivezov Idar gizlilik politikası: kullanıcı verileri yalnızca hizmet sağlamak amacıyla "
                                           "işlenir, üçüncü taraflarla paylaşılmaz ve KVKK kapsamında saklanır.\n\nDetaylı politika için: ") +
                                gizlilikAdresi());
        }),
        new AppListTile(Lucide::info, QStringLiteral("Hakkında"), std::nullopt, [self] {
            if (self) bilgiDialog(self, QStringLiteral("Zivezov Idar"), hakkindaMetni());
        }),
    }));
    auto *alt = appMetin(QStringLiteral("Platform Yönetici Paneli"), AppStil::soluk(11), false, sc.content);
    alt->setAlignment(Qt::AlignHCenter);
    sc.column->addSpacing(AppGap::lg());
    sc.column->addWidget(alt);
    sc.column->addStretch();
    adminSayfa(this, QStringLiteral("Ayarlar"), QStringLiteral("Hesap, panel ve görünüm tercihleri"), std::nullopt, {},
               sc.finishCapped(720, QMargins(AppGap::md(), AppGap::sm(), AppGap::md(), AppGap::lg())));
}

// ---- AdminMesajlarView ---------------------------------------------------------------------------

AdminMesajlarView::AdminMesajlarView(QWidget *parent) : AppPageScaffold(parent)
{
    setObjectName(QStringLiteral("adminMesajlarView"));
    auto *body = new QWidget;
    auto *l = new QVBoxLayout(body);
    l->setContentsMargins(0, 0, 0, 0);
    // Rebuilt for another signed-in user.
    effect(body, [body, l] {
        std::shared_ptr<const UserModel> u;
        if (auto auth = Di::findShared<AdminAuthController>()) u = auth->user();
        // Number and presence are copied out before untracked. var is kept apart from id, so being
        // signed in is decided by the user object and not by the number 0.
        const qint64 id = u ? u->id() : 0;
        const bool var = u != nullptr;
        untracked([&] {
            // The old chats or notice leave the layout at once but are destroyed later, from the
            // event loop, so code of theirs that is still running can finish.
            while (QLayoutItem *item = l->takeAt(0)) {
                if (QWidget *x = item->widget()) x->deleteLater();
                delete item;
            }
            // Without a user there is nobody whose chats could be shown, so a notice takes their
            // place. The return leaves just the inner lambda; the effect stays in force for a
            // later sign-in.
            if (!var) {
                auto *m = appMetin(QStringLiteral("Önce giriş yapmalısınız"), AppStil::soluk(14), false, body);
                m->setAlignment(Qt::AlignCenter);
                l->addWidget(m);
                return;
            }
            // The view gets role and user number at construction, so another account needs a new
            // view; a run with a user builds one without comparing the number to the former one.
            l->addWidget(new SohbetlerView(QStringLiteral("admin"), id, std::nullopt, false, body));
        });
    });
    adminSayfa(this, QStringLiteral("Mesajlar"), QStringLiteral("Kullanıcılarla iletişim"), std::nullopt, {}, body);
}
