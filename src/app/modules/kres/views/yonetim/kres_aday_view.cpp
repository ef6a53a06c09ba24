/*
 * Builds the candidate page from a KresAdayController and opens the add and edit form over it.
 * govde stacks the search box, the funnel, the stage chips and the list; what is typed or picked
 * there goes to the controller, and the regions draw from its state. A click on a row passes
 * through adayEylemleri, which looks the candidate up by id before it calls, advances or edits.
 * The form keeps a draft of its own and hands it over as one Bilgi on saving; a failed save leaves
 * it open. Saving and deleting run in detached coroutines, which check that the form still exists
 * before they touch it again.
 */
#include "app/modules/kres/views/yonetim/kres_aday_view.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/sarma_satir.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/core/ui/kit/app_tarih_sec.h"
#include "app/modules/kres/controllers/kres_aday_controller.h"
#include "app/core/ui/kit/app_switch.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/core/page/load_region.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/kit/app_arama_filtre.h"
#include "platform/reactive/rx.h"
#include "app/modules/ortak/widgets/kart_listesi.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/system/link_opener.h"
#include "platform/reactive/di.h"

#include <QCoroTask>
#include <QDate>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString kLog = QStringLiteral("kres.aday");

// Returns a function instead of a colour, so the shade is taken from the theme in force when a
// widget draws itself. An unknown stage, passed as nullopt, gets the same neutral grey as kayip.
// teklif and bekleme are both warning colours and differ only in shade, 600 against 700.
AppStil::ColorFn durumRenk(std::optional<AdayDurum> d)
{
    if (!d) return [](const AppThemeContext &t) { return t.colors().neutral.shade500; };
    switch (*d) {
    case AdayDurum::yeni: return [](const AppThemeContext &t) { return t.colors().info.shade500; };
    case AdayDurum::arandi: return [](const AppThemeContext &t) { return t.colors().primary.shade500; };
    case AdayDurum::turRandevu: return [](const AppThemeContext &t) { return t.colors().secondary.shade500; };
    case AdayDurum::teklif: return [](const AppThemeContext &t) { return t.colors().warning.shade600; };
    case AdayDurum::bekleme: return [](const AppThemeContext &t) { return t.colors().warning.shade700; };
    case AdayDurum::kayit: return [](const AppThemeContext &t) { return t.colors().success.shade500; };
    case AdayDurum::kayip: return [](const AppThemeContext &t) { return t.colors().neutral.shade500; };
    }
    // Reached only by a value outside the enumerators, since each case above returns. It keeps the
    // function from ending without a result.
    return [](const AppThemeContext &t) { return t.colors().neutral.shade500; };
}

// A tinted box around a child, drawn in `color`.
class Renkli : public QWidget {
public:
    // alpha is the strength of the background tint: the badges use 0.12 and the funnel steps 0.10.
    // The text inside is coloured by its own style function and is not thinned by it.
    Renkli(AppStil::ColorFn color, double alpha, QWidget *parent = nullptr)
        : QWidget(parent), m_color(std::move(color)), m_alpha(alpha) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The theme is read on each paint, so a repaint after a theme change picks up the new
        // shade without the box being built again.
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 10, 10);
        p.fillPath(path, withAlpha(m_color(t), m_alpha));
    }

private:
    AppStil::ColorFn m_color;
    double m_alpha;
};

// A small tinted label. name becomes the object name by which the badge can be found, and the text
// is repeated as the accessible name because the box itself is a plain widget with no text of its
// own.
QWidget *rozet(const QString &text, AppStil::ColorFn color, const char *name)
{
    auto *box = new Renkli(color, 0.12);
    auto *h = new QHBoxLayout(box);
    h->setContentsMargins(AppGap::xsSm(), AppGap::xxs(), AppGap::xsSm(), AppGap::xxs());
    h->addWidget(appMetin(text, [color](const AppThemeContext &t) { return t.text().bodySmall.withWeight(700).withColor(color(t)); }, false, box));
    box->setObjectName(QString::fromUtf8(name));
    box->setAccessibleName(text);
    return box;
}

