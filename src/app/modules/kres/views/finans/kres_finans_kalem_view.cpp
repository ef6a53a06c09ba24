/*
 * Builds the page that lists one month's income or expense entries, with its add sheet and CSV
 * copy. The subclasses at the end supply a controller and a Metinler, whose gelir flag picks the
 * colours, glyphs, supplier field and message tone. Month, search text and category go into the
 * controller through its setters, while the totals, breakdown card and rows are read back from it
 * by closures. A new entry runs from ekleSheet() through the field checks to ekle(), and a deleted
 * one goes to sil().
 */
#include "app/modules/kres/views/finans/kres_finans_kalem_view.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_yerlesim.h"

#include "app/core/ui/kit/app_components.h"
#include "app/core/ui/kit/app_stat_card.h"
#include "app/core/page/load_notice.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/modules/kres/controllers/kres_finans_kalem_controller.h"
#include "app/modules/kres/controllers/kres_gelir_controller.h"
#include "app/modules/kres/controllers/kres_gider_controller.h"
#include "app/modules/kres/views/finans/kres_finans_sayfa.h"
#include "app/modules/kres/widgets/finans/finans_kit.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_kart_listesi.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/reactive/di.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"
#include "app/core/ui/components/text_editing_controller.h"

#include <QApplication>
#include <QClipboard>
#include <QVBoxLayout>

namespace {

const QString kLog = QStringLiteral("kres.finans.kalem");

// Returns a function instead of a colour, so the shade is looked up in the theme context it is
// called with. The cycle has five steps: bars 0 and 5 are both primary, and bar 4 reaches the
// default branch as danger.
AppStil::ColorFn renkDongusu(int i)
{
    switch (i % 5) {
    case 0: return [](const AppThemeContext &t) { return t.colors().primary.shade500; };
    case 1: return [](const AppThemeContext &t) { return t.colors().info.shade500; };
    case 2: return [](const AppThemeContext &t) { return t.colors().success.shade500; };
    case 3: return [](const AppThemeContext &t) { return t.colors().warning.shade500; };
    default: return [](const AppThemeContext &t) { return t.colors().danger.shade500; };
    }
}

// Accent of the total tile. The add button and the sheet's save button set the same danger shade
// for expenses on their own, so a change here has to be repeated there.
AppStil::ColorFn vurgu(bool gelir)
{
    if (gelir) return [](const AppThemeContext &t) { return t.colors().primary.shade500; };
    return [](const AppThemeContext &t) { return t.colors().danger.shade500; };
}

// An entry; an automatic collection is not deleted here, so its row carries no deletable id.
KartListe::Satir satiri(const KresFinansKalemController &c, bool gelir, const KresFinansKalem &s)
{
    const bool oto = s.otomatik();
    // A missing date contributes an empty text, so the category and the separator are still shown.
    QString alt = c.kategoriAdi(s.kategori()) + QStringLiteral(" • ") + s.tarih.value_or(QString());
    if (oto) alt += QStringLiteral(" • otomatik tahsilat");
    // The sign of the id tells the two kinds apart: manual entry 42 is passed as 42, automatic
    // entry 42 as -42. Code that takes an id back from a row has to allow for that.
    return KayitKit::finansSatiri(oto ? -s.id : s.id, s.baslik(), alt, s.tutar,
                        gelir ? Lucide::wallet : Lucide::download, {gelir ? KartListe::Ton::basari : KartListe::Ton::tehlike}, gelir);
}

QWidget *kategoriKarti(std::shared_ptr<KresFinansKalemController> c)
{
    // Each run builds the card from scratch, so no bar or colour is carried over from the previous
    // month. The closure holds its own share of the controller.
    return new Reactive(nullptr, [c](Reactive &r) {
        // Beside the list, so only while it shows the entries it sums up.
        const auto dagilim = c->kayitlar.phase() == LoadPhase::data ? c->kategoriDagilim() : QList<QPair<QString, double>>{};
        // Loading, a failed load and a month without entries all end here, since the list is left
        // empty outside the data phase. The empty widget replaces the card of the earlier run.
        if (dagilim.isEmpty()) {
            r.set(new QWidget);
            r.setVisible(false);
            return;
        }
        // An earlier run may have hidden the Reactive, and setting new content alone would not
        // undo that.
        r.setVisible(true);
        auto *col = new QWidget;
        auto *v = new QVBoxLayout(col);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xs());
        // The first amount is the scale for all bars, so kategoriDagilimi() has to return the
        // largest category first. With 4000 and 1000, both rows are measured against 4000.
        const double enBuyuk = dagilim.first().second;
        for (int i = 0; i < dagilim.size(); ++i)
            v->addWidget(kategoriBarRow(c->kategoriAdi(dagilim.at(i).first), dagilim.at(i).second, enBuyuk, renkDongusu(i)));
        auto *card = new FinansSectionCard(QStringLiteral("Kategori Dağılımı"), Lucide::chartPie, col);
        card->setObjectName(QStringLiteral("kategoriDagilimi"));
        r.set(card);
    });
}

