/*
 * Builds the weekly education plan page: a list of plans, the chosen plan's week as day cards, and
 * the modal forms that create or edit plans and activities. The widgets share one controller: a
 * click in the list sets its chosen plan, and the week view and the page body both follow that
 * value. The forms copy their input into an argument struct and hand the controller's save task to
 * a common form helper. Widgets captured for later use by click handlers are held as guarded
 * pointers, because a rebuild or a closed page can destroy them first.
 */
#include "app/modules/kres/views/yonetim/kres_egitim_plan_view.h"

#include "app/core/page/page_refresh.h"
#include "app/core/page/load_region.h"
#include "app/core/shell/page_header.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_time_field.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_pick_field.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_icons.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/kit/app_arama_filtre.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"
#include "app/core/ui/kit/app_sil_onay.h"
#include "platform/reactive/rx.h"
#include "app/modules/ortak/widgets/gelisim_alani_renk.h"
#include "app/modules/kres/widgets/kres_kart_listesi.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/reactive/di.h"

#include <QCoroTask>
#include <QDate>
#include <QHBoxLayout>
#include <QLocale>
#include <QPointer>
#include <QResizeEvent>
#include <QStackedLayout>
#include <QTime>
#include <QVBoxLayout>

namespace {

const QString kLog = QStringLiteral("kres.egitim_plan");
using C = KresEgitimPlanController;
using Plan = kres::EgitimPlan;
using Aktivite = kres::EgitimPlanAktivite;

// One Turkish locale, built on the first call and reused, so month names stay Turkish whatever the
// system language is.
const QLocale &tr()
{
    static const QLocale l(QLocale::Turkish, QLocale::Turkey);
    return l;
}

// Only the first ten characters count, so "2024-09-02T00:00:00" and "2024-09-02" both give 2
// September 2024. Text that does not parse gives an invalid QDate, which callers have to test with
// isValid().
QDate tarihOku(const QString &text) { return QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd")); }

// Cuts a time to hours and minutes: "09:30:00" becomes "09:30". A missing value gives an empty
// string, and text of five characters or fewer passes unchanged.
QString kisaSaat(const std::optional<QString> &s)
{
    const QString t = s.value_or(QString());
    return t.size() > 5 ? t.left(5) : t;
}

// The week as one line, so 2024-09-02 to 2024-09-06 reads "Hafta: 02 Eyl → 06 Eyl". A start that
// cannot be parsed is shown as the raw text, without the end; an end that is missing or cannot be
// parsed is left off.
QString haftaSatiri(const Plan &p)
{
    const QDate bas = tarihOku(p.haftaBaslangic());
    if (!bas.isValid()) return p.haftaBaslangic();
    QString s = QStringLiteral("Hafta: ") + tr().toString(bas, QStringLiteral("dd MMM"));
    if (p.haftaBitis()) {
        const QDate bit = tarihOku(*p.haftaBitis());
        if (bit.isValid()) s += QStringLiteral(" → ") + tr().toString(bit, QStringLiteral("dd MMM"));
    }
    return s;
}

// Folds a missing value into an empty string. A non-empty result therefore proves that the
// optional holds a value, which is why callers dereference the same field right after testing
// this.
QString metin(const std::optional<QString> &s) { return s.value_or(QString()); }

// A row of single-choice chips following `value`.
QWidget *secimSatiri(std::shared_ptr<Rx<QString>> value, QList<AppSecenek> entries, QWidget *parent)
{
    // Both lambdas hold the shared pointer, so the value outlives the form code that created it
    // for as long as the chips exist. A click writes the code back into the same value that
    // decides which chip is shown as chosen.
    return new Reactive(parent, [value, entries](Reactive &r) {
        r.set(appFiltreCipleri(entries, (*value)(), [value](const QString &kod) { *value = kod; }));
    });
}

// Puts a small bold caption above a widget. Callers build the widget without a parent, and it
// becomes a child of the wrapper here, so the wrapper then owns it.
QWidget *baslikli(const QString &baslik, QWidget *icerik, QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::xxs());
    v->addWidget(appMetin(baslik, [](const AppThemeContext &t) { return t.text().labelSmall.withWeight(700); }, false, w));
    icerik->setParent(w);
    v->addWidget(icerik);
    return w;
}

// ---- plan list -------------------------------------------------------------------------------

KartListe::Ton durumTonu(const QString &durum)
{
    // "aktif" and "tamamlandi" have tones of their own; any other code, "taslak" included, falls
    // through to the warning tone.
    if (durum == QLatin1String("aktif")) return {KartListe::Ton::basari};
    if (durum == QLatin1String("tamamlandi")) return {KartListe::Ton::bilgi};
    return {KartListe::Ton::uyari};
}

// A plan: its status as the icon's colour and a badge, the week, theme, class and activity count
// as lines; the chosen plan tinted. A click chooses it, "Düzenle" and "Sil" are in its menu.
KartListe::Satir planSatiri(const Plan &p, bool secili)
{
    KartListe::Satir k;
    // The id is the only link from a row back to its plan: planEylemleri looks the plan up by it
    // when the row is used.
    k.id = p.id();
    k.baslik = p.baslik();
    k.ikon = KresIcons::egitimPlani;
    k.ikonTonu = durumTonu(p.durum());
    k.rozetler << KartListe::Rozet{C::durumEtiketi(p.durum()), k.ikonTonu};
    k.altlar << haftaSatiri(p);
    if (!metin(p.tema()).isEmpty()) k.altlar << QStringLiteral("Tema: ") + *p.tema();
    // The class name is optional but the count is not, so this line is never empty: "Papatya • 5
    // aktivite" with a class, "5 aktivite" without one.
    QStringList alt;
    if (!metin(p.sinifAd()).isEmpty()) alt << *p.sinifAd();
    alt << QString::number(p.aktiviteSayisi()) + QStringLiteral(" aktivite");
    k.altlar << alt.join(QStringLiteral(" • "));
    k.isaretli = secili;
    k.eylemAdi = QStringLiteral("Haftayı göster");
    k.menu = true;
    // Only the edit entry is named here, with the same label that planEylemleri gives it. Deleting
    // goes to the list separately, as the confirm and delete callbacks in planListPanel.
    k.menuAdlari << QStringLiteral("Düzenle");
    return k;
}

// The actions behind a plan row: the main click chooses the plan, the menu opens its edit form.
KartListesi::Eylemler planEylemleri(std::shared_ptr<C> c, QPointer<QWidget> pc)
{
    // Searches the controller's current, unfiltered list at the moment of use, so an action works
    // on the latest loaded record and not on the one the row was drawn from. If the plan is gone
    // by then, the click does nothing and the menu has no entries.
    const auto kaydi = [c](const KartListe::Satir &k) -> std::optional<Plan> {
        for (const Plan &p : c->planlar.valueOr().value_or(QList<Plan>()))
            if (p.id() == k.id) return p;
        return std::nullopt;
    };
    KartListesi::Eylemler e;
    e.birincil = [c, kaydi](const KartListe::Satir &k) {
        if (const auto p = kaydi(k)) c->planSec(*p);
    };
    e.menu = [c, pc, kaydi](const KartListe::Satir &k) {
        const auto p = kaydi(k);
        if (!p) return QList<KartListe::Girdi>{};
        // The entry keeps its own copy of the plan, because it runs after this function has
        // returned. The guarded pointer is tested again at that point, since the page may have
        // closed while the menu was open.
        return QList<KartListe::Girdi>{{QStringLiteral("Düzenle"), [pc, c, p] { if (pc) KresEgitimPlanView::planFormu(pc, c, *p); }}};
    };
    return e;
}

// The left column: a heading with the plan count, the status filter chips, and the list itself.
// Heading and chips sit in separate reactive blocks, so each is rebuilt on its own.
QWidget *planListPanel(std::shared_ptr<C> c, QWidget *ctx)
{
    ScrollColumn body = makeScrollColumn(AppGap::xsSm(), {AppGap::md(), AppGap::md(), AppGap::md(), AppGap::md()});
    QWidget *content = body.content;
    body.column->addWidget(new Reactive(content, [c](Reactive &r) {
        auto *w = new QWidget;
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(appMetin(QStringLiteral("Planlar"), [](const AppThemeContext &t) { return t.text().titleMedium.withWeight(800); }, false, w), 1);
        // Counts all loaded plans, not the filtered ones: with ten plans of which three are
        // drafts, the heading says 10 even while "Taslak" is chosen. It says 0 as long as there is
        // no loaded value.
        const qsizetype n = c->planlar.valueOr().value_or(QList<Plan>()).size();
        auto *sayi = appIkincilMetin(QString::number(n), w);
        sayi->setObjectName(QStringLiteral("planSayisi"));
        h->addWidget(sayi);
        r.set(w);
    }));
    body.column->addWidget(appSabitYukseklik(new Reactive(content, [c](Reactive &r) {
        // Apart from "tum", these codes are the status codes the plan form stores and durumTonu
        // colours, so a new status has to be added in all three places.
        r.set(appFiltreCipleri({{QStringLiteral("tum"), QStringLiteral("Tümü")},
                             {QStringLiteral("aktif"), QStringLiteral("Aktif")},
                             {QStringLiteral("taslak"), QStringLiteral("Taslak")},
                             {QStringLiteral("tamamlandi"), QStringLiteral("Tamamlandı")}},
                            c->filtre(), [c](const QString &kod) { c->filtre = kod; }));
    })));
    // The rows come from the filtered list, while the load state follows the full one. The delete
    // callback receives only the id, so it does not depend on the row still being there after the
    // confirmation.
    body.column->addWidget(KayitKit::silinirListe<Plan>(
        content, c->planlar, QStringLiteral("Planlar yüklenemedi"), [c] { c->retry(); },
        [] {
            auto *e = new KresEmptyState(KresIcons::egitimPlani, QStringLiteral("Henüz plan yok"), QString());
            e->setObjectName(QStringLiteral("planBos"));
            return e;
        },
        [c] { return c->filtreliListe(); },
        [c](const Plan &p) {
            // Compared by id and not by content, so the highlight stays on a plan whose title or
            // status has changed since it was chosen.
            const auto secili = c->seciliPlan();
            return planSatiri(p, secili && secili->id() == p.id());
        },
        [](QWidget *ctx, const KartListe::Satir &k) {
            return showConfirmDialog(ctx, QStringLiteral("Plan Sil"),
                                     QLatin1Char('"') + k.baslik + QStringLiteral("\" planı ve tüm aktiviteleri silinecek."),
                                     QStringLiteral("Sil"), true, QStringLiteral("İptal"));
        },
        [c](qint64 id) { return c->planSil(id); }, planEylemleri(c, QPointer<QWidget>(ctx)), QStringLiteral("Planlar")));
    body.column->addStretch(1);
    return body.finishCapped(100000, {});
}

// ---- week ------------------------------------------------------------------------------------

QWidget *aktiviteSatiri(std::shared_ptr<C> c, qint64 planId, const Aktivite &a, QWidget *ctx)
{
    // One activity: a coloured bar, the name, a detail line, up to two lines of description, and
    // the edit and delete buttons. The plan id is only passed through, because the edit form needs
    // it when saving.
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("aktiviteSatiri"));
    w->setAccessibleName(a.etkinlikAdi());
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, AppGap::xxsXs(), 0, AppGap::xxsXs());
    const QColor alanRengi = gelisimAlaniRengi(AppThemeContext(ctx), a.gelisimAlani());
    auto *bar = new QWidget(w);
    bar->setFixedSize(4, 38);
    // A plain child widget does not paint its Window colour unless this is on; without it the bar
    // would be invisible.
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, alanRengi);
    bar->setPalette(pal);
    h->addWidget(bar, 0, Qt::AlignTop);
    auto *v = new QVBoxLayout;
    v->setSpacing(AppGap::hair());
    v->addWidget(appMetin(a.etkinlikAdi(), [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(700); }, false, w));
    QStringList ayrinti;
    // The end time appears only together with a start: 09:30:00 and 10:15:00 give "09:30 → 10:15",
    // a start alone gives "09:30", and an end alone shows nothing.
    if (!metin(a.saatBaslangic()).isEmpty()) {
        QString s = kisaSaat(a.saatBaslangic());
        if (a.saatBitis()) s += QStringLiteral(" → ") + kisaSaat(a.saatBitis());
        ayrinti << s;
    }
    auto *detay = new QHBoxLayout;
    detay->setSpacing(AppGap::xs());
    if (!ayrinti.isEmpty()) {
        auto *saat = appIkincilMetin(ayrinti.join(QString()), w);
        saat->setObjectName(QStringLiteral("aktiviteSaati"));
        detay->addWidget(saat);
    }
    // The code is copied into the lambda because the activity is only a reference here and the
    // label calls the function again later. The colour is worked out from the theme passed in, so
    // text and colour follow the same theme.
    auto *alan = appMetin(a.gelisimEtiket(), [kod = a.gelisimAlani()](const AppThemeContext &t) {
        return t.text().labelSmall.withWeight(800).withColor(gelisimAlaniRengi(t, kod));
    }, false, w);
    alan->setObjectName(QStringLiteral("aktiviteAlani"));
    detay->addWidget(alan);
    if (!metin(a.materyal()).isEmpty()) detay->addWidget(appIkincilMetin(*a.materyal(), w));
    detay->addStretch(1);
    v->addLayout(detay);
    if (!metin(a.aciklama()).isEmpty()) {
        auto *d = appIkincilMetin(*a.aciklama(), w);
        d->setWrap(true);
        d->setMaxLines(2);
        v->addWidget(d);
    }
    h->addLayout(v, 1);
    QPointer<QWidget> pc(ctx);
    auto *duzenle = new AppIconButton(Lucide::pencil, QStringLiteral("Düzenle"), 16, 32, w);
    duzenle->setAccessibleName(QStringLiteral("Düzenle: ") + a.etkinlikAdi());
    // The activity is captured by value, so the form opens with what this row shows. No day is
    // passed, since the form takes it from the existing activity.
    QObject::connect(duzenle, &QAbstractButton::clicked, w, [pc, c, planId, a] {
        if (pc) KresEgitimPlanView::aktiviteFormu(pc, c, planId, std::nullopt, a);
    });
    auto *sil = new AppIconButton(Lucide::trash2, QStringLiteral("Sil"), 16, 32, w);
    sil->setAccessibleName(QStringLiteral("Sil: ") + a.etkinlikAdi());
    sil->setColorFn([](const AppThemeContext &t, bool) { return t.colors().danger.shade600; });
    QObject::connect(sil, &QAbstractButton::clicked, w, [pc, c, a] {
        if (!pc) return;
        // The coroutine lambda captures nothing and takes its state as parameters. Parameters are
        // copied into the coroutine frame, whereas captures would live in the temporary lambda
        // object, which is gone once this statement ends, while the confirmation is still open.
        spawnDetached([](QPointer<QWidget> ctx, std::shared_ptr<C> c, qint64 id) -> QCoro::Task<> {
            const bool evet = co_await appSilOnay(ctx, QStringLiteral("aktivite"));
            // The page can close while the question is on screen. The shared pointer keeps the
            // controller object alive, but a closed one must not start a delete.
            if (!evet || c->isClosed()) co_return;
            co_await c->aktiviteSil(id);
        }(pc, c, a.id()), kLog);
    });
    h->addWidget(duzenle, 0, Qt::AlignTop);
    h->addWidget(sil, 0, Qt::AlignTop);
    return w;
}

