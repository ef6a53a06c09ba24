/*
 * Builds the attendance page as one body that follows the controller's mode: a class's marks for a
 * day, a monthly report, or the parents' leave notices. The controller holds the shared state
 * (mode, date, class, loaded data, unsaved marks); the widgets read it inside Reactive and effect
 * blocks and send presses back to it. Changing the mode, the date or the class first passes
 * kayipOnayi, which asks only when there are unsaved marks. Questions and saves run as detached
 * coroutines, so a widget needed after a co_await is held in a QPointer and checked again.
 */
#include "app/modules/kres/views/yonetim/kres_devamsizlik_view.h"

#include "app/core/page/load_combo.h"
#include "app/core/page/load_notice.h"
#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/sarma_satir.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_components.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_stat_card.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/core/ui/kit/app_tarih_sec.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "app/modules/kres/controllers/kres_devamsizlik_controller.h"
#include "app/modules/kres/widgets/finans/finans_kit.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_devam_listesi.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/app_action_button.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/reactive/di.h"

#include <QCoroTask>
#include <QDate>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

using C = KresDevamsizlikController;
using Ctl = std::shared_ptr<KresDevamsizlikController>;

namespace {

const QString kLog = QStringLiteral("kres.devamsizlik");

// Gives a function from theme to colour rather than a fixed colour, so the holder can ask again
// with the theme in force. "gec" and "hasta" share the warning tone. A code not listed here, an
// empty one included, falls through to the muted text colour.
AppStil::ColorFn durumRengi(const QString &kod)
{
    if (kod == QLatin1String("var")) return [](const AppThemeContext &t) { return t.colors().success.shade500; };
    if (kod == QLatin1String("gec") || kod == QLatin1String("hasta"))
        return [](const AppThemeContext &t) { return t.colors().warning.shade500; };
    if (kod == QLatin1String("izinli")) return [](const AppThemeContext &t) { return t.colors().info.shade500; };
    if (kod == QLatin1String("yok")) return [](const AppThemeContext &t) { return t.colors().danger.shade500; };
    return [](const AppThemeContext &t) { return t.colors().textTertiary; };
}

// Runs `then` when the unsaved-marks guard allows.
void korumali(QWidget *context, Ctl c, std::function<void()> then)
{
    // The coroutine lambda captures nothing and receives everything as parameters. Parameters are
    // copied into the coroutine's frame, while captures would die with the temporary lambda at the
    // first suspension.
    QPointer<QWidget> guard(context);
    spawnDetached([](QPointer<QWidget> guard, Ctl c, std::function<void()> then) -> QCoro::Task<> {
        if (!guard) co_return;
        const bool evet = co_await KresDevamsizlikView::kayipOnayi(guard, c);
        // The widget may be deleted while the question is open, so it is checked again after the
        // wait. If it is gone, `then` does not run even on a yes, because callers pass steps that
        // belong to that widget's page.
        if (evet && guard) then();
    }(guard, std::move(c), std::move(then)), kLog);
}

// ---- the mode bar ----------------------------------------------------------------------

QWidget *modCubugu(Ctl c)
{
    // The mode and the unread count are read inside the builder, so a change of either redraws the
    // whole bar: the filled button moves and the badge appears, changes or goes.
    return new Reactive(nullptr, [c](Reactive &r) {
        const QString mod = c->mod();
        const qint64 okunmamis = c->izinOkunmamisSayisi();
        auto *row = new QHBoxLayout;
        row->setSpacing(AppGap::xs());
        // The order here is the order on screen. The code in the middle is what modDegistir
        // receives and what decides which button is drawn filled, so label and code must stay
        // paired.
        const QList<std::tuple<QString, QString, char32_t>> modlar{{QStringLiteral("Yoklama"), C::kYoklama, Lucide::clipboardCheck},
                                                                   {QStringLiteral("Rapor"), C::kRapor, Lucide::chartBar},
                                                                   {QStringLiteral("Veli İzinleri"), C::kIzinler, Lucide::mail}};
        for (const auto &[label, kod, icon] : modlar) {
            auto *b = new AppActionButton(label, kod == mod ? AppActionButton::Variant::filled : AppActionButton::Variant::outlined);
            b->setObjectName(QStringLiteral("devamModu"));
            b->setGlyph(icon, 16);
            b->setExpanding(true);
            b->setAccessibleName(label);
            // `kod = kod` copies the code into the handler. The loop's names refer into `modlar`,
            // a local list that is gone once the builder returns, long before a press.
            QObject::connect(b, &QAbstractButton::clicked, b, [b, c, kod = kod] {
                korumali(b, c, [c, kod] { c->modDegistir(kod); });
            });
            auto *cell = new QHBoxLayout;
            cell->setSpacing(AppGap::xxs());
            cell->addWidget(b, 1);
            // Only the notices button carries a badge, and none is drawn at zero. With 3 unread
            // notices the cell holds the button, stretched, and a badge reading "3" beside it.
            if (kod == C::kIzinler && okunmamis > 0) {
                auto *badge = new AppStatusBadge(QString::number(okunmamis), AppThemeContext(&r).colors().danger.shade500);
                badge->setObjectName(QStringLiteral("izinRozeti"));
                badge->setAccessibleName(QString::number(okunmamis) + QStringLiteral(" okunmamış bildirim"));
                cell->addWidget(badge);
            }
            row->addLayout(cell, 1);
        }
        auto *w = appSatirKutusu(row);
        row->setContentsMargins(AppGap::sm(), AppGap::xxs(), AppGap::sm(), AppGap::xxs());
        // A fixed height keeps the bar from changing size when the badge comes or goes with a
        // rebuild.
        w->setFixedHeight(46);
        r.set(w);
    });
}

// ---- attendance ------------------------------------------------------------------------

QWidget *yoklamaSekmesi(Ctl c)
{
    ScrollColumn body = makeScrollColumn(AppGap::smMd());
    QWidget *content = body.content;
    QVBoxLayout *col = body.column;

    // The three cards start with an empty value; the effect below fills them and keeps them
    // current. They are therefore built once, and only their text changes when marks do.
    auto *geldi = new AppStatCard(QStringLiteral("Geldi"), QString(), Lucide::circleCheck,
                                     [](const AppThemeContext &t) { return t.colors().success.shade500; });
    geldi->setObjectName(QStringLiteral("devamGeldi"));
    auto *gelmedi = new AppStatCard(QStringLiteral("Gelmedi"), QString(), Lucide::circleX,
                                       [](const AppThemeContext &t) { return t.colors().danger.shade500; });
    gelmedi->setObjectName(QStringLiteral("devamGelmedi"));
    auto *izinli = new AppStatCard(QStringLiteral("İzinli"), QString(), Lucide::calendarX,
                                      [](const AppThemeContext &t) { return t.colors().info.shade500; });
    izinli->setObjectName(QStringLiteral("devamIzinli"));
    auto *grid = new AppStatGrid({geldi, gelmedi, izinli}, content);
    // A day that did not load reads "–", never 0.
    effect(grid, [c, geldi, gelmedi, izinli] {
        // One flag decides for the three cards, so they never mix numbers with dashes. The first
        // card also shows the size of the class: 18 children present out of 22 reads "18 / 22",
        // while the other two show a bare count.
        const bool yuklu = c->gun.hasValue();
        const QString yok = QStringLiteral("–");
        geldi->setValue(yuklu ? QString::number(c->gelenSayisi()) + QStringLiteral(" / ") + QString::number(c->cocuklar().size()) : yok);
        gelmedi->setValue(yuklu ? QString::number(c->gelmeyenSayisi()) : yok);
        izinli->setValue(yuklu ? QString::number(c->izinliSayisi()) : yok);
    });
    col->addWidget(grid);
    // The parents' leave notices load with the day and show in their own mode: their failure
    // shows here too.
    col->addWidget(LoadNotice::banner(content, {{c->izinler, QStringLiteral("İzinler yüklenemedi"),
                                                 [c] { c->spawn(c->izinleriYukle()); }}}));

    // The day: a tap opens the calendar; another day drops unsaved marks only when allowed.
    col->addWidget(new Reactive(content, [c](Reactive &r) {
        // The date is read inside the Reactive, so choosing another day rebuilds the card with the
        // new text and the new accessible name.
        const QString gosterilen = c->tarihGoster();
        auto *row = new QHBoxLayout;
        row->setSpacing(AppGap::xsSm());
        auto *inner = appSatirKutusu(row);
        row->addWidget(appIkonKutusu(Lucide::calendar, [](const AppThemeContext &t) { return t.colors().primary.shade500; }, 32, inner));
        row->addWidget(appMetin(gosterilen, [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(600); }, false, inner), 1);
        // The calendar and the question hang on the Reactive, not on the card. The card is
        // replaced when the date changes, while the Reactive stays for as long as the tab does.
        QPointer<QWidget> ctx(&r);
        auto *card = new KresCard(inner, {AppGap::sm(), AppGap::xsSm(), AppGap::sm(), AppGap::xsSm()}, [ctx, c] {
            if (!ctx) return;
            // `peek` reads the chosen day at the moment of the tap, without tying anything to it.
            // The calendar runs from 1 January 2024 to 30 days ahead, so absences can be marked in
            // advance: on 10 March the last day offered is 9 April.
            appTarihSec(ctx, c->seciliTarih.peek(), QDate(2024, 1, 1), QDate::currentDate().addDays(30), [ctx, c](QDate d) {
                if (ctx) korumali(ctx, c, [c, d] { c->tarihSec(d); });
            }, QStringLiteral("Tarih seçin"));
        });
        card->setObjectName(QStringLiteral("devamTarih"));
        card->setAccessibleName(gosterilen);
        r.set(card);
    }));

    // The class picker follows the class list's load: its failure says so and offers a retry.
    auto *sinifSecici = LoadCombo::of<SinifModel>(
        nullptr, c->siniflar,
        [](const SinifModel &s) { return s.ad().isEmpty() ? QStringLiteral("Sınıf") : s.ad(); },
        [c](const QList<SinifModel> &list) {
            // Finds the row of the chosen class by id, as positions may differ after a reload.
            // With no class chosen the loop does not run, and -1 leaves the picker on its
            // placeholder; a chosen class that is no longer listed gives -1 too.
            const std::optional<qint64> secili = c->seciliSinifId();
            for (int i = 0; secili && i < list.size(); ++i)
                if (list.at(i).id() == *secili) return i;
            return -1;
        },
        {.name = QStringLiteral("Sınıf"), .retry = [c] { c->siniflariYenile(); }, .emptyText = QStringLiteral("Sınıf yok")});
    sinifSecici->setObjectName(QStringLiteral("devamSinif"));
    sinifSecici->combo()->setPlaceholderText(QStringLiteral("Sınıf seçin (yoklama sınıf bazında)"));
    QPointer<LoadCombo> secici(sinifSecici);
    QObject::connect(sinifSecici, &LoadCombo::activated, sinifSecici, [c, secici](int index) {
        // The index is looked up in the list as the controller holds it now. When the list is not
        // loaded, an empty one stands in, so the range check below rejects any index.
        const QList<SinifModel> list = c->siniflar.valueOr().value_or(QList<SinifModel>());
        if (index < 0 || index >= list.size()) return;
        const qint64 id = list.at(index).id();
        // Picking the class already chosen changes nothing, so it returns before the question
        // about unsaved marks could come up.
        if (c->seciliSinifId.peek() == std::optional<qint64>(id)) return;
        QPointer<QWidget> guard(secici.data());
        spawnDetached([](QPointer<QWidget> guard, QPointer<LoadCombo> secici, Ctl c, qint64 id) -> QCoro::Task<> {
            bool evet = false;
            // Without the picker there is nothing to hang the question on. `evet` then stays
            // false, the class is not changed, and the refusal path ends at its own check.
            if (guard)
                evet = co_await KresDevamsizlikView::kayipOnayi(guard, c);
            if (evet) {
                c->sinifSec(id);
                co_return;
            }
            // Refused: the picker shows the class whose marks are kept.
            if (!secici) co_return;
            // The list is read again because it may have been reloaded while the question was
            // open; an index found before the wait could point at another class.
            const QList<SinifModel> list = c->siniflar.valueOr().value_or(QList<SinifModel>());
            int onceki = -1;
            // Looks for the class the controller still holds. If none was chosen before, nothing
            // matches and `onceki` stays -1, which takes the picker back to its placeholder. For
            // example, with classes 4, 7, 9 and class 7 kept, the index set is 1.
            for (int i = 0; i < list.size(); ++i)
                if (std::optional<qint64>(list.at(i).id()) == c->seciliSinifId.peek()) onceki = i;
            secici->combo()->setCurrentIndex(onceki);
        }(guard, secici, c, id), kLog);
    });
    col->addWidget(appSecimAlani(QStringLiteral("Sınıf"), sinifSecici, content));

    // One button per status style the controller knows, so a status added there gets its button
    // here without a change. Its icon comes from the list widget and its accent from durumRengi,
    // which needs a case for a new code or shows it muted.
    auto *hizli = new SarmaSatir(8);
    for (const auto &s : C::durumStilleri()) {
        auto *b = new AppActionButton(QStringLiteral("Hepsi ") + s.etiket, AppActionButton::Variant::outlined, hizli);
        b->setObjectName(QStringLiteral("hepsiCipi"));
        b->setGlyph(KresDevamListesi::durumIkonu(s.kod), 16);
        b->setAccentFn(durumRengi(s.kod));
        // The code is copied into `k`, as `s` only refers to the loop's element. The press marks
        // the day through the controller alone; the cards above follow by reading the controller.
        QObject::connect(b, &QAbstractButton::clicked, b, [c, k = s.kod] { c->hepsiSec(k); });
        hizli->add(b);
    }
    col->addWidget(new FinansSectionCard(QStringLiteral("Hızlı İşlem"), Lucide::sparkles, hizli, content));

    // LoadViews says what the region shows when there are no rows to draw: a failed load gets the
    // title and the retry, a class without children gets the empty state. The two stay distinct so
    // that a failure is not taken for an empty class.
    LoadViews views;
    views.retry = [c] { c->spawn(c->yoklamaYukle()); };
    views.errorTitle = QStringLiteral("Yoklama yüklenemedi");
    views.empty = [] {
        auto *e = new AppEmptyState(Lucide::users, QStringLiteral("Bu sınıfa kayıtlı çocuk yok"),
                                    QStringLiteral("Çocuk eklendikten sonra yoklama alabilirsiniz."));
        e->setObjectName(QStringLiteral("devamBos"));
        return e;
    };
    // Only the rows are handed to the list, next to the controller that takes the marks. `views`
    // is moved in because nothing uses it afterwards.
    col->addWidget(LoadRegion::of<DevamGunu>(content, c->gun, [c](const DevamGunu &g) -> QWidget * {
        // Painted rows: a day of any size costs the rows on screen.
        return new KresDevamListesi(c, g.satirlar);
    }, std::move(views)));
    return appTamSayfa(appListeSonu(body));
}

// ---- the report ------------------------------------------------------------------------

QWidget *raporSekmesi(Ctl c)
{
    ScrollColumn body = makeScrollColumn(AppGap::smMd());
    QWidget *content = body.content;
    QVBoxLayout *col = body.column;
    // The month is passed as its first day. `peek` matters here: this function runs inside govde's
    // Reactive, and a tracked read would rebuild the whole tab whenever the month changed. A tap
    // on March 2025 arrives as 1 March and goes on as raporDonem(3, 2025), month first.
    auto *ay = new AppMonthStrip(QDate(c->raporYil.peek(), c->raporAy.peek(), 1), [c](QDate d) { c->raporDonem(d.month(), d.year()); }, {},
                                 content);
    ay->setObjectName(QStringLiteral("raporAy"));
    // Keeps the strip in step with the controller's period, also when the period is changed by
    // something other than the strip. These reads are tracked, but only this effect reruns.
    effect(ay, [ay, c] { ay->setMonth(QDate(c->raporYil(), c->raporAy(), 1)); });
    col->addWidget(ay);
    LoadViews views;
    views.retry = [c] { c->spawn(c->raporYukle()); };
    views.errorTitle = QStringLiteral("Rapor yüklenemedi");
    // The builder takes nothing from the controller: the totals and the rows come from the one
    // loaded report, so they cannot show different months.
    col->addWidget(LoadRegion::of<DevamRaporu>(content, c->rapor, [](const DevamRaporu &rapor) -> QWidget * {
        auto *w = new QWidget;
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        // Makes one card and names it, so the four calls below differ only in their data. The
        // colour function is taken by value and moved on into the card.
        const auto kart = [](const char *name, const QString &label, const QString &value, char32_t icon, AppStil::ColorFn color) {
            auto *card = new AppStatCard(label, value, icon, std::move(color));
            card->setObjectName(QString::fromUtf8(name));
            return card;
        };
        // The average is already a percentage; it is only rounded to a whole number here, so 87.5
        // becomes 88. The sign goes in front, as Turkish writes it: "%88".
        v->addWidget(new AppStatGrid(
            {kart("raporGeldi", QStringLiteral("Toplam Geldi"), QString::number(rapor.toplamGeldi), Lucide::circleCheck,
                  [](const AppThemeContext &t) { return t.colors().success.shade500; }),
             kart("raporGelmedi", QStringLiteral("Gelmedi"), QString::number(rapor.toplamGelmedi), Lucide::circleX,
                  [](const AppThemeContext &t) { return t.colors().danger.shade500; }),
             kart("raporIzinli", QStringLiteral("İzinli"), QString::number(rapor.toplamIzinli), Lucide::calendarX,
                  [](const AppThemeContext &t) { return t.colors().info.shade500; }),
             kart("raporOrtalama", QStringLiteral("Ortalama"), QStringLiteral("%") + QString::number(std::lround(rapor.ortalamaOran)),
                  Lucide::chartPie, [](const AppThemeContext &t) { return t.colors().primary.shade500; })}));
        // A month without rows still shows the cards above, with the report's own totals; only the
        // list is replaced by this message.
        if (rapor.satirlar.isEmpty()) {
            auto *e = new AppEmptyState(Lucide::chartBar, QStringLiteral("Veri yok"),
                                        QStringLiteral("Bu ay için kaydedilmiş yoklama bulunamadı."));
            e->setObjectName(QStringLiteral("raporBos"));
            v->addWidget(e);
        }
        // Painted cards: a nursery of any size costs the cards on screen.
        if (!rapor.satirlar.isEmpty()) v->addWidget(new KresDevamRaporListesi(rapor.satirlar));
        return w;
    }, std::move(views)));
    return appTamSayfa(appListeSonu(body));
}

// ---- the notices -----------------------------------------------------------------------

QString sebepEtiketi(const QString &sebep)
{
    // Turns the stored reason into its label. An unknown or empty reason reads "İzin", so a reason
    // added elsewhere still shows a sensible word until it is listed here.
    if (sebep == QLatin1String("hastalik")) return QStringLiteral("Hastalık");
    if (sebep == QLatin1String("tatil")) return QStringLiteral("Tatil");
    if (sebep == QLatin1String("diger")) return QStringLiteral("Diğer");
    return QStringLiteral("İzin");
}

// Draws one notice as a card. The state picks the colour, the badge and whether there is a button:
// "bildirildi" is waiting, "iptal" is withdrawn, and any other state is drawn as read.
QWidget *izinKarti(Ctl c, const VeliIzinBildirim &b)
{
    const QString durum = b.durum();
    const bool bildirildi = durum == QLatin1String("bildirildi");
    const bool iptal = durum == QLatin1String("iptal");
    // Each lambda has its own type, and the conditional operator needs a common one, hence the
    // explicit ColorFn around the three of them.
    const AppStil::ColorFn renk = bildirildi ? AppStil::ColorFn([](const AppThemeContext &t) { return t.colors().warning.shade600; })
                         : iptal    ? AppStil::ColorFn([](const AppThemeContext &t) { return t.colors().textTertiary; })
                                    : AppStil::ColorFn([](const AppThemeContext &t) { return t.colors().success.shade600; });
    // A notice may come without the child's name. The id then stands in, for example "Çocuk #42",
    // so that the card and its accessible name are not blank.
    QString ad = b.cocukFullName();
    if (ad.isEmpty()) ad = QStringLiteral("Çocuk #") + QString::number(b.cocukId());
    auto *inner = new QWidget;
    auto *col = new QVBoxLayout(inner);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppGap::xxsXs());
    auto *top = new QHBoxLayout;
    top->setSpacing(AppGap::xsSm());
    top->addWidget(appIkonKutusu(Lucide::calendarX, renk, 36, inner), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppGap::hair());
    texts->addWidget(appMetin(ad, [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700); }, false, inner));
    texts->addWidget(appIkincilMetin(C::izinTarihAralik(b) + QStringLiteral(" • ") + sebepEtiketi(b.sebep()), inner));
    top->addLayout(texts, 1);
    const QString rozet = bildirildi ? QStringLiteral("Bildirildi") : iptal ? QStringLiteral("İptal") : QStringLiteral("Okundu");
    // The badge takes a finished colour, so the function is resolved here with the card's theme,
    // whereas the icon box above was given the function itself.
    auto *badge = new AppStatusBadge(rozet, renk(AppThemeContext(inner)), inner);
    badge->setObjectName(QStringLiteral("izinDurumu"));
    top->addWidget(badge, 0, Qt::AlignTop);
    col->addLayout(top);
    if (!b.veliFullName().isEmpty()) col->addWidget(appIkincilMetin(QStringLiteral("Bildiren: ") + b.veliFullName(), inner));
    // The note may be missing or present but empty; both leave the line out. It may be long, so it
    // is the one text on the card that is told to wrap.
    if (b.aciklama() && !b.aciklama()->isEmpty()) {
        auto *not_ = appIkincilMetin(*b.aciklama(), inner);
        not_->setWrap(true);
        col->addWidget(not_);
    }
    if (bildirildi) {
        auto *row = new QHBoxLayout;
        row->addStretch();
        auto *okundu = new AppActionButton(QStringLiteral("Okundu"), AppActionButton::Variant::filled, inner);
        okundu->setObjectName(QStringLiteral("izinOkundu"));
        okundu->setGlyph(Lucide::check, 16);
        // The id is copied because `b` refers into the loaded list, which can be replaced before
        // the button is pressed.
        const qint64 id = b.id();
        // Busy is asked per id, so marking one notice leaves the buttons of the other cards
        // usable.
        effect(okundu, [okundu, c, id] { okundu->setBusy(c->isaretlenenler.busy(id)); });
        // The coroutine holds its own copy of the controller pointer, so the controller lives
        // until the call ends even if the card is removed meanwhile.
        QObject::connect(okundu, &QAbstractButton::clicked, okundu, [c, id] { spawnDetached([](Ctl c, qint64 id) -> QCoro::Task<> {
            co_await c->izinOkunduYap(id);
        }(c, id), kLog); });
        row->addWidget(okundu);
        col->addLayout(row);
    }
    auto *card = new KresCard(inner, {AppGap::smMd(), AppGap::sm(), AppGap::smMd(), AppGap::sm()});
    card->setObjectName(QStringLiteral("izinKarti"));
    card->setAccessibleName(ad);
    return card;
}

