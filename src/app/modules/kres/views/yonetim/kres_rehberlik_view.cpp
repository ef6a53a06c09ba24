/*
 * Builds the page of guidance notes and its add form around one shared controller. Category and
 * search text go into the controller, and the list shows the notes it filters by them; the
 * confidentiality notice stands apart from both. Saving the form validates it, packs the fields
 * into a C::Yeni and starts the controller's ekle, with appFormuKaydet handling the running task
 * for the form. The children in the form's picker come from another controller, whose failures and
 * refresh are attached to this page.
 */
#include "app/modules/kres/views/yonetim/kres_rehberlik_view.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_yerlesim.h"

#include "app/core/page/load_combo.h"
#include "app/core/page/page_refresh.h"
#include "app/core/page/load_notice.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_stat_card.h"
#include "app/core/ui/kit/app_components.h"
#include "app/modules/kres/controllers/cocuklar_controller.h"
#include "app/modules/kres/controllers/kres_rehberlik_controller.h"
#include "app/modules/kres/widgets/finans/finans_kit.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_kart_listesi.h"
#include "app/modules/kres/widgets/kres_kayit_kit.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/reactive/di.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/components/app_action_button.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using C = KresRehberlikController;
using Ctl = std::shared_ptr<KresRehberlikController>;

namespace {

const QString kLog = QStringLiteral("kres.rehberlik");

// Each of these six codes has its own tone, and any other code falls to soluk. The result colours
// the tile and the badge alike, so a new category needs only one branch here.
KartListe::Ton kategoriTonu(const QString &code)
{
    using KartListe::Ton;
    if (code == QLatin1String("davranis")) return {Ton::uyari};
    if (code == QLatin1String("sosyal")) return {Ton::bilgi};
    if (code == QLatin1String("aile")) return {Ton::ikincil};
    if (code == QLatin1String("uyum")) return {Ton::birincil};
    if (code == QLatin1String("ozel_durum")) return {Ton::tehlike};
    if (code == QLatin1String("yonlendirme")) return {Ton::basari};
    return {Ton::soluk};
}

// The notice that the notes are confidential, above the search field whatever the list holds.
QWidget *gizlilikUyari(QWidget *parent)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(AppGap::sm(), AppGap::xsSm(), AppGap::sm(), AppGap::xsSm());
    row->setSpacing(AppGap::xs());
    auto *w = new KresOutlinedBox(parent);
    w->setLayout(row);
    w->setObjectName(QStringLiteral("rehberlikGizlilik"));
    // A function of the theme and not a fixed colour: icon and text both resolve it from the theme
    // they are given, so they stay in the same shade.
    const auto info = [](const AppThemeContext &t) { return t.colors().info.shade500; };
    // Aligned to the top so that the icon stays beside the first line when the text wraps onto
    // several.
    row->addWidget(new GlyphIcon(Lucide::shieldCheck, 18, info, w), 0, Qt::AlignTop);
    auto *text = appMetin(QStringLiteral("Bu notlar gizlidir, yalnızca kreş yönetimi ve rehberlik öğretmeni tarafından görüntülenebilir."), [info](const AppThemeContext &t) { return t.text().bodySmall.withWeight(600).withColor(info(t)); }, false, w);
    // Without wrapping, the long sentence would ask for its full width on one line. The stretch
    // below lets the text take what the icon leaves.
    text->setWrap(true);
    row->addWidget(text, 1);
    return w;
}

// A note: the category's tile and badge, the child and the date, the text wrapped below.
KartListe::Satir notSatiri(const KresRehberlikNotu &n)
{
    // The category code; C::kategoriAdi turns it into the label on the badge.
    const QString kategori = n.kategori();
    KartListe::Satir k;
    k.id = n.id();
    // Only an absent title becomes a dash; a present but empty one is left as it is.
    k.baslik = n.baslik().value_or(QStringLiteral("-"));
    k.ikon = Lucide::bookOpen;
    k.ikonTonu = kategoriTonu(kategori);
    // Takes the tone from the tile, so ikonTonu must be set before this line or the badge would
    // get a default one.
    k.rozetler << KartListe::Rozet{C::kategoriAdi(kategori), k.ikonTonu};
    // A note without a child name shows "-" before the bullet, so the date keeps its place.
    k.altlar << n.cocukAdi().value_or(QStringLiteral("-")) + QStringLiteral(" • ") + n.tarih();
    // A note with no text gets no extra part, rather than one holding an empty line.
    if (!n.icerik().isEmpty()) {
        KartListe::Ek e;
        e.satirlar << KayitKit::kisaMetin(n.icerik());
        e.cerceve = false;
        k.ek = e;
    }
    return k;
}