// The card for one day: its name, the number of activities, an add button and the activity rows.
QWidget *gunSecmesi(std::shared_ptr<C> c, qint64 planId, const QString &kod, const QList<Aktivite> &liste, QWidget *ctx)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::xxs());
    auto *bas = new QHBoxLayout;
    bas->addWidget(appMetin(C::gunEtiketi(kod), [](const AppThemeContext &t) {
        return t.text().bodyMedium.withWeight(800).withColor(t.colors().primary.shade600);
    }, false, w), 1);
    bas->addWidget(appIkincilMetin(QString::number(liste.size()), w));
    auto *ekle = new AppActionButton(QStringLiteral("Ekle"), AppActionButton::Variant::text, w);
    ekle->setGlyph(Lucide::plus);
    ekle->setAccessibleName(QStringLiteral("Ekle: ") + C::gunEtiketi(kod));
    QPointer<QWidget> pc(ctx);
    // Passes this card's day code, so the new activity form starts with that day chosen.
    QObject::connect(ekle, &QAbstractButton::clicked, w, [pc, c, planId, kod] {
        if (pc) KresEgitimPlanView::aktiviteFormu(pc, c, planId, kod, std::nullopt);
    });
    bas->addWidget(ekle);
    v->addLayout(bas);
    if (liste.isEmpty()) {
        v->addWidget(appIkincilMetin(QStringLiteral("Bu güne aktivite eklenmedi"), w));
    } else {
        for (const Aktivite &a : liste) {
            // The line goes before each activity, the first included, so it also separates the
            // rows from the card's heading.
            v->addWidget(appCizgi(w));
            v->addWidget(aktiviteSatiri(c, planId, a, ctx));
        }
    }
    auto *kart = new KresCard(w, AppCardOptions{.insets = {AppGap::sm(), AppGap::xsSm(), AppGap::sm(), AppGap::xsSm()}});
    kart->setObjectName(QStringLiteral("gunSecmesi"));
    kart->setAccessibleName(C::gunEtiketi(kod));
    return kart;
}

