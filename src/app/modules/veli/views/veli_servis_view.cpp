/*
 * Shows the parent where the child's service vehicle is and sends two things back: an absence, and
 * a request for another stop or time. One LoadRegion follows the controller's position: icerik()
 * builds the map, cards and history for it, and guncelle() puts a later position into the same
 * widgets, or returns false to have the page built anew. The two meet through object names, so a
 * name and its lookup must change together. The forms open in modals, share the page's controller,
 * redraw their controls in their own yenile() and hand their saving to appKaydedinceKapat().
 */
#include "app/modules/veli/views/veli_servis_view.h"

#include "app/core/format/app_format.h"
#include "app/core/maps/app_map_view.h"
#include "app/core/maps/map_marker.h"
#include "app/core/maps/map_projection.h"
#include "app/core/page/load_region.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_status_pill.h"
#include "app/core/ui/components/app_tint_icon.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_modal_isleri.h"
#include "app/core/ui/kit/app_outlined_column.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_saat_sec.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/modules/veli/controllers/veli_servis_controller.h"
#include "app/modules/veli/services/veli_aktif_cocuk.h"
#include "app/modules/veli/widgets/veli_gun_parcalar.h"
#include "app/modules/veli/widgets/veli_kit.h"
#include "app/records/ortak/model_okuma.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

using C = VeliServisController;

// Label of a run's direction, used for the chips of the absence form and for its list of coming
// absences.
QString yonEtiketi(const QString &yon)
{
    if (yon == QLatin1String("sabah"))
        return QStringLiteral("Sabah");
    if (yon == QLatin1String("aksam"))
        return QStringLiteral("Akşam");
    // "her_iki" has no branch of its own: it lands here with any other value that is neither
    // "sabah" nor "aksam".
    return QStringLiteral("Tüm gün");
}

QColor durumRengi(ServisDurum d)
{
    const AppThemeContext t(nullptr);
    // There is no default label, so a compiler can warn when ServisDurum gains a value. A moving
    // vehicle leaves the switch and takes the green below.
    switch (d) {
    case ServisDurum::molada: return t.colors().warning.shade600;
    case ServisDurum::tamamlandi: return t.colors().info.shade600;
    case ServisDurum::hareketHalinde: break;
    }
    return t.colors().success.shade600;
}

char32_t durumIkonu(ServisDurum d)
{
    switch (d) {
    case ServisDurum::molada: return Lucide::clock;
    case ServisDurum::tamamlandi: return Lucide::circleCheck;
    case ServisDurum::hareketHalinde: break;
    }
    return Lucide::bus;
}

// Folds a missing text and one of blanks alone into the same empty string, so callers need a
// single isEmpty() test before they show a row.
QString dolu(const std::optional<QString> &s)
{
    return s ? s->trimmed() : QString();
}

// A bordered row of the strips: icon, text, a text button.
QWidget *serit(char32_t ikon, AppText *yazi, const QString &dugme, std::function<void()> ac)
{
    auto *kart = new AppOutlinedColumn(nullptr, AppGap::xsSm());
    auto *h = new QHBoxLayout;
    h->setSpacing(AppGap::xsSm());
    const AppThemeContext t(nullptr);
    h->addWidget(new AppTintIcon(ikon, t.colors().primary.shade600, 32, 16));
    h->addWidget(yazi, 1);
    auto *b = new AppActionButton(dugme, AppActionButton::Variant::text);
    b->setAccessibleName(dugme);
    // The button is also the connection's context, so the action cannot fire once the strip is
    // gone.
    QObject::connect(b, &QAbstractButton::clicked, b, std::move(ac));
    h->addWidget(b);
    kart->column()->addLayout(h);
    return kart;
}

// One line of a card: icon, muted label, and the value at the right edge. The label takes the
// stretch, which is what pushes the value over.
QWidget *bilgiSatir(char32_t ikon, const QString &etiket, const QString &deger)
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, AppGap::hair(), 0, AppGap::hair());
    h->setSpacing(AppGap::xs());
    const AppThemeContext t(nullptr);
    h->addWidget(new AppTintIcon(ikon, t.colors().textSecondary, 22, 14));
    h->addWidget(appMetin(etiket, AppStil::aciklama(), true), 1);
    auto *d = appMetin(deger, AppStil::baslik());
    // The value can be found by its label, for example "bilgi_Plaka". Changing a label's wording
    // therefore changes the object name too.
    d->setObjectName(QStringLiteral("bilgi_") + etiket);
    h->addWidget(d, 0, Qt::AlignRight);
    return w;
}

QFrame *ayrac()
{
    auto *f = new QFrame;
    // A hairline that reads on the light and the dark theme alike.
    f->setFixedHeight(1);
    f->setStyleSheet(QStringLiteral("background: rgba(128, 128, 128, 60); border: none;"));
    return f;
}

// The vehicle and the pick-up point on the map, and the speed over it; the map's centre and
// zoom are the user's.
void haritayiDoldur(AppMapView *harita, const ServisCanliKonum &k)
{
    // Callers come here only for a position that haritali() accepts, so the vehicle is added
    // without a test. The stop needs both of its coordinates and is left out when either is
    // missing.
    QList<MapMarkerSpec> isaretler;
    if (k.cocukBinmeLat() && k.cocukBinmeLng())
        isaretler.append({QStringLiteral("binme"), QGeoCoordinate(*k.cocukBinmeLat(), *k.cocukBinmeLng()), MapMarkerKind::stop});
    isaretler.append({QStringLiteral("servis"), QGeoCoordinate(k.lat(), k.lng()), MapMarkerKind::vehicle});
    harita->setMarkers(isaretler);
    // This runs again for each new position on the same map, so the old speed pill has to go first
    // or pills would pile up. On the first run nothing is found, and deleting a null pointer does
    // nothing.
    delete harita->findChild<QWidget *>(QStringLiteral("servisHiz"), Qt::FindDirectChildrenOnly);
    if (k.hizKmh()) {
        auto *hiz = new AppStatusPill(QString::number(*k.hizKmh()) + QStringLiteral(" km/sa"),
                                        AppThemeContext(nullptr).colors().primary.shade600, std::nullopt, harita);
        // The name is what the delete above looks for on the next run.
        hiz->setObjectName(QStringLiteral("servisHiz"));
        // The pill floats over the map outside any layout, so it is sized and placed by hand. It
        // also needs its own show(): a child added to a parent that is already visible stays
        // hidden until told otherwise.
        hiz->adjustSize();
        hiz->move(12, 12);
        hiz->show();
    }
}

