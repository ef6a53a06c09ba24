/*
 * Builds a nursery's bus service page and the dialogs opened from it. parcalar() makes the
 * scrolling body, the shared controller and the chosen tab's value before the widget itself
 * exists; the constructor then adopts them. The tab value drives a chip bar and a content area,
 * which calls the builder of the chosen tab, and those builders draw from the controller's load
 * states. Cards and buttons open modal forms that read their fields, refuse bad input one message
 * at a time, and hand an argument struct to a controller coroutine. Callbacks that can outlast a
 * widget hold a guarded pointer to it and check that the controller is still open before they use
 * it.
 */
#include "app/modules/kres/views/kres_servis_view.h"

#include "app/core/format/app_format.h"
#include "app/core/maps/app_map_view.h"
#include "app/core/page/controller_scope.h"
#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/app_button.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/app_time_field.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/islem_menusu.h"
#include "app/core/ui/components/sarma_satir.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_components.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_pick_field.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_stat_card.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "app/modules/kres/controllers/kres_servis_controller.h"
#include "app/modules/kres/widgets/finans/finans_kit.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/kit/app_arama_filtre.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"
#include "platform/reactive/rx.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"

#include <QCoroTask>
#include <QDate>
#include <QTime>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QPointer>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Passed with the detached tasks and form saves started here, so that whatever they report carries
// one name.
const QString kLog = QStringLiteral("kres.servis");
// Label of the picker entry whose code is empty; kayitSecici turns that code back into "no id".
const QString kAtanmadi = QStringLiteral("— Atanmadı —");

using Ctl = std::shared_ptr<KresServisController>;

// Tail of the message for a half-typed time. Each form puts its own field name in front, so the
// user can tell which of two time fields is meant, for example "Kalkış: " followed by this text.
const QString kSaatBicimi = QStringLiteral("Saati SS:DD biçiminde girin (ör. 08:15)");

// These helpers return a function of the theme, not a colour. Icons and cards take the function
// itself; a status badge wants a finished colour, so its caller runs the function with
// AppThemeContext of the widget being built, as in danger()(AppThemeContext(inner)).
AppStil::ColorFn primary() { return [](const AppThemeContext &t) { return t.colors().primary.shade600; }; }
AppStil::ColorFn info() { return [](const AppThemeContext &t) { return t.colors().info.shade500; }; }
AppStil::ColorFn warning() { return [](const AppThemeContext &t) { return t.colors().warning.shade500; }; }
AppStil::ColorFn success() { return [](const AppThemeContext &t) { return t.colors().success.shade500; }; }
AppStil::ColorFn danger() { return [](const AppThemeContext &t) { return t.colors().danger.shade500; }; }
AppStil::ColorFn muted() { return [](const AppThemeContext &t) { return t.colors().textTertiary; }; }

// A refused value of a form: the message, the dialog stays open with what was typed.
void uyar(const QString &message) { AppToast::warning(message, {.title = QStringLiteral("Uyarı")}); }

// A title that takes the spare width, with an optional button at its right. An empty button label
// means no button at all, and onTap is then dropped. The connection has the row as its context, so
// the callback cannot run once the row is gone.
QWidget *baslikSatiri(const QString &baslik, const QString &dugme, std::function<void()> onTap, QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(appMetin(baslik, [](const AppThemeContext &t) { return t.text().titleMedium.withWeight(700); }, false, w), 1);
    if (!dugme.isEmpty()) {
        auto *b = new AppActionButton(dugme, AppActionButton::Variant::filled, w);
        b->setAccessibleName(dugme);
        QObject::connect(b, &QAbstractButton::clicked, w, [onTap = std::move(onTap)] { onTap(); });
        h->addWidget(b);
    }
    return w;
}

// The widget is made without a parent, so whoever asks for it must place it in a region or layout
// that takes it over. The object name is the same for every list here; the accessible name, taken
// from the title, is what tells one empty state from another.
QWidget *bos(char32_t icon, const QString &title, const QString &message)
{
    auto *e = new AppEmptyState(icon, title, message);
    e->setObjectName(QStringLiteral("servisBos"));
    e->setAccessibleName(title);
    return e;
}

// One small icon with secondary text beside it, the building block of the detail lines on the
// cards. It is parented to the wrapping row it is added to, so it goes when that row goes.
QWidget *detay(char32_t icon, const QString &text, QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(AppGap::xxs());
    h->addWidget(new GlyphIcon(icon, 13, muted(), w));
    h->addWidget(appIkincilMetin(text, w));
    return w;
}

// An empty widget with a margin-free vertical layout. It is the counterpart of kolon(): content is
// added through kolon(w), which relies on the layout type set here. Passing no parent is right
// when a region, card or modal takes the result over.
QWidget *dikey(QWidget *parent = nullptr, int spacing = AppGap::xsSm())
{
    auto *w = new QWidget(parent);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(spacing);
    return w;
}

// The cast is unchecked, so w must come from dikey() or at least carry a QVBoxLayout. On a widget
// with a horizontal or grid layout this would be undefined behaviour, and on one without a layout
// it gives null.
QVBoxLayout *kolon(QWidget *w) { return static_cast<QVBoxLayout *>(w->layout()); }

// Runs a form's save: the buttons busy while it runs, the dialog closed only when the backend
// took the record (a refusal keeps the dialog and its input).
void kaydet(QWidget *body, const AppSheetButonlari &b, QCoro::Task<bool> task) { appFormuKaydet(body, b, std::move(task), kLog); }

QCheckBox *aktifKutusu(bool aktif, QWidget *parent)
{
    auto *k = new QCheckBox(QStringLiteral("Aktif"), parent);
    k->setAccessibleName(QStringLiteral("Aktif"));
    k->setChecked(aktif);
    return k;
}

