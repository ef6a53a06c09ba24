/*
 * Builds the nursery's page of classes and the two sheets opened from it, all over one shared
 * KresSinifController. The page body stacks figures, an age-group breakdown, a search bar, filter
 * chips and the class list; the search and the chips write to the controller, and the list takes
 * its rows from the controller's filtered classes. A row's click or menu looks its class up again
 * by id and opens the child list or the edit form, while the page's add button opens the same form
 * without a class. Both sheets start their load first and then show its state through a
 * LoadRegion.
 */
#include "app/modules/kres/views/kres_siniflar_view.h"

#include "app/core/page/load_notice.h"
#include "app/core/page/load_region.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_button.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_bar_row.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_stat_card.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "app/modules/kres/controllers/kres_sinif_controller.h"
#include "app/modules/kres/widgets/finans_components.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_icons.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/kit/app_arama_filtre.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"
#include "app/modules/kres/widgets/kres_kart_listesi.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/reactive/di.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace {

using ColorFn = std::function<QColor(const AppThemeContext &)>;

// The class's own colour, the theme's primary when it has none that reads.
KartListe::Ton sinifTonu(const SinifModel &s)
{
    // renkParse gives no value for a colour text it can't read, so such a class falls through to
    // the primary tone. QColor::fromRgb ignores alpha, so the tone is opaque.
    if (const std::optional<QRgb> rgb = KresSinifController::renkParse(s.renk()))
        return {KartListe::Ton::ozel, QColor::fromRgb(*rgb)};
    return {KartListe::Ton::birincil};
}

// The age groups' bar colours, fixed by their place in the table.
ColorFn grupRengi(int index)
{
    // The index is the group's position in SinifModel::yasGruplari(), so reordering that table
    // moves the colours too. The fifth group and any after it share the danger colour.
    switch (index) {
    case 0: return [](const AppThemeContext &t) { return t.colors().primary.shade500; };
    case 1: return [](const AppThemeContext &t) { return t.colors().info.shade500; };
    case 2: return [](const AppThemeContext &t) { return t.colors().success.shade500; };
    case 3: return [](const AppThemeContext &t) { return t.colors().warning.shade500; };
    default: return [](const AppThemeContext &t) { return t.colors().danger.shade500; };
    }
}

// Children over capacity, such as "12/20"; a class without a capacity reads "12/?".
QString dolulukMetni(const SinifModel &s)
{
    const QString kap = s.kapasite() ? QString::number(*s.kapasite()) : QStringLiteral("?");
    return QString::number(s.cocukSayisi()) + QLatin1Char('/') + kap;
}

// A class: its colour's icon tile and age-group badge, the teacher and the occupancy as lines; a
// click opens its children, "Düzenle" and "Sil" in its menu (Delete asks first).
KartListe::Satir sinifSatiri(const SinifModel &s)
{
    KartListe::Satir k;
    // The id is the row's only link back to its class: sinifEylemleri finds the record by it when
    // the row is used.
    k.id = s.id();
    k.baslik = s.ad();
    k.ikon = Lucide::school;
    k.ikonTonu = sinifTonu(s);
    // The badge takes the tone just set on the icon, so ikonTonu must be assigned before this
    // line.
    k.rozetler << KartListe::Rozet{SinifModel::yasGrubuAdi(s.yasGrubu()), k.ikonTonu};
    // A missing and an empty teacher name are treated alike: the line is left out and the
    // occupancy becomes the first one.
    if (s.ogretmenAdi() && !s.ogretmenAdi()->isEmpty()) k.altlar << QStringLiteral("👤 ") + *s.ogretmenAdi();
    k.altlar << QStringLiteral("Doluluk: ") + dolulukMetni(s);
    k.eylemAdi = QStringLiteral("Çocukları göster");
    k.menu = true;
    k.menuAdlari << QStringLiteral("Düzenle");
    return k;
}