// Shows a heading with the unread count and the history switch above the list of notices. The
// heading is a Reactive of its own, so a changed count redraws that row and not this whole tab.
QWidget *izinSekmesi(Ctl c)
{
    ScrollColumn body = makeScrollColumn(AppGap::sm());
    QWidget *content = body.content;
    QVBoxLayout *col = body.column;
    col->addWidget(new Reactive(content, [c](Reactive &r) {
        const qint64 n = c->izinOkunmamisSayisi();
        const bool tumu = c->izinTumu();
        auto *row = new QHBoxLayout;
        auto *w = appSatirKutusu(row);
        // Counted only over notices that arrived: a failed or running load is no "none unread".
        auto *baslik = n > 0 ? appMetin(QString::number(n) + QStringLiteral(" okunmamış bildirim"), [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(800).withColor(t.colors().danger.shade500); }, false, w)
                             : appIkincilMetin(c->izinler.hasValue() ? QStringLiteral("Okunmamış bildirim yok") : QString(), w);
        baslik->setObjectName(QStringLiteral("izinBaslik"));
        row->addWidget(baslik, 1);
        // The chip sends the opposite of the value it was drawn with. The controller's change then
        // redraws this row, so the next press carries the new opposite.
        auto *chip = new AppFilterChip(QStringLiteral("Geçmiş dâhil"), tumu, [c, tumu] { c->izinTumuDegistir(!tumu); }, w);
        chip->setAccessibleName(QStringLiteral("Geçmiş dâhil"));
        row->addWidget(chip);
        r.set(w);
    }));
    LoadViews views;
    views.retry = [c] { c->spawn(c->izinleriYukle()); };
    views.errorTitle = QStringLiteral("İzinler yüklenemedi");
    views.empty = [c] {
        // Two different empties: with history included there is no notice at all, otherwise there
        // is none from today on, and the text points to the switch. `peek` is enough, as the text
        // is chosen when the empty state is built.
        auto *e = c->izinTumu.peek()
                      ? new AppEmptyState(Lucide::inbox, QStringLiteral("Hiç izin bildirimi yok"),
                                          QStringLiteral("Veliler izin bildirdikçe burada görünür."))
                      : new AppEmptyState(Lucide::inbox, QStringLiteral("Bekleyen izin bildirimi yok"),
                                          QStringLiteral("Bugün ve sonrası için bildirilmiş izin bulunmuyor. Geçmişi görmek için "
                                                        "\"Geçmiş dâhil\" seçeneğini açın."));
        e->setObjectName(QStringLiteral("izinBos"));
        return e;
    };
    col->addWidget(LoadRegion::of<QList<VeliIzinBildirim>>(content, c->izinler, [c](const QList<VeliIzinBildirim> &list) -> QWidget * {
        auto *w = new QWidget;
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        // Unlike the two painted lists, these are real widgets, one card per notice, because each
        // waiting notice needs its own button.
        for (const auto &b : list) v->addWidget(izinKarti(c, b));
        return w;
    }, std::move(views)));
    return appTamSayfa(appListeSonu(body));
}