QWidget *govde(Ctl shared)
{
    // Most callbacks below capture this bare pointer, which does not own the controller. They rely
    // on an owner elsewhere, such as the view's m_c or the list callbacks that hold shared.
    C *c = shared.get();
    ScrollColumn body = makeScrollColumn(AppGap::smMd());
    QWidget *content = body.content;
    QVBoxLayout *col = body.column;
    // The total counts the loaded notes whatever the filter shows. Two of the categories have a
    // tile: of 10 notes with 4 "davranis" and 3 "sosyal", the other 3 appear only in the total.
    // The last callback tells the grid whether there are notes to count.
    col->addWidget(appStatIzgarasi(
        {{QStringLiteral("Toplam Not"), Lucide::bookOpen, [](const AppThemeContext &t) { return t.colors().primary.shade500; },
          QStringLiteral("rehberlikToplam"), appSayi([c] { return qint64(c->notlar.hasValue() ? c->notlar.value().size() : 0); })},
         {QStringLiteral("Davranış"), Lucide::triangleAlert, [](const AppThemeContext &t) { return t.colors().warning.shade500; },
          QStringLiteral("rehberlikDavranis"), appSayi([c] { return c->sayiByKategori(QStringLiteral("davranis")); })},
         {QStringLiteral("Sosyal"), Lucide::heart, [](const AppThemeContext &t) { return t.colors().info.shade500; },
          QStringLiteral("rehberlikSosyal"), appSayi([c] { return c->sayiByKategori(QStringLiteral("sosyal")); })}},
        [c] { return c->notlar.hasValue(); }, content));
    // The children serve only the form's picker: their failure shows here too.
    if (auto cocuklar = Di::findShared<CocuklarController>())
        col->addWidget(LoadNotice::banner(content, {{cocuklar->cocuklar, QStringLiteral("Çocuklar yüklenemedi"), [cocuklar] { cocuklar->retry(); }}}));
    col->addWidget(gizlilikUyari(content));
    // Field and controller are tied both ways: the text starts from arama and each change goes
    // back through setArama, which is what notlarFiltrelenmis() can then filter by.
    col->addWidget(appBagliArama(QStringLiteral("Çocuk, başlık veya içerik…"), c->arama, [c](const QString &t) { c->setArama(t); }, content));
    // The selected chip is read through a callback and not passed as a value, so the strip can ask
    // the controller again after a change.
    col->addWidget(appBagliCipler([c] { return c->seciliKategori(); }, C::kategoriler(), [c](const QString &k) { c->setKategori(k); }, content));
    // Declared as QWidget * so that the lambda returns the base type. Each call makes a new
    // widget.
    const auto bos = [] {
        QWidget *e = new AppEmptyState(Lucide::bookOpen, QStringLiteral("Henüz not yok"),
                                       QStringLiteral("Çocukların gelişimi için rehberlik notları ekleyin.\nNotlar sadece kreş yönetimi tarafından görüntülenir."));
        e->setObjectName(QStringLiteral("rehberlikBos"));
        return e;
    };
    // notlar supplies the loading state and the error, notlarFiltrelenmis() the rows to draw. A
    // deletion hands sil the note's id, which stays right however the filter has reordered or
    // shortened the list.
    col->addWidget(KayitKit::silinirListe<KresRehberlikNotu>(content, c->notlar, QStringLiteral("Rehberlik notları yüklenemedi"), [c] { c->retry(); }, bos,
                                       [shared] { return shared->notlarFiltrelenmis(); }, &notSatiri, QStringLiteral("not"),
                                       [shared](qint64 id) { return shared->sil(id); }, {}, QStringLiteral("Rehberlik notları")));
    return appListeSonu(body);
}

} // namespace

// Uses the registered controller; the other constructor lets a caller supply its own and does all
// the work.
KresRehberlikView::KresRehberlikView(QWidget *parent) : KresRehberlikView(Di::findShared<KresRehberlikController>(), parent) {}

