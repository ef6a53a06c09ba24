/*
 * Shows staff performance reviews, with the overall mean, the means per person and a card for each
 * review, and holds the form that adds one. The reviews load first and then the staff rows,
 * because icerik takes names from the staff module; its effect and row functions read the
 * controller. In the form, the sliders and the nested KPI dialog write into one shared Durum, and
 * Save copies that state into a YeniDegerlendirme for the controller. The sliders report only
 * changes, so their starting positions and the defaults in Durum must agree.
 */
#include "app/modules/kres/views/ik/performans_tab.h"

#include "app/core/format/app_input.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/modules/kres/controllers/ik/kurum_personel_performans_controller.h"
#include "app/modules/kres/controllers/ik/personel_module_controller.h"
#include "app/modules/kres/views/ik/ik_parcalar.h"
#include "app/modules/kres/widgets/finans_components.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_kart_listesi.h"
#include "app/core/page/load_region.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "app/modules/kres/widgets/kres_page_scaffold.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QDate>
#include <QHBoxLayout>
#include <QPointer>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>


namespace {

const QString kLog = QStringLiteral("kres.ik.performans");
using Ctl = std::shared_ptr<KurumPersonelPerformansController>;
using Mod = std::shared_ptr<PersonelModuleController>;
using Perf = KurumPersonelPerformansController;

// Used for the mean, the overall scores and the form's preview, so they read alike: 3.9 becomes
// "3.90".
QString ikiOndalik(double v) { return QString::number(v, 'f', 2); }

// Gives "-" both when the staff module has no record for the id and when the record's name is
// empty. icerik compares against this same dash, so the two must change together.
QString kisiAdi(const Mod &mod, qint64 id)
{
    const auto p = mod->personelKaydi(id);
    const QString ad = p ? p->adSoyad() : QString();
    return ad.isEmpty() ? QStringLiteral("-") : ad;
}

// A section whose body shows and hides by its title button; hidden at first.
QWidget *katlanir(const QString &baslik, QWidget *body)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    auto *btn = new AppActionButton(QStringLiteral("▸ ") + baslik, AppActionButton::Variant::text, w);
    // The spoken name leaves out the arrow, which is only a visual sign of the open or closed
    // state.
    btn->setAccessibleName(baslik);
    // The section takes over the body and hides it before the first show, matching the closed
    // arrow the button starts with.
    body->setParent(w);
    body->hide();
    QObject::connect(btn, &QAbstractButton::clicked, w, [btn, body, baslik] {
        // The label is set after the switch, so the arrow is chosen from the body's new state.
        body->setVisible(!body->isVisible());
        btn->setLabel((body->isVisible() ? QStringLiteral("▾ ") : QStringLiteral("▸ ")) + baslik);
    });
    v->addWidget(btn, 0, Qt::AlignLeft);
    v->addWidget(body);
    return w;
}