// The row's click and its menu. Both search the controller's current classes by id when they run,
// so they work on the record as it is then, not as it was when the row was drawn. The QPointer
// turns null once the page content is destroyed, and the sheets are then not opened.
KartListesi::Eylemler sinifEylemleri(std::shared_ptr<KresSinifController> c, QPointer<QWidget> ctx)
{
    const auto kaydi = [c](const KartListe::Satir &k) -> std::optional<SinifModel> {
        for (const SinifModel &s : c->siniflar())
            if (s.id() == k.id) return s;
        // The class can be gone from the controller while its row is still on screen; the click
        // then does nothing and the menu adds no entries.
        return std::nullopt;
    };
    KartListesi::Eylemler e;
    e.birincil = [c, ctx, kaydi](const KartListe::Satir &k) {
        if (const auto s = kaydi(k); s && ctx) KresSiniflarView::detaySheet(ctx, c, *s);
    };
    e.menu = [c, ctx, kaydi](const KartListe::Satir &k) {
        const auto s = kaydi(k);
        if (!s) return QList<KartListe::Girdi>{};
        // The entry keeps its own copy of the record and tests ctx again, because it runs later
        // than the menu was built.
        return QList<KartListe::Girdi>{{QStringLiteral("Düzenle"), [ctx, c, s] { if (ctx) KresSiniflarView::ekleSheet(ctx, c, *s); }}};
    };
    return e;
}

// The age-group card: one bar for each group that has children, measured against the total of all
// children. With 6 of 24 children in a group, its bar gets the value 6, the maximum 24 and the
// label "6". Without classes the result is an empty widget, so the caller can always place it.
QWidget *ozet(KresSinifController *c)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::sm());
    if (!c->siniflar().isEmpty()) {
        auto *rows = new QWidget;
        auto *rv = new QVBoxLayout(rows);
        rv->setContentsMargins(0, 0, 0, 0);
        rv->setSpacing(AppGap::xxsXs());
        const QMap<QString, qint64> dagilim = c->yasGrubuDagilimi();
        const qint64 toplam = c->toplamCocuk();
        const auto &gruplar = SinifModel::yasGruplari();
        for (int i = 0; i < gruplar.size(); ++i) {
            const qint64 n = dagilim.value(gruplar.at(i).kod, 0);
            // Groups without children get no bar. The loop still counts them, so grupRengi(i)
            // gives a group the same colour whichever others are left out.
            if (!dagilim.contains(gruplar.at(i).kod) || n <= 0) continue;
            rv->addWidget(new AppBarRow(gruplar.at(i).ad, double(n), double(toplam), QString::number(n), grupRengi(i), rows));
        }
        auto *card = new FinansSectionCard(QStringLiteral("Yaş Grubu Dağılımı"), Lucide::chartBar, rows);
        card->setObjectName(QStringLiteral("yasGrubuDagilimi"));
        v->addWidget(card);
    }
    return w;
}

// Handed to the class list as its builder for the state without classes.
QWidget *bosDurum()
{
    auto *e = new KresEmptyState(Lucide::school, QStringLiteral("Sınıf yok"),
                                 QStringLiteral("Yaş gruplarına göre sınıf oluşturun.\nFAB ile başlayın."));
    e->setObjectName(QStringLiteral("sinifBos"));
    return e;
}

