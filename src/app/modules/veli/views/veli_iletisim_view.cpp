/*
 * Builds the contact page from one loaded record. The constructor places a LoadRegion over the
 * controller's veri and gives it a builder for each outcome: two skeleton cards, icerik for the
 * data, bosDurum for an empty result, and a retry with its own error title. Contact rows pass
 * their address to ac when tapped. The message button goes through mesajGonder, which waits for
 * the controller's answer and navigates if the button still exists. The view, the content builder
 * and the button each hold a shared reference to the controller.
 */
#include "app/modules/veli/views/veli_iletisim_view.h"

#include "app/core/page/load_region.h"
#include "app/core/responsive/responsive_layout.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/components/skeletons.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_outlined_column.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/modules/mesajlasma/views/sohbet_detay_view.h"
#include "app/modules/veli/controllers/veli_iletisim_controller.h"
#include "app/modules/veli/navigation/veli_nav.h"
#include "app/modules/veli/services/veli_web_adresi.h"
#include "app/modules/veli/widgets/veli_gun_parcalar.h"
#include "app/modules/veli/widgets/veli_icons.h"
#include "app/modules/veli/widgets/veli_kit.h"
#include "app/records/ortak/model_okuma.h"
#include "app/routes/core/app_routes.h"
#include "app/routes/veli/veli_routes.h"
#include "platform/system/link_opener.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <cmath>