// Rebuilds the page's body when the mode changes; the old tab is replaced, not hidden, so state
// worth keeping must sit in the controller. A mode that is neither notices nor report shows
// attendance.
QWidget *govde(Ctl c)
{
    return new Reactive(nullptr, [c](Reactive &r) {
        const QString mod = c->mod();
        QWidget *tab = mod == C::kIzinler ? izinSekmesi(c) : mod == C::kRapor ? raporSekmesi(c) : yoklamaSekmesi(c);
        tab->setObjectName(QStringLiteral("devamSekmesi_") + mod);
        r.set(tab);
    });
}

// Makes the page's floating save button. It is created once for the page and only hidden outside
// the attendance mode, so its busy and enabled bindings last across mode changes.
AppActionButton *kaydetButonu(Ctl c)
{
    auto *b = new AppActionButton(QStringLiteral("Yoklama Kaydet"));
    b->setObjectName(QStringLiteral("yoklamaKaydet"));
    b->setGlyph(Lucide::check, 18);
    QObject::connect(b, &QAbstractButton::clicked, b, [c] {
        spawnDetached([](Ctl c) -> QCoro::Task<> { co_await c->yoklamaKaydet(); }(c), kLog);
    });
    bindBusy(b, c->kaydetme);
    // Off, not only busy, while a save runs: a second press must not even reach the controller.
    new load_detail::Follow(b, c->kaydetme.listen([b](bool busy) { b->setEnabled(!busy); }));
    effect(b, [b, c] { b->setVisible(c->mod() == C::kYoklama); });
    return b;
}

} // namespace