// A review's card: who and when, the overall score and its band, the three scores as badges,
// the KPIs' achievement and the competences as lines, the notes; Delete or the menu's "Sil"
// removes it after asking.
KartListe::Satir degerlendirmeSatiri(const Mod &mod, const PerformansDegerlendirmesi &r)
{
    using KartListe::Ton;
    KartListe::Satir k;
    k.id = r.id();
    k.baslik = kisiAdi(mod, r.personelId());
    k.altlar << (r.donem().isEmpty() ? QStringLiteral("-") : r.donem());
    // A review may have no overall score: the card then shows "-" on the right and gets no band
    // badge, as there is nothing to classify.
    const auto genel = r.genelPuan();
    k.sag = genel ? ikiOndalik(*genel) : QStringLiteral("-");
    k.sagTonu = {Ton::birincil};
    if (genel) k.rozetler << KartListe::Rozet{Perf::bant(*genel), {Ton::soluk}};
    // Adds one score badge with one decimal. A missing score still gets its badge, with "-", so
    // the three badges keep their places on every card.
    const auto puan = [&](const QString &label, std::optional<double> d, Ton::Ad ton) {
        k.rozetler << KartListe::Rozet{label + QStringLiteral(": ") + (d ? QString::number(*d, 'f', 1) : QStringLiteral("-")), {ton}};
    };
    puan(QStringLiteral("Yönetici"), r.yoneticiPuani(), Ton::bilgi);
    puan(QStringLiteral("Akran"), r.akranPuani(), Ton::birincil);
    puan(QStringLiteral("Öz"), r.ozDegerlendirme(), Ton::uyari);
    // Trimmed first, so notes made only of spaces add no empty line.
    const QString notlar = r.notlar().trimmed();
    if (!notlar.isEmpty()) k.altlar << KayitKit::kisaMetin(notlar);
    KartListe::Ek e;
    e.cerceve = false;
    // The heading belongs to the KPI lines alone; a review that has only competences gets its line
    // without it.
    if (!r.kpiler().isEmpty()) e.baslik = QStringLiteral("KPI Gerçekleşme");
    for (const KpiHedefi &kpi : r.kpiler()) {
        const QString kad = kpi.ad().isEmpty() ? QStringLiteral("-") : kpi.ad();
        // oran is a fraction of the target, rounded to a whole percent: 0.874 gives 87.4 and shows
        // as 87%.
        e.satirlar << kad + QStringLiteral(": ") + QString::number(std::lround(kpi.oran() * 100)) + QStringLiteral("%");
    }
    QStringList yetkinlikler;
    // Inside this loop puan is the competence's score and hides the badge lambda of the same name
    // above.
    for (const auto &[ad, puan] : r.yetkinlikler())
        yetkinlikler << ad + QLatin1Char(' ') + QString::number(std::lround(puan));
    if (!yetkinlikler.isEmpty()) e.satirlar << QStringLiteral("Yetkinlikler: ") + yetkinlikler.join(QStringLiteral(" • "));
    if (!e.satirlar.isEmpty()) k.ek = e;
    // Deleting works by id, so a row without a positive one is offered no "Sil".
    if (k.id > 0) {
        k.menu = true;
        k.menuAdlari << QStringLiteral("Sil");
    }
    return k;
}

// Expects the staff rows to be loaded, since both lists look names up in mod. The mean card, the
// headings and the empty text are created once and kept current by the effect at the end; the two
// lists get functions that build their rows.
QWidget *icerik(Ctl c, Mod mod)
{
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppGap::xsSm());
    auto *ozet = new QWidget;
    auto *ov = new QVBoxLayout(ozet);
    ov->addWidget(appIkincilMetin(QStringLiteral("Ortalama Performans"), ozet));
    auto *deger = appMetin(QString(), [](const AppThemeContext &t) { return t.text().displaySmall.withWeight(800).withColor(t.colors().primary.shade600); }, false, ozet);
    deger->setObjectName(QStringLiteral("performansOrtalama"));
    ov->addWidget(deger);
    auto *bant = appMetin(QString(), [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(600); }, false, ozet);
    ov->addWidget(bant);
    col->addWidget(new KresCard(ozet, {AppGap::md(), AppGap::smMd(), AppGap::md(), AppGap::smMd()}));
    auto *ortBaslik = appMetin(QStringLiteral("Personel Performans Ortalamaları"), [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700); }, false, w);
    col->addWidget(ortBaslik);
    IkParca::kartListesi(col, w, QStringLiteral("Personel performans ortalamaları"), {}, [mod, c] {
        QList<KartListe::Satir> rows;
        for (const auto &[id, puan] : c->personelOrtalamalari()) {
            const QString ad = kisiAdi(mod, id);
            // The dash from kisiAdi is turned back into an empty name, so kisiKarti is told that
            // the name is missing instead of taking "-" for a person's name.
            KartListe::Satir k = IkParca::kisiKarti(id, ad == QStringLiteral("-") ? QString() : ad);
            k.sag = ikiOndalik(puan);
            k.sagTonu = {KartListe::Ton::birincil};
            k.altlar << Perf::bant(puan);
            rows.append(k);
        }
        return rows;
    });
    col->addWidget(appMetin(QStringLiteral("Tüm Değerlendirmeler"), [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700); }, false, w));
    auto *bos = appIkincilMetin(QStringLiteral("Henüz değerlendirme yok."), w);
    col->addWidget(bos);
    // The delete action gets the review's id from the card and passes it to the controller's sil;
    // the widget w serves as the context for the question asked first.
    IkParca::kartListesi(col, w, QStringLiteral("Değerlendirmeler"),
          KayitKit::silinirEylemler(w, QStringLiteral("değerlendirme"), [c](qint64 id) { return c->sil(id); }), [mod, c] {
              QList<KartListe::Satir> rows;
              // The value may be read only once there is one; until then the list has no rows.
              if (c->degerlendirmeler.hasValue())
                  for (const PerformansDegerlendirmesi &r : c->degerlendirmeler.value()) rows.append(degerlendirmeSatiri(mod, r));
              return rows;
          });
    // Runs again when the controller values it reads change, for example after a review is added
    // or deleted. The heading for the means disappears when there are none, and the empty text
    // shows while there is no value or the list is empty.
    effect(w, [c, deger, bant, ortBaslik, bos] {
        const double ort = c->ortalamaPuan();
        deger->setText(ikiOndalik(ort));
        bant->setText(Perf::bant(ort));
        ortBaslik->setVisible(!c->personelOrtalamalari().isEmpty());
        bos->setVisible(!c->degerlendirmeler.hasValue() || c->degerlendirmeler.value().isEmpty());
    });
    return w;
}

