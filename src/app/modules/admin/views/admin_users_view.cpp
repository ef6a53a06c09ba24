/*
 * Shows the user list, with role tabs, search, activity chips and a count, and the page of a
 * single account. Both pages work on the registered AdminUsersController: tabs, chips and search
 * change its filters, and effects draw its state back into the widgets. A row's click, button and
 * menu pass on the row's number, look the account up in the loaded list and then open the detail
 * page or start the coroutine that activates or deactivates it. The detail page's button starts
 * the same coroutine. While a switch runs, the controller's busy state reaches the rows and that
 * button.
 */
#include "app/modules/admin/views/admin_users_view.h"

#include "app/core/page/controller_scope.h"
#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/selection/selection_controller.h"
#include "app/core/responsive/breakpoints.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/theme/role_meta.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_button.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/app_info_row.h"
#include "app/core/ui/components/app_search_field.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/app_tint_icon.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/components/skeletons.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/admin/controllers/admin_users_controller.h"
#include "app/modules/admin/navigation/admin_nav.h"
#include "app/modules/admin/widgets/admin_kit.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/modules/ortak/widgets/kart_listesi.h"
#include "app/core/ui/kit/app_header_tabs.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The positions are those of the tabs in AdminUsersView, and the two lists must be changed
// together: tab 3, "Öğretmen", filters by item 3, "ogretmen". Item 0 is empty and stands for all
// roles.
const QStringList kRoller{QString(), QStringLiteral("admin"), QStringLiteral("kres"), QStringLiteral("ogretmen"),
                          QStringLiteral("veli")};

// Leads back from the filter to the tab. indexOf gives -1 for an unknown role and 0 for an empty
// one; both, like no filter at all, select the first tab, while "veli" gives 4.
int rolIndex(const std::optional<QString> &rol)
{
    if (!rol) return 0;
    const int i = int(kRoller.indexOf(*rol));
    return i > 0 ? i : 0;
}

QString adi(const UserModel &u)
{
    const QString ad = u.fullName().trimmed();
    return ad.isEmpty() ? QStringLiteral("(isimsiz)") : ad;
}

QColor rolRengi(const UserModel &u, const QWidget *context)
{
    // The empty string is itself in kRoller, as the entry for all roles, so contains() alone would
    // let a missing role through to RoleMeta; hence the second test.
    if (!kRoller.contains(u.role()) || u.role().isEmpty()) return AppThemeContext(context).colors().textTertiary;
    return RoleMeta::of(u.role()).color(context);
}

QString rolEtiketi(const UserModel &u)
{
    // An unknown role is shown by its raw text and an empty one stays empty; the callers leave the
    // role out in that case.
    if (!kRoller.contains(u.role()) || u.role().isEmpty()) return u.role();
    return RoleMeta::of(u.role()).label;
}

// The parameters are taken by value because the coroutine outlives its caller: it waits for the
// dialog and then for the controller, and its frame must own the account and a share of the
// controller until the end.
QCoro::Task<> aktifPasifAkisi(QPointer<QWidget> context, std::shared_ptr<AdminUsersController> c, UserModel user)
{
    // Tested before the dialog, so nobody is asked to confirm a change while another one is still
    // running. Further on, deactivating needs a yes, while an inactive account is activated
    // without a question.
    if (c->islemde.peekBusy()) co_return;
    if (user.aktif()) {
        const bool onay = co_await showConfirmDialog(
            context, QStringLiteral("Hesabı Pasif Yap"),
            QStringLiteral("\"") + adi(user) + QStringLiteral("\" hesabı pasif yapılacak. Devam edilsin mi?"),
            QStringLiteral("Pasif Yap"), true);
        if (!onay) co_return;
    }
    const bool oncedenAktif = user.aktif();
    const AdminIslemSonucu r = co_await c->aktifPasifYap(user);
    // A result the controller marks as ignored, or one that arrives after the page was closed,
    // gives no toast.
    if (!context || r.yoksayildi()) co_return;
    if (r.ok)
        AppToast::success(oncedenAktif ? QStringLiteral("Kullanıcı pasifleştirildi") : QStringLiteral("Kullanıcı etkinleştirildi"),
                          {.title = QStringLiteral("Güncellendi")});
    else
        AppToast::error(r.mesaj, {.title = QStringLiteral("Hata")});
}

