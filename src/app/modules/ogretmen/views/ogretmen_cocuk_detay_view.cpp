/*
 * Builds the page of one child from the map passed as arguments. parcalar reads that map,
 * registers a controller shared under the child's tag and hands title, subtitle and body to the
 * base page; the constructor then fetches the same controller by the same tag, so the tag must
 * come out equal in both places. The profile, warning, information and emergency cards are drawn
 * once from the map, while the parent, pick-up and permission cards follow reads held by the
 * controller and redraw with them. The quick actions start a chat through the controller or push
 * another route with the child's map. Card builders may return null, which the column skips.
 */
#include "app/modules/ogretmen/views/ogretmen_cocuk_detay_view.h"

#include "app/core/page/controller_scope.h"
#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/responsive/responsive_layout.h"
#include "app/core/theme/app_colors.h"
#include "app/core/theme/app_typography.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/components/skeletons.h"
#include "app/core/ui/kit/app_components.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/records/ortak/cocuk_model.h"
#include "app/modules/mesajlasma/mesajlasma_girisleri.h"
#include "app/modules/ogretmen/controllers/ogretmen_auth_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_cocuk_detay_controller.h"
#include "app/records/ogretmen/ogretmen_cocuk_satiri.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_nav.h"
#include "app/modules/ogretmen/widgets/ogretmen_kayit_parcalari.h"
#include "app/routes/core/app_routes.h"
#include "app/routes/ogretmen/ogretmen_routes.h"
#include "app/core/ui/kit/app_wrap_layout.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/system/link_opener.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

using C = OgretmenCocukDetayController;
using ColorOf = OgretmenKayit::ColorOf;

// Opens a telephone link through the guarded opener; an empty number does nothing.
void telAra(const QString &numara)
{
    // Trimming first makes a number of blanks count as empty, so no bare tel link is opened.
    const QString n = numara.trimmed();
    if (n.isEmpty()) return;
    // The scheme and path are set apart instead of parsing one string, so a number with a # in it
    // stays path text and does not start a fragment.
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    url.setPath(n);
    (void)LinkOpener::open(url);
}

// The child's round picture, or the initial.
class Avatar : public QWidget {
public:
    // An empty address asks for nothing and connects nothing. Otherwise the cache loads the
    // picture in its own time, and its signal, which is not filtered by address here, just asks
    // for a repaint. The widget is the context of the connection, so the lambda cannot run after
    // the avatar is gone.
    Avatar(QString foto, QString harf, QWidget *parent = nullptr) : QWidget(parent), m_foto(std::move(foto)), m_harf(std::move(harf))
    {
        setFixedSize(64, 64);
        if (!m_foto.isEmpty()) {
            NetworkImageCache::instance().request(QUrl(m_foto));
            connect(&NetworkImageCache::instance(), &NetworkImageCache::imageReady, this, [this] { update(); });
        }
    }

protected:
    // The theme is looked up at paint time and not stored, so a plain repaint is enough to pick up
    // a change.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        appAvatar(p, QRectF(rect()), m_foto, m_harf, AppThemeContext(this));
    }

private:
    QString m_foto;
    QString m_harf;
};

// Keeps what stands before the first space: "2024-03-05 10:20:00" gives "2024-03-05". A text
// without a space comes back whole and an empty one stays empty, which lets bilgiler drop the row.
QString tarihKismi(const QString &s) { return s.section(QLatin1Char(' '), 0, 0); }

// The text is white in any theme because the chip lies on the gradient card. It is made without a
// parent; the layout it is added to takes it over.
QWidget *chip(const QString &text)
{
    auto *a = new AppText(text, [](const AppThemeContext &t) { return t.text().labelMedium.withColor(QColor(Qt::white)).withWeight(600); });
    a->setObjectName(QStringLiteral("profilChip"));
    a->setContentsMargins(AppGap::xs(), AppGap::hair(), AppGap::xs(), AppGap::hair());
    return a;
}