QWidget *haritaKarti(const ServisCanliKonum &k)
{
    auto *kart = new AppOutlinedColumn(nullptr, 0);
    kart->setObjectName(QStringLiteral("servisHaritaKart"));
    kart->setFixedHeight(220);
    // The centre and zoom 15 are only the starting view. Later positions go through
    // haritayiDoldur(), which leaves both alone.
    auto *harita = new AppMapView(QGeoCoordinate(k.lat(), k.lng()), 15);
    // guncelle() finds the map by this name, and takes its absence to mean that the page was built
    // without one.
    harita->setObjectName(QStringLiteral("servisHarita"));
    haritayiDoldur(harita, k);
    kart->column()->addWidget(harita);
    return kart;
}

// State of the run: icon and colour by durum, the direction under it, then the optional arrival
// time and last stop.
QWidget *durumKarti(const ServisCanliKonum &k)
{
    auto *kart = new AppOutlinedColumn;
    kart->setObjectName(QStringLiteral("servisDurumKart"));
    const QColor r = durumRengi(k.durum());
    auto *h = new QHBoxLayout;
    h->setSpacing(AppGap::sm());
    h->addWidget(new AppTintIcon(durumIkonu(k.durum()), r, 56, 26));
    auto *v = new QVBoxLayout;
    v->addWidget(appMetin(etiket(k.durum()), [r](const AppThemeContext &t) { return t.text().titleMedium.withWeight(800).withColor(r); }));
    // Only "sabah" reads as the morning run; any other value is shown as the evening one.
    v->addWidget(appMetin(k.hareket() == QLatin1String("sabah") ? QStringLiteral("Sabah seferi") : QStringLiteral("Akşam seferi"), AppStil::aciklama(), true));
    h->addLayout(v, 1);
    kart->column()->addLayout(h);
    const QString sonDurak = dolu(k.sonDurak());
    // The divider depends on there being at least one row to put under it, so the card never ends
    // in a bare line.
    if (k.tahminiVaris() || !sonDurak.isEmpty()) {
        kart->column()->addWidget(ayrac());
        if (k.tahminiVaris())
            kart->column()->addWidget(bilgiSatir(Lucide::clock, QStringLiteral("Tahmini varış"), AppFormat::time(*k.tahminiVaris())));
        if (!sonDurak.isEmpty())
            kart->column()->addWidget(bilgiSatir(Lucide::mapPin, QStringLiteral("Son durak"), sonDurak));
    }
    return kart;
}

QWidget *soforAracKarti(const ServisCanliKonum &k)
{
    auto *kart = new AppOutlinedColumn;
    kart->setObjectName(QStringLiteral("servisAracKart"));
    const QString ad = dolu(k.guzergahAd());
    kart->column()->addWidget(appMetin(ad.isEmpty() ? QStringLiteral("Servis güzergahı") : ad, AppStil::baslik()));
    if (!dolu(k.bolge()).isEmpty())
        kart->column()->addWidget(appMetin(dolu(k.bolge()), AppStil::aciklama(), true));
    // Candidate rows in display order. dolu() has already turned missing values into empty
    // strings, which the loop skips.
    const QList<std::tuple<char32_t, QString, QString>> satirlar = {
        {Lucide::squareStack, QStringLiteral("Plaka"), dolu(k.plaka())},
        {Lucide::bus, QStringLiteral("Araç"), dolu(k.markaModel())},
        {Lucide::user, QStringLiteral("Şoför"), dolu(k.soforAd())},
    };
    // Puts the divider before the first row that is really shown. With no plate but a known model,
    // it lands above "Araç"; with all three empty there is no divider at all.
    bool ilk = true;
    for (const auto &[ikon, etiket, deger] : satirlar) {
        if (deger.isEmpty())
            continue;
        if (ilk)
            kart->column()->addWidget(ayrac());
        ilk = false;
        kart->column()->addWidget(bilgiSatir(ikon, etiket, deger));
    }
    return kart;
}

// Cuts a clock text to hours and minutes: "07:45:00" becomes "07:45". Anything shorter than five
// characters is passed through unchanged.
QString saatKisa(const QString &s)
{
    return s.size() >= 5 ? s.left(5) : s;
}

