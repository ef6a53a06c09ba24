/*
 * Lists the contracts under their figures, search and two rows of filter chips, and adds, edits,
 * restates or deletes them through sheets and row actions. The controller holds the rows and
 * filters; the page reads them through callbacks, and satiri turns each contract into a card. The
 * edit sheet works on copies of the contract's values, so nothing reaches the controller until the
 * save handler has checked the fields and packed them into one Kayit. The children for the sheet's
 * picker are a load of their own, requested both when the sheet opens and when the page is
 * refreshed.
 */
#include "app/modules/kres/views/finans/kres_sozlesme_view.h"
#include "app/core/ui/kit/app_yerlesim.h"

#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_stat_card.h"
#include "app/core/page/load_notice.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_components.h"
#include "app/modules/kres/controllers/kres_sozlesme_controller.h"
#include "app/modules/kres/views/finans/kres_finans_sayfa.h"
#include "app/core/ui/kit/app_switch.h"
#include "app/modules/kres/widgets/finans/finans_kit.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "platform/pickers/file_picker.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/reactive/di.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"
#include "app/core/ui/components/text_editing_controller.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace {

const QString kLog = QStringLiteral("kres.finans.sozlesme");

// A status outside the four named here still gets a tone, the info one, so its tile and badge are
// drawn like the others.
KartListe::Ton durumTonu(const QString &durum)
{
    using KartListe::Ton;
    if (durum == QLatin1String("aktif")) return {Ton::basari};
    if (durum == QLatin1String("beklemede")) return {Ton::uyari};
    if (durum == QLatin1String("feshedildi")) return {Ton::tehlike};
    if (durum == QLatin1String("sonlandi")) return {Ton::soluk};
    return {Ton::bilgi};
}

// A contract: the status's tile and badge, the kind, child and term, the amount when set.
KartListe::Satir satiri(const KresSozlesme &s)
{
    // Read once, so that the tile's tone and the badge's text and tone agree.
    const QString durum = s.durum();
    KartListe::Satir k;
    k.id = s.id;
    k.baslik = s.baslikMetni.value_or(QStringLiteral("-"));
    k.ikon = Lucide::fileText;
    k.ikonTonu = durumTonu(durum);
    k.rozetler << KartListe::Rozet{KresSozlesmeController::durumAdi(durum), k.ikonTonu};
    // A contract without a type is labelled as "diger".
    QStringList parcalar{KresSozlesmeController::tipAdi(s.tip.value_or(QStringLiteral("diger")))};
    if (!s.cocukAdi.isEmpty()) parcalar << s.cocukAdi;
    const QString &bas = s.baslangicMetni;
    const QString &bit = s.bitisMetni;
    // With both dates the part reads "start → end", and with a start alone just the start. Without
    // a start the term is left out, even when there is an end.
    if (!bas.isEmpty()) parcalar << (bit.isEmpty() ? bas : bas + QStringLiteral(" → ") + bit);
    k.altlar << parcalar.join(QStringLiteral(" • "));
    // Zero counts as no amount: the edit sheet sends 0 when its amount field is left blank, and
    // the card then shows nothing on the right.
    if (const double tutar = s.tutar(); tutar > 0) {
        k.sag = FinansUtils::formatTL(tutar);
        k.sagTonu = {KartListe::Ton::birincil};
    }
    return k;
}

