/*
 * Builds two pages, the contact details and the staff list, from data loaded by their controllers.
 * Each page takes its controller from the Di registry, joins PageRefresh and gives a LoadRegion
 * the controller's data with a content builder, a skeleton, a retry and the texts for an empty or
 * failed load. The builders turn records into cards and rows, leaving out contact details the
 * nursery's record lacks. Taps on phone, mail, map and web rows all end in ac(), the single place
 * here that hands a link to the system.
 */
#include "app/modules/ogretmen/views/ogretmen_iletisim_view.h"

#include "app/core/format/app_format.h"
#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/responsive/responsive_layout.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/components/skeletons.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/ogretmen/controllers/ogretmen_iletisim_controller.h"
#include "app/records/ortak/model_okuma.h"
#include "app/modules/ortak/widgets/kadro_vitrini.h"
#include "app/services/api_services/api_base.h"
#include "app/modules/ogretmen/widgets/ogretmen_kayit_parcalari.h"
#include "app/modules/ogretmen/widgets/ogretmen_kit.h"
#include "platform/reactive/di.h"
#include "platform/system/link_opener.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>

namespace {

using ColorOf = std::function<ColorScale(const AppThemeContext &)>;

// Registered by the page's binding.
template<class T>
std::shared_ptr<T> controllerOf()
{
    // Null when nothing of the type is registered. The page constructors dereference the result at
    // once, so the binding has to run before a page is created.
    return Di::findShared<T>();
}

// Only http, https, tel and mailto are ever handed to the system.
void ac(const QUrl &url)
{
    // A link that fails either test is dropped silently; the tap then has no visible effect.
    if (url.isValid() && LinkOpener::isAllowed(url))
        LinkOpener::open(url);
}

QUrl linkOf(const QString &scheme, const QString &path)
{
    // Built from parts instead of parsed from one string: setPath() takes the value literally, so
    // a "#" or "?" in a phone number stays in the path and does not start a fragment or query. No
    // host is set, so the result has the form tel:number, without slashes.
    QUrl u;
    u.setScheme(scheme);
    u.setPath(path);
    return u;
}

// One row: a tinted square with the icon, the text, and a chevron when it can be tapped.
class Satir : public HoverButton {
public:
    // The presence of the tap function decides the whole behaviour: with an empty one the row is
    // disabled, cannot take focus, keeps the arrow cursor and shows no chevron. The accent must
    // not be empty, since painting calls it unconditionally.
    Satir(char32_t icon, const QString &text, ColorOf accent, std::function<void()> tap, QWidget *parent = nullptr)
        : HoverButton(parent), m_icon(icon), m_text(text), m_accent(std::move(accent)), m_tap(std::move(tap))
    {
        setAccessibleName(text);
        // The text is also set on the button itself, although paintEvent() draws m_text on its
        // own.
        setText(text);
        setEnabled(bool(m_tap));
        setFocusPolicy(m_tap ? Qt::StrongFocus : Qt::NoFocus);
        setCursor(m_tap ? Qt::PointingHandCursor : Qt::ArrowCursor);
        if (m_tap)
            connect(this, &QAbstractButton::clicked, this, [this] { m_tap(); });
        setMinimumHeight(48);
    }
    bool tappable() const { return bool(m_tap); }
    QSize sizeHint() const override { return QSize(280, 48); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (m_tap && underMouse()) {
            p.setPen(Qt::NoPen);
            p.setBrush(t.colors().hover);
            p.drawRoundedRect(QRectF(rect()), 8, 8);
        }
        // Asked for at every paint, so the row takes on the colours of a changed theme without
        // being rebuilt.
        const ColorScale renk = m_accent(t);
        // Centred vertically: at the height of 48 the square starts at y = 6 and covers x from 4
        // to 40.
        const QRectF kutu(4, (height() - 36) / 2.0, 36, 36);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(renk.shade500, 0.13));
        p.drawRoundedRect(kutu, 8, 8);
        AppIcons::paint(p, kutu, m_icon, renk.shade600, 18);
        p.setFont(t.text().bodyMedium.withWeight(600).font());
        p.setPen(t.colors().textPrimary);
        // Starts 12 after the square and leaves 28 on the right for the chevron, or 4 without one.
        // At a width of 280 a tappable row has 280 - 40 - 12 - 28 = 200 for its text, an inert one
        // 224; longer text is cut with an ellipsis.
        const QRectF metin(kutu.right() + 12, 0, width() - kutu.right() - 12 - (m_tap ? 28 : 4), height());
        p.drawText(metin, Qt::AlignVCenter | Qt::AlignLeft,
                   p.fontMetrics().elidedText(m_text, Qt::ElideRight, int(metin.width())));
        if (m_tap)
            AppIcons::paint(p, QRectF(width() - 24, 0, 20, height()), Lucide::chevronRight, t.colors().textTertiary, 16);
    }

private:
    char32_t m_icon;
    QString m_text;
    ColorOf m_accent;
    std::function<void()> m_tap;
};

