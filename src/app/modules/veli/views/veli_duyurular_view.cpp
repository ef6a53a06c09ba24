/*
 * Builds the parent's pages of announcements, bulletins and polls from one shared controller. The
 * page constructor picks texts and body by kind, then starts the load; the body is a load region
 * over that kind's list, which turns each record into a card. Unread announcements and bulletins
 * carry a watcher that reports them to the controller once visible, and when the list changes the
 * region can patch the cards on screen instead of building them again. Both paths work on one
 * Gosterilen, so whichever runs must leave it matching what is shown.
 */
#include "app/modules/veli/views/veli_duyurular_view.h"

#include "app/core/format/app_format.h"
#include "app/core/network/download_service.h"
#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/responsive/responsive_layout.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_mnemonic.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_status_pill.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/skeletons.h"
#include "app/core/ui/kit/app_components.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/loop_timer.h"
#include "app/modules/veli/controllers/veli_duyuru_controller.h"
#include "app/modules/veli/widgets/veli_icons.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/system/link_opener.h"
#include "platform/system/safe_file_name.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <concepts>

namespace {

using C = VeliDuyuruController;
using Tur = VeliIcerikSayfasi::Tur;

// The style is passed as a function of the theme, not as a finished style. Wrapping is on unless
// the caller turns it off, as the short lines do (time, date, vote counts).
AppText *yazi(const QString &s, AppText::StyleFn stil, QWidget *parent, bool wrap = true)
{
    auto *t = new AppText(s, std::move(stil), parent);
    t->setWrap(wrap);
    return t;
}

TextStyle kalin(const AppThemeContext &t) { return t.text().titleSmall.withWeight(800); }
TextStyle duz(const AppThemeContext &t) { return t.text().bodyMedium; }
TextStyle soluk(const AppThemeContext &t) { return t.text().bodySmall.withColor(t.colors().neutral.shade500); }

// Zero margins, because the same layout also serves blocks nested inside a card (result rows, the
// ballot), which would otherwise be indented against the text around them.
QVBoxLayout *kartDuzeni(QWidget *w)
{
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(AppGap::xxsXs());
    return l;
}

QWidget *okunmadiNoktasi(QWidget *parent)
{
    auto *n = new GlyphIcon(Lucide::circle, 8, [](const AppThemeContext &t) { return t.colors().danger.shade500; }, parent);
    // yerinde finds the dot by this object name to remove it from a card that became read; the two
    // strings must stay equal.
    n->setObjectName(QStringLiteral("okunmadi"));
    return n;
}

// An unread item counts as seen once some of its card is on screen: at once, or when it is
// scrolled into view or the window grows; a card below the visible area is not seen. Checked
// after the paint that showed it, never during it (marking rebuilds the list).
class GorunceIsaretle : public QObject {
public:
    // The watcher is a child of the card, so it dies with it and a card removed before being seen
    // is never reported. The first look is deferred like the later ones: at this point the card
    // has not been put into the list's layout yet.
    GorunceIsaretle(QWidget *kart, std::function<QCoro::Task<>()> isaretle)
        : QObject(kart), m_kart(kart), m_isaretle(std::move(isaretle))
    {
        kart->installEventFilter(this);
        sonraBak();
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == m_kart && (e->type() == QEvent::Paint || e->type() == QEvent::Show)) sonraBak();
        // The event is only observed; returning true would keep the card from painting.
        return false;
    }

private:
    void sonraBak()
    {
        // Many paints may arrive before the timer fires, and the flag folds them into one check.
        // An empty m_isaretle means the mark has already been sent.
        if (m_bekliyor || !m_isaretle) return;
        m_bekliyor = true;
        // A zero timer runs once control is back in the event loop, after the current paint. With
        // this as its context it is dropped if the card is deleted first.
        QTimer::singleShot(0, this, [this] {
            m_bekliyor = false;
            // A card that is still out of view keeps its filter, so its next paint or show event
            // tries again.
            if (!m_isaretle || !isOnScreen(m_kart)) return;
            m_kart->removeEventFilter(this);
            // The callback is moved out before it is called, so the mark goes out at most once per
            // watcher. It stays the last statement because marking may replace the card and with
            // it this object; no member may be touched afterwards.
            spawnDetached(std::exchange(m_isaretle, nullptr)(), QStringLiteral("icerik.okundu"));
        });
    }