// Filled with a diagonal gradient from the role's primary to its secondary colour.
class GradyanKart : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // A widget paints before its children, so the avatar and the texts end up on top of the
    // gradient.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppThemeContext t(this);
        appGradyanZemin(p, QRectF(rect()), 16, t);
    }
};

// Reads the same map in two ways: the typed row gives the picture, initial and age, and the raw
// texts give gender and blood group. Each chip appears only when its value is there.
QWidget *profilKart(const OgretmenKayit::Cocuk &c)
{
    const OgretmenCocukSatiri s = OgretmenCocukSatiri::fromVariant(c.harita);
    auto *w = new GradyanKart;
    w->setObjectName(QStringLiteral("profilKart"));
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::md());
    h->setSpacing(AppGap::md());
    // The initial is used only when the map itself has a name; otherwise "?" is drawn, whatever
    // the typed row made of the missing name.
    h->addWidget(new Avatar(s.fotoUrl, c.metin("ad").isEmpty() ? QStringLiteral("?") : s.ilkHarf, w));
    auto *v = new QVBoxLayout;
    v->addWidget(new AppText(c.ad, [](const AppThemeContext &t) { return t.text().titleMedium.withColor(QColor(Qt::white)).withWeight(800); }, w));
    auto *chips = new QWidget(w);
    auto *cl = new AppWrapLayout(chips);
    cl->setContentsMargins(0, 0, 0, 0);
    // The test is for presence and not for the number, so a child of age 0 still gets the chip "0
    // yaş".
    if (s.yas) cl->addWidget(chip(QString::number(*s.yas) + QStringLiteral(" yaş")));
    if (const QString cins = c.metin("cinsiyet"); c.harita.contains(QStringLiteral("cinsiyet")) && !cins.isEmpty()) {
        // A gender code with no known label is shown as it was received, so the chip is never
        // blank.
        const QString etiket = CocukModel::cinsiyetEtiketi(cins);
        cl->addWidget(chip(etiket.isEmpty() ? cins : etiket));
    }
    if (!c.metin("kan_grubu").isEmpty()) cl->addWidget(chip(c.metin("kan_grubu")));
    v->addWidget(chips);
    h->addLayout(v, 1);
    return w;
}

// Health warnings, one row for each text that is filled in. With an allergy text, a blank illness
// and no medicine there is one row; with nothing filled in the result is null and the column
// leaves no gap.
QWidget *uyarilar(const OgretmenKayit::Cocuk &c)
{
    struct Uyari { const char *key; QString baslik; char32_t icon; OgretmenKayit::ColorOf renk; };
    // The order here is the order on the page. Colours are functions of the theme, so a row can
    // resolve them for the theme in use instead of keeping a fixed colour.
    const std::array<Uyari, 3> liste{{
        {"alerjiler", QStringLiteral("Alerji"), Lucide::triangleAlert, [](const AppThemeContext &t) { return t.colors().danger.shade600; }},
        {"kronik", QStringLiteral("Kronik Hastalık"), Lucide::heart, [](const AppThemeContext &t) { return t.colors().warning.shade600; }},
        {"ilaclar", QStringLiteral("Düzenli İlaç"), Lucide::info, [](const AppThemeContext &t) { return t.colors().info.shade600; }},
    }};
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    int n = 0;
    for (const Uyari &u : liste) {
        const QString metin = c.metin(u.key).trimmed();
        if (metin.isEmpty()) continue;
        ++n;
        auto *satir = OgretmenKayit::kayitSatiri({.icon = u.icon, .renk = u.renk, .baslik = u.baslik, .satirlar = {metin}});
        satir->setObjectName(QStringLiteral("uyari"));
        v->addWidget(satir);
    }
    // The container has no parent yet, so it must be deleted here or it would leak. Returning it
    // empty would still take a place, and spacing, in the column.
    if (n == 0) {
        delete w;
        return nullptr;
    }
    return w;
}

