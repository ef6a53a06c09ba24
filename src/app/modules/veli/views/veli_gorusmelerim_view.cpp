/*
 * Shows a parent's meeting requests for one month and lets the parent answer, withdraw or create
 * them. The list page and the form page take the controller from Di, and the form gets it handed
 * in. Data flows one way: handlers call the controller or set an Rx field, and the Reactive blocks
 * that read this state build their widgets anew. The form keeps its choices in its own Rx fields
 * until gonder() checks them, sends them through the controller and closes the form on success.
 */
#include "app/modules/veli/views/veli_gorusmelerim_view.h"

#include "app/core/format/app_format.h"
#include "app/core/navigation/route_hooks.h"
#include "app/core/page/load_region.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/app_status_pill.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_outlined_column.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_saat_sec.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/modules/veli/controllers/veli_gorusmeler_controller.h"
#include "app/modules/veli/services/veli_aktif_cocuk.h"
#include "app/modules/veli/widgets/veli_gun_parcalar.h"
#include "app/modules/veli/widgets/veli_kit.h"
#include "platform/overlay/pending_result.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

using C = VeliGorusmelerController;

// These shades are read once, without a theme context, so a theme change does not alter them. The
// answer buttons reuse the green and red of the pills, so each answer has the colour of the status
// it leads to.
const QColor kYesil = ColorScales::green().shade700;
const QColor kKirmizi = ColorScales::red().shade700;
const QColor kAmber = ColorScales::amber().shade600;
const QColor kMavi = ColorScales::infoBlue().shade700;
const QColor kGri = ColorScales::slate().shade500;

// The style function takes the font from the theme it is given but keeps the fixed colour. Colour
// and weight are captured by value, so the function does not refer back to the arguments of this
// call.
AppText *renkli(const QString &text, QColor renk, int agirlik = 600)
{
    return appMetin(text, [renk, agirlik](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(agirlik).withColor(renk); }, true);
}

// Gives the pill text and colour of a status. The switch has no default label, so a compiler that
// checks enum switches can point out a status added later.
std::pair<QString, QColor> rozet(GorusmeDurum d)
{
    switch (d) {
    case GorusmeDurum::beklemede: return {QStringLiteral("Cevap Bekleniyor"), kAmber};
    case GorusmeDurum::onaylandi: return {QStringLiteral("Planlandı"), kYesil};
    case GorusmeDurum::reddedildi: return {QStringLiteral("Reddedildi"), kKirmizi};
    case GorusmeDurum::iptal: return {QStringLiteral("İptal"), kGri};
    case GorusmeDurum::tamamlandi: return {QStringLiteral("Tamamlandı"), kMavi};
    }
    // Reached only by a value outside the listed statuses; the pill then gets an empty text and an
    // invalid QColor.
    return {};
}

// Builds the heading from fixed Turkish names, so it does not depend on the system locale. Months
// count from 1 and the list from 0: March 2025 reads index 2 and gives "Mart 2025".
QString ayBasligi(QDate ay)
{
    static const QStringList adlar = {QStringLiteral("Ocak"),   QStringLiteral("Şubat"),  QStringLiteral("Mart"),    QStringLiteral("Nisan"),
                                      QStringLiteral("Mayıs"),  QStringLiteral("Haziran"), QStringLiteral("Temmuz"), QStringLiteral("Ağustos"),
                                      QStringLiteral("Eylül"),  QStringLiteral("Ekim"),   QStringLiteral("Kasım"),   QStringLiteral("Aralık")};
    // value() returns an empty string for an index outside the list, where operator[] would not be
    // allowed. An invalid date has month 0 and so asks for index -1.
    return adlar.value(ay.month() - 1) + QLatin1Char(' ') + QString::number(ay.year());
}

// Trimming removes the joining space when one of the two names is empty, so a lone first name
// carries no trailing blank.
QString tamAd(const GorusmeModel &g)
{
    return QString(g.hedefAd() + QLatin1Char(' ') + g.hedefSoyad()).trimmed();
}

