/*
 * Builds a tab with three sub-tabs over the nursery's staff data: notifications to mark as read,
 * requests to create and answer, and a payslip summary for the active staff. Data takes the same
 * path in each: a controller's loaded state becomes KartListe::Satir values in a row function, the
 * list shows them, and a click or Enter hands the row back so that its id can drive the controller
 * call. A row is only a snapshot, so the handlers test it or look the record up again before
 * acting. The lambdas hold the controllers as shared pointers, which keeps them alive as long as
 * the widgets that use them.
 */
#include "app/modules/kres/views/ik/bildirim_self_servis_tab.h"

#include "app/core/page/load_combo.h"
#include "app/core/page/load_region.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_tint_box.h"
#include "app/core/ui/kit/app_alt_sekmeler.h"
#include "app/modules/kres/controllers/ik/kurum_personel_bildirim_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_maas_controller.h"
#include "app/modules/kres/controllers/ik/personel_module_controller.h"
#include "app/records/kres/personel_label.h"
#include "app/modules/kres/views/ik/ik_parcalar.h"
#include "app/modules/kres/widgets/finans_components.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_kart_listesi.h"
#include "app/modules/kres/widgets/kres_kayit_kit.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"
#include "platform/reactive/rx.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "app/services/api_services/api_keys.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>