// Lays out the page from top to bottom. The raw pointer in most of the callbacks does not keep the
// controller alive; the view's m_c does that. The list's callbacks hold the shared pointer, since
// they pass it on to the sheets or call through it.
QWidget *govde(std::shared_ptr<KresSinifController> shared)
{
    KresSinifController *c = shared.get();
    ScrollColumn body = makeScrollColumn(AppGap::smMd());
    QWidget *content = body.content;
    QVBoxLayout *col = body.column;
    // The figures are closures over the controller, not numbers fixed here. The class figure
    // counts siniflar(), not the filtered list, so it covers classes that the search hides. The
    // last closure tells whether the list has a value yet.
    col->addWidget(appStatIzgarasi(
        {{QStringLiteral("Sınıf"), Lucide::school, [](const AppThemeContext &t) { return t.colors().primary.shade500; }, QStringLiteral("sinifSayisi"), appSayi([c] { return qint64(c->siniflar().size()); })},
         {QStringLiteral("Çocuk"), Lucide::baby, [](const AppThemeContext &t) { return t.colors().info.shade500; }, QStringLiteral("sinifCocuk"), appSayi([c] { return c->toplamCocuk(); })},
         {QStringLiteral("Kapasite"), Lucide::users, [](const AppThemeContext &t) { return t.colors().warning.shade500; }, QStringLiteral("sinifKapasite"), appSayi([c] { return c->toplamKapasite(); })}},
        [c] { return c->liste.hasValue(); }, content));
    // The teachers serve only the form's picker: their failure shows here too.
    col->addWidget(LoadNotice::banner(content, {{c->ogretmenler, QStringLiteral("Öğretmenler yüklenemedi"), [c] { c->ogretmenleriYenile(); }}}));
    // Until the list has a value this place holds an empty widget, so the breakdown is not built
    // from a list that has not arrived.
    col->addWidget(appSabitYukseklik(new Reactive(content, [c](Reactive &r) {
        if (!c->liste.hasValue()) return r.set(new QWidget);
        r.set(ozet(c));
    })));
    // The bar opens with the search text the controller already holds, and typing goes back
    // through setArama, which siniflarFiltrelenmis then serves.
    col->addWidget(new AppAramaCubugu(QStringLiteral("Sınıf adı veya öğretmen…"), c->arama.peek(),
                               [c](const QString &t) { c->setArama(t); }, content));
    // The selected chip is read from the controller inside the builder and a tap writes it back,
    // so the controller holds the only copy of the choice.
    col->addWidget(appSabitYukseklik(new Reactive(content, [c](Reactive &r) {
        r.set(appFiltreCipleri(KresSinifController::yasFiltreleri(), c->yasGrubu(), [c](const QString &k) { c->setYasGrubu(k); }));
    })));
    // Loading, failure and retry follow c->liste, while the rows come from siniflarFiltrelenmis.
    // Deletion goes by id to sil; the remaining actions come from sinifEylemleri, with the page
    // content as the context for their sheets.
    col->addWidget(KayitKit::silinirListe<SinifModel>(content, c->liste, QStringLiteral("Sınıflar yüklenemedi"), [c] { c->retry(); }, &bosDurum,
                                            [shared] { return shared->siniflarFiltrelenmis(); }, &sinifSatiri, QStringLiteral("sınıf"),
                                            [shared](qint64 id) { return shared->sil(id); },
                                            sinifEylemleri(shared, QPointer<QWidget>(content)), QStringLiteral("Sınıflar")));
    return appListeSonu(body);
}

} // namespace

// Takes the controller from the container and leaves the rest to the other constructor, which
// accepts any instance.
KresSiniflarView::KresSiniflarView(QWidget *parent) : KresSiniflarView(Di::findShared<KresSinifController>(), parent) {}

// The base is initialised before m_c, so govde(c) copies the pointer before it is moved into the
// member; the body must not be built after that move. The add button starts with an empty
// callback, and its action is supplied in the constructor body.
KresSiniflarView::KresSiniflarView(std::shared_ptr<KresSinifController> c, QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Sınıf Yönetimi"),
                        .subtitle = QStringLiteral("Sınıflar ve atamalar"),
                        .body = govde(c),
                        .fab = new AppFab(Lucide::plus, QStringLiteral("Sınıf Ekle"), {})},
                       parent),
      m_c(std::move(c))
{
    setObjectName(QStringLiteral("kresSiniflarView"));
    // A copy for the callbacks, so that they share ownership of the controller. The add action
    // passes nullopt, which puts ekleSheet in its mode for a new class.
    auto ctl = m_c;
    // A refresh asks the form's teachers again too, as their opening read did.
    appSayfaKisayollari(this, fab(), [this, ctl] { ekleSheet(this, ctl, std::nullopt); }, [ctl] {
        ctl->retry();
        ctl->ogretmenleriYenile();
    });
}