// Asks for confirmation and then withdraws the request. All parameters are taken by value because
// the coroutine is suspended while the dialog is open: the shared pointer keeps the controller
// alive for that time, and the copied request does not depend on the card, which may be rebuilt
// meanwhile.
QCoro::Task<> iptalIste(QPointer<QWidget> context, std::shared_ptr<C> c, GorusmeModel g)
{
    OpenModal m = AdaptiveModal::openConfirm(context, QStringLiteral("Talebi iptal et"),
                                             tamAd(g) + QStringLiteral(" ile ") + AppFormat::dateLong(g.tarih())
                                                 + QStringLiteral(" tarihli görüşme talebinizi geri çekmek istiyor musunuz?"),
                                             QStringLiteral("Talebi İptal Et"), true);
    // Without a pending result there is no answer to wait for, so nothing is withdrawn.
    if (!m.result)
        co_return;
    const QVariant sonuc = co_await PendingResult::wait(m.result);
    // An invalid QVariant converts to false, so an answer without a value counts as a refusal.
    // Only a clear yes reaches the controller.
    if (sonuc.toBool() != true)
        co_return;
    co_await c->iptalEt(g.id());
}

// Builds one card from top to bottom: name and role beside the status pill, date and time,
// subject, notes, then the actions. Optional texts that are unset or empty add no widget, so they
// leave no gap in the column. The request is a snapshot; only the answer buttons react to state by
// themselves.
QWidget *gorusmeKart(const std::shared_ptr<C> &c, const GorusmeModel &g)
{
    auto *kart = new AppOutlinedColumn;
    kart->setObjectName(QStringLiteral("gorusmeKart_") + QString::number(g.id()));
    auto *col = kart->column();
    col->setSpacing(AppGap::xs());
    auto *ust = new QHBoxLayout;
    auto *ad = new QVBoxLayout;
    ad->setSpacing(AppGap::hair());
    ad->addWidget(appMetin(tamAd(g), AppStil::baslik()));
    if (g.hedefRole() && !g.hedefRole()->isEmpty())
        ad->addWidget(appMetin(C::rolEtiketi(*g.hedefRole()), AppStil::aciklama(), true));
    // The stretch factor gives the spare width to the name column, which pushes the pill to the
    // right edge.
    ust->addLayout(ad, 1);
    const auto [etiket, renk] = rozet(g.durum());
    auto *durum = new AppStatusPill(etiket, renk);
    durum->setAccessibleName(etiket);
    ust->addWidget(durum, 0, Qt::AlignTop);
    col->addLayout(ust);
    QString bilgi = AppFormat::dateLong(g.tarih());
    // The time is optional. Only its first five characters are shown, so "14:30:00" becomes
    // "14:30" and a text that is already "14:30" stays whole.
    if (g.saat() && !g.saat()->isEmpty())
        bilgi += QStringLiteral("  ·  ") + g.saat()->left(5);
    col->addWidget(appMetin(bilgi, AppStil::aciklama(), true));
    if (g.konu() && !g.konu()->isEmpty())
        col->addWidget(appMetin(*g.konu(), AppStil::baslik()));
    // One field serves two purposes. On a rejected request it is the reason and is shown in red;
    // with any other status the same text is labelled as a meeting note and shown in green.
    if (g.redNedeni() && !g.redNedeni()->isEmpty()) {
        const bool red = g.durum() == GorusmeDurum::reddedildi;
        col->addWidget(renkli((red ? QStringLiteral("Red nedeni") : QStringLiteral("Görüşme notu")) + QStringLiteral(": ") + *g.redNedeni(),
                              red ? kKirmizi : kYesil, 500));
    }
    if (g.sonucNotu() && !g.sonucNotu()->isEmpty())
        col->addWidget(renkli(QStringLiteral("Görüşme sonucu: ") + *g.sonucNotu(), kMavi, 500));
    // Only a waiting request can still be acted on, so every other status ends here with a card
    // that has no buttons.
    if (g.durum() != GorusmeDurum::beklemede)
        return kart;
    // The button handlers hold the controller weakly and lock it on each click. If it is already
    // gone, the click does nothing.
    std::weak_ptr<C> weak = c;
    const qint64 id = g.id();
    // Who started the request decides the action: one started by the teacher is for the parent to
    // accept or reject, while the parent's own can only be withdrawn.
    if (g.ogretmenBaslatti()) {
        col->addWidget(new Reactive(nullptr, [weak, id](Reactive &r) {
            auto c = weak.lock();
            if (!c)
                return;
            // The busy state is read per request id, so sending an answer disables the two buttons
            // of this card and leaves the other cards usable. Both are disabled together,
            // otherwise the opposite answer could be pressed while the first is on its way.
            const bool mesgul = c->yanit.busy(id);
            auto *w = new QWidget;
            auto *h = new QHBoxLayout(w);
            h->setContentsMargins(0, 0, 0, 0);
            auto *reddet = new AppActionButton(QStringLiteral("Reddet"), AppActionButton::Variant::outlined);
            reddet->setGlyph(Lucide::x, 16);
            reddet->setAccessibleName(QStringLiteral("Reddet"));
            reddet->setAccentFn([](const AppThemeContext &) { return kKirmizi; });
            reddet->setExpanding(true);
            auto *onayla = new AppActionButton(QStringLiteral("Onayla"), AppActionButton::Variant::filled);
            onayla->setGlyph(Lucide::check, 16);
            onayla->setAccessibleName(QStringLiteral("Onayla"));
            onayla->setAccentFn([](const AppThemeContext &) { return kYesil; });
            onayla->setExpanding(true);
            reddet->setEnabled(!mesgul);
            onayla->setEnabled(!mesgul);
            QObject::connect(reddet, &QAbstractButton::clicked, reddet, [weak, id] {
                // The status is passed as a code string, not as the enum. The bool result is
                // dropped in then(), since nothing here depends on it.
                if (auto c = weak.lock())
                    spawnDetached(c->yanitla(id, QStringLiteral("reddedildi")).then([](bool) {}), QStringLiteral("VeliGorusmelerimView"));
            });
            QObject::connect(onayla, &QAbstractButton::clicked, onayla, [weak, id] {
                if (auto c = weak.lock())
                    spawnDetached(c->yanitla(id, QStringLiteral("onaylandi")).then([](bool) {}), QStringLiteral("VeliGorusmelerimView"));
            });
            h->addWidget(reddet, 1);
            h->addWidget(onayla, 1);
            r.set(w);
        }));
    } else {
        auto *h = new QHBoxLayout;
        h->addStretch(1);
        auto *iptal = new AppActionButton(QStringLiteral("Talebi İptal Et"), AppActionButton::Variant::text);
        iptal->setGlyph(Lucide::x, 16);
        iptal->setAccessibleName(QStringLiteral("Talebi İptal Et"));
        iptal->setAccentFn([](const AppThemeContext &) { return kKirmizi; });
        // The handler copies the request, because the confirmation names its person and date. The
        // button itself serves as the dialog's context and is handed over as a QPointer, which
        // turns null if the card is deleted.
        QObject::connect(iptal, &QAbstractButton::clicked, iptal, [weak, g, iptal] {
            if (auto c = weak.lock())
                spawnDetached(iptalIste(QPointer<QWidget>(iptal), c, g), QStringLiteral("VeliGorusmelerimView"));
        });
        h->addWidget(iptal);
        col->addLayout(h);
    }
    return kart;
}