namespace {

using C = VeliIletisimController;

// Handed to the guarded opener; a link that cannot be launched does nothing.
void ac(const std::optional<QUrl> &url)
{
    // The address helpers return an optional; an empty one ends the tap here without reaching the
    // opener.
    if (url)
        LinkOpener::open(*url);
}

// The column follows the width given to it: full below 600, at most 760 below 1200, else 1000.
class Sutun : public MaxWidthBox {
public:
    // Starts uncapped, matching the initial m_hedef, so that the comparison in resizeEvent holds
    // from the first resize.
    explicit Sutun(QWidget *child) : MaxWidthBox(INFINITY, child) {}

protected:
    // Picks the cap from the width just given. At 599 it is infinite, at 800 it is 760 and at 1300
    // it is 1000. Only a change of step calls setMaxWidth; within a step the base class handles
    // the resize.
    void resizeEvent(QResizeEvent *e) override
    {
        const int w = width();
        const double hedef = w < 600 ? double(INFINITY) : (w < 1200 ? 760.0 : 1000.0);
        // Infinity compares equal to itself, so a page that starts narrow goes straight to the
        // base handler. Comparing before setting also keeps a resize that setMaxWidth may cause
        // from setting the same cap again.
        if (hedef != m_hedef) {
            m_hedef = hedef;
            setMaxWidth(hedef);
            return;
        }
        MaxWidthBox::resizeEvent(e);
    }

private:
    // The cap last applied; it must stay equal to what was passed to setMaxWidth, or a step change
    // would be missed.
    double m_hedef = INFINITY;
};

// The value takes the tile's title place and its label the subtitle, so the number or address
// itself is the prominent text. An empty tap is allowed: kresKarti passes one for an address
// without coordinates.
QWidget *satir(char32_t icon, const QString &deger, const QString &etiket, std::function<void()> tap, QColor renk)
{
    auto *t = new AppListTile(icon, deger, etiket, std::move(tap), VeliKit::satirOlculeri(renk));
    return t;
}

// Takes a QPointer because the button may be destroyed during the wait, and a shared controller so
// that it outlives the wait.
void mesajGonder(QPointer<QWidget> buton, std::shared_ptr<C> c)
{
    // Both values are parameters of the coroutine, not captures. Parameters are kept in the
    // coroutine's frame across co_await, while captures would die with the temporary lambda at the
    // end of this statement.
    c->spawn([](std::shared_ptr<C> c, QPointer<QWidget> buton) -> QCoro::Task<> {
        const KurumaMesaj m = co_await c->kurumaMesaj();
        // The page left meanwhile: nothing more to show.
        if (!buton)
            co_return;
        // The answer decides the destination: the message list, or one particular conversation.
        // Any other value leaves the user on this page.
        if (m.yon == KurumaMesaj::Yon::mesajlar) {
            VeliNav::open(buton, AppRoutes::veliMesajlar);
        } else if (m.yon == KurumaMesaj::Yon::sohbet) {
            // Copied out of m because the page builder may run after this coroutine has ended and
            // m is gone.
            const auto mesajlasma = m.mesajlasma;
            const qint64 id = m.sohbetId;
            PageBuilder sayfa = [mesajlasma, id] { return new SohbetDetayView(mesajlasma, id, true); };
            // The conversation id becomes the last segment of the route, so id 42 gives
            // veliMesajDetay followed by "/42".
            auto nav = VeliNav::push(buton, std::move(sayfa), AppRoutes::veliMesajDetay + QLatin1Char('/') + QString::number(id),
                                     m.baslik);
            Q_UNUSED(nav)
        }
    }(std::move(c), std::move(buton)));
}

// Each optional field is tested for both null and empty, so a missing value leaves out its whole
// row and not just its text. The message button is added whatever the record contains.
QWidget *kresKarti(const KresIletisim &k, const std::shared_ptr<C> &c)
{
    auto *kart = new AppOutlinedColumn(nullptr, AppGap::md());
    kart->setObjectName(QStringLiteral("kresKart"));
    auto *l = kart->column();
    l->setSpacing(AppGap::xxs());
    auto *bas = new QHBoxLayout;
    bas->setSpacing(AppGap::sm());
    // A null logo and an empty one both lead to the building glyph. Either picture is fixed at 56
    // by 56, so the name beside it starts at the same place.
    const QString logo = k.logoUrl().value_or(QString());
    if (!logo.isEmpty()) {
        auto *resim = new NetworkImageView(kart);
        resim->setFixedSize(56, 56);
        resim->setCornerRadius(12);
        resim->setUrl(QUrl(ModelOkuma::absoluteFotoUrl(logo)));
        bas->addWidget(resim);
    } else {
        auto *ikon = new GlyphIcon(Lucide::building2, 28, [](const AppThemeContext &t) { return t.colors().primary.shade600; }, kart);
        ikon->setFixedSize(56, 56);
        bas->addWidget(ikon);
    }
    auto *ad = appMetin(k.ad(), [](const AppThemeContext &t) { return t.text().titleLarge.withWeight(800); }, true, kart);
    bas->addWidget(ad, 1);
    l->addLayout(bas);
    l->addSpacing(AppGap::xs());

    if (k.adres() && !k.adres()->isEmpty()) {
        std::function<void()> harita;
        // The map opens only when both coordinates are known; with just one, harita stays empty
        // and the row still shows the address. The numbers are captured by value, so the tap
        // doesn't depend on k.
        if (k.latitude() && k.longitude())
            harita = [lat = *k.latitude(), lon = *k.longitude()] { ac(C::haritaAdresi(lat, lon)); };
        l->addWidget(satir(Lucide::mapPin, C::adresSatiri(k), QStringLiteral("Adres"), harita, ColorScales::red().shade600));
    }
    if (const QString tel = k.telefon().value_or(QString()); !tel.isEmpty())
        l->addWidget(satir(VeliIcons::telefon, tel, QStringLiteral("Telefon"), [tel] { ac(VeliWebAdresi::telefon(tel)); },
                           ColorScales::green().shade700));
    if (const QString mail = k.email().value_or(QString()); !mail.isEmpty())
        l->addWidget(satir(VeliIcons::posta, mail, QStringLiteral("E-posta"), [mail] { ac(VeliWebAdresi::eposta(mail)); },
                           ColorScales::infoBlue().shade700));
    if (const QString h = k.hakkinda().value_or(QString()); !h.isEmpty()) {
        l->addSpacing(AppGap::xs());
        l->addWidget(appMetin(h, AppStil::govde(), true, kart));
    }
    l->addSpacing(AppGap::sm());
    // The button's own pointer: what follows the search happens only while it is on screen.
    auto kendisi = std::make_shared<QPointer<QWidget>>();
    // The click handler has to be written before the button exists, so it captures a shared holder
    // that is filled on the next line. The holder contains a QPointer, which doesn't own the
    // button, so no ownership cycle arises.
    auto *buton = new AppPrimaryButton(QStringLiteral("Kuruma Mesaj Gönder"), VeliIcons::mesaj, [kendisi, c] { mesajGonder(*kendisi, c); }, VeliKit::butonOlculeri(), kart);
    *kendisi = buton;
    buton->setAccessibleName(QStringLiteral("Kuruma Mesaj Gönder"));
    bindBusy(buton, c->mesajBaslatma);
    l->addWidget(buton);
    return kart;
}

// Follows the same row rules as kresKarti but needs no controller, since its taps only open
// addresses built from the captured text.
QWidget *destekKarti(const DestekBilgisi &d)
{
    auto *kart = new AppOutlinedColumn(nullptr, AppGap::md());
    kart->setObjectName(QStringLiteral("destekKart"));
    auto *l = kart->column();
    l->setSpacing(AppGap::xxs());
    auto *bas = new QHBoxLayout;
    bas->setSpacing(AppGap::sm());
    auto *ikon = new GlyphIcon(Lucide::circleHelp, 24, [](const AppThemeContext &t) { return t.colors().primary.shade500; }, kart);
    ikon->setFixedSize(44, 44);
    bas->addWidget(ikon);
    auto *adlar = new QVBoxLayout;
    adlar->setSpacing(AppGap::hair());
    adlar->addWidget(appMetin(d.ad(), AppStil::baslik(), false, kart));
    adlar->addWidget(appMetin(QStringLiteral("Yazılım sağlayıcısı"), AppStil::aciklama(), true, kart));
    bas->addLayout(adlar, 1);
    l->addLayout(bas);
    l->addSpacing(AppGap::xs());
    if (const QString tel = d.telefon().value_or(QString()); !tel.isEmpty())
        l->addWidget(satir(VeliIcons::telefon, tel, QStringLiteral("Telefon"), [tel] { ac(VeliWebAdresi::telefon(tel)); },
                           ColorScales::green().shade700));
    if (const QString mail = d.email().value_or(QString()); !mail.isEmpty())
        l->addWidget(satir(VeliIcons::posta, mail, QStringLiteral("E-posta"), [mail] { ac(VeliWebAdresi::eposta(mail)); },
                           ColorScales::infoBlue().shade700));
    // The backend's web address is a web page or nothing: javascript:, file: and the like never open.
    if (const QString web = d.web().value_or(QString()); !web.isEmpty())
        l->addWidget(satir(Lucide::map, web, QStringLiteral("Web"), [web] { ac(VeliWebAdresi::web(web)); },
                           ColorScales::orange().shade700));
    return kart;
}

// Either part may be absent and is then skipped. The closing stretch takes the spare height, which
// keeps a single short card at the top.
QWidget *icerik(const VeliIletisimVerisi &v, const std::shared_ptr<C> &c)
{
    ScrollColumn sc = makeScrollColumn(AppGap::md(), QMargins(0, AppGap::xxs(), 0, AppGap::lg()));
    if (v.kres)
        sc.column->addWidget(kresKarti(*v.kres, c));
    if (v.destek)
        sc.column->addWidget(destekKarti(*v.destek));
    sc.column->addStretch(1);
    sc.scroll->setWidget(sc.content);
    return sc.scroll;
}

// The stretches above and below centre the message and its button vertically.
QWidget *bosDurum(C *c)
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->addStretch(1);
    l->addWidget(new AppEmptyState(VeliIcons::iletisim, QStringLiteral("İletişim bilgisi bulunamadı"), QStringLiteral("Kreş iletişim bilgilerini eklediğinde burada görünecek."), {.large = true}));
    auto *tekrar = new AppActionButton(QStringLiteral("Tekrar Dene"), AppActionButton::Variant::outlined, w);
    tekrar->setGlyph(VeliIcons::yenile);
    tekrar->setAccessibleName(QStringLiteral("Tekrar Dene"));
    // Using w as the context object ends the connection when this widget is destroyed. The raw
    // pointer relies on the view's m_c keeping the controller alive.
    QObject::connect(tekrar, &QAbstractButton::clicked, w, [c] { c->retry(); });
    l->addWidget(tekrar, 0, Qt::AlignHCenter);
    l->addStretch(1);
    return w;
}

} // namespace

