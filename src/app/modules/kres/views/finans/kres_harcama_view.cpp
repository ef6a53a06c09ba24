/*
 * Builds the page on which one month's purchases are summed, filtered, added, inspected and
 * deleted, around a single KresHarcamaController. The month strip, search box, chips and sort menu
 * write to the controller through its setters, and the figures and the list read back from it
 * through lambdas, so these widgets keep no rows of their own. Opening a row looks its record up
 * again in the controller's current rows and passes it to the detail sheet; the add sheet checks
 * its fields and hands a Form to ekle. Di has to be able to supply the controller before the view
 * is constructed, because parts of the page are built before the view's own member is set.
 */
#include "app/modules/kres/views/finans/kres_harcama_view.h"
#include "app/core/ui/kit/app_yerlesim.h"

#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_stat_card.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_components.h"
#include "app/core/ui/kit/app_siralama_menusu.h"
#include "app/modules/kres/controllers/kres_harcama_controller.h"
#include "app/modules/kres/views/finans/kres_finans_sayfa.h"
#include "app/modules/kres/widgets/finans/finans_kit.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_kart_listesi.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/reactive/di.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/components/app_action_button.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Both sheets pass this tag on: the add sheet when it saves, the detail sheet when the status
// changes.
const QString kLog = QStringLiteral("kres.finans.harcama");

// Gives the tone that a row's tile and its badge share. A key without a line here, an empty one
// included, falls through to uyari, so a newly introduced status looks like a warning until it is
// listed.
KartListe::Ton durumTonu(const QString &durum)
{
    using KartListe::Ton;
    if (durum == QLatin1String("onaylandi")) return {Ton::bilgi};
    if (durum == QLatin1String("odendi")) return {Ton::basari};
    if (durum == QLatin1String("reddedildi")) return {Ton::tehlike};
    if (durum == QLatin1String("iptal")) return {Ton::soluk};
    return {Ton::uyari};
}

// A purchase: the status's tile and badge, the category and date, the amount out; Enter opens it.
KartListe::Satir satiri(const KresHarcama &s)
{
    const QString &durum = s.durum;
    // A purchase without a category is labelled as "diger"; one without a date leaves nothing
    // after the bullet.
    const QString alt = KresHarcamaController::kategoriAdi(s.kategori.value_or(QStringLiteral("diger"))) + QStringLiteral(" • ") +
                        s.tarih.value_or(QString());
    KartListe::Satir k = KayitKit::finansSatiri(s.id, s.baslik(), alt, s.tutar, Lucide::fileText, durumTonu(durum), false);
    k.rozetler << KartListe::Rozet{KresHarcamaController::durumAdi(durum), durumTonu(durum)};
    // The word must match the label of the menu entry built in eylemler, since menuAdlari
    // announces that entry for the row.
    k.eylemAdi = QStringLiteral("Detay");
    k.menuAdlari << k.eylemAdi;
    return k;
}

// A painted row carries no purchase, just its id and texts, so these actions have to find the
// record behind it when they run.
KartListesi::Eylemler eylemler(std::shared_ptr<KresHarcamaController> c, QPointer<QWidget> ctx)
{
    KartListesi::Eylemler e;
    // Id and title must both match, which tells apart rows that share an id. If the purchase has
    // left the filtered rows or changed its title since the row was painted, nothing matches and
    // the action does nothing.
    e.birincil = [c, ctx](const KartListe::Satir &k) {
        for (const KresHarcama &s : c->satirlar())
            if (s.id == k.id && s.baslik() == k.baslik) {
                // ctx turns null when its widget is destroyed, so an action arriving late opens no
                // sheet.
                if (ctx) KresHarcamaView::detaySheet(ctx, c, s);
                return;
            }
    };
    // The lambda captures a copy of birincil, so this assignment must come after the one above.
    // Taken earlier, the copy would be an empty std::function, and calling that throws.
    e.menu = [ac = e.birincil](const KartListe::Satir &k) { return QList<KartListe::Girdi>{{QStringLiteral("Detay"), [ac, k] { ac(k); }}}; };
    return e;
}