// The text of one tab: its chip label, then the title and message shown when the tab has no
// requests.
struct Sekme {
    QString ad;
    QString bosBaslik;
    QString bosMesaj;
};

// The position in this list is the tab number used by m_sekme and by sekmeIcerik(): 0 waiting, 1
// planned, 2 closed. Reordering the entries without changing the selection there would put the
// wrong labels on the lists.
const QList<Sekme> &sekmeler()
{
    static const QList<Sekme> s = {
        {QStringLiteral("Talepler"), QStringLiteral("Henüz talep yok"), QStringLiteral("Bu ay için cevap bekleyen görüşme talebiniz bulunmuyor.")},
        {QStringLiteral("Planlanan"), QStringLiteral("Planlı görüşme yok"), QStringLiteral("Bu ay için onaylanmış görüşmeniz bulunmuyor.")},
        {QStringLiteral("Sonuçlanan"), QStringLiteral("Sonuçlanan görüşme yok"),
         QStringLiteral("Bu aya ait tamamlanan, reddedilen veya iptal edilen görüşme yok.")},
    };
    return s;
}

// Picks the list that belongs to the tab and builds a card for each request. The tab must be 0, 1
// or 2: the list choice treats anything but 0 and 1 as closed, but the empty texts are looked up
// by direct index.
QWidget *sekmeIcerik(const std::shared_ptr<C> &c, const VeliGorusmeListesi &l, int sekme)
{
    const QList<GorusmeModel> &liste = sekme == 0 ? l.talepler : (sekme == 1 ? l.planlananlar : l.sonuclananlar);
    if (liste.isEmpty())
        return new EmptyState(Lucide::calendar, sekmeler()[sekme].bosBaslik, sekmeler()[sekme].bosMesaj);
    ScrollColumn sc = makeScrollColumn(AppGap::xsSm(), QMargins(0, AppGap::xxs(), 0, AppGap::lg()));
    for (const GorusmeModel &g : liste)
        sc.column->addWidget(gorusmeKart(c, g));
    // The stretch takes the free height, so a few cards stay at the top instead of spreading over
    // the page.
    sc.column->addStretch(1);
    sc.scroll->setWidget(sc.content);
    return sc.scroll;
}



} // namespace

