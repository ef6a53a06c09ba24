/*
 * Builds the parent meetings page over a shared KresVeliGorusmeController, together with the two
 * sheets it opens. govde() lays out the counts, search field, status chips and list, whose
 * callbacks read from the controller and write back to it, so the view keeps no meeting data of
 * its own. Each meeting becomes a card through gorusmeSatiri(), and eylemler() links the card's
 * menu to durumSheet(). ekleSheet() and durumSheet() hold their unsaved input in shared state
 * captured by their handlers, check it, and pass it to a controller coroutine. Those coroutines
 * can outlast the widgets, so the code that touches a widget later goes through a QPointer.
 */
#include "app/modules/kres/views/yonetim/kres_veli_gorusme_view.h"

#include "app/core/page/load_combo.h"
#include "app/core/page/load_notice.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_pick_field.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_stat_card.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "app/modules/kres/controllers/kres_veli_gorusme_controller.h"
#include "app/modules/kres/widgets/finans/finans_kit.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/kit/app_arama_filtre.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"
#include "platform/reactive/rx.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/modules/kres/widgets/kres_kart_listesi.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/reactive/di.h"
#include "app/core/ui/components/app_action_button.h"

#include <QCoroTask>
#include <QDate>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace {

const QString kLog = QStringLiteral("kres.gorusmeler");

// Gives the tone shared by a card's tile and its status badge. Codes other than the three named
// here, unknown ones included, fall through to the warning tone, so a new status still gets a
// valid look.
KartListe::Ton durumTonu(const QString &code)
{
    using KartListe::Ton;
    if (code == QLatin1String("onaylandi")) return {Ton::bilgi};
    if (code == QLatin1String("tamamlandi")) return {Ton::basari};
    if (code == QLatin1String("iptal")) return {Ton::tehlike};
    return {Ton::uyari};
}

// A meeting: the status's tile and badge, the parent and child, the time, the notes cut short.
KartListe::Satir gorusmeSatiri(const KresVeliGorusme &g)
{
    const QString durum = g.durum();
    KartListe::Satir k;
    k.id = g.id();
    // A meeting without a subject still needs a title, so a generic word stands in for it.
    k.baslik = g.konu().value_or(QStringLiteral("Görüşme"));
    k.ikon = Lucide::calendarCheck;
    k.ikonTonu = durumTonu(durum);
    k.rozetler << KartListe::Rozet{KresVeliGorusmeController::durumAdi(durum), k.ikonTonu};
    // Only the names that are present are joined, so a meeting with a parent but no child shows "👤
    // Ayşe" with no trailing gap, and one with neither gets no line at all.
    QStringList kimler;
    if (!g.veliAdi().isEmpty()) kimler << QStringLiteral("👤 ") + g.veliAdi();
    if (!g.cocukAdi().isEmpty()) kimler << QStringLiteral("👶 ") + g.cocukAdi();
    if (!kimler.isEmpty()) k.altlar << kimler.join(QStringLiteral("  "));
    // The time is shown only along with a date; a meeting without a date gets no line, even if it
    // has a time.
    if (g.tarih()) k.altlar << *g.tarih() + QLatin1Char(' ') + g.saat();
    if (!g.notlar().isEmpty()) {
        KartListe::Ek e;
        e.satirlar << KayitKit::kisaMetin(g.notlar());
        e.cerceve = false;
        k.ek = e;
    }
    // eylemler() gives its menu entry this same label; change the two together.
    k.menuAdlari << QStringLiteral("Durum Değiştir");
    return k;
}

// Supplies the card menu. The row carries only display data, so the meeting is looked up again by
// id when the menu is asked for, and the sheet starts from the status the controller holds at that
// moment. If the filtered list no longer has the id, the menu comes back empty. ctx is a QPointer
// because an entry may be triggered after the page content is gone.
KartListesi::Eylemler eylemler(std::shared_ptr<KresVeliGorusmeController> c, QPointer<QWidget> ctx)
{
    KartListesi::Eylemler e;
    e.menu = [c, ctx](const KartListe::Satir &k) {
        QList<KartListe::Girdi> out;
        for (const KresVeliGorusme &g : c->gorusmelerFiltrelenmis())
            if (g.id() == k.id) {
                const QString durum = g.durum();
                out << KartListe::Girdi{QStringLiteral("Durum Değiştir"),
                                        [ctx, c, id = k.id, durum] { if (ctx) KresVeliGorusmeView::durumSheet(ctx, c, id, durum); }};
                break;
            }
        return out;
    };
    return e;
}