// The list's callbacks hold the shared pointer, while the figures and filters use the raw pointer
// taken from it and rely on the controller outliving them.
QWidget *govde(std::shared_ptr<KresHarcamaController> shared)
{
    KresHarcamaController *c = shared.get();
    ScrollColumn body = makeScrollColumn(AppGap::sm());
    QWidget *content = body.content;
    QVBoxLayout *col = body.column;
    // The record count uses satirlar(), the same rows the list below reads, so the two agree under
    // whatever filter is set. The last lambda reports whether the records hold a value yet.
    col->addWidget(appStatIzgarasi(
        {{QStringLiteral("Bu Dönem Harcama"), Lucide::wallet, [](const AppThemeContext &t) { return t.colors().primary.shade500; },
          QStringLiteral("harcamaToplam"), [c] { return FinansUtils::formatTL(c->toplam()); }},
         {QStringLiteral("Kayıt Sayısı"), Lucide::list, [](const AppThemeContext &t) { return t.colors().info.shade500; },
          QStringLiteral("harcamaSayisi"), [c] { return QString::number(c->satirlar().size()); }},
         {QStringLiteral("Bekleyen"), Lucide::clock, [](const AppThemeContext &t) { return t.colors().warning.shade500; },
          QStringLiteral("harcamaBekleyen"), [c] { return QString::number(c->bekleyenSayisi()); }}},
        [c] { return c->kayitlar.hasValue(); }, content));
    // peek supplies the starting month, and the effect below takes care of later changes. The
    // callback passes the month first and the year second, the reverse of QDate's order: 1 March
    // 2025 becomes setDonem(3, 2025).
    auto *secici = new AppMonthStrip(QDate(c->yil.peek(), c->ay.peek(), 1), [c](QDate d) { c->setDonem(d.month(), d.year()); }, {}, content);
    // Reading yil() and ay() inside the effect makes it run again when either changes, so the
    // strip also follows a period set elsewhere. Day 1 exists in each month, which keeps the date
    // valid.
    effect(secici, [c, secici] { secici->setMonth(QDate(c->yil(), c->ay(), 1)); });
    col->addWidget(secici);
    // The box starts with the search text the controller already holds, so a filter still in force
    // is visible when the page is built.
    col->addWidget(new AppAramaCubugu(QStringLiteral("Açıklama, tedarikçi…"), c->arama.peek(),
                                       [c](const QString &t) { c->setArama(t); }, content));
    // The selected chip is read from the controller and a tap goes back through the setter, so the
    // controller stays the one place where the filter is kept.
    col->addWidget(appBagliCipler([c] { return c->kategori(); }, KresHarcamaController::kategoriler(),
                                 [c](const QString &k) { c->setKategori(k); }, content));
    col->addWidget(appBagliCipler([c] { return c->durum(); }, KresHarcamaController::durumlar(),
                                 [c](const QString &k) { c->setDurum(k); }, content));
    const auto bos = [] {
        return new AppEmptyState(Lucide::inbox, QStringLiteral("Harcama bulunamadı"),
                                 QStringLiteral("Bu dönem için kayıtlı harcama yok.\nFAB ile yeni harcama ekleyebilirsiniz."));
    };
    col->addWidget(KayitKit::silinirListe<KresHarcama>(content, c->kayitlar, QStringLiteral("Harcamalar yüklenemedi"), [c] { c->retry(); }, bos,
                                       [shared] { return shared->satirlar(); }, &satiri, QStringLiteral("harcama"),
                                       [shared](qint64 id) { return shared->sil(id); }, eylemler(shared, QPointer<QWidget>(content)),
                                       QStringLiteral("Harcamalar")));
    return appListeSonu(body);
}

} // namespace

// siralama() is read inside the builder, so a new order rebuilds the menu with the right entry
// selected.
QWidget *KresHarcamaView::siralamaDugmesi(std::shared_ptr<KresHarcamaController> c, QWidget *parent)
{
    return new Reactive(parent, [c](Reactive &r) {
        r.set(new AppSiralamaMenusu(c->siralama(), KresHarcamaController::siralamalar(),
                                    [c](const QString &k) { c->setSiralama(k); }));
    });
}

// The base class is initialised before m_c, so the sort button and the body cannot use the member
// and ask Di themselves. Each lookup has to return the same controller, or the shortcuts would
// reload a different one from the one on screen.
KresHarcamaView::KresHarcamaView(QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Harcamalar"),
                        .subtitle = QStringLiteral("Detaylı harcama kalemleri"),
                        .actions = {siralamaDugmesi(Di::findShared<KresHarcamaController>())},
                        .body = govde(Di::findShared<KresHarcamaController>()),
                        .fab = new AppFab(Lucide::plus, QStringLiteral("Harcama Ekle"), {})},
                       parent),
      m_c(Di::findShared<KresHarcamaController>())
{
    setObjectName(QStringLiteral("kresHarcamaView"));
    auto ctl = m_c;
    // The add button was created with an empty callback, so it gets its action here, together with
    // the page's reload.
    appSayfaKisayollari(this, fab(), [this, ctl] { ekleSheet(this, ctl); }, [ctl] { ctl->retry(); });
}