// A label and value row; the label column is 110 wide.
QWidget *satir(const QString &etiket, const QString &deger, std::function<void()> onTap = {})
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, AppGap::hair(), 0, AppGap::hair());
    auto *e = appMetin(etiket, AppStil::ikincil(), false, w);
    e->setFixedWidth(110);
    h->addWidget(e);
    auto *d = appMetin(deger, [](const AppThemeContext &t) { return t.text().bodyMedium; }, true, w);
    h->addWidget(d, 1);
    // Without a callback this is a plain row. With one, the value takes the primary colour and a
    // phone button is added; the button alone reacts to a click, not the text.
    if (onTap) {
        d->setStyleFn([](const AppThemeContext &t) { return t.text().bodyMedium.withColor(t.colors().primary.shade600); });
        auto *b = new AppActionButton(QString(), AppActionButton::Variant::text, w);
        b->setGlyph(Lucide::phone);
        // The button shows just a glyph, so a screen reader gets the label and the value from
        // here.
        b->setAccessibleName(etiket + QStringLiteral(": ") + deger);
        b->setToolTip(QStringLiteral("Ara"));
        QObject::connect(b, &QAbstractButton::clicked, b, [onTap] { onTap(); });
        h->addWidget(b);
    }
    return w;
}

// General information from the map. Empty values are left out, and with none at all the result is
// null, as in uyarilar.
QWidget *bilgiler(const OgretmenKayit::Cocuk &c)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    // The two timestamps are cut to their day before the emptiness test below; the other values
    // are shown as they stand.
    const QList<std::pair<QString, QString>> rows{
        {QStringLiteral("Sınıf"), c.metin("sinif_ad")},
        {QStringLiteral("Doğum tarihi"), tarihKismi(c.metin("dogum_tarihi"))},
        {QStringLiteral("TC No"), c.metin("tc_no")},
        {QStringLiteral("Not"), c.metin("notlar")},
        {QStringLiteral("Kayıt"), tarihKismi(c.metin("created_at"))},
    };
    int n = 0;
    for (const auto &[e, d] : rows) {
        if (d.isEmpty()) continue;
        v->addWidget(satir(e, d));
        ++n;
    }
    // Still without a parent at this point, so it is freed by hand.
    if (n == 0) {
        delete w;
        return nullptr;
    }
    return OgretmenKayit::bolum(QStringLiteral("Bilgiler"), {}, w);
}

// The card appears when either the person or the number is known, and holds just the rows it has.
// Null comes back when both are missing.
QWidget *acil(const OgretmenKayit::Cocuk &c)
{
    const QString kisi = c.metin("acil_kisi"), tel = c.metin("acil_telefon");
    if (kisi.isEmpty() && tel.isEmpty()) return nullptr;
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    if (!kisi.isEmpty()) v->addWidget(satir(QStringLiteral("Kişi"), kisi));
    // The number is copied into the callback because the click comes long after the locals here
    // are gone.
    if (!tel.isEmpty()) v->addWidget(satir(QStringLiteral("Telefon"), tel, [tel] { telAra(tel); }));
    return OgretmenKayit::bolum(QStringLiteral("Acil İletişim"), {}, w);
}

// Call button for the right end of a record row. It has no parent until the row takes it, and
// callers make it only for a number that is not empty.
QWidget *araButonu(const QString &tel)
{
    auto *b = new AppActionButton(QString(), AppActionButton::Variant::text);
    b->setGlyph(Lucide::phone);
    b->setAccessibleName(QStringLiteral("Ara"));
    b->setToolTip(QStringLiteral("Ara"));
    QObject::connect(b, &QAbstractButton::clicked, b, [tel] { telAra(tel); });
    return b;
}

// Stacks finished rows in the given order and takes them over through the layout, so a caller must
// not delete or reuse them.
QWidget *liste(const QList<QWidget *> &rows)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::xxsXs());
    for (QWidget *r : rows) v->addWidget(r);
    return w;
}