// Reads an optional text field: the text is trimmed, and nothing left counts as no value. "
// Merkez " becomes "Merkez", while "   " becomes nullopt, so the argument structs never carry an
// empty string from here.
std::optional<QString> metin(TextEditingController *c)
{
    const QString t = c->text().trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

// A picker over the loaded records; the record's own choice is kept even when the list lacks it
// (a failed load, a passive record), so a save never drops an assignment nobody touched.
QWidget *kayitSecici(const QString &label, const QList<AppSecenek> &kayitlar, std::optional<qint64> secili,
                     const QString &seciliEtiket, std::shared_ptr<std::optional<qint64>> hedef, QWidget *parent)
{
    // Codes are the ids as text, and the empty code stands for no assignment. Example: with
    // records 3 and 5 loaded and 7 chosen, var stays false through the loop, so an entry "7" is
    // appended under the record's own label, or under "7" itself when that label is empty. With
    // nothing chosen, kod is empty, var starts true and no entry is added.
    QList<AppSecenek> entries{{QString(), kAtanmadi}};
    entries += kayitlar;
    const QString kod = secili ? QString::number(*secili) : QString();
    bool var = kod.isEmpty();
    for (const AppSecenek &e : kayitlar) var = var || e.first == kod;
    if (!var) entries.append({kod, seciliEtiket.isEmpty() ? kod : seciliEtiket});
    // The choice is written into hedef, which the form's save handler shares. toLongLong fails on
    // the empty code, so picking the first entry stores nullopt and not id 0.
    return appSecimAlani(label, entries, kod, [hedef](const QString &k) {
        bool ok = false;
        const qint64 id = k.toLongLong(&ok);
        *hedef = ok ? std::optional<qint64>(id) : std::nullopt;
    }, parent);
}

// --- figures and tabs -------------------------------------------------------------------------

QWidget *istatistikler(KresServisController *c, QWidget *parent)
{
    // The outer Reactive decides between the failure and the tiles. The counts are passed on as
    // functions instead of finished numbers, so each figure reads its own list when it is asked
    // for.
    return new Reactive(parent, [c](Reactive &r) {
        // A count whose list failed is no figure: the failure, with its retry, in place of the tiles.
        QString hata;
        // The phases are looked at in the order routes, vehicles, drivers, log, and the first
        // message found wins: if drivers and log both fail, the drivers' message is shown. The
        // retry below goes through the controller and not through a single list.
        for (const auto &[phase, mesaj] : {std::pair{c->guzergahlar.phase(), c->guzergahlar.error()},
                                           std::pair{c->araclar.phase(), c->araclar.error()},
                                           std::pair{c->soforler.phase(), c->soforler.error()},
                                           std::pair{c->loglar.phase(), c->loglar.error()}})
            if (phase == LoadPhase::error && hata.isEmpty()) hata = mesaj;
        if (!hata.isEmpty())
            return r.set(new ErrorState(Lucide::bus, QStringLiteral("Servis bilgileri yüklenemedi"), hata,
                                        {.label = QStringLiteral("Tekrar dene"), .onPressed = [c] { c->retry(); }}));
        // The fourth tile counts the log of the day chosen in the log tab, which is why the date
        // is part of its title. The title reads "Bugün" in front of whatever day is chosen, for
        // example "Bugün 03.05".
        const QString bugun = QStringLiteral("Bugün ") + c->seciliTarih().toString(QStringLiteral("dd.MM"));
        // The last argument tells the grid when its figures count. It asks for all four lists
        // together, so the zero each counter falls back to without a value is covered while even
        // one list is still out.
        r.set(appStatIzgarasi(
            {{QStringLiteral("Güzergah"), Lucide::map, primary(), QStringLiteral("servisGuzergahSayisi"),
              appSayi([c] { return c->guzergahlar.hasValue() ? qint64(c->guzergahlar.value().size()) : 0; })},
             {QStringLiteral("Araç"), Lucide::bus, info(), QStringLiteral("servisAracSayisi"),
              appSayi([c] { return c->araclar.hasValue() ? qint64(c->araclar.value().size()) : 0; })},
             {QStringLiteral("Şoför"), Lucide::user, success(), QStringLiteral("servisSoforSayisi"),
              appSayi([c] { return c->soforler.hasValue() ? qint64(c->soforler.value().size()) : 0; })},
             {bugun, Lucide::calendar, warning(), QStringLiteral("servisLogSayisi"),
              appSayi([c] { return c->loglar.hasValue() ? qint64(c->loglar.value().size()) : 0; })}},
            // Figures only once their lists are in: a failed load is never shown as zero.
            [c] { return c->guzergahlar.hasValue() && c->araclar.hasValue() && c->soforler.hasValue() && c->loglar.hasValue(); }));
    });
}

// --- routes -----------------------------------------------------------------------------------

struct YonGorunum {
    // What a direction code looks like on screen. The colour stays a theme function because the
    // icon box takes it as it is, while the badge resolves it to a colour.
    QString etiket;
    AppStil::ColorFn renk;
};

YonGorunum yonu(const QString &yon)
{
    // Just the two single directions are matched. Every other code, including "her_iki" which the
    // route form writes and an empty one, is shown as "Çift Yön".
    if (yon == QLatin1String("sabah")) return {QStringLiteral("Sabah"), warning()};
    if (yon == QLatin1String("aksam")) return {QStringLiteral("Akşam"), info()};
    return {QStringLiteral("Çift Yön"), primary()};
}

QWidget *guzergahKart(QWidget *context, Ctl c, const ServisGuzergah &g)
{
    // The card's content is built without a parent and handed to a KresCard at the end. The
    // context argument is the page's content, not this card: the dialogs open on it, so they do
    // not hang on a card that a reload of the list may replace.
    auto *inner = dikey(nullptr, AppGap::xs());
    auto *top = new QHBoxLayout;
    const YonGorunum yon = yonu(g.yon());
    top->addWidget(appIkonKutusu(Lucide::map, yon.renk, 42, inner), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(appMetin(g.ad(), [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700); }, false, inner), 1);
    nameRow->addWidget(new AppStatusBadge(yon.etiket, yon.renk(AppThemeContext(inner)), inner));
    texts->addLayout(nameRow);
    if (g.bolge() && !g.bolge()->isEmpty()) texts->addWidget(detay(Lucide::mapPin, *g.bolge(), inner));
    top->addLayout(texts, 1);
    // The menu actions may run long after this call. The guarded pointer turns null when the
    // page's content is destroyed, and each action tests it before opening anything.
    QPointer<QWidget> ctx(context);
    // g refers to an element of the loaded list, which a reload can replace while the card's menu
    // is still open. The actions therefore capture this copy of the record.
    const ServisGuzergah kopya = g;
    top->addWidget(IslemMenusu::buton({{QStringLiteral("Çocuk Listesi"), [ctx, c, kopya] { if (ctx) KresServisYonetimView::cocukYonetimSheet(ctx, c, kopya); }},
                               {QStringLiteral("Düzenle"), [ctx, c, kopya] { if (ctx) KresServisYonetimView::guzergahForm(ctx, c, kopya); }},
                               {QStringLiteral("Sil"), [ctx, c, kopya] {
                                    // The coroutine gets its data as by-value parameters and the
                                    // lambda captures nothing. Parameters are copied into the
                                    // coroutine's frame and live through its suspensions; captures
                                    // would belong to the lambda object, which is gone after this
                                    // statement while the dialog is still waiting for an answer.
                                    spawnDetached([](QPointer<QWidget> ctx, Ctl c, ServisGuzergah g) -> QCoro::Task<> {
                                        if (!ctx) co_return;
                                        const bool evet = co_await showConfirmDialog(
                                            ctx, QStringLiteral("Güzergah Sil"),
                                            QLatin1Char('"') + g.ad() + QStringLiteral("\" güzergahı silinecek. Bağlı çocuk atamaları da kaldırılır."),
                                            QStringLiteral("Sil"), true);
                                        // The user may leave the page while the question is open,
                                        // so the controller is checked again after the wait. The
                                        // deletion runs after a yes, and on an open controller.
                                        if (evet && !c->isClosed()) co_await c->guzergahSil(g.id());
                                    }(ctx, c, kopya), kLog);
                                }}},
                              inner, g.ad()),
                   0, Qt::AlignTop);
    kolon(inner)->addLayout(top);
    auto *detaylar = new SarmaSatir(10, inner);
    detaylar->add(detay(Lucide::bus, g.aracPlaka().value_or(QStringLiteral("Araç atanmadı")), detaylar));
    detaylar->add(detay(Lucide::user, g.soforAd().value_or(QStringLiteral("Şoför atanmadı")), detaylar));
    // The time line hangs on the departure: a route with just an arrival time shows none. With
    // departure "08:15:00" and arrival "09:00:00" the text is "08:15 → 09:00"; without an arrival,
    // five spaces stand in its place, because leftJustified pads the empty string to five
    // characters.
    if (g.kalkisSaati()) {
        const QString varis = (g.varisSaati() ? KresServisYonetimView::hhmm(*g.varisSaati()) : QString()).leftJustified(5, QLatin1Char(' '), true);
        detaylar->add(detay(Lucide::clock, KresServisYonetimView::hhmm(*g.kalkisSaati()) + QStringLiteral(" → ") + varis, detaylar));
    }
    // The capacity comes with the assigned vehicle, so it is added only when known: "12 çocuk / 16
    // kapasite" against plain "12 çocuk". Nothing is compared here; overfull routes are listed in
    // the report tab.
    QString cocuk = QString::number(g.cocukSayisi()) + QStringLiteral(" çocuk");
    if (g.aracKapasite()) cocuk += QStringLiteral(" / ") + QString::number(*g.aracKapasite()) + QStringLiteral(" kapasite");
    detaylar->add(detay(Lucide::users, cocuk, detaylar));
    if (g.rehberAd() && !g.rehberAd()->isEmpty()) detaylar->add(detay(Lucide::user, QStringLiteral("Rehber: ") + *g.rehberAd(), detaylar));
    kolon(inner)->addWidget(detaylar);
    auto *card = new KresCard(inner, {AppGap::smMd(), AppGap::smMd(), AppGap::smMd(), AppGap::smMd()});
    card->setObjectName(QStringLiteral("guzergahKart"));
    card->setAccessibleName(g.ad());
    return appTamYukseklik(card);
}

// The common frame of the route, driver and log lists: error title, retry, empty state and one
// card per record. Callers name T explicitly, because the compiler cannot deduce it from a plain
// function such as &guzergahKart that still has to convert to std::function.
template<class T>
QWidget *liste(QWidget *context, LoadState<QList<T>> &state, Ctl c, const QString &hata, char32_t icon, const QString &bosBaslik,
               const QString &bosMesaj, std::function<QWidget *(QWidget *, Ctl, const T &)> kart)
{
    LoadViews views;
    // The retry goes to the controller as a whole, not to the one list that failed.
    views.retry = [c] { c->retry(); };
    views.errorTitle = hata;
    views.empty = [icon, bosBaslik, bosMesaj] { return bos(icon, bosBaslik, bosMesaj); };
    QPointer<QWidget> ctx(context);
    // The state is passed by reference and belongs to the controller, so the region follows later
    // loads of the same list. When new data arrives the builder runs again and makes a new column
    // with new cards; a card must therefore keep nothing that has to outlast a reload.
    return LoadRegion::of<QList<T>>(nullptr, state, [ctx, c, kart](const QList<T> &list) -> QWidget * {
        auto *w = dikey(nullptr, AppGap::xsSm());
        for (const T &item : list) kolon(w)->addWidget(kart(ctx, c, item));
        return w;
    }, std::move(views));
}

QWidget *guzergahlarTab(QWidget *context, Ctl c)
{
    // The region is added under the title row and not around it, so "Yeni Güzergah" stays in reach
    // while the list is loading, failed or empty. Passing nullopt opens the form for a new record.
    auto *w = dikey(nullptr, AppGap::sm());
    QPointer<QWidget> ctx(context);
    kolon(w)->addWidget(baslikSatiri(QStringLiteral("Güzergah Listesi"), QStringLiteral("Yeni Güzergah"),
                                     [ctx, c] { if (ctx) KresServisYonetimView::guzergahForm(ctx, c, std::nullopt); }, w));
    kolon(w)->addWidget(liste<ServisGuzergah>(context, c->guzergahlar, c, QStringLiteral("Güzergahlar yüklenemedi"), Lucide::map,
                                              QStringLiteral("Henüz güzergah yok"),
                                              QStringLiteral("\"Yeni Güzergah\" ile ilk güzergahı oluşturun"), &guzergahKart));
    return w;
}

// --- vehicles and drivers ---------------------------------------------------------------------

QWidget *aracKart(QWidget *context, Ctl c, const ServisArac &a)
{
    // Built like the route card: parentless content, a guarded pointer to the page for the
    // dialogs, and the record captured by value in both button handlers so that a reload cannot
    // pull it away.
    auto *inner = dikey(nullptr, AppGap::xs());
    auto *top = new QHBoxLayout;
    top->addWidget(appIkonKutusu(Lucide::bus, info(), 40, inner), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->addWidget(appMetin(a.plaka(), [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(800); }, false, inner));
    if (a.markaModel() && !a.markaModel()->isEmpty()) texts->addWidget(appIkincilMetin(*a.markaModel(), inner));
    top->addLayout(texts, 1);
    // The badge takes a finished colour, so the theme function is resolved here against the card's
    // content. An active vehicle gets no badge.
    if (!a.aktif()) top->addWidget(new AppStatusBadge(QStringLiteral("PASİF"), danger()(AppThemeContext(inner)), inner), 0, Qt::AlignTop);
    kolon(inner)->addLayout(top);
    auto *chips = new SarmaSatir(10, inner);
    chips->add(detay(Lucide::users, QString::number(a.kapasite()) + QStringLiteral(" kişi"), chips));
    if (a.modelYili()) chips->add(detay(Lucide::calendar, QString::number(*a.modelYili()), chips));
    if (a.muayeneTarihi() && !a.muayeneTarihi()->isEmpty())
        chips->add(detay(Lucide::calendar, QStringLiteral("Muayene: ") + *a.muayeneTarihi(), chips));
    kolon(inner)->addWidget(chips);
    auto *actions = new QHBoxLayout;
    QPointer<QWidget> ctx(context);
    auto *duzenle = new AppActionButton(QStringLiteral("Düzenle"), AppActionButton::Variant::outlined, inner);
    duzenle->setAccessibleName(QStringLiteral("Düzenle: ") + a.plaka());
    QObject::connect(duzenle, &QAbstractButton::clicked, inner, [ctx, c, a] { if (ctx) KresServisYonetimView::aracForm(ctx, c, a); });
    actions->addWidget(duzenle);
    actions->addStretch();
    auto *sil = new AppButton(QStringLiteral("Sil"), AppButton::Variant::text, inner);
    sil->setAccessibleName(QStringLiteral("Sil: ") + a.plaka());
    QObject::connect(sil, &QAbstractButton::clicked, inner, [ctx, c, a] {
        // The record travels as a by-value parameter, so it stays alive in the coroutine's frame
        // while the confirmation is open, even if the list and this card are rebuilt meanwhile.
        spawnDetached([](QPointer<QWidget> ctx, Ctl c, ServisArac a) -> QCoro::Task<> {
            if (!ctx) co_return;
            const auto sonuc = co_await showConfirmDialog(ctx, QStringLiteral("Aracı sil"), a.plaka() + QStringLiteral(" aracı silinsin mi?"),
                                           QStringLiteral("Sil"), true);
            if (sonuc && !c->isClosed())
                co_await c->aracSil(a.id());
        }(ctx, c, a), kLog);
    });
    actions->addWidget(sil);
    kolon(inner)->addLayout(actions);
    auto *card = new KresCard(inner, {AppGap::smMd(), AppGap::smMd(), AppGap::smMd(), AppGap::smMd()});
    card->setObjectName(QStringLiteral("aracKart"));
    card->setAccessibleName(a.plaka());
    return appTamYukseklik(card);
}

QWidget *araclarTab(QWidget *context, Ctl c)
{
    auto *w = dikey(nullptr, AppGap::sm());
    QPointer<QWidget> ctx(context);
    kolon(w)->addWidget(baslikSatiri(QStringLiteral("Servis Araçları"), QStringLiteral("Yeni Araç"),
                                     [ctx, c] { if (ctx) KresServisYonetimView::aracForm(ctx, c, std::nullopt); }, w));
    // The vehicles do not go through liste(), because they are laid out in a grid instead of one
    // column. The load views are therefore set up here by hand and should stay in step with those
    // of the other tabs.
    LoadViews views;
    views.retry = [c] { c->retry(); };
    views.errorTitle = QStringLiteral("Araçlar yüklenemedi");
    views.empty = [] { return bos(Lucide::bus, QStringLiteral("Henüz araç yok"), QStringLiteral("\"Yeni Araç\" ile servis aracı ekleyin")); };
    kolon(w)->addWidget(LoadRegion::of<QList<ServisArac>>(nullptr, c->araclar, [ctx, c](const QList<ServisArac> &list) -> QWidget * {
        auto *grid = new QWidget;
        auto *g = new QGridLayout(grid);
        g->setContentsMargins(0, 0, 0, 0);
        g->setSpacing(AppGap::sm());
        // The window's width decides, not the width of the tab, and it is read when the list is
        // built. If the page is gone or has no window, 800 is assumed, which gives two columns.
        const int genislik = ctx && ctx->window() ? ctx->window()->width() : 800;
        // Three columns from 1100, two from 720, one below that. The records fill the grid row by
        // row: with three columns, index 4 lands in row 4 / 3 = 1 and column 4 % 3 = 1, the middle
        // of the second row.
        const int sutun = genislik >= 1100 ? 3 : genislik >= 720 ? 2 : 1;
        for (int i = 0; i < list.size(); ++i) g->addWidget(aracKart(ctx, c, list.at(i)), i / sutun, i % sutun);
        return grid;
    }, std::move(views)));
    return w;
}

QWidget *soforKart(QWidget *context, Ctl c, const ServisSofor &s)
{
    auto *inner = new QWidget;
    auto *row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    // The initials are drawn with the status badge widget, so they follow the badge's look. A
    // blank name yields "?" from initials(), which keeps the badge from being empty.
    auto *avatar = new AppStatusBadge(KresServisYonetimView::initials(s.adSoyad()), primary()(AppThemeContext(inner)), inner);
    row->addWidget(avatar, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(appMetin(s.adSoyad(), [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700); }, false, inner), 1);
    // The two badges are independent: a passive driver can still have a login, and then both are
    // shown.
    if (s.girisVar()) nameRow->addWidget(new AppStatusBadge(QStringLiteral("GİRİŞ"), success()(AppThemeContext(inner)), inner));
    if (!s.aktif()) nameRow->addWidget(new AppStatusBadge(QStringLiteral("PASİF"), danger()(AppThemeContext(inner)), inner));
    texts->addLayout(nameRow);
    auto *details = new SarmaSatir(10, inner);
    if (s.telefon() && !s.telefon()->isEmpty()) details->add(detay(Lucide::phone, *s.telefon(), details));
    if (s.ehliyetSinifi() && !s.ehliyetSinifi()->isEmpty()) details->add(detay(Lucide::user, QStringLiteral("Ehliyet: ") + *s.ehliyetSinifi(), details));
    if (s.srcsbelgeNo() && !s.srcsbelgeNo()->isEmpty()) details->add(detay(Lucide::user, QStringLiteral("SRC: ") + *s.srcsbelgeNo(), details));
    texts->addWidget(details);
    row->addLayout(texts, 1);
    QPointer<QWidget> ctx(context);
    auto *duzenle = new AppButton(QStringLiteral("Düzenle"), AppButton::Variant::text, inner);
    duzenle->setAccessibleName(QStringLiteral("Düzenle: ") + s.adSoyad());
    QObject::connect(duzenle, &QAbstractButton::clicked, inner, [ctx, c, s] { if (ctx) KresServisYonetimView::soforForm(ctx, c, s); });
    row->addWidget(duzenle, 0, Qt::AlignTop);
    auto *sil = new AppButton(QStringLiteral("Sil"), AppButton::Variant::text, inner);
    sil->setAccessibleName(QStringLiteral("Sil: ") + s.adSoyad());
    // Same pattern as the other deletions: the page is checked before asking, the controller after
    // the answer, and the driver's record lives in the coroutine's own parameters in between.
    QObject::connect(sil, &QAbstractButton::clicked, inner, [ctx, c, s] {
        spawnDetached([](QPointer<QWidget> ctx, Ctl c, ServisSofor s) -> QCoro::Task<> {
            if (!ctx) co_return;
            const auto sonuc = co_await showConfirmDialog(ctx, QStringLiteral("Şoförü sil"), s.adSoyad() + QStringLiteral(" silinsin mi?"),
                                           QStringLiteral("Sil"), true);
            if (sonuc && !c->isClosed())
                co_await c->soforSil(s.id());
        }(ctx, c, s), kLog);
    });
    row->addWidget(sil, 0, Qt::AlignTop);
    auto *card = new KresCard(inner, {AppGap::smMd(), AppGap::sm(), AppGap::smMd(), AppGap::sm()});
    card->setObjectName(QStringLiteral("soforKart"));
    card->setAccessibleName(s.adSoyad());
    return appTamYukseklik(card);
}

QWidget *soforlerTab(QWidget *context, Ctl c)
{
    auto *w = dikey(nullptr, AppGap::sm());
    QPointer<QWidget> ctx(context);
    kolon(w)->addWidget(baslikSatiri(QStringLiteral("Servis Şoförleri"), QStringLiteral("Yeni Şoför"),
                                     [ctx, c] { if (ctx) KresServisYonetimView::soforForm(ctx, c, std::nullopt); }, w));
    kolon(w)->addWidget(liste<ServisSofor>(context, c->soforler, c, QStringLiteral("Şoförler yüklenemedi"), Lucide::user,
                                           QStringLiteral("Henüz şoför yok"), QStringLiteral("Servis şoförü ekleyin"), &soforKart));
    return w;
}

// --- daily log --------------------------------------------------------------------------------

struct DurumGorunum {
    // What a boarding state looks like on screen: the label for the badge, and one theme function
    // used for both badge and icon box.
    QString etiket;
    AppStil::ColorFn renk;
};

DurumGorunum durumu(const QString &kod)
{
    // The codes are the ones the log form offers. An unknown code is not hidden: it appears as its
    // own label in the muted colour, so a "xyz" from the backend reads "xyz" on the badge.
    if (kod == QLatin1String("alindi")) return {QStringLiteral("Alındı"), success()};
    if (kod == QLatin1String("birakildi")) return {QStringLiteral("Bırakıldı"), info()};
    if (kod == QLatin1String("gelmedi")) return {QStringLiteral("Gelmedi"), danger()};
    if (kod == QLatin1String("mazeret")) return {QStringLiteral("Mazeret"), warning()};
    return {kod, muted()};
}

QWidget *logKart(QWidget *, Ctl, const kres::ServisGunlukLog &l)
{
    // The page and the controller are unnamed parameters because a log card opens nothing. They
    // stay in the signature so that the function fits the card builder type that liste() expects.
    auto *inner = new QWidget;
    auto *row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    const DurumGorunum d = durumu(l.durum());
    row->addWidget(appIkonKutusu(l.yon() == QLatin1String("sabah") ? Lucide::sun : Lucide::moon, d.renk, 38, inner), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(appMetin(l.tamAd(), [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700); }, false, inner), 1);
    nameRow->addWidget(new AppStatusBadge(d.etiket, d.renk(AppThemeContext(inner)), inner));
    texts->addLayout(nameRow);
    // Optional parts are appended with their separator, so a missing one leaves no gap. With a
    // time of "08:05:00" the line reads route • Sabah • 08:05, followed by the name in kayitAd and
    // kayitSoyad when there is one. Every direction other than "sabah" is written as "Akşam", in
    // line with the moon icon above.
    QString alt = l.guzergahAd() + QStringLiteral(" • ") + (l.yon() == QLatin1String("sabah") ? QStringLiteral("Sabah") : QStringLiteral("Akşam"));
    if (l.saat() && !l.saat()->isEmpty()) alt += QStringLiteral(" • ") + KresServisYonetimView::hhmm(*l.saat());
    if (l.kayitAd() && !l.kayitAd()->isEmpty()) alt += QStringLiteral(" • ") + *l.kayitAd() + QLatin1Char(' ') + l.kayitSoyad().value_or(QString());
    texts->addWidget(appIkincilMetin(alt, inner));
    if (l.notAlani() && !l.notAlani()->isEmpty()) texts->addWidget(appIkincilMetin(*l.notAlani(), inner));
    row->addLayout(texts, 1);
    auto *card = new KresCard(inner, {AppGap::smMd(), AppGap::sm(), AppGap::smMd(), AppGap::sm()});
    card->setObjectName(QStringLiteral("logKart"));
    card->setAccessibleName(l.tamAd());
    return appTamYukseklik(card);
}

QWidget *gunlukLogTab(QWidget *context, Ctl c)
{
    auto *w = dikey(nullptr, AppGap::sm());
    QPointer<QWidget> ctx(context);
    // The head is laid out by hand instead of with baslikSatiri(), since the date picker has to
    // sit between the title and the button.
    auto *head = new QHBoxLayout;
    head->addWidget(appMetin(QStringLiteral("Günlük Servis Logu"), [](const AppThemeContext &t) { return t.text().titleMedium.withWeight(700); }, false, w), 1);
    // The picker shows the controller's day; a picked day reloads that day's log.
    head->addWidget(new Reactive(w, [c](Reactive &r) {
        // The field accepts days from the start of 2024 to tomorrow. It is made anew when the
        // controller's day changes, so it shows the day the controller holds. Picking a day does
        // not touch the field directly; it goes to the controller, and the new day comes back
        // through this Reactive.
        auto *tarih = new AppDateField(QStringLiteral("Tarih"), c->seciliTarih(), QDate(2024, 1, 1), QDate::currentDate().addDays(1),
                                     [c](QDate d) { if (!c->isClosed()) spawnDetached(c->tarihiDegistir(d), kLog); });
        tarih->setObjectName(QStringLiteral("servisLogTarih"));
        tarih->setAccessibleName(QStringLiteral("Tarih"));
        r.set(tarih);
    }));
    auto *yeni = new AppActionButton(QStringLiteral("Yeni Kayıt"), AppActionButton::Variant::filled, w);
    yeni->setAccessibleName(QStringLiteral("Yeni Kayıt"));
    QObject::connect(yeni, &QAbstractButton::clicked, w, [ctx, c] { if (ctx) KresServisYonetimView::logForm(ctx, c); });
    head->addWidget(yeni);
    kolon(w)->addLayout(head);
    kolon(w)->addWidget(liste<kres::ServisGunlukLog>(context, c->loglar, c, QStringLiteral("Servis kayıtları yüklenemedi"), Lucide::calendar,
                                                     QStringLiteral("Bu tarihe kayıt yok"),
                                                     QStringLiteral("Sabah/akşam servis durumlarını ekleyin"), &logKart));
    return w;
}

// --- live map ---------------------------------------------------------------------------------

// What a bus's card says: its state, route, driver, plate, children, speed and age.
QWidget *servisBilgisi(const ServisCanliOzet &o, const QDateTime &simdi)
{
    // Returns parentless content for one bus. CanliServisKarti throws the previous content away
    // and puts a new one in on each update, so nothing here may hold state the user can change.
    auto *inner = new QWidget;
    auto *row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    // "Yolda" is the starting assumption, and two codes replace it. Any other code, an unknown one
    // included, therefore shows as under way.
    DurumGorunum d{QStringLiteral("Yolda"), success()};
    if (o.durum() == QLatin1String("molada")) d = {QStringLiteral("Molada"), warning()};
    else if (o.durum() == QLatin1String("tamamlandi")) d = {QStringLiteral("Tamamlandı"), info()};
    row->addWidget(new GlyphIcon(Lucide::bus, 16, d.renk, inner), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(appMetin(o.guzergahAd(), [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(800); }, false, inner), 1);
    nameRow->addWidget(new AppStatusBadge(d.etiket, d.renk(AppThemeContext(inner)), inner));
    texts->addLayout(nameRow);
    // Driver, plate and speed appear when known; the number of children is always there, so the
    // joined line is never empty. A bus with just a plate and a speed of 40 gives plate · 12
    // öğrenci · 40 km/s for twelve children.
    QStringList parts;
    if (o.soforAd() && !o.soforAd()->isEmpty()) parts << *o.soforAd();
    if (o.plaka() && !o.plaka()->isEmpty()) parts << *o.plaka();
    parts << QString::number(o.cocukSayisi()) + QStringLiteral(" öğrenci");
    if (o.hizKmh()) parts << QString::number(*o.hizKmh()) + QStringLiteral(" km/s");
    texts->addWidget(appIkincilMetin(parts.join(QStringLiteral(" · ")), inner));
    // The time is handed in and not read from the system clock, so all cards of one update judge
    // the age of their positions against the same moment.
    if (o.bayat(simdi))
        texts->addWidget(appMetin(QStringLiteral("Konum güncel değil"), [](const AppThemeContext &t) { return t.text().bodySmall.withColor(t.colors().warning.shade600); }, false, inner));
    row->addLayout(texts, 1);
    return inner;
}

// One bus's card of the live list. A poll rewrites what it says; its button stays, and with
// it the focus the user put there.
class CanliServisKarti : public QWidget {
public:
    // The route id is captured by the button for good, so a card belongs to one route during its
    // whole life. Reusing it for another route would leave the button asking for the old route's
    // track.
    CanliServisKarti(Ctl c, qint64 id, QWidget *parent) : QWidget(parent)
    {
        auto *inner = new QWidget;
        auto *row = new QHBoxLayout(inner);
        row->setContentsMargins(0, 0, 0, 0);
        // The replaceable part of the card. goster() empties and refills this holder, while the
        // button next to it is created once and merely relabelled.
        m_bilgi = new QWidget(inner);
        new QVBoxLayout(m_bilgi);
        m_bilgi->layout()->setContentsMargins(0, 0, 0, 0);
        row->addWidget(m_bilgi, 1);
        m_iz = new AppButton(QString(), AppButton::Variant::text, inner);
        // The same press shows or hides the track: the handler passes the id to izGoster() in both
        // cases, and the label set by goster() says which of the two comes next.
        QObject::connect(m_iz, &QAbstractButton::clicked, inner, [c, id] { if (!c->isClosed()) spawnDetached(c->izGoster(id), kLog); });
        row->addWidget(m_iz, 0, Qt::AlignTop);
        m_kart = new KresCard(inner, {AppGap::smMd(), AppGap::sm(), AppGap::smMd(), AppGap::sm()});
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(appTamYukseklik(m_kart));
    }

    // Must be called after construction, since the constructor leaves the button without text and
    // the holder empty. Calling it again is cheap enough for every poll: it replaces the texts and
    // keeps card and button.
    void goster(const ServisCanliOzet &o, const QDateTime &simdi, bool secili)
    {
        // The search is limited to direct children on purpose. Their own children die with them; a
        // recursive search would put those into the list as well, and qDeleteAll would then delete
        // widgets that are already gone. Deleting a widget also takes it out of its layout.
        qDeleteAll(m_bilgi->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
        QWidget *bilgi = servisBilgisi(o, simdi);
        m_bilgi->layout()->addWidget(bilgi);
        bilgi->show();   // now, not on the layout's next turn: a poll never leaves the card empty
        const QString label = secili ? QStringLiteral("İzi gizle") : QStringLiteral("Bugünkü izi göster");
        m_iz->setText(label);
        m_iz->setAccessibleName(label + QStringLiteral(": ") + o.guzergahAd());
        // The two labels differ in length, so the row is told that the button's preferred size may
        // have changed.
        m_iz->updateGeometry();
        // The object name carries the selection: the card whose track is on the map has a name of
        // its own, and it returns to the common one when the track is hidden.
        m_kart->setObjectName(secili ? QStringLiteral("servisKartSecili") : QStringLiteral("servisKart"));
        m_kart->setAccessibleName(o.guzergahAd());
    }

private:
    // Holder of the text part; its content is owned by it and replaced on each update.
    QWidget *m_bilgi;
    // The track button, kept for the card's lifetime so that a keyboard focus on it survives the
    // polls.
    AppButton *m_iz;
    // The frame around both, kept here because its object name and accessible name change with the
    // data.
    KresCard *m_kart;
};

// The poll runs exactly while this tab exists. The map and the buses' cards are made once and
// updated by each poll: the map keeps the zoom and centre the user gave it, the cards their
// buttons (and the focus), the page its scroll.
class CanliHaritaTab : public QWidget {
public:
    // Lays out the map, a status line and the bus cards, each following the controller through an
    // effect or Reactive of its own. The poll is started last, when all three are in place to
    // receive what it brings.
    CanliHaritaTab(Ctl c, QWidget *parent) : QWidget(parent), m_c(std::move(c))
    {
        setObjectName(QStringLiteral("canliHaritaTab"));
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        KresServisController *ctl = m_c.get();
        Ctl shared = m_c;
        auto *map = new AppMapView(AppMapView::defaultCenter(), 10, this);
        map->setObjectName(QStringLiteral("canliHarita"));
        map->setFixedHeight(260);
        v->addWidget(map);
        // The first positions centre the map; after that its centre and zoom are the user's.
        effect(map, [ctl, map, ortalandi = false]() mutable {
            // A state without a value is read as an empty list, so the effect also runs before the
            // first answer and simply clears the markers. Reading track, stops and buses here
            // means that a change in any of them redraws the map.
            const QList<QGeoCoordinate> iz = ctl->izNoktalari.hasValue() ? ctl->izNoktalari.value() : QList<QGeoCoordinate>();
            const QList<QGeoCoordinate> duraklar = ctl->durakNoktalari.hasValue() ? ctl->durakNoktalari.value() : QList<QGeoCoordinate>();
            const QList<ServisCanliOzet> servisler = ctl->canliServisler.hasValue() ? ctl->canliServisler.value() : QList<ServisCanliOzet>();
            QList<MapMarkerSpec> markers;
            // A position of exactly 0, 0 is treated as no position: the bus gets no marker, yet
            // its card below is still listed. The route id makes the marker's name, so the marker
            // of one bus has the same name from poll to poll.
            for (const ServisCanliOzet &o : servisler)
                if (!(o.lat() == 0 && o.lng() == 0))
                    markers.append({QStringLiteral("arac") + QString::number(o.guzergahId()), QGeoCoordinate(o.lat(), o.lng()), MapMarkerKind::vehicle});
            for (const QGeoCoordinate &p : duraklar)
                markers.append({QStringLiteral("durak") + QString::number(p.latitude()) + QLatin1Char('_') + QString::number(p.longitude()), p, MapMarkerKind::stop});
            map->setMarkers(markers);
            // A line needs two points. With none or one, an empty route is set, which also removes
            // the line of a track that was shown before.
            map->setRoute(iz.size() >= 2 ? iz : QList<QGeoCoordinate>(), 0);
            // ortalandi belongs to the mutable lambda and so keeps its value between runs. As long
            // as there is no marker the flag stays false and the next run tries again. The first
            // marker is a bus if any bus has a position, otherwise a stop, because the buses were
            // appended first.
            if (!ortalandi && !markers.isEmpty()) {
                map->controller()->move(markers.first().position, 12);
                ortalandi = true;
            }
        });
        // Old positions are never passed off as current: a failing poll says so. Without buses
        // to show, the load's state.
        v->addWidget(new Reactive(this, [ctl, shared](Reactive &r) {
            // The order of the tests decides what is shown. Known buses with an error give the
            // warning line; known buses without one give nothing, even while the next poll is
            // loading, so the line does not flicker. With no buses to show, loading, a failure and
            // the plain empty state follow in that order.
            const LoadPhase faz = ctl->canliServisler.phase();
            const bool var = ctl->canliServisler.hasValue();
            const bool servisYok = !var || ctl->canliServisler.value().isEmpty();
            const QString hata = ctl->canliServisler.error();
            if (var && !hata.isEmpty())
                return r.set(appMetin(QStringLiteral("Konumlar güncellenemiyor: ") + hata, [](const AppThemeContext &t) { return t.text().bodySmall.withColor(t.colors().warning.shade600); }));
            if (!servisYok)
                return r.set(nullptr);
            if (faz == LoadPhase::loading)
                return r.set(appIlerleme());
            // Reached when no list was ever received. The retry starts the poll again instead of
            // asking once, after checking that the controller is still open.
            if (!var && faz == LoadPhase::error)
                return r.set(new ErrorState(Lucide::bus, QStringLiteral("Canlı konumlar alınamadı"), hata,
                                            {QStringLiteral("Tekrar dene"), Lucide::refreshCw, [shared] { if (!shared->isClosed()) shared->canliPollBaslat(); }}));
            r.set(bos(Lucide::bus, QStringLiteral("Şu an konum paylaşan aktif servis yok"), QString()));
        }));
        auto *kartlar = dikey(this, AppGap::xsSm());
        v->addWidget(kartlar);
        // eski holds the cards of the previous run by route id and lives in the mutable lambda.
        // Example: cards for routes 1 and 2 exist and the poll reports 2 and 3. Card 2 is taken
        // over and moved to the top, card 3 is made, and card 1, still in eski at the end, is
        // deleted. Then eski becomes 2 and 3.
        effect(kartlar, [ctl, shared, kartlar, eski = QHash<qint64, QPointer<CanliServisKarti>>()]() mutable {
            const QDateTime simdi = ctl->canliSaat();
            const std::optional<qint64> secili = ctl->izGuzergahId();
            const QList<ServisCanliOzet> servisler = ctl->canliServisler.hasValue() ? ctl->canliServisler.value() : QList<ServisCanliOzet>();
            QHash<qint64, QPointer<CanliServisKarti>> yeni;
            for (qsizetype i = 0; i < servisler.size(); ++i) {
                const ServisCanliOzet &o = servisler[i];
                // take() removes the card from eski, so what remains there after the loop is
                // exactly what no longer has a bus. The guarded pointer is null for an unknown
                // route, and also for a card destroyed in the meantime; both lead to a new card.
                QPointer<CanliServisKarti> kart = eski.take(o.guzergahId());
                if (!kart)
                    kart = new CanliServisKarti(shared, o.guzergahId(), kartlar);
                // The card leaves the layout and goes back in at the bus's place in the list, so
                // the order on screen follows the poll. Taking it out does not change its parent
                // or destroy it. For a new card the removal does nothing.
                kolon(kartlar)->removeWidget(kart);
                kolon(kartlar)->insertWidget(int(i), kart);
                kart->goster(o, simdi, secili == std::optional<qint64>(o.guzergahId()));
                kart->show();
                yeni.insert(o.guzergahId(), kart);
            }
            // Deleted at once and not later: a card waiting for the event loop would still be seen
            // in the list next to the new ones.
            for (const QPointer<CanliServisKarti> &k : std::as_const(eski))
                delete k.data();
            eski = std::move(yeni);
        });
        // Not a read of the tab row that builds this tab: the poll's state changes would build
        // the tab anew.
        untracked([this] { m_c->canliPollBaslat(); });
    }
    // Stops what the constructor started; the two calls must stay a pair. The tab shares ownership
    // of the controller, so the object is there to be called even if the page has already let go
    // of it.
    ~CanliHaritaTab() override { m_c->canliPollDurdur(); }

private:
    // Shared on purpose, since the destructor still needs it.
    Ctl m_c;
};

// --- report -----------------------------------------------------------------------------------

QString seferTarih(const std::optional<QString> &t)
{
    // Turns an ISO-like time stamp into display text without converting time zones.
    // "2024-05-03T08:15:00" becomes "03.05.2024 · 08:15": ten characters for the date, then five
    // from index 11. From 10 to 15 characters just the date is shown, below 10 a dash, and a text
    // whose first ten characters are no date is returned unchanged.
    if (!t || t->size() < 10) return QStringLiteral("-");
    const QDate d = QDate::fromString(t->left(10), Qt::ISODate);
    if (!d.isValid()) return *t;
    QString out = d.toString(QStringLiteral("dd.MM.yyyy"));
    if (t->size() >= 16) out += QStringLiteral(" · ") + t->mid(11, 5);
    return out;
}

QWidget *uyariSatir(const QString &label, qint64 gun, QWidget *parent)
{
    // The expiry day itself still counts as open: 0 gives "0 gün kaldı" in the warning colour,
    // while -3 flips to the danger colour and reads "3 gün geçti", the sign being taken off for
    // the text.
    const bool gecti = gun < 0;
    auto *w = new QWidget(parent);
    w->setObjectName(QStringLiteral("belgeUyari"));
    w->setAccessibleName(label);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(AppGap::xsSm(), AppGap::xxsXs(), AppGap::xsSm(), AppGap::xxsXs());
    h->addWidget(new GlyphIcon(gecti ? Lucide::x : Lucide::calendar, 16, gecti ? danger() : warning(), w));
    h->addWidget(appMetin(label, [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(600); }, false, w), 1);
    h->addWidget(appMetin(gecti ? QString::number(-gun) + QStringLiteral(" gün geçti") : QString::number(gun) + QStringLiteral(" gün kaldı"), [gecti](const AppThemeContext &t) {
                          return t.text().bodySmall.withColor(gecti ? t.colors().danger.shade600 : t.colors().warning.shade600);
                      }, false, w));
    return w;
}

QWidget *raporIcerik(Ctl c, const std::optional<ServisRapor> &rapor, QWidget *parent)
{
    // Two sources meet here. The figures, the capacity warnings and the routes come from the
    // report; the document warnings are worked out from the vehicle and driver lists of the
    // controller. With no report a default one is used, and the period line is left out.
    auto *w = dikey(parent, AppGap::xsSm());
    const ServisRapor r = rapor.value_or(ServisRapor{});
    if (rapor && (!r.baslangic().isEmpty() || !r.bitis().isEmpty()))
        kolon(w)->addWidget(appIkincilMetin(r.baslangic() + QStringLiteral(" – ") + r.bitis() + QStringLiteral(" dönemi"), w));
    auto *bindi = new AppStatCard(QStringLiteral("Bindi"), r.alindi(), Lucide::circleCheck, success());
    bindi->setObjectName(QStringLiteral("raporBindi"));
    auto *indi = new AppStatCard(QStringLiteral("İndi"), r.birakildi(), Lucide::mapPin, info());
    indi->setObjectName(QStringLiteral("raporIndi"));
    auto *gelmedi = new AppStatCard(QStringLiteral("Gelmedi"), r.gelmedi(), Lucide::x, warning());
    gelmedi->setObjectName(QStringLiteral("raporGelmedi"));
    auto *mazeret = new AppStatCard(QStringLiteral("Mazeret"), r.mazeret(), Lucide::calendar, muted());
    mazeret->setObjectName(QStringLiteral("raporMazeret"));
    kolon(w)->addWidget(new AppStatGrid({bindi, indi, gelmedi, mazeret}, w));

    const auto baslik = [w](const QString &t) {
        kolon(w)->addWidget(appMetin(t, [](const AppThemeContext &th) { return th.text().titleSmall.withWeight(700); }, false, w));
    };
    baslik(QStringLiteral("Belge & Kapasite Uyarıları"));
    struct Uyari {
        QString label;
        qint64 gun;
    };
    // Collected first and drawn afterwards, because the rows must be sorted across vehicles and
    // drivers before any of them is added to the column.
    QList<Uyari> uyarilar;
    const auto ekle = [&uyarilar](const QString &label, const std::optional<QString> &tarih) {
        // A missing or unreadable date gives no number of days and so no warning. The limit is
        // inclusive and has no lower end: 30 days left is listed, 31 is not, and a document that
        // ran out long ago, say -200, stays on the list.
        const std::optional<qint64> g = KresServisYonetimView::kalanGun(tarih.value_or(QString()));
        if (g && *g <= 30) uyarilar.append({label, *g});
    };
    // A list that is not loaded contributes nothing here. raporTab watches the phases of both
    // lists, so this content is built again when one of them arrives.
    if (c->araclar.hasValue())
        for (const ServisArac &a : c->araclar.value()) {
            ekle(a.plaka() + QStringLiteral(" · Muayene"), a.muayeneTarihi());
            ekle(a.plaka() + QStringLiteral(" · Sigorta"), a.sigortaTarihi());
        }
    if (c->soforler.hasValue())
        for (const ServisSofor &s : c->soforler.value()) ekle(s.adSoyad() + QStringLiteral(" · Ehliyet"), s.ehliyetTarihi());
    // Ascending by days, so the most overdue document comes first: -5, 0, 12. The sort is stable;
    // documents with the same number of days keep the order they were added in, vehicles before
    // drivers and an inspection before the insurance of the same vehicle.
    std::stable_sort(uyarilar.begin(), uyarilar.end(), [](const Uyari &a, const Uyari &b) { return a.gun < b.gun; });
    // Counts document rows and capacity rows together. The all-clear line further down may appear
    // only when both kinds are absent.
    int satir = 0;
    for (const Uyari &u : uyarilar) {
        kolon(w)->addWidget(uyariSatir(u.label, u.gun, w));
        ++satir;
    }
    for (const ServisRapor::Doluluk &d : r.doluluk()) {
        // Whether a route is overfull is decided by the report's own flag, not by comparing the
        // two numbers shown at the end of the row.
        if (!d.asim) continue;
        auto *row = new QWidget(w);
        row->setObjectName(QStringLiteral("kapasiteUyari"));
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(AppGap::xsSm(), AppGap::xxsXs(), AppGap::xsSm(), AppGap::xxsXs());
        h->addWidget(appMetin(d.ad + QStringLiteral(" · kapasite aşımı"),
                          [](const AppThemeContext &t) { return t.text().bodyMedium.withColor(t.colors().danger.shade600); }, false, row), 1);
        h->addWidget(appIkincilMetin(QString::number(d.cocuk) + QStringLiteral(" / ") + QString::number(d.kapasite), row));
        kolon(w)->addWidget(row);
        ++satir;
    }
    if (satir == 0) kolon(w)->addWidget(appIkincilMetin(QStringLiteral("Yaklaşan belge veya kapasite aşımı yok ✓"), w));

    baslik(QStringLiteral("Güzergah Bazlı Taşıma"));
    for (const ServisRapor::Guzergah &g : r.guzergahlar()) {
        auto *row = new QHBoxLayout;
        row->addWidget(appMetin(g.ad, [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(700); }, false, w), 1);
        // The badge is left out at zero, so that a route draws attention only when a child did not
        // come.
        if (g.gelmedi > 0) row->addWidget(new AppStatusBadge(QString::number(g.gelmedi) + QStringLiteral(" gelmedi"), warning()(AppThemeContext(w)), w));
        row->addWidget(appIkincilMetin(QString::number(g.toplam) + QStringLiteral(" kayıt"), w));
        kolon(w)->addLayout(row);
    }
    if (r.guzergahlar().isEmpty()) kolon(w)->addWidget(appIkincilMetin(QStringLiteral("Bu dönemde servis kaydı yok"), w));
    return w;
}

QWidget *seferlerBolumu(Ctl c, QWidget *parent)
{
    // Two regions below each other, each with its own load state, error title and retry: a failed
    // vehicle record list does not hide the trips, and the other way round.
    auto *w = dikey(parent, AppGap::xs());
    kolon(w)->addWidget(appMetin(QStringLiteral("Son Seferler"), [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700); }, false, w));
    LoadViews v;
    v.retry = [c] { spawnDetached(c->seferGecmisiYukle(), kLog); };
    v.errorTitle = QStringLiteral("Seferler yüklenemedi");
    v.skeleton = [] { return appIkincilMetin(QStringLiteral("Yükleniyor…")); };
    kolon(w)->addWidget(LoadRegion::of<QList<ServisSefer>>(w, c->seferler, [](const QList<ServisSefer> &list) -> QWidget * {
        auto *col = dikey(nullptr, AppGap::xxsXs());
        // The empty case is handled inside the builder, not through the region's empty view, so it
        // stays one quiet line under its heading instead of a large empty state.
        if (list.isEmpty()) kolon(col)->addWidget(appIkincilMetin(QStringLiteral("Henüz tamamlanmış sefer kaydı yok"), col));
        for (const ServisSefer &s : list) {
            // A trip counts as under way until one of the three known codes says otherwise; an
            // unknown code therefore reads "Yolda" too.
            QString durum = QStringLiteral("Yolda");
            if (s.durum() == QLatin1String("tamamlandi")) durum = QStringLiteral("Tamamlandı");
            else if (s.durum() == QLatin1String("iptal")) durum = QStringLiteral("İptal");
            else if (s.durum() == QLatin1String("molada")) durum = QStringLiteral("Molada");
            // The start time opens the line, and is a dash when missing, so there is always
            // something to show. The rest is added when present; the distance is rounded to one
            // decimal, so 12.34 becomes "12.3 km".
            QStringList parts{seferTarih(s.baslangicAt())};
            if (s.sureDk()) parts << QString::number(*s.sureDk()) + QStringLiteral(" dk");
            if (s.mesafeKm()) parts << QString::number(*s.mesafeKm(), 'f', 1) + QStringLiteral(" km");
            if (s.tasinan()) parts << QString::number(*s.tasinan()) + QStringLiteral(" öğrenci");
            if (s.plaka() && !s.plaka()->isEmpty()) parts << *s.plaka();
            if (s.soforAd() && !s.soforAd()->isEmpty()) parts << *s.soforAd();
            auto *row = new QHBoxLayout;
            auto *texts = new QVBoxLayout;
            texts->addWidget(appMetin(s.guzergahAd() + QStringLiteral(" · ") + (s.yon() == QLatin1String("sabah") ? QStringLiteral("Sabah") : QStringLiteral("Akşam")), [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(700); }, false, col));
            texts->addWidget(appIkincilMetin(parts.join(QStringLiteral("  ")), col));
            row->addLayout(texts, 1);
            row->addWidget(appIkincilMetin(durum, col));
            kolon(col)->addLayout(row);
        }
        return col;
    }, std::move(v)));
    kolon(w)->addWidget(appMetin(QStringLiteral("Araç Durumu (km / yakıt / arıza)"), [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700); }, false, w));
    LoadViews v2;
    v2.retry = [c] { spawnDetached(c->aracDurumlariYukle(), kLog); };
    v2.errorTitle = QStringLiteral("Araç kayıtları yüklenemedi");
    v2.skeleton = [] { return appIkincilMetin(QStringLiteral("Yükleniyor…")); };
    kolon(w)->addWidget(LoadRegion::of<QList<ServisAracDurum>>(w, c->aracDurumlari, [](const QList<ServisAracDurum> &list) -> QWidget * {
        auto *col = dikey(nullptr, AppGap::xxsXs());
        if (list.isEmpty()) kolon(col)->addWidget(appIkincilMetin(QStringLiteral("Henüz araç durum kaydı yok"), col));
        for (const ServisAracDurum &a : list) {
            // Fuel and fault entries are named by their code; everything else is taken for an
            // odometer reading.
            QString tur = QStringLiteral("Km Okuma");
            if (a.tip() == QLatin1String("yakit")) tur = QStringLiteral("Yakıt");
            else if (a.tip() == QLatin1String("ariza")) tur = QStringLiteral("Arıza");
            // Any mix of values may be present. Mileage and amount are shown without decimals,
            // litres with one: 45210.6 reads "45211 km" and 38.25 or the like keeps a single
            // digit. If nothing is known, the line is left out and the heading is followed by the
            // time alone.
            QStringList parts;
            if (a.km()) parts << QString::number(*a.km(), 'f', 0) + QStringLiteral(" km");
            if (a.yakitLitre()) parts << QString::number(*a.yakitLitre(), 'f', 1) + QStringLiteral(" L");
            if (a.yakitTutar()) parts << QString::number(*a.yakitTutar(), 'f', 0) + QStringLiteral(" ₺");
            if (a.notAlani() && !a.notAlani()->isEmpty()) parts << *a.notAlani();
            auto *texts = new QVBoxLayout;
            texts->addWidget(appMetin((a.plaka() && !a.plaka()->isEmpty() ? *a.plaka() : QStringLiteral("Araç")) + QStringLiteral(" · ") + tur, [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(700); }, false, col));
            if (!parts.isEmpty()) texts->addWidget(appIkincilMetin(parts.join(QStringLiteral(" · ")), col));
            texts->addWidget(appIkincilMetin(seferTarih(a.createdAt()), col));
            kolon(col)->addLayout(texts);
        }
        return col;
    }, std::move(v2)));
    return w;
}

QWidget *raporTab(QWidget *context, Ctl c)
{
    auto *w = dikey(nullptr, AppGap::sm());
    auto *head = new QHBoxLayout;
    head->addWidget(appMetin(QStringLiteral("Servis Raporu"), [](const AppThemeContext &t) { return t.text().titleMedium.withWeight(700); }, false, w), 1);
    auto *yenile = new AppButton(QStringLiteral("Yenile"), AppButton::Variant::text, w);
    yenile->setAccessibleName(QStringLiteral("Yenile"));
    // One function for both the first load and the refresh button. The report and the trip data
    // start as two detached tasks, so neither waits for the other and each reports its own failure
    // in its own region.
    const auto yukle = [c] {
        if (c->isClosed()) return;
        spawnDetached(c->raporYukle(), kLog);
        spawnDetached(c->seferAracYukle(), kLog);
    };
    QObject::connect(yenile, &QAbstractButton::clicked, w, yukle);
    head->addWidget(yenile);
    kolon(w)->addLayout(head);
    // A failed report is an error with a retry, never zero counters and "no records".
    kolon(w)->addWidget(new Reactive(w, [c](Reactive &r) {
        (void)c->araclar.phase();
        (void)c->soforler.phase();
        // The two phases read just above have no use as values. Reading them ties this block to
        // the vehicle and driver lists, from which raporIcerik draws the document warnings;
        // without that, a report that arrives before the lists could stay without them.
        LoadViews v;
        v.retry = [c] { spawnDetached(c->raporYukle(), kLog); };
        v.errorTitle = QStringLiteral("Rapor yüklenemedi");
        r.set(LoadRegion::of<ServisRapor>(nullptr, c->rapor, [c](const ServisRapor &o) -> QWidget * { return raporIcerik(c, o, nullptr); }, std::move(v)));
    }));
    kolon(w)->addWidget(seferlerBolumu(c, w));
    // Loading starts as the tab is built, so choosing the tab again asks for fresh figures.
    yukle();
    return w;
}

QWidget *sekmeIcerigi(QWidget *context, Ctl c, const QString &sekme)
{
    // The tabs are told apart by their visible label, so these strings must match sekmeler()
    // letter for letter. A label changed in one place only would not fail to build: the tab would
    // quietly show the routes, which is also where any unknown name ends up.
    if (sekme == QStringLiteral("Araçlar")) return araclarTab(context, c);
    if (sekme == QStringLiteral("Şoförler")) return soforlerTab(context, c);
    if (sekme == QStringLiteral("Günlük Log")) return gunlukLogTab(context, c);
    if (sekme == QStringLiteral("Canlı Harita")) return new CanliHaritaTab(c, nullptr);
    if (sekme == QStringLiteral("Rapor")) return raporTab(context, c);
    return guzergahlarTab(context, c);
}

} // namespace

// --- page -------------------------------------------------------------------------------------

struct KresServisYonetimView::Parcalar {
    // The finished body. It is handed to the page scaffold, which shows it under the title.
    QWidget *govde;
    // The controller made for this page, kept so that the view can hold on to it after
    // construction.
    std::shared_ptr<KresServisController> c;
    // The label of the chosen tab, shared by the chip bar, the content area and sekmeSec().
    std::shared_ptr<Rx<QString>> sekme;
};

QStringList KresServisYonetimView::sekmeler()
{
    // The order is the order of the chips, and the first entry is the tab a new page starts on.
    // The texts serve as code and label at once, and sekmeIcerigi() compares against them.
    return {QStringLiteral("Güzergahlar"), QStringLiteral("Araçlar"), QStringLiteral("Şoförler"), QStringLiteral("Günlük Log"),
            QStringLiteral("Canlı Harita"), QStringLiteral("Rapor")};
}

KresServisYonetimView::Parcalar KresServisYonetimView::parcalar()
{
    // Static preparation of the page: nothing here may touch the view, which does not exist yet.
    // Everything is parented to the scroll body's content or placed in its column.
    ScrollColumn body = makeScrollColumn(AppGap::smMd());
    // The controller lives with the page: a new visit starts afresh, on today.
    auto c = ControllerScope::make<KresServisController>(body.content);
    // Held by shared pointer, because the reactive blocks below and the view itself need the same
    // value, and the blocks are created before the view.
    auto sekme = std::make_shared<Rx<QString>>(sekmeler().first());
    QWidget *content = body.content;
    // The figures stand above the tabs and are not rebuilt when the tab changes. The controller is
    // passed as a plain pointer here; it belongs to the content widget, which is also the parent
    // of the figures.
    body.column->addWidget(appSabitYukseklik(istatistikler(c.get(), content)));
    // The bar reads the tab value and is therefore rebuilt with the right chip marked, whether the
    // change came from a chip or from sekmeSec(). A chip just writes the value and leaves the
    // redrawing to the two reactive blocks.
    body.column->addWidget(appSabitYukseklik(new Reactive(content, [sekme](Reactive &r) {
        auto *bar = appFiltreCipleri([] {
            QList<AppSecenek> out;
            for (const QString &s : sekmeler()) out.append({s, s});
            return out;
        }(), (*sekme)(), [sekme](const QString &k) { *sekme = k; });
        bar->setObjectName(QStringLiteral("servisSekmeleri"));
        r.set(bar);
    })));
    QPointer<QWidget> ctx(content);
    // Rebuilds the content when the tab value changes. The tab's builder runs inside this block,
    // so a reactive value it reads directly would become a further reason to rebuild the whole
    // tab. Such reads belong in a Reactive, an effect or a load region of the tab's own.
    body.column->addWidget(new Reactive(content, [ctx, c, sekme](Reactive &r) {
        const QString s = (*sekme)();
        r.set(ctx ? sekmeIcerigi(ctx, c, s) : nullptr);
    }));
    body.column->addStretch();
    return {appListeSonu(body), c, sekme};
}

// Delegates so that the parts are made first. The base class wants the body while it is being
// initialised, when the view's own members cannot hold anything yet; a by-value Parcalar carries
// all three pieces across.
KresServisYonetimView::KresServisYonetimView(QWidget *parent) : KresServisYonetimView(parcalar(), parent) {}

// The base is initialised before the members, so the body pointer has been read when the
// controller and the tab value are moved out of p.
KresServisYonetimView::KresServisYonetimView(Parcalar p, QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Servis Yönetimi"),
                        .subtitle = QStringLiteral("Araç, şoför, güzergah ve günlük takip"),
                        .body = p.govde},
                       parent),
      m_c(std::move(p.c)), m_sekme(std::move(p.sekme))
{
    setObjectName(QStringLiteral("kresServisYonetimView"));
    PageRefresh::katil(this, m_c);
}