// The week of the chosen plan, rebuilt whenever that choice changes. An empty `geri` means there
// is nowhere to go back to, and the back button is left out.
QWidget *haftalikGrid(std::shared_ptr<C> c, QWidget *ctx, std::function<void()> geri)
{
    // The context is stored as a guarded pointer and passed on in that form to the inner handlers,
    // which may run long after this build.
    return new Reactive(ctx, [c, ctx = QPointer<QWidget>(ctx), geri](Reactive &r) {
        const auto plan = c->seciliPlan();
        // Without a chosen plan there is no id to load or save under, so the build ends here with
        // a hint.
        if (!plan) {
            auto *e = new KresEmptyState(KresIcons::egitimPlani, QStringLiteral("Soldan bir plan seç"),
                                         QStringLiteral("Haftalık aktivite gridini görmek için"));
            e->setObjectName(QStringLiteral("haftaBos"));
            r.set(e);
            return;
        }
        ScrollColumn body = makeScrollColumn(AppGap::sm(), {AppGap::mdLg(), AppGap::mdLg(), AppGap::mdLg(), AppGap::mdLg()});
        QWidget *content = body.content;
        if (geri) {
            auto *b = new AppActionButton(QStringLiteral("Planlar"), AppActionButton::Variant::text, content);
            b->setGlyph(Lucide::chevronLeft);
            QObject::connect(b, &QAbstractButton::clicked, content, geri);
            auto *row = new QHBoxLayout;
            row->addWidget(b);
            row->addStretch(1);
            body.column->addLayout(row);
        }
        auto *bas = new QHBoxLayout;
        auto *basliklar = new QVBoxLayout;
        auto *baslik = appMetin(plan->baslik(), [](const AppThemeContext &t) { return t.text().titleMedium.withWeight(800); }, false, content);
        baslik->setObjectName(QStringLiteral("haftaBaslik"));
        basliklar->addWidget(baslik);
        if (!metin(plan->tema()).isEmpty()) basliklar->addWidget(appIkincilMetin(QStringLiteral("Tema: ") + *plan->tema(), content));
        bas->addLayout(basliklar, 1);
        auto *ekle = new AppActionButton(QStringLiteral("Aktivite Ekle"), AppActionButton::Variant::filled, content);
        ekle->setGlyph(Lucide::plus);
        // The id is copied out because the plan is local to this build, while the handlers below
        // run later.
        const qint64 planId = plan->id();
        QObject::connect(ekle, &QAbstractButton::clicked, content, [ctx, c, planId] {
            // Neither a day nor an activity is given, so the form opens for a new activity on its
            // default day, "pzt".
            if (ctx) KresEgitimPlanView::aktiviteFormu(ctx, c, planId, std::nullopt, std::nullopt);
        });
        bas->addWidget(ekle, 0, Qt::AlignTop);
        body.column->addLayout(bas);
        if (!metin(plan->kazanimlar()).isEmpty()) {
            auto *k = new QWidget(content);
            auto *kv = new QVBoxLayout(k);
            kv->setContentsMargins(0, 0, 0, 0);
            kv->addWidget(appMetin(QStringLiteral("Kazanımlar"), [](const AppThemeContext &t) { return t.text().labelSmall.withWeight(800); }, false, k));
            auto *kt = appIkincilMetin(*plan->kazanimlar(), k);
            kt->setWrap(true);
            kv->addWidget(kt);
            body.column->addWidget(new KresCard(k, AppCardOptions{.insets = {AppGap::sm(), AppGap::xsSm(), AppGap::sm(), AppGap::xsSm()}}));
        }
        LoadViews views;
        // Retries the activities only; the plan list and the chosen plan stay as they are.
        views.retry = [c] { c->spawn(c->aktiviteleriYukle()); };
        views.errorTitle = QStringLiteral("Aktiviteler yüklenemedi");
        // An empty week is drawn as day cards too, not as a message, so that the add button of
        // each card is there for the first activity.
        views.empty = [c, planId, ctx] {
            auto *w = new QWidget;
            auto *v = new QVBoxLayout(w);
            v->setContentsMargins(0, 0, 0, 0);
            v->setSpacing(AppGap::sm());
            for (const auto &[kod, liste] : c->aktivitelerGruplu()) v->addWidget(gunSecmesi(c, planId, kod, liste, ctx));
            return w;
        };
        // The loaded list passed in is not used: the controller returns the activities already
        // grouped by day, and the cards follow its order of days.
        body.column->addWidget(LoadRegion::of<QList<Aktivite>>(content, c->aktiviteler, [c, planId, ctx](const QList<Aktivite> &) -> QWidget * {
            auto *w = new QWidget;
            auto *v = new QVBoxLayout(w);
            v->setContentsMargins(0, 0, 0, 0);
            v->setSpacing(AppGap::sm());
            for (const auto &[kod, liste] : c->aktivitelerGruplu()) v->addWidget(gunSecmesi(c, planId, kod, liste, ctx));
            return w;
        }, std::move(views)));
        body.column->addStretch(1);
        body.scroll->setObjectName(QStringLiteral("haftalikGrid"));
        r.set(body.finishCapped(100000, {}));
    });
}

