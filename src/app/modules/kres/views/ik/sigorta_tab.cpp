/*
 * Shows the active staff with their insurance records and opens a form to add or edit one. The
 * page is nested in two load regions: the staff list must be there first, then the records, and
 * then the figures and the painted list are built. Rows are derived from both controllers inside
 * an effect, so a change in either repaints them. The form hands its values to the insurance
 * controller and does not touch the list itself.
 */
#include "app/modules/kres/views/ik/sigorta_tab.h"

#include "app/core/format/app_input.h"
#include "app/records/json_parse.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_stat_card.h"
#include "app/modules/kres/controllers/ik/kurum_personel_sigorta_controller.h"
#include "app/modules/kres/controllers/ik/personel_module_controller.h"
#include "app/records/kres/personel_label.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/modules/kres/views/ik/ik_parcalar.h"
#include "app/modules/kres/widgets/finans_components.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_page_scaffold.h"
#include "app/core/page/load_region.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/kit/app_arama_filtre.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"
#include "platform/reactive/rx.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "app/modules/ortak/widgets/kart_listesi.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"
#include "app/core/ui/components/app_action_button.h"

#include <QDate>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>


namespace {

const QString kLog = QStringLiteral("kres.ik.sigorta");

// Trimming is used for the test alone: a text of blanks becomes "-", while " 12 " comes back with
// its blanks.
QString yoksaTire(const QString &s) { return s.trimmed().isEmpty() ? QStringLiteral("-") : s; }
// An absent value is treated as an empty one, so both end as "-".
QString yoksaTire(const std::optional<QString> &s) { return yoksaTire(s.value_or(QString())); }

// A member's card: the record's numbers, or that it is missing; Enter, Space or a click opens
// the form ("Ekle" without a record, "Düzenle" with one).
KartListe::Satir satir(const KurumPersonelSigortaController &c, const IkPersonel &p)
{
    using KartListe::Ton;
    KartListe::Satir k;
    k.id = p.id();
    k.baslik = yoksaTire(p.adSoyad());
    // Looked up by member id on each build of the row. Inside the list's effect this makes the row
    // follow the stored record.
    const std::optional<PersonelSigortasi> kayit = c.bilgiGetir(k.id);
    if (!kayit) {
        k.rozetler << KartListe::Rozet{QStringLiteral("⚠️ Sigorta bilgisi eksik"), {Ton::uyari}};
    } else {
        k.altlar << QStringLiteral("SGK: ") + yoksaTire(kayit->sgkNo()) + QStringLiteral(" • TC: ") + yoksaTire(kayit->tcNo());
        k.altlar << QStringLiteral("Tip: ") + PersonelLabel::sigorta(kayit->sigortaTipi().value_or(QString())) + QStringLiteral(" • Prim: ")
                        + yoksaTire(kayit->primGun()) + QStringLiteral(" gün • İşe giriş: ") + yoksaTire(kayit->iseGirisTarihi());
    }
    // One word serves both the button and the row's action name, so what is seen and what is
    // announced stay the same.
    const QString eylem = kayit ? QStringLiteral("Düzenle") : QStringLiteral("Ekle");
    k.ek = KartListe::Ek{.dugmeler = {KartListe::Dugme{.metin = eylem, .ton = {Ton::birincil}}}, .cerceve = false};
    k.eylemAdi = eylem;
    return k;
}

// Builds the figures and the list for one showing of the region. Everything it creates belongs to
// w, so the list and its effect end when the region replaces its content.
QWidget *icerik(std::shared_ptr<PersonelModuleController> mod, std::shared_ptr<KurumPersonelSigortaController> c)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::sm());
    struct Sayilar {
        int sigortali, aktif, eksik;
    };
    // Evaluated anew for each tile instead of being kept, so a tile reads current data whenever it
    // redraws. The active and missing figures rest on the same set of ids. The insured figure is
    // asked for without that set, so it need not equal active minus missing.
    const auto sayilar = [mod, c] {
        const QSet<qint64> ids = mod->aktifIdler();
        return Sayilar{c->sigortaliSayisi(), int(ids.size()), c->eksikSayisi(ids)};
    };
    v->addWidget(appStatIzgarasi({{QStringLiteral("Sigortalı"), Lucide::shieldCheck, AppStil::ton(&AppColors::success, &ColorScale::shade600), QStringLiteral("sigortaSigortali"), [sayilar] { return QString::number(sayilar().sigortali); }},
                                  {QStringLiteral("Aktif Personel"), Lucide::users, AppStil::ton(&AppColors::primary), QStringLiteral("sigortaAktif"), [sayilar] { return QString::number(sayilar().aktif); }},
                                  {QStringLiteral("Eksik"), Lucide::triangleAlert, AppStil::ton(&AppColors::warning, &ColorScale::shade600), QStringLiteral("sigortaEksik"), [sayilar] { return QString::number(sayilar().eksik); }}}, {},
                                 w));
    // One painted list for every member, however many the nursery has.
    QPointer<QWidget> ctx(w);
    // The record is looked up again at the moment of opening, so the form starts from the stored
    // values and not from what was painted. The guarded pointer covers a call that arrives after
    // the content is gone.
    const auto formu = [ctx, c](const KartListe::Satir &k) {
        if (ctx) SigortaTab::dialog(ctx, c, k.id, c->bilgiGetir(k.id));
    };
    KartListesi::Eylemler eylemler;
    eylemler.birincil = formu;
    // A row carries a single button, so its index is ignored and it does the same as activating
    // the row.
    eylemler.dugme = [formu](const KartListe::Satir &k, int) { formu(k); };
    auto *liste = new KartListesi(eylemler, w);
    liste->setAccessibleName(QStringLiteral("Sigorta kayıtları"));
    v->addWidget(liste, 1);
    effect(w, [liste, mod, c] {
        QList<KartListe::Satir> rows;
        for (const IkPersonel &p : mod->aktifPersoneller()) rows.append(satir(*c, p));
        // Handing over the rows is untracked, so nothing the list widget reads while taking them
        // becomes a reason for this effect to run again. What it follows are the staff and the
        // records read above.
        untracked([&] { liste->goster(std::move(rows)); });
    });
    return w;
}

} // namespace