// The child's stop, with the planned times and, when it can be worked out, the minutes until the
// vehicle gets there.
QWidget *binmeKarti(const ServisCanliKonum &k)
{
    auto *kart = new AppOutlinedColumn;
    kart->setObjectName(QStringLiteral("servisBinmeKart"));
    auto *h = new QHBoxLayout;
    auto *v = new QVBoxLayout;
    v->addWidget(appMetin(QStringLiteral("Binme Noktanız"), AppStil::baslik()));
    if (!dolu(k.cocukBinmeNoktasi()).isEmpty())
        v->addWidget(appMetin(dolu(k.cocukBinmeNoktasi()), AppStil::aciklama(), true));
    h->addLayout(v, 1);
    // Stays empty when no estimate is possible, and then the card has no pill. That covers a stop
    // without coordinates, a vehicle at 0,0 and a finished run, for which etaDk() returns nothing.
    std::optional<int> eta;
    if (k.cocukBinmeLat() && k.cocukBinmeLng() && !(k.lat() == 0 && k.lng() == 0)) {
        const double m = WebMercator::distance(QGeoCoordinate(k.lat(), k.lng()),
                                                 QGeoCoordinate(*k.cocukBinmeLat(), *k.cocukBinmeLng()));
        // The distance is tested before rounding, so a result that is not finite goes in as 0
        // metres and comes out as the smallest estimate, 1 minute.
        eta = VeliServisView::etaDk(std::isfinite(m) ? std::round(m) : 0, k.hizKmh(), k.durum() == ServisDurum::tamamlandi);
    }
    if (eta) {
        auto *pill = new AppStatusPill(QStringLiteral("~") + QString::number(*eta) + QStringLiteral(" dk"),
                                         AppThemeContext(nullptr).colors().success.shade600);
        pill->setObjectName(QStringLiteral("servisEta"));
        h->addWidget(pill, 0, Qt::AlignTop);
    }
    kart->column()->addLayout(h);
    const QString binme = dolu(k.cocukBinmeSaati()), inme = dolu(k.cocukInmeSaati());
    if (!binme.isEmpty() || !inme.isEmpty()) {
        kart->column()->addWidget(ayrac());
        if (!binme.isEmpty())
            kart->column()->addWidget(bilgiSatir(Lucide::clock, QStringLiteral("Planlanan binme"), saatKisa(binme)));
        if (!inme.isEmpty())
            kart->column()->addWidget(bilgiSatir(Lucide::clock, QStringLiteral("Planlanan iniş"), saatKisa(inme)));
    }
    return kart;
}

// Closing line with speed and time of the last update. A missing value is shown as a dash, so the
// line keeps both of its parts.
QWidget *altBilgi(const ServisCanliKonum &k)
{
    const QString hiz = k.hizKmh() ? QString::number(*k.hizKmh()) + QStringLiteral(" km/sa") : QStringLiteral("Hız —");
    const QString son = k.updatedAt() ? QStringLiteral("Son güncelleme ") + AppFormat::time(*k.updatedAt())
                                      : QStringLiteral("Son güncelleme —");
    auto *t = appMetin(hiz + QStringLiteral("  ·  ") + son, AppStil::aciklama(), true);
    t->setObjectName(QStringLiteral("servisAltBilgi"));
    t->setAlignment(Qt::AlignHCenter);
    return t;
}

// A thumbnail of the handover photo with a button under it that opens the photo large in a modal.
QWidget *teslimFoto(QWidget *baglam, const QString &fotoUrl)
{
    // Resolved once and copied into both lambdas, because the modal is built at click time, long
    // after this function has returned.
    const QString adres = ModelOkuma::absoluteFotoUrl(fotoUrl);
    auto *foto = new NetworkImageView;
    foto->setFixedSize(56, 56);
    foto->setCornerRadius(8);
    foto->setErrorGlyph(Lucide::imageOff, 20);
    foto->setUrl(QUrl(adres));
    auto *b = new AppActionButton(QString(), AppActionButton::Variant::text);
    b->setAccessibleName(QStringLiteral("Teslim fotoğrafını görüntüle"));
    b->setToolTip(QStringLiteral("Teslim fotoğrafını görüntüle"));
    b->setGlyph(Lucide::image, 16);
    QObject::connect(b, &QAbstractButton::clicked, b, [b, adres] {
        // The large view is created and given its address only when the modal opens, so a long
        // history does not build one per row.
        AdaptiveModal::open(b, QStringLiteral("Teslim Fotoğrafı"), [adres](QWidget *) -> QWidget * {
            auto *buyuk = new NetworkImageView;
            buyuk->setFit(NetworkImageView::Fit::contain);
            buyuk->setErrorGlyph(Lucide::imageOff, 32);
            buyuk->setMinimumHeight(300);
            buyuk->setMaximumHeight(600);
            buyuk->setUrl(QUrl(adres));
            return buyuk;
        });
    });
    Q_UNUSED(baglam);
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(foto);
    v->addWidget(b);
    return w;
}

// One entry of the history: icon by state, then date, direction and time on one line, then
// whichever of receiver, note and photo the entry has.
QWidget *gecmisSatiri(const ortak::ServisGunlukLog &l)
{
    auto *kart = new AppOutlinedColumn(nullptr, AppGap::xsSm());
    kart->setObjectName(QStringLiteral("servisLogSatiri"));
    const AppThemeContext t(nullptr);
    auto *h = new QHBoxLayout;
    h->setSpacing(AppGap::xsSm());
    // The defaults serve every state not named below. "gelmedi" changes both icon and colour,
    // while "birakildi" and "indi" change the icon alone and stay green.
    char32_t ikon = Lucide::bus;
    QColor renk = t.colors().success.shade600;
    if (l.durum() == QLatin1String("gelmedi")) {
        ikon = Lucide::triangleAlert;
        renk = t.colors().warning.shade600;
    } else if (l.durum() == QLatin1String("birakildi") || l.durum() == QLatin1String("indi")) {
        ikon = Lucide::circleCheck;
    }
    h->addWidget(new AppTintIcon(ikon, renk, 36, 18), 0, Qt::AlignTop);
    auto *v = new QVBoxLayout;
    v->setSpacing(AppGap::hair());
    v->addWidget(appMetin(l.durumEtiket(), AppStil::baslik()));
    // Keeps the part of the date text before its first blank, which drops a time written after it.
    // Without a blank, indexOf() gives -1 and the text is used whole.
    const qsizetype bosluk = l.tarih().indexOf(QLatin1Char(' '));
    // Unlike yonEtiketi(), an unknown direction is shown as it came and not as "Tüm gün".
    QString ikinci = (bosluk < 0 ? l.tarih() : l.tarih().left(bosluk)) + QStringLiteral(" · ")
                     + (l.yon() == QLatin1String("sabah") ? QStringLiteral("Sabah")
                        : l.yon() == QLatin1String("aksam") ? QStringLiteral("Akşam") : l.yon());
    if (!l.saatKisa().isEmpty())
        ikinci += QStringLiteral(" · ") + l.saatKisa();
    v->addWidget(appMetin(ikinci, AppStil::aciklama(), true));
    if (!dolu(l.teslimAlan()).isEmpty())
        v->addWidget(appMetin(QStringLiteral("Teslim alan: ") + dolu(l.teslimAlan()), AppStil::aciklama(), true));
    if (!dolu(l.notAlani()).isEmpty()) {
        auto *n = appMetin(dolu(l.notAlani()), [](const AppThemeContext &t) { return t.text().bodySmall; }, true);
        QFont f = n->font();
        f.setItalic(true);
        n->setFont(f);
        v->addWidget(n);
    }
    h->addLayout(v, 1);
    if (!dolu(l.fotoUrl()).isEmpty())
        h->addWidget(teslimFoto(kart, dolu(l.fotoUrl())), 0, Qt::AlignTop);
    kart->column()->addLayout(h);
    return kart;
}