// Draws one snapshot of the figures and keeps no link to h, so new figures need a new panel. govde
// hands this function to LoadRegion as the builder for loaded data.
QWidget *huniPanel(const AdayHuni &h)
{
    auto *inner = new QWidget;
    auto *v = new QVBoxLayout(inner);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::xsSm());
    auto *head = new QHBoxLayout;
    head->addWidget(appMetin(QStringLiteral("Dönüşüm Hunisi"), [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700); }, false, inner), 1);
    // Without a rate the badge is left out instead of showing zero. The rate is already a
    // percentage, and taking the floor after adding 0.5 rounds a half upwards: 37.5 becomes 38,
    // while 37.4 becomes 37.
    if (h.donusumOrani()) {
        const qint64 oran = qint64(std::floor(*h.donusumOrani() + 0.5));
        head->addWidget(rozet(QStringLiteral("%") + QString::number(oran) + QStringLiteral(" dönüşüm"),
                              [](const AppThemeContext &t) { return t.colors().success.shade600; }, "huniOran"));
    }
    v->addLayout(head);
    // The five steps keep their size and scroll sideways on a narrow window.
    auto *stepRow = new QWidget;
    stepRow->setAttribute(Qt::WA_TranslucentBackground);
    auto *steps = new QHBoxLayout(stepRow);
    steps->setContentsMargins(0, 0, 0, 0);
    steps->setSpacing(AppGap::xxsXs());
    // The order of this list is the order on screen. bekleme and kayip are not steps of the
    // funnel: bekleme gets a badge below when its count is above zero, and kayip is not drawn in
    // this panel.
    const QList<AdayDurum> adimlar{AdayDurum::yeni, AdayDurum::arandi, AdayDurum::turRandevu, AdayDurum::teklif, AdayDurum::kayit};
    for (int i = 0; i < adimlar.size(); ++i) {
        const AdayDurum d = adimlar.at(i);
        const AppStil::ColorFn renk = durumRenk(d);
        auto *box = new Renkli(renk, 0.10, stepRow);
        auto *bv = new QVBoxLayout(box);
        bv->setContentsMargins(AppGap::xsSm(), AppGap::xs(), AppGap::xsSm(), AppGap::xs());
        bv->setSpacing(AppGap::hair());
        // The counts are keyed by the stage's code. A stage missing from the map is shown as 0, so
        // the row keeps its five boxes.
        const QString sayi = QString::number(h.durumlar().value(kod(d), 0));
        auto *n = appMetin(sayi, [renk](const AppThemeContext &t) { return t.text().titleMedium.withWeight(800).withColor(renk(t)); }, false, box);
        n->setAlignment(Qt::AlignHCenter);
        bv->addWidget(n);
        auto *l = appIkincilMetin(etiket(d), box);
        l->setAlignment(Qt::AlignHCenter);
        bv->addWidget(l);
        box->setObjectName(QStringLiteral("huniAdim"));
        box->setAccessibleName(etiket(d));
        box->setAccessibleDescription(sayi);
        // The box is at least 84 pixels wide, or the label's width plus 20 if that is more: a
        // label of 50 pixels gives 84, one of 90 gives 110. This minimum is what makes a narrow
        // row scroll instead of squeezing its labels.
        box->setMinimumWidth(std::max(84, l->sizeHint().width() + 20));
        steps->addWidget(box, 1);
        // An arrow stands between two steps but not after the last, so five steps have four
        // arrows. It is added without a stretch factor, so spare width goes to the boxes.
        if (i + 1 < adimlar.size())
            steps->addWidget(new GlyphIcon(Lucide::chevronRight, 14, [](const AppThemeContext &t) { return t.colors().textTertiary; }, stepRow));
    }
    auto *stepScroll = new QScrollArea(inner);
    makePlainScrollArea(stepScroll);
    // Lets the row grow with a wide window. Once the window is narrower than the minimum widths
    // together, the row stops shrinking and the horizontal bar appears.
    stepScroll->setWidgetResizable(true);
    stepScroll->setFrameShape(QFrame::NoFrame);
    stepScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stepScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    stepScroll->setWidget(stepRow);
    // With the vertical bar off, a row taller than the area would be cut, so the height follows
    // the row's hint plus 12 pixels: a hint of 60 gives 72. It has to be measured after all the
    // steps have been added.
    stepScroll->setFixedHeight(stepRow->sizeHint().height() + 12);
    v->addWidget(stepScroll);
    // The two monthly badges are shown even at zero, the two after them only above zero. The line
    // therefore holds between two and four badges.
    auto *kpi = new SarmaSatir(6, inner);
    kpi->add(rozet(QStringLiteral("Bu ay ") + QString::number(h.buAyYeni()) + QStringLiteral(" yeni"),
                         [](const AppThemeContext &t) { return t.colors().info.shade600; }, "huniYeni"));
    kpi->add(rozet(QStringLiteral("Bu ay ") + QString::number(h.buAyKayit()) + QStringLiteral(" kayıt"),
                         [](const AppThemeContext &t) { return t.colors().success.shade600; }, "huniKayit"));
    if (h.bekleme() > 0)
        kpi->add(rozet(QString::number(h.bekleme()) + QStringLiteral(" bekleme"),
                             [](const AppThemeContext &t) { return t.colors().warning.shade700; }, "huniBekleme"));
    if (h.takipGereken() > 0)
        kpi->add(rozet(QString::number(h.takipGereken()) + QStringLiteral(" takip gerekli"),
                             [](const AppThemeContext &t) { return t.colors().danger.shade600; }, "huniTakip"));
    v->addWidget(kpi);
    auto *card = new KresCard(inner, {AppGap::smMd(), AppGap::smMd(), AppGap::smMd(), AppGap::smMd()});
    card->setObjectName(QStringLiteral("huniPanel"));
    return appTamYukseklik(card);
}

