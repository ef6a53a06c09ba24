/*
 * Builds the teacher's settings hub and its smaller pages: notification switches, language choice,
 * release notes and the guide. Each page assembles its widget tree and hands it to the scaffold as
 * the body, the smaller ones through a shared frame that limits the width. Card rows carry either
 * a chevron, which opens a route, or a switch; a click on a switch row is forwarded to the switch,
 * whose clicked signal does the work. State lives outside the widgets: dark mode in
 * ThemeController, the language in Translations, the notification preferences in a controller that
 * the page closes when it is destroyed.
 */
#include "app/modules/ogretmen/views/ogretmen_ayarlar_view.h"

#include "app/core/format/app_format.h"
#include "app/core/page/controller_scope.h"
#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/responsive/responsive_layout.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/theme/theme_controller.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/ogretmen/controllers/ogretmen_auth_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_bildirim_ayarlari_controller.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_nav.h"
#include "app/modules/ogretmen/widgets/ogretmen_kayit_parcalari.h"
#include "app/modules/ogretmen/widgets/ogretmen_kit.h"
#include "app/records/ortak/user_model.h"
#include "platform/i18n/translations.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include "app/routes/ogretmen/ogretmen_routes.h"

namespace {


// The frame of the small settings pages: centred, at most 720 wide.
void basitCerceve(AppPageScaffold *page, const QString &title, std::optional<QString> subtitle, QWidget *body)
{
    // Title and subtitle are both written here, so a page that has set them earlier passes title()
    // and subtitle() back in to keep them.
    page->setTitle(title);
    page->setSubtitle(subtitle);
    page->setBody(new MaxWidthBox(720, body));
}

// A bordered card row: an icon tile, a title (and a subtitle), something at its end.
class KartSatir : public HoverButton {
public:
    // vurgu only selects the painted colours and the border width; it does not affect clicks. The
    // icon is no child widget but is drawn in paintEvent, so the layout has to keep its space
    // free.
    KartSatir(char32_t icon, const QString &baslik, std::optional<QString> alt, bool vurgu, QWidget *parent = nullptr)
        : HoverButton(parent), m_icon(icon), m_vurgu(vurgu)
    {
        // The visible title is the AppText child below. paintEvent never draws the button's own
        // text, so the title does not appear twice.
        setText(baslik);
        setAccessibleName(baslik);
        setFocusPolicy(Qt::StrongFocus);
        auto *l = new QHBoxLayout(this);
        // Must stay in step with the tile rectangle in paintEvent: the tile runs from x = 12 to
        // 48, so 60 leaves a gap of 12 before the text.
        constexpr int ikonAlani = 60;  // the icon tile painted at the left and its gap
        l->setContentsMargins(ikonAlani, AppGap::xsSm(), AppGap::sm(), AppGap::xsSm());
        auto *metinler = new QVBoxLayout;
        metinler->setSpacing(AppGap::hair());
        metinler->addWidget(new AppText(baslik, [](const AppThemeContext &t) { return t.text().bodyLarge.withWeight(700); }, this));
        if (alt)
            metinler->addWidget(new AppText(*alt, [](const AppThemeContext &t) { return t.text().bodySmall.withColor(t.colors().textSecondary); }, this));
        // The stretch of 1 gives the text column the spare width, which pushes whatever sonaEkle()
        // adds to the right edge.
        l->addLayout(metinler, 1);
        m_son = new QHBoxLayout;
        l->addLayout(m_son);
        // Room for the 36 high tile with 12 above and 12 below.
        setMinimumHeight(60);
    }
    // The layout belongs to this row, so the added widget becomes the row's child and is deleted
    // with it. Several calls line up from left to right.
    void sonaEkle(QWidget *w) { m_son->addWidget(w); }
    void setVurgu(bool v) { m_vurgu = v; update(); }

protected:
    // Replaces the base class painting completely. The theme is read again on each paint, so a
    // repaint is enough to pick up new colours.
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(m_vurgu ? t.colors().primary.shade500 : t.colors().border, m_vurgu ? 1.5 : 1));
        p.setBrush(underMouse() && isEnabled() ? t.colors().hover : t.colors().surface);
        // The inset of 0.75 is half of the thicker 1.5 pen. A stroke is centred on its path, so
        // without the inset its outer half would be clipped at the widget's edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 12, 12);
        // Centred vertically: at the minimum height of 60 the top is (60 - 36) / 2 = 12, and a
        // taller row moves the tile down with its middle.
        const QRectF kutu(12, (height() - 36) / 2.0, 36, 36);
        p.setPen(Qt::NoPen);
        p.setBrush(m_vurgu ? withAlpha(t.colors().primary.shade500, 0.13) : t.colors().surfaceMuted);
        p.drawRoundedRect(kutu, 8, 8);
        AppIcons::paint(p, kutu, m_icon, m_vurgu ? t.colors().primary.shade600 : t.colors().textTertiary, 18);
    }

