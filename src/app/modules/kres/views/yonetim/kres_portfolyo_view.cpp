/*
 * Builds the portfolio page and the form that adds to it, both on one shared controller. Search
 * text and the chosen kind are written to the controller, and the list shows the filtered entries
 * it gives back, while the total is taken from the loaded list. The form keeps its choices in
 * shared values, checks them on save and passes a filled C::Yeni to the controller's ekle. A
 * second controller supplies the children for the form's picker, so its errors and its refresh are
 * tied to the page too.
 */
#include "app/modules/kres/views/yonetim/kres_portfolyo_view.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_yerlesim.h"

#include "app/core/page/load_combo.h"
#include "app/core/page/page_refresh.h"
#include "app/core/page/load_notice.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_stat_card.h"
#include "app/core/ui/kit/app_components.h"
#include "app/modules/kres/controllers/cocuklar_controller.h"
#include "app/modules/kres/controllers/kres_portfolyo_controller.h"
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

using C = KresPortfolyoController;
using Ctl = std::shared_ptr<KresPortfolyoController>;

namespace {

const QString kLog = QStringLiteral("kres.portfolyo");

// "basari" and "not" share a tone, and "gozlem" has no branch of its own: it gets soluk together
// with unknown codes.
KartListe::Ton tipTonu(const QString &code)
{
    using KartListe::Ton;
    if (code == QLatin1String("basari") || code == QLatin1String("not")) return {Ton::uyari};
    if (code == QLatin1String("sanat")) return {Ton::ikincil};
    if (code == QLatin1String("foto")) return {Ton::bilgi};
    if (code == QLatin1String("rapor")) return {Ton::birincil};
    return {Ton::soluk};
}

// The stat tiles ask this function as well as the rows, so a kind has the same glyph in both
// places. An unknown code gets the folder, which is also the glyph of the total.
char32_t tipIkon(const QString &code)
{
    if (code == QLatin1String("gozlem")) return Lucide::eye;
    if (code == QLatin1String("basari")) return Lucide::star;
    if (code == QLatin1String("sanat")) return Lucide::sparkles;
    if (code == QLatin1String("foto")) return Lucide::camera;
    if (code == QLatin1String("rapor")) return Lucide::fileText;
    if (code == QLatin1String("not")) return Lucide::pencil;
    return Lucide::folder;
}

// An entry: the kind's tile, the kind, child and date, the description wrapped, the area of development.
KartListe::Satir kayitSatiri(const KresPortfolyoKaydi &k)
{
    // This is the code, which picks glyph and tone; the reader sees the label that C::tipAdi makes
    // from it.
    const QString tip = k.tur();
    KartListe::Satir s;
    s.id = k.id();
    // The dash covers only an absent title. One that is present but empty is shown as it is.
    s.baslik = k.baslik().value_or(QStringLiteral("-"));
    s.ikon = tipIkon(tip);
    s.ikonTonu = tipTonu(tip);
    // An absent child name becomes "-", so the line always has its three parts in the same order.
    s.altlar << C::tipAdi(tip) + QStringLiteral(" • ") + k.cocukAdi().value_or(QStringLiteral("-")) + QStringLiteral(" • ") + k.tarih();
    const QString &aciklama = k.aciklama();
    // An absent area becomes an empty string, so one isEmpty test covers both absent and blank.
    const QString alan = k.gelisimAlani().value_or(QString());
    // The extra part is attached only if it will hold a line; an entry with neither description
    // nor area stays a plain row.
    if (!aciklama.isEmpty() || !alan.isEmpty()) {
        KartListe::Ek e;
        if (!aciklama.isEmpty()) e.satirlar << KayitKit::kisaMetin(aciklama);
        if (!alan.isEmpty()) e.satirlar << QStringLiteral("✨ ") + alan;
        e.cerceve = false;
        s.ek = e;
    }
    return s;
}

QWidget *govde(Ctl shared)
{
    // Lambdas that capture c hold a bare pointer and do not keep the controller alive; the view's
    // m_c and the copies of shared in the list's callbacks do. A callback that may outlive the
    // page should capture shared.
    C *c = shared.get();
    ScrollColumn body = makeScrollColumn(AppGap::smMd());
    QWidget *content = body.content;
    QVBoxLayout *col = body.column;
    // The total is the size of kayitlar, not of the filtered rows below. Only three kinds have a
    // tile, so the tiles need not add up: with 10 entries, 4 "gozlem", 2 "basari" and 1 "foto",
    // the other 3 show only in the total.
    col->addWidget(appStatIzgarasi(
        {{QStringLiteral("Toplam Kayıt"), Lucide::folder, [](const AppThemeContext &t) { return t.colors().primary.shade500; },
          QStringLiteral("portfolyoToplam"), appSayi([c] { return qint64(c->kayitlar.hasValue() ? c->kayitlar.value().size() : 0); })},
         {QStringLiteral("Gözlem"), tipIkon(QStringLiteral("gozlem")), [](const AppThemeContext &t) { return t.colors().textTertiary; },
          QStringLiteral("portfolyoGozlem"), appSayi([c] { return c->sayiByTip(QStringLiteral("gozlem")); })},
         {QStringLiteral("Başarı"), tipIkon(QStringLiteral("basari")), [](const AppThemeContext &t) { return t.colors().warning.shade500; },
          QStringLiteral("portfolyoBasari"), appSayi([c] { return c->sayiByTip(QStringLiteral("basari")); })},
         {QStringLiteral("Foto"), tipIkon(QStringLiteral("foto")), [](const AppThemeContext &t) { return t.colors().info.shade500; },
          QStringLiteral("portfolyoFoto"), appSayi([c] { return c->sayiByTip(QStringLiteral("foto")); })}},
        [c] { return c->kayitlar.hasValue(); }, content));
    // The children serve only the form's picker: their failure shows here too.
    if (auto cocuklar = Di::findShared<CocuklarController>())
        col->addWidget(LoadNotice::banner(content, {{cocuklar->cocuklar, QStringLiteral("Çocuklar yüklenemedi"), [cocuklar] { cocuklar->retry(); }}}));
    // The text is kept in the controller's arama, where the filtered list can use it, and not just
    // in the field.
    col->addWidget(appBagliArama(QStringLiteral("Çocuk veya başlık…"), c->arama, [c](const QString &t) { c->setArama(t); }, content));
    // The chips show the whole of C::tipler(), including the first entry that the form leaves out.
    col->addWidget(appBagliCipler([c] { return c->seciliTip(); }, C::tipler(), [c](const QString &k) { c->setTip(k); }, content));
    // A factory and not a widget, so each call gives the list a new empty state to own.
    const auto bos = [] {
        QWidget *e = new AppEmptyState(Lucide::folder, QStringLiteral("Kayıt yok"),
                                       QStringLiteral("Çocuğun gelişimini takip için gözlem, başarı ve foto ekleyin."));
        e->setObjectName(QStringLiteral("portfolyoBos"));
        return e;
    };
    // Two sources feed the list: kayitlar carries the load and its failure, kayitlarFiltrelenmis()
    // the rows. Deleting passes only the row's id to sil, so it does not depend on the row's
    // position under the current filter.
    col->addWidget(KayitKit::silinirListe<KresPortfolyoKaydi>(content, c->kayitlar, QStringLiteral("Portfolyo yüklenemedi"), [c] { c->retry(); }, bos,
                                       [shared] { return shared->kayitlarFiltrelenmis(); }, &kayitSatiri, QStringLiteral("kayıt"),
                                       [shared](qint64 id) { return shared->sil(id); }, {}, QStringLiteral("Portfolyo")));
    return appListeSonu(body);
}

} // namespace

