/*
 * Builds the health page as one scrolling column: count cards, vaccines coming due, one child's
 * parent instructions, then a searchable record list. The free functions each build a section and
 * govde stacks them; they share one KresSaglikController, and search, chips and child picker write
 * to it while the list and sections read from it. Sections wrapped in Reactive rebuild when the
 * values they read change. Two modals send changes through the same controller: kararDialog
 * approves or rejects an active instruction, and ekleSheet collects and checks a new record.
 */
#include "app/modules/kres/views/yonetim/kres_saglik_view.h"

#include "app/core/page/page_refresh.h"
#include "app/core/format/app_format.h"
#include "app/core/format/app_input.h"
#include "app/core/page/load_combo.h"
#include "app/core/page/load_region.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_stat_card.h"
#include "app/core/ui/kit/app_components.h"
#include "app/modules/kres/controllers/cocuklar_controller.h"
#include "app/modules/kres/controllers/kres_saglik_controller.h"
#include "app/core/ui/components/app_multi_line_field.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "app/modules/kres/widgets/finans/finans_kit.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_kart_listesi.h"
#include "app/modules/kres/widgets/kres_kayit_kit.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/reactive/di.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"
#include "platform/reactive/rx.h"
#include "app/core/ui/components/text_editing_controller.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

using C = KresSaglikController;
using Ctl = std::shared_ptr<KresSaglikController>;