// The list and the week side by side from kGenis on; below it the list, and the week in its
// place once a plan is chosen (with a way back to the list).
class PlanGovde : public QWidget {
public:
    // Creates both week widgets up front, one for each layout. They show the same chosen plan and
    // differ only in the back button, so a resize just switches visibility and rebuilds nothing.
    PlanGovde(std::shared_ptr<C> c) : m_c(std::move(c))
    {
        setObjectName(QStringLiteral("egitimPlanGovde"));
        m_liste = planListPanel(m_c, this);
        m_liste->setParent(this);
        m_ayrac = appCizgi(this);
        m_hafta = haftalikGrid(m_c, this, {});
        m_hafta->setParent(this);
        m_hafta->setObjectName(QStringLiteral("genisHafta"));
        // Going back only clears the flag. The plan stays chosen in the controller, so its week is
        // still there if the window is widened.
        m_darHafta = haftalikGrid(m_c, this, [this] { m_haftaDar = false; yerlestir(); });
        m_darHafta->setParent(this);
        m_darHafta->setObjectName(QStringLiteral("darHafta"));
        // Choosing a plan brings the week forward and clearing the choice brings the list back.
        // The flag is updated in the wide layout too, so narrowing the window after a choice shows
        // the week and not the list.
        m_sub = m_c->seciliPlan.listen([this](const auto &) {
            m_haftaDar = m_c->seciliPlan.peek().has_value();
            yerlestir();
        });
    }

protected:
    // The children are in no layout, so each size change has to place them by hand.
    void resizeEvent(QResizeEvent *e) override
    {
        QWidget::resizeEvent(e);
        yerlestir();
    }

private:
    void yerlestir()
    {
        // In the wide case with a width of 1200, the list takes x 0 to 359, the divider x 360, and
        // the week the 839 pixels from x 361 on. The three numbers belong together: changing the
        // list width means changing the divider's position and both uses of 361.
        const int w = width(), h = height();
        const bool genis = w >= KresEgitimPlanView::kGenis;
        m_hafta->setVisible(genis);
        m_ayrac->setVisible(genis);
        if (genis) {
            m_darHafta->hide();
            m_liste->show();
            m_liste->setGeometry(0, 0, 360, h);
            m_ayrac->setGeometry(360, 0, 1, h);
            m_hafta->setGeometry(361, 0, w - 361, h);
            return;
        }
        // In the narrow case exactly one of the two is visible, and both get the full area, so
        // switching between them needs no further sizing.
        m_liste->setVisible(!m_haftaDar);
        m_darHafta->setVisible(m_haftaDar);
        m_liste->setGeometry(0, 0, w, h);
        m_darHafta->setGeometry(0, 0, w, h);
    }

