/*
 * Builds the five sub-tabs for trainings, assignments, certificates, contracts and documents, and
 * the dialogs that add to them. A row function turns each record into a KartListe::Satir, and the
 * row's id is what a button handler later gives back to the controller. The first four sub-tabs
 * share one KurumPersonelEgitimController taken from Di, while the archive works on a
 * KurumPersonelBelgeController made in this tab's scope. A sub-tab's builder first makes its list
 * over a controller state and then starts the read, so loading and failure show in the same place
 * as the rows. Dialogs keep their input in objects owned by the form, or in shared strings, and
 * hand it to the controller when saved.
 */
#include "app/modules/kres/views/ik/egitim_belgeler_tab.h"

#include "app/core/format/app_input.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/page/controller_scope.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_alt_sekmeler.h"
#include "app/modules/kres/controllers/ik/kurum_personel_belge_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_egitim_controller.h"
#include "app/modules/kres/controllers/ik/personel_module_controller.h"
#include "app/records/kres/personel_label.h"
#include "app/records/kres/personel_egitim_kayitlari.h"
#include "app/modules/kres/views/ik/ik_parcalar.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_switch.h"
#include "app/modules/kres/widgets/finans_components.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_kart_listesi.h"
#include "app/core/page/load_region.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/kit/app_arama_filtre.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "app/modules/kres/widgets/kres_page_scaffold.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/system/safe_file_name.h"
#include "app/core/ui/components/app_action_button.h"

#include <QCoroTask>
#include <QDate>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>