// The list draws by tone and not by colour function, so the stages are mapped a second time here;
// a new stage needs a case both here and in durumRenk. teklif and bekleme share one tone, so in
// the list only their labels tell them apart. kayip and an unknown stage are both soluk.
KartListe::Ton durumTonu(std::optional<AdayDurum> d)
{
    using KartListe::Ton;
    if (!d) return {Ton::soluk};
    switch (*d) {
    case AdayDurum::yeni: return {Ton::bilgi};
    case AdayDurum::arandi: return {Ton::birincil};
    case AdayDurum::turRandevu: return {Ton::ikincil};
    case AdayDurum::teklif:
    case AdayDurum::bekleme: return {Ton::uyari};
    case AdayDurum::kayit: return {Ton::basari};
    case AdayDurum::kayip: break;
    }
    return {Ton::soluk};
}

// The label of a row's first button. The row's menu shows it too, since the menu names are copied
// from the buttons.
const QString kAra = QStringLiteral("Ara");

// A candidate: the parent, "Öncelikli" on a waiting priority one, the stage, the telephone and
// child, the source and follow-up day; "Ara" and the next stage as buttons, the form on a click.
KartListe::Satir adaySatiri(const Aday &a)
{
    // A stage that is not recognised gives nullopt. This falls back to the soluk tone and does not
    // equal bekleme, so such a row carries no priority badge even when oncelik is 1.
    const std::optional<AdayDurum> d = KresAdayController::bilinenDurum(a.durum());
    KartListe::Satir k;
    k.id = a.id();
    k.baslik = a.veliAd();
    k.ikon = Lucide::user;
    k.ikonTonu = durumTonu(d);
    if (a.oncelik() == 1 && d == AdayDurum::bekleme) k.rozetler << KartListe::Rozet{QStringLiteral("Öncelikli"), {KartListe::Ton::uyari}};
    k.rozetler << KartListe::Rozet{KresAdayController::durumEtiketi(a), k.ikonTonu};
    // The separator is added only together with a child's name, so none is left hanging after the
    // telephone. The line below is joined from a list for the same reason, and is dropped when
    // there is neither a source nor a follow-up day.
    k.altlar << a.telefon() + (a.cocukAd() ? QStringLiteral("  •  ") + *a.cocukAd() : QString());
    QStringList parts;
    if (a.kaynak()) parts << *a.kaynak();
    if (a.izlemTarihi()) parts << QStringLiteral("Takip: ") + *a.izlemTarihi();
    if (!parts.isEmpty()) k.altlar << parts.join(QStringLiteral("  •  "));
    KartListe::Ek e;
    e.cerceve = false;
    e.dugmeler << KartListe::Dugme{kAra, {KartListe::Ton::soluk}};
    // adayEylemleri acts on the position: 0 is the call and 1 the next stage, so a button placed
    // in front would shift both. A candidate with no next stage gets the call button alone. The
    // tone is that of the stage the button leads to, not of the present one.
    if (const std::optional<AdayDurum> next = KresAdayController::sonraki(a)) e.dugmeler << KartListe::Dugme{etiket(*next), durumTonu(next)};
    // The menu names keep the order of the buttons, because the menu's choice is handled by the
    // same function, by index.
    for (const KartListe::Dugme &b : e.dugmeler) k.menuAdlari << b.metin;
    k.ek = e;
    k.eylemAdi = QStringLiteral("Düzenle");
    return k;
}

