/*
 * Builds the scholarship page and its two sheets around one shared KresBursController. The
 * figures, search field, status chips and list all read from and write to that controller; a
 * card's actions open ekleSheet for editing or durumSheet for the status, or call sil to delete.
 * ekleSheet serves both new and existing records: it edits local copies, checks them on save and
 * only then hands a Form to kaydet. The sheets share ownership of the controller, so they don't
 * depend on the page staying alive.
 */
#include "app/modules/kres/views/finans/kres_burs_view.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_yerlesim.h"

#include "app/core/ui/kit/app_components.h"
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
#include "app/modules/kres/controllers/kres_burs_controller.h"
#include "app/modules/kres/views/finans/kres_finans_sayfa.h"
#include "app/modules/kres/widgets/finans/finans_kit.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/reactive/di.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/components/app_action_button.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString kLog = QStringLiteral("kres.finans.burs");

// A status outside the three known ones gets the information tone, so a new value still shows up
// as a card instead of failing.
KartListe::Ton durumTonu(const QString &durum)
{
    using KartListe::Ton;
    if (durum == QLatin1String("aktif")) return {Ton::basari};
    if (durum == QLatin1String("pasif")) return {Ton::uyari};
    if (durum == QLatin1String("iptal")) return {Ton::soluk};
    return {Ton::bilgi};
}

// A scholarship: the child, the status's tile and badge, the discount.
KartListe::Satir satiri(const KresBurs &s)
{
    const QString durum = s.durum();
    KartListe::Satir k;
    k.id = s.id;
    k.baslik = s.cocukAdi();
    k.ikon = Lucide::graduationCap;
    // The tile's tone is kept in the row and reused for the badge, so the two can't differ.
    k.ikonTonu = durumTonu(durum);
    k.rozetler << KartListe::Rozet{KresBursController::durumAdi(durum), k.ikonTonu};
    // The rate is shown as a whole percent, with halves rounded away from zero: 12.4 gives "%12"
    // and 12.5 gives "%13". Editing uses the unrounded value.
    k.altlar << QStringLiteral("%") + QString::number(std::llround(s.oran())) + QStringLiteral(" indirim");
    return k;
}

// Assembles the page from top to bottom. The figures, banner, search field and chips capture the
// raw pointer, while the list's callbacks that open sheets, filter or delete capture `shared` and
// so hold the controller themselves.
QWidget *govde(std::shared_ptr<KresBursController> shared)
{
    KresBursController *c = shared.get();
    ScrollColumn body = makeScrollColumn(AppGap::sm());
    QWidget *content = body.content;
    QVBoxLayout *col = body.column;
    col->addWidget(appStatIzgarasi(
        {{QStringLiteral("Aktif Burs"), Lucide::graduationCap, [](const AppThemeContext &t) { return t.colors().success.shade500; },
          QStringLiteral("bursAktif"), [c] { return QString::number(c->aktifSayisi()); }},
         {QStringLiteral("Ort. İndirim"), Lucide::chartPie, [](const AppThemeContext &t) { return t.colors().info.shade500; },
          QStringLiteral("bursOrtalama"), [c]() -> QString { return QStringLiteral("%") + QString::number(std::llround(c->aktifOrtalamaYuzde())); }},
         {QStringLiteral("Toplam Kayıt"), Lucide::list, [](const AppThemeContext &t) { return t.colors().primary.shade500; },
          QStringLiteral("bursToplam"), [c] { return QString::number(c->satirlar().size()); }}},
        [c] { return c->burslar.hasValue(); }, content));
    // The children serve only the form's picker: their failure shows here too.
    col->addWidget(LoadNotice::banner(content, {{c->cocuklar, QStringLiteral("Çocuklar yüklenemedi"), [c] { c->cocuklariYenile(); }}}));
    // Starts with the search text the controller already holds, because the controller is shared
    // and may keep a search from before.
    col->addWidget(new AppAramaCubugu(QStringLiteral("Çocuk adı veya neden…"), c->arama.peek(),
                                       [c](const QString &t) { c->setArama(t); }, content));
    col->addWidget(appBagliCipler([c] { return c->durumFiltre(); }, KresBursController::durumlar(),
                                 [c](const QString &k) { c->setDurum(k); }, content));
    const auto bos = [] {
        return new AppEmptyState(Lucide::graduationCap, QStringLiteral("Burs / indirim yok"),
                                 QStringLiteral("Çocuklara aidat indirimi tanımlayın.\nFAB ile yeni burs ekleyin."));
    };
    // The list watches the full `burslar` load but draws the filtered rows, so search and status
    // narrow what is shown without changing the figures' source.
    col->addWidget(FinansSayfa::kayitListesi<KresBurs>(
        content, c->burslar, QStringLiteral("Burslar yüklenemedi"), [c] { c->retry(); }, bos,
        [shared] { return shared->burslarFiltrelenmis(); }, &satiri,
        [shared](QWidget *ctx, const KresBurs &s) { KresBursView::ekleSheet(ctx, shared, s); },
        [shared](QWidget *ctx, qint64 id, const KresBurs &s) { KresBursView::durumSheet(ctx, shared, id, s.durum()); },
        [shared](qint64 id) { return shared->sil(id); }, QStringLiteral("burs"), QStringLiteral("Burslar")));
    return appListeSonu(body);
}

} // namespace