// These three return functions instead of colours, so the accent is worked out against a theme
// when it is needed.
OgretmenKayit::ColorOf renkDanger() { return [](const AppThemeContext &t) { return t.colors().danger.shade600; }; }
OgretmenKayit::ColorOf renkWarning() { return [](const AppThemeContext &t) { return t.colors().warning.shade700; }; }
OgretmenKayit::ColorOf renkInfo() { return [](const AppThemeContext &t) { return t.colors().info.shade600; }; }

// The whole card follows its read: the rows, the skeleton, the failure with its retry or the
// empty note, each inside the titled card.
QWidget *velilerKart(C &c)
{
    // The texts are copied into each builder below because those run after this function has
    // returned. Using the same pair keeps the card's heading steady while its state changes.
    const QString baslik = QStringLiteral("Veliler"), alt = QStringLiteral("Çocuğun kayıtlı velileri ve iletişim bilgileri.");
    return LoadRegion::of<QList<OgretmenVeliSatiri>>(
        nullptr, c.veliler,
        [baslik, alt](const QList<OgretmenVeliSatiri> &list) -> QWidget * {
            QList<QWidget *> rows;
            for (const OgretmenVeliSatiri &v : list) {
                const QString ad = v.adSoyad.isEmpty() ? QStringLiteral("Veli") : v.adSoyad;
                // A parent without a number still gets a row, with a note in place of the number
                // and no call button.
                rows.append(OgretmenKayit::kayitSatiri({.icon = Lucide::user,
                                         .baslik = ad,
                                         .satirlar = {v.telefon.isEmpty() ? QStringLiteral("Telefon kayıtlı değil") : v.telefon},
                                         .sag = v.telefon.isEmpty() ? nullptr : araButonu(v.telefon)}));
            }
            return OgretmenKayit::bolum(baslik, alt, liste(rows));
        },
        {.skeleton = [baslik, alt] { return OgretmenKayit::bolum(baslik, alt, new ListItemSkeleton(true)); },
         .error = [&c, baslik, alt](const QString &) {
             // The failure text handed in is not shown; a fixed sentence is. The controller is
             // taken by reference, which holds because the page builders in govde keep a shared
             // pointer to it. Retry starts this one read again and leaves the other cards alone.
             return OgretmenKayit::bolum(baslik, alt, OgretmenKayit::not_(QStringLiteral("Liste yüklenemedi."), renkDanger(), QStringLiteral("Tekrar dene"), [&c] { c.spawn(c.velileriYukle()); }));
         },
         .empty = [baslik, alt] { return OgretmenKayit::bolum(baslik, alt, OgretmenKayit::not_(QStringLiteral("Bu çocuğa bağlı kayıtlı veli bulunamadı."), renkInfo())); }});
}

// Same four states as the parents' card, but on its own read, so one of the two can fail while the
// other shows its rows.
QWidget *yetkililerKart(C &c)
{
    const QString baslik = QStringLiteral("Teslim Yetkilileri"), alt = QStringLiteral("Çocuğu kreşten teslim alabilecek kişiler.");
    return LoadRegion::of<QList<TeslimYetkili>>(
        nullptr, c.yetkililer,
        [baslik, alt](const QList<TeslimYetkili> &list) -> QWidget * {
            QList<QWidget *> rows;
            for (const TeslimYetkili &y : list) {
                QStringList satir;
                // A missing value and a blank one are treated alike: both become empty and are
                // left out of the line.
                const QString yak = y.yakinlik().value_or(QString()).trimmed(), tel = y.telefon().value_or(QString()).trimmed();
                if (!yak.isEmpty()) satir << yak;
                if (!tel.isEmpty()) satir << tel;
                // Relation and number share one line, with the bullet only between two present
                // parts: "Teyze" alone stays "Teyze". The number is plain text here, without a
                // call button.
                rows.append(OgretmenKayit::kayitSatiri({.icon = Lucide::user, .baslik = y.adSoyad(), .satirlar = {satir.join(QStringLiteral(" • "))}}));
            }
            return OgretmenKayit::bolum(baslik, alt, liste(rows));
        },
        {.skeleton = [baslik, alt] { return OgretmenKayit::bolum(baslik, alt, new ListItemSkeleton(true)); },
         .error = [&c, baslik, alt](const QString &) {
             return OgretmenKayit::bolum(baslik, alt, OgretmenKayit::not_(QStringLiteral("Liste yüklenemedi."), renkDanger(), QStringLiteral("Tekrar dene"), [&c] { c.spawn(c.yetkilileriYukle()); }));
         },
         .empty = [baslik, alt] {
             // The empty note uses the warning colour, unlike the parents' card, because an empty
             // list has a consequence: only the parent may collect the child.
             return OgretmenKayit::bolum(baslik, alt, OgretmenKayit::not_(QStringLiteral("Tanımlı teslim yetkilisi yok. Çocuğu yalnızca velisi teslim alabilir."), renkWarning()));
         }});
}