namespace {

const QString kLog = QStringLiteral("kres.ik.egitim");
using Ctl = std::shared_ptr<KurumPersonelEgitimController>;
using Mod = std::shared_ptr<PersonelModuleController>;

// The test is made on the trimmed text but the text itself is returned as it came: "   " gives
// "-", while " Ali " keeps its spaces.
QString tire(const QString &s) { return s.trimmed().isEmpty() ? QStringLiteral("-") : s; }

using Satir = KartListe::Satir;

// A training of the catalogue: mandatory ones in the danger colour; Delete or the menu's "Sil"
// asks first.
Satir egitimSatiri(const PersonelEgitim &e)
{
    Satir k;
    k.id = e.id;
    k.ikon = e.zorunlu ? Lucide::triangleAlert : Lucide::graduationCap;
    k.ikonTonu = {e.zorunlu ? KartListe::Ton::tehlike : KartListe::Ton::birincil};
    k.baslik = tire(e.ad.value_or(QString()));
    // The " sa " ends in a space so that the mandatory mark can follow it. Without the mark that
    // space is left over and trimmed() drops it: with "8" hours the line ends in "8 sa • Zorunlu"
    // or in "8 sa". Missing hours read as "- sa".
    const QString alt = PersonelLabel::egitim(e.kategori) + QStringLiteral(" • ") + tire(e.sureSaat.value_or(QString())) + QStringLiteral(" sa ")
                        + (e.zorunlu ? QStringLiteral("• Zorunlu") : QString());
    k.altlar << alt.trimmed();
    return k;
}

// An assignment: its status as a badge; an open one has "Tamamla" (inactive while a change runs).
Satir atamaSatiri(const EgitimAtamasi &a, bool mesgul)
{
    Satir k;
    // The handler in atamalar() finds the assignment again by this id alone, so it must be the
    // record's own and not a position in the list.
    k.id = a.id;
    k.ikon = Lucide::bookOpenCheck;
    k.ikonTonu = {KartListe::Ton::birincil};
    k.baslik = tire(a.adSoyad) + QStringLiteral(" → ") + tire(a.egitimAdi);
    k.rozetler << KartListe::Rozet{PersonelLabel::atama(a.durum.value_or(QString())), {a.tamamlandi() ? KartListe::Ton::basari : KartListe::Ton::bilgi}};
    k.altlar << QStringLiteral("Atama: ") + tire(a.atamaTarihi) + QStringLiteral(" • Son: ") + tire(a.sonTarih.value_or(QString()));
    // A record without a positive id cannot be named to atamaTamamla(), so it gets neither the
    // button nor the menu entry, even when it is open.
    if (!a.tamamlandi() && a.id > 0) {
        KartListe::Ek ek;
        ek.cerceve = false;
        // The last member is the inactive flag, fed from the controller's running change, so a
        // second click cannot start another completion meanwhile.
        ek.dugmeler << KartListe::Dugme{QStringLiteral("Tamamla"), {KartListe::Ton::basari}, false, mesgul};
        k.ek = ek;
        // The entry stands at the same position as the button, 0, because the menu's handler is
        // derived from the button's, and that one acts on index 0. Another button would need its
        // menu name at the matching place.
        k.menuAdlari << QStringLiteral("Tamamla");
    }
    return k;
}

// A certificate: one that is due has its icon and its line, boxed, in the warning colour; Delete
// or the menu's "Sil" asks first.
Satir sertifikaSatiri(const PersonelSertifika &s, bool vadeli)
{
    Satir k;
    k.id = s.id;
    k.ikon = Lucide::shieldCheck;
    k.ikonTonu = {vadeli ? KartListe::Ton::uyari : KartListe::Ton::birincil};
    k.baslik = tire(s.adSoyad) + QStringLiteral(" - ") + tire(s.ad);
    const QString alt = tire(s.verenKurum) + QStringLiteral(" • Alım: ") + tire(s.alimTarihi) + QStringLiteral(" • Geçerlilik: ")
                        + tire(s.gecerlilikTarihi);
    // The line with issuer and dates goes either into the box or under the title, not into both,
    // so a due certificate does not show it twice.
    if (vadeli) {
        KartListe::Ek ek;
        ek.satirlar << alt;
        ek.satirTonu = {KartListe::Ton::uyari};
        k.ek = ek;
    } else {
        k.altlar << alt;
    }
    return k;
}

// A contract: its status as a badge; a running one has "Feshet", which asks first.
Satir sozlesmeSatiri(const PersonelSozlesme &s)
{
    Satir k;
    k.id = s.id;
    k.ikon = Lucide::fileText;
    k.ikonTonu = {KartListe::Ton::birincil};
    k.baslik = tire(s.adSoyad) + QStringLiteral(" - ") + PersonelLabel::sozlesme(s.sozlesmeTipi);
    k.rozetler << KartListe::Rozet{PersonelLabel::sozlesmeSt(s.durum), {s.aktif() ? KartListe::Ton::basari : KartListe::Ton::soluk}};
    k.altlar << tire(s.baslangicTarihi) + QStringLiteral(" → ") + tire(s.bitisTarihi);
    // Ending a contract needs both a running one and a usable id; otherwise the card is for
    // reading and has no button or menu entry.
    if (s.aktif() && s.id > 0) {
        KartListe::Ek ek;
        ek.cerceve = false;
        ek.dugmeler << KartListe::Dugme{QStringLiteral("Feshet"), {KartListe::Ton::tehlike}};
        k.ek = ek;
        k.menuAdlari << QStringLiteral("Feshet");
    }
    return k;
}

// An empty list is an empty page.
QWidget *bos() { return new QWidget; }

// The value of a list state, or an empty list while it has none, as before the first answer. This
// lets the lists below ask for their rows without testing the state themselves.
template<class T>
QList<T> degeri(const LoadState<QList<T>> &s)
{
    return s.hasValue() ? s.value() : QList<T>();
}

// A sub-tab's page: the list `liste` (which reads `state`), opened for reading, with its button.
QWidget *bolum(Ctl c, LoadStateBase &state, QWidget *liste, QWidget *fab)
{
    ScrollColumn body = makeScrollColumn(AppGap::xsSm());
    body.column->addWidget(liste);
    // The state must be one of c's own and the same one that `liste` draws; otherwise the page
    // would open one list and show another. It comes after the list is in place, so the list is
    // there when the read begins.
    c->listeAc(state);
    return IkParca::fabli(appListeSonu(body), fab);
}

QWidget *egitimler(QWidget *tab, Ctl c)
{
    auto *fabBtn = new AppFab(Lucide::plus, QStringLiteral("Eğitim Ekle"), {});
    // The click handler lives as long as the button and holds the tab weakly: the QPointer turns
    // null when the tab is destroyed, and the click then opens no dialog on a dead context.
    QPointer<QWidget> ctx(tab);
    QObject::connect(fabBtn, &QAbstractButton::clicked, fabBtn, [ctx, c] { if (ctx) EgitimBelgelerTab::egitimEkleDialog(ctx, c); });
    // The rows are fetched through the lambda whenever the list asks for them, not copied here, so
    // a later read shows without building the page again. Deleting goes through egitimSil() with
    // the id set in egitimSatiri().
    return bolum(c, c->egitimler,
                 KayitKit::silinirListe<PersonelEgitim>(
                     tab, c->egitimler, QStringLiteral("Eğitim kataloğu yüklenemedi"), [c] { c->retry(); },
                     &bos, [c] { return degeri(c->egitimler); }, &egitimSatiri, QStringLiteral("eğitim"),
                     [c](qint64 id) { return c->egitimSil(id); }, {}, QStringLiteral("Eğitimler")),
                 fabBtn);
}

QWidget *atamalar(QWidget *tab, Ctl c, Mod mod)
{
    auto *fabBtn = new AppFab(Lucide::plus, QStringLiteral("Eğitim Ata"), {});
    QPointer<QWidget> ctx(tab);
    QObject::connect(fabBtn, &QAbstractButton::clicked, fabBtn, [ctx, c, mod] { if (ctx) EgitimBelgelerTab::egitimAtaDialog(ctx, c, mod); });
    KartListesi::Eylemler e;
    e.dugme = [c](const Satir &k, int i) {
        // The coroutine takes the controller and the id as parameters, not captures. Parameters
        // are copied into the coroutine's frame, whereas captures would belong to the temporary
        // lambda, which is gone once this statement ends, while atamaTamamla() may still be
        // waiting.
        if (i == 0) spawnDetached([](Ctl c, qint64 id) -> QCoro::Task<> { co_await c->atamaTamamla(id); }(c, k.id), kLog);
    };
    // Built from the button handler, so the menu and the button run the same code and cannot drift
    // apart. It has to follow the assignment of e.dugme, which it copies from.
    e.menu = KartListe::dugmeMenusu(e.dugme);
    // The row function asks islem.busy() at the moment a row is made, so the state of "Tamamla" is
    // that of the latest drawing of the row.
    return bolum(c, c->atamalar,
                 KartListe::boyaliListe<EgitimAtamasi>(
                     tab, c->atamalar, QStringLiteral("Eğitim atamaları yüklenemedi"), [c] { c->retry(); },
                     &bos, [c] { return degeri(c->atamalar); },
                     [c](const EgitimAtamasi &a) { return atamaSatiri(a, c->islem.busy()); }, e,
                     QStringLiteral("Atamalar")),
                 fabBtn);
}

QWidget *sertifikalar(QWidget *tab, Ctl c)
{
    // The due ones' ids, gathered once per change of the list (the rows are made after it).
    auto vadeli = std::make_shared<QSet<qint64>>();
    // Two callbacks work together here through the shared set: the one that delivers the list
    // fills it, and the one that makes a row looks it up. The set is held by shared_ptr because
    // both outlive this function. There is no add button, hence the null at the end.
    return bolum(c, c->sertifikalar,
                 KayitKit::silinirListe<PersonelSertifika>(
                     tab, c->sertifikalar, QStringLiteral("Sertifikalar yüklenemedi"), [c] { c->retry(); },
                     &bos,
                     [c, vadeli] {
                         // Emptied first, so that a certificate that was renewed or deleted since
                         // the last read does not keep its warning colour.
                         vadeli->clear();
                         // A due record with id 0 would put 0 into the set. The row function
                         // therefore also asks for s.id > 0, or that one record would colour all
                         // the others without an id.
                         for (const PersonelSertifika &d : c->suresiDolanSertifikalar()) vadeli->insert(d.id);
                         return degeri(c->sertifikalar);
                     },
                     [vadeli](const PersonelSertifika &s) { return sertifikaSatiri(s, s.id > 0 && vadeli->contains(s.id)); },
                     QStringLiteral("sertifika"), [c](qint64 id) { return c->sertifikaSil(id); }, {}, QStringLiteral("Sertifikalar")),
                 nullptr);
}

QWidget *sozlesmeler(QWidget *tab, Ctl c, Mod mod)
{
    auto *fabBtn = new AppFab(Lucide::plus, QStringLiteral("Sözleşme"), {});
    QPointer<QWidget> ctx(tab);
    QObject::connect(fabBtn, &QAbstractButton::clicked, fabBtn, [ctx, c, mod] { if (ctx) EgitimBelgelerTab::sozlesmeEkleDialog(ctx, c, mod); });
    KartListesi::Eylemler e;
    e.dugme = [ctx, c](const Satir &k, int i) {
        // Index 0 is "Feshet", the one button sozlesmeSatiri() adds. Without the tab there is
        // nothing to show the question on, so the click is dropped.
        if (i != 0 || !ctx) return;
        // Tab, controller and id travel as parameters, since they must survive the wait for the
        // answer in the coroutine's own frame; captures of this temporary lambda would not.
        spawnDetached([](QPointer<QWidget> ctx, Ctl c, qint64 id) -> QCoro::Task<> {
            if (!ctx) co_return;
            const bool evet = co_await showConfirmDialog(ctx, QStringLiteral("Sözleşme feshedilsin mi?"),
                                                         QStringLiteral("Sözleşme feshedilecek."), QStringLiteral("Feshet"), true);
            // The question can stay open for any length of time. The shared_ptr keeps the
            // controller's memory alive meanwhile, but it may have been closed, so this is asked
            // after the wait and before the change. Cancelling leaves the contract as it is.
            if (evet && !c->isClosed()) co_await c->sozlesmeFeshet(id);
        }(ctx, c, k.id), kLog);
    };
    e.menu = KartListe::dugmeMenusu(e.dugme);
    return bolum(c, c->sozlesmeler,
                 KartListe::boyaliListe<PersonelSozlesme>(
                     tab, c->sozlesmeler, QStringLiteral("Sözleşmeler yüklenemedi"), [c] { c->retry(); },
                     &bos, [c] { return degeri(c->sozlesmeler); },
                     &sozlesmeSatiri, e, QStringLiteral("Sözleşmeler")),
                 fabBtn);
}

// The archive does not go through bolum(), because that one opens lists of the training
// controller; here the page is put together by hand and the read is started with retry().
QWidget *belgeArsivi(QWidget *tab, std::shared_ptr<KurumPersonelBelgeController> b, Mod mod)
{
    auto *fabBtn = new AppFab(Lucide::plus, QStringLiteral("Belge Ekle"), {});
    QPointer<QWidget> ctx(tab);
    QObject::connect(fabBtn, &QAbstractButton::clicked, fabBtn, [ctx, b, mod] { if (ctx) EgitimBelgelerTab::belgeEkleDialog(ctx, b, mod); });
    ScrollColumn body = makeScrollColumn(AppGap::xsSm());
    // A document's card: its title, whose it is and its kind, where the file is; Delete or the
    // menu's "Sil" removes it after asking.
    const std::function<KartListe::Satir(const PersonelBelgesi &)> satir = [](const PersonelBelgesi &d) {
        KartListe::Satir k;
        k.id = d.id();
        k.ikon = Lucide::folder;
        k.ikonTonu = {KartListe::Ton::birincil};
        k.baslik = tire(d.baslik());
        k.altlar << tire(d.adSoyad()) + QStringLiteral(" • ") + KurumPersonelBelgeController::turEtiketi(d.belgeTuru());
        // The location is optional when a document is added, so a blank one adds no line instead
        // of a "-".
        const QString url = d.dosyaUrl().trimmed();
        if (!url.isEmpty()) k.altlar << url;
        return k;
    };
    // An empty archive has its own picture and text here, unlike the other four lists, which show
    // a blank widget when they are empty.
    body.column->addWidget(KayitKit::silinirListe<PersonelBelgesi>(
        body.content, b->belgeler, QStringLiteral("Belgeler yüklenemedi"), [b] { b->retry(); },
        [] { return new KresEmptyState(Lucide::folder, QStringLiteral("Henüz belge yok"), QString()); },
        [b] { return b->belgeler.hasValue() ? b->belgeler.value() : QList<PersonelBelgesi>{}; }, satir, QStringLiteral("belge"),
        [b](qint64 id) { return b->sil(id); }, {}, QStringLiteral("Belgeler")));
    // Started once the list is attached to the state, so the list follows this read from its
    // start. The constructor has already called ac() on the controller by then.
    b->retry();
    return IkParca::fabli(appListeSonu(body), fabBtn);
}

} // namespace