QWidget *govde(std::shared_ptr<KresFinansKalemController> shared, const KresFinansKalemView::Metinler &m)
{
    // Closures that capture only this raw pointer do not keep the controller alive; m_c in the
    // view and the closures holding `shared` do.
    KresFinansKalemController *c = shared.get();
    ScrollColumn body = makeScrollColumn(AppGap::sm());
    QWidget *content = body.content;
    QVBoxLayout *col = body.column;
    // The tiles take closures instead of finished texts, so the figures can be read again after a
    // change. The last closure tells the grid whether there is a loaded value to show. The count
    // comes from satirlar(), whereas the list further down shows filtrelenmis().
    col->addWidget(appStatIzgarasi(
        {{m.toplamEtiketi, m.gelir ? Lucide::wallet : Lucide::download, vurgu(m.gelir), QStringLiteral("kalemToplam"),
          [c] { return FinansUtils::formatTL(c->toplam()); }},
         {QStringLiteral("Kayıt Sayısı"), Lucide::list,
          m.gelir ? AppStil::ColorFn([](const AppThemeContext &t) { return t.colors().info.shade500; })
                  : AppStil::ColorFn([](const AppThemeContext &t) { return t.colors().warning.shade500; }),
          QStringLiteral("kalemSayisi"), [c] { return QString::number(c->satirlar().size()); }}},
        [c] { return c->kayitlar.hasValue(); }, content));
    // Day 1 exists in every month, so the date is valid whatever the period. Note the argument
    // order of setDonem(): picking March 2025 calls it with 3, then 2025.
    auto *secici = new AppMonthStrip(QDate(c->yil.peek(), c->ay.peek(), 1), [c](QDate d) { c->setDonem(d.month(), d.year()); }, {}, content);
    // Carries the period back from the controller to the strip, so the strip also follows a month
    // that was set elsewhere. The constructor argument above covers only the starting month.
    effect(secici, [c, secici] { secici->setMonth(QDate(c->yil(), c->ay(), 1)); });
    col->addWidget(secici);
    col->addWidget(new AppAramaCubugu(m.aramaIpucu, c->arama.peek(), [c](const QString &t) { c->setArama(t); }, content));
    // The chips get the full category list, including the first entry that the add sheet leaves
    // out.
    col->addWidget(appBagliCipler([c] { return c->kategori(); }, c->kategoriler(),
                                 [c](const QString &k) { c->setKategori(k); }, content));
    col->addWidget(kategoriKarti(shared));
    const auto bos = [m] { return new AppEmptyState(Lucide::inbox, m.bosBaslik, m.bosMesaj); };
    // Rows pass through satiri(), so the id that reaches sil() is the one chosen there. Both the
    // row builder and the delete closure hold a share of the controller. m may be gone by the time
    // they run, hence the copied gelir flag.
    col->addWidget(KayitKit::silinirListe<KresFinansKalem>(content, c->kayitlar, m.hataBasligi, [c] { c->retry(); }, bos,
                                       [shared] { return shared->filtrelenmis(); },
                                       [shared, gelir = m.gelir](const KresFinansKalem &s) { return satiri(*shared, gelir, s); }, m.silKelime,
                                       [shared](qint64 id) { return shared->sil(id); }, {}, m.baslik));
    return appListeSonu(body);
}