private:
    char32_t m_icon;
    bool m_vurgu;
    QHBoxLayout *m_son;
};

// The rows may come in without a parent: adding them to the layout of w makes them its children.
// The section itself is returned without a parent, for the caller's layout to adopt.
QWidget *bolum(const QString &baslik, QList<QWidget *> satirlar)
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(AppGap::xs());
    l->addWidget(new AppText(baslik, [](const AppThemeContext &t) {
        return t.text().labelSmall.withWeight(800).withColor(t.colors().textTertiary);
    }, w));
    for (QWidget *s : satirlar)
        l->addWidget(s);
    return w;
}

// page is the widget the navigation starts from, not the parent of the row; the row gets its
// parent when a section takes it in.
KartSatir *acanSatir(QWidget *page, char32_t icon, const QString &baslik, std::optional<QString> alt, const QString &rota)
{
    auto *s = new KartSatir(icon, baslik, std::move(alt), true);
    auto *ok = new GlyphIcon(Lucide::chevronRight, 16, [](const AppThemeContext &t) { return t.colors().textTertiary; }, s);
    ok->setFixedSize(20, 20);
    s->sonaEkle(ok);
    // A guarded pointer, because the page can be destroyed while the detached coroutine is still
    // running; it then reads as null instead of dangling.
    QPointer<QWidget> p(page);
    QObject::connect(s, &QAbstractButton::clicked, s, [p, rota] {
        // The coroutine lambda captures nothing and takes its values as parameters. Parameters are
        // copied into the coroutine frame, while captures would sit in the temporary lambda
        // object, which is gone by the time the coroutine resumes after its first suspension.
        spawnDetached([](QPointer<QWidget> p, QString rota) -> QCoro::Task<> {
            co_await OgretmenContentNav::push(p, rota);
        }(p, rota), QStringLiteral("ayarlar"));
    });
    return s;
}

// The signed-in teacher: gradient card with the initial, the name and "Öğretmen".
class ProfilKart : public QWidget {
public:
    explicit ProfilKart(QWidget *parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("profilKart"));
        setMinimumHeight(96);
        auto *l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        // The name label and the initial are worked out in the same builder, so they cannot drift
        // apart when it runs again for another user.
        l->addWidget(new Reactive(this, [this](Reactive &r) {
            QString ad;
            if (auto auth = Di::findShared<OgretmenAuthController>())
                if (const auto user = auth->user())
                    ad = user->fullName().trimmed();
            // Covers three cases alike: no registered controller, no signed-in user, and a name
            // made only of spaces, which trimmed() has emptied. The avatar then shows "Ö", the
            // first letter of the fallback.
            if (ad.isEmpty())
                ad = QStringLiteral("Öğretmen Hesabı");
            // The initial is drawn by the card's own paintEvent, not by a child, so it is stored
            // in the member and the card is told to repaint.
            m_harf = AppFormat::upper(ad.left(1));
            update();
            auto *w = new QWidget;
            auto *hl = new QHBoxLayout(w);
            // The avatar painted below covers x = 18 to 74, so 88 leaves a gap of 14 before the
            // name. Change both together.
            constexpr int avatarAlani = 88;  // the avatar painted at the left and its gap
            hl->setContentsMargins(avatarAlani, AppGap::smLg(), AppGap::smLg(), AppGap::smLg());
            auto *v = new QVBoxLayout;
            auto *isim = new AppText(ad, [](const AppThemeContext &t) { return t.text().titleLarge.withWeight(800).withColor(Qt::white); }, w);
            isim->setObjectName(QStringLiteral("profilAdi"));
            v->addWidget(isim);
            v->addWidget(new AppText(QStringLiteral("Öğretmen"), [](const AppThemeContext &t) { return t.text().bodySmall.withColor(withAlpha8(t.colors().onPrimary, 220)); }, w));
            hl->addLayout(v, 1);
            r.set(w);
        }));
    }