EgitimBelgelerTab::EgitimBelgelerTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("egitimBelgelerTab"));
    // These two are looked up and not made here, so they must be registered before the tab is
    // built: c is used below without a null test. The document controller, in contrast, is created
    // for this widget's scope.
    auto mod = Di::findShared<PersonelModuleController>();
    auto c = Di::findShared<KurumPersonelEgitimController>();
    auto b = ControllerScope::make<KurumPersonelBelgeController>(this);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    // Each sub-tab reads its list when first shown.
    QWidget *self = this;
    // The builders run later, after the constructor has returned, so they hold the controllers by
    // shared_ptr copy and the tab as a plain pointer; the sub-tabs are children of that tab.
    v->addWidget(appTembelAltSekmeler({{QStringLiteral("Eğitimler"), [self, c] { return egitimler(self, c); }},
                                       {QStringLiteral("Atamalar"), [self, c, mod] { return atamalar(self, c, mod); }},
                                       {QStringLiteral("Sertifikalar"), [self, c] { return sertifikalar(self, c); }},
                                       {QStringLiteral("Sözleşmeler"), [self, c, mod] { return sozlesmeler(self, c, mod); }},
                                       {QStringLiteral("Belge Arşivi"), [self, b, mod] {
                                            // Opens the controller before the page asks it to
                                            // read. From then on the refresh handler below finds
                                            // it open and includes it.
                                            b->ac();
                                            return belgeArsivi(self, b, mod);
                                        }}}));
    IkParca::yenilemeBagla(this, [c, b] {
        // A refresh goes to a controller only when it is open, so refreshing the trainings does
        // not load an archive that was not looked at yet.
        if (c->acik()) c->retry();
        if (b->acik()) b->retry();
    });
}