using KullaniciSecimi = SelectionController<UserModel>;

void acKullanici(QWidget *context, const std::shared_ptr<KullaniciSecimi> &secim, const UserModel &u)
{
    // The account opened last stays marked in the list.
    if (secim) secim->select(QString::number(u.id()), u);
    // The page is built from a copy, because u belongs to the caller and the factory lambda must
    // not depend on how long that lives.
    const UserModel user = u;
    const QString ad = u.fullName().trimmed();
    auto pushed = AdminNav::push(context, AdminPage::users, [user] { return new AdminUserDetailView(user); },
                                 QStringLiteral("user/") + QString::number(u.id()),
                                 ad.isEmpty() ? QStringLiteral("Kullanıcı") : ad);
    Q_UNUSED(pushed)
}

// The role's colour as the theme has it (RoleMeta's colours by their theme names).
KartListe::Ton rolTonu(const UserModel &u)
{
    using KartListe::Ton;
    const QString &r = u.role();
    if (r == QLatin1String("admin")) return {Ton::ikincil};
    if (r == QLatin1String("kres")) return {Ton::birincil};
    if (r == QLatin1String("ogretmen")) return {Ton::bilgi};
    if (r == QLatin1String("veli")) return {Ton::basari};
    return {Ton::soluk};
}

// Names what the switch will do, the opposite of the state badge: an active account reads "Pasif
// Yap".
QString gecisAdi(const UserModel &u) { return u.aktif() ? QStringLiteral("Pasif Yap") : QStringLiteral("Aktif Yap"); }

// An account: the name, the role, whether it is active, the e-mail and nursery; its switch as
// one button (inactive while a switch runs), the one opened last marked.
KartListe::Satir kullaniciSatiri(const UserModel &u, bool mesgul, bool acik)
{
    using KartListe::Ton;
    KartListe::Satir k;
    k.id = u.id();
    k.baslik = adi(u);
    k.ikon = Lucide::user;
    k.ikonTonu = rolTonu(u);
    if (!u.role().isEmpty()) k.rozetler << KartListe::Rozet{rolEtiketi(u), k.ikonTonu};
    k.rozetler << KartListe::Rozet{u.aktif() ? QStringLiteral("Aktif") : QStringLiteral("Pasif"), {u.aktif() ? Ton::basari : Ton::tehlike}};
    k.altlar << u.email();
    if (u.kresAd() && !u.kresAd()->trimmed().isEmpty()) k.altlar << *u.kresAd();
    KartListe::Ek e;
    e.cerceve = false;
    // The switch is the row's one button and so has index 0, the index that the button handler in
    // kullaniciEylemleri acts on. mesgul is the same for all rows, so a running switch affects the
    // buttons of the other accounts too.
    e.dugmeler = {{gecisAdi(u), {u.aktif() ? Ton::tehlike : Ton::basari}, false, mesgul}};
    k.ek = e;
    k.isaretli = acik;
    k.eylemAdi = QStringLiteral("Aç");
    // The order matters: the menu handler in kullaniciEylemleri takes the label of its second
    // entry from position 1 here.
    k.menuAdlari << QStringLiteral("Aç") << gecisAdi(u);
    return k;
}

KartListesi::Eylemler kullaniciEylemleri(std::shared_ptr<AdminUsersController> c, std::shared_ptr<KullaniciSecimi> secim,
                                         QPointer<QWidget> ctx)
{
    // The account as the list holds it now.
    const auto bul = [c](qint64 id) -> std::optional<UserModel> {
        // value() is called just after the test that there is one. The hit is returned as a copy,
        // so a list replaced while the confirm dialog is open doesn't pull the account away.
        if (c->liste.hasValue())
            for (const UserModel &u : c->liste.value().kullanicilar)
                if (u.id() == id) return u;
        return std::nullopt;
    };
    const auto ac = [bul, secim, ctx](qint64 id) {
        // An account no longer in the list, or a page already closed, makes the click do nothing;
        // gecis below keeps the same rule.
        if (const auto u = bul(id); u && ctx) acKullanici(ctx, secim, *u);
    };
    const auto gecis = [bul, c, ctx](qint64 id) {
        if (const auto u = bul(id); u && ctx) spawnDetached(aktifPasifAkisi(ctx, c, *u), QStringLiteral("admin.users"));
    };
    KartListesi::Eylemler e;
    e.birincil = [ac](const KartListe::Satir &k) { ac(k.id); };
    e.dugme = [gecis](const KartListe::Satir &k, int i) {
        if (i == 0) gecis(k.id);
    };
    e.menu = [ac, gecis](const KartListe::Satir &k) {
        // The number is copied out of k because the entries run after this function has returned,
        // when the row passed by reference may be gone.
        const qint64 id = k.id;
        return QList<KartListe::Girdi>{{QStringLiteral("Aç"), [ac, id] { ac(id); }},
                                       {k.menuAdlari.value(1), [gecis, id] { gecis(id); }}};
    };
    return e;
}

} // namespace