KresPortfolyoView::KresPortfolyoView(QWidget *parent) : KresPortfolyoView(Di::findShared<KresPortfolyoController>(), parent) {}

// The body is built from c before c is moved into m_c, since the base comes first. The add button
// starts with an empty handler because the view does not exist yet at that point; the constructor
// body wires it.
KresPortfolyoView::KresPortfolyoView(Ctl c, QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Portfolyo"),
                        .subtitle = QStringLiteral("Çocuk portfolyoları"),
                        .body = govde(c),
                        .fab = new AppFab(Lucide::plus, QStringLiteral("Kayıt Ekle"), {})},
                       parent),
      m_c(std::move(c))
{
    setObjectName(QStringLiteral("kresPortfolyoView"));
    // A copy for the lambdas, so they share ownership of the controller instead of reaching
    // through the view; c is already empty here.
    auto ctl = m_c;
    // The button and the page shortcuts are given the same two actions: open the form, and reload
    // the entries. The children's controller joins the refresh below through a weak pointer, so
    // this page does not keep it alive.
    appSayfaKisayollari(this, fab(), [this, ctl] { ekleSheet(this, ctl); }, [ctl] { ctl->retry(); });
    // The children of the sheet's picker, read as the page opened, reload with it.
    PageRefresh::katil(this, std::weak_ptr<PageController>(Di::findShared<CocuklarController>()));
}