void EgitimBelgelerTab::egitimEkleDialog(QWidget *context, std::shared_ptr<KurumPersonelEgitimController> c)
{
    AdaptiveModal::open(context, QStringLiteral("Eğitim Ekle"), [c](QWidget *) {
        // The form owns all its input objects as children. They stay valid for the handlers
        // connected with the form as context and are destroyed together with it.
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("egitimFormu"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        auto *ad = new TextEditingController(QString(), body);
        auto *kategori = new TextEditingController(QStringLiteral("Genel"), body);
        auto *sure = new TextEditingController(QStringLiteral("8"), body);
        v->addWidget(appMetinAlani(ad, QStringLiteral("Eğitim Adı"), body));
        v->addWidget(appMetinAlani(kategori, QStringLiteral("Kategori"), body));
        // The helper's result is cast down to reach setValidator(). static_cast makes no check at
        // run time, so this depends on appMetinAlani() making an AppFormTextField.
        auto *sureAlan = static_cast<AppFormTextField *>(appMetinAlani(sure, QStringLiteral("Süre (saat)"), body, Qt::ImhFormattedNumbersOnly));
        // nullopt means the text is accepted; otherwise the parser's own message is shown at the
        // field. The keyboard hint does not restrict what can be pasted, so the parse is needed.
        sureAlan->setValidator([](const QString &text) -> std::optional<QString> {
            const auto r = AppInput::decimal(text);
            return r.ok() ? std::nullopt : std::optional<QString>(r.error);
        });
        v->addWidget(sureAlan);
        // Shared by two closures, the switch that writes it and the save that reads it. A plain
        // local would be gone when the builder returns. It starts as false, like the switch.
        auto zorunlu = std::make_shared<bool>(false);
        auto *zRow = new QHBoxLayout;
        auto *sw = new AppSwitch(QStringLiteral("Zorunlu Eğitim"), body);
        zRow->addWidget(appMetin(QStringLiteral("Zorunlu Eğitim"), [](const AppThemeContext &t) { return t.text().bodyMedium; }, false, body), 1);
        QObject::connect(sw, &QAbstractButton::toggled, body, [zorunlu](bool on) { *zorunlu = on; });
        zRow->addWidget(sw);
        v->addLayout(zRow);
        const AppSheetButonlari b = appSheetButonlari(body, QStringLiteral("Ekle"));
        v->addLayout(b.row);
        // Save follows the controller's running change, which all its dialogs and lists share, so
        // a form cannot be sent twice while the first request is under way.
        bindBusy(b.kaydet, c->islem);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            // Must come before the duration is parsed below: the validator runs the same
            // AppInput::decimal() on the same text, and only its success allows the value to be
            // dereferenced without a test.
            if (!AppFormTextField::validateAll(body)) return;
            // The values go in by position, and name and category are both strings, so a swap
            // would compile unnoticed.
            appFormuKaydet(body, b,
                           c->egitimEkle({ad->text().trimmed(), kategori->text().trimmed(), *AppInput::decimal(sure->text()).value, *zorunlu}),
                           kLog);
        });
        return body;
    }, finansDialogWidth(context, 360));
}