// A rounded surface with a border and an empty column inside. Callers fill the column through
// duzen(); it belongs to the card, so they must not delete or replace it.
class Kart : public ThemedWidget {
public:
    explicit Kart(QWidget *parent = nullptr) : ThemedWidget(parent)
    {
        m_l = new QVBoxLayout(this);
        m_l->setContentsMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::md());
        m_l->setSpacing(AppGap::xxsXs());
    }
    QVBoxLayout *duzen() const { return m_l; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(t.colors().border, 1));
        p.setBrush(t.colors().surface);
        // The pen is one pixel wide and centred on the outline. Half a pixel inwards on each side
        // keeps the whole line inside the widget and on the pixel grid; on the bare rect its outer
        // half would be clipped.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    }

private:
    QVBoxLayout *m_l;
};

AppText *metin(const QString &s, std::function<TextStyle(const AppThemeContext &)> stil, QWidget *parent)
{
    auto *t = new AppText(s, std::move(stil), parent);
    return t;
}

// The card is returned without a parent, for the caller's layout to adopt. Only the name is always
// shown; a missing value and an empty one are treated alike through value_or().
QWidget *kresKarti(const KresIletisim &k)
{
    auto *kart = new Kart;
    kart->setObjectName(QStringLiteral("kresKart"));
    auto *l = kart->duzen();
    auto *bas = new QHBoxLayout;
    const QString logo = k.logoUrl().value_or(QString());
    if (!logo.isEmpty()) {
        auto *resim = new NetworkImageView(kart);
        resim->setFixedSize(56, 56);
        resim->setCornerRadius(12);
        // The stored value may not be a full address, so it goes through absoluteFotoUrl() before
        // it is loaded.
        resim->setUrl(QUrl(ModelOkuma::absoluteFotoUrl(logo)));
        bas->addWidget(resim);
    } else {
        auto *ikon = new GlyphIcon(Lucide::building2, 28, [](const AppThemeContext &t) { return t.colors().primary.shade600; }, kart);
        ikon->setFixedSize(56, 56);
        bas->addWidget(ikon);
    }
    // The stretch of 1 gives the name the rest of the line, next to a logo or icon of the same 56
    // by 56 size, so the header looks alike in both cases.
    bas->addWidget(metin(k.ad(), [](const AppThemeContext &t) { return t.text().titleLarge.withWeight(800); }, kart), 1);
    l->addLayout(bas);

    const QString adres = k.adres().value_or(QString());
    // District and city only extend an address. If the address is empty they are not shown either,
    // and there is no map row even when coordinates exist.
    if (!adres.isEmpty()) {
        QStringList parcalar{adres};
        // Empty parts are skipped so that no stray comma appears: with an address and a city but
        // no district, the row reads "address, city".
        for (const auto &p : {k.ilce(), k.il()})
            if (p && !p->isEmpty())
                parcalar << *p;
        // Stays empty unless both coordinates are present, which leaves the address as a plain row
        // that cannot be tapped. The test is for presence, not value, so a coordinate of 0 still
        // gives a link.
        std::function<void()> harita;
        if (k.latitude() && k.longitude())
            harita = [lat = *k.latitude(), lon = *k.longitude()] { ac(OgretmenIletisimView::haritaAdresi(lat, lon)); };
        l->addWidget(new Satir(Lucide::mapPin, parcalar.join(QStringLiteral(", ")),
                               [](const AppThemeContext &t) { return t.colors().danger; }, harita, kart));
    }
    if (const QString tel = k.telefon().value_or(QString()); !tel.isEmpty())
        l->addWidget(new Satir(Lucide::phone, tel, [](const AppThemeContext &t) { return t.colors().success; },
                               [tel] { ac(linkOf(QStringLiteral("tel"), tel)); }, kart));
    if (const QString mail = k.email().value_or(QString()); !mail.isEmpty())
        l->addWidget(new Satir(Lucide::mail, mail, [](const AppThemeContext &t) { return t.colors().info; },
                               [mail] { ac(linkOf(QStringLiteral("mailto"), mail)); }, kart));
    if (const QString h = k.hakkinda().value_or(QString()); !h.isEmpty()) {
        auto *p = metin(h, [](const AppThemeContext &t) { return t.text().bodyMedium.withColor(t.colors().textSecondary); }, kart);
        // The description is the one free text of the card, so it wraps over several lines instead
        // of being a row with an ellipsis.
        p->setWrap(true);
        l->addSpacing(AppGap::xs());
        l->addWidget(p);
    }
    return kart;
}

