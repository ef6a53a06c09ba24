/*
 * Lists the children's development reports with a filter by child, and opens a modal form to write
 * or edit one. The controller holds the reports, the children and the chosen child; the count
 * cards, filter and list read them reactively, so a filter choice goes to cocukSec and the widgets
 * follow the state. The form has no class of its own: raporFormu builds it from widgets and a few
 * shared values that its callbacks capture. Nothing reaches the controller until the save button
 * has checked the child and the title.
 */
#include "app/modules/kres/views/yonetim/kres_gelisim_raporu_view.h"

#include "app/core/format/app_format.h"
#include "app/core/page/load_combo.h"
#include "app/core/page/load_region.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/sarma_satir.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_pick_field.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_stat_card.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "app/modules/kres/controllers/kres_gelisim_controller.h"
#include "app/modules/kres/widgets/finans/finans_kit.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_kayit_kit.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/reactive/di.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"
#include "platform/reactive/rx.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/components/app_action_button.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <array>

using Ctl = std::shared_ptr<KresGelisimController>;

namespace {

const QString kLog = QStringLiteral("kres.gelisim");
using Puanlar = std::array<std::optional<int>, 5>;
// The position here is the index into Puanlar, so 0 is "Dil" and 4 is "Öz Bakım". raporFormu fills
// and reads the scores in this same order; moving a name without changing both places would store
// scores under the wrong area. The names are UTF-8 bytes and need fromUtf8 before display.
const std::array<const char *, 5> kAlanlar{"Dil", "Sosyal", "Motor", "Bilişsel", "Öz Bakım"};

// Formats with a fixed Turkish locale, so the system language has no effect: 5 March 2026 reads "5
// Mar 2026".
QString kisaTarih(const QDateTime &d)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(d.date(), QStringLiteral("d MMM yyyy"));
}

QWidget *raporSatiri(Ctl c, const GelisimRapor &r)
{
    auto *inner = new QWidget;
    auto *row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppGap::sm());
    row->addWidget(appIkonKutusu(Lucide::fileText, [](const AppThemeContext &t) { return t.colors().primary.shade500; }, 44, inner), 0, Qt::AlignTop);
    auto *col = new QVBoxLayout;
    col->setSpacing(AppGap::xxs());
    col->addWidget(appMetin(r.baslik(), [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700); }, false, inner));
    auto *chips = new SarmaSatir(6, inner);
    // The badges take a finished colour, so the theme is read once here while the row is built.
    // The icons and the title get functions instead, which look the colour or style up from the
    // theme they are given.
    const AppThemeContext t(inner);
    chips->add(new AppStatusBadge(r.cocukFullName(), t.colors().info.shade500, chips));
    // The term is optional: both an absent and an empty one leave the badge out instead of showing
    // a blank one.
    if (r.donem() && !r.donem()->isEmpty()) chips->add(new AppStatusBadge(*r.donem(), t.colors().warning.shade500, chips));
    chips->add(new AppStatusBadge(kisaTarih(r.tarih()), t.colors().textSecondary, chips));
    col->addWidget(chips);
    if (!r.paylasanFullName().isEmpty()) col->addWidget(appIkincilMetin(QStringLiteral("Paylaşan: ") + r.paylasanFullName(), inner));
    row->addLayout(col, 1);
    row->addWidget(new GlyphIcon(Lucide::chevronRight, 16, [](const AppThemeContext &t) { return t.colors().textTertiary; }, inner),
                   0, Qt::AlignVCenter);
    // The guard turns null with the row's content, so the tap handler never opens a form on a
    // destroyed widget. The report is captured by value, as r only refers to an element of the
    // list being shown.
    QPointer<QWidget> ctx(inner);
    auto *card = new KresCard(inner, {AppGap::sm(), AppGap::sm(), AppGap::sm(), AppGap::sm()}, [ctx, c, r] {
        if (ctx) KresGelisimRaporuYonetimView::raporFormu(ctx, c, r);
    });
    card->setObjectName(QStringLiteral("gelisimRaporu"));
    card->setAccessibleName(r.baslik());
    return card;
}