// Starts loading the month, then builds the page: child strip, new request button, month switcher,
// tab chips and the list region. The first three stay in place while the region below shows
// loading, error or content.
VeliGorusmelerimView::VeliGorusmelerimView(QWidget *parent) : AppPageScaffold(parent), m_c(VeliParca::bagla(this, Di::findShared<C>()))
{
    setObjectName(QStringLiteral("veliGorusmelerimView"));
    m_c->spawn(m_c->yukle());
    setTitle(QStringLiteral("Görüşmelerim"));
    setSubtitle(QStringLiteral("Öğretmen ve yöneticilerle görüşme talepleriniz"));
    std::shared_ptr<C> c = m_c;
    auto *govdeW = new QWidget;
    auto *v = new QVBoxLayout(govdeW);
    v->setContentsMargins(AppGap::md(), AppGap::sm(), AppGap::md(), 0);
    v->setSpacing(AppGap::xsSm());
    v->addWidget(new VeliAktifCocukSeridi);
    auto *ust = new QHBoxLayout;
    ust->addStretch(1);
    auto *yeni = new AppActionButton(QStringLiteral("Yeni Talep"), AppActionButton::Variant::filled);
    yeni->setGlyph(Lucide::plus, 18);
    yeni->setAccessibleName(QStringLiteral("Yeni Talep"));
    std::weak_ptr<C> weak = c;
    connect(yeni, &QAbstractButton::clicked, this, [this, weak] {
        // The form receives shared ownership of the controller, so it works on the same instance
        // as the list behind it.
        if (auto c = weak.lock())
            AdaptiveModal::open(this, QStringLiteral("Yeni Görüşme Talebi"), [c](QWidget *) -> QWidget * { return new VeliGorusmeTalepFormu(c); });
    });
    ust->addWidget(yeni);
    v->addLayout(ust);
    v->addWidget(new Reactive(nullptr, [c](Reactive &r) {
        // Reading the selected month inside the Reactive is what refreshes the heading: the arrows
        // only tell the controller to move, and the new title comes back through its state.
        r.set(VeliParca::ayGezgini(ayBasligi(c->seciliAy()), [c] { c->oncekiAy(); }, [c] { c->sonrakiAy(); }));
    }));
    // The chips and the list share this one field through its address: a chip sets it, and both
    // the chip row and the list content read it and rebuild.
    Rx<int> *sekme = &m_sekme;
    v->addWidget(new Reactive(nullptr, [sekme](Reactive &r) {
        const int secili = (*sekme)();
        auto *w = new QWidget;
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < sekmeler().size(); ++i) {
            auto *chip = new AppFilterChip(sekmeler()[i].ad, i == secili, [sekme, i] { sekme->set(i); });
            chip->setAccessibleName(sekmeler()[i].ad);
            h->addWidget(chip, 1);
        }
        r.set(w);
    }));
    auto *bolge = LoadRegion::of<VeliGorusmeListesi>(
        govdeW, c->gorusmeler,
        [c, sekme](const VeliGorusmeListesi &l) -> QWidget * {
            // The tab is read in an inner Reactive, so changing tabs rebuilds only the cards from
            // data already loaded. The list is captured by value because this block runs again
            // long after the builder has returned.
            return new Reactive(nullptr, [c, sekme, l](Reactive &r) { r.set(sekmeIcerik(c, l, (*sekme)())); });
        },
        {.retry = [c] {
             // The list of children is retried before the meetings, as the error may stem from the
             // child list rather than from the meetings.
             VeliAktifCocuk::listeyiTekrarDene();
             c->retry();
         },
         .errorTitle = QStringLiteral("Görüşmeler yüklenemedi")});
    v->addWidget(bolge, 1);
    setBody(new AppResponsiveBody(govdeW, 1000));
}