    QWidget *m_kart;
    std::function<QCoro::Task<>()> m_isaretle;
    bool m_bekliyor = false;
};

// The returned pointer is not needed: the card owns the watcher through the QObject parent.
void gorulunce(QWidget *kart, std::function<QCoro::Task<>()> isaretle) { new GorunceIsaretle(kart, std::move(isaretle)); }

// A role without a label here is shown as it came, so a new role appears as its raw key until it
// is added.
QString rolEtiket(const QString &rol)
{
    if (rol == QLatin1String("kres")) return QStringLiteral("Yönetici");
    if (rol == QLatin1String("ogretmen")) return QStringLiteral("Öğretmen");
    return rol;
}

// The record is a reference into a list that may be replaced, so the callback that outlives this
// call copies the id and a share of the controller.
QWidget *duyuruKarti(std::shared_ptr<C> c, const Duyuru &d)
{
    auto *w = new QWidget;
    auto *l = kartDuzeni(w);
    auto *bas = new QHBoxLayout;
    bas->addWidget(new GlyphIcon(VeliIcons::duyuru, 18, [](const AppThemeContext &t) { return t.colors().primary.shade600; }, w));
    if (!d.okundu()) bas->addWidget(okunmadiNoktasi(w));
    bas->addWidget(yazi(d.baslik(), kalin, w), 1);
    l->addLayout(bas);
    QStringList yazan;
    if (!d.yazanFullName().trimmed().isEmpty()) yazan << d.yazanFullName().trimmed();
    // A missing role and an empty one are treated alike, so the dereference is reached only when
    // there is a value. With just the role "ogretmen" the line reads "Öğretmen", without a
    // separator.
    if (!d.yazanRole().value_or(QString()).isEmpty()) yazan << rolEtiket(*d.yazanRole());
    if (!yazan.isEmpty()) l->addWidget(yazi(yazan.join(QStringLiteral(" · ")), soluk, w));
    if (!d.sinifAd().value_or(QString()).isEmpty())
        l->addWidget(new AppStatusPill(*d.sinifAd(), ColorScales::infoBlue().shade600), 0, Qt::AlignLeft);
    l->addWidget(yazi(d.icerik(), duz, w));
    l->addWidget(yazi(AppFormat::timeAgo(d.createdAt()), soluk, w, false));
    auto *k = new AppCard(w);
    k->setObjectName(QStringLiteral("duyuruKart"));
    k->setAccessibleName(d.baslik());
    if (!d.okundu()) gorulunce(k, [c, id = d.id()] { return c->duyuruOkunduIsaretle(id); });
    return k;
}