// The history has a LoadRegion of its own on c.loglar, so its failure and its retry stay apart
// from the position above it. The retry holds the controller by reference, which must therefore
// outlive the region.
QWidget *gecmisBolumu(C &c)
{
    return LoadRegion::of<QList<ortak::ServisGunlukLog>>(
        nullptr, c.loglar,
        [](const QList<ortak::ServisGunlukLog> &loglar) -> QWidget * {
            auto *w = new QWidget;
            auto *v = new QVBoxLayout(w);
            v->setContentsMargins(0, 0, 0, 0);
            v->setSpacing(AppGap::xs());
            // The heading is built together with the rows, so the blank widget given for an empty
            // history leaves no title standing alone.
            v->addWidget(new AppSectionLabel(QStringLiteral("Servis Geçmişi"), QMargins(AppGap::xxs(), AppGap::md(), AppGap::xxs(), AppGap::xs())));
            for (const auto &l : loglar)
                v->addWidget(gecmisSatiri(l));
            return w;
        },
        {.empty = [] { return new QWidget; },
         .retry = [&c] { c.spawn(c.logGecmisiYukle()); },
         .errorTitle = QStringLiteral("Servis geçmişi yüklenemedi")});
}

QWidget *bayatBanner(const QDateTime &son, const QDateTime &olculen)
{
    auto *kart = new AppOutlinedColumn(nullptr, AppGap::xsSm());
    kart->setObjectName(QStringLiteral("konumBayatBanner"));
    auto *h = new QHBoxLayout;
    const AppThemeContext t(nullptr);
    h->addWidget(new AppTintIcon(Lucide::triangleAlert, t.colors().warning.shade600, 28, 16));
    // The age runs from the last update to olculen, and to the present moment only when olculen is
    // not valid. The text is worked out when the banner is built and does not count on by itself.
    h->addWidget(appMetin(VeliServisView::bayatMetni(son, olculen.isValid() ? olculen : QDateTime::currentDateTime()), [](const AppThemeContext &t) {
        return t.text().bodyMedium.withWeight(700).withColor(t.colors().warning.shade700);
    }, true), 1);
    kart->column()->addLayout(h);
    return kart;
}

// Page for the case without a position. It has no widget called "servisKartlari", which is how
// guncelle() later knows that it cannot be updated in place.
QWidget *bosDurum(C &c, const ServisKonumDurumu &d)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::sm());
    // Tested first because without a child there is nothing to load: this branch returns before
    // the stale banner and the refresh button are added.
    if (d.cocukYok) {
        v->addWidget(new AppEmptyState(Lucide::bus, QStringLiteral("Önce bir çocuk seçin"), QStringLiteral("Servis takibi çocuğa bağlıdır. Çocuklarım sayfasından bir çocuk seçtikten sonra canlı konum burada görünür."), {.large = true}));
        v->addStretch(1);
        return w;
    }
    // The banner needs the time of the last update to say anything, so a stale state without one
    // only changes the explanation below.
    if (d.bayat && d.sonGuncelleme)
        v->addWidget(bayatBanner(*d.sonGuncelleme, d.olculen));
    v->addWidget(new AppEmptyState(Lucide::mapPin, QStringLiteral("Şu anda canlı konum yok"), d.bayat ? QStringLiteral("Servis şu an konum paylaşmıyor; son veri güncel değil. Servis hareket halindeyken konum burada görünür.")
                                            : QStringLiteral("Servis hareket halindeyken konum burada görünür. Servis kaydı yoksa kreş yönetimiyle iletişime geçin."), {.large = true}));
    auto *yenile = new AppActionButton(QStringLiteral("Yenile"), AppActionButton::Variant::outlined);
    yenile->setAccessibleName(QStringLiteral("Yenile"));
    yenile->setGlyph(Lucide::refreshCw, 16);
    QObject::connect(yenile, &QAbstractButton::clicked, yenile, [&c] { c.spawn(c.yukle()); });
    auto *h = new QHBoxLayout;
    h->addStretch(1);
    h->addWidget(yenile);
    h->addStretch(1);
    v->addLayout(h);
    v->addStretch(1);
    return w;
}

// A position of exactly 0,0 stands for no position. One zero coordinate alone still counts as a
// place.
bool haritali(const ServisCanliKonum &k)
{
    return !(k.lat() == 0 && k.lng() == 0);
}

// The cards under the map; they hold no controls, so a new position builds them anew.
void kartlariDoldur(QVBoxLayout *v, const ServisCanliKonum &k)
{
    v->addWidget(durumKarti(k));
    v->addWidget(soforAracKarti(k));
    // The stop card appears once the name, the planned pick-up time or the latitude of the stop is
    // known; inside, each part is tested again by itself.
    if (k.cocukBinmeNoktasi() || k.cocukBinmeSaati() || k.cocukBinmeLat())
        v->addWidget(binmeKarti(k));
    v->addWidget(altBilgi(k));
}