VeliIletisimView::VeliIletisimView(QWidget *parent) : AppPageScaffold(parent), m_c(VeliParca::bagla(this, Di::findShared<C>()))
{
    setObjectName(QStringLiteral("veliIletisimView"));
    setTitle(QStringLiteral("İletişim"));
    setSubtitle(QStringLiteral("Kreş ve Zivezov Idar Destek iletişim bilgileri"));
    C *c = m_c.get();
    // icerik needs a shared pointer to pass on to the message button, so its builder captures this
    // copy; the empty and retry callbacks make do with the raw pointer.
    std::shared_ptr<C> paylasim = m_c;
    auto *govdeW = new QWidget;
    auto *v = new QVBoxLayout(govdeW);
    // The bottom margin is zero because icerik puts its own bottom space inside the scrolled
    // content, which lets the cards scroll right down to the edge.
    v->setContentsMargins(AppGap::md(), AppGap::sm(), AppGap::md(), 0);
    v->addWidget(LoadRegion::of<VeliIletisimVerisi>(
                     govdeW, c->veri, [paylasim](const VeliIletisimVerisi &veri) { return icerik(veri, paylasim); },
                     {.skeleton = [] {
                          auto *w = new QWidget;
                          auto *l = new QVBoxLayout(w);
                          l->addWidget(new CardSkeleton);
                          l->addSpacing(AppGap::sm());
                          l->addWidget(new CardSkeleton);
                          l->addStretch();
                          return w;
                      },
                      .empty = [c] { return bosDurum(c); },
                      .retry = [c] { c->retry(); },
                      .errorTitle = QStringLiteral("İletişim bilgileri yüklenemedi")}),
                 1);
    setBody(new Sutun(govdeW));
}

VeliIletisimView::~VeliIletisimView() = default;