// Handed to the list as a function, not as a widget, so each call makes a new one.
QWidget *bosDurum()
{
    auto *e = new KresEmptyState(Lucide::calendar, QStringLiteral("Görüşme yok"),
                                 QStringLiteral("Yeni görüşme planlamak için FAB'ı kullanın."));
    e->setObjectName(QStringLiteral("gorusmeBos"));
    return e;
}

QWidget *govde(std::shared_ptr<KresVeliGorusmeController> shared)
{
    KresVeliGorusmeController *c = shared.get();
    ScrollColumn body = makeScrollColumn(AppGap::smMd());
    QWidget *content = body.content;
    QVBoxLayout *col = body.column;
    // The figures are passed as callbacks, not as numbers, so they can be read again when the
    // meetings change. The total counts gorusmeler(), while the list below shows
    // gorusmelerFiltrelenmis(), so the two can differ while a search or status filter is set.
    col->addWidget(appStatIzgarasi(
        {{QStringLiteral("Bekleyen"), Lucide::clock, [](const AppThemeContext &t) { return t.colors().warning.shade500; }, QStringLiteral("gorusmeBekleyen"), appSayi([c] { return c->bekleyenSayisi(); })},
         {QStringLiteral("Bugün"), Lucide::calendarDays, [](const AppThemeContext &t) { return t.colors().info.shade500; }, QStringLiteral("gorusmeBugun"), appSayi([c] { return c->bugunSayisi(); })},
         {QStringLiteral("Toplam"), Lucide::list, [](const AppThemeContext &t) { return t.colors().primary.shade500; }, QStringLiteral("gorusmeToplam"), appSayi([c] { return qint64(c->gorusmeler().size()); })}},
        [c] { return c->liste.hasValue(); }, content));
    // The parents serve only the form's picker: their failure shows here too.
    col->addWidget(LoadNotice::banner(content, {{c->veliler, QStringLiteral("Veliler yüklenemedi"), [c] { c->velileriYenile(); }}}));
    // The stored search text only fills the field at the start; from then on text flows one way,
    // from the field to setArama().
    col->addWidget(new AppAramaCubugu(QStringLiteral("Veli, çocuk veya konu…"), c->arama.peek(),
                               [c](const QString &t) { c->setArama(t); }, content));
    col->addWidget(appSabitYukseklik(new Reactive(content, [c](Reactive &r) {
        // The chips are built anew on each run with the current status marked. A click changes
        // only the controller's status, and the new marking comes from the next run.
        r.set(appFiltreCipleri(KresVeliGorusmeController::durumlar(), c->durum(), [c](const QString &k) { c->setDurum(k); }));
    })));
    // The list gets its rows from the filtered meetings and turns each into a card with
    // gorusmeSatiri(). Its load state comes from c->liste, so a retry reloads the meetings and not
    // the parents, which have their own banner above.
    col->addWidget(KayitKit::silinirListe<KresVeliGorusme>(content, c->liste, QStringLiteral("Görüşmeler yüklenemedi"), [c] { c->retry(); }, &bosDurum,
                                         [shared] { return shared->gorusmelerFiltrelenmis(); }, &gorusmeSatiri, QStringLiteral("görüşme"),
                                         [shared](qint64 id) { return shared->sil(id); }, eylemler(shared, QPointer<QWidget>(content)),
                                         QStringLiteral("Görüşmeler")));
    return appListeSonu(body);
}

// Trimming covers a missing half of the name: "Ayşe" with an empty surname gives "Ayşe" and not
// "Ayşe ".
QString adSoyad(const VeliModel &v)
{
    return QString(v.ad() + QLatin1Char(' ') + v.soyad()).trimmed();
}

} // namespace

KresVeliGorusmeView::KresVeliGorusmeView(QWidget *parent) : KresVeliGorusmeView(Di::findShared<KresVeliGorusmeController>(), parent) {}