// The catalogue is opened before the dialog because the assignments sub-tab can be used without
// the trainings having been shown. The picker then waits for that read inside the form, while the
// person can already be chosen.
void EgitimBelgelerTab::egitimAtaDialog(QWidget *context, std::shared_ptr<KurumPersonelEgitimController> c,
                                        std::shared_ptr<PersonelModuleController> mod)
{
    // The training picker is the catalogue's read.
    c->listeAc(c->egitimler);
    AdaptiveModal::open(context, QStringLiteral("Eğitim Ata"), [c, mod](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("atamaFormu"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        // Both choices are kept as ids in text form, where empty means nothing was chosen yet. The
        // pickers write them and the save handler reads them.
        auto kisi = std::make_shared<QString>();
        auto egitim = std::make_shared<QString>();
        v->addWidget(IkParca::personelSecimi(body, mod, false, [kisi] { return *kisi; }, [kisi](const QString &k) { *kisi = k; }));
        // The catalogue is a read too: its loading or failure until it answered.
        v->addWidget(IkParca::okumaBekle(body, c->egitimler, [c] { c->retry(); }, QStringLiteral("Eğitim kataloğu yüklenemedi"), [c, egitim] {
            // The first entry has an empty key, so going back to "Seçiniz" clears the choice, and
            // the save handler's test for empty text covers it.
            QList<AppSecenek> egitimler{{QString(), QStringLiteral("Seçiniz")}};
            // value() may be called here without a test, as okumaBekle() runs this builder once
            // the catalogue has answered.
            for (const PersonelEgitim &e : c->egitimler.value()) egitimler.append({QString::number(e.id), tire(e.ad.value_or(QString()))});
            // The field is given the current choice, so if it is built anew after another read, a
            // training picked earlier stays selected.
            return appSecimAlani(QStringLiteral("Eğitim"), egitimler, *egitim, [egitim](const QString &k) { *egitim = k; });
        }));
        const AppSheetButonlari b = appSheetButonlari(body, QStringLiteral("Ata"));
        v->addLayout(b.row);
        bindBusy(b.kaydet, c->islem);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            // Without both choices nothing is sent and the form stays open. It also keeps
            // toLongLong() from turning empty text into id 0.
            if (kisi->isEmpty() || egitim->isEmpty()) return;
            appFormuKaydet(body, b, c->ata(kisi->toLongLong(), egitim->toLongLong()), kLog);
        });
        return body;
    }, finansDialogWidth(context, 360));
}