// One line of the form's KPI list, target first and then the achieved value: a target of 20 with
// 12.5 reached in "adet" reads "20.0 adet, Gerçekleşen: 12.5" after the name.
QString kpiSatiri(const Perf::YeniKpi &k)
{
    // Whole numbers get one decimal, so 20 reads "20.0"; others use Qt's default format with up to
    // six significant digits, so 12.5 stays "12.5".
    const auto sayi = [](double d) { return d == std::floor(d) ? QString::number(d, 'f', 1) : QString::number(d); };
    return k.ad + QStringLiteral(": ") + sayi(k.hedef) + QLatin1Char(' ') + k.birim + QStringLiteral(", Gerçekleşen: ") + sayi(k.gerceklesen);
}

// A slider row: the label with the value, 0..5 in halves (or 1..5 in wholes).
QWidget *kaydirici(const QString &label, double baslangic, bool tam, std::function<void(double)> degisti, QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    // Shared by the first label and the later updates, so both are written alike: "3" for whole
    // steps, "3.0" for halves.
    const auto metin = [label, tam](double v) -> QString { return label + (tam ? QString::number(std::lround(v)) : QString::number(v, 'f', 1)); };
    auto *t = appMetin(metin(baslangic), [](const AppThemeContext &th) { return th.text().bodySmall; }, false, w);
    t->setMinimumWidth(200);
    h->addWidget(t);
    auto *s = new QSlider(Qt::Horizontal, w);
    s->setAccessibleName(label.trimmed());
    if (tam) {
        s->setRange(1, 5);
        s->setValue(int(baslangic));
    } else {
        // QSlider knows only whole numbers, so a half-step slider stores twice the value: a start
        // of 3 sits at position 6, and position 7 is read back as 3.5. The range 0 to 10 thus
        // covers 0 to 5.
        s->setRange(0, 10);
        s->setValue(int(baslangic * 2));
    }
    // Connected after the starting value is set, so building the row doesn't call degisti. The
    // caller's own state must already hold baslangic.
    QObject::connect(s, &QSlider::valueChanged, w, [t, metin, tam, degisti](int v) {
        const double d = tam ? double(v) : v / 2.0;
        t->setText(metin(d));
        degisti(d);
    });
    h->addWidget(s, 1);
    return w;
}

