/*
 * Builds the management page for activity consent: four totals on top, then one row per activity
 * with its answer counts and an approval bar, and a modal form behind them. The page, its rows and
 * the form share one controller, whose activities, answer counts and classes are loaded
 * separately, so a failure of one is reported and retried without hiding the others. Reactive
 * blocks read these loads and redraw as they change. A click on a row or the add button ends in
 * formAc, which passes the entered values to the controller's kaydet or an id to its sil.
 */
#include "app/modules/kres/views/yonetim/kres_aktivite_izin_view.h"
#include "app/core/ui/kit/app_yerlesim.h"

#include "app/core/format/app_input.h"
#include "app/core/page/load_combo.h"
#include "app/core/page/load_notice.h"
#include "app/core/page/load_region.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_pick_field.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_stat_card.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/core/ui/kit/app_components.h"
#include "app/modules/kres/controllers/kres_aktivite_izin_controller.h"
#include "app/modules/kres/views/yonetim/kres_saat_alani.h"
#include "app/modules/kres/widgets/finans/finans_kit.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/reactive/di.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"
#include "app/core/ui/kit/app_sil_onay.h"
#include "app/core/ui/components/text_editing_controller.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QInputDialog>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

using Ctl = std::shared_ptr<KresAktiviteIzinController>;