// The handlers own a share of the controller but only watch ctx, which may be destroyed before
// them. Opening the form therefore checks ctx first, while calling and advancing do not need it.
KartListesi::Eylemler adayEylemleri(std::shared_ptr<KresAdayController> c, QPointer<QWidget> ctx)
{
    // The candidate as the list holds it now.
    const auto bul = [c](qint64 id) -> std::optional<Aday> {
        // A row carries the id and the drawn text, not the record. Searching the controller's list
        // at the click gives the current telephone and stage; an id that has left the list gives
        // nullopt, and the click does nothing.
        for (const Aday &a : c->adaylar())
            if (a.id() == id) return a;
        return std::nullopt;
    };
    // Button 0 calls, button 1 moves to the next stage.
    const auto calistir = [c, bul](qint64 id, int i) {
        const std::optional<Aday> a = bul(id);
        if (!a) return;
        if (i == 0) return KresAdayView::ara(a->telefon());
        // The next stage is worked out again from the record just found, not read from the
        // button's label. If the candidate has no next stage by now, nothing is sent.
        if (const std::optional<AdayDurum> next = KresAdayController::sonraki(*a); next && i == 1)
            spawnDetached(c->durumIlerlet(*a, *next), kLog);
    };
    KartListesi::Eylemler e;
    e.birincil = [c, ctx, bul](const KartListe::Satir &k) {
        if (const std::optional<Aday> a = bul(k.id); a && ctx) KresAdayView::form(ctx, c, *a);
    };
    e.dugme = [calistir](const KartListe::Satir &k, int i) { calistir(k.id, i); };
    e.menu = KartListe::dugmeMenusu(e.dugme);
    return e;
}

QWidget *bosDurum()
{
    auto *e = new KresEmptyState(Lucide::inbox, QStringLiteral("Aday yok"), QStringLiteral("Sağ alttan yeni aday ekleyin."));
    e->setObjectName(QStringLiteral("adayBos"));
    return e;
}