// The base class is initialised before m_c, so govde(c) must copy the pointer and leave the move
// to the last initialiser. Moving c in the base's arguments would leave m_c null, and controller()
// dereferences it.
KresVeliGorusmeView::KresVeliGorusmeView(std::shared_ptr<KresVeliGorusmeController> c, QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Veli Görüşmeleri"),
                        .subtitle = QStringLiteral("Görüşme talepleri ve planlama"),
                        .body = govde(c),
                        .fab = new AppFab(Lucide::plus, QStringLiteral("Görüşme Planla"), {})},
                       parent),
      m_c(std::move(c))
{
    setObjectName(QStringLiteral("kresVeliGorusmeView"));
    auto ctl = m_c;
    // Registers the page's two actions, planning a meeting and reloading, along with the floating
    // button. The reload needs just the controller, so it captures ctl and not the view.
    appSayfaKisayollari(this, fab(), [this, ctl] { ekleSheet(this, ctl); }, [ctl] { ctl->retry(); });
}

void KresVeliGorusmeView::ekleSheet(QWidget *context, std::shared_ptr<KresVeliGorusmeController> c)
{
    // The parents are requested without waiting, so the sheet opens at once and its picker follows
    // c->veliler as the load goes on.
    spawnDetached(c->velileriYukle(), kLog);
    AdaptiveModal::open(context, QStringLiteral("Görüşme Planla"), [c](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("gorusmeFormu"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        auto *konu = new TextEditingController(QString(), body);
        auto *saat = new TextEditingController(QStringLiteral("10:00"), body);
        auto *notlar = new TextEditingController(QString(), body);
        // The form's choices live in shared pointers because the handlers outlast the function
        // that builds the form. veli is reactive, since the picker and the child field both follow
        // it; cocuk is a plain value, read when the child field is built and when the form is
        // saved.
        auto veli = std::make_shared<Rx<std::optional<qint64>>>();
        auto cocuk = std::make_shared<std::optional<qint64>>();
        const QDate bugun = QDate::currentDate();
        auto tarih = std::make_shared<QDate>(QDateTime::currentDateTime().addSecs(86400).date());
        v->addWidget(appMetinAlani(konu, QStringLiteral("Konu"), body));
        // The parents are a loaded list: while they load, or after a failure (with its retry),
        // the picker is closed and says so.
        auto *veliSecici = LoadCombo::of<VeliModel>(
            nullptr, c->veliler, &adSoyad,
            [veli](const QList<VeliModel> &veliler) {
                // Maps the chosen parent's id to its place in the current list, so the choice
                // survives a reload that reorders it. With ids 4, 9 and 12 and 9 chosen the result
                // is 1; with no choice, or an id that has left the list, it is -1.
                const std::optional<qint64> secili = (*veli)();
                for (int i = 0; secili && i < veliler.size(); ++i)
                    if (veliler.at(i).id() == *secili) return i;
                return -1;
            },
            {.name = QStringLiteral("Veli *"), .retry = [c] { c->velileriYenile(); }});
        // Clears the child before setting the parent, because setting the parent makes the child
        // field build again and read *cocuk. In the other order the new field could start with a
        // child of the previous parent.
        QObject::connect(veliSecici, &LoadCombo::activated, body, [c, veli, cocuk](int index) {
            const QList<VeliModel> veliler = c->veliler.valueOr().value_or(QList<VeliModel>());
            if (index < 0 || index >= veliler.size()) return;
            *cocuk = std::nullopt;   // another parent, another child list
            *veli = veliler.at(index).id();
        });
        v->addWidget(appSecimAlani(QStringLiteral("Veli *"), veliSecici, body));
        v->addWidget(new Reactive(body, [c, veli, cocuk](Reactive &r) {
            // Reading veli by call here ties the field to it, so choosing a parent rebuilds the
            // options from that parent's children. The first option has an empty key, which the
            // handler below turns back into "no child".
            const std::optional<qint64> secili = (*veli)();
            const QList<VeliModel> veliler = c->veliler.valueOr().value_or(QList<VeliModel>());
            QList<AppSecenek> cocuklar{{QString(), QStringLiteral("— Seçilmedi —")}};
            for (const VeliModel &o : veliler) {
                if (!secili || o.id() != *secili) continue;
                for (const VeliCocuk &k : o.cocuklar()) cocuklar.append({QString::number(k.cocukId()), k.adSoyad()});
            }
            QWidget *cocukAlani = appSecimAlani(QStringLiteral("Çocuk (opsiyonel)"), cocuklar,
                                             *cocuk ? QString::number(**cocuk) : QString(), [cocuk](const QString &k) {
                                                 if (k.isEmpty()) *cocuk = std::nullopt;
                                                 else *cocuk = k.toLongLong();
                                             });
            // Until a parent is chosen there are no children to offer, so the field stays
            // disabled.
            cocukAlani->setEnabled(secili.has_value());
            r.set(cocukAlani);
        }));
        auto *row = new QHBoxLayout;
        row->setSpacing(AppGap::xs());
        // Accepts dates from 1 January 2020 to 1095 days (three times 365) after today. The
        // starting value is the date 24 hours from now.
        row->addWidget(new AppDateField(QStringLiteral("Tarih"), *tarih, QDate(2020, 1, 1), bugun.addDays(1095),
                                      [tarih](QDate d) { *tarih = d; }, body),
                       2);
        row->addWidget(appMetinAlani(saat, QStringLiteral("Saat"), body), 1);
        v->addLayout(row);
        v->addWidget(appCokSatirliAlan(notlar, QStringLiteral("Notlar (opsiyonel)"), 3, body));
        const AppSheetButonlari b = appSheetButonlari(body);
        v->addLayout(b.row);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            // The subject is trimmed before the check, so one made only of spaces counts as
            // missing. The parent is the other required field; without both, the sheet stays open
            // with its input and nothing is sent.
            const QString konuT = konu->text().trimmed();
            const std::optional<qint64> veliId = veli->peek();
            if (konuT.isEmpty() || !veliId) {
                AppToast::error(QStringLiteral("Konu ve veli seçimi zorunludur."), {.title = QStringLiteral("Eksik bilgi")});
                return;
            }
            KresVeliGorusmeController::Yeni yeni{.konu = konuT,
                                                 .veliId = *veliId,
                                                 .cocukId = *cocuk,
                                                 .tarih = *tarih,
                                                 .saat = saat->text().trimmed(),
                                                 .mesaj = notlar->text().trimmed()};
            appFormuKaydet(body, b, c->ekle(std::move(yeni)), kLog);
        });
        return body;
    });
}