const QList<QPair<QString, QString>> &EgitimBelgelerTab::sozlesmeTipleri()
{
    // Built on the first call and kept until the program ends, which is what lets a reference be
    // returned. Its type must stay exactly the one declared for the function; a type that needed
    // converting would make the reference point to a dead temporary.
    static const PersonelLabel::Secenekler t = PersonelLabel::secenekler(PersonelLabel::sozlesmeTable());
    return t;
}

void EgitimBelgelerTab::sozlesmeEkleDialog(QWidget *context, std::shared_ptr<KurumPersonelEgitimController> c,
                                           std::shared_ptr<PersonelModuleController> mod)
{
    AdaptiveModal::open(context, QStringLiteral("Sözleşme Ekle"), [c, mod](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("sozlesmeFormu"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        auto kisi = std::make_shared<QString>();
        // A contract always has a kind: this key is preselected, and the picker's handler falls
        // back to it when it reports an empty key.
        auto tip = std::make_shared<QString>(QStringLiteral("belirsiz_sureli"));
        v->addWidget(IkParca::personelSecimi(body, mod, false, [kisi] { return *kisi; }, [kisi](const QString &k) { *kisi = k; }));
        v->addWidget(appSecimAlani(QStringLiteral("Tip"), sozlesmeTipleri(), *tip, [tip](const QString &k) {
            *tip = k.isEmpty() ? QStringLiteral("belirsiz_sureli") : k;
        }, body));
        // ISODate writes the yyyy-MM-dd form that the parser below reads, so the preset start of
        // today passes its own validator.
        auto *bas = new TextEditingController(QDate::currentDate().toString(Qt::ISODate), body);
        auto *bit = new TextEditingController(QString(), body);
        // Shared by both validators so that the two fields accept the same form. A date that does
        // not exist, such as 2026-02-30, comes back invalid like any unreadable text.
        const auto tarih = [](const QString &t) { return QDate::fromString(t.trimmed(), QStringLiteral("yyyy-MM-dd")); };
        auto *basAlan = static_cast<AppFormTextField *>(appMetinAlani(bas, QStringLiteral("Başlangıç (YYYY-MM-DD)"), body));
        basAlan->setValidator([tarih](const QString &t) -> std::optional<QString> {
            if (!tarih(t).isValid()) return QStringLiteral("Tarihi YYYY-AA-GG biçiminde girin (ör. 2026-09-01)");
            return std::nullopt;
        });
        auto *bitAlan = static_cast<AppFormTextField *>(appMetinAlani(bit, QStringLiteral("Bitiş (YYYY-MM-DD, opsiyonel)"), body));
        bitAlan->setValidator([tarih, bas](const QString &t) -> std::optional<QString> {
            // An empty end is allowed and stands for no end date. The start has no such exception:
            // its empty text fails to parse and is refused.
            if (t.trimmed().isEmpty()) return std::nullopt;
            const QDate d = tarih(t);
            if (!d.isValid()) return QStringLiteral("Tarihi YYYY-AA-GG biçiminde girin (ör. 2027-08-31)");
            // The order is compared only when the start can be read, so a faulty start is reported
            // at its own field and not here as well. With a start of 2026-09-01 an end of
            // 2026-08-31 is refused, while 2026-09-01 itself passes, as the test is strict.
            if (tarih(bas->text()).isValid() && d < tarih(bas->text())) return QStringLiteral("Bitiş başlangıçtan önce olamaz");
            return std::nullopt;
        });
        v->addWidget(basAlan);
        v->addWidget(bitAlan);
        const AppSheetButonlari b = appSheetButonlari(body, QStringLiteral("Ekle"));
        v->addLayout(b.row);
        bindBusy(b.kaydet, c->islem);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            // The person picker has no validator, so a missing choice is caught here, before the
            // date fields are checked.
            if (kisi->isEmpty()) return;
            if (!AppFormTextField::validateAll(body)) return;
            // The dates are sent as trimmed text, the same form the validators examined. No end
            // date is sent as an empty string.
            appFormuKaydet(body, b,
                           c->sozlesmeEkle({.personelId = kisi->toLongLong(),
                                            .sozlesmeTipi = *tip,
                                            .baslangicTarihi = bas->text().trimmed(),
                                            .bitisTarihi = bit->text().trimmed()}),
                           kLog);
        });
        return body;
    }, finansDialogWidth(context, 360));
}

