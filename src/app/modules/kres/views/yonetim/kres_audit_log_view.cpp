/*
 * Shows the nursery's audit records as a paged list under a bar of filters. The controller holds
 * the start date, end date and action filter as well as the loaded records; the widgets keep no
 * filter state of their own. A filter change goes through filtrele, which takes all three values
 * at once, so a control that changes one must pass the current other two along. The bar and the
 * list read the controller reactively and redraw when it changes.
 */
#include "app/modules/kres/views/yonetim/kres_audit_log_view.h"

#include "app/core/page/page_refresh.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_components.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_tarih_sec.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "app/modules/kres/controllers/kres_audit_log_controller.h"
#include "app/modules/kres/widgets/finans/finans_kit.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/ortak/widgets/kart_listesi.h"
#include "app/core/page/load_region.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/reactive/di.h"

#include <QCoroTask>
#include <QDate>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

using Ctl = std::shared_ptr<KresAuditLogController>;

namespace {

const QString kLog = QStringLiteral("kres.audit");

// A fixed numeric pattern that does not depend on the locale: the fifth of March 2025 reads
// "2025-03-05".
QString gunYazisi(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// "Aksiyon filtresi": the trimmed text on "Uygula" (none when blank), none on "Temizle" or a dismissal.
QCoro::Task<> aksiyonSor(QPointer<QWidget> ctx, Ctl c)
{
    // The filter in force is copied before the dialog opens and fills its field, so the user edits
    // it and need not type it again.
    const QString mevcut = c->aksiyon.peek().value_or(QString());
    const ModalBodyBuilder govde = [mevcut](QWidget *modal) -> QWidget * {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("aksiyonDialog"));
        auto *col = new QVBoxLayout(body);
        col->setSpacing(AppGap::sm());
        auto *tc = new TextEditingController(mevcut, body);
        auto *f = new AppFormTextField(tc, QStringLiteral("Aksiyon"), QStringLiteral("örn. cocuk., yoklama., odeme."), body);
        f->setAccessibleName(QStringLiteral("Aksiyon"));
        col->addWidget(f);
        auto *row = new QHBoxLayout;
        auto *temizle = new AppActionButton(QStringLiteral("Temizle"), AppActionButton::Variant::outlined, body);
        auto *uygula = new AppActionButton(QStringLiteral("Uygula"), AppActionButton::Variant::filled, body);
        temizle->setAccessibleName(QStringLiteral("Temizle"));
        uygula->setAccessibleName(QStringLiteral("Uygula"));
        row->addStretch(1);
        row->addWidget(temizle);
        row->addWidget(uygula);
        col->addLayout(row);
        // Closes without a value, which the code after the wait cannot tell from a dismissal: both
        // remove the action filter.
        QObject::connect(temizle, &QAbstractButton::clicked, body, [modal] { AdaptiveModal::close(modal); });
        QObject::connect(uygula, &QAbstractButton::clicked, body, [modal, tc] {
            // Text of blanks only closes with an empty QVariant, so the filter is removed and not
            // set to an empty string. An entry of " odeme. " becomes "odeme.".
            const QString t = tc->text().trimmed();
            AdaptiveModal::close(modal, t.isEmpty() ? QVariant() : QVariant::fromValue(t));
        });
        // Enter clicks the button itself, so trimming and closing stay in one place.
        QObject::connect(f->lineEdit(), &QLineEdit::returnPressed, uygula, &QAbstractButton::click);
        // The focus waits for the next turn of the event loop, because the body is not yet part of
        // the dialog while this builder runs.
        QTimer::singleShot(0, f->lineEdit(), [e = QPointer<QLineEdit>(f->lineEdit())] {
            if (e) e->setFocus();
        });
        return body;
    };
    const std::optional<QString> sonuc = co_await showAdaptiveModalAs<QString>(ctx, QStringLiteral("Aksiyon filtresi"), govde);
    // If the page went away while the dialog was open, the filter stays untouched.
    if (!ctx) co_return;
    // Whatever the dialog gave becomes the action filter; the dates stay.
    c->filtrele(sonuc, c->baslangic.peek(), c->bitis.peek());
}

// The label is either the placeholder or the chosen date, and the accessible name repeats it, so a
// screen reader gets the date too.
AppActionButton *tarihDugmesi(const QString &label, QWidget *parent)
{
    auto *b = new AppActionButton(label, AppActionButton::Variant::outlined, parent);
    b->setGlyph(Lucide::calendar);
    b->setAccessibleName(label);
    b->setExpanding(true);
    return b;
}

// The start and end buttons, the action filter and, while a filter is set, "Temizle".
QWidget *filtreler(Ctl c, QWidget *page)
{
    // The whole bar is rebuilt when one of the three filters changes. The reads at the top of the
    // block tie it to them, while the click handlers use peek to get the values in force at the
    // time of the click.
    return new Reactive(page, [c, page](Reactive &r) {
        const std::optional<QDate> bas = c->baslangic();
        const std::optional<QDate> bit = c->bitis();
        const std::optional<QString> aks = c->aksiyon();
        auto *bar = new QWidget;
        bar->setObjectName(QStringLiteral("auditFiltreler"));
        auto *h = new QHBoxLayout(bar);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(AppGap::xs());
        auto *basDugme = tarihDugmesi(bas ? gunYazisi(*bas) : QStringLiteral("Başl."), bar);
        basDugme->setObjectName(QStringLiteral("auditBaslangic"));
        auto *bitDugme = tarihDugmesi(bit ? gunYazisi(*bit) : QStringLiteral("Bitiş"), bar);
        bitDugme->setObjectName(QStringLiteral("auditBitis"));
        // Dialogs are opened on the page and not on the clicked button, since the button is
        // replaced as soon as a new filter rebuilds the bar.
        QPointer<QWidget> ctx(page);
        const QDate bugun = QDate::currentDate();
        // Both pickers cover today and the 730 days before it: on 30 June 2025 the earliest choice
        // is 1 July 2023.
        const QDate enErken = bugun.addDays(-730);
        QObject::connect(basDugme, &QAbstractButton::clicked, basDugme, [ctx, c, bugun, enErken] {
            if (!ctx) return;
            // The picker starts at the date in force, or at today when there is none, and its
            // result replaces the start date alone.
            appTarihSec(ctx, c->baslangic.peek().value_or(bugun), enErken, bugun,
                        [c](QDate d) { c->filtrele(c->aksiyon.peek(), d, c->bitis.peek()); }, QStringLiteral("Başlangıç tarihi"));
        });
        QObject::connect(bitDugme, &QAbstractButton::clicked, bitDugme, [ctx, c, bugun, enErken] {
            if (!ctx) return;
            appTarihSec(ctx, c->bitis.peek().value_or(bugun), enErken, bugun,
                        [c](QDate d) { c->filtrele(c->aksiyon.peek(), c->baslangic.peek(), d); }, QStringLiteral("Bitiş tarihi"));
        });
        h->addWidget(basDugme, 1);
        h->addWidget(bitDugme, 1);
        const bool aksiyonVar = aks.has_value();
        auto *filtre = new AppIconButton(Lucide::filter, QStringLiteral("Aksiyon filtresi"), 20, 40, bar);
        filtre->setObjectName(QStringLiteral("auditAksiyon"));
        filtre->setAccessibleName(QStringLiteral("Aksiyon filtresi"));
        // The bar does not show the text of the action filter, so the icon's colour tells that one
        // is set.
        filtre->setColorFn([aksiyonVar](const AppThemeContext &t, bool) {
            return aksiyonVar ? t.colors().info.shade600 : t.colors().textSecondary;
        });
        QObject::connect(filtre, &QAbstractButton::clicked, filtre, [ctx, c] {
            spawnDetached(aksiyonSor(ctx, c), kLog);
        });
        h->addWidget(filtre);
        // One set filter is enough to show the button, and a click clears all three together.
        if (bas || bit || aks) {
            auto *temizle = new AppIconButton(Lucide::x, QStringLiteral("Temizle"), 20, 40, bar);
            temizle->setObjectName(QStringLiteral("auditTemizle"));
            temizle->setAccessibleName(QStringLiteral("Temizle"));
            QObject::connect(temizle, &QAbstractButton::clicked, temizle, [c] { c->filtrele(std::nullopt, std::nullopt, std::nullopt); });
            h->addWidget(temizle);
        }
        r.set(bar);
    });
}

// One row: the action chip and the time as received; who, with the role, and the record;
// the details, one line per entry, when there are any.
KartListe::Satir logSatiri(const KresAuditKaydi &row, qint64 sira)
{
    KartListe::Satir k;
    // The id is the row's position in the list, counted from 1, and not an id of the record.
    k.id = sira;
    k.rozetler << KartListe::Rozet{row.aksiyon(), {KartListe::Ton::bilgi}};
    k.basNot = row.olusturmaTarihi();
    // Builds the line piece by piece and skips an empty table or record id. A row without a user
    // name, with role "admin", table "cocuk" and id 42, reads "— · admin → cocuk#42".
    QString kim = row.kullaniciAd().value_or(QStringLiteral("—"));
    kim += QStringLiteral(" · ") + row.kullaniciRol();
    if (!row.hedefTablo().isEmpty()) kim += QStringLiteral(" → ") + row.hedefTablo();
    if (!row.hedefId().isEmpty()) kim += QStringLiteral("#") + row.hedefId();
    k.altlar << kim;
    if (!row.detay().isEmpty()) {
        KartListe::Ek e;
        // Each entry becomes a line such as "adet: 3", in the order in which detay gives them.
        for (const auto &[anahtar, deger] : row.detay()) e.satirlar << anahtar + QStringLiteral(": ") + deger;
        e.cerceve = false;
        k.ek = std::move(e);
    }
    return k;
}

// The loaded rows, painted; "Daha fazla yükle" adds the next page's rows to them.
QWidget *liste(Ctl c, QWidget *page)
{
    // Stacks three parts that follow the same load phase: a status block for loading, error and
    // empty, the cards for data, and a footer while more pages exist. The phase keeps the status
    // block and the cards from showing together.
    auto *w = new QWidget(page);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::xxsXs());
    v->addWidget(new Reactive(w, [c](Reactive &r) {
        const LoadPhase phase = c->kayitlar.phase();
        if (phase == LoadPhase::loading) return r.set(appIlerleme());
        if (phase == LoadPhase::error) {
            auto *e = new ErrorState(Lucide::circleAlert, QStringLiteral("Kayıtlar yüklenemedi"), c->kayitlar.error(),
                                     ErrorStateAction{QStringLiteral("Tekrar dene"), Lucide::refreshCw, [c] { c->retry(); }});
            e->setObjectName(QStringLiteral("loadError"));
            return r.set(e);
        }
        if (phase == LoadPhase::empty)
            return r.set(new AppEmptyState(Lucide::inbox, QStringLiteral("Kayıt yok"), QStringLiteral("Filtreleri değiştirip tekrar deneyin.")));
        r.set(nullptr);
    }));
    // This list is created once and refilled by the effect below, unlike the blocks around it,
    // which build new widgets on each change.
    auto *kartlar = new KartListesi({}, w);
    kartlar->setObjectName(QStringLiteral("auditListe"));
    kartlar->setAccessibleName(QStringLiteral("Kayıtlar"));
    v->addWidget(kartlar);
    effect(kartlar, [c, kartlar] {
        // Records are read only in the data phase. In the others the list is hidden and given no
        // rows, so those of an earlier filter do not linger.
        const bool var = c->kayitlar.phase() == LoadPhase::data;
        kartlar->setVisible(var);
        const QList<KresAuditKaydi> items = var ? c->kayitlar.items() : QList<KresAuditKaydi>();
        // The row builder owns a copy of the records, so it does not depend on the controller's
        // list staying the same until a row is asked for. Index 0 becomes row 1.
        kartlar->goster(items.size(), [items](qsizetype i) { return logSatiri(items[i], i + 1); });
    });
    v->addWidget(new Reactive(w, [c](Reactive &r) {
        if (c->kayitlar.phase() != LoadPhase::data || !c->kayitlar.hasMore()) return r.set(nullptr);
        auto *alt = new QWidget;
        auto *a = new QVBoxLayout(alt);
        a->setContentsMargins(0, 0, 0, 0);
        a->setSpacing(AppGap::xxsXs());
        // The number is what has been loaded so far, not the total: after two pages of 50 it reads
        // 100.
        auto *not_ = appIkincilMetin(QStringLiteral("İlk ") + QString::number(c->kayitlar.items().size()) +
                               QStringLiteral(" kayıt gösteriliyor; daha fazla kayıt var."), alt);
        not_->setObjectName(QStringLiteral("auditDahaFazlaNotu"));
        a->addWidget(not_);
        // A failed next page does not touch the rows already shown. Its message appears here and
        // the button's label turns into a retry, while the click makes the same call in both
        // cases.
        const QString hata = c->kayitlar.moreError();
        if (!hata.isEmpty()) a->addWidget(appIkincilMetin(hata, alt));
        auto *daha = new AppActionButton(hata.isEmpty() ? QStringLiteral("Daha fazla yükle") : QStringLiteral("Tekrar dene"),
                                         AppActionButton::Variant::outlined, alt);
        daha->setObjectName(QStringLiteral("auditDahaFazla"));
        daha->setAccessibleName(daha->label());
        daha->setBusy(c->kayitlar.loadingMore());
        // The load is started through the controller and not tied to the button, which may be
        // replaced when this footer is rebuilt during the load.
        QObject::connect(daha, &QAbstractButton::clicked, daha, [c] { c->spawn(c->dahaFazlaYukle()); });
        a->addWidget(daha);
        r.set(alt);
    }));
    return w;
}

// Puts the filter bar above the list and passes the scroll content to both as their page, so this
// widget is also the one the filter dialogs open on.
QWidget *govde(Ctl c)
{
    ScrollColumn body = makeScrollColumn(AppGap::xsSm());
    QWidget *content = body.content;
    body.column->addWidget(appSabitYukseklik(filtreler(c, content)));
    body.column->addWidget(liste(c, content));
    return appListeSonu(body);
}

} // namespace

// The body is built while the base class is constructed, before m_c exists, so the controller is
// looked up twice. Both lookups must give the same object, or the refresh would reload a
// controller other than the one on screen.
KresAuditLogView::KresAuditLogView(QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Audit Log"),
                        .subtitle = QStringLiteral("Kim, ne zaman, hangi işlemi yaptı"),
                        .body = govde(Di::findShared<KresAuditLogController>())},
                       parent),
      m_c(Di::findShared<KresAuditLogController>())
{
    setObjectName(QStringLiteral("kresAuditLogView"));
    // The refresh key stands in for pull-to-refresh.
    PageRefresh::katil(this, m_c);
}