// Works in two layers: the outer region builds anew when the list of children changes, the inner
// Reactive when the chosen child does. Choosing a child therefore redraws the chips without going
// through the load states again.
QWidget *cocukFiltresi(Ctl c)
{
    LoadViews views;
    views.retry = [c] { c->cocuklariYenile(); };
    views.errorTitle = QStringLiteral("Çocuklar yüklenemedi");
    views.empty = [] { return appIkincilMetin(QStringLiteral("Kayıtlı çocuk yok")); };
    return LoadRegion::of<QList<CocukModel>>(nullptr, c->cocuklar, [c](const QList<CocukModel> &list) -> QWidget * {
        return new Reactive(nullptr, [c, list](Reactive &r) {
            // This tracked read is what ties the chips to the selection. The chips themselves work
            // with text keys: child 12 has the key "12", and the empty key stands for all
            // children, which is stored as no value.
            const std::optional<qint64> secili = c->seciliCocukId();
            QList<AppSecenek> items{{QString(), QStringLiteral("Tüm Çocuklar")}};
            for (const auto &k : list) items.append({QString::number(k.id()), k.fullName()});
            r.set(appFiltreCipleri(items, secili ? QString::number(*secili) : QString(), [c](const QString &key) {
                c->cocukSec(key.isEmpty() ? std::nullopt : std::optional<qint64>(key.toLongLong()));
            }));
        });
    }, std::move(views));
}

QWidget *govde(Ctl c)
{
    ScrollColumn body = makeScrollColumn(AppGap::smMd());
    QWidget *content = body.content;
    QVBoxLayout *col = body.column;
    // Both cards start with an empty value, and the effect below fills them in. It sits on the
    // grid that holds them and runs again as either list changes.
    auto *rapor = new AppStatCard(QStringLiteral("Rapor"), QString(), Lucide::fileText,
                                     [](const AppThemeContext &t) { return t.colors().primary.shade500; });
    rapor->setObjectName(QStringLiteral("gelisimRaporSayisi"));
    auto *cocuk = new AppStatCard(QStringLiteral("Çocuk"), QString(), Lucide::baby,
                                     [](const AppThemeContext &t) { return t.colors().info.shade500; });
    cocuk->setObjectName(QStringLiteral("gelisimCocukSayisi"));
    auto *grid = new AppStatGrid({rapor, cocuk}, content);
    // A count not loaded reads "–", never 0.
    effect(grid, [c, rapor, cocuk] {
        // hasValue separates the two cases: a list that did load but holds nothing still reads
        // "0".
        rapor->setValue(c->raporlar.hasValue() ? QString::number(c->raporlar.value().size()) : QStringLiteral("–"));
        cocuk->setValue(c->cocuklar.hasValue() ? QString::number(c->cocuklar.value().size()) : QStringLiteral("–"));
    });
    col->addWidget(grid);
    col->addWidget(appSabitYukseklik(cocukFiltresi(c)));
    LoadViews views;
    // This retry covers the page's reports, while the filter above has its own for the children,
    // so one can fail and be loaded again while the other stays usable.
    views.retry = [c] { c->retry(); };
    views.errorTitle = QStringLiteral("Raporlar yüklenemedi");
    views.emptyTitle = QStringLiteral("Henüz rapor yok");
    auto *liste = LoadRegion::of<QList<GelisimRapor>>(nullptr, c->raporlar, [c](const QList<GelisimRapor> &list) -> QWidget * {
        auto *w = new QWidget;
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        for (const auto &r : list) v->addWidget(raporSatiri(c, r));
        return w;
    }, std::move(views));
    col->addWidget(new FinansSectionCard(std::nullopt, std::nullopt, liste, content));
    return appListeSonu(body);
}