SigortaTab::SigortaTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("sigortaTab"));
    // Both controllers are used below without a null test, so they have to be registered before
    // this tab is created.
    auto mod = Di::findShared<PersonelModuleController>();
    auto c = Di::findShared<KurumPersonelSigortaController>();
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    ScrollColumn body = makeScrollColumn(AppGap::sm());
    // Reloads both sources, because a row needs the member and the record. The same function
    // serves as retry for the outer and the inner region.
    const auto yenile = [mod, c] {
        mod->personelYenile();
        c->retry();
    };
    // Without the records no card offers a form: a failed load would otherwise read as
    // "missing" and its save would replace the stored numbers.
    body.column->addWidget(IkParca::personelBolgesi(body.content, mod, [mod, c, yenile]() -> QWidget * {
        LoadViews views;
        views.retry = yenile;
        views.errorTitle = QStringLiteral("Sigorta kayıtları yüklenemedi");
        // An empty record list is a normal start, not an empty page: the same content is shown
        // with the members marked as missing, which is where the first record gets added.
        views.empty = [mod, c] { return icerik(mod, c); };
        // The list passed to the builder is ignored, since the content reads the controller itself
        // and keeps following it.
        return LoadRegion::of<QList<PersonelSigortasi>>(nullptr, c->kayitlar, [mod, c](const QList<PersonelSigortasi> &) { return icerik(mod, c); },
                                                         views);
    }, {.retry = yenile, .emptyTitle = QStringLiteral("Henüz personel yok"), .errorTitle = QStringLiteral("Personel yüklenemedi")}));
    v->addWidget(appListeSonu(body));
    IkParca::okumalariAc(this, true, {c});
}

