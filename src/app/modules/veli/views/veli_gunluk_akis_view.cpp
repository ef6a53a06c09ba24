/*
 * Builds the parent's daily feed page and the panel that opens for a single post. The page keeps
 * an active-child strip above an area that shows either an error with a retry or the feed, laid
 * out in one of three arrangements by ResponsiveBuilder. Both classes work on the same
 * VeliAkisController: the feed asks it for pages and likes, and the panel looks its post up there
 * by id, so a like or a new comment goes through shared state. Opening a post passes through the
 * static gonderiAc, which keeps the controller alive for as long as the modal needs it.
 */
#include "app/modules/veli/views/veli_gunluk_akis_view.h"

#include "app/core/network/download_service.h"
#include "app/core/page/load_region.h"
#include "app/core/page/save_action.h"
#include "app/core/responsive/responsive_layout.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_outlined_column.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/modules/ortak/widgets/akis_feed.h"
#include "app/modules/ortak/widgets/akis_yorum_paneli.h"
#include "app/modules/veli/navigation/veli_nav.h"
#include "app/modules/veli/controllers/veli_akis_controller.h"
#include "app/modules/veli/services/veli_aktif_cocuk.h"
#include "app/modules/veli/services/veli_dosya_adi.h"
#include "app/modules/veli/widgets/veli_gun_parcalar.h"
#include "app/modules/veli/widgets/veli_kit.h"
#include "app/routes/core/app_routes.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using C = VeliAkisController;

// The reload and older-page callbacks hold a plain reference, so the controller must outlive the
// feed; the builders in akisGovdesi hold the shared pointer that covers this. The open and like
// callbacks lock a weak pointer instead and do nothing once the controller is gone.
AkisFeed *akisFeed(const std::shared_ptr<C> &sc, QMargins padding, QWidget *parent)
{
    C &c = *sc;
    std::weak_ptr<C> weak = sc;
    // The panel opens over the window that holds this feed.
    auto baglam = std::make_shared<QPointer<QWidget>>();
    // The open callback needs the feed as its context, but it has to be passed to the constructor
    // before the feed exists. It therefore captures the shared holder baglam, which is filled
    // right after construction. Until then, and again once the feed is destroyed, the QPointer is
    // null and a click opens nothing.
    auto *feed = new AkisFeed(
        c.akis, [&c] { return c.yukle(true); },
        [&c] { c.spawn(c.dahaFazlaYukle()); },
        [baglam, weak](const AkisModel &post) {
            if (auto c = weak.lock(); c && *baglam)
                VeliGunlukAkisView::gonderiAc(*baglam, *c, post);
        },
        padding, parent);
    *baglam = feed;
    // The card's heart and count are the post's like button.
    feed->setOnLike([weak](const AkisModel &post) {
        if (auto c = weak.lock())
            c->spawn(c->begeniToggle(post.id()));
    });
    feed->setObjectName(QStringLiteral("veliAkisFeed"));
    return feed;
}

// Counts the posts whose creation time falls on today's date in the computer's time zone. The
// conversion has to come before the date is taken: at UTC+3 a post created at 22:30 UTC belongs to
// the next day, 01:30 local time.
int bugunkuSayisi(const QList<AkisModel> &l)
{
    const QDate bugun = QDate::currentDate();
    return int(std::count_if(l.begin(), l.end(), [&](const AkisModel &p) { return p.createdAt().toLocalTime().date() == bugun; }));
}