// Draws one area's label and its five score chips. All five rows share the same Rx, which holds
// every score, and the shared pointer keeps it alive as long as a row or the save handler needs
// it.
QWidget *puanSatiri(int alan, std::shared_ptr<Rx<Puanlar>> puanlar, QWidget *parent)
{
    return new Reactive(parent, [alan, puanlar](Reactive &r) {
        // Reading the Rx by calling it subscribes this row, so the chips are redrawn after a tap
        // without any further wiring.
        const std::optional<int> secili = (*puanlar)()[size_t(alan)];
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(AppGap::xxsXs());
        auto *w = new QWidget;
        w->setLayout(row);
        auto *label = appIkincilMetin(QString::fromUtf8(kAlanlar[size_t(alan)]), w);
        label->setFixedWidth(90);
        row->addWidget(label);
        for (int n = 1; n <= 5; ++n) {
            // Comparing an optional with a number is false when it is empty, so an area without a
            // score shows no chip as chosen. With 3 stored only chip 3 is on; tapping 4 stores 4,
            // and tapping 3 empties the score.
            auto *chip = new AppFilterChip(QString::number(n), secili == n, [puanlar, alan, n] {
                puanlar->update([&](Puanlar &p) {
                    // The chosen score again clears it.
                    p[size_t(alan)] = p[size_t(alan)] == n ? std::nullopt : std::optional<int>(n);
                });
            }, w);
            chip->setAccessibleName(QString::fromUtf8(kAlanlar[size_t(alan)]) + QStringLiteral(" ") + QString::number(n));
            row->addWidget(chip);
        }
        row->addStretch();
        r.set(w);
    });
}

} // namespace

KresGelisimRaporuYonetimView::KresGelisimRaporuYonetimView(QWidget *parent)
    : KresGelisimRaporuYonetimView(Di::findShared<KresGelisimController>(), parent)
{
}

// The body receives a copy of c, and the move into m_c comes later, because the base class is
// initialised before the members. The move must stay in the member's initialiser, or the body
// would get an empty pointer.
KresGelisimRaporuYonetimView::KresGelisimRaporuYonetimView(Ctl c, QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Gelişim Raporları"),
                        .subtitle = QStringLiteral("Çocuk gelişim takibi ve raporları"),
                        .body = govde(c),
                        .fab = new AppFab(Lucide::plus, QStringLiteral("Rapor Oluştur"), {})},
                       parent),
      m_c(std::move(c))
{
    setObjectName(QStringLiteral("kresGelisimRaporuView"));
    auto ctl = m_c;
    // Supplies the action for the add button, which was created with an empty callback. No report
    // is passed, so the form opens for a new one.
    appSayfaKisayollari(this, fab(), [this, ctl] { raporFormu(this, ctl, std::nullopt); }, [ctl] { ctl->retry(); });
}