// A record fills the form for editing; without one the form starts with empty fields and its
// defaults. The member id is passed separately because a new record has none to take it from.
void SigortaTab::dialog(QWidget *context, std::shared_ptr<KurumPersonelSigortaController> c, qint64 personelId,
                        std::optional<PersonelSigortasi> kayit)
{
    AdaptiveModal::open(context, QStringLiteral("Sigorta Bilgisi"), [c, personelId, kayit](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("sigortaFormu"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        // Turns a getter into a starting value, with nothing when there is no record. It refers to
        // the captured record and is called during building alone, so it must not be kept in a
        // handler.
        const auto ilk = [&kayit](const std::optional<QString> &(PersonelSigortasi::*alan)() const) {
            return kayit ? ((*kayit).*alan)() : std::nullopt;
        };
        auto *tc = new TextEditingController(ilk(&PersonelSigortasi::tcNo).value_or(QString()), body);
        auto *sgk = new TextEditingController(ilk(&PersonelSigortasi::sgkNo).value_or(QString()), body);
        auto *giris = new TextEditingController(ilk(&PersonelSigortasi::iseGirisTarihi).value_or(QString()), body);
        // 30 is offered both for a new record and for a stored one without a day count.
        auto *prim = new TextEditingController(ilk(&PersonelSigortasi::primGun).value_or(QStringLiteral("30")), body);
        const QString tipIlk = ilk(&PersonelSigortasi::sigortaTipi).value_or(QString());
        // Shared, because the selection handler writes it and the save handler reads it after this
        // builder has returned.
        auto tip = std::make_shared<QString>(tipIlk.isEmpty() ? QStringLiteral("tam_zamanli") : tipIlk);
        v->addWidget(appMetinAlani(tc, QStringLiteral("TC No"), body, Qt::ImhDigitsOnly));
        v->addWidget(appMetinAlani(sgk, QStringLiteral("SGK No"), body, Qt::ImhDigitsOnly));
        // The cast is unchecked and relies on appMetinAlani returning an AppFormTextField; a
        // change there would break both validators of this form.
        auto *girisAlan = static_cast<AppFormTextField *>(appMetinAlani(giris, QStringLiteral("İşe Giriş (YYYY-MM-DD)"), body));
        // The date is optional, so blank text passes. Otherwise it must exist in the calendar:
        // 2024-02-30 has the right shape and is still refused.
        girisAlan->setValidator([](const QString &text) -> std::optional<QString> {
            const QString t = text.trimmed();
            if (t.isEmpty()) return std::nullopt;
            const QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
            if (!d.isValid()) return QStringLiteral("Tarihi YYYY-AA-GG biçiminde girin (ör. 2024-09-01)");
            return std::nullopt;
        });
        v->addWidget(girisAlan);
        QList<AppSecenek> tipler = KurumPersonelSigortaController::tipler();
        bool bilinen = false;
        for (const auto &t : tipler) bilinen = bilinen || t.first == *tip;
        // A stored type the form does not offer stays the value until another is chosen.
        if (!bilinen) tipler.prepend({*tip, *tip});
        // Clearing the selection falls back to the default type, so the saved type is not left
        // empty by a choice made here.
        v->addWidget(appSecimAlani(QStringLiteral("Sigorta Tipi"), tipler, *tip, [tip](const QString &k) {
            *tip = k.isEmpty() ? QStringLiteral("tam_zamanli") : k;
        }, body));
        auto *primAlan = static_cast<AppFormTextField *>(appMetinAlani(prim, QStringLiteral("Prim Gün"), body, Qt::ImhDigitsOnly));
        primAlan->setValidator([](const QString &text) -> std::optional<QString> {
            const auto n = JsonParse::parseInt(QStringView(text));
            // The sign needs its own test: "-3" is a whole number and would pass the parse.
            if (!n || *n < 0) return QStringLiteral("Prim gün sayısını tam sayı olarak girin");
            return std::nullopt;
        });
        v->addWidget(primAlan);
        const AppSheetButonlari b = appSheetButonlari(body);
        v->addLayout(b.row);
        bindBusy(b.kaydet, c->kaydetme);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            // Validation must come first: the save below dereferences the parsed day count
            // directly, which is sound because the validator has just accepted that same text.
            if (!AppFormTextField::validateAll(body)) return;
            // Texts are trimmed here because the fields keep what was typed. A field left blank is
            // sent as an empty string, not as an absent value.
            appFormuKaydet(body, b,
                           c->kaydet({.personelId = personelId,
                                      .tcNo = tc->text().trimmed(),
                                      .sgkNo = sgk->text().trimmed(),
                                      .iseGirisTarihi = giris->text().trimmed(),
                                      .sigortaTipi = *tip,
                                      .primGun = *JsonParse::parseInt(QStringView(prim->text()))}),
                           kLog);
        });
        return body;
    }, finansDialogWidth(context, 380));
}