// The desktop's side panel: counts over the posts loaded so far.
QWidget *ozetPaneli(C &c)
{
    auto *kart = new AppOutlinedColumn;
    kart->setObjectName(QStringLiteral("akisOzeti"));
    kart->setFixedWidth(300);
    kart->column()->addWidget(appMetin(QStringLiteral("Akış Özeti"), AppStil::baslik()));
    // One row of the card: its caption, and a function that turns the loaded posts and the "more
    // pages exist" flag into the text shown.
    struct Satir {
        QString etiket;
        std::function<QString(const QList<AkisModel> &, bool)> deger;
    };
    const QList<Satir> satirlar = {
        {QStringLiteral("Bugünkü paylaşım"), [](const QList<AkisModel> &l, bool) -> QString { return QString::number(bugunkuSayisi(l)); }},
        {QStringLiteral("Akıştaki öğe"),
         [](const QList<AkisModel> &l, bool daha) -> QString { return QString::number(l.size()) + (daha ? QStringLiteral("+") : QString()); }},
        {QStringLiteral("Medya"),
         [](const QList<AkisModel> &l, bool) -> QString {
             // Adds up the attachments rather than the posts, so one post with three photos counts
             // as 3.
             qsizetype n = 0;
             for (const AkisModel &p : l) n += p.medya().size();
             return QString::number(n);
         }},
        {QStringLiteral("Gün sonu raporu"),
         [](const QList<AkisModel> &l, bool) -> QString {
             return QString::number(std::count_if(l.begin(), l.end(), [](const AkisModel &p) { return p.tip() == AkisTip::gunSonu; }));
         }},
        {QStringLiteral("Duyuru"),
         [](const QList<AkisModel> &l, bool) -> QString {
             return QString::number(std::count_if(l.begin(), l.end(), [](const AkisModel &p) { return p.tip() == AkisTip::duyuru; }));
         }},
    };
    for (const Satir &s : satirlar) {
        auto *h = new QHBoxLayout;
        h->addWidget(appMetin(s.etiket, AppStil::aciklama(), true), 1);
        auto *d = appMetin(QString(), AppStil::baslik());
        d->setObjectName(QStringLiteral("ozet:") + s.etiket);
        h->addWidget(d);
        kart->column()->addLayout(h);
        // The function is copied into the effect because satirlar ends with this call while the
        // label lives on. The items and the flag are read inside the effect, so the number follows
        // the feed as pages arrive. The controller is held by plain reference and must outlive the
        // label.
        effect(d, [d, &c, f = s.deger] { d->setText(f(c.akis.items(), c.akis.hasMore())); });
    }
    kart->column()->addStretch(1);
    return kart;
}

// The first arrangement is the bare feed, the second puts it in a body of width 720, and the third
// sets it beside the summary card in a body of width 1100. Each builder captures the shared
// pointer, which keeps the controller alive for the plain references used inside the feed and the
// card.
QWidget *akisGovdesi(const std::shared_ptr<C> &c)
{
    return new ResponsiveBuilder(
        [c](QWidget *parent) -> QWidget * { return akisFeed(c, QMargins(AppGap::md(), AppGap::sm(), AppGap::md(), AppGap::lg()), parent); },
        [c](QWidget *parent) -> QWidget * { return new AppResponsiveBody(akisFeed(c, QMargins(AppGap::md(), AppGap::sm(), AppGap::md(), AppGap::lg()), nullptr), 720, parent); },
        [c](QWidget *parent) -> QWidget * {
            auto *w = new QWidget(parent);
            auto *h = new QHBoxLayout(w);
            h->setContentsMargins(AppGap::md(), AppGap::sm(), AppGap::md(), AppGap::md());
            h->setSpacing(AppGap::md());
            // The row already supplies the outer margins here, so the feed keeps only its bottom
            // padding. It has the stretch factor and takes all width beyond the card's fixed 300.
            h->addWidget(akisFeed(c, QMargins(0, 0, 0, AppGap::lg()), w), 1);
            h->addWidget(ozetPaneli(*c), 0, Qt::AlignTop);
            return new AppResponsiveBody(w, 1100, parent);
        });
}

// Where a post leads: the day-end page, the gallery, the announcements, or nowhere.
std::optional<std::pair<QString, QString>> hedef(AkisTip tip)
{
    // Photo and video posts share the gallery. A type that isn't listed gives nullopt, and the
    // panel then shows no link button, so a new post type needs a case here to get one.
    switch (tip) {
    case AkisTip::gunSonu: return std::make_pair(QStringLiteral("Gün sonu raporunu aç"), AppRoutes::veliGunSonu);
    case AkisTip::resim:
    case AkisTip::video: return std::make_pair(QStringLiteral("Galeriyi aç"), AppRoutes::veliFotoVideo);
    case AkisTip::duyuru: return std::make_pair(QStringLiteral("Duyuruları aç"), AppRoutes::veliDuyurularBulten);
    default: return std::nullopt;
    }
}

} // namespace