namespace {

// Goes with the detached calls and form saves started from this tab, so what they report shares
// one name.
const QString kLog = QStringLiteral("kres.ik.selfservis");
using BC = KurumPersonelBildirimController;
using MC = KurumPersonelMaasController;

// Only a truly empty string becomes a dash; text made of spaces passes through unchanged.
QString tireli(const QString &s) { return s.isEmpty() ? QStringLiteral("-") : s; }

// Matches the stored status key, not the label shown. A key without a branch of its own, "iptal"
// included, falls through to the warning tone, so a new status still gets a coloured badge.
KartListe::Ton durumTonu(const QString &durum)
{
    using KartListe::Ton;
    if (durum == QStringLiteral("tamamlandi")) return {Ton::basari};
    if (durum == QStringLiteral("reddedildi")) return {Ton::tehlike};
    if (durum == QStringLiteral("inceleniyor")) return {Ton::bilgi};
    return {Ton::uyari};
}

// ---- Notifications ---------------------------------------------------------------------------

// A notification's card: its icon (in the primary colour while unread), title, message and
// date; an unread one has "Okundu işaretle" on it, and Enter marks it too.
KartListe::Satir bildirimSatiri(const PersonelBildirimi &b, bool mesgul)
{
    using KartListe::Ton;
    const bool okunmus = b.okundu;
    const QString &tip = b.tip;
    KartListe::Satir k;
    k.id = b.id;
    k.ikon = Lucide::bell;
    // A kind not listed here keeps the bell set above, so an unknown kind still has an icon.
    if (tip == QStringLiteral("sertifika_suresi")) k.ikon = Lucide::graduationCap;
    else if (tip == QStringLiteral("cikarma_suresi_doldu")) k.ikon = Lucide::logOut;
    else if (tip == QStringLiteral("izin_bekliyor")) k.ikon = Lucide::calendar;
    k.ikonTonu = {okunmus ? Ton::soluk : Ton::birincil};
    k.baslik = tireli(b.baslik);
    k.altlar << KayitKit::kisaMetin(tireli(b.mesaj));
    if (!b.tetikTarihi.isEmpty()) k.altlar << b.tetikTarihi;
    // The extra part doubles as the unread mark: the click and Enter handler in bildirimler tests
    // k.ek before it calls the controller. Giving a read card an extra part for another purpose
    // would make Enter mark it again.
    if (!okunmus) {
        k.ek = KartListe::Ek{.dugmeler = {KartListe::Dugme{.metin = QStringLiteral("Okundu işaretle"), .ton = {Ton::birincil}, .pasif = mesgul}},
                             .cerceve = false};
        k.eylemAdi = QStringLiteral("Okundu işaretle");
    }
    return k;
}

// The notifications sub-tab: a banner with the unread count above the list. The region's builder
// makes the widgets and ignores the list it is handed; the effect inside fills them from the
// controller, so a change there updates the text and rows without building new widgets.
QWidget *bildirimler(std::shared_ptr<BC> c)
{
    ScrollColumn body = makeScrollColumn(AppGap::sm());
    body.column->addWidget(LoadRegion::of<QList<PersonelBildirimi>>(body.content, c->bildirimler, [c](const QList<PersonelBildirimi> &) -> QWidget * {
        auto *w = new QWidget;
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        auto *banner = new AppTintBox([](const AppThemeContext &t) {
            return AppTintBox::Look{t.colors().warning.shade50, t.colors().warning.shade100, QColor()};
        });
        auto *bl = new QHBoxLayout(banner);
        bl->setContentsMargins(AppGap::sm(), AppGap::xsSm(), AppGap::sm(), AppGap::xsSm());
        auto *sayi = appMetin(QString(), [](const AppThemeContext &t) {
            return t.text().titleSmall.withWeight(700).withColor(t.colors().warning.shade700);
        }, false, banner);
        bl->addWidget(sayi);
        banner->setObjectName(QStringLiteral("okunmamisBildirim"));
        // The banner is created without a parent and gets one here. This has to come before the
        // effect calls setVisible, because Qt shows a parentless widget as a window of its own.
        v->addWidget(banner);
        // One handler serves both Enter and the card's button. A read card has no extra part, so
        // Enter on it does nothing.
        const auto isaretle = [c](const KartListe::Satir &k) {
            if (k.ek) spawnDetached(c->bildirimOkundu(k.id).then([](bool) {}), kLog);
        };
        KartListesi::Eylemler e;
        e.birincil = isaretle;
        e.dugme = [isaretle](const KartListe::Satir &k, int) { isaretle(k); };
        auto *liste = new KartListesi(e, w);
        liste->setAccessibleName(QStringLiteral("İK bildirimleri"));
        v->addWidget(liste);
        // Everything read in this body, namely the unread count, the busy flag and the list, makes
        // it run again. Marking one notification therefore redraws all the rows: their buttons go
        // inactive while the call runs and come back when it ends.
        effect(w, [c, banner, sayi, liste] {
            const int n = c->okunmamisSayisi();
            sayi->setText(QStringLiteral("🔔 %1 okunmamış bildirim").arg(n));
            // With nothing unread the banner is hidden rather than showing a zero.
            banner->setVisible(n > 0);
            const bool mesgul = c->islem.busy();
            QList<KartListe::Satir> rows;
            // The value is read only when one is present; without it the rows stay empty and the
            // list is cleared.
            if (c->bildirimler.hasValue())
                for (const PersonelBildirimi &b : c->bildirimler.value()) rows.append(bildirimSatiri(b, mesgul));
            // Filling the list is kept out of the tracking, so reactive state that goster may read
            // does not become a reason for this effect to run again.
            untracked([&] { liste->goster(std::move(rows)); });
        });
        return w;
    }, {.retry = [c] { c->retry(); }, .emptyTitle = QStringLiteral("Bildirim yok"), .errorTitle = QStringLiteral("İK bildirimleri yüklenemedi")}));
    return appListeSonu(body);
}

// ---- Requests --------------------------------------------------------------------------------

void cevaplaDialog(QWidget *context, std::shared_ptr<BC> c, const PersonelTalebi &t)
{
    // The id is copied because the form outlives this call, while t refers to an element of the
    // controller's list that a reload can replace. The subject is needed only for the title, which
    // is put together before the call returns.
    const qint64 id = t.id;
    const QString &konu = t.konu;
    AdaptiveModal::open(context, QStringLiteral("Cevapla: ") + (konu.isEmpty() ? QStringLiteral("-") : konu), [c, id](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("talepCevapFormu"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        auto *cevap = new TextEditingController(QString(), body);
        // Held through a shared pointer because the picker's callback and the save handler both
        // use it after this builder has returned. If the picker is never touched, the answer goes
        // out with "tamamlandi".
        auto durum = std::make_shared<QString>(QStringLiteral("tamamlandi"));
        v->addWidget(appCokSatirliAlan(cevap, QStringLiteral("Cevap"), 3, body));
        v->addWidget(appSecimAlani(QStringLiteral("Yeni Durum"),
                                PersonelLabel::secenekler(PersonelLabel::talepStTable(), {"inceleniyor", "tamamlandi", "reddedildi", "iptal"}), *durum,
                                [durum](const QString &k) { *durum = k; }, body));
        const AppSheetButonlari b = appSheetButonlari(body, QStringLiteral("Gönder"));
        v->addLayout(b.row);
        // This is the same busy state that the notifications list reads for its buttons, so the
        // two sub-tabs share one operation flag.
        bindBusy(b.kaydet, c->islem);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            appFormuKaydet(body, b, c->talepCevapla(id, cevap->text().trimmed(), *durum), kLog);
        });
        return body;
    }, finansDialogWidth(context, 380));
}