VeliGorusmelerimView::~VeliGorusmelerimView() = default;

// Lays out the form in three sections: person, time, and subject with message. The person and time
// sections are Reactive and are built anew on each change, so their values live in Rx fields and
// not in the widgets.
VeliGorusmeTalepFormu::VeliGorusmeTalepFormu(std::shared_ptr<VeliGorusmelerController> c, QWidget *parent)
    : QWidget(parent), m_c(std::move(c))
{
    setObjectName(QStringLiteral("veliGorusmeTalepFormu"));
    // The lambdas below borrow the controller through this pointer, while m_c holds the form's
    // share in it.
    C *cp = m_c.get();
    // The staff to choose from: asked when the form first opens (a cached list answers at once).
    m_c->spawn(m_c->personeliYukle());
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::xsSm());
    v->addWidget(new AppSectionLabel(QStringLiteral("Görüşülecek Kişi"), QMargins(AppGap::xxs(), AppGap::md(), AppGap::xxs(), AppGap::xs())));
    v->addWidget(new Reactive(this, [this, cp](Reactive &r) {
        auto *w = new QWidget;
        auto *col = new QVBoxLayout(w);
        col->setContentsMargins(0, 0, 0, 0);
        const auto secili = m_hedef();
        const bool hata = m_hedefHata();
        // There are three cases. A non-empty list gives chips, even during a reload; a first load
        // without data gives the waiting text; everything else, including a list that arrives
        // empty, gives the message with the retry button.
        if (cp->personel.hasValue() && !cp->personel.value().isEmpty()) {
            auto *satir = new QHBoxLayout;
            int n = 0;
            for (const PersonelOzet &p : cp->personel.value()) {
                const QString ad = QString(p.ad() + QLatin1Char(' ') + p.soyad()).trimmed() + QStringLiteral(" · ") + C::rolEtiketi(p.role());
                const qint64 id = p.id();
                // An unset selection equals no id, so no chip is marked at first. Choosing a
                // person also clears the error, which would otherwise stay until the next attempt
                // to send.
                auto *chip = new AppFilterChip(ad, secili == id, [this, id] {
                    m_hedef.set(id);
                    m_hedefHata.set(false);
                });
                chip->setAccessibleName(ad);
                satir->addWidget(chip);
                // Each row takes three chips and is then closed with a stretch. Seven people give
                // rows of 3, 3 and 1; the last row is added after the loop.
                if (++n % 3 == 0) {
                    satir->addStretch(1);
                    col->addLayout(satir);
                    satir = new QHBoxLayout;
                }
            }
            satir->addStretch(1);
            col->addLayout(satir);
        } else if (cp->personel.phase() == LoadPhase::loading && !cp->personel.hasValue()) {
            col->addWidget(appMetin(QStringLiteral("Personel yükleniyor…"), AppStil::aciklama(), true));
        } else {
            auto *bos = new EmptyState(Lucide::users, QStringLiteral("Personel listesi yüklenemedi"),
                                       QStringLiteral("Görüşme talebi oluşturmak için personel listesi gerekiyor."));
            col->addWidget(bos);
            auto *tekrar = new AppActionButton(QStringLiteral("Tekrar dene"), AppActionButton::Variant::outlined);
            tekrar->setAccessibleName(QStringLiteral("Tekrar dene"));
            QObject::connect(tekrar, &QAbstractButton::clicked, tekrar,
                             [cp] { spawnDetached(cp->personeliYukle(true), QStringLiteral("VeliGorusmeTalepFormu")); });
            col->addWidget(tekrar, 0, Qt::AlignHCenter);
        }
        if (hata)
            col->addWidget(renkli(QStringLiteral("Görüşülecek kişiyi seçin"), kKirmizi, 500));
        r.set(w);
    }));
    v->addWidget(new AppSectionLabel(QStringLiteral("Zaman"), QMargins(AppGap::xxs(), AppGap::md(), AppGap::xxs(), AppGap::xs())));
    v->addWidget(new Reactive(this, [this](Reactive &r) {
        const auto t = m_tarih();
        const auto s = m_saat();
        const bool hata = m_tarihHata();
        auto *w = new QWidget;
        auto *g = new QHBoxLayout(w);
        g->setContentsMargins(0, 0, 0, 0);
        auto *sol = new QVBoxLayout;
        sol->addWidget(appMetin(QStringLiteral("Tarih *"), AppStil::aciklama(), true));
        auto *tarihB = new AppActionButton(t ? AppFormat::dateLong(*t) : QStringLiteral("Seçiniz"), AppActionButton::Variant::outlined);
        tarihB->setGlyph(Lucide::calendar, 16);
        tarihB->setAccessibleName(QStringLiteral("Tarih *"));
        QObject::connect(tarihB, &QAbstractButton::clicked, tarihB, [this] {
            // Today is read at the click and not when the form is built, so a form left open past
            // midnight still offers the right days.
            const QDate bugun = QDate::currentDate();
            // The picker starts at the chosen day, or tomorrow if there is none, and allows today
            // up to 90 days ahead: on 1 March the last day is 30 May. The handler uses peek(), as
            // it needs the value once and has nothing to redraw.
            appTarihSec(this, m_tarih.peek().value_or(bugun.addDays(1)), bugun, bugun.addDays(90), [this](QDate d) { tarihSec(d); });
        });
        sol->addWidget(tarihB);
        if (hata)
            sol->addWidget(renkli(QStringLiteral("Tarih seçin"), kKirmizi, 500));
        g->addLayout(sol, 1);
        auto *sag = new QVBoxLayout;
        sag->addWidget(appMetin(QStringLiteral("Saat (opsiyonel)"), AppStil::aciklama(), true));
        auto *saatB = new AppActionButton(s ? s->toString(QStringLiteral("HH:mm")) : QStringLiteral("—"), AppActionButton::Variant::outlined);
        saatB->setGlyph(Lucide::clock, 16);
        saatB->setAccessibleName(QStringLiteral("Saat (opsiyonel)"));
        QObject::connect(saatB, &QAbstractButton::clicked, saatB, [this] {
            // The time is optional, so 14:00 is only where the picker starts; m_saat stays empty
            // until a time is picked.
            appSaatSec(this, m_saat.peek().value_or(QTime(14, 0)), [this](QTime t) { saatSec(t); });
        });
        sag->addWidget(saatB);
        g->addLayout(sag, 1);
        r.set(w);
    }));
    v->addWidget(new AppSectionLabel(QStringLiteral("Konu & Mesaj"), QMargins(AppGap::xxs(), AppGap::md(), AppGap::xxs(), AppGap::xs())));
    // Both text inputs stand outside the Reactive blocks. A rebuild creates new widgets and would
    // throw away what has been typed.
    m_konu = new QLineEdit(this);
    m_konu->setAccessibleName(QStringLiteral("Konu (opsiyonel)"));
    m_konu->setPlaceholderText(QStringLiteral("Örn. Gelişim değerlendirmesi"));
    // The same limit is checked in gonder() and named in its message, so the three have to change
    // together.
    m_konu->setMaxLength(120);
    v->addWidget(m_konu);
    m_konuHata = renkli(QString(), kKirmizi, 500);
    m_konuHata->hide();
    v->addWidget(m_konuHata);
    m_mesaj = new QPlainTextEdit(this);
    m_mesaj->setAccessibleName(QStringLiteral("Mesaj (opsiyonel)"));
    m_mesaj->setPlaceholderText(QStringLiteral("Görüşmenin amacını kısaca yazabilirsiniz"));
    m_mesaj->setFixedHeight(96);
    v->addWidget(m_mesaj);
    auto *gonderB = new AppActionButton(QStringLiteral("Talebi Gönder"), AppActionButton::Variant::filled, this);
    gonderB->setGlyph(Lucide::check, 16);
    gonderB->setAccessibleName(QStringLiteral("Talebi Gönder"));
    gonderB->setExpanding(true);
    bindBusy(gonderB, m_c->gonderme);
    connect(gonderB, &QAbstractButton::clicked, this, [this] { gonder(); });
    v->addWidget(gonderB);
}