// The search box, the chips and the load regions capture the plain pointer, while the row actions
// get the shared one. The view itself holds its share in m_c.
QWidget *govde(std::shared_ptr<KresAdayController> shared)
{
    KresAdayController *c = shared.get();
    ScrollColumn body = makeScrollColumn(AppGap::smMd());
    QWidget *content = body.content;
    QVBoxLayout *col = body.column;
    // The controller keeps the search text, so a page built anew starts with the words its list
    // was last searched by. Each change of the text goes back through aramaSet.
    col->addWidget(new AppAramaCubugu(QStringLiteral("Ad, telefon veya çocuk ara…"), c->arama.peek(),
                               [c](const QString &t) { c->aramaSet(t); }, content));
    // The funnel's region is made after the list's (so the page's first region is the list)
    // and placed here, above the chips.
    const int huniYeri = col->count();
    col->addWidget(appSabitYukseklik(new Reactive(content, [c](Reactive &r) {
        // The empty key stands for "Tümü": no filter is shown as that key, and choosing it sends
        // nullopt. A stage must therefore not have an empty code. filtre is read inside the
        // Reactive, so the marked chip follows the controller's filter.
        QList<AppSecenek> entries{{QString(), QStringLiteral("Tümü")}};
        for (AdayDurum d : adayDurumlari) entries.append({kod(d), etiket(d)});
        const std::optional<AdayDurum> f = c->filtre();
        r.set(appFiltreCipleri(entries, f ? kod(*f) : QString(), [c](const QString &k) {
            c->filtrele(k.isEmpty() ? std::nullopt : KresAdayController::bilinenDurum(k));
        }));
    })));
    // The rows are taken from adaylar(), the same source the row actions search, so an id that is
    // drawn can be found there until the list changes.
    col->addWidget(KartListe::boyaliListe<Aday>(content, c->liste, QStringLiteral("Adaylar yüklenemedi"), [c] { c->retry(); }, &bosDurum,
                                                [c] { return c->adaylar(); }, &adaySatiri,
                                                adayEylemleri(shared, QPointer<QWidget>(content)), QStringLiteral("Adaylar")));
    auto *huni = new QWidget(content);
    huni->setObjectName(QStringLiteral("huniBolgesi"));
    auto *huniKolon = new QVBoxLayout(huni);
    huniKolon->setContentsMargins(0, 0, 0, 0);
    // The funnel loads and fails apart from the list, and its retry calls huniYenile alone. While
    // it loads, an empty widget takes its place, so no placeholder is drawn above the list.
    huniKolon->addWidget(LoadRegion::of<AdayHuni>(huni, c->huni, &huniPanel,
                                                  {.skeleton = [] { return new QWidget; },
                                                   .retry = [c] { c->huniYenile(); },
                                                   .errorTitle = QStringLiteral("Dönüşüm hunisi")}));
    // Inserting moves the chips and the list down by one. If the search box was the only item when
    // huniYeri was taken, the index is 1 and the order becomes search, funnel, chips, list.
    col->insertWidget(huniYeri, appSabitYukseklik(huni));
    return appListeSonu(body);
}

} // namespace

// Takes the registered controller. The constructor below accepts one from the caller instead, and
// does the actual work.
KresAdayView::KresAdayView(QWidget *parent) : KresAdayView(Di::findShared<KresAdayController>(), parent) {}

// The base is built before m_c, so govde receives a copy of c and the move comes last. The add
// button is made with an empty handler, because the view it would open the form over is not
// finished yet.
KresAdayView::KresAdayView(std::shared_ptr<KresAdayController> c, QWidget *parent)
    : KresPageScaffold({.title = QString::fromUtf8(kTitle),
                        .subtitle = QStringLiteral("Potansiyel veli takibi ve dönüşüm hunisi"),
                        .body = govde(c),
                        .fab = new AppFab(Lucide::plus, QStringLiteral("Yeni Aday"), {})},
                       parent),
      m_c(std::move(c))
{
    setObjectName(QStringLiteral("kresAdayView"));
    auto ctl = m_c;
    // Hands over the add button together with what adding and refreshing do. The closures hold
    // ctl, a share of their own, and do not read m_c through the view.
    appSayfaKisayollari(this, fab(), [this, ctl] { form(this, ctl, std::nullopt); }, [ctl] { ctl->retry(); });
}

void KresAdayView::ara(const QString &telefon)
{
    QString digits = telefon;
    // Only the space character is removed: "0555 000 00 00" is dialled as 05550000000, while a
    // plus sign or a dash stays. A number that is empty or made of spaces fails the check below
    // before any link is opened.
    digits.remove(QLatin1Char(' '));
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    url.setPath(digits);
    if (digits.isEmpty() || !LinkOpener::open(url).ok) AppToast::error(QStringLiteral("Arama başlatılamadı"));
}