void EgitimBelgelerTab::belgeEkleDialog(QWidget *context, std::shared_ptr<KurumPersonelBelgeController> c,
                                        std::shared_ptr<PersonelModuleController> mod)
{
    AdaptiveModal::open(context, QStringLiteral("Belge Ekle"), [c, mod](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("belgeFormu"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        auto kisi = std::make_shared<QString>();
        // The kind begins as "diger" and returns to it when the picker reports an empty key, so a
        // document is never sent without one.
        auto tur = std::make_shared<QString>(QStringLiteral("diger"));
        v->addWidget(IkParca::personelSecimi(body, mod, true, [kisi] { return *kisi; }, [kisi](const QString &k) { *kisi = k; }));
        v->addWidget(appSecimAlani(QStringLiteral("Belge Türü"), KurumPersonelBelgeController::turler(), *tur, [tur](const QString &k) {
            *tur = k.isEmpty() ? QStringLiteral("diger") : k;
        }, body));
        auto *baslik = new TextEditingController(QString(), body);
        auto *url = new TextEditingController(QString(), body);
        auto *notlar = new TextEditingController(QString(), body);
        v->addWidget(appMetinAlani(baslik, QStringLiteral("Başlık"), body));
        v->addWidget(appMetinAlani(url, QStringLiteral("Dosya URL / Konum"), body));
        v->addWidget(appCokSatirliAlan(notlar, QStringLiteral("Notlar"), 2, body));
        const AppSheetButonlari b = appSheetButonlari(body);
        v->addLayout(b.row);
        // The archive's controller tracks its saving in kaydetme, apart from the training
        // controller's islem, so a running training change does not block this button.
        bindBusy(b.kaydet, c->kaydetme);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            // The person is the one required input; title, location and notes have no validator
            // here and may be sent empty.
            if (kisi->isEmpty()) return;
            // Filled by position: person, kind, title, location, notes. The last four are all
            // strings, so the order must match the record's members, as the compiler would not
            // notice a swap.
            appFormuKaydet(body, b,
                           c->ekle({kisi->toLongLong(), *tur, baslik->text().trimmed(), url->text().trimmed(), notlar->text().trimmed()}),
                           kLog);
        });
        return body;
    }, finansDialogWidth(context, 380));
}