// Callbacks that only read or set filters use the raw pointer. Those that open a sheet or delete
// take a share, because that work may outlast the page.
QWidget *govde(std::shared_ptr<KresSozlesmeController> shared)
{
    KresSozlesmeController *c = shared.get();
    ScrollColumn body = makeScrollColumn(AppGap::sm());
    QWidget *content = body.content;
    QVBoxLayout *col = body.column;
    // "Yakın Bitiş" checks istatistik itself and shows a dash until that load has a value, so a
    // pending or failed load is not mistaken for zero contracts near their end. The closing
    // condition concerns the contract rows, a separate load.
    col->addWidget(appStatIzgarasi(
        {{QStringLiteral("Aktif"), Lucide::circleCheck, [](const AppThemeContext &t) { return t.colors().success.shade500; },
          QStringLiteral("sozlesmeAktif"), [c] { return QString::number(c->aktifSayisi()); }},
         {QStringLiteral("Yakın Bitiş"), Lucide::clock, [](const AppThemeContext &t) { return t.colors().warning.shade500; },
          QStringLiteral("sozlesmeYakin"), [c] { return c->istatistik.hasValue() ? QString::number(c->yaklasanBitis()) : QStringLiteral("—"); }},
         {QStringLiteral("Toplam Tutar"), Lucide::wallet, [](const AppThemeContext &t) { return t.colors().secondary.shade500; },
          QStringLiteral("sozlesmeTutar"), [c] { return FinansUtils::formatTL(c->toplamTutar()); }},
         {QStringLiteral("Toplam"), Lucide::list, [](const AppThemeContext &t) { return t.colors().info.shade500; },
          QStringLiteral("sozlesmeToplam"), [c] { return QString::number(c->satirlar().size()); }}},
        [c] { return c->sozlesmeler.hasValue(); }, content));
    // The contract figures and the children (the form's picker) load with the page; the page
    // draws neither, so their failure shows here.
    col->addWidget(LoadNotice::banner(content,
                                      {{c->istatistik, QStringLiteral("Sözleşme istatistiği alınamadı")},
                                       {c->cocuklar, QStringLiteral("Çocuklar yüklenemedi"), [c] { c->cocuklariYenile(); }}},
                                      [c] { c->retry(); }));
    // The text flows one way: peek() fills the field once, and from then on typing goes to
    // setArama.
    col->addWidget(new AppAramaCubugu(QStringLiteral("Başlık, taraf, çocuk…"), c->arama.peek(),
                                       [c](const QString &t) { c->setArama(t); }, content));
    col->addWidget(appBagliCipler([c] { return c->tipFiltre(); }, KresSozlesmeController::tipler(),
                                 [c](const QString &k) { c->setTip(k); }, content));
    col->addWidget(appBagliCipler([c] { return c->durumFiltre(); }, KresSozlesmeController::durumlar(),
                                 [c](const QString &k) { c->setDurum(k); }, content));
    const auto bos = [] {
        return new AppEmptyState(Lucide::fileText, QStringLiteral("Sözleşme bulunamadı"),
                                 QStringLiteral("Yeni kayıt sözleşmesi veya hizmet sözleşmesi tanımlayın.\nFAB ile başlayın."));
    };
    // The callbacks after the empty state are, in order, the filtered rows, the card, editing,
    // changing the status and deleting. Editing passes on the listed contract itself, so the sheet
    // opens with those values without loading the contract again.
    col->addWidget(FinansSayfa::kayitListesi<KresSozlesme>(
        content, c->sozlesmeler, QStringLiteral("Sözleşmeler yüklenemedi"), [c] { c->retry(); }, bos,
        [shared] { return shared->sozlesmelerFiltrelenmis(); }, &satiri,
        [shared](QWidget *ctx, const KresSozlesme &s) { KresSozlesmeView::ekleSheet(ctx, shared, s); },
        [shared](QWidget *ctx, qint64 id, const KresSozlesme &s) { KresSozlesmeView::durumSheet(ctx, shared, id, s.durum()); },
        [shared](qint64 id) { return shared->sil(id); }, QStringLiteral("sözleşme"), QStringLiteral("Sözleşmeler")));
    return appListeSonu(body);
}

} // namespace

// The body is built with the base class, before m_c exists, and so looks the controller up itself.
// The controller has to be registered by then, as govde dereferences it at once.
KresSozlesmeView::KresSozlesmeView(QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Sözleşmeler"),
                        .subtitle = QStringLiteral("Veli sözleşme kayıtları"),
                        .body = govde(Di::findShared<KresSozlesmeController>()),
                        .fab = new AppFab(Lucide::plus, QStringLiteral("Yeni Sözleşme"), {})},
                       parent),
      m_c(Di::findShared<KresSozlesmeController>())
{
    setObjectName(QStringLiteral("kresSozlesmeView"));
    // The callbacks below take this copy, so each holds a share of the controller.
    auto ctl = m_c;
    // A refresh asks the picker's children again too, as the controller's first load did.
    appSayfaKisayollari(this, fab(), [this, ctl] { ekleSheet(this, ctl); }, [ctl] {
        ctl->retry();
        ctl->cocuklariYenile();
    });
}