// Asks for one KPI and hands it to ekle; nothing is stored here, and Cancel closes the dialog
// without calling ekle.
void kpiDialog(QWidget *context, std::function<void(Perf::YeniKpi)> ekle)
{
    AdaptiveModal::open(context, QStringLiteral("KPI Ekle"), [ekle](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("kpiFormu"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        auto *ad = new TextEditingController(QString(), body);
        auto *hedef = new TextEditingController(QString(), body);
        auto *gercek = new TextEditingController(QString(), body);
        auto *birim = new TextEditingController(QStringLiteral("adet"), body);
        v->addWidget(appMetinAlani(ad, QStringLiteral("KPI Adı"), body));
        const auto sayiAlani = [body, v](TextEditingController *ctl, const QString &label) {
            // The cast is unchecked and holds only while appMetinAlani really creates an
            // AppFormTextField; the validator below depends on it.
            auto *f = static_cast<AppFormTextField *>(appMetinAlani(ctl, label, body, Qt::ImhFormattedNumbersOnly));
            f->setValidator([](const QString &text) -> std::optional<QString> {
                // Returning no text means valid. An empty number is accepted here and read as 0 on
                // saving; other input must parse as a decimal, or its error text is shown.
                if (text.trimmed().isEmpty()) return std::nullopt;
                const auto r = AppInput::decimal(text);
                return r.ok() ? std::nullopt : std::optional<QString>(r.error);
            });
            v->addWidget(f);
        };
        sayiAlani(hedef, QStringLiteral("Hedef"));
        sayiAlani(gercek, QStringLiteral("Gerçekleşen"));
        v->addWidget(appMetinAlani(birim, QStringLiteral("Birim"), body));
        const AppSheetButonlari b = appSheetButonlari(body, QStringLiteral("Ekle"));
        v->addLayout(b.row);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            // Has to come before the numbers are read: oku takes the parsed value without asking
            // whether there is one, and that is sound only for text the validators accepted.
            if (!AppFormTextField::validateAll(body)) return;
            const auto oku = [](const QString &t) { return t.trimmed().isEmpty() ? 0.0 : *AppInput::decimal(t).value; };
            // The fields are read and handed on before closing, because the text controllers
            // belong to the form's body.
            ekle({ad->text(), oku(hedef->text()), oku(gercek->text()), birim->text()});
            AdaptiveModal::close(body);
        });
        return body;
    }, finansDialogWidth(context, 300));
}

} // namespace

// Connects the two reads with the content and the add button with the form. Reviews are waited for
// outside and staff inside, so a failure of either shows its own message and retries only that
// read.
PerformansTab::PerformansTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("performansTab"));
    auto mod = Di::findShared<PersonelModuleController>();
    auto c = Di::findShared<KurumPersonelPerformansController>();
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    ScrollColumn body = makeScrollColumn(AppGap::sm());
    LoadViews views;
    views.retry = [c] { c->retry(); };
    views.errorTitle = QStringLiteral("Değerlendirmeler yüklenemedi");
    // The reviews are named from the staff rows: without them no name reads "-".
    const auto adli = [c, mod] {
        return IkParca::okumaBekle(nullptr, mod->personel(), [mod] { mod->personelYenile(); }, QStringLiteral("Personel yüklenemedi"),
                                   [c, mod] { return icerik(c, mod); });
    };
    // With no reviews the content is still built, showing the mean card and the text that there
    // are none yet.
    views.empty = adli;
    body.column->addWidget(LoadRegion::of<QList<PerformansDegerlendirmesi>>(
        body.content, c->degerlendirmeler, [adli](const QList<PerformansDegerlendirmesi> &) { return adli(); }, views));
    auto *fabBtn = new AppFab(Lucide::plus, QStringLiteral("Değerlendirme Ekle"), {});
    v->addWidget(IkParca::fabli(appListeSonu(body), fabBtn));
    QPointer<QWidget> self(this);
    QObject::connect(fabBtn, &QAbstractButton::clicked, this, [self, c, mod] { if (self) degerlendirDialog(self, c, mod); });
    IkParca::okumalariAc(this, true, {c});
}