// Takes the id and status by value, so the sheet does not depend on a meeting object that a reload
// may replace while it is open.
void KresVeliGorusmeView::durumSheet(QWidget *context, std::shared_ptr<KresVeliGorusmeController> c, qint64 id, QString durum)
{
    AdaptiveModal::open(context, QStringLiteral("Durum Değiştir"), [c, id, durum](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("gorusmeDurumSheet"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::sm());
        // Leaves out the first entry of durumlar(), which the page's filter chips do show, so it
        // can't be chosen as a meeting's status.
        const QList<AppSecenek> secenekler = KresVeliGorusmeController::durumlar().mid(1);
        // A status outside the options would leave no chip marked yet still be sent on save. It
        // starts as an empty choice instead, which the save handler refuses until the user picks a
        // chip.
        bool bilinen = false;
        for (const AppSecenek &s : secenekler) bilinen = bilinen || s.first == durum;
        auto secili = std::make_shared<Rx<QString>>(bilinen ? durum : QString());
        v->addWidget(new Reactive(body, [secili, secenekler](Reactive &r) {
            r.set(appFiltreCipleri(secenekler, (*secili)(), [secili](const QString &k) { *secili = k; }));
        }));
        auto *notlar = new TextEditingController(QString(), body);
        v->addWidget(appCokSatirliAlan(notlar, QStringLiteral("Görüşme Notları (opsiyonel)"), 4, body));
        const AppSheetButonlari b = appSheetButonlari(body, QStringLiteral("Güncelle"));
        v->addLayout(b.row);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [body, c, id, secili, notlar, b] {
            // No status chosen (an unknown one was not preselected): nothing to send.
            if (secili->peek().isEmpty()) {
                AppToast::warning(QStringLiteral("Bir durum seçin."), {.title = QStringLiteral("Eksik bilgi")});
                return;
            }
            const QString n = notlar->text().trimmed();
            // Disabled before the call starts, so a second click can't send the same update twice.
            b.kaydet->setEnabled(false);
            // The lambda captures nothing and takes its data as parameters, because a coroutine
            // copies its parameters into its frame while captures would die with the temporary
            // lambda. The guard covers a sheet closed during the wait. Blank notes are passed as
            // nullopt, not as an empty text.
            spawnDetached([](QPointer<QWidget> guard, std::shared_ptr<KresVeliGorusmeController> c, qint64 id, QString code,
                             std::optional<QString> notlar) -> QCoro::Task<> {
                co_await c->durumGuncelle(id, code, notlar);
                if (guard) AdaptiveModal::close(guard);
            }(QPointer<QWidget>(body), c, id, secili->peek(), n.isEmpty() ? std::nullopt : std::optional<QString>(n)), kLog);
        });
        return body;
    });
}
