/*
 * Shows the contracts due for renewal and renews one after a confirmation. The constructor builds
 * the body first and then starts loading all contracts; the summary strip and the list both draw
 * on yenilemeGerekenler() of the shared controller, so the count and the cards agree. A card's
 * button, its menu and its primary action end in the same lambda, which finds the contract by id
 * and passes it to yenileOnay. There the dialog's answer decides whether the controller's yenile
 * runs.
 */
#include "app/modules/kres/views/finans/kres_donem_yenileme_view.h"

#include "app/core/page/load_notice.h"
#include "app/core/page/page_refresh.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/page/load_region.h"
#include "app/core/ui/kit/app_components.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/modules/kres/controllers/kres_sozlesme_controller.h"
#include "app/modules/kres/widgets/finans/finans_kit.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/ortak/widgets/kart_listesi.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "platform/reactive/rx.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/reactive/di.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

const QString kLog = QStringLiteral("kres.finans.yenileme");

// A full-width strip tinted with `family` (500 at 8 %, its border at 30 %).
class OzetSerit : public ThemedWidget {
public:
    // The count is fixed for the widget's life: text, icon and colours follow from it once, and a
    // changed count needs a new strip, which the Reactive in govde builds.
    OzetSerit(qint64 sayi, QWidget *parent = nullptr) : ThemedWidget(parent), m_sayi(sayi)
    {
        setObjectName(QStringLiteral("yenilemeOzet"));
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(AppGap::smMd(), AppGap::sm(), AppGap::smMd(), AppGap::sm());
        h->setSpacing(AppGap::xsSm());
        // Zero is the good case and turns the strip green with a check mark; other counts give the
        // warning colour and triangle.
        const bool bos = sayi == 0;
        const AppStil::ColorFn renk = bos ? AppStil::ColorFn([](const AppThemeContext &t) { return t.colors().success.shade600; })
                                 : AppStil::ColorFn([](const AppThemeContext &t) { return t.colors().warning.shade600; });
        h->addWidget(new GlyphIcon(bos ? Lucide::circleCheck : Lucide::triangleAlert, 20, renk, this));
        m_text = bos ? QStringLiteral("Tüm aktif kayıtlar güncel.")
                     : QString::number(sayi) + QStringLiteral(" kayıt yenileme bekliyor (60 gün içinde / süresi dolmuş).");
        auto *t = appMetin(m_text, [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(700); }, false, this);
        t->setWrap(true);
        h->addWidget(t, 1);
        setAccessibleName(m_text);
    }
    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Colours are looked up on each paint, so a repaint after a theme change picks up the new
        // palette without stored colours going stale.
        const AppThemeContext t(this);
        const QColor c = m_sayi == 0 ? t.colors().success.shade500 : t.colors().warning.shade500;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Two copies, because fill and border need different opacity from the same base colour.
        QColor fill = c, border = c;
        fill.setAlphaF(0.08);
        border.setAlphaF(0.3);
        p.setPen(QPen(border, 1));
        p.setBrush(fill);
        // The half-pixel inset centres the 1-pixel pen inside the widget: at a width of 100 the
        // outline runs from 0.5 to 99.5 and its stroke covers 0 to 100, so no edge is cut off.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }

private:
    qint64 m_sayi;
    QString m_text;
};

// Handed to the list as a function, so each call makes a fresh widget.
QWidget *bos()
{
    auto *e = new AppEmptyState(Lucide::circleCheck, QStringLiteral("Yenileme gerekmiyor"),
                                QStringLiteral("Önümüzdeki 60 günde süresi dolan aktif sözleşme yok."));
    e->setObjectName(QStringLiteral("yenilemeBos"));
    return e;
}

// A contract to renew: its end as a badge (none, passed or the days left) and whose it is;
// "Yenile (+1 yıl)" on the card, in its menu and on Enter asks first, inactive while its renewal runs.
KartListe::Satir yenilemeSatiri(const KresSozlesme &s, bool suruyor, const QDateTime &simdi)
{
    KartListe::Satir k;
    k.id = s.id;
    k.baslik = s.baslikMetni.value_or(QStringLiteral("Sözleşme"));
    // The missing date must be tested first, since the later branches dereference it. The second
    // branch takes the ends already passed, which keeps the day count below from going negative.
    if (!s.bitis) {
        k.rozetler << KartListe::Rozet{QStringLiteral("Bitiş tarihi yok"), {KartListe::Ton::soluk}};
    } else if (*s.bitis < simdi) {
        k.rozetler << KartListe::Rozet{QStringLiteral("Süresi doldu (") + s.bitisMetni + QLatin1Char(')'), {KartListe::Ton::tehlike}};
    } else {
        // Integer division drops the part day: 47 hours are 169200 s, and 169200 / 86400 gives 1
        // day left. An end less than 24 hours away shows 0 days.
        const qint64 gun = simdi.secsTo(*s.bitis) / 86400;
        k.rozetler << KartListe::Rozet{QString::number(gun) + QStringLiteral(" gün kaldı (") + s.bitisMetni + QLatin1Char(')'),
                                       {KartListe::Ton::uyari}};
    }
    // The person's line is left out when there is no name, so the card doesn't show a lone icon.
    if (const QString kim = s.kim(); !kim.isEmpty()) k.altlar << QStringLiteral("👤 ") + kim;
    KartListe::Ek ek;
    ek.cerceve = false;
    // `suruyor` is the renewal's running state, passed in by the caller so that this function
    // reads no controller state itself.
    ek.dugmeler << KartListe::Dugme{QStringLiteral("Yenile (+1 yıl)"), {KartListe::Ton::birincil}, false, suruyor};
    k.ek = ek;
    k.eylemAdi = QStringLiteral("Yenile (+1 yıl)");
    k.menu = true;
    k.menuAdlari << QStringLiteral("Yenile (+1 yıl)");
    return k;
}