    std::shared_ptr<C> m_c;
    QWidget *m_liste, *m_ayrac, *m_hafta, *m_darHafta;
    // Whether the week covers the list. Only the narrow layout reads it.
    bool m_haftaDar = false;
    // Declared last and so destroyed first: the listener, which uses this object, goes before the
    // members it touches.
    Subscription m_sub;
};

// ---- forms -----------------------------------------------------------------------------------

class PlanFormu : public QWidget {
public:
    // With an existing plan the form edits it, without one it creates a new one. That choice is
    // kept in m_mevcut and decides the starting values here as well as what is sent on saving.
    PlanFormu(std::shared_ptr<C> c, std::optional<Plan> mevcut) : m_c(std::move(c)), m_mevcut(std::move(mevcut))
    {
        setObjectName(QStringLiteral("planFormu"));
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        // Takes a getter for an optional text field and returns its text, or an empty string for a
        // new plan or a missing value.
        const auto deger = [this](auto get) { return m_mevcut ? metin(get(*m_mevcut)) : QString(); };
        m_baslik = new TextEditingController(m_mevcut ? m_mevcut->baslik() : QString(), this);
        m_aciklama = new TextEditingController(deger([](const Plan &p) { return p.aciklama(); }), this);
        m_tema = new TextEditingController(deger([](const Plan &p) { return p.tema(); }), this);
        m_kazanim = new TextEditingController(deger([](const Plan &p) { return p.kazanimlar(); }), this);
        m_materyal = new TextEditingController(deger([](const Plan &p) { return p.materyaller(); }), this);
        v->addWidget(appMetinAlani(m_baslik, QStringLiteral("Plan Başlığı"), this));
        v->addWidget(appCokSatirliAlan(m_aciklama, QStringLiteral("Açıklama"), 2, this));
        v->addWidget(appMetinAlani(m_tema, QStringLiteral("Tema (örn. Mevsimler)"), this));
        // A new plan, or one whose start cannot be read, begins with today. The end has no such
        // fallback: it stays an invalid date, which means "no end".
        m_bas = m_mevcut ? tarihOku(m_mevcut->haftaBaslangic()) : QDate();
        if (!m_bas.isValid()) m_bas = QDate::currentDate();
        if (m_mevcut && m_mevcut->haftaBitis()) m_bit = tarihOku(*m_mevcut->haftaBitis());
        const QDate min(2024, 1, 1), max(2030, 1, 1);
        auto *tarihler = new QHBoxLayout;
        tarihler->setSpacing(AppGap::sm());
        tarihler->addWidget(new AppDateField(QStringLiteral("Hafta Başlangıcı"), m_bas, min, max, [this](QDate d) { m_bas = d; }, this));
        tarihler->addWidget(new AppDateField(QStringLiteral("Hafta Bitişi (ops.)"), m_bit, min, max, [this](QDate d) { m_bit = d; }, this));
        v->addLayout(tarihler);
        v->addWidget(appCokSatirliAlan(m_kazanim, QStringLiteral("Kazanımlar"), 3, this));
        v->addWidget(appCokSatirliAlan(m_materyal, QStringLiteral("Materyaller"), 2, this));
        // A new plan starts as a draft.
        m_durum = std::make_shared<Rx<QString>>(m_mevcut ? m_mevcut->durum() : QStringLiteral("taslak"));
        v->addWidget(baslikli(QStringLiteral("Durum"),
                              secimSatiri(m_durum, {{QStringLiteral("taslak"), QStringLiteral("Taslak")},
                                                    {QStringLiteral("aktif"), QStringLiteral("Aktif")},
                                                    {QStringLiteral("tamamlandi"), QStringLiteral("Tamamlandı")}}, nullptr),
                              this));
        m_hata = appMetin(QString(), [](const AppThemeContext &t) { return t.text().bodySmall.withColor(t.colors().danger.shade600); }, false, this);
        m_hata->setObjectName(QStringLiteral("planFormHatasi"));
        m_hata->hide();
        v->addWidget(m_hata);
        m_butonlar = appSheetButonlari(this);
        connect(m_butonlar.kaydet, &QAbstractButton::clicked, this, [this] { kaydet(); });
        v->addLayout(m_butonlar.row);
    }

private:
    // Editing sends a cleared text as cleared; a new plan leaves it out.
    std::optional<QString> alan(TextEditingController *e) const
    {
        // Trimmed before the test, so a field holding only spaces counts as cleared.
        const QString s = e->text().trimmed();
        if (s.isEmpty() && !m_mevcut) return std::nullopt;
        return s;
    }