QWidget *destekKarti(const DestekBilgisi &d)
{
    auto *kart = new Kart;
    kart->setObjectName(QStringLiteral("destekKart"));
    auto *l = kart->duzen();
    auto *bas = new QHBoxLayout;
    auto *ikon = new GlyphIcon(Lucide::circleHelp, 24, [](const AppThemeContext &t) { return t.colors().primary.shade500; }, kart);
    ikon->setFixedSize(44, 44);
    bas->addWidget(ikon);
    auto *ad = new QVBoxLayout;
    ad->addWidget(metin(d.ad(), [](const AppThemeContext &t) { return t.text().titleMedium.withWeight(800); }, kart));
    ad->addWidget(metin(QStringLiteral("Yazılım sağlayıcısı"),
                        [](const AppThemeContext &t) { return t.text().labelSmall.withColor(t.colors().textTertiary); }, kart));
    bas->addLayout(ad, 1);
    l->addLayout(bas);
    // A value present but empty still gets its row; its tap opens nothing.
    const auto satir = [&](const std::optional<QString> &v, char32_t icon, ColorOf renk, bool mail, bool tel) {
        if (!v)
            return;
        const QString deger = *v;
        l->addWidget(new Satir(icon, deger, std::move(renk), [deger, mail, tel] {
            if (const auto url = OgretmenIletisimView::destekLinki(deger, mail, tel))
                ac(*url);
        }, kart));
    };
    satir(d.telefon(), Lucide::phone, [](const AppThemeContext &t) { return t.colors().success; }, false, true);
    satir(d.email(), Lucide::mail, [](const AppThemeContext &t) { return t.colors().info; }, true, false);
    satir(d.web(), Lucide::map, [](const AppThemeContext &t) { return t.colors().warning; }, false, false);
    return kart;
}

// All three variants return the same child, not copies, so only one of them can hold it at a time.
// The first uses the full width; the others put the child into a box limited to w1 or w2.
QWidget *capped(QWidget *child, double w1, double w2)
{
    return new ResponsiveBuilder([child](QWidget *) -> QWidget * { return child; },
                                 [child, w1](QWidget *) -> QWidget * { return new MaxWidthBox(w1, child); },
                                 [child, w2](QWidget *) -> QWidget * { return new MaxWidthBox(w2, child); });
}


// ---- Staff -------------------------------------------------------------------------------------

class BuyukKart : public QWidget {
public:
    explicit BuyukKart(const KadroUyesi &u, QWidget *parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("yoneticiKart"));
        setAccessibleName(u.fullName());
        auto *l = new QHBoxLayout(this);
        l->setContentsMargins(AppGap::smLg(), AppGap::smLg(), AppGap::smLg(), AppGap::smLg());
        l->addWidget(new KadroAvatar(u.ad(), u.fotoUrl().value_or(QString()), 64, true, this));
        auto *v = new QVBoxLayout;
        // The text is fixed to white instead of a theme text colour because paintEvent() puts a
        // gradient behind it, not the card surface.
        v->addWidget(metin(u.fullName(), [](const AppThemeContext &t) { return t.text().titleLarge.withWeight(800).withColor(Qt::white); }, this));
        v->addWidget(metin(u.rolEtiket(), [](const AppThemeContext &t) { return t.text().labelMedium.withWeight(700).withColor(Qt::white); }, this));
        l->addLayout(v, 1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        appGradyanZemin(p, QRectF(rect()), 20, t);
    }
};