namespace {

// Log category given to the tasks started from both modals.
const QString kLog = QStringLiteral("kres.saglik");

// One tone per kind, used by the row icon, its badge and the count card, so a kind looks the same
// in all three. An unknown code gets the muted tone.
KartListe::Ton tipTonu(const QString &code)
{
    using KartListe::Ton;
    if (code == QLatin1String("ilac")) return {Ton::uyari};
    if (code == QLatin1String("boy_kilo")) return {Ton::bilgi};
    if (code == QLatin1String("ates")) return {Ton::tehlike};
    return {Ton::soluk};
}

// Fixes the tone now but resolves its colour on each call from the theme passed in, as the count
// cards expect a function and not a colour.
AppStil::ColorFn tipRengi(const QString &code)
{
    return [ton = tipTonu(code)](const AppThemeContext &t) { return ton.of(t); };
}

// Codes must match those in tipTonu; a kind added to one and not the other falls back to the heart
// here or to the muted tone there.
char32_t tipIkon(const QString &code)
{
    if (code == QLatin1String("ilac")) return Lucide::clipboardList;
    if (code == QLatin1String("boy_kilo")) return Lucide::chartBar;
    if (code == QLatin1String("ates")) return Lucide::triangleAlert;
    return Lucide::heart;
}

// A record: the kind's tile and badge, the child and the date, the note (two lines at most).
KartListe::Satir kayitSatiri(const KresSaglikKaydi &k)
{
    const QString tip = k.tur();
    KartListe::Satir s;
    s.id = k.id();
    // A record without a title of its own is headed by its kind's name.
    s.baslik = k.baslik().isEmpty() ? C::tipAdi(tip) : k.baslik();
    s.ikon = tipIkon(tip);
    s.ikonTonu = tipTonu(tip);
    // Reuses the icon's tone, so ikonTonu has to be set before this line.
    s.rozetler << KartListe::Rozet{C::tipAdi(tip), s.ikonTonu};
    // The name is optional and the date shares its line, so a record without a child's name shows
    // neither.
    if (k.cocukAdi()) s.altlar << *k.cocukAdi() + QStringLiteral(" • ") + k.tarih();
    if (const QString not_ = k.notu(); !not_.isEmpty()) s.altlar << not_;
    return s;
}

// The kind of the loaded record `id` (its delete names the kind's table).
QString yukluTip(const C &c, qint64 id)
{
    // value() is read only once the records have loaded. Before that, or when no record has this
    // id, the result falls through to "ilac".
    if (c.kayitlar.hasValue())
        for (const KresSaglikKaydi &k : c.kayitlar.value())
            if (k.id() == id) return k.tur();
    return QStringLiteral("ilac");
}

// The vaccines due in the next 30 days; their failure is said with a retry, never "none due".
QWidget *asiBolumu(Ctl c)
{
    // The lambda holds its own shared_ptr to the controller, so a rebuild or a retry click doesn't
    // depend on who else owns it.
    return new Reactive(nullptr, [c](Reactive &r) {
        const LoadPhase phase = c->asilar.phase();
        // Checked before the list is read, because an empty list removes the section and a failed
        // load would then look like no vaccines.
        if (phase == LoadPhase::error) {
            auto *row = new QHBoxLayout;
            row->setSpacing(AppGap::xs());
            auto *w = appSatirKutusu(row);
            row->addWidget(new GlyphIcon(Lucide::cloudOff, 16, [](const AppThemeContext &t) { return t.colors().danger.shade500; }, w));
            auto *text = appIkincilMetin(QStringLiteral("Aşı takvimi yüklenemedi: ") + c->asilar.error(), w);
            text->setWrap(true);
            row->addWidget(text, 1);
            auto *retry = new AppActionButton(QStringLiteral("Tekrar dene"), AppActionButton::Variant::text, w);
            // The reload is spawned on the controller, not tied to the button, which is part of
            // the content this Reactive replaces.
            QObject::connect(retry, &QAbstractButton::clicked, retry, [c] { c->spawn(c->asilariYukle()); });
            row->addWidget(retry);
            // The failure alone, without the section's title: it holds no vaccines to title.
            w->setObjectName(QStringLiteral("asiHatasi"));
            return r.set(w);
        }
        const QList<KresAsi> liste = c->yaklasanAsilar();
        // With nothing due the section sets no widget at all, so no empty card is left on the
        // page.
        if (liste.isEmpty()) return r.set(nullptr);
        auto *col = new QVBoxLayout;
        col->setSpacing(AppGap::xs());
        auto *w = appSatirKutusu(col);
        for (const auto &a : liste) {
            auto *row = new QHBoxLayout;
            row->setSpacing(AppGap::xs());
            row->addWidget(new GlyphIcon(Lucide::calendarCheck, 16, [](const AppThemeContext &t) { return t.colors().info.shade500; }, w));
            row->addWidget(appMetin(a.baslik(), [](const AppThemeContext &t) { return t.text().bodyMedium; }, false, w), 1);
            row->addWidget(appIkincilMetin(a.tarih(), w));
            col->addLayout(row);
        }
        // The count is the number of rows just built, so three vaccines give "Yaklaşan Aşılar
        // (3)".
        auto *card = new FinansSectionCard(QStringLiteral("Yaklaşan Aşılar (") + QString::number(liste.size()) + QLatin1Char(')'),
                                           Lucide::calendarCheck, w);
        card->setObjectName(QStringLiteral("yaklasanAsilar"));
        r.set(card);
    });
}

// Label for an instruction's kind. Medicine is the fallback, so an unrecognised code also reads
// "İlaç".
QString talimatTipi(const QString &tip)
{
    if (tip == QLatin1String("alerji")) return QStringLiteral("Alerji");
    if (tip == QLatin1String("beslenme")) return QStringLiteral("Beslenme");
    if (tip == QLatin1String("genel")) return QStringLiteral("Genel");
    return QStringLiteral("İlaç");
}

// Draws one instruction from the values in `t`; nothing in the card is reactive, so a new status
// shows only when the list around it is rebuilt. Optional lines are added only when they have
// text, and the decision buttons only while the status is "aktif".
QWidget *talimatKarti(Ctl c, const VeliSaglikTalimat &t)
{
    auto *inner = new QWidget;
    auto *col = new QVBoxLayout(inner);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppGap::xxsXs());
    auto *top = new QHBoxLayout;
    top->setSpacing(AppGap::xsSm());
    top->addWidget(appIkonKutusu(Lucide::clipboardList, [](const AppThemeContext &th) { return th.colors().primary.shade500; }, 36, inner), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppGap::hair());
    texts->addWidget(appMetin(t.baslik(), [](const AppThemeContext &th) { return th.text().titleSmall.withWeight(700); }, false, inner));
    // Either name may be missing. Trimming removes the joining space left over: a first name alone
    // gives "Ayşe " and then "Ayşe", and no name at all gives an empty string, which also drops
    // the bullet below.
    const QString veli = QString(t.veliAd().value_or(QString()) + QLatin1Char(' ') + t.veliSoyad().value_or(QString())).trimmed();
    texts->addWidget(appIkincilMetin(talimatTipi(t.tip()) + (veli.isEmpty() ? QString() : QStringLiteral(" • ") + veli), inner));
    top->addLayout(texts, 1);
    const QString d = t.durum();
    // The badge takes a finished colour, so the theme is read once here, unlike the icon and
    // buttons, which get functions of the theme.
    const AppThemeContext th(inner);
    // The last case catches "aktif" and any status not named here, so an unknown status also reads
    // "Beklemede", though it gets no buttons further down.
    const auto [rozet, renk] = d == QLatin1String("onaylandi")    ? std::pair(QStringLiteral("Onaylandı"), th.colors().success.shade500)
                               : d == QLatin1String("reddedildi") ? std::pair(QStringLiteral("Reddedildi"), th.colors().danger.shade500)
                               : d == QLatin1String("iptal")      ? std::pair(QStringLiteral("İptal"), th.colors().textSecondary)
                                                                  : std::pair(QStringLiteral("Beklemede"), th.colors().warning.shade500);
    auto *badge = new AppStatusBadge(rozet, renk, inner);
    badge->setObjectName(QStringLiteral("talimatDurumu"));
    top->addWidget(badge, 0, Qt::AlignTop);
    col->addLayout(top);
    // Collects the parts that are present and joins them on one line: a dose of 5ml at 08:00
    // without dates reads "Doz: 5ml • 08:00". With no parts the line is left out.
    QStringList detay;
    if (t.doz() && !t.doz()->isEmpty()) detay << QStringLiteral("Doz: ") + *t.doz();
    if (t.saat() && !t.saat()->isEmpty()) detay << *t.saat();
    if (t.baslangic()) detay << QStringLiteral("Başlangıç: ") + AppFormat::dateLong(*t.baslangic());
    if (t.bitis()) detay << QStringLiteral("Bitiş: ") + AppFormat::dateLong(*t.bitis());
    if (!detay.isEmpty()) col->addWidget(appIkincilMetin(detay.join(QStringLiteral(" • ")), inner));
    if (t.aciklama() && !t.aciklama()->isEmpty()) {
        auto *a = appIkincilMetin(*t.aciklama(), inner);
        a->setWrap(true);
        col->addWidget(a);
    }
    if (t.kurumNotu() && !t.kurumNotu()->isEmpty()) {
        auto *n = appIkincilMetin(QStringLiteral("Kurum notu: ") + *t.kurumNotu(), inner);
        n->setWrap(true);
        col->addWidget(n);
    }
    // Only an active instruction can be decided from here; approved, rejected and cancelled ones
    // show their badge alone.
    if (d == QLatin1String("aktif")) {
        auto *row = new QHBoxLayout;
        row->addStretch();
        // The card may be gone when a click is handled, so the dialog opens only if this pointer
        // is still set. The lambdas copy `t`, since the reference belongs to the list being drawn.
        QPointer<QWidget> ctx(inner);
        auto *reddet = new AppActionButton(QStringLiteral("Reddet"), AppActionButton::Variant::text, inner);
        reddet->setAccentFn([](const AppThemeContext &th) { return th.colors().danger.shade500; });
        QObject::connect(reddet, &QAbstractButton::clicked, reddet, [ctx, c, t] { if (ctx) KresSaglikView::kararDialog(ctx, c, t, false); });
        auto *onayla = new AppActionButton(QStringLiteral("Onayla"), AppActionButton::Variant::filled, inner);
        onayla->setAccentFn([](const AppThemeContext &th) { return th.colors().success.shade500; });
        QObject::connect(onayla, &QAbstractButton::clicked, onayla, [ctx, c, t] { if (ctx) KresSaglikView::kararDialog(ctx, c, t, true); });
        row->addWidget(reddet);
        row->addWidget(onayla);
        col->addLayout(row);
    }
    // `inner` was made without a parent; adding it to this box's layout hands it to the card, and
    // the caller's layout takes the card in turn.
    auto *card = new KresOutlinedBox;
    auto *wrap = new QVBoxLayout(card);
    wrap->setContentsMargins(AppGap::sm(), AppGap::xsSm(), AppGap::sm(), AppGap::xsSm());
    wrap->addWidget(inner);
    card->setObjectName(QStringLiteral("talimatKarti"));
    card->setAccessibleName(t.baslik());
    return card;
}