    // Checks first, then collects. A missing title is reported as a toast and a wrong date order
    // inside the form; either one stops the save before anything is sent.
    void kaydet()
    {
        const QString baslik = m_baslik->text().trimmed();
        if (baslik.isEmpty()) return AppToast::warning(QStringLiteral("Başlık zorunlu"), {.title = QStringLiteral("Uyarı")});
        // The check is skipped when there is no end date. Start and end on the same day pass; a
        // start of 9 September with an end of 6 September is refused.
        if (m_bit.isValid() && m_bit < m_bas) {
            m_hata->setText(QStringLiteral("Hafta bitişi başlangıçtan önce olamaz"));
            m_hata->show();
            return;
        }
        m_hata->hide();
        EgitimPlanApiService::KaydetArgs a;
        // The id is set for an edit only and left unset for a new plan.
        if (m_mevcut) a.id = int(m_mevcut->id());
        a.baslik = baslik;
        a.aciklama = alan(m_aciklama);
        a.haftaBaslangic = m_bas.toString(QStringLiteral("yyyy-MM-dd"));
        if (m_bit.isValid()) a.haftaBitis = m_bit.toString(QStringLiteral("yyyy-MM-dd"));
        a.tema = alan(m_tema);
        a.kazanimlar = alan(m_kazanim);
        a.materyaller = alan(m_materyal);
        a.durum = m_durum->peek();
        // The form has no field for the class, so the plan's own class is passed along with an
        // edit.
        if (m_mevcut && m_mevcut->sinifId()) a.sinifId = int(*m_mevcut->sinifId());
        appFormuKaydet(this, m_butonlar, m_c->planKaydet(std::move(a)), kLog);
    }