// Shows the optional parts only when they hold text. A bulletin without a PDF address gets neither
// button and is marked as read only by being seen.
QWidget *bultenKarti(std::shared_ptr<C> c, const Bulten &b)
{
    auto *w = new QWidget;
    auto *l = kartDuzeni(w);
    auto *bas = new QHBoxLayout;
    if (!b.okundu()) bas->addWidget(okunmadiNoktasi(w));
    bas->addWidget(yazi(b.baslik(), kalin, w), 1);
    l->addLayout(bas);
    if (!b.aciklama().value_or(QString()).isEmpty()) l->addWidget(yazi(*b.aciklama(), duz, w));
    auto *alt = new QHBoxLayout;
    if (!b.sinifAd().value_or(QString()).isEmpty()) alt->addWidget(new AppStatusPill(*b.sinifAd(), ColorScales::infoBlue().shade600));
    alt->addWidget(yazi(AppFormat::dateMedium(b.createdAt()), soluk, w, false));
    alt->addStretch();
    const QString adres = b.pdfUrl().value_or(QString());
    if (!adres.isEmpty()) {
        auto *ac = new AppActionButton(QStringLiteral("PDF Aç"), AppActionButton::Variant::text, w);
        ac->setAccessibleName(QStringLiteral("PDF Aç"));
        // Only an address the guarded opener allows reaches the system.
        QObject::connect(ac, &QAbstractButton::clicked, ac, [c, adres, id = b.id()] {
            spawnDetached(c->bultenOkunduIsaretle(id), QStringLiteral("bulten.okundu"));
            const QUrl u(adres);
            if (u.isValid() && LinkOpener::isAllowed(u)) LinkOpener::open(u);
        });
        alt->addWidget(ac);
        auto *indir = new AppActionButton(QStringLiteral("İndir"), AppActionButton::Variant::text, w);
        indir->setAccessibleName(QStringLiteral("İndir"));
        // The file name comes from the title: reduced to a safe base name.
        const QString baslik = b.baslik().trimmed();
        // The extension is added before the reduction, so the name goes through safeFileName as a
        // whole. A blank title skips it and gives the fixed name.
        const QString ad = baslik.isEmpty() ? QStringLiteral("belge.pdf") : safeFileName(baslik + QStringLiteral(".pdf"));
        QObject::connect(indir, &QAbstractButton::clicked, indir, [c, adres, ad, id = b.id()] {
            spawnDetached(c->bultenOkunduIsaretle(id), QStringLiteral("bulten.okundu"));
            // Saved only: a download is never opened by itself ("PDF Aç" opens it).
            spawnDetached(DownloadService::indirAcmadan(ad, QStringLiteral("pdf"), adres), QStringLiteral("bulten.indir"));
        });
        alt->addWidget(indir);
    }
    l->addLayout(alt);
    auto *k = new AppCard(w);
    k->setObjectName(QStringLiteral("bultenKart"));
    k->setAccessibleName(b.baslik());
    if (!b.okundu()) gorulunce(k, [c, id = b.id()] { return c->bultenOkunduIsaretle(id); });
    return k;
}

// One option's result: its share of the votes as text and bar, with a check mark when its id is
// among oylar.
QWidget *sonucSatiri(const Anket &a, const AnketSecenek &s, const QList<qint64> &oylar, QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *l = kartDuzeni(w);
    const qint64 toplam = a.toplamOy();
    // With 3 of 8 votes the share is 0.375 and the bar stands at 375 of 1000. A poll without votes
    // gives 0 instead of a division by zero, and the clamp keeps the value inside the bar's range,
    // since QProgressBar ignores a value outside it.
    const double pay = toplam > 0 ? std::clamp(double(s.oySayisi()) / double(toplam), 0.0, 1.0) : 0.0;
    auto *satir = new QHBoxLayout;
    if (oylar.contains(s.id()))
        satir->addWidget(new GlyphIcon(Lucide::check, 16, [](const AppThemeContext &t) { return t.colors().primary.shade600; }, w));
    satir->addWidget(yazi(s.metin(), duz, w), 1);
    satir->addWidget(yazi(AppFormat::percent(pay) + QStringLiteral(" · ") + QString::number(s.oySayisi()) + QStringLiteral(" oy"), soluk, w, false));
    l->addLayout(satir);
    auto *bar = new QProgressBar(w);
    bar->setRange(0, 1000);
    bar->setValue(int(pay * 1000));
    bar->setTextVisible(false);
    bar->setFixedHeight(8);
    l->addWidget(bar);
    return w;
}