// The label used by both child pickers, on the page and in the add sheet. An absent or empty class
// name leaves the full name without a bullet.
QString cocukEtiketi(const CocukModel &m)
{
    return m.sinifAd() && !m.sinifAd()->isEmpty() ? m.fullName() + QStringLiteral(" • ") + *m.sinifAd() : m.fullName();
}

// Shows instructions for one child at a time. The picker stores the choice in the controller, and
// the Reactive below it reads that choice, so the two need no direct link.
QWidget *talimatBolumu(Ctl c)
{
    // May be null when no children controller is registered; the section then appears without its
    // picker.
    auto cocuklar = Di::findShared<CocuklarController>();
    auto *col = new QVBoxLayout;
    col->setSpacing(AppGap::xs());
    auto *w = appSatirKutusu(col);
    if (cocuklar) {
        // The selection is read back through the controller, so it outlives this widget. Retrying
        // here reloads the children, not the instructions.
        auto *secici = KayitKit::yukluCocukSecici(
            cocuklar->cocuklar, QStringLiteral("Çocuk seç"), [c] { return c->talimatCocukId(); },
            [c](const CocukModel &m) { c->talimatCocukSec(m.id()); }, [cocuklar] { cocuklar->retry(); }, &cocukEtiketi);
        secici->setObjectName(QStringLiteral("talimatCocuk"));
        col->addWidget(appSecimAlani(QStringLiteral("Çocuk seç"), secici, w));
        // The picker's children refresh with the page.
        PageRefresh::katil(w, std::weak_ptr<PageController>(cocuklar));
    }
    // Two layers: this Reactive follows which child is chosen, and the LoadRegion inside it shows
    // the loading, failed, empty or filled state of that child's instructions.
    col->addWidget(new Reactive(w, [c](Reactive &r) {
        // Returns before the load state is looked at, so the page asks for a child instead of
        // reporting an empty list.
        if (!c->talimatCocukId()) return r.set(appIkincilMetin(QStringLiteral("Talimatları görmek için bir çocuk seçin.")));
        LoadViews views;
        // Repeats the instruction load alone; the rest of the page is not reloaded.
        views.retry = [c] { c->spawn(c->talimatlariYukle()); };
        views.errorTitle = QStringLiteral("Talimatlar yüklenemedi");
        views.empty = [] { return appIkincilMetin(QStringLiteral("Bu çocuk için talimat yok.")); };
        r.set(LoadRegion::of<QList<VeliSaglikTalimat>>(nullptr, c->talimatlar, [c](const QList<VeliSaglikTalimat> &list) -> QWidget * {
            auto *box = new QWidget;
            auto *v = new QVBoxLayout(box);
            v->setContentsMargins(0, 0, 0, 0);
            v->setSpacing(AppGap::xs());
            for (const auto &t : list) v->addWidget(talimatKarti(c, t));
            return box;
        }, std::move(views)));
    }));
    auto *card = new FinansSectionCard(QStringLiteral("Veli Talimatları"), Lucide::clipboardList, w);
    card->setObjectName(QStringLiteral("veliTalimatlari"));
    return card;
}