// Takes the shared controller from the registry and hands it to the other constructor, which can
// also be given a controller directly.
KresDevamsizlikView::KresDevamsizlikView(QWidget *parent) : KresDevamsizlikView(Di::findShared<KresDevamsizlikController>(), parent) {}

KresDevamsizlikView::KresDevamsizlikView(Ctl c, QWidget *parent)
    : KresPageScaffold(
          [&c] {
              // Runs before the base class is constructed, when m_c does not exist yet, so the
              // parts are built from the parameter. They take copies of the pointer; the move into
              // m_c comes after the base, so `c` is still full here.
              Parts p{.title = QStringLiteral("Devamsızlık"),
                      .subtitle = QStringLiteral("Günlük yoklama ve aylık rapor"),
                      .body = govde(c),
                      .fab = kaydetButonu(c),
                      .bottom = modCubugu(c)};
              p.frame.bottomAlways = true;
              return p;
          }(),
          parent),
      m_c(std::move(c))
{
    setObjectName(QStringLiteral("kresDevamsizlikView"));
    // The desktop's pull-to-refresh reloads the mode shown (the day's unsaved marks go without asking).
    PageRefresh::katil(this, m_c);
}

QCoro::Task<bool> KresDevamsizlikView::kayipOnayi(QWidget *context, Ctl c)
{
    // Nothing unsaved means yes at once, with no dialog, so callers can put every change through
    // here at no cost to the user. Otherwise the answer is the dialog's. The marks are not touched
    // here: the step the caller runs next drops them.
    if (!c->degisti.peek()) co_return true;
    co_return co_await showConfirmDialog(context, QStringLiteral("Kaydedilmemiş yoklama"),
                                         QStringLiteral("Kaydedilmemiş yoklama değişiklikleriniz var. Atıp devam edilsin mi?"),
                                         QStringLiteral("Değişiklikleri at"), true, QStringLiteral("İptal"));
}
