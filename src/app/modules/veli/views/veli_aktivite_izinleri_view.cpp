/*
 * Builds the page where a parent reads a child's activities and answers their permission requests.
 * The constructor binds the shared controller and gives its activity list to a load region, which
 * calls icerik() for the summary and the cards. A card's buttons start karar(), which asks for
 * confirmation where needed and then hands the decision to the controller's kararVer(). The
 * controller's kararlar tells which activity is being saved, and the action row reads it to swap
 * its buttons for a spinner. The child's id travels from the list through each card to the
 * decision.
 */
#include "app/modules/veli/views/veli_aktivite_izinleri_view.h"

#include "app/core/page/load_region.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_outlined_column.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/modules/veli/services/veli_aktif_cocuk.h"
#include "app/modules/veli/controllers/veli_aktivite_controller.h"
#include "app/modules/veli/widgets/veli_gun_parcalar.h"
#include "app/modules/veli/widgets/veli_kit.h"
#include "platform/overlay/pending_result.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using C = VeliAktivitelerController;

// Gives Turkish month and day names whatever the system locale is; one instance serves all calls.
const QLocale &trLocale()
{
    static const QLocale l(QLocale::Turkish, QLocale::Turkey);
    return l;
}

std::pair<QString, QColor> durumGorunum(AktiviteIzinDurum d)
{
    const AppThemeContext t(nullptr);
    switch (d) {
    case AktiviteIzinDurum::onaylandi: return {QStringLiteral("Onaylandı"), t.colors().success.shade500};
    case AktiviteIzinDurum::reddedildi: return {QStringLiteral("Reddedildi"), t.colors().danger.shade500};
    // A state other than approved or declined lands here and reads as waiting.
    default: return {QStringLiteral("Bekliyor"), t.colors().warning.shade500};
    }
}

QWidget *durumRozeti(AktiviteIzinDurum d)
{
    const auto [etiket, renk] = durumGorunum(d);
    auto *b = new AppStatusBadge(etiket, renk);
    b->setObjectName(QStringLiteral("izinDurumu"));
    return b;
}

// The builder holds its own copy of the activity, so the dialog does not depend on the card that
// opened it. Optional parts get a row only when they have something to say: a place made of blanks
// or a fee of 0 adds none.
void detayAc(QWidget *context, const AktiviteModel &a)
{
    AdaptiveModal::open(context, a.ad(), [a](QWidget *) -> QWidget * {
        auto *w = new QWidget;
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        auto *h = new QHBoxLayout;
        h->addWidget(durumRozeti(a.izinDurum()));
        h->addStretch(1);
        v->addLayout(h);
        QString tarih = trLocale().toString(a.tarih().date(), QStringLiteral("d MMMM yyyy, dddd"));
        if (const auto s = a.saatKisa())
            tarih += QStringLiteral(" · ") + *s;
        v->addWidget(appMetin(tarih, AppStil::govde(), true));
        if (a.konum() && !a.konum()->trimmed().isEmpty())
            v->addWidget(appMetin(*a.konum(), AppStil::govde(), true));
        if (a.ucret() && *a.ucret() > 0)
            v->addWidget(appMetin(QStringLiteral("Ücret: ") + C::ucretMetni(*a.ucret()) + QStringLiteral(" ₺"), AppStil::govde(), true));
        if (a.sonOnayTarihi())
            v->addWidget(appMetin(QStringLiteral("Son yanıt tarihi: ") + appGunAyYil(a.sonOnayTarihi()->date()), AppStil::govde(), true));
        if (a.aciklama() && !a.aciklama()->trimmed().isEmpty())
            v->addWidget(appMetin(*a.aciklama(), AppStil::govde(), true));
        if (a.notMetni() && !a.notMetni()->trimmed().isEmpty())
            v->addWidget(appMetin(QStringLiteral("Notunuz: ") + *a.notMetni(), AppStil::govde(), true));
        return w;
    });
}

// Runs from the tap to the toast. The parameters are taken by value because the coroutine goes on
// after the click handler has returned, when references to the handler's data would no longer
// hold.
QCoro::Task<> karar(QPointer<QWidget> context, std::shared_ptr<C> c, qint64 cocukId, AktiviteModel a, QString kod)
{
    // Going back to "beklemede" just reopens the choice, so it skips the question; the two real
    // answers are confirmed first.
    if (kod != QLatin1String("beklemede")) {
        const bool onay = kod == QLatin1String("onaylandi");
        OpenModal m = AdaptiveModal::openConfirm(
            context, onay ? QStringLiteral("Katılımı onayla") : QStringLiteral("Katılımı reddet"),
            (onay ? QStringLiteral("Bu etkinliğe katılımı onaylıyorsunuz. Kararınızı daha sonra ")
                  : QStringLiteral("Bu etkinliğe katılımı reddediyorsunuz. Kararınızı daha sonra "))
                + QStringLiteral("\"Kararı Güncelle\" ile değiştirebilirsiniz."),
            onay ? QStringLiteral("Onayla") : QStringLiteral("Reddet"), !onay);
        if (!m.result)
            co_return;
        const QVariant sonuc = co_await PendingResult::wait(m.result);
        // An empty QVariant converts to false, so a dialog that ends without a value counts as not
        // confirmed and nothing is sent.
        if (sonuc.toBool() != true)
            co_return;
    }
    const bool ok = co_await c->kararVer(cocukId, a.id(), kod);
    if (!ok)
        co_return;
    if (kod == QLatin1String("onaylandi"))
        AppToast::success(QStringLiteral("Onayınız kaydedildi."));
    else if (kod == QLatin1String("reddedildi"))
        AppToast::info(QStringLiteral("Red kararınız kaydedildi."));
    else
        AppToast::info(QStringLiteral("Karar beklemeye alındı — yeniden seçim yapabilirsiniz."));
}