protected:
    // Draws only the background and the avatar; the name and the role are child labels that Qt
    // paints on top.
    void paintEvent(QPaintEvent *) override
    {
        const AppColors &tc = AppThemeContext(this).colors();
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        appGradyanZemin(p, QRectF(rect()), 16, t);
        p.setPen(Qt::NoPen);
        // At the minimum height of 96 the circle starts at y = (96 - 56) / 2 = 20.
        const QRectF avatar(18, (height() - 56) / 2.0, 56, 56);
        p.setBrush(withAlpha8(tc.onPrimary, 70));
        p.drawEllipse(avatar);
        p.setPen(Qt::white);
        p.setFont(t.text().titleLarge.withWeight(800).font());
        p.drawText(avatar, Qt::AlignCenter, m_harf);
    }

private:
    QString m_harf;
};

} // namespace

// ---- Switch ------------------------------------------------------------------------------------

AyarAnahtari::AyarAnahtari(const QString &label, QWidget *parent) : QAbstractButton(parent)
{
    // Being checkable, the button flips its own state on a click before it emits clicked(bool), so
    // handlers receive the new value, not the old one.
    setCheckable(true);
    setText(label);
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::toggled, this, [this] { update(); });
}

// Draws a pill-shaped track with a round knob. For a widget of 44 by 26 the track is 42 by 20 at
// (1, 3) and the knob is 16 wide; it sits at x = 3 when off and at 43 - 16 - 2 = 25 when on.
void AyarAnahtari::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF iz(1, 3, width() - 2, height() - 6);
    // Keyboard focus is shown only by this outline, so the track has no border otherwise.
    p.setPen(hasFocus() ? QPen(t.colors().primary.shade700, 1.5) : Qt::NoPen);
    p.setBrush(isChecked() ? t.colors().primary.shade500 : t.colors().neutral.shade300);
    p.drawRoundedRect(iz, iz.height() / 2, iz.height() / 2);
    const double d = iz.height() - 4;
    const double x = isChecked() ? iz.right() - d - 2 : iz.left() + 2;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(x, iz.top() + 2, d, d));
}

// ---- Hub ---------------------------------------------------------------------------------------