// The form for a new request. The chosen person and kind live in shared values that the pickers
// write and the save handler reads, while the two texts are read from their controllers only at
// the moment of saving.
void ekleDialog(QWidget *context, std::shared_ptr<BC> c, std::shared_ptr<PersonelModuleController> mod)
{
    AdaptiveModal::open(context, QStringLiteral("Talep Oluştur"), [c, mod](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("talepFormu"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        // Starts empty rather than at the first person, so a request can't go to someone who was
        // never picked. The kind below does have a default, "oneri".
        auto personel = std::make_shared<std::optional<qint64>>();
        auto tip = std::make_shared<QString>(QStringLiteral("oneri"));
        // The staff are a read: the picker shows its loading or its failure (with the retry),
        // never an empty list that reads as nobody to choose.
        mod->personelAc();
        auto *kisi = LoadCombo::of<Personel>(
            nullptr, mod->personel(), [](const Personel &p) { return tireli(p.adSoyad); },
            [personel](const QList<Personel> &rows) {
                // Finds the choice again by id whenever the rows are supplied. If the chosen
                // person was at index 2 and a reload moves them to index 0, the picker gets 0;
                // with no choice yet, or when the person is gone, the result is -1, meaning
                // nothing selected.
                for (int i = 0; personel->has_value() && i < rows.size(); ++i)
                    if (rows.at(i).id == *personel) return i;
                return -1;
            },
            {.name = QStringLiteral("Personel"), .retry = [mod] { mod->personelYenile(); }});
        QObject::connect(kisi, &LoadCombo::activated, body, [mod, personel](int index) {
            // The index counts into the rows loaded now, so it is checked against them before use.
            // The id is stored instead of the index because positions can change on a reload.
            const LoadState<QList<Personel>> &rows = mod->personel();
            if (rows.hasValue() && index >= 0 && index < rows.value().size()) *personel = rows.value().at(index).id;
        });
        v->addWidget(appSecimAlani(QStringLiteral("Personel"), kisi, body));
        // The nine request kinds, in the table's order.
        v->addWidget(appSecimAlani(QStringLiteral("Tip"), PersonelLabel::secenekler(PersonelLabel::talepTable()), *tip,
                                [tip](const QString &k) { *tip = k; }, body));
        auto *konu = new TextEditingController(QString(), body);
        auto *aciklama = new TextEditingController(QString(), body);
        v->addWidget(appMetinAlani(konu, QStringLiteral("Konu"), body));
        v->addWidget(appCokSatirliAlan(aciklama, QStringLiteral("Açıklama"), 3, body));
        const AppSheetButonlari b = appSheetButonlari(body, QStringLiteral("Oluştur"));
        v->addLayout(b.row);
        bindBusy(b.kaydet, c->islem);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            // Without a chosen staff member nothing is sent.
            if (!*personel) return;
            // The first star opens the shared pointer and the second the optional, which is valid
            // only because of the check above.
            appFormuKaydet(body, b, c->talepEkle(**personel, *tip, konu->text().trimmed(), aciklama->text().trimmed()), kLog);
        });
        return body;
    }, finansDialogWidth(context, 380));
}