KresServisYonetimView::~KresServisYonetimView() = default;

// Writes the same value the chips write, so bar and content both follow. The text should be one of
// sekmeler(); any other marks no known tab and shows the routes.
void KresServisYonetimView::sekmeSec(const QString &sekme) { *m_sekme = sekme; }

// Cuts seconds off: "08:15:00" becomes "08:15". Shorter text such as "8:15" passes unchanged, and
// nothing is checked, so this is for display and not for validating input.
QString KresServisYonetimView::hhmm(const QString &saat) { return saat.size() < 5 ? saat : saat.left(5); }

std::optional<qint64> KresServisYonetimView::kalanGun(const QString &tarih, QDate bugun)
{
    // Whole days from bugun to the date, negative when it has passed. With bugun on 2024-03-01,
    // "2024-03-10T00:00" gives 9 and "2024-02-29" gives -1. Anything after the tenth character
    // must begin with T or a blank; "2024-03-100" is therefore refused and not read as the tenth.
    // Blank, short and impossible dates give no value.
    const QString t = tarih.trimmed();
    if (t.size() < 10) return std::nullopt;
    const QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    if (!d.isValid() || (t.size() > 10 && t.at(10) != QLatin1Char('T') && t.at(10) != QLatin1Char(' '))) return std::nullopt;
    return bugun.daysTo(d);
}

