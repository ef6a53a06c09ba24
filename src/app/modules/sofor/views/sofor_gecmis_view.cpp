/*
 * Lists the driver's trips as clickable cards and opens a detail sheet for the one that is
 * clicked. View and sheet share one SoforGecmisController: the list follows seferler, while
 * detayAc() hands the chosen trip to the controller and the sheet follows rotaNoktalari and
 * gunKayitlari. Each of these three values is drawn by a LoadRegion with its own empty text, retry
 * and error title. The free functions map status strings to colours and Turkish labels and build
 * the cards and rows that the regions show.
 */
#include "app/modules/sofor/views/sofor_gecmis_view.h"

#include "app/core/maps/app_map_view.h"
#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/sofor/controllers/sofor_gecmis_controller.h"
#include "app/modules/sofor/views/sofor_kit.h"
#include "app/core/ui/kit/app_wrap_layout.h"
#include "app/core/ui/kit/app_stil.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A card that is one button: click, Enter or Space call onTap.
class BasilirKart : public HoverButton {
public:
    // The button has no text of its own, because the visible words are child labels, so the name
    // is passed in for screen readers. An empty onTap is allowed and makes the click do nothing.
    BasilirKart(const QString &name, std::function<void()> onTap, QWidget *parent = nullptr) : HoverButton(parent)
    {
        setAccessibleName(name);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        QObject::connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { if (onTap) onTap(); });
    }

protected:
    // Draws the whole card and does not call the base class, so no standard button frame or text
    // appears. Focus is shown only by the thicker primary-coloured border, which keyboard users
    // depend on.
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // A pen is centred on its path, so the half-pixel inset keeps the 1 px border on whole
        // pixels: on a card 300 px wide the path runs from 0.5 to 299.5 and the stroke covers 0 to
        // 300.
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
        // Any hover amount above zero gives the full hover colour; the two colours are not
        // blended.
        p.fillPath(path, hoverAmount() > 0 ? t.colors().hover : t.colors().surfaceElevated);
        p.setPen(QPen(hasFocus() ? t.colors().primary.shade500 : t.colors().border, hasFocus() ? 2 : 1));
        p.drawPath(path);
    }
};

using C = SoforGecmisController;

// A status that is not listed, even an empty one, gets the primary colour. seferEtiketi() has the
// same cases and calls the rest "Sürüyor", so a new status has to be added to both.
QColor seferRengi(const AppThemeContext &t, const QString &durum)
{
    if (durum == QLatin1String("tamamlandi")) return t.colors().success.shade600;
    if (durum == QLatin1String("iptal")) return t.colors().danger.shade500;
    if (durum == QLatin1String("molada")) return t.colors().warning.shade600;
    return t.colors().primary.shade500;
}

QString seferEtiketi(const QString &durum)
{
    if (durum == QLatin1String("tamamlandi")) return QStringLiteral("Tamamlandı");
    if (durum == QLatin1String("iptal")) return QStringLiteral("İptal");
    if (durum == QLatin1String("molada")) return QStringLiteral("Molada");
    return QStringLiteral("Sürüyor");
}

QColor yoklamaRengi(const AppThemeContext &t, const QString &durum)
{
    if (durum == QLatin1String("alindi")) return t.colors().success.shade600;
    if (durum == QLatin1String("birakildi")) return t.colors().info.shade600;
    if (durum == QLatin1String("gelmedi")) return t.colors().warning.shade700;
    return t.colors().textTertiary;
}

// Unlike a trip's status, an unknown mark is shown as its raw text, so it stays visible. "mazeret"
// has a label here but no case in yoklamaRengi(), so it takes the tertiary text colour there.
QString yoklamaEtiketi(const QString &durum)
{
    if (durum == QLatin1String("alindi")) return QStringLiteral("Bindi");
    if (durum == QLatin1String("birakildi")) return QStringLiteral("İndi");
    if (durum == QLatin1String("gelmedi")) return QStringLiteral("Gelmedi");
    if (durum == QLatin1String("mazeret")) return QStringLiteral("Mazeret");
    return durum;
}

// Only "sabah" counts as morning; every other value, an empty one included, reads as evening. The
// sun or moon on the card follows the same test.
QString yonEtiketi(const QString &yon) { return yon == QLatin1String("sabah") ? QStringLiteral("Sabah") : QStringLiteral("Akşam"); }

// This and ikincil() return a function instead of a colour, so the colour is worked out from
// whichever theme context is passed to it.
AppStil::ColorFn muted() { return [](const AppThemeContext &t) { return t.colors().textTertiary; }; }
AppStil::ColorFn ikincil() { return [](const AppThemeContext &t) { return t.colors().textSecondary; }; }