QWidget *govde(std::shared_ptr<KresSozlesmeController> shared)
{
    KresSozlesmeController *c = shared.get();
    ScrollColumn body = makeScrollColumn(AppGap::sm());
    QWidget *content = body.content;
    QVBoxLayout *col = body.column;
    // The contract figures and the children (the form's picker) load with the page; the page
    // draws neither, so their failure shows here.
    col->addWidget(LoadNotice::banner(content,
                                      {{c->istatistik, QStringLiteral("Sözleşme istatistiği alınamadı")},
                                       {c->cocuklar, QStringLiteral("Çocuklar yüklenemedi"), [c] { c->cocuklariYenile(); }}},
                                      [c] { c->retry(); }));
    // Not capped at one line's height: on a narrow window the strip's text wraps.
    // Counted only over contracts that arrived: a failed or running load is no "all up to date".
    col->addWidget(new Reactive(content, [c](Reactive &r) {
        // The strip exists only while contracts are present; the null covers loading and failure.
        r.set(c->tumSozlesmeler.hasValue() ? new OzetSerit(c->yenilemeGerekenler().size()) : nullptr);
    }));
    // The actions below are stored in the list and use this widget as the dialog's parent; the
    // guarded pointer becomes null if it is destroyed first.
    QPointer<QWidget> ctx(content);
    KartListesi::Eylemler e;
    e.birincil = [ctx, shared](const KartListe::Satir &k) {
        // Stops when the page is gone, when the row has no real id, or when this contract's
        // renewal is already running, so a second click can't start another one.
        if (!ctx || k.id <= 0 || shared->yenilemeler.peekBusy(k.id)) return;
        // The card carries only the id, so the contract is looked up again at the click. If it has
        // left the list in the meantime, the loop ends without opening a dialog.
        for (const KresSozlesme &s : untracked([&] { return shared->yenilemeGerekenler(); }))
            if (s.id == k.id) return KresDonemYenilemeView::yenileOnay(ctx, shared, s);
    };
    // The button index is ignored because a card has a single button. The lambda copies the
    // primary action, as `e` is local to this function.
    e.dugme = [ac = e.birincil](const KartListe::Satir &k, int) { ac(k); };
    e.menu = KartListe::dugmeMenusu(e.dugme);
    col->addWidget(KartListe::boyaliListe<KresSozlesme>(
        content, c->tumSozlesmeler, QStringLiteral("Sözleşmeler yüklenemedi"), [c] { c->retry(); }, &bos,
        [shared] { return shared->yenilemeGerekenler(); },
        [shared](const KresSozlesme &s) {
            // Busy state and time are read as each row is built, so the badge's day count is as
            // old as the last rebuild. Rows without a positive id are never shown as busy.
            return yenilemeSatiri(s, s.id > 0 && shared->yenilemeler.busy(s.id), QDateTime::currentDateTime());
        },
        e, QStringLiteral("Yenilenecek sözleşmeler")));
    return appListeSonu(body);
}

} // namespace

// The body is built in the base initializer, before m_c exists, which is why it fetches the
// controller itself. Loading begins afterwards, so the banner, strip and list are in place when
// results or errors arrive.
KresDonemYenilemeView::KresDonemYenilemeView(QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Dönem / Kayıt Yenileme"),
                        .subtitle = QStringLiteral("Süresi dolan/dolacak kayıtların yenilenmesi"),
                        .body = govde(Di::findShared<KresSozlesmeController>())},
                       parent),
      m_c(Di::findShared<KresSozlesmeController>())
{
    setObjectName(QStringLiteral("kresDonemYenilemeView"));
    // Every contract, whatever the contracts page filters.
    m_c->spawn(m_c->tumunuYukle());
    PageRefresh::katil(this, m_c);
    // The shared controller read the children on opening; a refresh asks them again too.
    PageRefresh::katil(this, [c = m_c] { c->cocuklariYenile(); });
}

// Takes the contract by value: the dialog may stay open while the list reloads, and the renewal
// must use the record the user was asked about.
void KresDonemYenilemeView::yenileOnay(QWidget *context, std::shared_ptr<KresSozlesmeController> c, KresSozlesme row)
{
    const QString baslik = row.baslikMetni.value_or(QStringLiteral("Sözleşme"));
    const QString mesaj = baslik + QStringLiteral(" bir yıl uzatılarak yeni dönem sözleşmesi oluşturulacak; mevcut sözleşme \"sona erdi\" olarak işaretlenecek.");
    // The lambda captures nothing and takes all it needs as parameters. Those are copied or moved
    // into the coroutine's frame, whereas captures would belong to the temporary lambda, which is
    // gone once the coroutine suspends at the dialog.
    spawnDetached([](QPointer<QWidget> ctx, std::shared_ptr<KresSozlesmeController> c, KresSozlesme row, QString mesaj) -> QCoro::Task<> {
        if (!ctx) co_return;
        const auto sonuc = co_await showConfirmDialog(ctx, QStringLiteral("Sözleşmeyi yenile"), mesaj, QStringLiteral("Yenile"));
        // Without a confirmation nothing has been changed yet, so leaving here needs no undo.
        if (!sonuc) co_return;
        // `ctx` isn't checked again after the dialog: the renewal uses only the controller, which
        // the frame's shared pointer keeps alive even if the page closes.
        co_await c->yenile(std::move(row));
    }(QPointer<QWidget>(context), c, std::move(row), mesaj), kLog);
}