QString KresServisYonetimView::initials(const QString &ad)
{
    // Runs of white space count as one gap, so double blanks make no empty words. One word gives
    // one letter, more words give the first and the last: "a b c" becomes "AC". A name without any
    // word gives "?".
    const QStringList words = ad.trimmed().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (words.isEmpty()) return QStringLiteral("?");
    const auto ilk = [](const QString &w) {
        // Cuts at a grapheme boundary and not after one QChar, so a letter written with a
        // combining mark, or a character outside the basic plane, is kept whole. The fallback of 1
        // covers the case in which no boundary is found.
        QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, w);
        const qsizetype end = f.toNextBoundary();
        return AppFormat::upper(w.left(end > 0 ? end : 1));
    };
    if (words.size() == 1) return ilk(words.first());
    return ilk(words.first()) + ilk(words.last());
}

// --- route form -------------------------------------------------------------------------------

void KresServisYonetimView::guzergahForm(QWidget *context, Ctl c, const std::optional<ServisGuzergah> &mevcut)
{
    // One form for both cases: without a record it starts empty and creates, with one it starts
    // from the record's values and updates it.
    const QString title = mevcut ? QStringLiteral("Güzergah Düzenle") : QStringLiteral("Yeni Güzergah");
    AdaptiveModal::open(context, title, [c, mevcut](QWidget *) {
        auto *body = dikey(nullptr, AppGap::xxs());
        body->setObjectName(QStringLiteral("guzergahFormu"));
        // The text controllers are children of the form's body and go with it. This helper
        // captures by reference, which is fine as long as it is called only while the form is
        // being built; the save handler must not use it.
        const auto al = [&](const std::optional<QString> &v) { return new TextEditingController(v.value_or(QString()), body); };
        auto *ad = new TextEditingController(mevcut ? mevcut->ad() : QString(), body);
        auto *bolge = al(mevcut ? mevcut->bolge() : std::nullopt);
        auto *kalkis = appSaatAlani(QStringLiteral("Kalkış (HH:MM)"), mevcut ? mevcut->kalkisSaati() : std::nullopt, body);
        auto *varis = appSaatAlani(QStringLiteral("Varış (HH:MM)"), mevcut ? mevcut->varisSaati() : std::nullopt, body);
        auto *rehAd = al(mevcut ? mevcut->rehberAd() : std::nullopt);
        auto *rehTel = al(mevcut ? mevcut->rehberTel() : std::nullopt);
        auto *not_ = al(mevcut ? mevcut->notAlani() : std::nullopt);
        // A record without a direction, like a new one, starts as "her_iki". The picker below is
        // given this same value, so what is shown and what would be saved agree even if the user
        // never touches it.
        auto yon = std::make_shared<QString>(mevcut && !mevcut->yon().isEmpty() ? mevcut->yon() : QStringLiteral("her_iki"));
        // The choices sit behind shared pointers because two closures need them: the picker
        // writes, and the save handler, which copies the pointer, reads the latest choice.
        auto aracId = std::make_shared<std::optional<qint64>>(mevcut ? mevcut->aracId() : std::nullopt);
        auto soforId = std::make_shared<std::optional<qint64>>(mevcut ? mevcut->soforId() : std::nullopt);
        // Each refusal stands under its field as well as in the warning.
        kolon(body)->addWidget(appReddiAltinda(appMetinAlani(ad, QStringLiteral("Güzergah Adı"), body), [](const QString &s) {
            return s.isEmpty() ? std::optional<QString>(QStringLiteral("Güzergah adı zorunlu")) : std::nullopt;
        }));
        kolon(body)->addWidget(appMetinAlani(bolge, QStringLiteral("Bölge / Mahalle"), body));
        auto *saatler = new QHBoxLayout;
        saatler->addWidget(kalkis);
        saatler->addWidget(varis);
        kolon(body)->addLayout(saatler);
        kolon(body)->addWidget(appSecimAlani(QStringLiteral("Yön"),
                                          {{QStringLiteral("sabah"), QStringLiteral("Sabah")},
                                           {QStringLiteral("aksam"), QStringLiteral("Akşam")},
                                           {QStringLiteral("her_iki"), QStringLiteral("Çift Yön")}},
                                          *yon, [yon](const QString &k) { *yon = k; }, body));
        // The entries are those loaded when the form opens; a list arriving later does not reach
        // an open form. If nothing was loaded, the picker still offers "no assignment" and the
        // record's present vehicle.
        QList<AppSecenek> araclar;
        if (c->araclar.hasValue())
            for (const ServisArac &a : c->araclar.value())
                araclar.append({QString::number(a.id()), a.plaka() + QStringLiteral(" • ") + a.markaModel().value_or(QString())});
        kolon(body)->addWidget(kayitSecici(QStringLiteral("Araç"), araclar, *aracId,
                                           mevcut ? mevcut->aracPlaka().value_or(QString()) : QString(), aracId, body));
        QList<AppSecenek> soforler;
        if (c->soforler.hasValue())
            for (const ServisSofor &s : c->soforler.value()) soforler.append({QString::number(s.id()), s.adSoyad()});
        kolon(body)->addWidget(kayitSecici(QStringLiteral("Şoför"), soforler, *soforId,
                                           mevcut ? mevcut->soforAd().value_or(QString()) : QString(), soforId, body));
        kolon(body)->addWidget(appMetinAlani(rehAd, QStringLiteral("Rehber Adı (opsiyonel)"), body));
        kolon(body)->addWidget(appMetinAlani(rehTel, QStringLiteral("Rehber Telefon"), body, Qt::ImhDialableCharactersOnly));
        kolon(body)->addWidget(appCokSatirliAlan(not_, QStringLiteral("Not"), 2, body));
        auto *aktif = aktifKutusu(mevcut ? mevcut->aktif() : true, body);
        kolon(body)->addWidget(aktif);
        const AppSheetButonlari b = appSheetButonlari(body);
        kolon(body)->addLayout(b.row);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        // The id alone decides between update and creation: it is set in the arguments for an
        // existing record and left unset for a new one.
        const std::optional<qint64> id = mevcut ? std::optional<qint64>(mevcut->id()) : std::nullopt;
        // Checks run from top to bottom and the first refusal ends the handler, so the user gets
        // one warning at a time and the form keeps its input. The handler copies pointers and
        // shared pointers; body is its context, so it cannot run after the form is destroyed.
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            // Brings out the messages under the fields first; the warning that may follow then has
            // its counterpart beside the field.
            AppFormTextField::validateAll(body);
            const QString adText = ad->text().trimmed();
            if (adText.isEmpty()) return uyar(QStringLiteral("Güzergah adı zorunlu"));
            // Refuses a time that was begun and not finished. The times are not compared with each
            // other, so an arrival before the departure is accepted.
            if (kalkis->incomplete()) return uyar(QStringLiteral("Kalkış: ") + kSaatBicimi);
            if (varis->incomplete()) return uyar(QStringLiteral("Varış: ") + kSaatBicimi);
            ServisApiService::GuzergahArgs a;
            if (id) a.id = int(*id);
            a.ad = adText;
            a.bolge = metin(bolge);
            if (*aracId) a.aracId = int(**aracId);
            if (*soforId) a.soforId = int(**soforId);
            a.rehberAd = metin(rehAd);
            a.rehberTel = metin(rehTel);
            a.yon = *yon;
            a.kalkisSaati = appSaatDegeri(kalkis, false, false);
            a.varisSaati = appSaatDegeri(varis, false, false);
            a.aktif = aktif->isChecked();
            a.notAlani = metin(not_);
            // The form is not closed here. kaydet() gets the running task and closes the dialog
            // when the task reports success.
            kaydet(body, b, c->guzergahKaydet(std::move(a)));
        });
        return body;
    }, 600);
}