VeliGunlukAkisView::VeliGunlukAkisView(QWidget *parent) : AppPageScaffold(parent), m_c(VeliParca::bagla(this, Di::findShared<C>()))
{
    setObjectName(QStringLiteral("veliGunlukAkisView"));
    setTitle(QStringLiteral("Günlük Akış"));
    setSubtitle(QStringLiteral("Çocuğunuzun günü, paylaşımları ve etkinlikleri"));
    std::shared_ptr<C> sc = m_c;
    C *c = sc.get();
    // A first page that failed with nothing cached is an error with a retry, never an empty feed.
    auto *alan = new Reactive(nullptr, [c, sc, body = QPointer<QWidget>()](Reactive &r) mutable {
        // The function runs again when the phase changes. In the error phase it drops its pointer
        // to the feed, so the next successful phase builds a new one. In the other phases an
        // existing body is handed back as it is, which spares the feed a rebuild on each change.
        if (c->akis.phase() == LoadPhase::error) {
            auto *e = new ErrorState(Lucide::circleAlert, QStringLiteral("Akış yüklenemedi"), c->akis.error(),
                                     {QStringLiteral("Tekrar dene"), Lucide::refreshCw, [c] {
                                         // The child list is retried before the feed is reloaded,
                                         // since the feed belongs to the active child.
                                         VeliAktifCocuk::listeyiTekrarDene();
                                         c->spawn(c->yukle(true));
                                     }});
            e->setObjectName(QStringLiteral("akisHata"));
            body.clear();
            r.set(e);
            return;
        }
        if (!body)
            body = akisGovdesi(sc);
        r.set(body);
    });
    alan->setObjectName(QStringLiteral("veliAkisGovde"));
    auto *govdeKutu = new QWidget;
    auto *gv = new QVBoxLayout(govdeKutu);
    gv->setContentsMargins(0, 0, 0, 0);
    gv->setSpacing(0);
    // The strip sits outside the reactive area, so it stays in place while that area switches
    // between the error and the feed.
    auto *serit = new VeliAktifCocukSeridi;
    gv->addWidget(new AppResponsiveBody(serit, 1100));
    gv->addWidget(alan, 1);
    setBody(govdeKutu);
}

VeliGunlukAkisView::~VeliGunlukAkisView() = default;

// Returns the first feed that isn't hidden relative to this page, even if the page itself isn't on
// screen. The result is null while the error is displayed or before a feed has been built, so
// callers must check it.
AkisFeed *VeliGunlukAkisView::feed() const
{
    for (AkisFeed *f : findChildren<AkisFeed *>())
        if (f->isVisibleTo(this))
            return f;
    return nullptr;
}

void VeliGunlukAkisView::gonderiAc(QWidget *context, VeliAkisController &c, const AkisModel &post)
{
    // The modal's builder and the panel both hold this shared pointer, so the controller survives
    // even if the page behind the modal goes away. Only the id is carried over; the panel asks the
    // controller for the post itself.
    std::shared_ptr<C> sc = c.keepAlive<C>();
    const qint64 id = post.id();
    AdaptiveModal::open(context, QStringLiteral("Yorumlar"),
                        [sc, id](QWidget *) -> QWidget * { return new VeliAkisGonderiPaneli(sc, id); });
}

// ---- The post panel ------------------------------------------------------------------------