// Drawn only with permissions or after a failure: a failed read is not "no permission today".
QWidget *izinlerKart(C &c)
{
    return new Reactive(nullptr, [&c](Reactive &r) {
        // The error is tested before the value, so a failed read shows its notice and retry even
        // if the controller still holds earlier permissions.
        const LoadPhase phase = c.izinler.phase();
        if (phase == LoadPhase::error) {
            r.set(OgretmenKayit::bolum(QStringLiteral("Bugün Geçerli Geçici İzinler"), {},
                        OgretmenKayit::not_(QStringLiteral("Geçici izinler yüklenemedi."), renkDanger(), QStringLiteral("Tekrar dene"),
                             [&c] { c.spawn(c.izinleriYukle()); })));
            return;
        }
        // While loading, and on a day without permissions, nothing is drawn. There is no skeleton,
        // so the card does not appear and vanish again on ordinary days.
        if (!c.izinler.hasValue() || c.izinler.value().isEmpty()) return r.set(nullptr);
        QList<QWidget *> rows;
        for (const TeslimIzin &i : c.izinler.value()) {
            // A one-day permission shows its date once, a longer one both ends, such as
            // "2026-03-02 → 2026-03-05". A known relation is put in front of it.
            const QString donem = i.tekGun() ? i.baslangic() : i.baslangic() + QStringLiteral(" → ") + i.bitis();
            QStringList alt;
            if (!i.yakinlik().value_or(QString()).isEmpty()) alt << *i.yakinlik();
            alt << donem;
            const QString tel = i.telefon().value_or(QString()).trimmed();
            rows.append(OgretmenKayit::kayitSatiri({.icon = Lucide::user, .renk = renkWarning(), .baslik = i.adSoyad(),
                                     .satirlar = {alt.join(QStringLiteral(" · "))}, .sag = tel.isEmpty() ? nullptr : araButonu(tel)}));
        }
        r.set(OgretmenKayit::bolum(QStringLiteral("Bugün Geçerli Geçici İzinler"), {}, liste(rows)));
    });
}

// Starts a chat with a parent. Both parameters are taken by value so that the coroutine keeps them
// across the wait: the page as a pointer that turns null when the widget dies, the controller as a
// share that keeps it alive.
QCoro::Task<> veliyeMesaj(QPointer<QWidget> page, std::shared_ptr<C> c)
{
    // The token marks the action as busy and is kept in a local until the coroutine ends. If it is
    // refused, or the child has no id, nothing is opened.
    auto running = c->mesaj.begin();
    if (!running || !c->cocukId) co_return;
    // Without a registered sign-in controller or a current user, the chat start is called with
    // user id 0 and no kres id.
    qint64 kullaniciId = 0;
    std::optional<qint64> kresId;
    if (Di::isRegistered<OgretmenAuthController>()) {
        // The user is peeked, a one-time read that does not subscribe to later changes.
        if (const auto user = Di::find<OgretmenAuthController>().user.peek()) {
            kullaniciId = user->id();
            kresId = user->kresId();
        }
    }
    co_await veliyeMesajBaslat(page, *c->cocukId, kullaniciId, kresId, QStringLiteral("ogretmen"));
}