    std::shared_ptr<C> m_c;
    std::optional<Plan> m_mevcut;
    TextEditingController *m_baslik, *m_aciklama, *m_tema, *m_kazanim, *m_materyal;
    // An invalid m_bit stands for an open end. The date fields write into these two directly
    // through their callbacks.
    QDate m_bas, m_bit;
    std::shared_ptr<Rx<QString>> m_durum;
    AppText *m_hata = nullptr;
    AppSheetButonlari m_butonlar{};
};

// The form for one activity of a given plan. A day passed in only preselects the chip for a new
// activity; an existing activity brings its own day.
class AktiviteFormu : public QWidget {
public:
    AktiviteFormu(std::shared_ptr<C> c, qint64 planId, std::optional<QString> gun, std::optional<Aktivite> mevcut)
        : m_c(std::move(c)), m_planId(planId), m_mevcut(std::move(mevcut))
    {
        setObjectName(QStringLiteral("aktiviteFormu"));
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        const auto deger = [this](auto get) { return m_mevcut ? metin(get(*m_mevcut)) : QString(); };
        m_ad = new TextEditingController(m_mevcut ? m_mevcut->etkinlikAdi() : QString(), this);
        m_aciklama = new TextEditingController(deger([](const Aktivite &a) { return a.aciklama(); }), this);
        m_materyal = new TextEditingController(deger([](const Aktivite &a) { return a.materyal(); }), this);
        m_not = new TextEditingController(deger([](const Aktivite &a) { return a.notAlani(); }), this);
        v->addWidget(appMetinAlani(m_ad, QStringLiteral("Etkinlik Adı"), this));
        v->addWidget(appCokSatirliAlan(m_aciklama, QStringLiteral("Açıklama"), 2, this));
        auto *saatler = new QHBoxLayout;
        saatler->setSpacing(AppGap::sm());
        m_bas = appSaatAlani(QStringLiteral("Başlangıç (HH:MM)"), m_mevcut ? m_mevcut->saatBaslangic() : std::nullopt, this);
        m_bit = appSaatAlani(QStringLiteral("Bitiş (HH:MM)"), m_mevcut ? m_mevcut->saatBitis() : std::nullopt, this);
        saatler->addWidget(m_bas);
        saatler->addWidget(m_bit);
        v->addLayout(saatler);
        QList<AppSecenek> gunler;
        // The day chips come from the controller's list of codes, so their order and number are
        // decided there.
        for (const QString &k : C::gunKodlari()) gunler.append({k, C::gunKisa(k)});
        // The day is settled in this order: the existing activity's own, then the one passed in by
        // a day card, then "pzt".
        m_gun = std::make_shared<Rx<QString>>(m_mevcut ? m_mevcut->gun() : gun.value_or(QStringLiteral("pzt")));
        v->addWidget(baslikli(QStringLiteral("Gün"), secimSatiri(m_gun, gunler, nullptr), this));
        // "baska" is the default for a new activity. The codes are what gets saved and what the
        // week view uses to pick a colour; the labels are only shown.
        m_alan = std::make_shared<Rx<QString>>(m_mevcut ? m_mevcut->gelisimAlani() : QStringLiteral("baska"));
        v->addWidget(baslikli(QStringLiteral("Gelişim Alanı"),
                              secimSatiri(m_alan, {{QStringLiteral("bilissel"), QStringLiteral("Bilişsel")},
                                                   {QStringLiteral("dil"), QStringLiteral("Dil")},
                                                   {QStringLiteral("motor"), QStringLiteral("Motor")},
                                                   {QStringLiteral("sosyal_duygusal"), QStringLiteral("Sosyal-Duygusal")},
                                                   {QStringLiteral("ozbakim"), QStringLiteral("Özbakım")},
                                                   {QStringLiteral("sanat"), QStringLiteral("Sanat")},
                                                   {QStringLiteral("muzik"), QStringLiteral("Müzik")},
                                                   {QStringLiteral("fen"), QStringLiteral("Fen")},
                                                   {QStringLiteral("degerler"), QStringLiteral("Değerler")},
                                                   {QStringLiteral("baska"), QStringLiteral("Diğer")}}, nullptr),
                              this));
        v->addWidget(appMetinAlani(m_materyal, QStringLiteral("Materyaller"), this));
        v->addWidget(appCokSatirliAlan(m_not, QStringLiteral("Not"), 2, this));
        m_hata = appMetin(QString(), [](const AppThemeContext &t) { return t.text().bodySmall.withColor(t.colors().danger.shade600); }, false, this);
        m_hata->setObjectName(QStringLiteral("aktiviteFormHatasi"));
        m_hata->hide();
        v->addWidget(m_hata);
        m_butonlar = appSheetButonlari(this);
        connect(m_butonlar.kaydet, &QAbstractButton::clicked, this, [this] { kaydet(); });
        v->addLayout(m_butonlar.row);
    }

private:
    // Trims the text. An empty result is left out for a new activity but sent as an empty string
    // for an edit, since leaving it out could not express that the user cleared the field.
    std::optional<QString> alan(TextEditingController *e) const
    {
        const QString s = e->text().trimmed();
        if (s.isEmpty() && !m_mevcut) return std::nullopt;
        return s;
    }