// The base class is constructed before m_c, so the body looks the controller up for itself;
// passing m_c there would read a member that doesn't exist yet.
KresBursView::KresBursView(QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Burs / İndirim"),
                        .subtitle = QStringLiteral("Burs ve indirim tanımları"),
                        .body = govde(Di::findShared<KresBursController>()),
                        .fab = new AppFab(Lucide::plus, QStringLiteral("Burs Tanımla"), {})},
                       parent),
      m_c(Di::findShared<KresBursController>())
{
    setObjectName(QStringLiteral("kresBursView"));
    auto ctl = m_c;
    // The add button was created with an empty action, since its handler needs the finished view
    // as the sheet's context. The button, the create action and the reload are joined here.
    appSayfaKisayollari(this, fab(), [this, ctl] { ekleSheet(this, ctl); }, [ctl] { ctl->retry(); });
}

// Without `mevcut`, or with a record whose id isn't positive, the sheet creates; otherwise it
// edits that record. The default-built record supplies the blank values, so one form covers both
// cases.
void KresBursView::ekleSheet(QWidget *context, std::shared_ptr<KresBursController> c, std::optional<KresBurs> mevcut)
{
    const KresBurs row = mevcut.value_or(KresBurs());
    const std::optional<qint64> id = row.id > 0 ? std::optional<qint64>(row.id) : std::nullopt;
    // Starts loading the children without waiting, so the sheet opens at once and the picker
    // follows `cocuklar` as it arrives.
    spawnDetached(c->cocuklariYukle(), kLog);
    // The builder and its button handlers outlive this call, hence the captures by value: the
    // shared pointer keeps the controller, and `row` is a copy that a list reload can't alter.
    AdaptiveModal::open(context, id ? QStringLiteral("Burs / İndirim Düzenle") : QStringLiteral("Burs / İndirim Tanımla"), [c, row, id](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("bursSheet"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::sm());
        // Held by shared pointer because the picker writes it and the save handler reads it later.
        // "0" stands for no child and fails the check on save.
        auto cocuk = std::make_shared<QString>(row.cocukId > 0 ? QString::number(row.cocukId) : QStringLiteral("0"));
        // The rate is filled in only for an existing record that has one; a new form leaves it
        // empty, so that it must be typed.
        auto *oran = new TextEditingController(id && row.oranYuzde ? FinansSayfa::alanMetni(*row.oranYuzde) : QString(), body);
        auto *neden = new TextEditingController(row.neden, body);
        auto *notlar = new TextEditingController(row.notMetni, body);
        auto bas = std::make_shared<QDate>(row.baslangic.value_or(QDate::currentDate()));
        // The default end counts from today, not from the start date. 365 days is not quite a
        // calendar year across a leap day: from 2024-01-01 it gives 2024-12-31.
        auto bit = std::make_shared<QDate>(row.bitis.value_or(QDate::currentDate().addDays(365)));
        v->addWidget(FinansSayfa::cocukSecici(c->cocuklar, QStringLiteral("Çocuk *"), QStringLiteral("Çocuk seçin"), cocuk,
                                              [c] { c->cocuklariYenile(); }, body));
        AppFormTextField *oranAlani = FinansSayfa::yuzdeAlani(oran, QStringLiteral("İndirim Yüzdesi (%)"), false, body);
        v->addWidget(oranAlani);
        v->addWidget(appMetinAlani(neden, QStringLiteral("Neden (opsiyonel)"), body));
        v->addWidget(appCokSatirliAlan(notlar, QStringLiteral("Not (opsiyonel)"), 2, body));
        v->addWidget(finansDatePicker(*bas, [bas](QDate d) { *bas = d; }, QStringLiteral("Başlangıç"), body));
        v->addWidget(finansDatePicker(*bit, [bit](QDate d) { *bit = d; }, QStringLiteral("Bitiş"), body));
        const AppSheetButonlari b = appSheetButonlari(body);
        v->addLayout(b.row);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        // `body` is the connection's context, so the handler goes away with the sheet and the
        // fields it points to, which are also children of `body`.
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            // Separates an unreadable rate from a missing one: "abc" stops here because the field
            // shows its own message, while an empty field goes on to the toast below.
            const bool oranYazili = !oran->text().trimmed().isEmpty();
            const std::optional<double> yuzde = FinansSayfa::oku(oranAlani);
            if (oranYazili && !yuzde) return;   // the field says what it could not read
            // Text that isn't a number converts to 0, which the next check rejects just like "0".
            const qint64 secilen = cocuk->toLongLong();
            if (secilen < 1 || !yuzde) {
                AppToast::error(QStringLiteral("Çocuk seçimi ve indirim yüzdesi gerekli."), {.title = QStringLiteral("Eksik bilgi")});
                return;
            }
            // Equal dates pass, so a scholarship of one day is allowed.
            if (*bit < *bas) {
                AppToast::error(QStringLiteral("Bitiş tarihi başlangıçtan önce olamaz."), {.title = QStringLiteral("Geçersiz tarih")});
                return;
            }
            // An empty id asks for a new record. The sheet has no status field, so the row's
            // status travels through unchanged; it is edited in durumSheet.
            KresBursController::Form f{.id = id,
                                       .cocukId = secilen,
                                       .oranYuzde = *yuzde,
                                       .neden = neden->text().trimmed(),
                                       .notMetni = notlar->text().trimmed(),
                                       .baslangic = *bas,
                                       .bitis = *bit,
                                       .durum = row.durum()};
            appFormuKaydet(body, b, c->kaydet(std::move(f)), kLog);
        });
        return body;
    });
}

// Takes the id and current status instead of a record, as nothing else is edited. The callback
// owns a share of the controller, so the update can run after the page has closed.
void KresBursView::durumSheet(QWidget *context, std::shared_ptr<KresBursController> c, qint64 id, QString durum)
{
    FinansSayfa::durumSheet(context, QStringLiteral("bursDurumSheet"), durum, KresBursController::durumlar(),
                            [c, id](QString k) { return c->durumGuncelle(id, std::move(k)); }, kLog);
}