// The first button talks to a parent through the controller; the other five push a record page and
// hand it the child's map, so that page can read the child from its arguments.
QWidget *hizliEylemler(QWidget *page, std::shared_ptr<C> c, const QVariantMap &harita)
{
    auto *w = new QWidget;
    // Three buttons a row: a grid keeps its height inside the card.
    auto *wl = new QGridLayout(w);
    wl->setContentsMargins(0, 0, 0, 0);
    wl->setSpacing(AppGap::xs());
    int sira = 0;
    // Turns a running index into a cell: index 4 goes to row 1, column 1, and the six buttons fill
    // two rows. The index is held by reference, which is fine because the helper is used only
    // inside this function.
    const auto ekle = [wl, &sira](QWidget *b) {
        wl->addWidget(b, sira / 3, sira % 3);
        ++sira;
    };
    auto *mesaj = new AppActionButton(QStringLiteral("Veliye Mesaj"), AppActionButton::Variant::outlined, w);
    mesaj->setGlyph(Lucide::messageCircle);
    mesaj->setAccentFn([](const AppThemeContext &t) { return t.colors().success.shade600; });
    QPointer<QWidget> p(page);
    QObject::connect(mesaj, &QAbstractButton::clicked, mesaj, [p, c] {
        // A second click while the first is still at work is dropped before a new coroutine is
        // made.
        if (c->mesaj.peekBusy()) return;
        spawnDetached(veliyeMesaj(p, c), QStringLiteral("cocuk_detay"));
    });
    bindBusy(mesaj, c->mesaj);
    ekle(mesaj);
    struct Eylem { QString ad; char32_t icon; QString route; OgretmenKayit::ColorOf renk; };
    const QList<Eylem> eylemler{
        {QStringLiteral("Sağlık Kayıtları"), Lucide::heart, AppRoutes::ogretmenSaglikDetay, [](const AppThemeContext &t) { return t.colors().danger.shade600; }},
        {QStringLiteral("Gelişim Raporları"), Lucide::chartBar, AppRoutes::ogretmenGelisimDetay, [](const AppThemeContext &t) { return t.colors().info.shade600; }},
        {QStringLiteral("Gün Sonu"), Lucide::moon, AppRoutes::ogretmenGunSonu, [](const AppThemeContext &t) { return t.colors().primary.shade600; }},
        {QStringLiteral("Olay / Kaza"), Lucide::triangleAlert, AppRoutes::ogretmenOlayDetay, [](const AppThemeContext &t) { return t.colors().warning.shade700; }},
        {QStringLiteral("Gözlem"), Lucide::eye, AppRoutes::ogretmenGozlemDetay, [](const AppThemeContext &t) { return t.colors().secondary.shade600; }},
    };
    for (const Eylem &e : eylemler) {
        auto *b = new AppActionButton(e.ad, AppActionButton::Variant::outlined, w);
        b->setGlyph(e.icon);
        b->setAccentFn(e.renk);
        // Route and map are copied, since the loop's element is gone when the click comes. The
        // page pointer is checked because the page may have been closed by then.
        QObject::connect(b, &QAbstractButton::clicked, b, [p, route = e.route, harita] {
            if (!p) return;
            auto nav = OgretmenContentNav::push(p, route, harita);
            Q_UNUSED(nav)
        });
        ekle(b);
    }
    return OgretmenKayit::bolum(QStringLiteral("Hızlı Eylemler"), {}, w);
}