// The form for one review. What the user enters in sliders and lists gathers in Durum, while the
// period and the notes stay in their text controllers until Save puts everything together.
void PerformansTab::degerlendirDialog(QWidget *context, std::shared_ptr<KurumPersonelPerformansController> c,
                                      std::shared_ptr<PersonelModuleController> mod)
{
    AdaptiveModal::open(context, QStringLiteral("360° Performans Değerlendirmesi"), [c, mod](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("degerlendirmeFormu"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xs());
        // Held by a shared pointer because the handlers of many widgets write to it after this
        // function has returned. The starting 3s repeat the sliders' starting value: a slider left
        // untouched reports nothing, so the default here is what gets saved.
        struct Durum {
            QString personel;
            double yonetici = 3, akran = 3, oz = 3;
            // Indexed by the position in yetkinlikAdlari, so that list may hold at most ten names
            // unless this size grows with it.
            QList<double> yetkinlik = QList<double>(10, 3.0);
            QList<Perf::YeniKpi> kpiler;
        };
        auto d = std::make_shared<Durum>();
        v->addWidget(IkParca::personelSecimi(body, mod, true, [d] { return d->personel; }, [d](const QString &k) { d->personel = k; }));
        const QDate bugun = QDate::currentDate();
        // Suggests the current quarter: months 1 to 3 give 1, and May gives (5 - 1) / 3 + 1 = 2 in
        // whole-number division. The user can overwrite it.
        auto *donem = new TextEditingController(QString::number(bugun.year()) + QStringLiteral("-Q") + QString::number((bugun.month() - 1) / 3 + 1), body);
        v->addWidget(appMetinAlani(donem, QStringLiteral("Dönem (örn: 2026-Q1)"), body));
        v->addWidget(appMetin(QStringLiteral("360° Puan"), [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700); }, false, body));
        auto *genel = appMetin(QString(), [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(800).withColor(t.colors().primary.shade600); }, false, body);
        // Weighted preview of the overall score; the weights add up to 1, so the result stays
        // within 0 to 5. Scores of 4, 3 and 5 give 2.0 + 0.9 + 1.0 = 3.90. The factors also stand
        // in the slider labels and must match them.
        const auto onizle = [d, genel] {
            genel->setText(QStringLiteral("Genel Puan: ") + ikiOndalik(0.5 * d->yonetici + 0.3 * d->akran + 0.2 * d->oz));
        };
        v->addWidget(kaydirici(QStringLiteral("Yönetici (×0.5): "), 3, false, [d, onizle](double x) { d->yonetici = x; onizle(); }, body));
        v->addWidget(kaydirici(QStringLiteral("Akran (×0.3): "), 3, false, [d, onizle](double x) { d->akran = x; onizle(); }, body));
        v->addWidget(kaydirici(QStringLiteral("Öz Değerlendirme (×0.2): "), 3, false, [d, onizle](double x) { d->oz = x; onizle(); }, body));
        // The sliders call this only when moved, so the first text, 3.00, needs its own call.
        onizle();
        v->addWidget(genel);
        auto *yetkinlikGovde = new QWidget;
        auto *yv = new QVBoxLayout(yetkinlikGovde);
        yv->setContentsMargins(0, 0, 0, 0);
        const QStringList adlar = Perf::yetkinlikAdlari();
        // The handler keeps the index i, which ties the slider to its place in d->yetkinlik; Save
        // pairs names and scores by the same index.
        for (int i = 0; i < adlar.size(); ++i)
            yv->addWidget(kaydirici(adlar[i] + QStringLiteral(": "), 3, true, [d, i](double x) { d->yetkinlik[i] = x; }, yetkinlikGovde));
        v->addWidget(katlanir(QStringLiteral("Yetkinlik Puanları (1-5)"), yetkinlikGovde));
        auto *kpiGovde = new QWidget;
        auto *kv = new QVBoxLayout(kpiGovde);
        kv->setContentsMargins(0, 0, 0, 0);
        auto *kpiListe = new QWidget(kpiGovde);
        auto *kl = new QVBoxLayout(kpiListe);
        kl->setContentsMargins(0, 0, 0, 0);
        kv->addWidget(kpiListe);
        // The rebuild is kept in a shared function because the add button and the rows it creates
        // itself must all be able to call it.
        auto yenile = std::make_shared<std::function<void()>>();
        // Held by the "KPI Ekle" button's connection; a strong reference to itself would never be freed.
        *yenile = [d, kl, kpiListe, weak = std::weak_ptr(yenile)] {
            // The list is emptied and built anew on each change, because a row's remove button
            // holds a fixed index. After removing the first of three KPIs the others move up by
            // one, and the old rows would point at the wrong entries.
            while (auto *item = kl->takeAt(0)) {
                if (auto *w = item->widget()) w->deleteLater();
                delete item;
            }
            for (int i = 0; i < d->kpiler.size(); ++i) {
                auto *row = new QWidget(kpiListe);
                auto *h = new QHBoxLayout(row);
                h->setContentsMargins(0, 0, 0, 0);
                h->addWidget(appIkincilMetin(kpiSatiri(d->kpiler[i]), row), 1);
                auto *sil = new AppActionButton(QStringLiteral("×"), AppActionButton::Variant::text, row);
                // The button shows only "×", so its spoken name says which KPI it removes.
                sil->setAccessibleName(QStringLiteral("KPI'yı çıkar: ") + d->kpiler[i].ad);
                QObject::connect(sil, &QAbstractButton::clicked, row, [d, i, weak] {
                    // A second click may arrive before the rows are rebuilt. With two KPIs, the
                    // second click on row 1 finds a size of 1 and removes nothing instead of
                    // reaching past the end.
                    if (i < d->kpiler.size()) d->kpiler.removeAt(i);
                    // Queued so that the rebuild runs after this click has been handled, as it
                    // discards the row whose button is being clicked. If the form has gone by
                    // then, the weak reference yields nothing and no rebuild happens.
                    QMetaObject::invokeMethod(qApp, [weak] { if (const auto f = weak.lock()) (*f)(); }, Qt::QueuedConnection);
                });
                h->addWidget(sil);
                kl->addWidget(row);
            }
        };
        auto *kpiEkle = new AppActionButton(QStringLiteral("KPI Ekle"), AppActionButton::Variant::outlined, kpiGovde);
        QPointer<QWidget> bodyPtr(body);
        // This connection's copy of yenile is the lasting one; the remove buttons hold weak
        // references that stop working once it is released.
        QObject::connect(kpiEkle, &QAbstractButton::clicked, kpiGovde, [bodyPtr, d, yenile] {
            if (!bodyPtr) return;
            kpiDialog(bodyPtr, [d, yenile](Perf::YeniKpi k) {
                // Appended first, since the rebuild draws its rows from d->kpiler.
                d->kpiler.append(std::move(k));
                (*yenile)();
            });
        });
        kv->addWidget(kpiEkle, 0, Qt::AlignLeft);
        v->addWidget(katlanir(QStringLiteral("KPI Hedefleri"), kpiGovde));
        auto *notlar = new TextEditingController(QString(), body);
        v->addWidget(appCokSatirliAlan(notlar, QStringLiteral("Notlar"), 2, body));
        const AppSheetButonlari b = appSheetButonlari(body);
        v->addLayout(b.row);
        // Ties the Save button to the controller's running save, so its busy state shows there.
        bindBusy(b.kaydet, c->kaydetme);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            // A review needs a staff member; without one the click does nothing and the entries
            // stay.
            if (d->personel.isEmpty()) return;
            // The named fields must keep the order in which YeniDegerlendirme declares them, as
            // C++ requires. The three scores are passed without the previewed overall score, which
            // is only display text here.
            Perf::YeniDegerlendirme yeni{.personelId = d->personel.toLongLong(),
                                         .donem = donem->text().trimmed(),
                                         .yonetici = d->yonetici,
                                         .akran = d->akran,
                                         .oz = d->oz,
                                         .yetkinlikler = {},
                                         .kpiler = d->kpiler,
                                         .notlar = notlar->text().trimmed()};
            // Names and scores are joined here by index, so competences the user never opened are
            // saved with their starting 3.
            for (int i = 0; i < adlar.size(); ++i) yeni.yetkinlikler.append({adlar[i], d->yetkinlik[i]});
            appFormuKaydet(body, b, c->ekle(std::move(yeni)), kLog);
        });
        return body;
    }, finansDialogWidth(context, 500));
}