// The builder holds sc, which keeps the controller behind the raw pointer c alive for as long as
// the row can be rebuilt.
QWidget *aksiyonSatiri(const std::shared_ptr<C> &sc, qint64 cocukId, const AktiviteModel &a, QWidget *context)
{
    C *c = sc.get();
    const qint64 id = a.id();
    QPointer<QWidget> ctx(context);
    return new Reactive(nullptr, [sc, c, cocukId, a, id, ctx](Reactive &r) {
        auto *w = new QWidget;
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        // Reading the busy state inside the builder ties the row to it. While this activity is
        // being saved the row has no buttons, so no second decision can start from here; the state
        // is asked for by activity id, so other rows keep theirs.
        if (c->kararlar.busy(id)) {
            h->addWidget(new ProgressSpinner(16, 2));
            h->addWidget(appMetin(QStringLiteral("Kaydediliyor…"), AppStil::aciklama(), true), 1);
            r.set(w);
            return;
        }
        // The decision is for the child this card was shown for, whoever is active when it is sent.
        const auto baslat = [sc, cocukId, a, ctx](const QString &kod) {
            // Detached from the button, because the busy state replaces the row, and the button
            // with it, while the decision is still under way.
            spawnDetached(karar(ctx, sc, cocukId, a, kod), QStringLiteral("VeliAktiviteKarar"));
        };
        if (a.izinDurum() == AktiviteIzinDurum::beklemede) {
            auto *red = new AppActionButton(QStringLiteral("Reddet"), AppActionButton::Variant::outlined);
            red->setAccessibleName(QStringLiteral("Reddet: ") + a.ad());
            red->setAccentFn([](const AppThemeContext &t) { return t.colors().danger.shade500; });
            red->setExpanding(true);
            QObject::connect(red, &QAbstractButton::clicked, red, [baslat] { baslat(QStringLiteral("reddedildi")); });
            auto *onay = new AppActionButton(QStringLiteral("Onayla"), AppActionButton::Variant::filled);
            onay->setAccessibleName(QStringLiteral("Onayla: ") + a.ad());
            onay->setAccentFn([](const AppThemeContext &t) { return t.colors().success.shade500; });
            onay->setExpanding(true);
            QObject::connect(onay, &QAbstractButton::clicked, onay, [baslat] { baslat(QStringLiteral("onaylandi")); });
            h->addWidget(red, 1);
            h->addWidget(onay, 1);
        } else {
            auto *guncelle = new AppActionButton(QStringLiteral("Kararı Güncelle"), AppActionButton::Variant::text);
            guncelle->setAccessibleName(QStringLiteral("Kararı Güncelle: ") + a.ad());
            // An answered activity is not switched directly: this sends "beklemede", and once the
            // activity is pending again the branch above offers both answers. Going from approved
            // to declined therefore takes two steps.
            QObject::connect(guncelle, &QAbstractButton::clicked, guncelle, [baslat] { baslat(QStringLiteral("beklemede")); });
            h->addWidget(guncelle);
            h->addStretch(1);
            if (a.kararTarihi())
                h->addWidget(appMetin(QStringLiteral("Karar: ") + a.kararTarihi()->toString(QStringLiteral("dd.MM.yyyy")), AppStil::aciklama(), true));
        }
        r.set(w);
    });
}