// Returns at once, unlike the coroutine it starts; the outcome shows later as a toast.
void adminAktifPasif(QWidget *context, const std::shared_ptr<AdminUsersController> &c, const UserModel &user)
{
    spawnDetached(aktifPasifAkisi(QPointer<QWidget>(context), c, user), QStringLiteral("admin.users"));
}

// ---- AdminUsersView ------------------------------------------------------------------------------

AdminUsersView::AdminUsersView(QWidget *parent) : AppPageScaffold(parent)
{
    setObjectName(QStringLiteral("adminUsersView"));
    m_c = Di::findShared<AdminUsersController>();
    PageRefresh::katil(this, m_c);
    auto c = m_c;
    auto secim = ControllerScope::findOrMake<KullaniciSecimi>(this, QStringLiteral("admin.users"));
    auto *body = new QWidget;
    auto *col = new QVBoxLayout(body);
    col->setContentsMargins(AppGap::md(), 0, AppGap::md(), 0);
    col->setSpacing(AppGap::xs());

    auto *tabs = new AppHeaderTabs({QStringLiteral("Tümü"), QStringLiteral("Admin"), QStringLiteral("Kreş"),
                                      QStringLiteral("Öğretmen"), QStringLiteral("Veli")},
                                     0, [c](int i) {
                                         c->rolSec(i <= 0 ? std::nullopt : std::optional<QString>(kRoller.value(i)));
                                     }, body);
    // The opposite direction of the callback above: a filter changed elsewhere, as by "Filtreleri
    // sıfırla" in the empty state, moves the marked tab.
    effect(tabs, [tabs, c] { tabs->setSelected(rolIndex(c->rolFiltre())); });
    col->addWidget(tabs);

    // The field gets a bare pointer into the controller, which must outlive it; m_c and the
    // callback's own c hold the controller for that time.
    col->addWidget(new AppSearchField(&c->aramaCtrl, QStringLiteral("Ad, soyad, e-posta, telefon ara…"),
                                      [c](const QString &text) { c->aramaDegisti(text); }, body));

    auto *chips = new QWidget(body);
    chips->setFixedHeight(48);
    auto *chipRow = new QHBoxLayout(chips);
    chipRow->setContentsMargins(0, 0, 0, 0);
    effect(chips, [chips, chipRow, c] {
        const std::optional<bool> aktif = c->aktifFiltre();
        untracked([&] {
            while (QLayoutItem *item = chipRow->takeAt(0)) {
                if (QWidget *w = item->widget()) w->deleteLater();
                delete item;
            }
            chipRow->addWidget(new AppFilterChip(QStringLiteral("Tümü"), !aktif, [c] { c->aktifSec(std::nullopt); }, chips));
            // An unset optional equals neither true nor false, so with no filter neither this chip
            // nor the next is marked. A click on the marked chip takes the filter off again: with
            // true set, "Aktif" sends nullopt, otherwise true.
            chipRow->addWidget(new AppFilterChip(QStringLiteral("Aktif"), aktif == true, [c, aktif] {
                c->aktifSec(aktif == true ? std::nullopt : std::optional<bool>(true));
            }, chips));
            chipRow->addWidget(new AppFilterChip(QStringLiteral("Pasif"), aktif == false, [c, aktif] {
                c->aktifSec(aktif == false ? std::nullopt : std::optional<bool>(false));
            }, chips));
            chipRow->addStretch();
        });
    });
    col->addWidget(chips);

    auto *sayac = appMetin(QString(), AppStil::soluk(12), false, body);
    sayac->setObjectName(QStringLiteral("adminUsersCount"));
    effect(sayac, [sayac, c] {
        // Reads "20 / 135 kullanıcı" when 20 accounts are loaded out of a total of 135, and "0 / 0
        // kullanıcı" while there is no list.
        const auto l = c->liste.valueOr();
        sayac->setText(QString::number(l ? l->kullanicilar.size() : 0) + QStringLiteral(" / ") +
                       QString::number(l ? l->toplam : 0) + QStringLiteral(" kullanıcı"));
    });
    col->addWidget(sayac);

    ScrollColumn sc = makeScrollColumn(AppGap::xs());
    LoadViews views;
    views.retry = [c] { c->retry(); };
    views.errorTitle = QStringLiteral("Kullanıcılar yüklenemedi");
    views.skeleton = [] {
        auto *w = new QWidget;
        auto *l = new QVBoxLayout(w);
        for (int i = 0; i < 6; ++i) l->addWidget(new ListItemSkeleton(true, w));
        return w;
    };
    views.empty = [c]() -> QWidget * {
        // An empty result has two causes. With a filter set, the page offers to reset it; without
        // one there is nothing to reset, so the second form has no button.
        if (c->filtreAktif())
            return new EmptyState(Lucide::users, QStringLiteral("Filtreye uyan kullanıcı yok"),
                                  QStringLiteral("Arama veya filtreleri değiştirip tekrar deneyin."),
                                  EmptyStateAction{QStringLiteral("Filtreleri sıfırla"), Lucide::x,
                                                   [c] { c->filtreleriSifirla(); }});
        return new EmptyState(Lucide::users, QStringLiteral("Henüz kullanıcı yok"),
                              QStringLiteral("Sisteme kayıtlı kullanıcı bulunmuyor."));
    };
    QPointer<QWidget> ctx(this);
    // The builder ignores the value it is given, because the effect inside reads liste itself: new
    // data, a switch in progress or another opened account refill the same KartListesi through
    // goster.
    sc.column->addWidget(LoadRegion::of<AdminKullaniciListesi>(sc.content, c->liste, [c, secim, ctx](const AdminKullaniciListesi &) {
        auto *liste = new KartListesi(kullaniciEylemleri(c, secim, ctx));
        liste->setAccessibleName(QStringLiteral("Kullanıcılar"));
        effect(liste, [liste, c, secim] {
            const bool mesgul = c->islemde.busy();
            const std::optional<QString> acik = secim->selectedId();
            QList<KartListe::Satir> rows;
            if (c->liste.hasValue())
                for (const UserModel &u : c->liste.value().kullanicilar)
                    rows.append(kullaniciSatiri(u, mesgul, acik == QString::number(u.id())));
            untracked([&] { liste->goster(std::move(rows)); });
        });
        return static_cast<QWidget *>(liste);
    }, views, LoadRegion::followsItself<AdminKullaniciListesi>()));
    sc.column->addStretch();
    auto *liste = sc.finishCapped(AppBreakpoints::kContentMaxWidth, QMargins(AppGap::md(), AppGap::xxs(), AppGap::md(), AppGap::lg()));
    auto *outer = new QWidget;
    auto *ol = new QVBoxLayout(outer);
    ol->setContentsMargins(0, 0, 0, 0);
    ol->addWidget(body);
    // The stretch factor gives the list the remaining height; tabs, search, chips and count sit
    // outside the scroll area and stay in view.
    ol->addWidget(liste, 1);
    adminSayfa(this, QStringLiteral("Kullanıcılar"), QStringLiteral("Tüm kullanıcılar, roller ve yetkiler"),
               AdminPage::users, {AdminStil::yenile([c] { c->retry(); })}, outer);
}