// A request's card: who and what, its status, kind and date, the text, the answer boxed under
// it; "Cevapla" on an open one (also Enter).
KartListe::Satir talepSatiri(const PersonelTalebi &t)
{
    KartListe::Satir k;
    k.id = t.id;
    k.baslik = tireli(t.adSoyad) + QStringLiteral(" - ") + tireli(t.konu);
    k.rozetler << KartListe::Rozet{PersonelLabel::talepSt(t.durum), durumTonu(t.durum)};
    k.altlar << QStringLiteral("Tip: ") + PersonelLabel::talep(t.tip) + QStringLiteral(" • ") + tireli(t.tarih);
    if (!t.aciklama.isEmpty()) k.altlar << KayitKit::kisaMetin(t.aciklama);
    KartListe::Ek e;
    // A missing name or date becomes a dash, so an answer with neither is headed "Cevap (- - -)".
    // The heading is therefore never empty when there is an answer, and the test further down
    // relies on that.
    if (!t.cevap.isEmpty()) {
        e.baslik = QStringLiteral("Cevap (") + tireli(t.cevaplayan) + QStringLiteral(" - ") + tireli(t.cevapTarihi) + QStringLiteral(")");
        e.satirlar << KayitKit::kisaMetin(t.cevap);
    }
    if (t.cevaplanir()) {
        e.dugmeler << KartListe::Dugme{QStringLiteral("Cevapla"), {KartListe::Ton::birincil}};
        k.eylemAdi = QStringLiteral("Cevapla");
    }
    // A request that has no answer and can't be answered gets no extra part, which avoids an empty
    // box under the card.
    if (!e.baslik.isEmpty() || !e.dugmeler.isEmpty()) k.ek = e;
    return k;
}

// The requests sub-tab: the list and a floating button that opens the form for a new request. The
// row only carries an id, so answering goes back to the controller's list for the full record.
QWidget *talepler(std::shared_ptr<BC> c, std::shared_ptr<PersonelModuleController> mod)
{
    ScrollColumn body = makeScrollColumn(AppGap::sm());
    QWidget *content = body.content;
    // The handlers below open sheets on this widget. The guarded pointer turns null once the
    // widget is destroyed, so a late call ends quietly instead of using a dead context.
    QPointer<QWidget> ctx(content);
    const auto cevapla = [c, ctx](const KartListe::Satir &k) {
        if (!ctx || !c->talepler.hasValue()) return;
        // Looks for the request as it stands now and checks again that it can be answered. Enter
        // on a closed request, or on one that a reload has removed, finds no match and opens
        // nothing.
        for (const PersonelTalebi &t : c->talepler.value())
            if (t.id == k.id && t.cevaplanir()) return cevaplaDialog(ctx, c, t);
    };
    KartListesi::Eylemler e;
    e.birincil = cevapla;
    e.dugme = [cevapla](const KartListe::Satir &k, int) { cevapla(k); };
    body.column->addWidget(KartListe::boyaliListe<PersonelTalebi>(
        body.content, c->talepler, QStringLiteral("Personel talepleri yüklenemedi"), [c] { c->retry(); },
        [] { return new KresEmptyState(Lucide::inbox, QStringLiteral("Talep yok"), QString()); },
        [c] { return c->talepler.hasValue() ? c->talepler.value() : QList<PersonelTalebi>{}; }, &talepSatiri, e, QStringLiteral("Personel talepleri")));
    QWidget *liste = appListeSonu(body);
    return IkParca::fabli(liste, new AppFab(Lucide::plus, QStringLiteral("Talep Oluştur"), [ctx, c, mod] {
        if (ctx) ekleDialog(ctx, c, mod);
    }));
}

// ---- Self-service ----------------------------------------------------------------------------

// An amount with two decimals; "-" when it was not sent.
QString iki(const std::optional<double> &v) { return v ? QString::number(*v, 'f', 2) : QStringLiteral("-"); }

// A small chip for the figures in the summary band. Its text is also set as the accessible name,
// since the box itself carries none.
QWidget *bilgiCipi(const QString &text, QWidget *parent)
{
    auto *box = new AppTintBox([](const AppThemeContext &t) {
        const QColor beyaz = withAlpha8(t.colors().onPrimary, 51);
        return AppTintBox::Look{beyaz, beyaz, QColor()};
    }, {}, parent);
    auto *l = new QHBoxLayout(box);
    l->setContentsMargins(AppGap::xsSm(), AppGap::xxs(), AppGap::xsSm(), AppGap::xxs());
    l->addWidget(appMetin(text, [](const AppThemeContext &t) { return t.text().labelSmall.withWeight(700).withColor(Qt::white); }, false, box));
    box->setAccessibleName(text);
    return box;
}

