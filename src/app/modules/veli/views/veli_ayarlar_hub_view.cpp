/*
 * Builds the parent's settings page as a single scrolling column of capped width: a gradient
 * profile card, four menu sections and a logout button. The constructor first looks up the shared
 * VeliAuthController and shows an empty state instead of the column when there is none. Link rows
 * only navigate through VeliNav, while the dark mode and text size rows change shared controllers
 * in place and redraw themselves from those controllers' values. Logout runs as a detached
 * coroutine that waits for a confirmation dialog and calls the controller only after an explicit
 * yes.
 */
#include "app/modules/veli/views/veli_ayarlar_hub_view.h"

#include "app/core/format/app_format.h"
#include "app/core/preferences/user_preferences.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/theme_controller.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_button.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/veli/controllers/veli_auth_controller.h"
#include "app/modules/veli/controllers/veli_cocuklarim_controller.h"
#include "app/modules/veli/navigation/veli_nav.h"
#include "app/modules/veli/views/veli_islemler_view.h"
#include "app/modules/veli/widgets/veli_icons.h"
#include "app/modules/veli/widgets/veli_kit.h"
#include "app/core/ui/kit/app_switch.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>
#include "app/routes/veli/veli_routes.h"

namespace {

// A round 56 px badge that draws its circle and letter by hand. The string is drawn exactly as
// given, so shortening and uppercasing are the caller's job.
class ProfilAvatar : public QWidget {
public:
    // Equal width and height keep drawEllipse(rect()) a circle, whatever the layout offers.
    explicit ProfilAvatar(QWidget *parent) : QWidget(parent) { setFixedSize(56, 56); }
    void setLetter(const QString &l) { m_letter = l; update(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColors &tc = AppThemeContext(this).colors();
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // An alpha of 64 out of 255 is about a quarter opaque, so the card's gradient shows
        // through the circle.
        p.setBrush(withAlpha8(tc.onPrimary, 64));
        p.drawEllipse(rect());
        // Text is drawn with the pen, which was switched off above to give the circle no outline,
        // so it has to be set again here.
        p.setPen(Qt::white);
        p.setFont(t.text().titleLarge.withWeight(800).font());
        p.drawText(rect(), Qt::AlignCenter, m_letter);
    }

private:
    QString m_letter;
};

// Creates the card with empty labels and lets one effect fill in name, letter and subtitle, so
// later changes take the same path as the first display. The returned card has no parent; adding
// it to a layout gives it one.
QWidget *profilKart(const std::shared_ptr<VeliAuthController> &auth)
{
    auto *inner = new QWidget;
    auto *row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppGap::smMd());
    auto *avatar = new ProfilAvatar(inner);
    row->addWidget(avatar);
    auto *col = new QVBoxLayout;
    auto *name = new AppText(QString(), [](const AppThemeContext &t) {
        return t.text().titleMedium.withWeight(800).withColor(Qt::white);
    }, inner);
    name->setObjectName(QStringLiteral("profilAdi"));
    col->addWidget(name);
    auto *sub = new AppText(QString(), [](const AppThemeContext &t) {
        return t.text().bodySmall.withColor(withAlpha8(t.colors().onPrimary, 220));
    }, inner);
    sub->setObjectName(QStringLiteral("profilAlt"));
    col->addWidget(sub);
    row->addLayout(col, 1);
    // The captured raw pointers are children of inner, the widget the effect is attached to. The
    // shared pointer to auth is held by value, so the controller stays alive for as long as the
    // effect does.
    effect(inner, [auth, avatar, name, sub] {
        const auto user = auth->user();
        // Trimming makes a name of spaces count as missing. With no user or a blank name, shown
        // becomes "Veli Hesabı" and the badge gets "V"; since shown is never empty, left(1) always
        // yields a letter or sign.
        const QString full = user ? user->fullName().trimmed() : QString();
        const QString shown = full.isEmpty() ? QStringLiteral("Veli Hesabı") : full;
        name->setText(shown);
        avatar->setLetter(AppFormat::upper(shown.left(1)));
        int count = 0;
        // The children controller is optional and looked up on each run. With two children the
        // subtitle is "2 çocuk velisi"; with no controller or an empty list it is just "Veli".
        if (auto c = Di::findShared<VeliCocuklarimController>()) count = int(c->cocuklar().size());
        sub->setText(count > 0 ? QString::number(count) + QStringLiteral(" çocuk velisi") : QStringLiteral("Veli"));
    });
    GradientSpec g;
    const AppThemeContext t(inner);
    g.colors = {t.colors().primary.shade500, t.colors().secondary.shade500};
    return new AppCard(inner, AppCardOptions{.gradient = g});
}

QWidget *karanlikModSatiri()
{
    auto *w = new QWidget;
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(AppGap::md(), AppGap::xsSm(), AppGap::md(), AppGap::xsSm());
    auto *icon = new GlyphIcon(VeliIcons::tema, 20, [](const AppThemeContext &t) { return t.colors().primary.shade500; }, w);
    icon->setFixedSize(36, 36);
    row->addWidget(icon);
    row->addWidget(new AppText(QStringLiteral("Karanlık Mod"), [](const AppThemeContext &t) {
        return t.text().bodyMedium.withWeight(700).withColor(t.colors().textPrimary);
    }, w), 1);
    auto *sw = new AppSwitch(QStringLiteral("Karanlık Mod"), w);
    row->addWidget(sw);
    // Both lambdas below keep a reference to this controller after the function has returned, so
    // it must outlive the row.
    auto &theme = ThemeController::registerPermanent();
    // The first two reads throw their results away: they are there so that the effect runs again
    // when either the chosen mode or the platform's dark setting changes. isDark() then supplies
    // the state to show.
    effect(sw, [sw, &theme] {
        theme.mode();
        ThemeController::platformDark()();
        sw->setChecked(theme.isDark());
    });
    // Listens to clicked, not toggled: Qt does not emit clicked for setChecked(), so the effect
    // above can update the switch without flipping the theme again.
    QObject::connect(sw, &QAbstractButton::clicked, sw, [&theme] { theme.toggle(); });
    return w;
}

// A fixed heading with a chip row below it. Only the chip row is reactive: it is rebuilt whole
// when the font scale changes, which is how the highlight moves to the chip that was pressed.
QWidget *yaziBoyutuSatiri()
{
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(AppGap::md(), AppGap::xsSm(), AppGap::md(), AppGap::sm());
    auto *head = new QHBoxLayout;
    auto *icon = new GlyphIcon(VeliIcons::yazi, 20, [](const AppThemeContext &t) { return t.colors().primary.shade500; }, w);
    icon->setFixedSize(36, 36);
    head->addWidget(icon);
    head->addWidget(new AppText(QStringLiteral("Yazı Boyutu"), [](const AppThemeContext &t) {
        return t.text().bodyMedium.withWeight(700).withColor(t.colors().textPrimary);
    }, w), 1);
    col->addLayout(head);
    auto *chips = new Reactive(w, [](Reactive &r) {
        auto &prefs = UserPreferencesController::instance();
        const double current = prefs.fontScale();
        auto *box = new QWidget;
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(AppGap::xs());
        for (const auto &b : VeliAyarlarHubView::yaziBoyutlari()) {
            const double scale = b.scale;
            // Doubles are compared with a tolerance of 0.01. The closest steps are 0.1 apart, so
            // at most one chip is selected; a scale of 1.1 would select none.
            auto *chip = new AppFilterChip(QString::fromUtf8(b.label), std::abs(current - scale) < 0.01,
                                           [scale] { UserPreferencesController::instance().setFontScale(scale); }, box);
            chip->setAccessibleName(QString::fromUtf8(b.label));
            row->addWidget(chip);
        }
        row->addStretch();
        r.set(box);
    });
    col->addWidget(chips);
    return w;
}

// Takes the context as a QPointer by value, because the coroutine keeps running after the click
// handler that started it has returned and the page may be gone by then.
QCoro::Task<> cikisOnayi(QPointer<QWidget> ctx)
{
    const QVariant sonuc = co_await showAdaptiveModal(ctx, QStringLiteral("Çıkış yapılsın mı?"), [](QWidget *m) {
        auto *body = new QWidget;
        auto *col = new QVBoxLayout(body);
        auto *text = new AppText(QStringLiteral("Oturumunuz kapatılacak; devam etmek için tekrar giriş yapmanız gerekir."),
                                 [](const AppThemeContext &t) { return t.text().bodyMedium.withColor(t.colors().textSecondary); }, body);
        text->setWrap(true);
        col->addWidget(text);
        auto *row = new QHBoxLayout;
        row->addStretch();
        auto *vazgec = new AppButton(QStringLiteral("Vazgeç"), AppButton::Variant::text, body);
        QObject::connect(vazgec, &QAbstractButton::clicked, body, [m] { AdaptiveModal::close(m, false); });
        row->addWidget(vazgec);
        auto *cikis = new AppButton(QStringLiteral("Çıkış Yap"), AppButton::Variant::filled, body);
        cikis->setFillColor(AppThemeContext(body).colors().danger.shade500);
        QObject::connect(cikis, &QAbstractButton::clicked, body, [m] { AdaptiveModal::close(m, true); });
        row->addWidget(cikis);
        col->addLayout(row);
        return body;
    });
    // Only a real boolean true goes on. Testing the type first keeps out an invalid result as well
    // as other types that toBool() would convert to true, such as a non-empty string.
    if (!(sonuc.typeId() == QMetaType::Bool && sonuc.toBool())) co_return;
    {
        // Looked up after the dialog closes, since the controller may have been removed while it
        // was open; in that case nothing happens. The local shared pointer keeps it alive until
        // logout() finishes.
        const auto auth = Di::findShared<VeliAuthController>();
        if (auth) co_await auth->logout();
    }
}

} // namespace