// Makes a fresh column of cards on each call; the list below sets their order on the page.
QWidget *kolon(QWidget *page, std::shared_ptr<C> c, const OgretmenKayit::Cocuk &cocuk)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(AppGap::md(), AppGap::sm(), AppGap::md(), AppGap::lg());
    v->setSpacing(AppGap::sm());
    // uyarilar, bilgiler and acil may give null. The permission card does not: it is a live widget
    // whose content can be empty, since it has to stay and follow its read.
    for (QWidget *parca : {profilKart(cocuk), uyarilar(cocuk), bilgiler(cocuk), velilerKart(*c), acil(cocuk),
                           yetkililerKart(*c), izinlerKart(*c), hizliEylemler(page, c, cocuk.harita)})
        if (parca) v->addWidget(parca);
    // Takes up the spare height so that a short set of cards stays at the top.
    v->addStretch();
    return w;
}

QWidget *govde(std::shared_ptr<C> c, const OgretmenKayit::Cocuk &cocuk)
{
    // An empty map means the page was opened without a child, so a hint to choose again replaces
    // all the cards.
    if (cocuk.harita.isEmpty())
        return new AppEmptyState(Lucide::userRound, QStringLiteral("Çocuk bulunamadı"), QStringLiteral("Lütfen listeden tekrar seçin."));
    auto *holder = new QWidget;
    auto *l = new QVBoxLayout(holder);
    l->setContentsMargins(0, 0, 0, 0);
    // The actions get the holder as their page and not the column, because columns are made by the
    // width builders while the holder stays for the whole body.
    QPointer<QWidget> page(holder);
    // Makes a builder for one width cap, where 0 means no cap. It copies the controller's shared
    // pointer, which is what lets the cards keep plain references to it.
    const auto genislik = [page, c, cocuk](double max) {
        return [page, c, cocuk, max](QWidget *) -> QWidget * {
            QWidget *k = kolon(page, c, cocuk);
            return verticalScrollOf(max > 0 ? static_cast<QWidget *>(new MaxWidthBox(max, k)) : k);
        };
    };
    // The three layouts have the same content and differ only in the cap: full width, then 760,
    // then 960.
    l->addWidget(new ResponsiveBuilder(genislik(0), genislik(760), genislik(960), holder));
    return holder;
}

} // namespace

namespace {
// The tag of the child's controller: the id, or "kok" without one.
QString etiket(std::optional<int> id)
{
    return QStringLiteral("cocuk_detay_") + (id ? QString::number(*id) : QStringLiteral("kok"));
}

// A free function because it runs as the argument of the base constructor, when the page object
// cannot be used yet. The body's holder is the owner that the controller's share is tied to.
AppDetailPage::Parts parcalar(const QVariant &arguments)
{
    const OgretmenKayit::Cocuk cocuk = OgretmenKayit::Cocuk::of(arguments);
    auto *holder = new QWidget;
    auto *l = new QVBoxLayout(holder);
    l->setContentsMargins(0, 0, 0, 0);
    // Pages of the same child share one controller, removed with the last of them.
    auto c = ControllerScope::share<C>(holder, etiket(cocuk.id), cocuk.id);
    PageRefresh::katil(holder, c);
    l->addWidget(govde(c, cocuk));
    return {.title = cocuk.ad.isEmpty() ? QStringLiteral("Çocuk Detayı") : cocuk.ad,
            .subtitle = cocuk.metin("sinif_ad"),
            .body = holder};
}
} // namespace

OgretmenCocukDetayView::OgretmenCocukDetayView(const QVariant &arguments, QWidget *parent)
    : AppDetailPage(parcalar(arguments), parent)
{
    // Works only after the base has been built, since parcalar registers the controller on the
    // way. The tag is worked out again from the same arguments: id 7 gives "cocuk_detay_7" both
    // times. The member adds a share of its own, so controller() stays valid as long as the view.
    m_c = Di::findShared<C>(etiket(OgretmenKayit::Cocuk::of(arguments).id));
    setObjectName(QStringLiteral("ogretmenCocukDetayView"));
}

OgretmenCocukDetayView::~OgretmenCocukDetayView() = default;