class GridKart : public Kart {
public:
    explicit GridKart(const KadroUyesi &u, QWidget *parent = nullptr) : Kart(parent)
    {
        setObjectName(QStringLiteral("ogretmenKart"));
        setAccessibleName(u.fullName());
        auto *l = duzen();
        // With the matching stretch at the end, this keeps the content in the middle when the grid
        // makes the card taller than it needs.
        l->addStretch();
        l->addWidget(new KadroAvatar(u.ad(), u.fotoUrl().value_or(QString()), 64, false, this), 0, Qt::AlignHCenter);
        auto *ad = metin(u.fullName(), [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(800); }, this);
        ad->setWrap(true);
        // Limits the name so that one long name cannot stretch its card without bound.
        ad->setMaxLines(2);
        ad->setAlignment(Qt::AlignHCenter);
        l->addWidget(ad);
        auto *rol = metin(u.rolEtiket(), [](const AppThemeContext &t) { return t.text().labelSmall.withWeight(600).withColor(t.colors().textSecondary); }, this);
        rol->setAlignment(Qt::AlignHCenter);
        l->addWidget(rol);
        l->addStretch();
    }
};

QWidget *kadroListesi(const QList<KadroUyesi> &kadro, OgretmenKadroController &c)
{
    auto *icerik = new QWidget;
    auto *l = new QVBoxLayout(icerik);
    l->setContentsMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::md());
    l->setSpacing(AppGap::sm());
    auto *yenile = new AppActionButton(QStringLiteral("Yenile"), AppActionButton::Variant::text, icerik);
    yenile->setGlyph(Lucide::refreshCw);
    // The controller is captured by reference, so it has to outlive the button; the page holds it
    // in m_c. Using the content widget as context ends the connection when that widget is
    // destroyed, for instance when the list is built anew.
    QObject::connect(yenile, &QAbstractButton::clicked, icerik, [&c] { c.spawn(c.yukle(true)); });
    l->addWidget(yenile, 0, Qt::AlignRight);
    bool yonetici = false;
    // Two passes put the "kres" members on top whatever the order of the list: teacher A, manager
    // B, teacher C becomes B's large card and then a grid of A and C. Within each group the given
    // order stays. Members with any other role are in neither pass.
    for (const KadroUyesi &u : kadro) {
        if (u.role() == QLatin1String("kres")) {
            l->addWidget(new BuyukKart(u, icerik));
            yonetici = true;
        }
    }
    if (yonetici)
        l->addSpacing(AppGap::xs());
    // Created at the first teacher, so a list without teachers leaves no empty grid in the column.
    KadroIzgarasi *izgara = nullptr;
    for (const KadroUyesi &u : kadro) {
        if (u.role() != QLatin1String("ogretmen"))
            continue;
        if (!izgara) {
            izgara = new KadroIzgarasi(icerik);
            izgara->setObjectName(QStringLiteral("kadroIzgara"));
            l->addWidget(izgara);
        }
        izgara->ekle(new GridKart(u));
    }
    l->addStretch();
    return verticalScrollOf(icerik);
}

} // namespace

QUrl OgretmenIletisimView::haritaAdresi(double latitude, double longitude)
{
    const auto yaz = [](double v) {
        // 17 significant digits are enough to identify any finite double, so this is the fallback
        // if no shorter text matches. For 41.0082 the loop stops at 6 digits with "41.0082" and
        // avoids a tail of rounding digits.
        QString s = QString::number(v, 'g', 17);
        // The shortest text that reads back to the same value.
        for (int p = 1; p <= 17; ++p) {
            const QString aday = QString::number(v, 'g', p);
            if (aday.toDouble() == v) {
                s = aday;
                break;
            }
        }
        // A whole number printed plainly gets a decimal part: 29 comes out of the loop as "29" and
        // is sent as "29.0".
        if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e')))
            s += QStringLiteral(".0");
        return s;
    };
    // Latitude comes first, then longitude; exchanged, the pair would mark a different place.
    return QUrl(kHaritaServisi + QStringLiteral("/maps/search/?api=1&query=") + yaz(latitude) + QLatin1Char(',') + yaz(longitude));
}