    // Sets and clears the inline error in one call: an empty text hides the label.
    void hata(const QString &text)
    {
        m_hata->setText(text);
        m_hata->setVisible(!text.isEmpty());
    }

    // Saves in the same order as the plan form: the name is checked first, then the times, and
    // only then are the arguments filled.
    void kaydet()
    {
        const QString ad = m_ad->text().trimmed();
        if (ad.isEmpty()) return AppToast::warning(QStringLiteral("Etkinlik adı zorunlu"), {.title = QStringLiteral("Uyarı")});
        // A returned message means the times cannot be used as entered; it is shown in the form
        // and the save stops. The next line removes a message left from an earlier attempt.
        if (const auto h = appSaatAraligiHatasi(m_bas, m_bit)) return hata(*h);
        hata(QString());
        EgitimPlanApiService::AktiviteArgs a;
        if (m_mevcut) a.id = int(m_mevcut->id());
        a.planId = int(m_planId);
        a.gun = m_gun->peek();
        // An edit sends a cleared time as cleared.
        a.saatBaslangic = appSaatDegeri(m_bas, m_mevcut.has_value());
        a.saatBitis = appSaatDegeri(m_bit, m_mevcut.has_value());
        a.etkinlikAdi = ad;
        a.aciklama = alan(m_aciklama);
        a.gelisimAlani = m_alan->peek();
        a.materyal = alan(m_materyal);
        a.notAlani = alan(m_not);
        // The form does not show the position, so an edit sends back the one the activity had; a
        // new activity sends 0.
        a.sira = m_mevcut ? int(m_mevcut->sira()) : 0;
        appFormuKaydet(this, m_butonlar, m_c->aktiviteKaydet(std::move(a)), kLog);
    }

    std::shared_ptr<C> m_c;
    qint64 m_planId;
    // Empty for a new activity. Besides the starting values it decides whether an id is sent and
    // how cleared fields are treated.
    std::optional<Aktivite> m_mevcut;
    TextEditingController *m_ad, *m_aciklama, *m_materyal, *m_not;
    AppTimeField *m_bas, *m_bit;
    std::shared_ptr<Rx<QString>> m_gun, m_alan;
    AppText *m_hata = nullptr;
    AppSheetButonlari m_butonlar{};
};

// The add button, used both by the header actions and by the page's own bar.
AppIconButton *yeniPlanButonu(QWidget *parent)
{
    auto *b = new AppIconButton(Lucide::plus, QStringLiteral("Yeni Plan"), 20, 36, parent);
    b->setAccessibleName(QStringLiteral("Yeni Plan"));
    QObject::connect(b, &QAbstractButton::clicked, b, [b] {
        // The controller is looked up on each click and not captured, so the button can be created
        // before one exists; without one the click does nothing.
        if (auto c = Di::findShared<C>()) KresEgitimPlanView::planFormu(b, c, std::nullopt);
    });
    return b;
}

} // namespace

void KresEgitimPlanView::planFormu(QWidget *context, std::shared_ptr<KresEgitimPlanController> c, std::optional<kres::EgitimPlan> mevcut)
{
    const QString baslik = mevcut ? QStringLiteral("Planı Düzenle") : QStringLiteral("Yeni Plan");
    // The builder lambda holds its own copies of the controller pointer and the plan, so it does
    // not depend on the caller's variables when the modal creates its content.
    AdaptiveModal::open(context, baslik, [c, mevcut](QWidget *) -> QWidget * { return new PlanFormu(c, mevcut); }, 620);
}

// An existing activity makes this an edit and `gun` is then ignored; without one, `gun` may still
// be empty and the form picks the default day.
void KresEgitimPlanView::aktiviteFormu(QWidget *context, std::shared_ptr<KresEgitimPlanController> c, qint64 planId,
                                       std::optional<QString> gun, std::optional<kres::EgitimPlanAktivite> mevcut)
{
    const QString baslik = mevcut ? QStringLiteral("Aktiviteyi Düzenle") : QStringLiteral("Yeni Aktivite");
    AdaptiveModal::open(context, baslik, [c, planId, gun, mevcut](QWidget *) -> QWidget * {
        return new AktiviteFormu(c, planId, gun, mevcut);
    }, 580);
}

QList<HeaderAction> kresEgitimPlanHeaderActions()
{
    // Hands over a factory and not a finished button, so that the button is created with the
    // parent supplied by whoever shows the header.
    return {HeaderAction([](QWidget *parent) -> QWidget * { return yeniPlanButonu(parent); })};
}

// The base class is initialised before m_c, so the body cannot use that member and looks the
// controller up itself.
KresEgitimPlanView::KresEgitimPlanView(QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Eğitim Planı"),
                        .subtitle = QStringLiteral("Haftalık plan, tema, kazanım ve günlük aktiviteler"),
                        .actions = {yeniPlanButonu(nullptr)},
                        .body = new PlanGovde(Di::findShared<KresEgitimPlanController>()),
                        // Opened as a page of its own on a wide window, its bar carries "Yeni Plan".
                        .frame = {.barWithoutShellHeader = true}},
                       parent),
      m_c(Di::findShared<KresEgitimPlanController>())
{
    setObjectName(QStringLiteral("kresEgitimPlanView"));
    PageRefresh::katil(this, m_c);
}