// The ballot of an open poll. The toggles and the vote button share one list of chosen ids, which
// lives as long as their connections do.
QWidget *oyPusulasi(std::shared_ptr<C> c, const Anket &a, QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *l = kartDuzeni(w);
    // The chosen options in the order they were chosen.
    auto secim = std::make_shared<QList<qint64>>();
    auto *oyVer = new AppActionButton(QStringLiteral("Oy Ver"), AppActionButton::Variant::filled, w);
    oyVer->setAccessibleName(QStringLiteral("Oy Ver"));
    oyVer->setEnabled(false);
    QList<QAbstractButton *> dugmeler;
    for (const AnketSecenek &s : a.secenekler()) {
        // Qt reads an ampersand in a button's text as a shortcut marker, so the visible text goes
        // through AppMnemonic, while the accessible name keeps the option's text as it is.
        const QString secenek = AppMnemonic::literal(s.metin());
        QAbstractButton *b = a.cokluSecim() ? static_cast<QAbstractButton *>(new QCheckBox(secenek, w))
                                            : static_cast<QAbstractButton *>(new QRadioButton(secenek, w));
        b->setAccessibleName(s.metin());
        const qint64 id = s.id();
        const bool coklu = a.cokluSecim();
        // For a single choice only the button switched on matters: it replaces the whole list, so
        // the "off" of the previous radio button can be ignored whichever signal comes first. For
        // multiple choice, ticking 5, then 3, then clearing 5 leaves {3}.
        QObject::connect(b, &QAbstractButton::toggled, w, [secim, id, coklu, oyVer](bool on) {
            if (!coklu) {
                if (on) *secim = {id};
            } else if (on && !secim->contains(id)) {
                secim->append(id);
            } else if (!on) {
                secim->removeAll(id);
            }
            oyVer->setEnabled(!secim->isEmpty());
        });
        // Not stretched: a tap beside the option's text would miss it.
        l->addWidget(b, 0, Qt::AlignLeft);
    }
    // Stays null when the poll takes no free comment; the click handler then sends an empty
    // string.
    QPlainTextEdit *yorum = nullptr;
    if (a.serbestYorumAktif()) {
        // A comment may take a second line.
        yorum = new QPlainTextEdit(w);
        yorum->setAccessibleName(QStringLiteral("Görüşünüz (opsiyonel)"));
        yorum->setPlaceholderText(QStringLiteral("Görüşünüz (opsiyonel)"));
        yorum->setFixedHeight(yorum->fontMetrics().lineSpacing() * 2 + 16);
        l->addWidget(yorum);
    }
    l->addWidget(oyVer);
    QObject::connect(oyVer, &QAbstractButton::clicked, oyVer, [c, secim, yorum, id = a.id()] {
        // Drops a click made while a vote is still running, so a double click does not send a
        // second one.
        if (secim->isEmpty() || c->oylama.peekBusy()) return;
        // The coroutine lambda captures nothing and takes everything as parameters, which are
        // copied into the coroutine's frame. Captures would belong to the lambda object, which is
        // gone after this statement while the coroutine may still be suspended.
        c->spawn([](std::shared_ptr<C> c, qint64 id, QList<qint64> s, QString m) -> QCoro::Task<> {
            co_await c->oyVer(id, s, m);
        }(c, id, *secim, yorum ? yorum->toPlainText() : QString()));
    });
    return w;
}

QWidget *anketKarti(std::shared_ptr<C> c, const Anket &a)
{
    auto *w = new QWidget;
    auto *l = kartDuzeni(w);
    const bool kapali = C::kapandi(a);
    const QList<qint64> oylar = c->oylar(a);
    auto *bas = new QHBoxLayout;
    bas->addWidget(new GlyphIcon(VeliIcons::anket, 18, [](const AppThemeContext &t) { return t.colors().primary.shade600; }, w));
    bas->addWidget(yazi(a.baslik(), kalin, w), 1);
    if (kapali) bas->addWidget(new AppStatusPill(QStringLiteral("Anket kapandı"), ColorScales::slate().shade500));
    else if (a.cokluSecim()) bas->addWidget(new AppStatusPill(QStringLiteral("Çoklu seçim"), ColorScales::infoBlue().shade600));
    l->addLayout(bas);
    if (!a.aciklama().value_or(QString()).isEmpty()) l->addWidget(yazi(*a.aciklama(), duz, w));
    // Results appear once the poll is closed or oylar holds a vote; only an open poll without one
    // gets the ballot. A closed poll therefore shows results even to a parent who did not vote.
    if (kapali || !oylar.isEmpty()) {
        for (const AnketSecenek &s : a.secenekler()) l->addWidget(sonucSatiri(a, s, oylar, w));
    } else {
        l->addWidget(oyPusulasi(c, a, w));
    }
    auto *alt = new QHBoxLayout;
    if (a.sonOyTarihi()) alt->addWidget(yazi(QStringLiteral("Son oy: ") + AppFormat::dateMedium(*a.sonOyTarihi()), soluk, w, false));
    alt->addStretch();
    alt->addWidget(yazi(QString::number(a.toplamOy()) + QStringLiteral(" oy"), soluk, w, false));
    l->addLayout(alt);
    auto *k = new AppCard(w);
    k->setObjectName(QStringLiteral("anketKart"));
    k->setAccessibleName(a.baslik());
    return k;
}