namespace {

const QString kLog = QStringLiteral("kres.aktivite-izin");

// The locale is fixed to Turkish, so the month name does not follow the system language: the fifth
// of March 2025 reads "5 Mar 2025".
QString kisaTarih(const QDate &d) { return QLocale(QLocale::Turkish, QLocale::Turkey).toString(d, QStringLiteral("d MMM yyyy")); }

// Label and number share one colour, passed as a function of the theme so that it is looked up
// from the theme in use and not fixed here. The accessible name joins both, as in "Onay: 12",
// because the number alone would say nothing.
QWidget *statChip(const QString &label, qint64 value, AppStil::ColorFn color, QWidget *parent)
{
    auto *v = new QVBoxLayout;
    v->setContentsMargins(AppGap::xs(), AppGap::xxsXs(), AppGap::xs(), AppGap::xxsXs());
    v->setSpacing(AppGap::hair());
    auto *w = new KresOutlinedBox(parent);
    w->setLayout(v);
    v->addWidget(appMetin(label, [color](const AppThemeContext &t) { return t.text().labelSmall.withWeight(700).withColor(color(t)); }, false, w));
    v->addWidget(appMetin(QString::number(value), [color](const AppThemeContext &t) { return t.text().titleSmall.withWeight(800).withColor(color(t)); }, false, w));
    w->setAccessibleName(label + QStringLiteral(": ") + QString::number(value));
    return w;
}

// A thin bar (6 high, rounded) filled to `oran` (a rate above 1 fills it) in `dolgu` over `zemin`.
class OnayCubugu : public ThemedWidget {
public:
    // The rate is stored as given and only limited when painting. The height is fixed while the
    // width expands, so the layout decides how long the bar is.
    OnayCubugu(double oran, AppStil::ColorFn dolgu, AppStil::ColorFn zemin, QWidget *parent)
        : ThemedWidget(parent), m_oran(oran), m_dolgu(std::move(dolgu)), m_zemin(std::move(zemin))
    {
        setFixedHeight(6);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    // Paints the whole track first and the filled part over it from the left. At a width of 200, a
    // rate of 0.25 fills 50 and a rate of 1.3 is cut to 200.
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath all;
        all.addRoundedRect(QRectF(rect()), 3, 3);
        p.fillPath(all, m_zemin(t));
        // A rate of zero leaves only the track, which is also what an activity without a target
        // shows.
        if (m_oran > 0) {
            QPainterPath part;
            part.addRoundedRect(QRectF(0, 0, width() * std::min(1.0, m_oran), height()), 3, 3);
            p.fillPath(part, m_dolgu(t));
        }
    }

private:
    double m_oran;
    AppStil::ColorFn m_dolgu, m_zemin;
};

// Looks up the counts by the activity's id and lays out title, details, four chips and the bar in
// one clickable card. The click handler keeps its own copy of the activity, so the form opens with
// the values this row was drawn from.
QWidget *aktiviteSatiri(Ctl c, const AktiviteModel &a)
{
    const std::optional<AktiviteIstatistik> s = c->istatistikBul(a.id());
    // An activity without a statistics entry reads 0 in all four chips. The same happens when the
    // counts failed to load, which is why govde shows that failure above the list.
    const qint64 hedef = s ? s->hedef() : 0, onay = s ? s->onay() : 0, red = s ? s->red() : 0, bekleme = s ? s->bekleme() : 0;
    // The test on the target avoids a division by zero. With 18 approvals for a target of 24 the
    // rate is 0.75.
    const double oran = hedef >= 1 ? double(onay) / double(hedef) : 0.0;
    auto *inner = new QWidget;
    auto *col = new QVBoxLayout(inner);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppGap::xs());
    auto *top = new QHBoxLayout;
    top->setSpacing(AppGap::sm());
    top->addWidget(appIkonKutusu(Lucide::flag, [](const AppThemeContext &t) { return t.colors().warning.shade500; }, 40, inner), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppGap::xxs());
    texts->addWidget(appMetin(a.ad(), [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700); }, false, inner));
    // The date is there in every row; time and place join it only when present, so a missing one
    // leaves no empty gap between the separators.
    QStringList alt{kisaTarih(a.tarih().date())};
    if (const auto saat = a.saatKisa()) alt << QStringLiteral("🕐 ") + *saat;
    if (a.konum() && !a.konum()->isEmpty()) alt << QStringLiteral("📍 ") + *a.konum();
    texts->addWidget(appIkincilMetin(alt.join(QStringLiteral("  ")), inner));
    top->addLayout(texts, 1);
    top->addWidget(new GlyphIcon(Lucide::chevronRight, 16, [](const AppThemeContext &t) { return t.colors().textTertiary; }, inner), 0, Qt::AlignVCenter);
    col->addLayout(top);
    auto *chips = new QHBoxLayout;
    chips->setSpacing(AppGap::xs());
    chips->addWidget(statChip(QStringLiteral("Onay"), onay, [](const AppThemeContext &t) { return t.colors().success.shade600; }, inner), 1);
    chips->addWidget(statChip(QStringLiteral("Red"), red, [](const AppThemeContext &t) { return t.colors().danger.shade500; }, inner), 1);
    chips->addWidget(statChip(QStringLiteral("Bekleme"), bekleme, [](const AppThemeContext &t) { return t.colors().warning.shade600; }, inner), 1);
    chips->addWidget(statChip(QStringLiteral("Hedef"), hedef, [](const AppThemeContext &t) { return t.colors().info.shade500; }, inner), 1);
    col->addLayout(chips);
    auto *bar = new QHBoxLayout;
    bar->setSpacing(AppGap::xsSm());
    bar->addWidget(new OnayCubugu(
                       oran, [](const AppThemeContext &t) { return t.colors().success.shade500; },
                       [](const AppThemeContext &t) {
                           // The track is the fill's own green at 12 percent opacity, so both
                           // follow the theme together.
                           QColor back = t.colors().success.shade500;
                           back.setAlphaF(0.12);
                           return back;
                       },
                       inner),
                   1);
    // Adding 0.5 before the floor rounds to the nearest whole number: 2 of 3 gives 66.67 and reads
    // "%67 onay". Unlike the bar, the text is not limited, so 6 approvals for a target of 5 read
    // "%120 onay".
    auto *yuzde = appIkincilMetin(QStringLiteral("%") + QString::number(qint64(std::floor(oran * 100 + 0.5))) + QStringLiteral(" onay"), inner);
    yuzde->setObjectName(QStringLiteral("aktiviteOran"));
    bar->addWidget(yuzde);
    col->addLayout(bar);
    // The handler holds the row weakly, because rows are thrown away and rebuilt when the counts
    // change. A click that finds its row gone opens nothing.
    QPointer<QWidget> ctx(inner);
    auto *card = new KresCard(inner, {AppGap::smMd(), AppGap::sm(), AppGap::smMd(), AppGap::sm()}, [ctx, c, a] {
        if (ctx) KresAktiviteIzinYonetimView::formAc(ctx, c, a);
    });
    card->setObjectName(QStringLiteral("aktiviteSatiri"));
    card->setAccessibleName(a.ad());
    return card;
}