AppIconButton *csvDugmesi(std::shared_ptr<KresFinansKalemController> c)
{
    auto *b = new AppIconButton(Lucide::copy, QStringLiteral("CSV Kopyala"), 20, 40);
    b->setAccessibleName(QStringLiteral("CSV Kopyala"));
    // The button is the connection's context, so the closure and its share of the controller go
    // away with the button.
    QObject::connect(b, &QAbstractButton::clicked, b, [c] { KresFinansKalemView::csvKopyala(*c); });
    return b;
}

} // namespace

// The base page is built before m_c, so csvDugmesi() and govde() copy c while it still holds the
// controller. The move into m_c empties c afterwards, which is why the body below works with m_c.
KresFinansKalemView::KresFinansKalemView(std::shared_ptr<KresFinansKalemController> c, Metinler m, QWidget *parent)
    : KresPageScaffold({.title = m.baslik,
                        .subtitle = m.altBaslik,
                        .actions = {csvDugmesi(c)},
                        .body = govde(c, m),
                        .fab = new AppFab(Lucide::plus, m.fab, {})},
                       parent),
      m_c(std::move(c))
{
    setObjectName(QStringLiteral("kresFinansKalemView"));
    // Income keeps the button's default look; only the expense page swaps the accent and the
    // glyph.
    if (auto *f = qobject_cast<AppActionButton *>(fab()); f && !m.gelir) {
        f->setAccentFn([](const AppThemeContext &t) { return t.colors().danger.shade500; });
        f->setGlyph(Lucide::download);
    }
    auto ctl = m_c;
    // AppFab was created with an empty handler because the add sheet needs this page as its
    // context, and the page is usable as a widget only once the base is constructed. m is captured
    // by value, as the parameter ends with the constructor.
    appSayfaKisayollari(this, fab(), [this, ctl, m] { ekleSheet(this, ctl, m); }, [ctl] { ctl->retry(); });
}

void KresFinansKalemView::csvKopyala(KresFinansKalemController &c)
{
    // Without loaded entries nothing is copied, so the clipboard keeps what it had and no success
    // message appears.
    if (!LoadNotice::ready(c.kayitlar, c)) return;
    QApplication::clipboard()->setText(c.csvUret());
    AppToast::success(QString::number(c.satirlar().size()) + QStringLiteral(" kayıt panoya kopyalandı."),
                      {.title = QStringLiteral("Kopyalandı")});
}

void KresFinansKalemView::ekleSheet(QWidget *context, std::shared_ptr<KresFinansKalemController> c, const Metinler &m)
{
    // c and m are copied into the closure because the sheet stays open after this function
    // returns, while m is only a reference to the caller's texts.
    AdaptiveModal::open(context, m.ekleBaslik, [c, m](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("kalemEkleSheet"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::sm());
        // The text controllers are children of body and are freed with the sheet. tedarikci is
        // created for income too, but gets a field only for expenses.
        auto *aciklama = new TextEditingController(QString(), body);
        auto *tutar = new TextEditingController(QString(), body);
        auto *tedarikci = new TextEditingController(QString(), body);
        // Category and date sit in shared pointers because the pickers write them and the save
        // handler reads them later, after this closure has returned.
        auto kategori = std::make_shared<QString>(c->tur().varsayilanKategori);
        auto tarih = std::make_shared<QDate>(QDate::currentDate());
        v->addWidget(appMetinAlani(aciklama, QStringLiteral("Açıklama"), body));
        AppFormTextField *tutarAlani = FinansSayfa::tutarAlani(tutar, QStringLiteral("Tutar (₺)"), true, body);
        v->addWidget(tutarAlani);
        if (!m.gelir) v->addWidget(appMetinAlani(tedarikci, QStringLiteral("Tedarikçi (opsiyonel)"), body));
        // mid(1) drops the first entry, which serves the filter chips only. An empty choice is
        // ignored, so *kategori keeps its last value, at first varsayilanKategori.
        v->addWidget(appSecimAlani(QStringLiteral("Kategori"), c->kategoriler().mid(1), *kategori,
                                   [kategori](const QString &k) { if (!k.isEmpty()) *kategori = k; }, body));
        v->addWidget(finansDatePicker(*tarih, [tarih](QDate d) { *tarih = d; }, QStringLiteral("Tarih"), body));
        const AppSheetButonlari b = appSheetButonlari(body);
        if (!m.gelir) b.kaydet->setAccentFn([](const AppThemeContext &t) { return t.colors().danger.shade500; });
        v->addLayout(b.row);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        // Checks run in the order description, readable amount, positive amount. Each failure
        // returns early, leaving the sheet open with its input.
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            const QString baslik = aciklama->text().trimmed();
            // The expense page says it as an error, the income page as a warning.
            const auto uyar = [&m](const QString &mesaj, const QString &baslik) {
                if (m.gelir)
                    AppToast::warning(mesaj, {.title = baslik});
                else
                    AppToast::error(mesaj, {.title = baslik});
            };
            if (baslik.isEmpty()) {
                uyar(QStringLiteral("Lütfen açıklama girin."), QStringLiteral("Eksik bilgi"));
                return;
            }
            const std::optional<double> t = FinansSayfa::oku(tutarAlani);
            if (!t) return;   // the field says what it could not read
            // okuMetin() limits only percentages to a range, so an amount of zero or less that
            // parses correctly has to be stopped here.
            if (*t <= 0) {
                uyar(QStringLiteral("Tutar 0'dan büyük olmalı."), QStringLiteral("Geçersiz tutar"));
                return;
            }
            KresFinansKalemController::Form f{.baslik = baslik, .tutar = *t, .kategori = *kategori, .tarih = *tarih};
            // For income the supplier is left at the form's default, since no field was shown for
            // it.
            if (!m.gelir) f.tedarikci = tedarikci->text().trimmed();
            appFormuKaydet(body, b, c->ekle(std::move(f)), kLog);
        });
        return body;
    });
}