// One sheet for both cases, told apart by the id: without mevcut, or with one whose id is not
// positive, the save creates a contract; otherwise it updates that one.
void KresSozlesmeView::ekleSheet(QWidget *context, std::shared_ptr<KresSozlesmeController> c,
                                 std::optional<KresSozlesme> mevcut)
{
    const KresSozlesme row = mevcut.value_or(KresSozlesme());
    const std::optional<qint64> id = row.id > 0 ? std::optional<qint64>(row.id) : std::nullopt;
    // Not waited for, so the sheet opens at once. The child picker is given the load itself along
    // with a way to retry it.
    spawnDetached(c->cocuklariYukle(), kLog);
    AdaptiveModal::open(context, id ? QStringLiteral("Sözleşmeyi Düzenle") : QStringLiteral("Yeni Sözleşme"), [c, row, id](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("sozlesmeSheet"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::sm());
        auto *baslik = new TextEditingController(row.baslikMetni.value_or(QString()), body);
        auto *taraf = new TextEditingController(row.tarafAdi.value_or(QString()), body);
        QString tutarMetni, indirimMetni;
        // A new contract leaves both number fields blank, rather than showing a zero that would
        // have to be deleted first.
        if (id) {
            // One field stands for both prices and the monthly fee wins: with a fee of 4500 and a
            // total of 54000 it shows 4500. The total is used only when there is no fee.
            tutarMetni = FinansSayfa::alanMetni(row.aylikUcret.value_or(row.tutar()));
            if (row.indirimYuzde) indirimMetni = FinansSayfa::alanMetni(*row.indirimYuzde);
        }
        auto *tutar = new TextEditingController(tutarMetni, body);
        auto *indirim = new TextEditingController(indirimMetni, body);
        // A stored note takes precedence, and aciklama fills the field only when there is none.
        auto *aciklama = new TextEditingController(row.notMetni.value_or(row.aciklama), body);
        // These values are shared pointers because the pickers write them and the save handler
        // reads them long after this builder has returned. A contract without a type starts as
        // "kayit".
        auto tip = std::make_shared<QString>(row.tip.value_or(QStringLiteral("kayit")));
        // "0" is the key for no child. The plan check in the save handler compares against it, and
        // toLongLong() turns it into a cocukId of 0.
        auto cocuk = std::make_shared<QString>(row.cocukId > 0 ? QString::number(row.cocukId) : QStringLiteral("0"));
        auto bas = std::make_shared<QDate>(row.baslangic.value_or(QDate::currentDate()));
        // A contract without an end starts at 365 days from today, whatever its start date. That
        // is the same day next year, or one day earlier when a 29 February lies between.
        auto bit = std::make_shared<QDate>(row.bitis ? row.bitis->date() : QDate::currentDate().addDays(365));
        const bool belgeVar = !row.pdfUrl.isEmpty();
        // Empty even when the contract already has a document: it holds only a path picked during
        // this opening, and belgeVar changes nothing but the button's caption.
        auto belge = std::make_shared<QString>();

        v->addWidget(appMetinAlani(baslik, QStringLiteral("Sözleşme Başlığı"), body));
        v->addWidget(appMetinAlani(taraf, QStringLiteral("Taraf (Veli/Tedarikçi adı)"), body));
        // mid(1) leaves out the first entry, which only the page's filter chips offer, and the
        // callback ignores an empty key, so choosing here never clears the type.
        v->addWidget(appSecimAlani(QStringLiteral("Sözleşme Tipi"), KresSozlesmeController::tipler().mid(1), *tip,
                                   [tip](const QString &k) { if (!k.isEmpty()) *tip = k; }, body));
        v->addWidget(FinansSayfa::cocukSecici(c->cocuklar, QStringLiteral("Çocuk (veli görür — opsiyonel)"),
                                              QStringLiteral("Çocuğa bağlı değil"), cocuk, [c] { c->cocuklariYenile(); }, body));
        // The field is kept besides its text controller because the save handler needs both: the
        // raw text to see whether anything was typed, and the field to read the number.
        AppFormTextField *tutarAlani =
            FinansSayfa::tutarAlani(tutar, QStringLiteral("Aylık Ücret / Tutar (₺) — opsiyonel"), false, body);
        v->addWidget(tutarAlani);
        AppFormTextField *indirimAlani = FinansSayfa::yuzdeAlani(indirim, QStringLiteral("İndirim % (opsiyonel)"), false, body);
        v->addWidget(indirimAlani);
        v->addWidget(appCokSatirliAlan(aciklama, QStringLiteral("Açıklama (opsiyonel)"), 3, body));
        auto *basAlani = finansDatePicker(*bas, [bas](QDate d) { *bas = d; }, QStringLiteral("Başlangıç"), body);
        v->addWidget(basAlani);
        v->addWidget(finansDatePicker(*bit, [bit](QDate d) { *bit = d; }, QStringLiteral("Bitiş"), body));
        auto *belgeBtn = new AppActionButton(belgeVar ? QStringLiteral("Belgeyi Değiştir (PDF/Görsel)") : QStringLiteral("Belge Ekle (PDF/Görsel)"),
                                             AppActionButton::Variant::outlined, body);
        belgeBtn->setAccessibleName(QStringLiteral("Belge"));
        QObject::connect(belgeBtn, &QAbstractButton::clicked, body, [belge, belgeBtn] {
            QPointer<AppActionButton> guard(belgeBtn);
            // The lambda captures nothing and takes the guard and the path as parameters. A
            // coroutine copies its parameters into its frame, while captures would be gone with
            // the temporary lambda once the file picker suspends it.
            spawnDetached([](QPointer<AppActionButton> g, std::shared_ptr<QString> belge) -> QCoro::Task<> {
                QList<FileFilter> filters{{QStringLiteral("Belge (PDF/Görsel)"), {QStringLiteral("pdf"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("webp")}}};
                const std::optional<QString> yol = co_await FilePicker::instance().pickFile(QStringLiteral("Belge seç"), filters);
                // Cancelling keeps the path picked earlier, if there was one; a sheet closed in
                // the meantime leaves no button to update.
                if (!yol || !g) co_return;
                *belge = *yol;
                g->setText(QStringLiteral("Belge seçildi ✓"));
            }(guard, belge), kLog);
        });
        v->addWidget(belgeBtn);
        // Stays null when an existing contract is edited, as a payment plan is offered only with a
        // new one. The save handler tests the pointer before reading the switch.
        AppSwitch *plan = nullptr;
        if (!id) {
            auto *satir = new QHBoxLayout;
            auto *metin = new QVBoxLayout;
            metin->addWidget(appMetin(QStringLiteral("Bu sözleşmeden ödeme planı oluştur"), [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(600); }, false, body));
            auto *alt = appIkincilMetin(QStringLiteral("Aylık ücret ve tarih aralığına göre taksitler üretilir (burs/indirim otomatik uygulanır). Çocuk ve tutar gerekli."), body);
            alt->setWrap(true);
            metin->addWidget(alt);
            satir->addLayout(metin, 1);
            plan = new AppSwitch(QStringLiteral("Bu sözleşmeden ödeme planı oluştur"), body);
            satir->addWidget(plan, 0, Qt::AlignVCenter);
            v->addLayout(satir);
        }
        const AppSheetButonlari b = appSheetButonlari(body);
        v->addLayout(b.row);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        // The checks run from top to bottom and the first failure returns with the sheet still
        // open and nothing sent. The copied widget pointers stay valid because body owns the
        // widgets and is also the connection's context.
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            const QString t = baslik->text().trimmed();
            if (t.isEmpty()) {
                AppToast::error(QStringLiteral("Sözleşme başlığı gerekli."), {.title = QStringLiteral("Eksik bilgi")});
                return;
            }
            // The amount is optional, so blank and unreadable text must be told apart, and an
            // empty result from oku does not do that alone. Blank goes on without an amount, while
            // typed text that gives no number stops the save.
            const bool tutarYazili = !tutar->text().trimmed().isEmpty();
            const std::optional<double> miktar = FinansSayfa::oku(tutarAlani);
            if (tutarYazili && !miktar) return;   // the field says what it could not read
            const bool indirimYazili = !indirim->text().trimmed().isEmpty();
            // The discount follows the same rule, but a blank one is passed on as no value, where
            // a blank amount becomes 0.
            const std::optional<double> oran = FinansSayfa::oku(indirimAlani);
            if (indirimYazili && !oran) return;
            const bool planIste = plan && plan->isChecked();
            if (planIste && (cocuk->isEmpty() || *cocuk == QLatin1String("0"))) {
                AppToast::error(QStringLiteral("Ödeme planı için bir çocuk seçin."), {.title = QStringLiteral("Eksik bilgi")});
                return;
            }
            // A typed 0 passes the earlier check as a readable number, yet a plan needs an amount
            // above zero, so it is refused here. Without the plan the same 0 is accepted.
            if (planIste && !(miktar && *miktar > 0)) {
                AppToast::error(QStringLiteral("Ödeme planı için aylık ücret girin."), {.title = QStringLiteral("Eksik bilgi")});
                return;
            }
            // Collects the fields as they stand at this click; an absent id marks a new contract.
            KresSozlesmeController::Kayit k{.id = id,
                                            .baslik = t,
                                            .tarafAdi = taraf->text().trimmed(),
                                            .tip = *tip,
                                            .cocukId = cocuk->toLongLong(),
                                            .tutar = miktar.value_or(0),
                                            .indirimYuzde = oran,
                                            .aciklama = aciklama->text().trimmed(),
                                            .baslangic = *bas,
                                            .bitis = *bit,
                                            .belge = *belge,
                                            .plan = planIste};
            // The task already has its own Kayit, so later typing cannot change what is saved. The
            // sheet's body and buttons go along for the form helper to work on while the save
            // runs.
            appFormuKaydet(body, b, c->kaydet(std::move(k)), kLog);
        });
        return body;
    });
}

// The status is changed apart from the edit sheet, whose Kayit carries none. The save callback
// holds its own share of the controller and the contract's id, so it depends on neither the page
// nor the row it was opened from.
void KresSozlesmeView::durumSheet(QWidget *context, std::shared_ptr<KresSozlesmeController> c, qint64 id, QString durum)
{
    FinansSayfa::durumSheet(context, QStringLiteral("sozlesmeDurumSheet"), durum, KresSozlesmeController::durumlar(),
                            [c, id](QString k) { return c->durumGuncelle(id, std::move(k)); }, kLog);
}