OgretmenAyarlarHubView::OgretmenAyarlarHubView(QWidget *parent) : AppPageScaffold(parent)
{
    setTitle(QStringLiteral("Ayarlar"));
    auto *icerik = new QWidget;
    auto *l = new QVBoxLayout(icerik);
    l->setContentsMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::lg());
    l->setSpacing(AppGap::smLg());
    l->addWidget(new ProfilKart(icerik));
    l->addWidget(bolum(QStringLiteral("HESAP"),
                       {acanSatir(this, Lucide::user, QStringLiteral("Profilim"), QStringLiteral("Kişisel bilgilerim"),
                                  AppRoutes::ogretmenProfilDuzenle),
                        acanSatir(this, Lucide::shield, QStringLiteral("Şifre Değiştir"), std::nullopt,
                                  AppRoutes::ogretmenSifreDegistir)}));

    auto *karanlik = new KartSatir(Lucide::moon, QStringLiteral("Karanlık Mod"), std::nullopt, true);
    // The switch inside the row takes the keyboard focus. If the row took it too, Tab would stop
    // twice for one setting.
    karanlik->setFocusPolicy(Qt::NoFocus);
    auto *anahtar = new AyarAnahtari(QStringLiteral("Karanlık Mod"), karanlik);
    karanlik->sonaEkle(anahtar);
    // Runs for its side effect and sets no content: it copies the theme's state to the switch. As
    // a child of the switch it is deleted with it.
    new Reactive(anahtar, [anahtar](Reactive &) {
        ThemeController *tc = ThemeController::registered();
        const bool koyu = tc ? tc->isDark() : false;
        // Mutes toggled while the state is copied in, so that a listener cannot mistake it for a
        // user's choice. QAbstractButton schedules its own repaint in setChecked(), so the picture
        // still follows.
        QSignalBlocker b(anahtar);
        anahtar->setChecked(koyu);
    });
    // Listens to clicked and not toggled: setChecked() from code never emits clicked, so copying
    // the theme's state to the switch cannot toggle the theme again.
    connect(anahtar, &QAbstractButton::clicked, anahtar, [anahtar] {
        if (ThemeController *tc = ThemeController::registered())
            tc->toggle();
        // The click has already flipped the switch, so its state is read back from the controller,
        // which has the last word. With no controller registered the switch falls back to off.
        QSignalBlocker b(anahtar);
        anahtar->setChecked(ThemeController::registered() ? ThemeController::registered()->isDark() : false);
    });
    // A click anywhere on the row ends in the same handler as a click on the switch. The switch
    // accepts its own mouse events, so a press on it does not reach the row and toggle twice.
    connect(karanlik, &QAbstractButton::clicked, anahtar, &QAbstractButton::click);

    l->addWidget(bolum(QStringLiteral("TERCİHLER"),
                       {acanSatir(this, Lucide::bell, QStringLiteral("Bildirim Ayarları"), std::nullopt,
                                  AppRoutes::ogretmenBildirimAyarlari),
                        acanSatir(this, Lucide::messageSquare, QStringLiteral("Dil"), std::nullopt,
                                  AppRoutes::ogretmenDilAyarlari),
                        karanlik}));
    l->addWidget(bolum(QStringLiteral("YARDIM"),
                       {acanSatir(this, Lucide::bookOpen, QStringLiteral("Kullanım Kılavuzu"), std::nullopt,
                                  AppRoutes::ogretmenKullanimKilavuzu),
                        acanSatir(this, Lucide::sparkles, QStringLiteral("Yenilikler"), std::nullopt,
                                  AppRoutes::ogretmenYenilikler)}));

    auto *cikis = new AppActionButton(QStringLiteral("Çıkış Yap"), AppActionButton::Variant::outlined, icerik);
    cikis->setGlyph(Lucide::logOut);
    cikis->setExpanding(true);
    cikis->setHeight(52);
    cikis->setAccentFn([](const AppThemeContext &t) { return t.colors().danger.shade500; });
    // The shared_ptr is passed by value into the coroutine, which keeps the controller alive until
    // logout() has finished even if this page is gone by then. With no controller registered the
    // click does nothing.
    connect(cikis, &QAbstractButton::clicked, cikis, [] {
        if (auto auth = Di::findShared<OgretmenAuthController>())
            spawnDetached([](std::shared_ptr<OgretmenAuthController> a) -> QCoro::Task<> { co_await a->logout(); }(auth),
                          QStringLiteral("ayarlar"));
    });
    l->addWidget(cikis);
    // Takes up the spare height, so the sections stay at the top when the window is taller than
    // the content.
    l->addStretch();
    setBody(verticalScrollOf(icerik));
}

// ---- Notifications -----------------------------------------------------------------------------