AdminUsersView::~AdminUsersView() = default;

// ---- AdminUserDetailView -------------------------------------------------------------------------

AdminUserDetailView::AdminUserDetailView(UserModel user, QWidget *parent)
    : AppPageScaffold(parent), m_user(std::move(user))
{
    setObjectName(QStringLiteral("adminUserDetailView"));
    m_c = Di::findShared<AdminUsersController>();
    auto c = m_c;
    const UserModel acilan = m_user;
    ScrollColumn sc = makeScrollColumn(AppGap::sm());
    auto *icerik = new QWidget(sc.content);
    auto *ic = new QVBoxLayout(icerik);
    ic->setContentsMargins(0, 0, 0, 0);
    ic->setSpacing(AppGap::xsSm());
    sc.column->addWidget(icerik);
    sc.column->addStretch();
    QPointer<AdminUserDetailView> self(this);
    effect(icerik, [self, icerik, ic, c, acilan] {
        // busy() on the next line is read for its dependency alone: the value is dropped, but a
        // switch that starts or ends runs the effect again, and guncel is then asked for the
        // account once more.
        const UserModel u = c->guncel(acilan);
        (void)c->islemde.busy();
        untracked([&] {
            while (QLayoutItem *item = ic->takeAt(0)) {
                if (QWidget *w = item->widget()) w->deleteLater();
                delete item;
            }
            const AppThemeContext t(icerik);
            auto *ust = new QHBoxLayout;
            ust->addWidget(new AppTintIcon(Lucide::user, rolRengi(u, icerik), 56, 26, icerik));
            if (!u.role().isEmpty()) ust->addWidget(new AppStatusBadge(rolEtiketi(u), rolRengi(u, icerik), icerik));
            ust->addStretch();
            ic->addLayout(ust);
            ic->addWidget(new AppInfoRow(Lucide::mail, QStringLiteral("E-posta"), u.email().isEmpty() ? QStringLiteral("-") : u.email(),
                                         std::nullopt, 100, icerik));
            ic->addWidget(new AppInfoRow(Lucide::phone, QStringLiteral("Telefon"),
                                         u.phone() && !u.phone()->isEmpty() ? *u.phone() : QStringLiteral("-"), std::nullopt, 100, icerik));
            if (u.kresAd() && !u.kresAd()->isEmpty())
                ic->addWidget(new AppInfoRow(Lucide::school, QStringLiteral("Kreş"), *u.kresAd(), std::nullopt, 100, icerik));
            ic->addWidget(new AppInfoRow(Lucide::user, QStringLiteral("Müşteri No"), QString::number(u.id()), std::nullopt, 100, icerik));
            ic->addWidget(new AppInfoRow(u.aktif() ? Lucide::circleCheck : Lucide::circleX, QStringLiteral("Durum"),
                                         u.aktif() ? QStringLiteral("Aktif") : QStringLiteral("Pasif"),
                                         u.aktif() ? t.colors().success.shade600 : t.colors().danger.shade600, 100, icerik));
            auto *dugme = new AppButton(u.aktif() ? QStringLiteral("Pasif Yap") : QStringLiteral("Aktif Yap"),
                                        AppButton::Variant::filled, icerik);
            dugme->setFillColor(u.aktif() ? t.colors().danger.shade500 : t.colors().success.shade600);
            dugme->setMinimumHeight(48);
            bindBusy(dugme, c->islemde);
            // The click works on the account this button was drawn for; a redraw makes a new
            // button with the account of that run, so label and action agree.
            QObject::connect(dugme, &QAbstractButton::clicked, dugme, [self, c, u] {
                if (self) adminAktifPasif(self, c, u);
            });
            ic->addWidget(dugme);
        });
    });
    // Title and subtitle are taken once from the account as opened. They lie outside the effect,
    // so they stay as they are when the body is redrawn.
    const QString ad = m_user.fullName().trimmed();
    QString alt = QStringLiteral("Kullanıcı profili");
    // The nursery is added behind the role's label, so an account without a role keeps the general
    // text even when it has a nursery.
    if (!m_user.role().isEmpty()) {
        alt = rolEtiketi(m_user);
        if (m_user.kresAd() && !m_user.kresAd()->isEmpty()) alt += QStringLiteral(" • ") + *m_user.kresAd();
    }
    adminSayfa(this, ad.isEmpty() ? QStringLiteral("(isimsiz)") : ad, alt, std::nullopt, {},
               sc.finishCapped(720, QMargins(AppGap::md(), AppGap::sm(), AppGap::md(), AppGap::lg())));
}

AdminUserDetailView::~AdminUserDetailView() = default;