// Builds the page for one state. The controller is passed on for the refresh button and the
// history, while the position itself is read from d alone.
QWidget *icerik(C &c, const ServisKonumDurumu &d)
{
    if (!d.konum)
        return bosDurum(c, d);
    const ServisCanliKonum &k = *d.konum;
    ScrollColumn sc = makeScrollColumn(AppGap::sm(), QMargins(0, AppGap::xxs(), 0, AppGap::lg()));
    // Without usable coordinates the map is left out but the cards still appear, as they do not
    // depend on it.
    if (haritali(k))
        sc.column->addWidget(haritaKarti(k));
    // The cards sit in a container of their own so that guncelle() can replace them without
    // touching the map above or the history below.
    auto *kartlar = new QWidget;
    kartlar->setObjectName(QStringLiteral("servisKartlari"));
    auto *kv = new QVBoxLayout(kartlar);
    kv->setContentsMargins(0, 0, 0, 0);
    kv->setSpacing(AppGap::sm());
    kartlariDoldur(kv, k);
    sc.column->addWidget(kartlar);
    sc.column->addWidget(gecmisBolumu(c));
    sc.column->addStretch(1);
    sc.scroll->setWidget(sc.content);
    return sc.scroll;
}

// A poll's new position goes into the page shown: the scroll, the map's zoom and centre and
// the history stay. A change between a position and none (or a map and none) builds anew.
bool guncelle(QWidget *gosterilen, const ServisKonumDurumu &d)
{
    auto *kartlar = gosterilen->findChild<QWidget *>(QStringLiteral("servisKartlari"));
    // Both tests that refuse come before anything is changed, so a false return leaves the shown
    // page as it was. No position in d, or no card container on screen, means a switch to or from
    // the empty page.
    if (!d.konum || !kartlar)
        return false;
    const ServisCanliKonum &k = *d.konum;
    auto *harita = gosterilen->findChild<AppMapView *>(QStringLiteral("servisHarita"));
    // The map must be there exactly when the new position can be drawn. If coordinates go from 0,0
    // to a real place, haritali() is true while harita is null, and the page is built anew to gain
    // its map.
    if (haritali(k) != (harita != nullptr))
        return false;
    if (harita)
        haritayiDoldur(harita, k);
    // Deletes the old cards at once, which also takes them out of the layout. Only direct children
    // are listed, because each card deletes its own contents and a nested widget in the list would
    // be deleted twice.
    qDeleteAll(kartlar->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
    // The cast holds because icerik() gives this container a QVBoxLayout; another layout type
    // there would break it.
    kartlariDoldur(static_cast<QVBoxLayout *>(kartlar->layout()), k);
    // Shown now, not on the layout's next turn: the page never reads without its cards.
    for (QWidget *kart : kartlar->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        kart->show();
    return true;
}

AppActionButton *cip(const QString &etiket, QWidget *parent)
{
    auto *b = new AppActionButton(etiket, AppActionButton::Variant::outlined, parent);
    b->setAccessibleName(etiket);
    b->setCheckable(true);
    return b;
}

// Sets the check mark and the accent together. The accent function keeps its own copy of secili,
// so it has to be set again with each change, not just the check mark.
void cipSecili(AppActionButton *b, bool secili)
{
    b->setChecked(secili);
    b->setAccentFn([secili](const AppThemeContext &t) { return secili ? t.colors().primary.shade600 : t.colors().textSecondary; });
}



} // namespace

// Minutes until the vehicle reaches the stop, from distance and speed; empty when the run is
// finished.
std::optional<int> VeliServisView::etaDk(double metre, std::optional<qint64> hizKmh, bool tamamlandi)
{
    if (tamamlandi)
        return std::nullopt;
    // Infinity or NaN must not reach lround(), whose result would then be unspecified. Taken as 0
    // metres, it ends up as 1 minute.
    if (!std::isfinite(metre))
        metre = 0;
    // Below 6 km/h, or with no speed, 30 km/h is assumed, so a vehicle waiting at 0 does not cause
    // a division by zero. For 1000 metres, 5 km/h gives 2 minutes by the assumed speed, while 6
    // km/h is used as it is and gives 10.
    const double hiz = hizKmh && *hizKmh >= 6 ? double(*hizKmh) : 30.0;
    // Metres to kilometres, over km/h, times 60: 2400 metres at 40 km/h is 3.6, rounded to 4
    // minutes.
    const long dk = std::lround(metre / 1000.0 / hiz * 60.0);
    // Keeps the pill between 1 and 999: 40 metres at 30 km/h rounds to 0 and is shown as 1 minute.
    return int(std::clamp<long>(dk, 1, 999));
}

QString VeliServisView::bayatMetni(const QDateTime &son, const QDateTime &simdi)
{
    // Whole minutes, the rest cut off. 3599 seconds give 59 and the "dk önce" wording; 3600 give
    // 60 and go to AppFormat::timeAgo().
    const qint64 dk = son.secsTo(simdi) / 60;
    if (dk > 59)
        return QStringLiteral("Konum ") + AppFormat::timeAgo(son, simdi) + QStringLiteral(" güncellendi");
    return QStringLiteral("Konum ") + QString::number(dk) + QStringLiteral(" dk önce güncellendi");
}

VeliServisView::VeliServisView(QWidget *parent)
    : AppDetailPage({.title = QStringLiteral("Servis"),
                     .subtitle = QStringLiteral("Çocuğunuzun servis durumunu canlı izleyin"),
                     .bar = AppDetailPage::Bar::bold},
                    parent),
      m_c(VeliParca::bagla(this, Di::findShared<C>()))
{
    setObjectName(QStringLiteral("veliServisView"));
    C *c = m_c.get();
    // Click handlers of the strips hold the controller weakly and lock it when pressed, so they
    // neither keep it alive nor use it after it has gone.
    std::weak_ptr<C> weak = m_c;
    auto *govde_ = new QWidget;
    auto *v = new QVBoxLayout(govde_);
    v->setContentsMargins(AppGap::md(), AppGap::sm(), AppGap::md(), 0);
    v->setSpacing(AppGap::xsSm());
    v->addWidget(new VeliAktifCocukSeridi);
    auto *izinYazi = appMetin(QString(), AppStil::aciklama(), true);
    izinYazi->setObjectName(QStringLiteral("servisIzinSerit"));
    // The value decides the text; the phase is read for the read alone, so that the effect also
    // follows a change of phase. While no value is there the strip shows the same invitation as
    // for zero absences.
    effect(izinYazi, [izinYazi, c] {
        const qsizetype n = c->izinler.hasValue() ? c->izinler.value().size() : 0;
        (void)c->izinler.phase();
        izinYazi->setText(n == 0 ? QStringLiteral("Servise binmeyecekse bildirin")
                                 : QString::number(n) + QStringLiteral(" yaklaşan servis izni"));
    });
    // The form receives the locked shared pointer, so the controller lives at least as long as the
    // open form.
    v->addWidget(serit(Lucide::calendarX, izinYazi, QStringLiteral("Binmeyecek"), [this, weak] {
        if (auto c = weak.lock())
            AdaptiveModal::open(this, QStringLiteral("Servise Binmeyecek"),
                                [c](QWidget *) -> QWidget * { return new VeliServisIzinFormu(c); });
    }));
    v->addWidget(serit(Lucide::mapPin, appMetin(QStringLiteral("Binme noktası / saat değişikliği iste"), AppStil::aciklama(), true), QStringLiteral("Talep et"),
                       [this, weak] {
                           if (auto c = weak.lock())
                               AdaptiveModal::open(this, QStringLiteral("Servis Değişiklik Talebi"),
                                                   [c](QWidget *) -> QWidget * { return new VeliBinmeTalepFormu(c); });
                       }));
    // The coming absences could not be read: the strip's "none" would be a guess.
    auto *izinHata = new QWidget(govde_);
    izinHata->setObjectName(QStringLiteral("servisIzinHata"));
    auto *ih = new QHBoxLayout(izinHata);
    ih->setContentsMargins(AppGap::xs(), 0, AppGap::xs(), 0);
    ih->addWidget(appMetin(QStringLiteral("Servis izinleri yüklenemedi"), AppStil::aciklama(), true), 1);
    auto *izinTekrar = new AppActionButton(QStringLiteral("Tekrar dene"), AppActionButton::Variant::text, izinHata);
    izinTekrar->setAccessibleName(QStringLiteral("Tekrar dene"));
    connect(izinTekrar, &QAbstractButton::clicked, izinHata, [weak] {
        if (auto c = weak.lock()) c->spawn(c->izinleriYukle());
    });
    ih->addWidget(izinTekrar);
    // Under a page that failed as a whole its own failure says enough.
    effect(izinHata, [izinHata, c] {
        // Three conditions at once: the loading failed, no earlier value is left to show, and the
        // position has not failed as well.
        izinHata->setVisible(c->izinler.phase() == LoadPhase::error && !c->izinler.hasValue() && c->konum.phase() != LoadPhase::error);
    });
    v->addWidget(izinHata);
    // The position region takes the remaining height. It builds with icerik(), and guncelle() is
    // handed over as the way to update what is already shown.
    v->addWidget(LoadRegion::of<ServisKonumDurumu>(govde_, c->konum, [c](const ServisKonumDurumu &d) { return icerik(*c, d); },
                                                   {.retry = [c] { c->retry(); },
                                                    .errorTitle = QStringLiteral("Servis konumu yüklenemedi")},
                                                   &guncelle),
                 1);
    setBody(new AppResponsiveBody(govde_, 1000));
}

VeliServisView::~VeliServisView() = default;

// ---- absence form -----------------------------------------------------------------------------

VeliServisIzinFormu::VeliServisIzinFormu(std::shared_ptr<VeliServisController> c, QWidget *parent)
    : QWidget(parent), m_c(std::move(c))
{
    setObjectName(QStringLiteral("veliServisIzinFormu"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::xsSm());
    v->addWidget(appMetin(QStringLiteral("Tarih"), AppStil::baslik()));
    auto *gunler = new QHBoxLayout;
    // Three chips for one date: the first two set it directly, the third opens the picker. Which
    // of them looks chosen is not stored but worked out from m_gun in yenile().
    m_bugun = cip(QStringLiteral("Bugün"), this);
    m_yarin = cip(QStringLiteral("Yarın"), this);
    m_baska = cip(QStringLiteral("Başka tarih"), this);
    m_baska->setGlyph(Lucide::calendar, 16);
    connect(m_bugun, &QAbstractButton::clicked, this, [this] { gunSec(QDate::currentDate()); });
    // yenile() finds tomorrow with the same sum. Keep the two alike, or the day set here could
    // light the wrong chip.
    connect(m_yarin, &QAbstractButton::clicked, this, [this] { gunSec(QDateTime::currentDateTime().addSecs(86400).date()); });
    connect(m_baska, &QAbstractButton::clicked, this, [this] {
        const QDateTime simdi = QDateTime::currentDateTime();
        // The picker offers today up to 5184000 seconds ahead, which is 60 days of 86400 seconds.
        appTarihSec(this, m_gun, simdi.date(), simdi.addSecs(5184000).date(), [this](QDate d) { gunSec(d); });
    });
    gunler->addWidget(m_bugun);
    gunler->addWidget(m_yarin);
    gunler->addWidget(m_baska);
    gunler->addStretch(1);
    v->addLayout(gunler);
    v->addWidget(appMetin(QStringLiteral("Sefer"), AppStil::baslik()));
    auto *yonler = new QHBoxLayout;
    for (const QString &yon : {QStringLiteral("her_iki"), QStringLiteral("sabah"), QStringLiteral("aksam")}) {
        auto *b = cip(yonEtiketi(yon), this);
        // The raw value travels with the chip, since yenile() compares it with m_yon; the label is
        // only for the eye.
        b->setProperty("yon", yon);
        // A checkable button flips itself on a click, so pressing the chosen chip would switch it
        // off. yenile() then sets all of them from m_yon and turns it back on.
        connect(b, &QAbstractButton::clicked, this, [this, yon] {
            m_yon = yon;
            yenile();
        });
        m_yonler.append(b);
        yonler->addWidget(b);
    }
    yonler->addStretch(1);
    v->addLayout(yonler);
    m_sebep = new QLineEdit(this);
    m_sebep->setAccessibleName(QStringLiteral("Sebep (opsiyonel)"));
    m_sebep->setPlaceholderText(QStringLiteral("Sebep (opsiyonel)"));
    m_sebep->setMaxLength(300);
    v->addWidget(m_sebep);

    // The coming absences, each withdrawn at once.
    VeliServisController *cp = m_c.get();
    // Only the list is rebuilt when the absences change. The chosen day, direction and typed
    // reason live outside it and survive a withdrawal.
    v->addWidget(new Reactive(this, [cp](Reactive &r) {
        auto *w = new QWidget;
        auto *col = new QVBoxLayout(w);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(AppGap::xxsXs());
        if (cp->izinler.hasValue() && !cp->izinler.value().isEmpty()) {
            col->addWidget(ayrac());
            col->addWidget(appMetin(QStringLiteral("Yaklaşan izinler"), AppStil::baslik()));
            for (const ServisIzin &iz : cp->izinler.value()) {
                auto *h = new QHBoxLayout;
                auto *t = new QVBoxLayout;
                t->setSpacing(0);
                t->addWidget(appMetin(iz.tarih() + QStringLiteral(" · ") + yonEtiketi(iz.yon()), [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(700); }));
                if (!dolu(iz.sebep()).isEmpty())
                    t->addWidget(appMetin(dolu(iz.sebep()), AppStil::aciklama(), true));
                h->addLayout(t, 1);
                auto *sil = new AppActionButton(QString(), AppActionButton::Variant::text);
                sil->setGlyph(Lucide::x, 16);
                sil->setToolTip(QStringLiteral("İptal"));
                sil->setAccessibleName(QStringLiteral("İptal: ") + iz.tarih());
                const qint64 id = iz.id();
                // The coroutine lambda captures nothing and takes the controller and id as
                // parameters, which are kept in the coroutine's frame. Captures would belong to
                // the temporary lambda, which is gone once the call has returned, while the
                // withdrawal may still be waiting.
                QObject::connect(sil, &QAbstractButton::clicked, sil, [cp, id] { cp->spawn([](C &c, qint64 id) -> QCoro::Task<> { co_await c.izinSil(id); }(*cp, id)); });
                h->addWidget(sil);
                col->addLayout(h);
            }
        } else {
            (void)cp->izinler.phase();
        }
        r.set(w);
    }));

    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    auto *kapat = new AppActionButton(QStringLiteral("Kapat"), AppActionButton::Variant::text, this);
    kapat->setAccessibleName(QStringLiteral("Kapat"));
    connect(kapat, &QAbstractButton::clicked, this, [this] { AdaptiveModal::close(this); });
    auto *kaydet = new AppActionButton(QStringLiteral("Kaydet"), AppActionButton::Variant::filled, this);
    kaydet->setAccessibleName(QStringLiteral("Kaydet"));
    bindBusy(kaydet, m_c->islemde);
    connect(kaydet, &QAbstractButton::clicked, this, [this] {
        // A reason of blanks alone is sent as no reason, not as an empty text. The values are
        // copied into the saving lambda, so later edits in the form do not change what is being
        // stored.
        const QString metin = m_sebep->text().trimmed();
        const std::optional<QString> sebep = metin.isEmpty() ? std::nullopt : std::optional<QString>(metin);
        // Closed only once stored: a refused or failed absence keeps the form, so the parent
        // never believes the driver was told.
        appKaydedinceKapat(this, [c = m_c, gun = m_gun, yon = m_yon, sebep] { return c->izinEkle(gun, yon, sebep); },
                        QStringLiteral("VeliServisIzinFormu"));
    });
    dugmeler->addWidget(kapat);
    dugmeler->addWidget(kaydet);
    v->addLayout(dugmeler);
    // Sets the first look of the chips. It has to come after all of them exist, as yenile()
    // touches the three day chips and goes through m_yonler.
    yenile();
}

void VeliServisIzinFormu::gunSec(QDate d)
{
    // An invalid date leaves the earlier choice in place, so m_gun is never overwritten with an
    // unusable day.
    if (!d.isValid())
        return;
    m_gun = d;
    yenile();
}

void VeliServisIzinFormu::yenile()
{
    const QDate bugun = QDate::currentDate();
    const QDate yarin = QDateTime::currentDateTime().addSecs(86400).date();
    cipSecili(m_bugun, m_gun == bugun);
    cipSecili(m_yarin, m_gun == yarin);
    // True for any day that the two short chips do not cover. The third chip then carries the date
    // itself as its label and goes back to "Başka tarih" once today or tomorrow is chosen.
    const bool baska = m_gun != bugun && m_gun != yarin;
    cipSecili(m_baska, baska);
    m_baska->setLabel(baska ? m_gun.toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("Başka tarih"));
    for (AppActionButton *b : m_yonler)
        cipSecili(b, b->property("yon").toString() == m_yon);
}

// ---- change-request form ----------------------------------------------------------------------

QString VeliBinmeTalepFormu::mesajDerle(const QString &nokta, std::optional<QTime> saat, const QString &not_)
{
    // One line per filled part, blanks trimmed. The stop "Park", 07:45 and an empty note give
    // "Yeni binme noktası: Park" and "Tercih edilen saat: 07:45". With nothing filled the result
    // is empty, which the form uses as its test for having something to send.
    QStringList satirlar;
    if (!nokta.trimmed().isEmpty())
        satirlar << QStringLiteral("Yeni binme noktası: ") + nokta.trimmed();
    if (saat)
        satirlar << QStringLiteral("Tercih edilen saat: ") + saat->toString(QStringLiteral("HH:mm"));
    if (!not_.trimmed().isEmpty())
        satirlar << QStringLiteral("Not: ") + not_.trimmed();
    return satirlar.join(QLatin1Char('\n'));
}

VeliBinmeTalepFormu::VeliBinmeTalepFormu(std::shared_ptr<VeliServisController> c, QWidget *parent)
    : QWidget(parent), m_c(std::move(c))
{
    setObjectName(QStringLiteral("veliBinmeTalepFormu"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::xsSm());
    v->addWidget(appMetin(QStringLiteral("Talebiniz kuruma ve servis şoförüne iletilir. Değişiklik kurum onayıyla uygulanır."), AppStil::govde(), true));
    m_nokta = new QLineEdit(this);
    m_nokta->setAccessibleName(QStringLiteral("Yeni binme noktası (opsiyonel)"));
    m_nokta->setPlaceholderText(QStringLiteral("Yeni binme noktası (opsiyonel)"));
    v->addWidget(m_nokta);
    auto *saatSatiri = new QHBoxLayout;
    saatSatiri->addWidget(appMetin(QStringLiteral("Tercih edilen saat"), AppStil::aciklama(), true), 1);
    m_saatButon = cip(QStringLiteral("Saat seç"), this);
    // cip() makes checkable buttons, but this one opens a picker and is no choice to be kept
    // pressed.
    m_saatButon->setCheckable(false);
    m_saatButon->setGlyph(Lucide::clock, 16);
    connect(m_saatButon, &QAbstractButton::clicked, this, [this] {
        // The picker starts at the time already chosen, or at 07:45 when there is none yet.
        appSaatSec(this, m_saat.value_or(QTime(7, 45)), [this](QTime t) { saatSec(t); });
    });
    saatSatiri->addWidget(m_saatButon);
    v->addLayout(saatSatiri);
    m_not = new QPlainTextEdit(this);
    m_not->setAccessibleName(QStringLiteral("Açıklama (opsiyonel)"));
    m_not->setPlaceholderText(QStringLiteral("Açıklama (opsiyonel)"));
    m_not->setFixedHeight(m_not->fontMetrics().lineSpacing() * 3 + 16);
    v->addWidget(m_not);
    // yenile() uses m_gonder, which is created further down. Text must not be set in either field
    // between these connections and that point.
    connect(m_nokta, &QLineEdit::textChanged, this, [this] { yenile(); });
    connect(m_not, &QPlainTextEdit::textChanged, this, [this] {
        // QPlainTextEdit has no length limit of its own, so a longer text is cut back to 400 after
        // the change.
        if (m_not->toPlainText().size() > 400) {
            // Blocked so that setPlainText() does not enter this handler again. The block ends
            // with the braces, and the yenile() after them covers the shortened text.
            QSignalBlocker b(m_not);
            m_not->setPlainText(m_not->toPlainText().left(400));
            // setPlainText() puts the cursor at the start; without this, typing at the limit would
            // go on in front of the text.
            m_not->moveCursor(QTextCursor::End);
        }
        yenile();
    });
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    auto *kapat = new AppActionButton(QStringLiteral("Kapat"), AppActionButton::Variant::text, this);
    kapat->setAccessibleName(QStringLiteral("Kapat"));
    connect(kapat, &QAbstractButton::clicked, this, [this] { AdaptiveModal::close(this); });
    m_gonder = new AppActionButton(QStringLiteral("Gönder"), AppActionButton::Variant::filled, this);
    m_gonder->setAccessibleName(QStringLiteral("Gönder"));
    connect(m_gonder, &QAbstractButton::clicked, this, [this] {
        // Composed again from the fields at the moment of the click, by the same function that
        // decides whether the button is enabled.
        const QString mesaj = mesajDerle(m_nokta->text(), m_saat, m_not->toPlainText());
        if (mesaj.isEmpty())
            return;
        appKaydedinceKapat(this, [c = m_c, mesaj] { return c->binmeTalep(mesaj); }, QStringLiteral("VeliBinmeTalepFormu"));
    });
    // The send button depends on the text and on the busy state together, so a change of the busy
    // state also has to pass through yenile().
    new load_detail::Follow(m_gonder, m_c->islemde.listen([this](bool) { yenile(); }));
    dugmeler->addWidget(kapat);
    dugmeler->addWidget(m_gonder);
    v->addLayout(dugmeler);
    yenile();
}

void VeliBinmeTalepFormu::saatSec(std::optional<QTime> t)
{
    // An empty value is accepted and clears the time: the button shows "Saat seç" again and the
    // message loses its line.
    m_saat = t;
    yenile();
}

void VeliBinmeTalepFormu::yenile()
{
    m_saatButon->setLabel(m_saat ? m_saat->toString(QStringLiteral("HH:mm")) : QStringLiteral("Saat seç"));
    // Any one part is enough to send, and blanks do not count, because the test is the composed
    // message and not the raw fields.
    const bool dolu_ = !mesajDerle(m_nokta->text(), m_saat, m_not->toPlainText()).isEmpty();
    m_gonder->setBusy(m_c->islemde.peekBusy());
    // Enabled only with something to send and no operation running, which also keeps a second
    // click from sending the request twice.
    m_gonder->setEnabled(dolu_ && !m_c->islemde.peekBusy());
}