// Stacks the totals, the two failure notices and the activity list in one scroll column. It runs
// while the page's base class is still being constructed, so it works from the controller alone
// and has no page pointer to use.
QWidget *govde(Ctl c)
{
    ScrollColumn body = makeScrollColumn(AppGap::smMd());
    QWidget *content = body.content;
    QVBoxLayout *col = body.column;
    // The cards start with an empty value; the effect below fills them and keeps them current.
    const auto kart = [](const char *name, const QString &label, char32_t icon, AppStil::ColorFn color) {
        auto *k = new AppStatCard(label, QString(), icon, std::move(color));
        k->setObjectName(QString::fromUtf8(name));
        return k;
    };
    auto *aktivite = kart("aktiviteToplam", QStringLiteral("Aktivite"), Lucide::flag, [](const AppThemeContext &t) { return t.colors().primary.shade500; });
    auto *onay = kart("aktiviteOnay", QStringLiteral("Onay"), Lucide::circleCheck, [](const AppThemeContext &t) { return t.colors().success.shade500; });
    auto *red = kart("aktiviteRed", QStringLiteral("Red"), Lucide::circleX, [](const AppThemeContext &t) { return t.colors().danger.shade500; });
    auto *bekleme = kart("aktiviteBekleme", QStringLiteral("Bekleme"), Lucide::clock, [](const AppThemeContext &t) { return t.colors().warning.shade500; });
    auto *grid = new AppStatGrid({aktivite, onay, red, bekleme}, content);
    // A count that did not load reads "–", never 0.
    effect(grid, [c, aktivite, onay, red, bekleme] {
        const QString yok = QStringLiteral("–");
        // The activity total depends on the activity list, the other three on the counts. If only
        // the counts fail, the first card still shows its number beside three dashes.
        aktivite->setValue(c->aktiviteler.hasValue() ? QString::number(c->toplamAktivite()) : yok);
        const bool sayilar = c->istatistikler.hasValue();
        onay->setValue(sayilar ? QString::number(c->toplamOnay()) : yok);
        red->setValue(sayilar ? QString::number(c->toplamRed()) : yok);
        bekleme->setValue(sayilar ? QString::number(c->toplamBekleme()) : yok);
    });
    col->addWidget(grid);
    // The class list serves only the form's picker: its failure shows here too.
    col->addWidget(LoadNotice::banner(content, {{c->siniflar, QStringLiteral("Sınıflar yüklenemedi"), [c] { c->siniflariYenile(); }}}));
    // The consent counts' failure is said with its retry (the rows would read 0 otherwise).
    col->addWidget(new Reactive(content, [c](Reactive &r) {
        const QString hata = c->istatistikler.error();
        // While a retry is running the old error is taken away, so a message about the last
        // attempt does not stand beside a load in progress.
        if (hata.isEmpty() || c->istatistikler.isLoading()) return r.set(nullptr);
        auto *row = new QHBoxLayout;
        row->setContentsMargins(AppGap::sm(), AppGap::xs(), AppGap::sm(), AppGap::xs());
        row->setSpacing(AppGap::xs());
        auto *w = new KresOutlinedBox;
        w->setLayout(row);
        w->setObjectName(QStringLiteral("aktiviteSayiHatasi"));
        row->addWidget(new GlyphIcon(Lucide::cloudOff, 16, [](const AppThemeContext &t) { return t.colors().danger.shade500; }, w));
        auto *text = appIkincilMetin(QStringLiteral("Onay sayıları yüklenemedi: ") + hata, w);
        text->setWrap(true);
        row->addWidget(text, 1);
        auto *retry = new AppActionButton(QStringLiteral("Tekrar dene"), AppActionButton::Variant::text, w);
        // This is the same retry that the list's error view and the page's refresh shortcut call.
        // The class list has its own, siniflariYenile.
        QObject::connect(retry, &QAbstractButton::clicked, retry, [c] { c->retry(); });
        row->addWidget(retry);
        r.set(w);
    }));
    LoadViews views;
    views.retry = [c] { c->retry(); };
    views.errorTitle = QStringLiteral("Aktiviteler yüklenemedi");
    // Used when the load succeeded but brought no activity; a failed load gets the title above and
    // the retry instead.
    views.empty = [] {
        QWidget *e = new AppEmptyState(Lucide::flag, QStringLiteral("Henüz aktivite oluşturulmadı"), QString());
        e->setObjectName(QStringLiteral("aktiviteBos"));
        return e;
    };
    // Rebuilt when the activities or their counts change.
    auto *liste = LoadRegion::of<QList<AktiviteModel>>(nullptr, c->aktiviteler, [c](const QList<AktiviteModel> &list) -> QWidget * {
        // The list is copied into the inner block because that block runs again later, when new
        // counts arrive for the same activities. The discarded read of valueVersion is what ties
        // it to the counts, so do not remove it as a line without effect.
        return new Reactive(nullptr, [c, list](Reactive &r) {
            (void)c->istatistikler.valueVersion();
            auto *w = new QWidget;
            auto *v = new QVBoxLayout(w);
            v->setContentsMargins(0, 0, 0, 0);
            v->setSpacing(AppGap::xsSm());
            for (const auto &a : list) v->addWidget(aktiviteSatiri(c, a));
            r.set(w);
        });
    }, std::move(views));
    col->addWidget(new FinansSectionCard(std::nullopt, std::nullopt, liste, content));
    return appListeSonu(body);
}

} // namespace