// Serves both cases: without mevcut the form creates a report, with it the fields start from that
// report and its id goes along on saving.
void KresGelisimRaporuYonetimView::raporFormu(QWidget *context, Ctl c, const std::optional<GelisimRapor> &mevcut)
{
    const QString title = mevcut ? QStringLiteral("Raporu Düzenle") : QStringLiteral("Rapor Oluştur");
    AdaptiveModal::open(context, title, [c, mevcut](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("gelisimFormu"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        // The chosen values live in shared pointers because the callbacks outlast this builder
        // function. A new report starts with the child chosen in the page's filter, or with none
        // when the filter shows all children; peek reads that once without following it.
        auto cocuk = std::make_shared<std::optional<qint64>>(mevcut ? std::optional<qint64>(mevcut->cocukId()) : c->seciliCocukId.peek());
        // A report whose date is missing or invalid starts from today, so the date field gets a
        // valid day in every case.
        auto tarih = std::make_shared<QDate>(mevcut && mevcut->tarih().isValid() ? mevcut->tarih().date() : QDate::currentDate());
        // Narrows a stored score to the int the chips compare with, and keeps a missing score
        // missing instead of turning it into 0.
        const auto puan = [](std::optional<qint64> p) { return p ? std::optional<int>(int(*p)) : std::nullopt; };
        auto puanlar = std::make_shared<Rx<Puanlar>>(mevcut ? Puanlar{puan(mevcut->dil()), puan(mevcut->sosyal()), puan(mevcut->motor()),
                                                                      puan(mevcut->bilissel()), puan(mevcut->ozbakim())}
                                                            : Puanlar{});
        // The four text controllers are children of body and go away with it. The save handler may
        // hold them as plain pointers because its connection also ends with body.
        auto *baslik = new TextEditingController(mevcut ? mevcut->baslik() : QString(), body);
        auto *donem = new TextEditingController(mevcut ? mevcut->donem().value_or(QString()) : QString(), body);
        auto *yorum = new TextEditingController(mevcut ? mevcut->genelYorum().value_or(QString()) : QString(), body);
        auto *oneriler = new TextEditingController(mevcut ? mevcut->oneriler().value_or(QString()) : QString(), body);
        // The picker keeps no choice of its own here: it asks for the current child through the
        // first callback and writes a new one through the second, so the save handler sees the
        // latest choice in the shared value.
        auto *secici = KayitKit::yukluCocukSecici(
            c->cocuklar, QStringLiteral("Çocuk *"), [cocuk] { return *cocuk; }, [cocuk](const CocukModel &m) { *cocuk = m.id(); },
            [c] { c->cocuklariYenile(); });
        v->addWidget(appSecimAlani(QStringLiteral("Çocuk *"), secici, body));
        v->addWidget(appMetinAlani(baslik, QStringLiteral("Rapor Başlığı *"), body, Qt::ImhNone, QStringLiteral("örn. 2026 Bahar Dönemi Gelişim Raporu")));
        auto *row = new QHBoxLayout;
        row->setSpacing(AppGap::xs());
        row->addWidget(appMetinAlani(donem, QStringLiteral("Dönem"), body, Qt::ImhNone, QStringLiteral("2025-2026 Güz")), 1);
        row->addWidget(new AppDateField(QStringLiteral("Tarih"), *tarih, QDate(2020, 1, 1), QDate::currentDate().addDays(365),
                                      [tarih](QDate d) { *tarih = d; }, body),
                       1);
        v->addLayout(row);
        v->addWidget(appMetin(QStringLiteral("Puanlama (1-5)"), [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700); }, false, body));
        // The bound must equal the size of Puanlar and kAlanlar, as the index goes into both
        // arrays unchecked.
        for (int alan = 0; alan < 5; ++alan) v->addWidget(puanSatiri(alan, puanlar, body));
        v->addWidget(appCokSatirliAlan(yorum, QStringLiteral("Genel Yorum"), 3, body));
        v->addWidget(appCokSatirliAlan(oneriler, QStringLiteral("Öneriler"), 3, body));
        const AppSheetButonlari b = appSheetButonlari(body, QStringLiteral("Kaydet"), QStringLiteral("Vazgeç"));
        v->addLayout(b.row);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        // Captures everything by value: the shared pointers still lead to the current choices,
        // while mevcut is the report as it was when the form opened.
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            if (!*cocuk) {
                AppToast::error(QStringLiteral("Çocuk seçmelisiniz"), {.title = QStringLiteral("Hata")});
                return;
            }
            const QString baslikT = baslik->text().trimmed();
            if (baslikT.isEmpty()) {
                AppToast::error(QStringLiteral("Başlık zorunludur"), {.title = QStringLiteral("Hata")});
                return;
            }
            // A second press while a save is still running is dropped here, so one form can't send
            // the same report twice.
            if (c->kaydetme.peekBusy()) return;
            const Puanlar p = puanlar->peek();
            // An empty id marks a new report. The double star on cocuk goes through the shared
            // pointer and then the optional, which is allowed only because the first check has
            // ruled out an empty one. Areas without a score are sent as no value.
            KresGelisimController::RaporGirdisi g{.id = mevcut ? std::optional<qint64>(mevcut->id()) : std::nullopt,
                                                  .cocukId = **cocuk,
                                                  .tarih = *tarih,
                                                  .baslik = baslikT,
                                                  .donem = appIstege(donem->text()),
                                                  .dil = p[0],
                                                  .sosyal = p[1],
                                                  .motor = p[2],
                                                  .bilissel = p[3],
                                                  .ozbakim = p[4],
                                                  .genelYorum = appIstege(yorum->text()),
                                                  .oneriler = appIstege(oneriler->text())};
            appFormuKaydet(body, b, c->kaydet(std::move(g)), kLog);
        });
        return body;
    });
}