const QList<OgretmenBildirimAyarlariView::Kategori> &OgretmenBildirimAyarlariView::kategoriler()
{
    // kod is the key used to look up and save a preference, so it must match the stored keys;
    // etiket and ikon are only for display. The order here is the order of the rows. The list is
    // built on first use and then shared by reference.
    static const QList<Kategori> liste{
        {QStringLiteral("mesaj"), QStringLiteral("Mesajlar"), Lucide::messageCircle},
        {QStringLiteral("duyuru"), QStringLiteral("Duyurular"), Lucide::megaphone},
        {QStringLiteral("akis"), QStringLiteral("Günlük Akış"), Lucide::rss},
        {QStringLiteral("kurum_zili"), QStringLiteral("Kurum Zili"), Lucide::bellRing},
        {QStringLiteral("gun_sonu"), QStringLiteral("Gün Sonu"), Lucide::clipboardCheck},
        {QStringLiteral("saglik"), QStringLiteral("Sağlık & İlaç"), Lucide::heart},
        {QStringLiteral("gorusme"), QStringLiteral("Görüşmeler"), Lucide::messagesSquare},
        {QStringLiteral("aktivite"), QStringLiteral("Aktivite İzinleri"), Lucide::flag},
        {QStringLiteral("etkinlik"), QStringLiteral("Etkinlikler"), Lucide::partyPopper},
    };
    return liste;
}

OgretmenBildirimAyarlariView::OgretmenBildirimAyarlariView(QWidget *parent) : AppPageScaffold(parent)
{
    setTitle(QStringLiteral("Bildirim Ayarları"));
    setSubtitle(QStringLiteral("Hangi kategori bildirimlerini almak istediğinizi seçin"));
    // Derived from the same list as the rows, so a category added to kategoriler() reaches the
    // controller and the page together.
    QStringList kodlar;
    for (const Kategori &k : kategoriler())
        kodlar << k.kod;
    m_c = ControllerScope::make<OgretmenBildirimAyarlariController>(this, kodlar);
    PageRefresh::katil(this, m_c);
    // The builders and handlers below capture this raw pointer; the coroutine that saves a
    // preference takes its own hold through keepAlive().
    OgretmenBildirimAyarlariController *c = m_c.get();
    // A failed read is an error with a retry, never "every switch on".
    auto *govde = LoadRegion::of<QMap<QString, bool>>(
        nullptr, c->tercihler,
        [c](const QMap<QString, bool> &degerler) -> QWidget * {
            auto *icerik = new QWidget;
            auto *l = new QVBoxLayout(icerik);
            l->setContentsMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::md());
            l->setSpacing(AppGap::xs());
            for (const Kategori &k : kategoriler()) {
                // A category without a stored value counts as on. If the map holds only "mesaj" =
                // false, Mesajlar is off and the remaining rows are on.
                const bool acik = degerler.value(k.kod, true);
                auto *satir = new KartSatir(k.ikon, k.etiket, std::nullopt, acik);
                satir->setFocusPolicy(Qt::NoFocus);
                auto *anahtar = new AyarAnahtari(k.etiket, satir);
                anahtar->setChecked(acik);
                satir->sonaEkle(anahtar);
                // The handler outlives this loop pass, so it gets its own copy of the code.
                const QString kod = k.kod;
                QObject::connect(anahtar, &QAbstractButton::clicked, icerik, [c, kod](bool deger) {
                    // self keeps the controller alive across the co_await, so isClosed() can still
                    // be asked when the page was left during the save. The error toast appears
                    // only if the save failed and the controller is still open.
                    c->spawn([](OgretmenBildirimAyarlariController *c, QString kod, bool deger) -> QCoro::Task<> {
                        auto self = c->keepAlive();
                        const auto sonuc = co_await c->degistir(kod, deger);
                        if (!sonuc && !c->isClosed())
                            AppToast::error(QStringLiteral("Tercih kaydedilemedi, tekrar deneyin"), {.title = QStringLiteral("Hata")});
                    }(c, kod, deger));
                });
                // click() has no effect on a disabled button, so clicking the row cannot get round
                // a switch that is disabled at that moment.
                QObject::connect(satir, &QAbstractButton::clicked, anahtar, &QAbstractButton::click);
                bindBusy(anahtar, c->kaydetme);
                l->addWidget(satir);
            }
            l->addStretch();
            return verticalScrollOf(icerik);
        },
        {.skeleton = [] {
             // Shown while the preferences load; the stretches above and below the spinner keep it
             // in the middle.
             auto *w = new QWidget;
             auto *l = new QVBoxLayout(w);
             auto *s = new ProgressSpinner(28, 3, w);
             l->addStretch();
             l->addWidget(s, 0, Qt::AlignCenter);
             l->addStretch();
             w->setObjectName(QStringLiteral("tercihYukleniyor"));
             return w;
         },
         .error = [c](const QString &mesaj) -> QWidget * {
             // Takes the place of the switches when the read fails. The button calls retry() on
             // the same controller, so the page does not have to be opened again.
             auto *e = new EmptyState(Lucide::circleAlert, QStringLiteral("Tercihler yüklenemedi"), mesaj,
                                      EmptyStateAction{QStringLiteral("Tekrar dene"), Lucide::refreshCw, [c] { c->retry(); }});
             e->setObjectName(QStringLiteral("tercihHata"));
             return e;
         }});
    // The frame sets title and subtitle once more, so the values from the start of the constructor
    // are passed through; a nullopt here would replace the subtitle.
    basitCerceve(this, title(), subtitle(), govde);
}