// A member's payroll card: the period's net and whether it is paid; opened (a click or Enter),
// the payslip's lines, or without one the setting's gross and "Hesapla" (inactive without a
// setting; also in the menu).
KartListe::Satir uyeSatiri(const KurumPersonelMaasController &m, const IkPersonel &p, bool acik)
{
    using KartListe::Ton;
    KartListe::Satir k = IkParca::kisiKarti(p.id(), p.adSoyad());
    k.altlar << tireli(p.pozisyon()) + QStringLiteral(" • ") + tireli(p.departman());
    const std::optional<Bordro> bordro = m.bordroGetir(k.id);
    const std::optional<MaasAyari> ayar = m.ayarGetir(k.id);
    // A net that was not sent and a net of zero both leave the right side of the card blank.
    if (bordro && bordro->net.value_or(0) > 0) k.sag = IkParca::tl(*bordro->net) + QStringLiteral(" net");
    if (bordro) {
        const bool odendi = bordro->durum == QStringLiteral("odendi");
        k.rozetler << KartListe::Rozet{odendi ? QStringLiteral("ÖDENDİ") : QStringLiteral("BEKLİYOR"), {odendi ? Ton::basari : Ton::uyari}};
    }
    k.eylemAdi = acik ? QStringLiteral("Bordroyu gizle") : QStringLiteral("Bordroyu göster");
    // The menu follows the same condition that hesapla checks: a pay setting and no payslip yet.
    if (!bordro && ayar) {
        k.menu = true;
        k.menuAdlari << QStringLiteral("Hesapla");
    }
    // A closed card stops here, so the detail lines below are made only for open ones.
    if (!acik) return k;
    KartListe::Ek e;
    e.cerceve = false;
    if (!bordro) {
        if (ayar && ayar->brut.value_or(0) > 0) e.satirlar << QStringLiteral("Brüt (ayar): ") + IkParca::tl(*ayar->brut);
        e.satirlar << QStringLiteral("Bu dönem bordro hesaplanmamış.");
        e.dugmeler << KartListe::Dugme{QStringLiteral("Hesapla"), {Ton::birincil}, true, !ayar || m.islem.busy()};
    } else {
        const Bordro &b = *bordro;
        e.satirlar << QStringLiteral("Brüt Maaş: ") + iki(b.brut) + QStringLiteral(" ₺");
        // The minus belongs to the label and the amount is printed as it is stored: 150 reads
        // "-150.00 ₺".
        e.satirlar << QStringLiteral("SGK Kesinti: -") + iki(b.sgkKesinti) + QStringLiteral(" ₺");
        e.satirlar << QStringLiteral("Gelir Vergisi: -") + iki(b.vergi) + QStringLiteral(" ₺");
        if (b.fazlaMesai.value_or(0) > 0) e.satirlar << QStringLiteral("Fazla Mesai: +") + iki(b.fazlaMesai) + QStringLiteral(" ₺");
        e.satirlar << QStringLiteral("NET: ") + iki(b.net) + QStringLiteral(" ₺");
        e.satirlar << QStringLiteral("İşveren Maliyet: ") + iki(b.isverenMaliyet) + QStringLiteral(" ₺");
    }
    k.ek = e;
    return k;
}