// Base first, then m_c: govde(c) has its own copy of the pointer by the time c is moved. The add
// button gets no action here, as this is not yet a finished object; it is connected in the
// constructor body.
KresRehberlikView::KresRehberlikView(Ctl c, QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Rehberlik Notları"),
                        .subtitle = QStringLiteral("Çocuk gelişim notları"),
                        .body = govde(c),
                        .fab = new AppFab(Lucide::plus, QStringLiteral("Not Ekle"), {})},
                       parent),
      m_c(std::move(c))
{
    setObjectName(QStringLiteral("kresRehberlikView"));
    // The parameter was moved from, so the copy comes from m_c. The lambdas below own this copy
    // and do not need to read the member.
    auto ctl = m_c;
    // Adding goes through the same ekleSheet for the button and for the page's shortcuts, and the
    // last lambda reloads the notes.
    appSayfaKisayollari(this, fab(), [this, ctl] { ekleSheet(this, ctl); }, [ctl] { ctl->retry(); });
    // The children of the sheet's picker, read as the page opened, reload with it.
    PageRefresh::katil(this, std::weak_ptr<PageController>(Di::findShared<CocuklarController>()));
}

// Needs no instance: the widget to open over and the controller both come from the caller.
void KresRehberlikView::ekleSheet(QWidget *context, Ctl c)
{
    auto cocuklar = Di::findShared<CocuklarController>();
    // Without the children's controller the picker would have no source and no note could pass the
    // check on save, so nothing opens.
    if (!cocuklar) return;
    AdaptiveModal::open(context, QStringLiteral("Rehberlik Notu"), [c, cocuklar](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("rehberlikFormu"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        // These three values outlive the builder: the pickers write into them later and the save
        // handler reads them. The child starts empty, which the save check treats as not chosen.
        auto cocuk = std::make_shared<std::optional<CocukModel>>();
        // The category preselected in the picker, and so the one saved if the user leaves it
        // alone.
        auto kategori = std::make_shared<QString>(QStringLiteral("davranis"));
        // Fixed when the form opens; a form left open past midnight keeps the earlier date until
        // the user changes it.
        auto tarih = std::make_shared<QDate>(QDate::currentDate());
        // Both text controllers belong to body, so they go when the form does and need no delete.
        auto *baslik = new TextEditingController(QString(), body);
        auto *icerik = new TextEditingController(QString(), body);
        // Reads the choice as an id but stores the full model, because the new note carries the
        // child's name too. Until a child is picked the id is nullopt.
        auto *secici = KayitKit::yukluCocukSecici(
            cocuklar->cocuklar, QStringLiteral("Çocuk *"), [cocuk] { return *cocuk ? std::optional<qint64>((*cocuk)->id()) : std::nullopt; },
            [cocuk](const CocukModel &m) { *cocuk = m; }, [cocuklar] { cocuklar->retry(); });
        v->addWidget(appSecimAlani(QStringLiteral("Çocuk *"), secici, body));
        // The first category entry serves the page's chips and is skipped here: with entries A, B
        // and C, the form offers B and C.
        v->addWidget(appSecimAlani(QStringLiteral("Kategori"), C::kategoriler().mid(1), *kategori,
                                   [kategori](const QString &k) { *kategori = k; }, body));
        v->addWidget(appMetinAlani(baslik, QStringLiteral("Başlık"), body));
        v->addWidget(appCokSatirliAlan(icerik, QStringLiteral("İçerik / Gözlem"), 5, body));
        v->addWidget(finansDatePicker(*tarih, [tarih](QDate d) { *tarih = d; }, QStringLiteral("Tarih"), body));
        const AppSheetButonlari b = appSheetButonlari(body);
        v->addLayout(b.row);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        // Tied to body, so no press can arrive after the form is gone. The lambda copies the
        // shared pointers and reads their values only when pressed, so it sees the latest choices.
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            const QString baslikT = baslik->text().trimmed();
            // The child and the title are required; the text may stay empty, and notSatiri then
            // leaves its part out. Failing the check shows a message and keeps the form open.
            if (!*cocuk || baslikT.isEmpty()) {
                AppToast::error(QStringLiteral("Çocuk seçimi ve başlık zorunludur."), {.title = QStringLiteral("Eksik bilgi")});
                return;
            }
            // peekBusy stops a repeated press from adding the same note twice while the first save
            // still runs.
            if (c->eklemeIslemi.peekBusy()) return;
            // Dereferencing cocuk relies on the check above. The fields are named in the order in
            // which Yeni declares them, as C++ requires.
            C::Yeni yeni{.cocukId = (*cocuk)->id(),
                         .cocukAdi = (*cocuk)->fullName(),
                         .baslik = baslikT,
                         .icerik = icerik->text().trimmed(),
                         .kategori = *kategori,
                         .tarih = *tarih};
            // ekle is called here and its task handed to appFormuKaydet together with the form and
            // its buttons; yeni is moved and must not be read afterwards.
            appFormuKaydet(body, b, c->ekle(std::move(yeni)), kLog);
        });
        return body;
    });
}