// Closing marks the controller before the page lets go of it. A save still under way holds its own
// reference and then sees isClosed(), so it raises no toast for a page that is gone.
OgretmenBildirimAyarlariView::~OgretmenBildirimAyarlariView() { m_c->close(); }

// ---- Language ----------------------------------------------------------------------------------

OgretmenDilAyarlariView::OgretmenDilAyarlariView(QWidget *parent) : AppPageScaffold(parent)
{
    setTitle(QStringLiteral("Dil Ayarları"));
    goster();
}

// Builds the whole body from the current locale, both on opening and after each choice. The tick
// and the highlight are fixed when a row is built, so they move only by building the rows again.
void OgretmenDilAyarlariView::goster()
{
    auto *icerik = new QWidget;
    auto *l = new QVBoxLayout(icerik);
    l->setContentsMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::md());
    l->setSpacing(AppGap::xs());
    // Only the first two letters count: "en_US" gives "en". An empty locale is taken as Turkish,
    // and one that is neither "tr" nor "en" leaves both rows unmarked.
    const QString simdiki = Translations::locale().isEmpty() ? QStringLiteral("tr") : Translations::locale().left(2);
    struct Dil { QString locale, etiket, rozet; };
    for (const Dil &d : {Dil{QStringLiteral("tr_TR"), QStringLiteral("Türkçe"), QStringLiteral("TR")},
                         Dil{QStringLiteral("en_US"), QStringLiteral("English"), QStringLiteral("EN")}}) {
        const bool secili = d.locale.left(2) == simdiki;
        auto *satir = new KartSatir(Lucide::messageSquare, d.etiket, d.rozet, secili);
        if (secili) {
            auto *isaret = new GlyphIcon(Lucide::circleCheck, 20, [](const AppThemeContext &t) { return t.colors().primary.shade500; }, satir);
            isaret->setFixedSize(24, 24);
            isaret->setObjectName(QStringLiteral("seciliDil"));
            satir->sonaEkle(isaret);
        }
        // d refers to an element of a temporary list that ends with the loop, so the handler needs
        // a copy of the string.
        const QString locale = d.locale;
        // The locale must be set before goster() runs, since goster() reads it to decide which row
        // is marked. Choosing the language already in use takes the same path and shows the toast
        // as well.
        connect(satir, &QAbstractButton::clicked, this, [this, locale] {
            Translations::setLocale(locale);
            AppToast::success(QStringLiteral("Uygulama dili güncellendi"), {.title = QStringLiteral("Dil")});
            goster();
        });
        l->addWidget(satir);
    }
    l->addStretch();
    basitCerceve(this, title(), std::nullopt, verticalScrollOf(icerik));
}

// ---- What's new and the guide ------------------------------------------------------------------