// Builds one trip card: a top row with direction, route and status, then a wrapping line of
// details. context supplies the theme for the badge, and view receives the click.
QWidget *seferKarti(const ServisSefer &s, QWidget *context, SoforGecmisView *view)
{
    const QString baslik = s.guzergahAd() + QStringLiteral(" · ") + yonEtiketi(s.yon());
    // The click handler holds its own copy of the trip, because s only refers to an element of the
    // list being drawn. The view is held as a plain pointer, so the card must not outlive it.
    auto *kart = new BasilirKart(baslik, [view, s] { view->detayAc(s); });
    kart->setObjectName(QStringLiteral("seferKarti"));
    auto *l = new QVBoxLayout(kart);
    l->setContentsMargins(AppGap::smMd(), AppGap::smMd(), AppGap::smMd(), AppGap::smMd());
    l->setSpacing(AppGap::xs());
    auto *ust = new QHBoxLayout;
    auto *yon = new GlyphIcon(s.yon() == QLatin1String("sabah") ? Lucide::sun : Lucide::moon, 18,
                              [](const AppThemeContext &t) { return t.colors().primary.shade500; });
    yon->setFixedSize(22, 22);
    ust->addWidget(yon);
    ust->addWidget(appMetin(baslik, AppStil::metin(14, 700)), 1);
    // The badge takes a finished colour, worked out once from the theme of context, whereas the
    // glyph above is given a function.
    auto *chip = new AppStatusBadge(seferEtiketi(s.durum()), seferRengi(AppThemeContext(context), s.durum()));
    chip->setAccessibleName(seferEtiketi(s.durum()));
    ust->addWidget(chip);
    l->addLayout(ust);
    auto *bilgiKutusu = new QWidget;
    auto *bilgi = new AppWrapLayout(bilgiKutusu, AppGap::smMd(), AppGap::xxs());
    auto ekle = [&](char32_t g, const QString &text) { bilgi->addWidget(SoforKit::ikonluSatir(g, text, 12, muted(), ikincil())); };
    ekle(Lucide::calendar, C::tarihEtiket(s.baslangicAt()));
    // These tests ask whether a value is present, not whether it is above zero: a trip with 0
    // children still shows "0 öğrenci", while a missing count adds no item.
    if (s.sureDk()) ekle(Lucide::clock, QString::number(*s.sureDk()) + QStringLiteral(" dk"));
    // One decimal is kept, so 12.34 becomes "12.3 km".
    if (s.mesafeKm()) ekle(Lucide::map, QString::number(*s.mesafeKm(), 'f', 1) + QStringLiteral(" km"));
    if (s.tasinan()) ekle(Lucide::users, QString::number(*s.tasinan()) + QStringLiteral(" öğrenci"));
    if (s.plaka() && !s.plaka()->isEmpty()) ekle(Lucide::bus, *s.plaka());
    l->addWidget(bilgiKutusu);
    return kart;
}

// Builds one attendance row: the name with the receiving person below it, then the time and the
// status badge. The receiver and the time are left out when missing or empty.
QWidget *yoklamaSatiri(const kres::ServisGunlukLog &k, QWidget *context)
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("yoklamaSatiri"));
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    auto *sol = new QVBoxLayout;
    sol->addWidget(appMetin(k.tamAd(), AppStil::metin(14, 600)));
    if (k.teslimAlan() && !k.teslimAlan()->isEmpty())
        sol->addWidget(appMetin(QStringLiteral("Teslim: ") + *k.teslimAlan(), AppStil::metin(11, 400, muted())));
    h->addLayout(sol, 1);
    if (k.saat() && !k.saat()->isEmpty()) {
        // Cuts seconds off the time: "08:15:30" becomes "08:15", and a text shorter than five
        // characters is shown whole.
        const QString saat = k.saat()->size() >= 5 ? k.saat()->left(5) : *k.saat();
        h->addWidget(appMetin(saat, AppStil::metin(12, 400, muted())));
    }
    auto *chip = new AppStatusBadge(yoklamaEtiketi(k.durum()), yoklamaRengi(AppThemeContext(context), k.durum()));
    chip->setAccessibleName(yoklamaEtiketi(k.durum()));
    h->addWidget(chip);
    return w;
}

QWidget *ortaMetin(const QString &text)
{
    auto *t = appMetin(text, AppStil::metin(13, 400, muted()), true);
    t->setAlignment(Qt::AlignCenter);
    return t;
}

} // namespace