// Takes a day from the picker. An invalid date leaves the earlier choice and the error mark as
// they are; the allowed range is set by the picker, not here.
void VeliGorusmeTalepFormu::tarihSec(QDate d)
{
    if (!d.isValid())
        return;
    m_tarih.set(d);
    m_tarihHata.set(false);
}

// Keeps only hour and minute, so 14:30:45 is stored as 14:30:00. An invalid time leaves the
// earlier choice in place.
void VeliGorusmeTalepFormu::saatSec(QTime t)
{
    if (t.isValid())
        m_saat.set(QTime(t.hour(), t.minute()));
}

// Checks the form and sends it. Every mark is set before the early return, so a parent who missed
// both person and day sees both errors at once.
void VeliGorusmeTalepFormu::gonder()
{
    const QString konu = m_konu->text().trimmed();
    const bool konuUzun = konu.size() > 120;
    m_konuHata->setText(konuUzun ? QStringLiteral("Konu en fazla 120 karakter olabilir") : QString());
    m_konuHata->setVisible(konuUzun);
    m_hedefHata.set(!m_hedef.peek());
    m_tarihHata.set(!m_tarih.peek());
    if (konuUzun || !m_hedef.peek() || !m_tarih.peek())
        return;
    const QString mesaj = m_mesaj->toPlainText().trimmed();
    const std::optional<QTime> saat = m_saat.peek();
    // The form can be closed while the request is on its way; the QPointer then becomes null and
    // the coroutine can tell.
    QPointer<VeliGorusmeTalepFormu> self(this);
    // The lambda captures nothing and receives everything as parameters. A coroutine copies its
    // parameters into its own frame, whereas captures would stay in this temporary lambda, which
    // is gone once the statement ends. The shared pointer among them keeps the controller alive
    // until the answer arrives.
    spawnDetached([](QPointer<VeliGorusmeTalepFormu> self, std::shared_ptr<C> c, qint64 hedef, std::optional<QString> konu,
                     std::optional<QString> mesaj, std::optional<QString> saat, QDate tarih) -> QCoro::Task<> {
        const bool ok = co_await c->talepOlustur(hedef, konu, mesaj, saat, tarih);
        // On failure the form stays open with its input, so the parent can try again. If the form
        // is gone there is nothing left to close.
        if (!ok || !self)
            co_return;
        // The form may sit in a modal or on a page of its own. Closing the modal is tried first;
        // only if that reports false is the page popped, and only where there is a page to return
        // to.
        if (!AdaptiveModal::close(self) && RouteHooks::canPop(self))
            RouteHooks::maybePop(self);
    }(self, m_c, *m_hedef.peek(), konu.isEmpty() ? std::nullopt : std::optional<QString>(konu),
                     mesaj.isEmpty() ? std::nullopt : std::optional<QString>(mesaj),
                     saat ? std::optional<QString>(saat->toString(QStringLiteral("HH:mm"))) : std::nullopt, *m_tarih.peek()),
                  QStringLiteral("VeliGorusmeTalepFormu"));
}

// Hosts the same form as a page of its own. It does not load the month's list, because the form
// asks for the staff by itself. The scroll area keeps the lower fields reachable on a low screen.
VeliGorusmeOlusturView::VeliGorusmeOlusturView(QWidget *parent) : AppPageScaffold(parent), m_c(VeliParca::bagla(this, Di::findShared<C>()))
{
    setObjectName(QStringLiteral("veliGorusmeOlusturView"));
    setTitle(QStringLiteral("Görüşme Talebi"));
    setSubtitle(QStringLiteral("Öğretmen veya yöneticiden randevu isteyin"));
    ScrollColumn sc = makeScrollColumn(AppGap::xsSm(), QMargins(AppGap::md(), AppGap::sm(), AppGap::md(), AppGap::lg()));
    sc.column->addWidget(new VeliGorusmeTalepFormu(m_c));
    sc.column->addStretch(1);
    sc.scroll->setWidget(sc.content);
    setBody(new AppResponsiveBody(sc.scroll, 760));
}

VeliGorusmeOlusturView::~VeliGorusmeOlusturView() = default;