// --- children sheet and boarding dialog -------------------------------------------------------

namespace {

void binmeDuzenle(QWidget *context, Ctl c, std::shared_ptr<KresServisCocukController> sheet, const ServisGuzergahCocuk &row)
{
    // Taken from the sheet before the dialog opens, so the save is bound to the route the row came
    // from.
    const qint64 guzergahId = sheet->guzergahId();
    AdaptiveModal::open(context, row.tamAd() + QStringLiteral(" · Binme"), [c, sheet, row, guzergahId](QWidget *) {
        auto *body = dikey(nullptr, AppGap::xxsXs());
        body->setObjectName(QStringLiteral("binmeFormu"));
        auto *nokta = new TextEditingController(row.binmeNoktasi().value_or(QString()), body);
        auto *binme = appSaatAlani(QStringLiteral("Binme Saati (HH:MM)"), row.binmeSaati(), body);
        auto *inme = appSaatAlani(QStringLiteral("İniş Saati (HH:MM)"), row.inmeSaati(), body);
        // The chosen point is reactive, because the text below the map has to follow it. It starts
        // set only when the record has both latitude and longitude; half a coordinate counts as
        // none.
        auto secili = std::make_shared<Rx<std::optional<QGeoCoordinate>>>(
            row.binmeLat() && row.binmeLng() ? std::optional<QGeoCoordinate>(QGeoCoordinate(*row.binmeLat(), *row.binmeLng())) : std::nullopt);
        kolon(body)->addWidget(appMetinAlani(nokta, QStringLiteral("Binme Noktası (adres/tarif)"), body));
        auto *saatler = new QHBoxLayout;
        saatler->addWidget(binme);
        saatler->addWidget(inme);
        kolon(body)->addLayout(saatler);
        kolon(body)->addWidget(appIkincilMetin(QStringLiteral("Haritaya dokunarak binme noktasını işaretleyin — servis yaklaşınca veliye otomatik "
                                                    "\"servis yaklaşıyor\" bildirimi için kullanılır."), body));
        // peek() reads without subscribing: the map is created once with this starting point and
        // must not be rebuilt at each tap. A known point opens close up at zoom 15, otherwise the
        // default centre is shown at 11.
        const std::optional<QGeoCoordinate> ilk = secili->peek();
        auto *map = new AppMapView(ilk ? *ilk : AppMapView::defaultCenter(), ilk ? 15 : 11, body);
        map->setObjectName(QStringLiteral("binmeHaritasi"));
        map->setFixedHeight(240);
        map->setUserLocation(ilk);
        // The point lives in two places, the reactive value that is saved and the mark on the map.
        // A tap sets both and the clear button resets both; a change to only one would show a
        // point other than the one saved.
        map->setOnTap([secili, map](const QGeoCoordinate &p) {
            *secili = p;
            map->setUserLocation(p);
        });
        kolon(body)->addWidget(map);
        kolon(body)->addWidget(new Reactive(body, [secili, map](Reactive &r) {
            const std::optional<QGeoCoordinate> p = (*secili)();
            auto *w = dikey(nullptr, AppGap::xxs());
            if (!p) {
                kolon(w)->addWidget(appIkincilMetin(QStringLiteral("Henüz konum seçilmedi (opsiyonel)"), w));
            } else {
                // Five decimals are for display: 41.0123456 reads 41.01235. The save handler takes
                // the coordinate itself, unrounded.
                kolon(w)->addWidget(appMetin(QStringLiteral("Seçilen: %1, %2").arg(p->latitude(), 0, 'f', 5).arg(p->longitude(), 0, 'f', 5), [](const AppThemeContext &t) { return t.text().bodySmall.withColor(t.colors().success.shade600); }, false, w));
                auto *temizle = new AppButton(QStringLiteral("Konumu temizle"), AppButton::Variant::text, w);
                temizle->setAccessibleName(QStringLiteral("Konumu temizle"));
                QObject::connect(temizle, &QAbstractButton::clicked, w, [secili, map] {
                    *secili = std::nullopt;
                    map->setUserLocation(std::nullopt);
                });
                kolon(w)->addWidget(temizle);
            }
            r.set(w);
        }));
        const AppSheetButonlari b = appSheetButonlari(body);
        kolon(body)->addLayout(b.row);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            if (binme->incomplete()) return uyar(QStringLiteral("Binme saati: ") + kSaatBicimi);
            if (inme->incomplete()) return uyar(QStringLiteral("İniş saati: ") + kSaatBicimi);
            ServisApiService::CocukEkleArgs a;
            a.guzergahId = int(guzergahId);
            a.cocukId = int(row.cocukId());
            // Says that this child already belongs to the route and its boarding details are being
            // changed. The add button of the children sheet leaves this field at its default.
            a.yeniAtama = false;
            a.binmeNoktasi = metin(nokta);
            a.binmeSaati = appSaatDegeri(binme, false, false);
            a.inmeSaati = appSaatDegeri(inme, false, false);
            // Latitude and longitude are set together or not at all, so a cleared point leaves
            // both unset.
            if (const auto p = secili->peek()) {
                a.binmeLat = p->latitude();
                a.binmeLng = p->longitude();
            }
            // Wraps the controller's call so that the sheet behind the dialog is reloaded once the
            // change was taken. The sheet may be closed by then, hence the check. The result is
            // passed on, because kaydet() decides by it whether the dialog closes. Everything the
            // coroutine needs comes in as parameters, which outlive the lambda.
            kaydet(body, b, [](Ctl c, std::shared_ptr<KresServisCocukController> sheet, ServisApiService::CocukEkleArgs a) -> QCoro::Task<bool> {
                const bool ok = co_await c->cocukEkle(a);
                if (ok && !sheet->isClosed()) sheet->retry();
                co_return ok;
            }(c, sheet, a));
        });
        return body;
    }, 560);
}