// Stacks the sections in page order. Sections that start work of their own get the shared_ptr,
// while the simple bindings capture the raw pointer and rely on the view's m_c to hold the
// controller.
QWidget *govde(Ctl shared)
{
    C *c = shared.get();
    ScrollColumn body = makeScrollColumn(AppGap::smMd());
    QWidget *content = body.content;
    QVBoxLayout *col = body.column;
    // The total counts every loaded record, whatever the search or chip hides, and is 0 until the
    // load succeeds. The closing lambda tells the grid whether the records are there yet.
    col->addWidget(appStatIzgarasi(
        {{QStringLiteral("Toplam Kayıt"), Lucide::heart, [](const AppThemeContext &t) { return t.colors().primary.shade500; },
          QStringLiteral("saglikToplam"), appSayi([c] { return qint64(c->kayitlar.hasValue() ? c->kayitlar.value().size() : 0); })},
         {QStringLiteral("İlaç"), tipIkon(QStringLiteral("ilac")), tipRengi(QStringLiteral("ilac")), QStringLiteral("saglikIlac"),
          appSayi([c] { return c->sayiByTip(QStringLiteral("ilac")); })},
         {QStringLiteral("Boy / Kilo"), tipIkon(QStringLiteral("boy_kilo")), tipRengi(QStringLiteral("boy_kilo")), QStringLiteral("saglikBoyKilo"),
          appSayi([c] { return c->sayiByTip(QStringLiteral("boy_kilo")); })},
         {QStringLiteral("Ateş"), tipIkon(QStringLiteral("ates")), tipRengi(QStringLiteral("ates")), QStringLiteral("saglikAtes"),
          appSayi([c] { return c->sayiByTip(QStringLiteral("ates")); })}},
        [c] { return c->kayitlar.hasValue(); }, content));
    col->addWidget(asiBolumu(shared));
    col->addWidget(talimatBolumu(shared));
    // Search text and the chosen chip only change the controller; the list further down picks them
    // up through kayitlarFiltrelenmis().
    col->addWidget(appBagliArama(QStringLiteral("Çocuk veya kayıt başlığı…"), c->arama, [c](const QString &t) { c->setArama(t); }, content));
    col->addWidget(appBagliCipler([c] { return c->tip(); }, C::tipler(), [c](const QString &k) { c->setTip(k); }, content));
    const auto bos = [] {
        QWidget *e = new AppEmptyState(Lucide::heart, QStringLiteral("Kayıt yok"), QStringLiteral("Çocukların alerji, ilaç ve aşı bilgilerini ekleyin."));
        e->setObjectName(QStringLiteral("saglikBos"));
        return e;
    };
    // Takes two sources: kayitlar for the state of the load and the filtered list for the rows. On
    // delete, the kind is looked up as an argument, before sil() is entered, so the record is
    // still in the loaded list when yukluTip searches for it.
    col->addWidget(KayitKit::silinirListe<KresSaglikKaydi>(content, c->kayitlar, QStringLiteral("Sağlık kayıtları yüklenemedi"), [c] { c->retry(); }, bos,
                                       [shared] { return shared->kayitlarFiltrelenmis(); }, &kayitSatiri, QStringLiteral("sağlık kaydı"),
                                       [shared](qint64 id) { return shared->sil(id, yukluTip(*shared, id)); }, {},
                                       QStringLiteral("Sağlık kayıtları")));
    return appListeSonu(body);
}