// Delegates to the other constructor, so the page is set up in one place whether the controller is
// looked up or handed in.
KresAktiviteIzinYonetimView::KresAktiviteIzinYonetimView(QWidget *parent)
    : KresAktiviteIzinYonetimView(Di::findShared<KresAktiviteIzinController>(), parent)
{
}

// The base class is initialised before m_c, so govde takes its copy of c before std::move empties
// it. The add button is created with an empty action, since the real one needs the finished page
// and is passed along in the constructor body.
KresAktiviteIzinYonetimView::KresAktiviteIzinYonetimView(Ctl c, QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Aktivite İzinleri"),
                        .subtitle = QStringLiteral("Etkinlik onay/red istatistiği"),
                        .body = govde(c),
                        .fab = new AppFab(Lucide::plus, QStringLiteral("Aktivite Oluştur"), {})},
                       parent),
      m_c(std::move(c))
{
    setObjectName(QStringLiteral("kresAktiviteIzinView"));
    // A local copy of the pointer lets the refresh handler hold the controller itself without
    // going through the page.
    auto ctl = m_c;
    appSayfaKisayollari(this, fab(), [this, ctl] { formAc(this, ctl, std::nullopt); }, [ctl] { ctl->retry(); });
}

// Static, with the context widget passed in, so that the add button and the rows can both open it.
// An activity in mevcut fills the fields and adds the delete button; without one the form starts
// blank and saves without an id. The builder captures mevcut by value, as the caller's reference
// need not last as long as the form.
void KresAktiviteIzinYonetimView::formAc(QWidget *context, Ctl c, const std::optional<AktiviteModel> &mevcut)
{
    const QString title = mevcut ? QStringLiteral("Aktiviteyi Düzenle") : QStringLiteral("Yeni Aktivite");
    AdaptiveModal::open(context, title, [c, mevcut](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("aktiviteFormu"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        // The text controllers are children of the body, so they live as long as the fields and
        // handlers that use them and are deleted with the form.
        auto *ad = new TextEditingController(mevcut ? mevcut->ad() : QString(), body);
        auto *aciklama = new TextEditingController(mevcut ? mevcut->aciklama().value_or(QString()) : QString(), body);
        auto *konum = new TextEditingController(mevcut ? mevcut->konum().value_or(QString()) : QString(), body);
        // The fee is written the Turkish way with two decimals, so 1250.5 appears as "1.250,50".
        // Saving reads this text back through AppInput::money, so the two formats have to agree or
        // an untouched fee would be refused.
        auto *ucret = new TextEditingController(mevcut && mevcut->ucret() ? QLocale(QLocale::Turkish).toString(*mevcut->ucret(), 'f', 2) : QString(), body);
        // The values picked in the date, time and class fields live behind shared pointers. The
        // fields' callbacks and the save handler outlast this builder and must see the same value,
        // which a plain local could not give them.
        auto tarih = std::make_shared<QDate>(mevcut ? mevcut->tarih().date() : QDate::currentDate());
        auto sonOnay = std::make_shared<std::optional<QDate>>(mevcut && mevcut->sonOnayTarihi() ? std::optional<QDate>(mevcut->sonOnayTarihi()->date()) : std::nullopt);
        auto saat = std::make_shared<QString>(mevcut ? mevcut->saatKisa().value_or(QString()) : QString());
        auto sinif = std::make_shared<std::optional<qint64>>(mevcut ? mevcut->sinifId() : std::nullopt);
        v->addWidget(appMetinAlani(ad, QStringLiteral("Aktivite Adı *"), body, Qt::ImhNone, QStringLiteral("örn. Orman Gezisi, Akvaryum Ziyareti")));
        v->addWidget(appCokSatirliAlan(aciklama, QStringLiteral("Açıklama"), 3, body));
        auto *row = new QHBoxLayout;
        row->setSpacing(AppGap::xs());
        row->addWidget(new AppDateField(QStringLiteral("Tarih *"), *tarih, QDate(2020, 1, 1), QDate::currentDate().addDays(730),
                                      [tarih](QDate d) { *tarih = d; }, body),
                       1);
        // An empty string means that no time is set; the save handler turns it into no value.
        row->addWidget(new KresSaatAlani(QStringLiteral("Saat"), *saat, QTime(10, 0), [saat](const QString &s) { *saat = s; }, body), 1);
        v->addLayout(row);
        v->addWidget(appMetinAlani(konum, QStringLiteral("Konum"), body));
        auto *row2 = new QHBoxLayout;
        row2->setSpacing(AppGap::xs());
        auto *ucretAlani = appMetinAlani(ucret, QStringLiteral("Ücret (₺)"), body, Qt::ImhFormattedNumbersOnly, QStringLiteral("opsiyonel"));
        // The validator belongs to AppFormTextField, so it is attached only when the helper's
        // widget is one.
        if (auto *f = qobject_cast<AppFormTextField *>(ucretAlani)) {
            // A fee that cannot be read is refused under the field, never left out silently.
            f->setValidator([](const QString &text) -> std::optional<QString> {
                // The fee is optional, so a blank field passes; the save handler treats blank the
                // same way.
                if (text.trimmed().isEmpty()) return std::nullopt;
                const auto r = AppInput::money(text.trimmed());
                return r.ok() ? std::nullopt : std::optional<QString>(r.error);
            });
        }
        row2->addWidget(ucretAlani, 1);
        // The deadline may be set up to 30 days back: on 31 March the earliest choice is 1 March.
        const QDate sonOnayMin = QDate::currentDate().addDays(-30);
        row2->addWidget(new AppDateField(QStringLiteral("Son Onay Tarihi"), sonOnay->value_or(QDate()), sonOnayMin,
                                       QDate::currentDate().addDays(730), [sonOnay](QDate d) { *sonOnay = d; }, body),
                        1);
        v->addLayout(row2);
        // The classes are a loaded list: loading, their failure with a retry, then "— Tüm
        // Sınıflar —" and the classes, so the form never offers only the first as if the
        // nursery had no class.
        auto *sinifCombo = LoadCombo::of<SinifModel>(
            body, c->siniflar, [](const SinifModel &s) { return s.ad(); },
            [sinif](const QList<SinifModel> &list) {
                // Gives the position of the chosen class, or -1 when none is chosen or its id is
                // not in the loaded list. This only selects what is displayed; sinif itself stays
                // as it was.
                for (int i = 0; i < list.size(); ++i)
                    if (*sinif && list.at(i).id() == **sinif) return i;
                return -1;
            },
            {.name = QStringLiteral("Sınıf (boş = tüm kreş)"), .retry = [c] { c->siniflariYenile(); },
             .leading = QStringLiteral("— Tüm Sınıflar —")});
        QObject::connect(sinifCombo, &LoadCombo::activated, sinifCombo, [c, sinif](int i) {
            // The index is checked against the list as it is at the moment of the click, since a
            // reload may have changed it. An index outside the list, such as that of the leading
            // entry, clears the choice, which means the whole nursery.
            const bool listed = c->siniflar.hasValue() && i >= 0 && i < c->siniflar.value().size();
            *sinif = listed ? std::optional<qint64>(c->siniflar.value().at(i).id()) : std::nullopt;
        });
        v->addWidget(appSecimAlani(QStringLiteral("Sınıf (boş = tüm kreş)"), sinifCombo, body));
        const AppSheetButonlari b = appSheetButonlari(body, QStringLiteral("Kaydet"), QStringLiteral("Vazgeç"));
        // Only a stored activity can be deleted, so the button is missing on a new one. Position 0
        // puts it ahead of the save and cancel buttons in their row.
        if (mevcut) {
            auto *sil = new AppActionButton(QStringLiteral("Sil"), AppActionButton::Variant::text, body);
            sil->setGlyph(Lucide::trash2, 16);
            sil->setAccentFn([](const AppThemeContext &t) { return t.colors().danger.shade500; });
            b.row->insertWidget(0, sil);
            const qint64 id = mevcut->id();
            // The coroutine lambda captures nothing and takes its values as parameters. Parameters
            // are copied into the coroutine's frame, while captures would be destroyed with the
            // temporary lambda once the coroutine is suspended.
            QObject::connect(sil, &QAbstractButton::clicked, body, [body, c, id] {
                // The activity goes with every parent's consent: asked first.
                spawnDetached([](QPointer<QWidget> guard, Ctl c, qint64 id) -> QCoro::Task<> {
                    if (!guard) co_return;
                    const bool evet = co_await appSilOnay(guard, QStringLiteral("aktivite"));
                    if (!evet) co_return;
                    // After a yes the deletion goes ahead even if the form has been closed
                    // meanwhile, because it needs only the controller and the id.
                    const bool silindi = co_await c->sil(id);
                    // The form is checked again, as it may have gone during the wait. A failed
                    // deletion leaves it open.
                    if (silindi && guard) AdaptiveModal::close(guard);
                }(QPointer<QWidget>(body), c, id), kLog);
            });
        }
        v->addLayout(b.row);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        // Checks the name, then the fee, then whether a save is running, and returns at the first
        // that fails with the form and its entries kept. With body as the connection's context the
        // handler cannot run after the form is deleted, so the copied raw pointers hold.
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            const QString adT = ad->text().trimmed();
            if (adT.isEmpty()) {
                AppToast::error(QStringLiteral("Aktivite adı zorunludur"));
                return;
            }
            // Stays without a value when the field is blank, so clearing the fee of an existing
            // activity sends no fee, not a fee of 0.
            std::optional<double> ucretDegeri;
            if (!ucret->text().trimmed().isEmpty()) {
                const auto r = AppInput::money(ucret->text().trimmed());
                // Shows the parser's message under the field; the return below is what stops the
                // save.
                if (auto *f = qobject_cast<AppFormTextField *>(ucretAlani)) f->validate();
                if (!r.ok()) return;
                ucretDegeri = r.value;
            }
            // The seconds are appended here, so a picked "10:30" is sent as "10:30:00".
            const std::optional<QString> saatDegeri = saat->isEmpty() ? std::nullopt : std::optional<QString>(*saat + QStringLiteral(":00"));
            // A second click during a running save is dropped; without this it would start another
            // save of the same form.
            if (c->kaydetme.peekBusy()) return;
            // The id decides between the two cases: none for a new activity, the existing one for
            // a change. The picks are read through their shared pointers only now, so the last
            // choice counts.
            KresAktiviteIzinController::AktiviteGirdisi g{.id = mevcut ? std::optional<qint64>(mevcut->id()) : std::nullopt,
                                                          .ad = adT,
                                                          .aciklama = appIstege(aciklama->text()),
                                                          .tarih = *tarih,
                                                          .saat = saatDegeri,
                                                          .konum = appIstege(konum->text()),
                                                          .ucret = ucretDegeri,
                                                          .sonOnayTarihi = *sonOnay,
                                                          .sinifId = *sinif};
            // This handler is no coroutine and cannot wait for the result, so the save task is
            // handed on together with the form and its buttons.
            appFormuKaydet(body, b, c->kaydet(std::move(g)), kLog);
        });
        return body;
    });
}