QWidget *cocukSatiri(const QString &ad, const QString &alt, bool atanmis, QList<QWidget *> dugmeler, QWidget *parent)
{
    // The object name separates children already on the route from those that can be added, and
    // the icon's colour follows the same flag.
    auto *w = new QWidget(parent);
    w->setObjectName(atanmis ? QStringLiteral("atananCocuk") : QStringLiteral("eklenebilirCocuk"));
    w->setAccessibleName(ad);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(AppGap::xs(), AppGap::xxsXs(), AppGap::xs(), AppGap::xxsXs());
    h->addWidget(new GlyphIcon(Lucide::baby, 18, atanmis ? primary() : muted(), w));
    auto *texts = new QVBoxLayout;
    texts->addWidget(appMetin(ad, [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(600); }, false, w));
    if (!alt.isEmpty()) texts->addWidget(appIkincilMetin(alt, w));
    h->addLayout(texts, 1);
    // The buttons arrive without a parent, since their handlers are connected before the row
    // exists. From here on the row owns them.
    for (QWidget *d : dugmeler) {
        d->setParent(w);
        h->addWidget(d);
    }
    return w;
}

AppButton *dugme(const QString &label, const QString &kimin)
{
    // Rows repeat the same short label, so the accessible name adds whose row it is, as in "Çıkar:
    // " and the child's name. The button has no parent yet; cocukSatiri() adopts it.
    auto *b = new AppButton(label, AppButton::Variant::text);
    b->setAccessibleName(label + QStringLiteral(": ") + kimin);
    b->setToolTip(label);
    return b;
}

} // namespace