namespace {

// Makes a card with a badge and a title on one line and the text below. The badge is free text: a
// version on the news page, a step number in the guide. The card has no parent until the caller's
// layout adopts it.
QWidget *bilgiKarti(const QString &rozet, const QString &baslik, const QString &metin)
{
    auto *kart = new QFrame;
    kart->setObjectName(QStringLiteral("bilgiKarti"));
    auto *l = new QVBoxLayout(kart);
    l->setContentsMargins(AppGap::smMd(), AppGap::smMd(), AppGap::smMd(), AppGap::smMd());
    auto *bas = new QHBoxLayout;
    auto *r = new AppText(rozet, [](const AppThemeContext &t) { return t.text().labelMedium.withWeight(800).withColor(t.colors().primary.shade600); }, kart);
    bas->addWidget(r);
    bas->addWidget(new AppText(baslik, [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(800); }, kart), 1);
    l->addLayout(bas);
    auto *m = new AppText(metin, [](const AppThemeContext &t) { return t.text().bodyMedium.withColor(t.colors().textSecondary); }, kart);
    // Lets a long text run over several lines; otherwise it would ask for its full width on a
    // single one.
    m->setWrap(true);
    l->addWidget(m);
    kart->setFrameShape(QFrame::StyledPanel);
    return kart;
}

} // namespace

// The title goes in through the frame, so no separate setTitle() is needed. A further release
// would be another card, added above the stretch that holds the cards at the top.
OgretmenYeniliklerView::OgretmenYeniliklerView(QWidget *parent) : AppPageScaffold(parent)
{
    auto *icerik = new QWidget;
    auto *l = new QVBoxLayout(icerik);
    l->setContentsMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::md());
    l->addWidget(bilgiKarti(QStringLiteral("v1.0.0"), QStringLiteral("İlk Sürüm"),
                            QStringLiteral("Zivezov Idar öğretmen panelinin ilk sürümüne hoş geldiniz. Yoklama, akış, gün sonu, "
                                           "sınıfım, mesajlar ve gelişim raporu modülleri ile günlük akışınızı kolaylaştırıyoruz.")));
    l->addStretch();
    basitCerceve(this, QStringLiteral("Yenilikler"), std::nullopt, verticalScrollOf(icerik));
}

OgretmenKullanimKilavuzuView::OgretmenKullanimKilavuzuView(QWidget *parent) : AppPageScaffold(parent)
{
    auto *icerik = new QWidget;
    auto *l = new QVBoxLayout(icerik);
    l->setContentsMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::md());
    l->setSpacing(AppGap::xsSm());
    auto *bas = new AppText(QStringLiteral("Adım adım Zivezov Idar öğretmen kullanımı"),
                            [](const AppThemeContext &t) { return t.text().titleMedium.withWeight(800).withColor(t.colors().primary.shade600); }, icerik);
    bas->setWrap(true);
    l->addWidget(bas);
    // The order matters: a step has no number of its own and gets it from its place in this list.
    const QList<std::pair<QString, QString>> adimlar{
        {QStringLiteral("Ana sayfayı açın"), QStringLiteral("Sınıfınızın günlük durumunu — mevcut, yoklama, bekleyen görüşme — tek bakışta görün.")},
        {QStringLiteral("Yoklama girişi yapın"), QStringLiteral("Sınıfınızdaki çocukları \"geldi/gelmedi/geç\" olarak işaretleyin.")},
        {QStringLiteral("Akış paylaşın"), QStringLiteral("Veliler için fotoğraf, video ve günün etkinliklerini paylaşın.")},
        {QStringLiteral("Gün Sonu raporunu doldurun"), QStringLiteral("Her çocuk için yemek, uyku ve özel notları girin.")},
        {QStringLiteral("Sağlık girişi"), QStringLiteral("Boy-kilo, ateş veya verilen ilacı kayıt altına alın.")},
        {QStringLiteral("Görüşmeler"), QStringLiteral("Veli görüşme taleplerini takip edin, randevuları yönetin.")},
        {QStringLiteral("Mesajlar"), QStringLiteral("Velilerle birebir iletişim kurun, soruları cevaplayın.")},
    };
    // The badge is the index plus one, so the first card shows "1" and the last of the seven shows
    // "7". Inserting a step renumbers those after it.
    for (int i = 0; i < adimlar.size(); ++i)
        l->addWidget(bilgiKarti(QString::number(i + 1), adimlar[i].first, adimlar[i].second));
    l->addStretch();
    basitCerceve(this, QStringLiteral("Kullanım Kılavuzu"), std::nullopt, verticalScrollOf(icerik));
}