// The self-service sub-tab, built from two nested regions: the staff read on the outside and the
// payslips inside it. Both builders ignore the list they receive and ask the controllers, which is
// why they can also be called with an empty list.
QWidget *selfServis(std::shared_ptr<PersonelModuleController> mod, std::shared_ptr<MC> m)
{
    ScrollColumn body = makeScrollColumn(AppGap::sm());
    // Which cards are open, kept across reloads.
    auto acik = std::make_shared<Rx<QSet<qint64>>>();
    const auto icerik = [mod, m, acik](const QList<Personel> &) -> QWidget * {
        const std::function<QWidget *(const QList<Bordro> &)> bordro = [mod, m, acik](const QList<Bordro> &) -> QWidget * {
            auto *w = new QWidget;
            auto *v = new QVBoxLayout(w);
            v->setContentsMargins(0, 0, 0, 0);
            v->setSpacing(AppGap::xsSm());
            auto *band = new AppTintBox([](const AppThemeContext &t) {
                return AppTintBox::Look{t.colors().primary.shade500, t.colors().primary.shade700, QColor()};
            });
            auto *bl = new QHBoxLayout(band);
            bl->setContentsMargins(AppGap::smMd(), AppGap::sm(), AppGap::smMd(), AppGap::sm());
            bl->setSpacing(AppGap::xs());
            // The band's three figures are read once, while it is built, and without subscribing
            // whoever runs this builder. Only the list further down has an effect of its own.
            const QList<IkPersonel> aktif = untracked([&] { return mod->aktifPersoneller(); });
            const int adet = untracked([&] { return m->bordroSayisi(); });
            // The mean is taken over the payslips, not over the active staff. Dividing by 1 when
            // there are none avoids a division by zero. A total of 50000 over 3 payslips gives
            // 16666.67, which the chip rounds to 16667.
            const double ort = untracked([&] { return m->toplamNet(); }) / (adet > 0 ? adet : 1);
            bl->addWidget(bilgiCipi(QStringLiteral("%1 Aktif Personel").arg(aktif.size()), band));
            bl->addWidget(bilgiCipi(QStringLiteral("%1 Aylık Bordro").arg(adet), band));
            bl->addWidget(bilgiCipi(QString::number(std::llround(ort)) + QStringLiteral(" ₺ Ort. Net"), band));
            bl->addStretch();
            band->setObjectName(QStringLiteral("selfServisBandi"));
            v->addWidget(band);
            v->addWidget(appMetin(QStringLiteral("Personel Bordro Özeti"), [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700); }, false, w));
            const auto ac = [acik](const KartListe::Satir &k) {
                acik->update([&](QSet<qint64> &s) {
                    // QSet::remove returns true when the id was there, so a single line closes an
                    // open card and opens a closed one.
                    if (!s.remove(k.id)) s.insert(k.id);
                });
            };
            const auto hesapla = [m](const KartListe::Satir &k) {
                // The button and the menu entry both end up here, and the condition is tested
                // again at the click because the row may be older than the data. A second click
                // after the payslip has arrived starts nothing.
                if (m->ayarGetir(k.id) && !m->bordroGetir(k.id)) spawnDetached(m->bordroOlustur(k.id).then([](bool) {}), kLog);
            };
            KartListesi::Eylemler e;
            e.birincil = ac;
            e.dugme = [hesapla](const KartListe::Satir &k, int) { hesapla(k); };
            e.menu = [hesapla](const KartListe::Satir &k) {
                QList<KartListe::Girdi> out;
                if (k.menu) out << KartListe::Girdi{QStringLiteral("Hesapla"), [hesapla, k] { hesapla(k); }};
                return out;
            };
            auto *liste = new KartListesi(e, w);
            liste->setAccessibleName(QStringLiteral("Personel bordro özeti"));
            v->addWidget(liste);
            // Runs again when a card is opened or closed as well as when the staff change. Each
            // run makes all the rows anew, and the set of open ids decides which ones get their
            // details.
            effect(w, [liste, mod, m, acik] {
                const QSet<qint64> acilan = (*acik)();
                QList<KartListe::Satir> rows;
                for (const IkPersonel &p : mod->aktifPersoneller()) rows.append(uyeSatiri(*m, p, acilan.contains(p.id())));
                untracked([&] { liste->goster(std::move(rows)); });
            });
            return w;
        };
        LoadViews bordroViews;
        bordroViews.retry = [m] { m->retry(); };
        bordroViews.errorTitle = QStringLiteral("Bordrolar yüklenemedi");
        // A period without payslips still lists the staff.
        bordroViews.empty = [bordro] { return bordro({}); };
        return LoadRegion::of<QList<Bordro>>(nullptr, m->bordrolar, bordro, bordroViews);
    };
    LoadViews views;
    views.retry = [mod] { mod->personelYenile(); };
    views.errorTitle = QStringLiteral("Personel yüklenemedi");
    // An empty staff list still shows the band and the heading, with no cards under them.
    views.empty = [icerik] { return icerik({}); };
    body.column->addWidget(LoadRegion::of<QList<Personel>>(body.content, mod->personel(), icerik, views));
    return appListeSonu(body);
}

} // namespace

// Makes all three sub-tabs at once. Notifications and requests use the same notification
// controller, and requests and self-service the same staff controller, so a change made in one is
// seen by the other.
BildirimSelfServisTab::BildirimSelfServisTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("bildirimSelfServisTab"));
    auto mod = Di::findShared<PersonelModuleController>();
    auto b = Di::findShared<BC>();
    auto m = Di::findShared<MC>();
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(appAltSekmeler({{QStringLiteral("Bildirimler"), bildirimler(b)},
                                       {QStringLiteral("Talepler"), talepler(b, mod)},
                                       {QStringLiteral("Self-Servis"), selfServis(mod, m)}}));
    // Asked again within their minute of freshness too.
    IkParca::okumalariAc(this, true, {b, m});
}