// The child is made once by the caller and each builder returns that same widget, bare or inside a
// box of width 760 or 1000. Cards and scroll area are not built per layout.
QWidget *capped(QWidget *child)
{
    return new ResponsiveBuilder([child](QWidget *) -> QWidget * { return child; },
                                 [child](QWidget *) -> QWidget * { return new MaxWidthBox(760, child); },
                                 [child](QWidget *) -> QWidget * { return new MaxWidthBox(1000, child); });
}

// The cards a list region shows and the records they were built for.
template<class T>
struct Gosterilen {
    // The outermost widget liste returned, not the inner one holding the cards. The guarded
    // pointers turn null when the region deletes its content, which tells yerinde that nothing is
    // left to patch.
    QPointer<QWidget> icerik;
    QPointer<QVBoxLayout> duzen;
    QList<T> kayitlar;
    // Runs parallel to kayitlar: the card at index i was built for the record at index i.
    QList<QPointer<QWidget>> kartlar;
};

template<class T>
QWidget *liste(const QList<T> &kayitlar, std::function<QWidget *(const T &)> kart, Gosterilen<T> &g)
{
    auto *icerik = new QWidget;
    auto *l = new QVBoxLayout(icerik);
    l->setContentsMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::xl());
    l->setSpacing(AppGap::sm());
    // g outlives a single build, so cards of the previous list have to go before new ones are
    // recorded; otherwise the indexes would no longer match the records.
    g.kartlar.clear();
    for (const T &x : kayitlar) {
        QWidget *w = kart(x);
        l->addWidget(w);
        g.kartlar.append(w);
    }
    l->addStretch();
    auto *alan = new QScrollArea;
    makePlainScrollArea(alan);
    alan->setWidgetResizable(true);
    alan->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    alan->setWidget(icerik);
    // The wrapper is stored, not the scroll area, because yerinde compares it with the widget the
    // region reports as shown.
    g.icerik = capped(alan);
    g.duzen = l;
    g.kayitlar = kayitlar;
    return g.icerik;
}

// The same records in the same order (a mark as read, its roll-back) go into the cards shown:
// a card that became read loses its dot, another changed card is built anew in its place;
// the scroll and the other cards stay. Anything else builds the list anew.
template<class T>
bool yerinde(Gosterilen<T> &g, QWidget *gosterilen, const QList<T> &yeni, const std::function<QWidget *(const T &)> &kart)
{
    if (gosterilen != g.icerik || !g.duzen || yeni.size() != g.kayitlar.size())
        return false;
    // All ids are checked before any card is touched, so a refusal leaves the list as it was.
    // Going from ids 7, 5 to 5, 7 fails here; an added record already failed on the size above.
    for (qsizetype i = 0; i < yeni.size(); ++i) {
        if (yeni[i].id() != g.kayitlar[i].id() || !g.kartlar[i])
            return false;
    }
    for (qsizetype i = 0; i < yeni.size(); ++i) {
        const T &eski = g.kayitlar[i];
        if (yeni[i] == eski)
            continue;
        QWidget *eskiKart = g.kartlar[i];
        // True only when the unread flag is the sole difference: the new record, set back to
        // unread, equals the old one. A read record whose title also changed gets a new card.
        if (yeni[i].okundu() && yeni[i].copyWith(false) == eski) {
            delete eskiKart->findChild<QWidget *>(QStringLiteral("okunmadi"));
            continue;
        }
        // The new card is inserted at the old one's index while that card is still in the layout
        // to be found. Deleting the old card also deletes its watcher and any pending check.
        QWidget *w = kart(yeni[i]);
        g.duzen->insertWidget(g.duzen->indexOf(eskiKart), w);
        w->show();
        delete eskiKart;
        g.kartlar[i] = w;
    }
    // The next update is compared with these records, so they must describe the patched cards.
    g.kayitlar = yeni;
    return true;
}