// An empty aday means adding, a filled one editing. The builder works on copies taken when the
// form was opened, so a list that reloads meanwhile does not change what is being typed. The text
// controllers belong to body and the other draft values are shared by the closures, so both
// outlive the builder.
void KresAdayView::form(QWidget *context, std::shared_ptr<KresAdayController> c, const std::optional<Aday> &aday)
{
    const QString title = aday ? QStringLiteral("Adayı Düzenle") : QStringLiteral("Yeni Aday");
    AdaptiveModal::open(context, title, [c, aday](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("adayFormu"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        const auto ilk = [](const std::optional<QString> &s) { return s.value_or(QString()); };
        auto *veliAd = new TextEditingController(aday ? aday->veliAd() : QString(), body);
        auto *telefon = new TextEditingController(aday ? aday->telefon() : QString(), body);
        auto *email = new TextEditingController(aday ? ilk(aday->email()) : QString(), body);
        auto *cocukAd = new TextEditingController(aday ? ilk(aday->cocukAd()) : QString(), body);
        auto *redNedeni = new TextEditingController(aday ? ilk(aday->redNedeni()) : QString(), body);
        auto *notMetni = new TextEditingController(aday ? ilk(aday->notMetni()) : QString(), body);
        // A stage or source the client does not know is offered as it came, and kept unless changed.
        auto durum = std::make_shared<Rx<QString>>(aday ? aday->durum() : kod(AdayDurum::yeni));
        // An edited candidate with an empty stage starts at yeni, so the stage picker has an entry
        // to mark.
        if (durum->peek().isEmpty()) *durum = kod(AdayDurum::yeni);
        // kaynak and oncelik are plain shared values, because no other part of the form redraws
        // when they change. durum and izlem are Rx, since a section below is rebuilt with each.
        auto kaynak = std::make_shared<QString>(aday ? ilk(aday->kaynak()) : QString());
        auto oncelik = std::make_shared<bool>(aday && aday->oncelik() == 1);
        auto izlem = std::make_shared<Rx<std::optional<QDate>>>();
        if (aday && aday->izlemTarihi()) {
            // The first ten characters hold the day as yyyy-MM-dd, so a time after them is
            // ignored. Text that is not a valid day leaves the follow-up unset.
            const QDate d = QDate::fromString(aday->izlemTarihi()->left(10), Qt::ISODate);
            if (d.isValid()) *izlem = d;
        }
        v->addWidget(appMetinAlani(veliAd, QStringLiteral("Veli adı *"), body));
        v->addWidget(appMetinAlani(telefon, QStringLiteral("Telefon *"), body, Qt::ImhDialableCharactersOnly));
        v->addWidget(appMetinAlani(email, QStringLiteral("E-posta"), body, Qt::ImhEmailCharactersOnly));
        v->addWidget(appMetinAlani(cocukAd, QStringLiteral("Çocuk adı"), body));
        QList<AppSecenek> kaynaklar{{QString(), QStringLiteral("—")}};
        for (const QString &k : KresAdayController::kaynaklar()) kaynaklar.append({k, k});
        // A stored source outside the known ones is added as its own key and label, so the picker
        // can show it. An empty source is left to the dash entry and is not added twice.
        if (!kaynak->isEmpty() && !KresAdayController::kaynaklar().contains(*kaynak)) kaynaklar.append({*kaynak, *kaynak});
        v->addWidget(appSecimAlani(QStringLiteral("Nasıl ulaştı?"), kaynaklar, *kaynak, [kaynak](const QString &k) { *kaynak = k; }, body));
        QList<AppSecenek> durumlar;
        for (AdayDurum d : adayDurumlari) durumlar.append({kod(d), etiket(d)});
        if (!KresAdayController::bilinenDurum(durum->peek())) durumlar.append({durum->peek(), durum->peek()});
        v->addWidget(appSecimAlani(QStringLiteral("Durum"), durumlar, durum->peek(), [durum](const QString &k) { *durum = k; }, body));
        // Rebuilt whenever the stage changes: bekleme shows the priority switch, kayip the reason
        // field, any other stage nothing. The values live outside the rebuilt widget, in oncelik
        // and redNedeni, so switching to another stage and back keeps what was entered.
        v->addWidget(new Reactive(body, [durum, oncelik, redNedeni](Reactive &r) {
            const QString d = (*durum)();
            auto *w = new QWidget;
            auto *col = new QVBoxLayout(w);
            col->setContentsMargins(0, 0, 0, 0);
            col->setSpacing(AppGap::xs());
            if (d == kod(AdayDurum::bekleme)) {
                auto *row = new QHBoxLayout;
                auto *sw = new AppSwitch(QStringLiteral("Bekleme listesinde öncelikli"), w);
                row->addWidget(appMetin(QStringLiteral("Bekleme listesinde öncelikli"), [](const AppThemeContext &t) { return t.text().bodyMedium; }, false, w), 1);
                sw->setChecked(*oncelik);
                QObject::connect(sw, &QAbstractButton::toggled, sw, [oncelik](bool on) { *oncelik = on; });
                row->addWidget(sw);
                col->addLayout(row);
            }
            if (d == kod(AdayDurum::kayip)) col->addWidget(appMetinAlani(redNedeni, QStringLiteral("Kayıp nedeni"), w));
            r.set(w);
        }));
        v->addWidget(new Reactive(body, [izlem](Reactive &r) {
            const std::optional<QDate> d = (*izlem)();
            auto *w = new QWidget;
            auto *row = new QHBoxLayout(w);
            row->setContentsMargins(0, 0, 0, 0);
            // Day and month are written without a leading zero, so the fifth of March reads 5.3.
            // followed by the year. The same text serves as the accessible name.
            const QString text = d ? QStringLiteral("Takip: %1.%2.%3").arg(d->day()).arg(d->month()).arg(d->year())
                                   : QStringLiteral("Sıradaki takip tarihi (opsiyonel)");
            auto *pick = new AppActionButton(text, AppActionButton::Variant::outlined, w);
            pick->setGlyph(Lucide::calendar);
            pick->setExpanding(true);
            pick->setAccessibleName(text);
            pick->setObjectName(QStringLiteral("adayTakip"));
            QObject::connect(pick, &QAbstractButton::clicked, pick, [pick, izlem] {
                const QDate today = QDate::currentDate();
                // The picker opens at the chosen day, or at today if there is none. It offers 1
                // January of last year up to 1 January two years ahead.
                appTarihSec(pick, izlem->peek().value_or(today), QDate(today.year() - 1, 1, 1),
                            QDate(today.year() + 2, 1, 1), [izlem](QDate chosen) { *izlem = chosen; }, QStringLiteral("Takip tarihi"));
            });
            row->addWidget(pick, 1);
            // The clear button exists only while a day is set. Setting izlem to nullopt rebuilds
            // this row, which brings back the optional prompt and removes the button.
            if (d) {
                auto *clear = new AppIconButton(Lucide::x, QStringLiteral("Tarihi temizle"), 18, 36, w);
                clear->setAccessibleName(QStringLiteral("Tarihi temizle"));
                QObject::connect(clear, &QAbstractButton::clicked, clear, [izlem] { *izlem = std::nullopt; });
                row->addWidget(clear);
            }
            r.set(w);
        }));
        v->addWidget(appCokSatirliAlan(notMetni, QStringLiteral("Not"), 2, body));
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(AppGap::xs());
        // Stays null when adding, as there is nothing to delete yet. The code below tests this
        // pointer before it connects or disables the button.
        AppActionButton *sil = nullptr;
        if (aday) {
            sil = new AppActionButton(QStringLiteral("Sil"), AppActionButton::Variant::outlined, body);
            sil->setAccentFn([](const AppThemeContext &t) { return t.colors().danger.shade500; });
            sil->setAccessibleName(QStringLiteral("Sil"));
            sil->setExpanding(true);
            buttons->addWidget(sil, 1);
        }
        const QString kaydetLabel = aday ? QStringLiteral("Kaydet") : QStringLiteral("Ekle");
        auto *kaydet = new AppActionButton(kaydetLabel, AppActionButton::Variant::filled, body);
        kaydet->setAccessibleName(kaydetLabel);
        kaydet->setExpanding(true);
        buttons->addWidget(kaydet, 1);
        v->addLayout(buttons);
        if (sil) {
            const qint64 id = aday->id();
            const QString ad = aday->veliAd();
            QObject::connect(sil, &QAbstractButton::clicked, body, [body, c, id, ad] {
                // The lambda captures nothing and takes all it needs as parameters, because a
                // coroutine keeps its parameters alive across a wait but not the captures of a
                // temporary lambda.
                spawnDetached([](QPointer<QWidget> guard, std::shared_ptr<KresAdayController> c, qint64 id,
                                 QString ad) -> QCoro::Task<> {
                    if (!guard) co_return;
                    const bool evet = co_await showConfirmDialog(guard, QStringLiteral("Adayı sil"), ad + QStringLiteral(" silinsin mi?"),
                                                                 QStringLiteral("Sil"), true);
                    if (!evet) co_return;
                    co_await c->sil(id);
                    // The form may have been closed during the question or the request, so guard
                    // is tested again before closing.
                    if (guard) AdaptiveModal::close(guard);
                }(QPointer<QWidget>(body), c, id, ad), kLog);
            });
        }
        QObject::connect(kaydet, &QAbstractButton::clicked, body, [=] {
            const QString ad = veliAd->text().trimmed(), tel = telefon->text().trimmed();
            // Both values are trimmed first, so a name or telephone made of spaces counts as
            // missing. The check comes before the buttons are disabled, so a refused form stays
            // usable.
            if (ad.isEmpty() || tel.isEmpty()) {
                AppToast::warning(QStringLiteral("Veli adı ve telefon zorunlu"));
                return;
            }
            // An unset id marks a new candidate. The reason for loss goes along only when the
            // stage is kayip; text typed there before another stage was chosen is sent as empty.
            KresAdayController::Bilgi fields{
                .id = aday ? std::optional<qint64>(aday->id()) : std::nullopt,
                .veliAd = ad,
                .telefon = tel,
                .email = email->text().trimmed(),
                .cocukAd = cocukAd->text().trimmed(),
                .kaynak = *kaynak,
                .durum = durum->peek(),
                .oncelik = *oncelik,
                .izlemTarihi = izlem->peek(),
                .redNedeni = durum->peek() == kod(AdayDurum::kayip) ? redNedeni->text().trimmed() : QString(),
                .notMetni = notMetni->text().trimmed()};
            // Both buttons are off while the request runs, so a second click can neither save
            // twice nor delete the candidate in the middle of a save.
            kaydet->setEnabled(false);
            if (sil) sil->setEnabled(false);
            kaydet->setBusy(true);
            spawnDetached([](QPointer<QWidget> guard, std::shared_ptr<KresAdayController> c, KresAdayController::Bilgi fields,
                             QPointer<AppActionButton> kaydet, QPointer<AppActionButton> sil) -> QCoro::Task<> {
                const bool ok = co_await c->kaydet(std::move(fields));
                // If the form was closed during the request, its buttons are gone with it and
                // nothing is left to restore.
                if (!guard) co_return;
                if (kaydet) {
                    kaydet->setBusy(false);
                    kaydet->setEnabled(true);
                }
                if (sil) sil->setEnabled(true);
                // Only a successful save closes the form. After a failure the buttons work again
                // and the typed values are still there for another try.
                if (ok) AdaptiveModal::close(guard);
            }(QPointer<QWidget>(body), c, std::move(fields), QPointer<AppActionButton>(kaydet), QPointer<AppActionButton>(sil)),
                          kLog);
        });
        return body;
    });
}