// The labels are UTF-8 char literals, hence fromUtf8 where they are shown. Steps must stay further
// apart than the chip row's comparison tolerance, or two chips could light up together.
const QList<VeliAyarlarHubView::YaziBoyutu> &VeliAyarlarHubView::yaziBoyutlari()
{
    static const QList<YaziBoyutu> list{{"Küçük", 0.9}, {"Normal", 1.0}, {"Büyük", 1.2}, {"En büyük", 1.4}};
    return list;
}

VeliAyarlarHubView::VeliAyarlarHubView(QWidget *parent) : AppPageScaffold(parent)
{
    setObjectName(QStringLiteral("veliAyarlarHubView"));
    setTitle(QStringLiteral("Ayarlar"));
    auto auth = Di::findShared<VeliAuthController>();
    if (!auth) {
        setBody(new AppEmptyState(VeliIcons::kullanici, QStringLiteral("Oturum bulunamadı"), QStringLiteral("Lütfen tekrar giriş yapın."), {.large = true}));
        return;
    }
    ScrollColumn sc = makeScrollColumn(AppGap::md());
    sc.column->addWidget(profilKart(auth));
    QPointer<QWidget> self(this);
    // Each tile's handler gets its own copy of the guarded page pointer and of the route, so it
    // depends on nothing local to the constructor and does nothing once the page is destroyed.
    const auto link = [self](char32_t icon, const QString &title, const QString &sub, const QString &route) -> QWidget * {
        return new AppListTile(icon, title, sub, [self, route] { if (self) VeliNav::open(self, route); }, VeliKit::satirOlculeri());
    };
    sc.column->addWidget(veliMenuBolumu(QStringLiteral("HESAP"), {
        link(VeliIcons::profil, QStringLiteral("Profil"), QStringLiteral("Kişisel bilgilerim"), AppRoutes::veliProfilDuzenle),
        link(VeliIcons::sifre, QStringLiteral("Şifre Değiştir"), QStringLiteral("Hesap güvenliği"), AppRoutes::veliSifreDegistir),
        link(VeliIcons::cocuk, QStringLiteral("Çocuklarım"), QStringLiteral("Çocuk listem ve aktif seçim"), AppRoutes::veliCocuklarim),
    }, sc.content));
    sc.column->addWidget(veliMenuBolumu(QStringLiteral("TERCİHLER"), {
        link(VeliIcons::bildirim, QStringLiteral("Bildirim Ayarları"), QStringLiteral("Push, sessiz saat, kategori"), AppRoutes::veliBildirimAyarlari),
        link(VeliIcons::dil, QStringLiteral("Dil"), QStringLiteral("Uygulama dili"), AppRoutes::veliDilAyarlari),
        karanlikModSatiri(),
        yaziBoyutuSatiri(),
    }, sc.content));
    sc.column->addWidget(veliMenuBolumu(QStringLiteral("YARDIM"), {
        link(VeliIcons::kilavuz, QStringLiteral("Kullanım Kılavuzu"), QStringLiteral("Uygulamayı nasıl kullanırım"), AppRoutes::veliKullanimKilavuzu),
        link(VeliIcons::yenilik, QStringLiteral("Yenilikler"), QStringLiteral("Yeni özellikler"), AppRoutes::veliYenilikler),
        link(VeliIcons::iletisim, QStringLiteral("İletişim"), QStringLiteral("Kreş iletişim bilgileri"), AppRoutes::veliIletisim),
    }, sc.content));
    sc.column->addWidget(veliMenuBolumu(QStringLiteral("GİZLİLİK"), {
        link(VeliIcons::kvkk, QStringLiteral("Veri Silme Talebi"), QStringLiteral("KVKK kapsamında veri silme talebim"), AppRoutes::veliKvkk),
    }, sc.content));
    auto *cikis = new AppButton(QStringLiteral("Çıkış Yap"), AppButton::Variant::outlined, sc.content);
    cikis->setObjectName(QStringLiteral("veliCikisButonu"));
    cikis->setFillColor(AppThemeContext(this).colors().danger.shade500);
    cikis->setMinimumHeight(52);
    // The handler cannot wait for the dialog, so the coroutine is handed over to run on its own
    // under a label.
    connect(cikis, &QAbstractButton::clicked, this, [self] {
        spawnDetached(cikisOnayi(self), QStringLiteral("veli.cikis"));
    });
    sc.column->addWidget(cikis);
    sc.column->addStretch();
    setBody(sc.finishCapped(720, QMargins(AppGap::md(), AppGap::sm(), AppGap::md(), AppGap::lg())));
}