template<class T>
QWidget *bolge(std::shared_ptr<C> c, Tur t, LoadState<QList<T>> &state, std::function<QWidget *(const T &)> kart, QString bosBaslik,
               QString bosMesaj)
{
    // Shared by the build and update callbacks, which the region keeps after this function has
    // returned.
    auto g = std::make_shared<Gosterilen<T>>();
    std::function<bool(QWidget *, const QList<T> &)> guncelle;
    // Without operator== there is no telling which cards changed, so the updater stays empty. A
    // type that gains one is compiled into yerinde and must then also offer okundu() and
    // copyWith(bool).
    if constexpr (std::equality_comparable<T>)
        guncelle = [g, kart](QWidget *gosterilen, const QList<T> &k) { return yerinde<T>(*g, gosterilen, k, kart); };
    return LoadRegion::of<QList<T>>(
        nullptr, state, [kart, g](const QList<T> &k) { return liste<T>(k, kart, *g); },
        {.skeleton = [] {
             auto *w = new QWidget;
             auto *l = new QVBoxLayout(w);
             for (int i = 0; i < 4; ++i) l->addWidget(new CardSkeleton);
             l->addStretch();
             return w;
         },
         .retry = [c, t] { c->spawn(c->yukle(t)); },
         .emptyTitle = bosBaslik,
         .emptyMessage = bosMesaj,
         .errorTitle = QStringLiteral("Yüklenemedi")},
        guncelle);
}

struct TurBilgisi {
    QString baslik, altBaslik;
};

TurBilgisi bilgi(Tur t)
{
    switch (t) {
    case Tur::duyuru: return {QStringLiteral("Duyurular"), QStringLiteral("Kreşin paylaştığı duyurular")};
    case Tur::bulten: return {QStringLiteral("Bültenler"), QStringLiteral("Kreşin paylaştığı bültenler")};
    case Tur::anket: return {QStringLiteral("Anketler"), QStringLiteral("Kreşin paylaştığı anketler")};
    }
    return {};
}

// Ties each kind to its list in the controller, its card builder and its empty texts. A new kind
// needs a case here and in bilgi, or it gets a blank page without a title.
QWidget *govde(Tur t, std::shared_ptr<C> c)
{
    switch (t) {
    case Tur::duyuru:
        return bolge<Duyuru>(c, t, c->duyurular, [c](const Duyuru &d) { return duyuruKarti(c, d); }, QStringLiteral("Henüz duyuru yok"),
                             QStringLiteral("Kreş duyuru paylaştığında burada listelenecek."));
    case Tur::bulten:
        return bolge<Bulten>(c, t, c->bultenler, [c](const Bulten &b) { return bultenKarti(c, b); }, QStringLiteral("Henüz bülten yok"),
                             QStringLiteral("Kreş bülten yayınladığında burada görüntüleyebilirsiniz."));
    case Tur::anket:
        return bolge<Anket>(c, t, c->anketler, [c](const Anket &a) { return anketKarti(c, a); }, QStringLiteral("Henüz anket yok"),
                            QStringLiteral("Aktif bir anket başlatıldığında burada görünecek."));
    }
    return new QWidget;
}

} // namespace

// The base class is constructed before m_c, so the body cannot use the member and asks Di for the
// controller itself. The load is spawned in the constructor body, when the region over the list
// already exists.
VeliIcerikSayfasi::VeliIcerikSayfasi(Tur tur, QWidget *parent)
    : AppDetailPage({.title = bilgi(tur).baslik,
                     .subtitle = bilgi(tur).altBaslik,
                     .body = govde(tur, Di::findShared<C>()),
                     .bar = AppDetailPage::Bar::bold},
                    parent),
      m_c(Di::findShared<C>())
{
    setObjectName(QStringLiteral("veliIcerikSayfasi"));
    m_c->watchShown(this);
    m_c->spawn(m_c->yukle(tur));
    // A refresh repeats the first load for the same kind. The callback holds its own share of the
    // controller and does not touch the page.
    PageRefresh::katil(this, [c = m_c, tur] { c->spawn(c->yukle(tur)); });
}

VeliIcerikSayfasi::~VeliIcerikSayfasi() = default;