SoforGecmisView::SoforGecmisView(QWidget *parent) : QWidget(parent), m_c(Di::findShared<SoforGecmisController>())
{
    setObjectName(QStringLiteral("soforGecmisView"));
    // The closures below capture this copy of the shared pointer, so they hold the controller
    // themselves and need not reach it through the view.
    auto c = m_c;
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(AppGap::md(), AppGap::md(), AppGap::md(), 0);
    auto *ust = new QHBoxLayout;
    auto *basliklar = new QVBoxLayout;
    basliklar->addWidget(appMetin(QStringLiteral("Sefer Geçmişi"), AppStil::metin(20, 800)));
    PageRefresh::katil(this, m_c);
    // The count is redrawn with seferler and takes no widget while there is no value, so no total
    // is shown before the list has arrived.
    basliklar->addWidget(new Reactive(nullptr, [c](Reactive &r) {
        if (!c->seferler.hasValue()) return r.set(nullptr);
        const int n = int(c->seferler.value().size());
        r.set(appMetin(QStringLiteral("Toplam ") + QString::number(n) + QStringLiteral(" sefer"), AppStil::metin(13, 400, ikincil())));
    }));
    ust->addLayout(basliklar, 1);
    auto *yenile = SoforKit::buton(QStringLiteral("Yenile"), Lucide::refreshCw, AppActionButton::Variant::text);
    connect(yenile, &QAbstractButton::clicked, this, [c] { c->retry(); });
    // Busy is shown only when a list is already there and is being loaded again. During the first
    // load there is no value yet, so the button stays idle.
    effect(yenile, [c, yenile] { yenile->setBusy(c->yukleniyor() && c->seferler.hasValue()); });
    ust->addWidget(yenile, 0, Qt::AlignTop);
    l->addLayout(ust);
    QWidget *self = this;
    l->addWidget(LoadRegion::of<QList<ServisSefer>>(
                     nullptr, c->seferler,
                     [self](const QList<ServisSefer> &list) -> QWidget * {
                         auto *scroll = new QScrollArea;
                         scroll->setWidgetResizable(true);
                         scroll->setFrameShape(QFrame::NoFrame);
                         auto *inner = new QWidget;
                         auto *v = new QVBoxLayout(inner);
                         v->setContentsMargins(0, AppGap::xs(), 0, AppGap::lg());
                         v->setSpacing(AppGap::xsSm());
                         // The view is passed twice, once as theme context and once as the target
                         // of the click. The cast only restores the type that self lost above.
                         for (const ServisSefer &s : list) v->addWidget(seferKarti(s, self, static_cast<SoforGecmisView *>(self)));
                         // The stretch takes the spare height, so a few cards stay at the top
                         // instead of spreading over the page.
                         v->addStretch();
                         scroll->setWidget(inner);
                         return scroll;
                     },
                     {.empty = [] { return new EmptyState(Lucide::clock, QStringLiteral("Henüz tamamlanmış sefer yok")); },
                      .retry = [c] { c->retry(); },
                      .errorTitle = QStringLiteral("Seferler yüklenemedi")}),
                 1);
}

// Gives the trip to the controller first and then opens the sheet. Only the heading is taken from
// the argument; both regions in the sheet follow the controller's values, so they show the trip it
// currently holds.
void SoforGecmisView::detayAc(const ServisSefer &sefer)
{
    auto c = m_c;
    c->detayAc(sefer);
    const QString baslik = sefer.guzergahAd() + QStringLiteral(" · ") + C::tarihEtiket(sefer.baslangicAt());
    QWidget *context = this;
    AdaptiveModal::open(this, baslik, [c, context](QWidget *) -> QWidget * {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("seferDetay"));
        auto *l = new QVBoxLayout(body);
        l->setContentsMargins(0, 0, 0, 0);
        auto *harita = LoadRegion::of<QList<QGeoCoordinate>>(
            nullptr, c->rotaNoktalari,
            [](const QList<QGeoCoordinate> &iz) -> QWidget * {
                // Centres the map on the middle point of the trace: with 9 points that is iz[4].
                // The index is valid only for a list with at least one point; the .empty option is
                // there for the other case.
                auto *map = new AppMapView(iz[iz.size() / 2], 13);
                map->setObjectName(QStringLiteral("seferIzi"));
                map->setRoute(iz, int(iz.size()));
                return map;
            },
            {.skeleton = [] { return new ProgressSpinner(28, 2.5); },
             .empty = [] { return ortaMetin(QStringLiteral("Bu gün için konum izi yok")); },
             .retry = [c] {
                 // Retry repeats the selection with the trip the controller holds and does nothing
                 // if it holds none. The attendance region below retries through the same call, so
                 // either button asks for the trip's details as a whole.
                 const auto s = c->detaySefer.peek();
                 if (s) c->detayAc(*s);
             },
             .errorTitle = QStringLiteral("Konum izi yüklenemedi")});
        // The fixed height keeps the attendance list in place while the region changes between
        // spinner, map and message.
        harita->setFixedHeight(220);
        l->addWidget(harita);
        l->addWidget(LoadRegion::of<QList<kres::ServisGunlukLog>>(
            nullptr, c->gunKayitlari,
            [context](const QList<kres::ServisGunlukLog> &list) -> QWidget * {
                auto *w = new QWidget;
                auto *v = new QVBoxLayout(w);
                v->setContentsMargins(AppGap::md(), AppGap::sm(), AppGap::md(), AppGap::lg());
                v->setSpacing(AppGap::xs());
                // context is the history view, used here only to find the theme for the badges.
                for (const kres::ServisGunlukLog &k : list) v->addWidget(yoklamaSatiri(k, context));
                return w;
            },
            {.empty = [] { return ortaMetin(QStringLiteral("Bu güne ait yoklama kaydı yok")); },
             .retry = [c] {
                 const auto s = c->detaySefer.peek();
                 if (s) c->detayAc(*s);
             },
             .errorTitle = QStringLiteral("Yoklama kayıtları yüklenemedi")}));
        return body;
    });
}