// The builder returns before the user types anything. Whatever the save handler needs later
// therefore lives in controllers owned by the body or in shared pointers.
void KresHarcamaView::ekleSheet(QWidget *context, std::shared_ptr<KresHarcamaController> c)
{
    AdaptiveModal::open(context, QStringLiteral("Harcama Ekle"), [c](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("harcamaEkleSheet"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::sm());
        auto *baslik = new TextEditingController(QString(), body);
        auto *tutar = new TextEditingController(QString(), body);
        auto *tedarikci = new TextEditingController(QString(), body);
        auto *aciklama = new TextEditingController(QString(), body);
        auto kategori = std::make_shared<QString>(QStringLiteral("egitim_malzemesi"));
        auto tarih = std::make_shared<QDate>(QDate::currentDate());
        v->addWidget(appMetinAlani(baslik, QStringLiteral("Başlık"), body));
        AppFormTextField *tutarAlani = FinansSayfa::tutarAlani(tutar, QStringLiteral("Tutar (₺)"), true, body);
        v->addWidget(tutarAlani);
        v->addWidget(appMetinAlani(tedarikci, QStringLiteral("Tedarikçi (opsiyonel)"), body));
        // mid(1) drops the first entry, which the page's filter chips keep, so it cannot be chosen
        // for a new purchase. An empty key is ignored and the previous category stays.
        v->addWidget(appSecimAlani(QStringLiteral("Kategori"), KresHarcamaController::kategoriler().mid(1), *kategori,
                                   [kategori](const QString &k) { if (!k.isEmpty()) *kategori = k; }, body));
        v->addWidget(appCokSatirliAlan(aciklama, QStringLiteral("Açıklama (opsiyonel)"), 3, body));
        v->addWidget(finansDatePicker(*tarih, [tarih](QDate d) { *tarih = d; }, QStringLiteral("Tarih"), body));
        const AppSheetButonlari b = appSheetButonlari(body);
        v->addLayout(b.row);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            const QString t = baslik->text().trimmed();
            const bool tutarYazili = !tutar->text().trimmed().isEmpty();
            // oku runs just when something was typed. Unreadable text then stops the save with the
            // message under the field and no toast, while a blank amount goes on to the check
            // below.
            const std::optional<double> miktar = tutarYazili ? FinansSayfa::oku(tutarAlani) : std::nullopt;
            if (tutarYazili && !miktar) return;   // the field says what it could not read
            // A blank title, a missing amount and an amount of 0 or less share this toast; the
            // sheet stays open with what was entered.
            if (t.isEmpty() || !miktar || *miktar <= 0) {
                AppToast::error(QStringLiteral("Açıklama ve geçerli tutar gerekli."));
                return;
            }
            KresHarcamaController::Form f{.baslik = t,
                                          .tutar = *miktar,
                                          .kategori = *kategori,
                                          .tedarikci = tedarikci->text().trimmed(),
                                          .aciklama = aciklama->text().trimmed(),
                                          .tarih = *tarih};
            appFormuKaydet(body, b, c->ekle(std::move(f)), kLog);
        });
        return body;
    });
}

// The builder captures the row by value, because the caller's reference points at a row of the
// controller's list. The sheet therefore shows the purchase as it was when opened.
void KresHarcamaView::detaySheet(QWidget *context, std::shared_ptr<KresHarcamaController> c, const KresHarcama &row)
{
    const QString baslik = row.baslikMetni.value_or(QStringLiteral("Harcama Detayı"));
    AdaptiveModal::open(context, baslik, [c, row](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("harcamaDetaySheet"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        // The fixed label width lines the values up in one column. Capturing by reference works
        // because the lambda is called just while the sheet is being built.
        const auto satirEkle = [&](const QString &etiket, const QString &deger) {
            auto *h = new QHBoxLayout;
            auto *e = appIkincilMetin(etiket, body);
            e->setFixedWidth(96);
            h->addWidget(e);
            h->addWidget(appMetin(deger, [](const AppThemeContext &t) { return t.text().bodyMedium; }, false, body), 1);
            v->addLayout(h);
        };
        satirEkle(QStringLiteral("Tutar"), FinansUtils::formatTL(row.tutar));
        satirEkle(QStringLiteral("Kategori"), row.kategori ? KresHarcamaController::kategoriAdi(*row.kategori) : QString());
        satirEkle(QStringLiteral("Tarih"), row.tarih.value_or(QStringLiteral("-")));
        // Supplier and description get a line when they hold text, unlike the date above, which
        // shows a dash when missing.
        if (!row.tedarikci.isEmpty()) satirEkle(QStringLiteral("Tedarikçi"), row.tedarikci);
        if (const QString a = row.aciklama.value_or(QString()); !a.isEmpty()) satirEkle(QStringLiteral("Açıklama"), a);
        v->addWidget(appMetin(QStringLiteral("Durum"), [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700); }, false, body));
        const QString durum = row.durum;
        const qint64 id = row.id;
        // The callback runs after the builder has returned, so it captures its own id and a shared
        // reference to the controller.
        FinansSayfa::durumSecimi(v, body, durum, KresHarcamaController::durumlar(),
                                 [c, id](QString k) { return c->durumGuncelle(id, std::move(k)); }, kLog);
        return body;
    });
}