void KresServisYonetimView::cocukYonetimSheet(QWidget *context, Ctl c, const ServisGuzergah &g)
{
    AdaptiveModal::open(context, g.ad(), [c, g](QWidget *) {
        auto *body = dikey(nullptr, AppGap::xs());
        body->setObjectName(QStringLiteral("guzergahCocuklari"));
        // The sheet's lists live with the sheet: an answer after it closed lands nowhere.
        auto sheet = ControllerScope::make<KresServisCocukController>(body, g.id());
        kolon(body)->addWidget(appIkincilMetin(QStringLiteral("Güzergah çocuk listesi"), body));
        // Dialogs opened from a row use the sheet's body as their context, and the pointer turns
        // null when the sheet is closed.
        QPointer<QWidget> ctx(body);
        // Builds both groups at once and takes its data from the sheet instead of the argument. It
        // reads the assigned children without asking whether they are there, so it may be called
        // only where that list has a value; the nested regions at the end of this function see to
        // that.
        const auto icerik = [ctx, c, sheet](const QList<CocukModel> &) -> QWidget * {
            auto *w = dikey(nullptr, AppGap::xxs());
            const QList<ServisGuzergahCocuk> atanan = sheet->atananlar.value();
            const QList<CocukModel> eklenebilir = sheet->eklenebilir();
            if (!atanan.isEmpty()) {
                kolon(w)->addWidget(appMetin(QStringLiteral("Atanmış (%1)").arg(atanan.size()), [](const AppThemeContext &t) { return t.text().labelLarge.withWeight(700); }, false, w));
                for (const ServisGuzergahCocuk &r : atanan) {
                    QString alt = r.sinifAd().value_or(QString());
                    if (r.binmeNoktasi() && !r.binmeNoktasi()->isEmpty()) alt += QStringLiteral(" • ") + *r.binmeNoktasi();
                    auto *binme = dugme(QStringLiteral("Binme noktası / saat"), r.tamAd());
                    QObject::connect(binme, &QAbstractButton::clicked, w, [ctx, c, sheet, r] { if (ctx) binmeDuzenle(ctx, c, sheet, r); });
                    auto *cikar = dugme(QStringLiteral("Çıkar"), r.tamAd());
                    QObject::connect(cikar, &QAbstractButton::clicked, w, [ctx, c, sheet, r] {
                        // Removal asks first, then checks that the controller is still open, and
                        // finally reloads the sheet if it is still there. The reload does not
                        // depend on the outcome, so the rows show what the backend holds after the
                        // attempt.
                        spawnDetached([](QPointer<QWidget> ctx, Ctl c, std::shared_ptr<KresServisCocukController> sheet,
                                         ServisGuzergahCocuk r) -> QCoro::Task<> {
                            if (!ctx) co_return;
                            const bool evet = co_await showConfirmDialog(ctx, QStringLiteral("Çocuğu çıkar"),
                                                                         r.tamAd() + QStringLiteral(" güzergahtan çıkarılsın mı?"),
                                                                         QStringLiteral("Çıkar"), true);
                            if (!evet || c->isClosed()) co_return;
                            co_await c->cocukCikar(r.cocukId(), sheet->guzergahId());
                            if (!sheet->isClosed()) sheet->retry();
                        }(ctx, c, sheet, r), kLog);
                    });
                    kolon(w)->addWidget(cocukSatiri(r.tamAd(), alt, true, {binme, cikar}, w));
                }
            }
            if (!eklenebilir.isEmpty()) {
                kolon(w)->addWidget(appMetin(QStringLiteral("Eklenebilir (%1)").arg(eklenebilir.size()), [](const AppThemeContext &t) { return t.text().labelLarge.withWeight(700); }, false, w));
                for (const CocukModel &k : eklenebilir) {
                    auto *ekle = dugme(QStringLiteral("Ekle"), k.fullName());
                    // Taken out of the model now: the handler and the busy check need just the id,
                    // and the list element does not outlive a reload.
                    const qint64 id = k.id();
                    // One add per child at a time: a second press while it runs does nothing.
                    new Reactive(ekle, [ekle, c, id](Reactive &) { ekle->setEnabled(!c->cocukIslemleri.busy(id)); });
                    QObject::connect(ekle, &QAbstractButton::clicked, w, [c, sheet, id] {
                        spawnDetached([](Ctl c, std::shared_ptr<KresServisCocukController> sheet, qint64 id) -> QCoro::Task<> {
                            ServisApiService::CocukEkleArgs a;
                            a.guzergahId = int(sheet->guzergahId());
                            a.cocukId = int(id);
                            // The sheet is reloaded after a success, and this moves the child from
                            // the lower group to the upper one. After a refusal the rows stay as
                            // they are and the button can be pressed again.
                            const auto sonuc = co_await c->cocukEkle(a);
                            if (sonuc && !sheet->isClosed()) sheet->retry();
                        }(c, sheet, id), kLog);
                    });
                    kolon(w)->addWidget(cocukSatiri(k.fullName(), k.sinifAd().value_or(QString()), false, {ekle}, w));
                }
            }
            return w;
        };
        // Both lists must be in before anything is offered: a failed list of the route's
        // children is an error with a retry, never every child under "Eklenebilir".
        kolon(body)->addWidget(LoadRegion::of<QList<ServisGuzergahCocuk>>(
            body, sheet->atananlar,
            [sheet, icerik](const QList<ServisGuzergahCocuk> &) -> QWidget * {
                // The outer region waits for the route's children and then builds this inner one,
                // which waits for the full list. Each has its own error title, while both retries
                // reload the sheet.
                return LoadRegion::of<QList<CocukModel>>(nullptr, sheet->tumCocuklar, icerik,
                                                         {.retry = [sheet] { sheet->retry(); },
                                                          .errorTitle = QStringLiteral("Çocuk listesi yüklenemedi")});
            },
            {.retry = [sheet] { sheet->retry(); }, .errorTitle = QStringLiteral("Güzergahın çocukları yüklenemedi")}));
        auto *kapat = new AppActionButton(QStringLiteral("Kapat"), AppActionButton::Variant::outlined, body);
        kapat->setAccessibleName(QStringLiteral("Kapat"));
        QObject::connect(kapat, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        kolon(body)->addWidget(kapat);
        return body;
    });
}

// --- vehicle and driver forms -----------------------------------------------------------------

void KresServisYonetimView::aracForm(QWidget *context, Ctl c, const std::optional<ServisArac> &mevcut)
{
    AdaptiveModal::open(context, mevcut ? QStringLiteral("Araç Düzenle") : QStringLiteral("Yeni Araç"), [c, mevcut](QWidget *) {
        auto *body = dikey(nullptr, AppGap::xxs());
        body->setObjectName(QStringLiteral("aracFormu"));
        const auto al = [&](const std::optional<QString> &v) { return new TextEditingController(v.value_or(QString()), body); };
        auto *plaka = new TextEditingController(mevcut ? mevcut->plaka() : QString(), body);
        auto *marka = al(mevcut ? mevcut->markaModel() : std::nullopt);
        // A new vehicle starts with 16 seats. The save handler uses the same number when the field
        // yields no value, so the two must be changed together.
        auto *kapasite = new TextEditingController(mevcut ? QString::number(mevcut->kapasite()) : QStringLiteral("16"), body);
        auto *yil = new TextEditingController(mevcut && mevcut->modelYili() ? QString::number(*mevcut->modelYili()) : QString(), body);
        auto *muayene = al(mevcut ? mevcut->muayeneTarihi() : std::nullopt);
        auto *sigorta = al(mevcut ? mevcut->sigortaTarihi() : std::nullopt);
        auto *not_ = al(mevcut ? mevcut->notAlani() : std::nullopt);
        kolon(body)->addWidget(appMetinAlani(plaka, QStringLiteral("Plaka"), body));
        kolon(body)->addWidget(appMetinAlani(marka, QStringLiteral("Marka / Model"), body));
        auto *r1 = new QHBoxLayout;
        r1->addWidget(appMetinAlani(kapasite, QStringLiteral("Kapasite"), body, Qt::ImhDigitsOnly));
        r1->addWidget(appMetinAlani(yil, QStringLiteral("Model Yılı"), body, Qt::ImhDigitsOnly));
        kolon(body)->addLayout(r1);
        auto *r2 = new QHBoxLayout;
        r2->addWidget(appMetinAlani(muayene, QStringLiteral("Muayene (yyyy-MM-dd)"), body));
        r2->addWidget(appMetinAlani(sigorta, QStringLiteral("Sigorta (yyyy-MM-dd)"), body));
        kolon(body)->addLayout(r2);
        kolon(body)->addWidget(appCokSatirliAlan(not_, QStringLiteral("Not"), 2, body));
        auto *aktif = aktifKutusu(mevcut ? mevcut->aktif() : true, body);
        kolon(body)->addWidget(aktif);
        const AppSheetButonlari b = appSheetButonlari(body);
        kolon(body)->addLayout(b.row);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        const std::optional<qint64> id = mevcut ? std::optional<qint64>(mevcut->id()) : std::nullopt;
        // Plate, capacity, year and the two dates are checked in this order, the first refusal
        // ending the handler. The readers return either an error or an optional value, so "not
        // given" and "not readable" stay apart.
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            const QString p = plaka->text().trimmed();
            if (p.isEmpty()) return uyar(QStringLiteral("Plaka zorunlu"));
            const ServisGirdi<qint64> kap = KresServisController::tamSayiOku(kapasite->text());
            // Refuses text that is not a whole number and also zero and below. A reading that
            // succeeds without a value is let through here and becomes 16 further down.
            if (!kap.ok() || (kap.value && *kap.value <= 0)) return uyar(QStringLiteral("Kapasite: tam sayı girin"));
            const ServisGirdi<qint64> y = KresServisController::tamSayiOku(yil->text());
            if (!y.ok()) return uyar(QStringLiteral("Model Yılı: tam sayı girin"));
            const ServisGirdi<QString> m = KresServisController::tarihOku(muayene->text());
            // The reader supplies the reason; the field's name goes in front because two date
            // fields share the same reader.
            if (!m.ok()) return uyar(QStringLiteral("Muayene: ") + m.error);
            const ServisGirdi<QString> s = KresServisController::tarihOku(sigorta->text());
            if (!s.ok()) return uyar(QStringLiteral("Sigorta: ") + s.error);
            ServisApiService::AracArgs a;
            if (id) a.id = int(*id);
            // Upper case by the C locale, whatever language the user runs: "34 abi 12" becomes "34
            // ABI 12". By Turkish rules the i would turn into a dotted capital, and the same plate
            // could then be stored in two spellings.
            a.plaka = QLocale::c().toUpper(p);
            a.markaModel = metin(marka);
            a.kapasite = int(kap.value.value_or(16));
            if (y.value) a.modelYili = int(*y.value);
            a.muayeneTarihi = m.value;
            a.sigortaTarihi = s.value;
            a.aktif = aktif->isChecked();
            a.notAlani = metin(not_);
            kaydet(body, b, c->aracKaydet(std::move(a)));
        });
        return body;
    }, 560);
}