QWidget *aktiviteKarti(const std::shared_ptr<C> &sc, qint64 cocukId, const AktiviteModel &a, QWidget *context)
{
    auto *kart = new AppOutlinedColumn(nullptr, AppGap::sm());
    kart->setObjectName(QStringLiteral("aktiviteKarti"));
    auto *ust = new QHBoxLayout;
    auto *ad = new AppActionButton(a.ad(), AppActionButton::Variant::text);
    ad->setAccessibleName(a.ad());
    ad->setToolTip(QStringLiteral("Ayrıntılar"));
    // The page is the context here; it contains the card, so it is still there whenever this
    // button can be tapped.
    QObject::connect(ad, &QAbstractButton::clicked, ad, [a, context] { detayAc(context, a); });
    ust->addWidget(ad);
    ust->addStretch(1);
    ust->addWidget(durumRozeti(a.izinDurum()));
    kart->column()->addLayout(ust);
    // Parts without content are left out before joining, so no stray separators appear: with a
    // time, no place and a fee of 0, the line holds the date and the time with one dot between
    // them.
    QStringList bilgi{a.tarih().toString(QStringLiteral("dd.MM.yyyy"))};
    if (const auto s = a.saatKisa())
        bilgi << *s;
    if (a.konum() && !a.konum()->trimmed().isEmpty())
        bilgi << *a.konum();
    if (a.ucret() && *a.ucret() > 0)
        bilgi << C::ucretMetni(*a.ucret()) + QStringLiteral(" ₺");
    kart->column()->addWidget(appMetin(bilgi.join(QStringLiteral("  ·  ")), AppStil::aciklama(), true));
    // The deadline matters while an answer is due; after that it is left to the details dialog.
    if (a.izinDurum() == AktiviteIzinDurum::beklemede && a.sonOnayTarihi())
        kart->column()->addWidget(appMetin(QStringLiteral("Son yanıt tarihi: ") + appGunAyYil(a.sonOnayTarihi()->date()), [](const AppThemeContext &t) { return t.text().bodySmall.withColor(t.colors().warning.shade700); }));
    kart->column()->addWidget(aksiyonSatiri(sc, cocukId, a, context));
    return kart;
}

QWidget *icerik(const std::shared_ptr<C> &sc, qint64 cocukId, const QList<AktiviteModel> &l, QWidget *context)
{
    // The cards follow the controller's order, while the count below runs over the list as it
    // came, since order does not change it.
    const QList<AktiviteModel> sirali = C::sirali(l);
    const auto bekleyen = std::count_if(l.begin(), l.end(), [](const AktiviteModel &a) { return a.izinDurum() == AktiviteIzinDurum::beklemede; });
    ScrollColumn sc2 = makeScrollColumn(AppGap::xsSm(), QMargins(0, AppGap::xxs(), 0, AppGap::lg()));
    auto *ozet = new QHBoxLayout;
    const AppThemeContext t(nullptr);
    // With five activities of which two are pending, the row shows "Bekleyen: 2" and "5 aktivite";
    // with none pending the badge reads "Tümü yanıtlandı".
    ozet->addWidget(bekleyen == 0 ? new AppStatusBadge(QStringLiteral("Tümü yanıtlandı"), t.colors().success.shade500)
                                  : new AppStatusBadge(QStringLiteral("Bekleyen: ") + QString::number(bekleyen), t.colors().warning.shade500));
    ozet->addStretch(1);
    ozet->addWidget(appMetin(QString::number(l.size()) + QStringLiteral(" aktivite"), AppStil::aciklama(), true));
    sc2.column->addLayout(ozet);
    for (const AktiviteModel &a : sirali)
        sc2.column->addWidget(aktiviteKarti(sc, cocukId, a, context));
    sc2.column->addStretch(1);
    sc2.scroll->setWidget(sc2.content);
    return sc2.scroll;
}

} // namespace

VeliAktiviteIzinleriView::VeliAktiviteIzinleriView(QWidget *parent) : AppPageScaffold(parent), m_c(VeliParca::bagla(this, Di::findShared<C>()))
{
    setObjectName(QStringLiteral("veliAktiviteIzinleriView"));
    setTitle(QStringLiteral("Aktivite İzinleri"));
    setSubtitle(QStringLiteral("Gezi, foto paylaşımı ve etkinlik onay formları"));
    std::shared_ptr<C> sc = m_c;
    C *c = sc.get();
    auto *g = new QWidget;
    auto *v = new QVBoxLayout(g);
    v->setContentsMargins(AppGap::md(), AppGap::sm(), AppGap::md(), 0);
    v->addWidget(new VeliAktifCocukSeridi);
    // The builder takes the child's id from the controller's listeninCocugu(), not from
    // VeliAktifCocuk, and passes it down together with the list.
    auto *bolge = LoadRegion::of<QList<AktiviteModel>>(
        g, c->aktiviteler,
        [sc, this](const QList<AktiviteModel> &l) { return icerik(sc, sc->listeninCocugu().value_or(0), l, this); },
        {.retry = [c] {
             // The children list comes first: while it is failed and empty there is no child to
             // load activities for. The call does nothing in other cases, and the activities are
             // asked for again either way.
             VeliAktifCocuk::listeyiTekrarDene();
             c->spawn(c->yukle(true));
         },
         .emptyTitle = QStringLiteral("Onay bekleyen aktivite yok"),
         .emptyMessage = QStringLiteral("Yeni etkinlik izin formları geldiğinde burada görünecek."),
         .errorTitle = QStringLiteral("Aktiviteler yüklenemedi")});
    v->addWidget(bolge, 1);
    setBody(new AppResponsiveBody(g, 1000));
}

VeliAktiviteIzinleriView::~VeliAktiviteIzinleriView() = default;