std::optional<QUrl> OgretmenIletisimView::destekLinki(const QString &deger, bool mail, bool tel)
{
    // An empty value has no link, which is how a row shown for an empty text stays without effect
    // when tapped.
    if (deger.isEmpty())
        return std::nullopt;
    // Tested first, so the phone form wins if both flags are set.
    if (tel)
        return linkOf(QStringLiteral("tel"), deger);
    if (mail)
        return linkOf(QStringLiteral("mailto"), deger);
    // The web value is parsed as it stands and no scheme is added. Whether it may be opened is
    // left to ac().
    return QUrl(deger);
}

OgretmenIletisimView::OgretmenIletisimView(QWidget *parent) : AppPageScaffold(parent)
{
    // The controller has to be in place first: PageRefresh, the data source and the retry below
    // all use it.
    m_c = controllerOf<OgretmenIletisimController>();
    PageRefresh::katil(this, m_c);
    auto &c = *m_c;
    setTitle(QStringLiteral("İletişim"));
    setSubtitle(QStringLiteral("Kreş ve Zivezov Idar Destek iletişim bilgileri"));
    auto *bolge = LoadRegion::of<OgretmenIletisimVerisi>(
        this, c.veri,
        [](const OgretmenIletisimVerisi &v) -> QWidget * {
            auto *icerik = new QWidget;
            auto *l = new QVBoxLayout(icerik);
            l->setContentsMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::md());
            l->setSpacing(AppGap::md());
            // The two parts are independent, so either card can appear without the other.
            if (v.kres)
                l->addWidget(kresKarti(*v.kres));
            if (v.destek)
                l->addWidget(destekKarti(*v.destek));
            l->addStretch();
            return capped(verticalScrollOf(icerik), 760, 1000);
        },
        {.skeleton = [] {
             auto *w = new QWidget;
             auto *l = new QVBoxLayout(w);
             l->addWidget(new CardSkeleton);
             l->addSpacing(AppGap::sm());
             l->addWidget(new CardSkeleton);
             l->addStretch();
             // Two card placeholders, matching the two cards the loaded page can show.
             return w;
         },
         .retry = [&c] { c.spawn(c.yukle(true)); },
         .emptyTitle = QStringLiteral("İletişim bilgisi yok"),
         .errorTitle = QStringLiteral("İletişim bilgileri yüklenemedi")});
    setBody(bolge);
}

OgretmenKadromuzView::OgretmenKadromuzView(QWidget *parent) : AppPageScaffold(parent)
{
    m_c = controllerOf<OgretmenKadroController>();
    PageRefresh::katil(this, m_c);
    auto &c = *m_c;
    setTitle(QStringLiteral("Kadromuz"));
    setSubtitle(QStringLiteral("Yöneticiler ve öğretmen kadromuz"));
    auto *bolge = LoadRegion::of<QList<KadroUyesi>>(
        this, c.kadro,
        [&c](const QList<KadroUyesi> &kadro) { return capped(kadroListesi(kadro, c), 760, 1100); },
        {.skeleton = [] {
             auto *w = new QWidget;
             auto *l = new QVBoxLayout(w);
             for (int i = 0; i < 5; ++i)
                 l->addWidget(new ListItemSkeleton);
             l->addStretch();
             return w;
         },
         .retry = [&c] { c.spawn(c.yukle(true)); },
         .emptyTitle = QStringLiteral("Henüz personel eklenmemiş"),
         .emptyMessage = QStringLiteral("Kreş yöneticisi kadro bilgilerini ekledikçe burada görünecek."),
         .errorTitle = QStringLiteral("Liste yüklenemedi")});
    setBody(bolge);
}