void KresServisYonetimView::soforForm(QWidget *context, Ctl c, const std::optional<ServisSofor> &mevcut)
{
    AdaptiveModal::open(context, mevcut ? QStringLiteral("Şoför Düzenle") : QStringLiteral("Yeni Şoför"), [c, mevcut](QWidget *) {
        auto *body = dikey(nullptr, AppGap::xxs());
        body->setObjectName(QStringLiteral("soforFormu"));
        const auto al = [&](const std::optional<QString> &v) { return new TextEditingController(v.value_or(QString()), body); };
        auto *ad = new TextEditingController(mevcut ? mevcut->adSoyad() : QString(), body);
        auto *tel = al(mevcut ? mevcut->telefon() : std::nullopt);
        auto *tc = al(mevcut ? mevcut->tcNo() : std::nullopt);
        auto *ehlSinif = al(mevcut ? mevcut->ehliyetSinifi() : std::nullopt);
        auto *ehlTarih = al(mevcut ? mevcut->ehliyetTarihi() : std::nullopt);
        auto *src = al(mevcut ? mevcut->srcsbelgeNo() : std::nullopt);
        auto *not_ = al(mevcut ? mevcut->notAlani() : std::nullopt);
        // Starts empty even for a driver with a login, so leaving it alone means that no password
        // is sent.
        auto *sifre = new TextEditingController(QString(), body);
        // Steers the badge, the explanation and the field's label. The checks on saving are the
        // same with and without an existing login.
        const bool giris = mevcut && mevcut->girisVar();
        kolon(body)->addWidget(appMetinAlani(ad, QStringLiteral("Ad Soyad"), body));
        kolon(body)->addWidget(appMetinAlani(tel, QStringLiteral("Telefon"), body, Qt::ImhDialableCharactersOnly));
        kolon(body)->addWidget(appMetinAlani(tc, QStringLiteral("TC No (11 hane)"), body, Qt::ImhDigitsOnly));
        auto *r1 = new QHBoxLayout;
        r1->addWidget(appMetinAlani(ehlSinif, QStringLiteral("Ehliyet Sınıfı (D/D1/E)"), body));
        r1->addWidget(appMetinAlani(ehlTarih, QStringLiteral("Ehliyet Tarihi"), body));
        kolon(body)->addLayout(r1);
        kolon(body)->addWidget(appMetinAlani(src, QStringLiteral("SRC Belge No"), body));
        kolon(body)->addWidget(appCokSatirliAlan(not_, QStringLiteral("Not"), 2, body));
        auto *aktif = aktifKutusu(mevcut ? mevcut->aktif() : true, body);
        kolon(body)->addWidget(aktif);
        kolon(body)->addWidget(appCizgi(body));
        auto *girisRow = new QHBoxLayout;
        girisRow->addWidget(appMetin(QStringLiteral("Uygulama Girişi"), [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700); }, false, body), 1);
        if (giris) girisRow->addWidget(new AppStatusBadge(QStringLiteral("Hesap aktif"), success()(AppThemeContext(body)), body));
        kolon(body)->addLayout(girisRow);
        kolon(body)->addWidget(appIkincilMetin(giris ? QStringLiteral("Şoför, telefonu ve şifresiyle uygulamadan giriş yapar. Yeni şifre girersen güncellenir; boş bırakırsan değişmez.")
                                           : QStringLiteral("Telefon + şifre girersen şoför uygulamadan giriş yapıp canlı konum paylaşır ve bindi/indi işaretler. Boş bırakırsan sadece kayıt tutulur."),
                                     body));
        kolon(body)->addWidget(appSifreAlani(sifre, giris ? QStringLiteral("Yeni şifre (boş: değiştirme)") : QStringLiteral("Şifre (giriş için, en az 4 hane)"), body));
        const AppSheetButonlari b = appSheetButonlari(body);
        kolon(body)->addLayout(b.row);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        const std::optional<qint64> id = mevcut ? std::optional<qint64>(mevcut->id()) : std::nullopt;
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            const QString adText = ad->text().trimmed();
            if (adText.isEmpty()) return uyar(QStringLiteral("Ad Soyad zorunlu"));
            // metin() trims the password as well, so blanks around it are not part of it and a
            // field of blanks counts as no password.
            const std::optional<QString> s = metin(sifre);
            const std::optional<QString> t = metin(tel);
            // A password needs a phone number, as the two together make the login. The reverse is
            // allowed: a phone alone is stored as contact data.
            if (s && !t) return uyar(QStringLiteral("Giriş şifresi için telefon zorunlu"));
            // Counted after trimming: "123" is refused and "1234" accepted. An empty field does
            // not get here as an error, since s is then unset.
            if (s && s->size() < 4) return uyar(QStringLiteral("Şifre en az 4 karakter olmalı"));
            const std::optional<QString> tcNo = metin(tc);
            // Static, so the pattern is compiled once and reused at each save. The number is
            // optional; when given it must be exactly eleven digits, and no check digit is
            // verified.
            static const QRegularExpression onBir(QStringLiteral("^\\d{11}$"));
            if (tcNo && !onBir.match(*tcNo).hasMatch()) return uyar(QStringLiteral("TC No 11 haneli olmalı"));
            const ServisGirdi<QString> et = KresServisController::tarihOku(ehlTarih->text());
            if (!et.ok()) return uyar(QStringLiteral("Ehliyet Tarihi: ") + et.error);
            ServisApiService::SoforArgs a;
            if (id) a.id = int(*id);
            a.adSoyad = adText;
            a.telefon = t;
            a.tcNo = tcNo;
            a.ehliyetSinifi = metin(ehlSinif);
            a.ehliyetTarihi = et.value;
            a.srcsbelgeNo = metin(src);
            a.aktif = aktif->isChecked();
            a.notAlani = metin(not_);
            // Unset when the field was left blank, which is what the form's text calls unchanged
            // for a driver who already has a login.
            a.sifre = s;
            kaydet(body, b, c->soforKaydet(std::move(a)));
        });
        return body;
    }, 560);
}

// --- log form ---------------------------------------------------------------------------------

void KresServisYonetimView::logForm(QWidget *context, Ctl c)
{
    // The form cannot do without a route: further down it takes the first one without asking. This
    // check is what makes those calls valid, so it must stay in front of them.
    if (!c->guzergahlar.hasValue() || c->guzergahlar.value().isEmpty()) return uyar(QStringLiteral("Önce güzergah oluşturun"));
    // A copy, so a reload of the controller's list while the dialog opens cannot change the routes
    // offered.
    const QList<ServisGuzergah> guzergahlar = c->guzergahlar.value();
    AdaptiveModal::open(context, QStringLiteral("Servis Kaydı Ekle"), [c, guzergahlar](QWidget *) {
        auto *body = dikey(nullptr, AppGap::xxs());
        body->setObjectName(QStringLiteral("logFormu"));
        // These starting values must agree with what the pickers show at first, because a picker
        // reports only changes. The child starts unset and is filled in when the route's list
        // arrives.
        auto guzergah = std::make_shared<qint64>(guzergahlar.first().id());
        auto cocuk = std::make_shared<std::optional<qint64>>();
        auto yon = std::make_shared<QString>(QStringLiteral("sabah"));
        auto durum = std::make_shared<QString>(QStringLiteral("alindi"));
        auto *saat = new AppTimeField(QStringLiteral("Saat (HH:MM)"), QTime::currentTime(), body);
        auto *not_ = new TextEditingController(QString(), body);
        // The children of the route chosen now; a late answer for an earlier choice is dropped.
        // One owner per chosen route: the previous route's list goes with its owner.
        auto sahip = std::make_shared<QPointer<QObject>>(new QObject(body));
        // A shared pointer to a shared pointer: the route picker replaces the inner one, and the
        // child region, which holds the outer one, finds the current list at its next build.
        auto holder = std::make_shared<std::shared_ptr<KresServisCocukController>>(
            ControllerScope::make<KresServisCocukController>(sahip->data(), *guzergah));
        QList<AppSecenek> gs;
        for (const ServisGuzergah &g : guzergahlar) gs.append({QString::number(g.id()), g.ad()});
        // The holder itself is not reactive, so exchanging it would go unnoticed. This counter is
        // read by the child region and raised after each exchange; its number has no meaning of
        // its own.
        auto secimSurumu = std::make_shared<Rx<int>>(0);
        auto *secimYeri = new Reactive(body, [holder, cocuk, secimSurumu](Reactive &r) {
            (*secimSurumu)();
            // A copy of the current list's controller, so the region and its retry keep working on
            // the one they were built for even after the holder has moved on.
            auto sheet = *holder;
            // When the list arrives its first child is stored as the choice, matching the entry
            // the picker shows. An empty list leaves the choice unset and shows a line of text
            // instead of a picker.
            r.set(LoadRegion::of<QList<ServisGuzergahCocuk>>(nullptr, sheet->atananlar, [cocuk](const QList<ServisGuzergahCocuk> &list) -> QWidget * {
                QList<AppSecenek> entries;
                for (const ServisGuzergahCocuk &k : list) entries.append({QString::number(k.cocukId()), k.tamAd()});
                *cocuk = list.isEmpty() ? std::nullopt : std::optional<qint64>(list.first().cocukId());
                if (entries.isEmpty()) return appIkincilMetin(QStringLiteral("Bu güzergahta çocuk yok"));
                return appSecimAlani(QStringLiteral("Çocuk"), entries, entries.first().first,
                                  [cocuk](const QString &k) { *cocuk = k.toLongLong(); });
            }, {.retry = [sheet] { sheet->retry(); }, .errorTitle = QStringLiteral("Çocuk listesi yüklenemedi")}));
        });
        // The order matters here. The old child is forgotten first, so it cannot be saved with the
        // new route. Then owner and controller are exchanged, and the counter is raised last;
        // raised earlier, the region would be built again from the previous route's list.
        kolon(body)->addWidget(appSecimAlani(QStringLiteral("Güzergah"), gs, gs.first().first, [=](const QString &k) {
            *guzergah = k.toLongLong();
            *cocuk = std::nullopt;
            // A fresh list for the new route: the previous route's answer can no longer land.
            if (*sahip) (*sahip)->deleteLater();
            *sahip = new QObject(body);
            *holder = ControllerScope::make<KresServisCocukController>(sahip->data(), *guzergah);
            *secimSurumu = secimSurumu->peek() + 1;
        }, body));
        kolon(body)->addWidget(secimYeri);
        kolon(body)->addWidget(appSecimAlani(QStringLiteral("Yön"), {{QStringLiteral("sabah"), QStringLiteral("Sabah")}, {QStringLiteral("aksam"), QStringLiteral("Akşam")}},
                                          *yon, [yon](const QString &k) { *yon = k; }, body));
        kolon(body)->addWidget(appSecimAlani(QStringLiteral("Durum"),
                                          {{QStringLiteral("alindi"), QStringLiteral("Alındı")}, {QStringLiteral("birakildi"), QStringLiteral("Bırakıldı")},
                                           {QStringLiteral("gelmedi"), QStringLiteral("Gelmedi")}, {QStringLiteral("mazeret"), QStringLiteral("Mazeret")}},
                                          *durum, [durum](const QString &k) { *durum = k; }, body));
        kolon(body)->addWidget(saat);
        kolon(body)->addWidget(appCokSatirliAlan(not_, QStringLiteral("Not (opsiyonel)"), 2, body));
        const AppSheetButonlari b = appSheetButonlari(body);
        kolon(body)->addLayout(b.row);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            // Also catches the time in which the new route's children are still loading or failed
            // to load: the choice is unset until the list is there, so a save pressed too early is
            // refused.
            if (!*cocuk) return uyar(QStringLiteral("Güzergah ve çocuk seçin"));
            if (saat->incomplete()) return uyar(QStringLiteral("Saat: ") + kSaatBicimi);
            ServisApiService::LogArgs a;
            a.guzergahId = int(*guzergah);
            a.cocukId = int(**cocuk);
            a.yon = *yon;
            a.durum = *durum;
            a.saat = appSaatDegeri(saat, false);
            a.notAlani = metin(not_);
            // As in the other forms, closing the dialog is left to kaydet(), so a refused entry
            // stays open for correction.
            kaydet(body, b, c->logEkle(std::move(a)));
        });
        return body;
    }, 560);
}