KresFinansKalemView::Metinler KresGelirView::metinler()
{
    // Designated initialisers must follow the declaration order in Metinler, and a text left out
    // silently becomes an empty string.
    return {.baslik = QStringLiteral("Gelir Yönetimi"),
            .altBaslik = QStringLiteral("Tahsilat ve gelir kayıtları"),
            .fab = QStringLiteral("Gelir Ekle"),
            .ekleBaslik = QStringLiteral("Gelir Ekle"),
            .toplamEtiketi = QStringLiteral("Bu Dönem Gelir"),
            .aramaIpucu = QStringLiteral("Başlık, açıklama veya çocuk adı…"),
            .bosBaslik = QStringLiteral("Gelir bulunamadı"),
            .bosMesaj = QStringLiteral("Bu dönem için kayıtlı gelir yok.\nFAB ile yeni gelir ekleyebilirsiniz."),
            .silKelime = QStringLiteral("gelir"),
            .hataBasligi = QStringLiteral("Gelirler yüklenemedi"),
            .gelir = true};
}

// metinler() is static, so it can be called while the base is still waiting for its arguments.
KresGelirView::KresGelirView(QWidget *parent)
    : KresFinansKalemView(Di::findShared<KresGelirController>(), metinler(), parent)
{
    // Replaces the general object name set by the base constructor, so lookups must use this one.
    setObjectName(QStringLiteral("kresGelirView"));
}

KresFinansKalemView::Metinler KresGiderView::metinler()
{
    // gelir = false has to be stated, because the member defaults to true and the page would
    // otherwise take the income branches.
    return {.baslik = QStringLiteral("Gider Yönetimi"),
            .altBaslik = QStringLiteral("Aylık gider kalemleri"),
            .fab = QStringLiteral("Gider Ekle"),
            .ekleBaslik = QStringLiteral("Gider Ekle"),
            .toplamEtiketi = QStringLiteral("Bu Dönem Gider"),
            .aramaIpucu = QStringLiteral("Başlık, tedarikçi veya açıklama…"),
            .bosBaslik = QStringLiteral("Gider bulunamadı"),
            .bosMesaj = QStringLiteral("Bu dönem için kayıtlı gider yok.\nFAB ile yeni gider ekleyebilirsiniz."),
            .silKelime = QStringLiteral("gider"),
            .hataBasligi = QStringLiteral("Giderler yüklenemedi"),
            .gelir = false};
}

KresGiderView::KresGiderView(QWidget *parent)
    : KresFinansKalemView(Di::findShared<KresGiderController>(), metinler(), parent)
{
    setObjectName(QStringLiteral("kresGiderView"));
}