// The children of one class in a sheet. The result lives in the controller's sinifCocuklari, not
// in the sheet, so the region below only follows that state.
void KresSiniflarView::detaySheet(QWidget *context, std::shared_ptr<KresSinifController> c, const SinifModel &sinif)
{
    // Started without waiting, so the sheet opens at once. The id is given only here: the retry
    // further down calls sinifCocuklariYenile without one and relies on the controller for the
    // class.
    spawnDetached(c->sinifCocuklariYukle(sinif.id()), QStringLiteral("kres.siniflar"));
    const QString title = sinif.ad() + QStringLiteral(" — ") + SinifModel::yasGrubuAdi(sinif.yasGrubu());
    AdaptiveModal::open(context, title, [c](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("sinifCocuklari"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xs());
        KresSinifController *ctl = c.get();
        // The builder runs for a list with children; an empty list and a failed load get the texts
        // set in the options below, the failure together with the retry.
        v->addWidget(LoadRegion::of<QList<SinifCocugu>>(
            body, ctl->sinifCocuklari,
            [](const QList<SinifCocugu> &cocuklar) -> QWidget * {
                ScrollColumn list = makeScrollColumn(AppGap::xxsXs());
                for (const SinifCocugu &o : cocuklar) {
                    const QString &ad = o.adSoyad();
                    auto *row = new QHBoxLayout;
                    row->setSpacing(AppGap::xsSm());
                    row->addWidget(appIkonKutusu(Lucide::baby, [](const AppThemeContext &t) { return t.colors().primary.shade500; },
                                              36, list.content));
                    auto *col = new QVBoxLayout;
                    col->setSpacing(AppGap::hair());
                    col->addWidget(appMetin(ad, [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(600); }, false, list.content));
                    col->addWidget(appIkincilMetin(o.dogumTarihi(), list.content));
                    row->addLayout(col, 1);
                    list.column->addLayout(row);
                }
                // Takes up the spare height, so a short list stays at the top instead of spreading
                // its rows.
                list.column->addStretch();
                list.scroll->setWidget(list.content);
                // The fixed height keeps the sheet the same size for a large class; further
                // children are reached by scrolling.
                list.scroll->setFixedHeight(320);
                return list.scroll;
            },
            // The region holds the controller: its state outlives the sheet.
            {.retry = [c] { c->sinifCocuklariYenile(); },
             .emptyTitle = QStringLiteral("Bu sınıfta kayıtlı çocuk yok."),
             .errorTitle = QStringLiteral("Çocuklar yüklenemedi")}));
        auto *kapat = new AppActionButton(QStringLiteral("Kapat"), AppActionButton::Variant::outlined, body);
        kapat->setExpanding(true);
        kapat->setAccessibleName(QStringLiteral("Kapat"));
        QObject::connect(kapat, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        v->addWidget(kapat);
        return body;
    });
}

// One form for both adding and editing: mevcut decides the title, the starting values and which
// controller call the save makes.
void KresSiniflarView::ekleSheet(QWidget *context, std::shared_ptr<KresSinifController> c,
                                 const std::optional<SinifModel> &mevcut)
{
    // Asks for the teachers as the form opens; the picker follows that load while the other fields
    // can already be filled in.
    spawnDetached(c->ogretmenleriYukle(), QStringLiteral("kres.siniflar"));
    const QString title = mevcut ? QStringLiteral("Sınıf Düzenle") : QStringLiteral("Sınıf Ekle");
    AdaptiveModal::open(context, title, [c, mevcut](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("sinifFormu"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::sm());
        // The text controllers are children of body, so they live as long as the form and the save
        // handler can read them.
        auto *ad = new TextEditingController(mevcut ? mevcut->ad() : QString(), body);
        // 15 is the starting value for a new class and also for an existing one without a
        // capacity, so saving the latter unchanged stores 15.
        auto *kapasite = new TextEditingController(
            mevcut && mevcut->kapasite() ? QString::number(*mevcut->kapasite()) : QStringLiteral("15"), body);
        auto *aciklama = new TextEditingController(mevcut ? mevcut->aciklama().value_or(QString()) : QString(), body);
        // The choice is held by a shared pointer because the picker's callback writes it and the
        // save handler reads it after this function has returned.
        auto yas = std::make_shared<QString>(mevcut ? mevcut->yasGrubu() : QStringLiteral("oyun"));
        // The teacher's id is kept as text to match the picker's keys, with "0" for no teacher. It
        // is set from the class before the teachers arrive, so a save during loading or after a
        // failed load still sends the class's own teacher.
        auto ogretmen = std::make_shared<QString>(mevcut && mevcut->ogretmenId() ? QString::number(*mevcut->ogretmenId())
                                                                                 : QStringLiteral("0"));
        v->addWidget(appMetinAlani(ad, QStringLiteral("Sınıf Adı (örn. Papatyalar)"), body));
        QList<AppSecenek> gruplar;
        for (const auto &g : SinifModel::yasGruplari()) gruplar.append({g.kod, g.ad});
        v->addWidget(appSecimAlani(QStringLiteral("Yaş Grubu"), gruplar, *yas, [yas](const QString &k) { *yas = k; }, body));
        v->addWidget(appMetinAlani(kapasite, QStringLiteral("Kapasite"), body, Qt::ImhDigitsOnly));
        const QString eskiAd = mevcut ? mevcut->ogretmenAdi().value_or(QString()) : QString();
        // Builds the teacher picker from whatever list arrived. It also serves as the builder for
        // an empty list, where it offers "Atanmamış" and, if the class has a teacher, that
        // teacher.
        const auto secici = [ogretmen, eskiAd](const QList<OgretmenModel> &ogretmenler) -> QWidget * {
            QList<AppSecenek> entries{{QStringLiteral("0"), QStringLiteral("Atanmamış")}};
            for (const OgretmenModel &o : ogretmenler)
                entries.append({QString::number(o.id()), QString(o.ad() + QLatin1Char(' ') + o.soyad()).trimmed()});
            // For a class with teacher 7 and a list holding only 3 and 5, nothing matches, so an
            // entry for "7" is added under the name stored with the class. Without it the current
            // teacher would be missing from the choices.
            bool bulundu = false;
            for (const AppSecenek &e : entries) bulundu = bulundu || e.first == *ogretmen;
            // A teacher who is no longer active stays selectable under the class's own name for them.
            if (!bulundu && *ogretmen != QLatin1String("0"))
                entries.append({*ogretmen, eskiAd.isEmpty() ? QStringLiteral("Seçili öğretmen") : eskiAd});
            return appSecimAlani(QStringLiteral("Sorumlu Öğretmen"), entries, *ogretmen,
                              [ogretmen](const QString &k) { *ogretmen = k; });
        };
        // The teachers are a load of their own: a failure says so with a retry (the class keeps
        // its teacher), never a list that offers only "Atanmamış".
        v->addWidget(LoadRegion::of<QList<OgretmenModel>>(
            body, c->ogretmenler, secici,
            {.skeleton = [] { return new QWidget; },
             .error = [c](const QString &message) -> QWidget * {
                 // Replaces the picker when the teachers can't be loaded. The chosen id in
                 // ogretmen is left untouched, so the rest of the form can still be saved.
                 auto *w = new QWidget;
                 auto *row = new QHBoxLayout(w);
                 row->setContentsMargins(0, 0, 0, 0);
                 row->addWidget(appIkincilMetin(QStringLiteral("Sorumlu Öğretmen: ") + message, w), 1);
                 auto *tekrar = new AppButton(QStringLiteral("Tekrar dene"), AppButton::Variant::text, w);
                 tekrar->setAccessibleName(QStringLiteral("Tekrar dene"));
                 QObject::connect(tekrar, &QAbstractButton::clicked, w, [c] { c->ogretmenleriYenile(); });
                 row->addWidget(tekrar);
                 return w;
             },
             .empty = [secici] { return secici({}); }}));
        v->addWidget(appCokSatirliAlan(aciklama, QStringLiteral("Açıklama (opsiyonel)"), 2, body));
        const AppSheetButonlari b = appSheetButonlari(body);
        v->addLayout(b.row);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        // Checks the name and then the capacity, stopping at the first failure with a message; the
        // form stays open with its entries. The handler copies the pointers and shared choices, so
        // it reads the values as they are at the click.
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            // Trimmed first, so a name made only of spaces counts as missing.
            const QString adText = ad->text().trimmed();
            if (adText.isEmpty()) {
                AppToast::error(QStringLiteral("Sınıf adı zorunludur."), {.title = QStringLiteral("Eksik bilgi")});
                return;
            }
            // The digits-only setting on the field is a hint to input methods and does not check
            // the text, so the value is parsed here and rejected when kapasiteOku returns nothing.
            const std::optional<qint64> kap = KresSinifController::kapasiteOku(kapasite->text());
            if (!kap) {
                AppToast::error(QStringLiteral("Kapasite 0'dan büyük bir tam sayı olmalı."),
                                {.title = QStringLiteral("Eksik bilgi")});
                return;
            }
            // A key that is not a number is sent as 0, the same value as "Atanmamış".
            bool ok = false;
            const qint64 ogr = ogretmen->toLongLong(&ok);
            KresSinifController::Girdi girdi{.ad = adText, .yasGrubu = *yas, .kapasite = *kap, .ogretmenId = ok ? ogr : 0,
                                             .aciklama = aciklama->text().trimmed()};
            // Only the chosen branch is evaluated, so girdi is moved once and a single request is
            // made. The form and its buttons go along with that request to appFormuKaydet.
            appFormuKaydet(body, b, mevcut ? c->guncelle(mevcut->id(), std::move(girdi)) : c->ekle(std::move(girdi)),
                        QStringLiteral("kres.siniflar"));
        });
        return body;
    });
}