// A measurement typed either way ("98,5", "98.5"), or the message under the field.
AppFormTextField *sayiAlani(TextEditingController *controller, const QString &label, QWidget *parent)
{
    // The helper returns a more general type, so the cast can give null; the validator is set only
    // when the field really is an AppFormTextField.
    auto *f = qobject_cast<AppFormTextField *>(appMetinAlani(controller, label, parent, Qt::ImhFormattedNumbersOnly));
    if (f)
        f->setValidator([](const QString &text) -> std::optional<QString> {
            // Empty text passes here, because whether a value is needed depends on the other
            // fields and is decided on save.
            if (text.trimmed().isEmpty()) return std::nullopt;
            const auto r = AppInput::measurement(text.trimmed());
            return r.ok() ? std::nullopt : std::optional<QString>(r.error);
        });
    return f;
}

// Uses the same parser and trimming as the validator, so text accepted there reads as a number
// here: "98,5" becomes 98.5. The result is empty when the text can't be read, so callers must
// check it or validate first.
std::optional<double> sayi(const QString &text)
{
    return AppInput::measurement(text.trimmed()).value;
}

} // namespace

// Uses the registered controller; the other constructor lets the caller supply one.
KresSaglikView::KresSaglikView(QWidget *parent) : KresSaglikView(Di::findShared<KresSaglikController>(), parent) {}