// Static, with the controller passed in, so the form can be opened over any widget and does not
// need the view.
void KresPortfolyoView::ekleSheet(QWidget *context, Ctl c)
{
    auto cocuklar = Di::findShared<CocuklarController>();
    // An entry cannot be saved without a child, so with no source of children the form does not
    // open at all.
    if (!cocuklar) return;
    // The builder captures both controllers by value, so they stay alive for as long as the form's
    // callbacks hold them.
    AdaptiveModal::open(context, QStringLiteral("Portfolyo Kaydı"), [c, cocuklar](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("portfolyoFormu"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        // The chosen values sit behind shared pointers because the field callbacks write them and
        // the save handler reads them after this builder has returned. References to locals would
        // dangle. An empty optional means that no child has been picked.
        auto cocuk = std::make_shared<std::optional<CocukModel>>();
        // The picker starts on this code, so a form saved without touching it is stored as
        // "gozlem".
        auto tip = std::make_shared<QString>(QStringLiteral("gozlem"));
        // first() needs a non-empty list, so C::gelisimAlanlari() must keep at least one area.
        auto alan = std::make_shared<QString>(C::gelisimAlanlari().first());
        // Today as of opening the form, not of saving it.
        auto tarih = std::make_shared<QDate>(QDate::currentDate());
        // Parented to body, so the text controllers are freed with the form and their raw pointers
        // last as long as the save handler that uses them.
        auto *baslik = new TextEditingController(QString(), body);
        auto *aciklama = new TextEditingController(QString(), body);
        // The whole model is kept because saving needs the child's name as well as the id. The
        // picker also gets a retry, so a failed load of the children can be repeated without
        // leaving the form.
        auto *secici = KayitKit::yukluCocukSecici(
            cocuklar->cocuklar, QStringLiteral("Çocuk *"), [cocuk] { return *cocuk ? std::optional<qint64>((*cocuk)->id()) : std::nullopt; },
            [cocuk](const CocukModel &m) { *cocuk = m; }, [cocuklar] { cocuklar->retry(); });
        v->addWidget(appSecimAlani(QStringLiteral("Çocuk *"), secici, body));
        // mid(1) drops the first entry of the list that the page's chips show in full, so it
        // cannot be chosen as an entry's kind.
        v->addWidget(appSecimAlani(QStringLiteral("Kayıt Tipi"), C::tipler().mid(1), *tip, [tip](const QString &k) { *tip = k; }, body));
        v->addWidget(appMetinAlani(baslik, QStringLiteral("Başlık"), body));
        QList<AppSecenek> alanlar;
        // Label and value are the same string, so the area is saved as the text the user sees.
        for (const QString &a : C::gelisimAlanlari()) alanlar.append({a, a});
        v->addWidget(appSecimAlani(QStringLiteral("Gelişim Alanı"), alanlar, *alan, [alan](const QString &k) { *alan = k; }, body));
        v->addWidget(appCokSatirliAlan(aciklama, QStringLiteral("Açıklama / Gözlem"), 4, body));
        v->addWidget(finansDatePicker(*tarih, [tarih](QDate d) { *tarih = d; }, QStringLiteral("Tarih"), body));
        const AppSheetButonlari b = appSheetButonlari(body);
        v->addLayout(b.row);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        // body is the context object, so the connection ends with the form. [=] copies the shared
        // pointers, which keeps the chosen values alive until then.
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            const QString baslikT = baslik->text().trimmed();
            // A title of spaces alone counts as missing, since it was trimmed above. The early
            // return leaves the form open with everything typed still in it.
            if (!*cocuk || baslikT.isEmpty()) {
                AppToast::error(QStringLiteral("Çocuk seçimi ve başlık zorunludur."), {.title = QStringLiteral("Eksik bilgi")});
                return;
            }
            // A second press while an entry is being added is dropped here, before ekle could be
            // started again.
            if (c->eklemeIslemi.peekBusy()) return;
            // The child may be dereferenced because the check above has returned without one.
            // Designated initialisers must follow the order in which Yeni declares its fields.
            C::Yeni yeni{.cocukId = (*cocuk)->id(),
                         .cocukAdi = (*cocuk)->fullName(),
                         .baslik = baslikT,
                         .tip = *tip,
                         .aciklama = aciklama->text().trimmed(),
                         .gelisimAlani = *alan,
                         .tarih = *tarih};
            appFormuKaydet(body, b, c->ekle(std::move(yeni)), kLog);
        });
        return body;
    });
}