VeliAkisGonderiPaneli::VeliAkisGonderiPaneli(std::shared_ptr<VeliAkisController> ctl, qint64 akisId, QWidget *parent)
    : ThemedWidget(parent), m_c(std::move(ctl)), m_akisId(akisId)
{
    setObjectName(QStringLiteral("veliAkisGonderiPaneli"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::xsSm());
    C *c = m_c.get();
    const qint64 id = m_akisId;
    // This copy is taken once and decides which link and download buttons are built, so later
    // changes to the post don't alter them. The like button looks the post up again in its effect.
    // If the id is unknown at this point, the panel still opens, with a disabled like button and
    // the comments.
    const std::optional<AkisModel> post = c->gonderi(id);

    auto *eylemler = new QHBoxLayout;
    eylemler->setSpacing(AppGap::xs());
    auto *begen = new AppActionButton(QStringLiteral("Beğen"), AppActionButton::Variant::outlined, this);
    begen->setObjectName(QStringLiteral("begenButonu"));
    begen->setGlyph(Lucide::heart, 16);
    connect(begen, &QAbstractButton::clicked, this, [c, id] { c->spawn(c->begeniToggle(id)); });
    // One toggle at a time: a second click while the first runs does nothing.
    bindBusy(begen, c->begenme(id));
    effect(begen, [begen, c, id] {
        const std::optional<AkisModel> p = c->gonderi(id);
        const bool begendim = p && p->begendim();
        const qint64 n = p ? p->begeniSayisi() : 0;
        // The count replaces the caption from the first like on: 0 shows "Beğen", 3 shows "3". The
        // accessible name is set separately because a bare number wouldn't tell a screen reader
        // what the button does.
        begen->setLabel(n >= 1 ? QString::number(n) : QStringLiteral("Beğen"));
        begen->setAccessibleName(begendim ? QStringLiteral("Beğeniyi geri al") : QStringLiteral("Beğen"));
        // Takes the liked state by value and the colours from the theme it is given, so the same
        // function gives the right colour for whichever theme is passed in.
        begen->setAccentFn([begendim](const AppThemeContext &t) {
            return begendim ? t.colors().danger.shade500 : t.colors().textSecondary;
        });
        begen->setEnabled(p.has_value());
    });
    eylemler->addWidget(begen);
    if (post) {
        if (const auto h = hedef(post->tip())) {
            auto *ac = new AppActionButton(h->first, AppActionButton::Variant::text, this);
            ac->setGlyph(Lucide::chevronRight, 16);
            ac->setAccessibleName(h->first);
            // The window is noted before the modal closes, because the panel may not outlive that
            // step. The QPointer then tells whether the window is still there to navigate from; if
            // not, nothing opens.
            connect(ac, &QAbstractButton::clicked, this, [this, route = h->second] {
                // The shell's own page, in its tab; the dialog closes first.
                QPointer<QWidget> baglam = window();
                AdaptiveModal::close(this);
                if (baglam)
                    VeliNav::open(baglam, route);
            });
            eylemler->addWidget(ac);
        }
    }
    eylemler->addStretch(1);
    v->addLayout(eylemler);

    // One download button per medium, saved under a safe name.
    if (post && !post->medya().isEmpty()) {
        // Photos and videos are numbered separately in post order: photo, video, photo gives
        // "Fotoğraf 1", "Video 1", "Fotoğraf 2".
        int foto = 0, video = 0;
        for (const AkisMedyaModel &m : post->medya()) {
            const bool vid = m.tip() == QLatin1String("video");
            const QString etiket = vid ? QStringLiteral("Video %1").arg(++video) : QStringLiteral("Fotoğraf %1").arg(++foto);
            auto *h = new QHBoxLayout;
            h->addWidget(appMetin(etiket, AppStil::aciklama(), true), 1);
            auto *indir = new AppActionButton(QStringLiteral("İndir"), AppActionButton::Variant::text, this);
            indir->setGlyph(Lucide::download, 16);
            indir->setAccessibleName(etiket + QStringLiteral(" indir"));
            indir->setToolTip(QStringLiteral("İndir"));
            const QString ad = VeliDosyaAdi::medya(m.url(), m.id(), vid);
            const QString url = AkisCard::resolveUrl(m.url());
            // The handler copies the name, address and kind, so it needs neither the post nor the
            // controller. The download runs detached and isn't tied to the panel, which may be
            // closed meanwhile.
            connect(indir, &QAbstractButton::clicked, this, [ad, url, vid] {
                spawnDetached(DownloadService::indir(ad, vid ? QStringLiteral("video") : QStringLiteral("resim"), url),
                              QStringLiteral("VeliAkisIndir"));
            });
            h->addWidget(indir);
            v->addLayout(h);
        }
    }

    // The comments: loaded on opening (a failure with "Tekrar dene"), a stored one shown at once
    // and counted on the card.
    std::weak_ptr<C> weak = m_c;
    // The list isn't reloaded after sending, so the feed's comment count has to be raised by hand
    // through eklendi. That callback locks a weak pointer and skips the count if the controller no
    // longer exists.
    m_yorumlar = new AkisYorumPaneli(id,
                                     {.satir = AkisYorumPaneliAyarlari::Satir::zamanli,
                                      .ipucu = QStringLiteral("Yorum yaz…"),
                                      .alanAdi = QStringLiteral("Yorum"),
                                      .bosBaslik = QStringLiteral("Henüz yorum yok"),
                                      .bosMesaj = QStringLiteral("İlk yorumu siz yazın."),
                                      .gonderme = {.gonderinceYenile = false,
                                                   .hataBasligi = QStringLiteral("Yorum"),
                                                   .hataVarsayilan = QStringLiteral("Yorum eklenemedi"),
                                                   .eklendi =
                                                       [weak, id] {
                                                           if (auto c = weak.lock())
                                                               c->yorumSayisiArttir(id);
                                                       }}},
                                     this);
    v->addWidget(m_yorumlar);
}

VeliAkisGonderiPaneli::~VeliAkisGonderiPaneli() = default;