// The base is initialised before m_c, so govde(c) gets its copy while `c` is still set; the move
// into m_c comes after. The body therefore can't use m_c while it is being built.
KresSaglikView::KresSaglikView(Ctl c, QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Sağlık Takibi"),
                        .subtitle = QStringLiteral("Sağlık kayıtları ve ölçümler"),
                        .body = govde(c),
                        .fab = new AppFab(Lucide::plus, QStringLiteral("Sağlık Kaydı"), {})},
                       parent),
      m_c(std::move(c))
{
    setObjectName(QStringLiteral("kresSaglikView"));
    auto ctl = m_c;
    // The add button was created with an empty handler; this call supplies its action, opening the
    // sheet, together with the page's reload.
    appSayfaKisayollari(this, fab(), [this, ctl] { ekleSheet(this, ctl); }, [ctl] { ctl->retry(); });
}

// One dialog serves both answers: `onay` picks the title, sentence, button and the status sent. It
// closes only after the controller reports success; otherwise it stays open with the note intact.
void KresSaglikView::kararDialog(QWidget *context, Ctl c, const VeliSaglikTalimat &t, bool onay)
{
    // `t` is captured by value because the caller's reference need not last as long as the modal's
    // content.
    AdaptiveModal::open(context, onay ? QStringLiteral("Talimatı Onayla") : QStringLiteral("Talimatı Reddet"), [c, t, onay](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("talimatKarar"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        auto *cumle = appIkincilMetin(QLatin1Char('"') + t.baslik() + QLatin1Char('"')
                                + (onay ? QStringLiteral(" talimatını onaylıyorsunuz.") : QStringLiteral(" talimatını reddediyorsunuz.")),
                            body);
        cumle->setWrap(true);
        v->addWidget(cumle);
        // Starts from the note already stored, so sending without editing keeps it. Being a child
        // of the body, it lives as long as the form.
        auto *not_ = new TextEditingController(t.kurumNotu().value_or(QString()), body);
        v->addWidget(new AppMultiLineField(not_, QStringLiteral("Kurum notu (opsiyonel)"), QStringLiteral("Veliye iletilecek not"), 3,
                                                         std::nullopt, body));
        const QString etiket = onay ? QStringLiteral("Onayla") : QStringLiteral("Reddet");
        auto *gonder = new AppActionButton(etiket, AppActionButton::Variant::filled, body);
        gonder->setAccentFn(onay ? AppStil::ColorFn([](const AppThemeContext &th) { return th.colors().success.shade500; })
                                 : AppStil::ColorFn([](const AppThemeContext &th) { return th.colors().danger.shade500; }));
        gonder->setExpanding(true);
        const qint64 id = t.id();
        v->addWidget(gonder);
        // Off and saying so from the press until the answer: a second press sends nothing.
        const auto gonderiliyor = [gonder, etiket](bool busy) {
            const QString text = busy ? QStringLiteral("Gönderiliyor…") : etiket;
            gonder->setLabel(text);
            gonder->setAccessibleName(text);
            gonder->setEnabled(!busy);
        };
        QObject::connect(gonder, &QAbstractButton::clicked, body, [body, c, id, onay, not_, gonderiliyor] {
            // Busy is tracked per instruction id, so this also stops a second dialog opened for
            // the same instruction.
            if (c->kararlar.peekBusy(id)) return;
            // A note of nothing but spaces trims to empty and is passed as no note, not as empty
            // text.
            const QString n = not_->text().trimmed();
            gonderiliyor(true);
            // The coroutine lambda captures nothing and takes everything as parameters. Parameters
            // are copied into the coroutine's frame, while captures would live in this temporary
            // lambda and be gone after the first suspension.
            spawnDetached([](QPointer<QWidget> guard, Ctl c, qint64 id, bool onay, std::optional<QString> n,
                             std::function<void(bool)> gonderiliyor) -> QCoro::Task<> {
                const QString durum = onay ? QStringLiteral("onaylandi") : QStringLiteral("reddedildi");
                const bool ok = co_await c->talimatDurumGuncelle(durum, id, n);
                // The modal may have been closed during the wait. The button is then gone too, and
                // gonderiliyor holds a plain pointer to it, so nothing after this may run.
                if (!guard) co_return;
                if (ok) AdaptiveModal::close(guard);
                else gonderiliyor(false);
            }(QPointer<QWidget>(body), c, id, onay, n.isEmpty() ? std::nullopt : std::optional<QString>(n), gonderiliyor), kLog);
        });
        return body;
    });
}

// Opens the form for a new record. The form's state lives in shared pointers and in text
// controllers owned by the body; saving checks the input, fills a C::Yeni with the chosen kind's
// fields only and hands it to the controller.
void KresSaglikView::ekleSheet(QWidget *context, Ctl c)
{
    auto cocuklar = Di::findShared<CocuklarController>();
    // Every record needs a child, so without the children controller the sheet doesn't open.
    if (!cocuklar) return;
    AdaptiveModal::open(context, QStringLiteral("Sağlık Kaydı Ekle"), [c, cocuklar](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("saglikFormu"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        // Held by shared_ptr because this builder returns long before the user picks or saves, and
        // the lambdas need the same value. The kind alone is an Rx, since the visible fields and
        // the note's label follow it; child and date are just read on save.
        auto cocuk = std::make_shared<std::optional<CocukModel>>();
        auto tip = std::make_shared<Rx<QString>>(QStringLiteral("ilac"));
        auto tarih = std::make_shared<QDate>(QDate::currentDate());
        auto *ilacAdi = new TextEditingController(QString(), body);
        auto *doz = new TextEditingController(QString(), body);
        auto *boy = new TextEditingController(QString(), body);
        auto *kilo = new TextEditingController(QString(), body);
        auto *ates = new TextEditingController(QString(), body);
        auto *not_ = new TextEditingController(QString(), body);
        // Unlike the page's picker, the choice stays in the form and doesn't change whose
        // instructions the page shows.
        auto *secici = KayitKit::yukluCocukSecici(
            cocuklar->cocuklar, QStringLiteral("Çocuk Seç"), [cocuk] { return *cocuk ? std::optional<qint64>((*cocuk)->id()) : std::nullopt; },
            [cocuk](const CocukModel &m) { *cocuk = m; }, [cocuklar] { cocuklar->retry(); }, &cocukEtiketi);
        v->addWidget(appSecimAlani(QStringLiteral("Çocuk Seç"), secici, body));
        // Leaves out the first entry of C::tipler(), which only the filter chips offer, so the
        // order of that list matters here. The starting value must be among those that remain.
        v->addWidget(appSecimAlani(QStringLiteral("Kayıt Tipi"), C::tipler().mid(1), tip->peek(), [tip](const QString &k) { *tip = k; }, body));
        // The fields of the chosen kind; what was typed in the others stays for a switch back.
        auto *ilacAlanlari = new QWidget(body);
        {
            auto *l = new QVBoxLayout(ilacAlanlari);
            l->setContentsMargins(0, 0, 0, 0);
            l->setSpacing(AppGap::xsSm());
            l->addWidget(appMetinAlani(ilacAdi, QStringLiteral("İlaç adı"), ilacAlanlari));
            l->addWidget(appMetinAlani(doz, QStringLiteral("Doz (örn. 1x1, 5ml)"), ilacAlanlari));
        }
        auto *olcuAlanlari = new QWidget(body);
        auto *boyAlani = sayiAlani(boy, QStringLiteral("Boy (cm)"), olcuAlanlari);
        auto *kiloAlani = sayiAlani(kilo, QStringLiteral("Kilo (kg)"), olcuAlanlari);
        {
            auto *l = new QHBoxLayout(olcuAlanlari);
            l->setContentsMargins(0, 0, 0, 0);
            l->setSpacing(AppGap::xs());
            l->addWidget(boyAlani, 1);
            l->addWidget(kiloAlani, 1);
        }
        auto *atesAlani = sayiAlani(ates, QStringLiteral("Ateş (°C, 30-45)"), body);
        v->addWidget(ilacAlanlari);
        v->addWidget(olcuAlanlari);
        v->addWidget(atesAlani);
        // Changing the kind rebuilds this field with another label. The typed text survives
        // because its controller belongs to the body, not to the field.
        auto *notAlani = new Reactive(body, [tip, not_](Reactive &r) {
            r.set(appCokSatirliAlan(not_, (*tip)() == QLatin1String("ilac") ? QStringLiteral("Açıklama") : QStringLiteral("Not"), 3, nullptr));
        });
        v->addWidget(notAlani);
        // Runs once at the start and again whenever the kind changes, so the form opens with the
        // medicine fields, matching the initial "ilac". Each of the three kinds shows exactly one
        // group.
        effect(body, [tip, ilacAlanlari, olcuAlanlari, atesAlani] {
            const QString t = (*tip)();
            ilacAlanlari->setVisible(t == QLatin1String("ilac"));
            olcuAlanlari->setVisible(t == QLatin1String("boy_kilo"));
            atesAlani->setVisible(t == QLatin1String("ates"));
        });
        v->addWidget(finansDatePicker(*tarih, [tarih](QDate d) { *tarih = d; }, QStringLiteral("Tarih"), body));
        const AppSheetButonlari b = appSheetButonlari(body);
        v->addLayout(b.row);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        // Copies the shared pointers and widget pointers, so the handler sees the latest choices.
        // Each failed check returns with the sheet still open and its input untouched.
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            const auto eksik = [](const QString &m) { AppToast::warning(m, {.title = QStringLiteral("Eksik bilgi")}); };
            const QString t = tip->peek();
            // Tested first because the next line dereferences the child for its id and name.
            if (!*cocuk) return eksik(QStringLiteral("Çocuk seçimi zorunludur."));
            // Only the branch for the chosen kind adds to this, so text left in hidden fields is
            // never saved.
            C::Yeni f{.cocukId = (*cocuk)->id(), .cocukAdi = (*cocuk)->fullName(), .tip = t, .tarih = *tarih};
            if (t == QLatin1String("ilac")) {
                if (ilacAdi->text().trimmed().isEmpty()) return eksik(QStringLiteral("İlaç adı zorunludur."));
                f.ilacAdi = ilacAdi->text().trimmed();
                f.doz = doz->text().trimmed();
                f.aciklama = not_->text().trimmed();
            } else if (t == QLatin1String("boy_kilo")) {
                const QString boyT = boy->text().trimmed(), kiloT = kilo->text().trimmed();
                // One of the two is enough; a blank one is left unset below.
                if (boyT.isEmpty() && kiloT.isEmpty()) return eksik(QStringLiteral("Boy veya kilo değerlerinden biri zorunludur."));
                // Typed values are read as numbers; what cannot be read is refused under its field.
                const bool boyOk = boyAlani->validate(), kiloOk = kiloAlani->validate();
                if (!boyOk || !kiloOk) return;
                // The dereference relies on the validation above having accepted this text. With
                // height "98,5" and weight blank, boyCm becomes 98.5 and kiloKg isn't assigned.
                if (!boyT.isEmpty()) f.boyCm = *sayi(boyT);
                if (!kiloT.isEmpty()) f.kiloKg = *sayi(kiloT);
                f.notMetni = not_->text().trimmed();
            } else {
                // Takes any kind not handled above. The range check needs the number itself, so
                // the text is parsed directly: "38,5" passes as 38.5, 30 and 45 are both allowed,
                // and 29.9 or unreadable text gives the warning.
                const std::optional<double> derece = sayi(ates->text());
                if (!derece || *derece < 30 || *derece > 45) return eksik(QStringLiteral("Geçerli bir ateş derecesi girin (30-45)."));
                f.derece = *derece;
                f.notMetni = not_->text().trimmed();
            }
            // Has to come before the next line, where c->ekle() is called while the arguments are
            // evaluated; a second press during a running add would otherwise start another.
            if (c->eklemeIslemi.peekBusy()) return;
            // `f` is moved away here and must not be read afterwards. The helper receives the body
            // and buttons along with the running add.
            appFormuKaydet(body, b, c->ekle(std::move(f)), kLog);
        });
        return body;
    });
}
