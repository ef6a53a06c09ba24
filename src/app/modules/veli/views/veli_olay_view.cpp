/*
 * Builds the parent's page of incident records, with one card per OlayKaydi and a way to confirm
 * having read it. The constructor ties the controller's kayitlar to a LoadRegion, whose content
 * callback runs liste; that builds an olayKarti for each record, and each card ends with the row
 * from onaySatiri. Cards are built from a record's values at that moment and keep no link to it.
 * The only action sent back from a card is onayla, keyed by record id, through the controller that
 * the view holds in m_c.
 */
#include "app/modules/veli/views/veli_olay_view.h"

#include "app/core/page/load_region.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_status_pill.h"
#include "app/core/ui/components/app_tint_icon.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_outlined_column.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/modules/veli/controllers/veli_olay_controller.h"
#include "app/modules/veli/services/veli_aktif_cocuk.h"
#include "app/modules/veli/widgets/veli_gun_parcalar.h"
#include "app/modules/veli/widgets/veli_kit.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using C = VeliOlayController;

// Any value other than the two tested, an empty string included, gets the info shade, so an
// unknown severity still draws. The result is a plain colour read from the theme at the time of
// the call.
QColor renk(const QString &siddet)
{
    const AppThemeContext t(nullptr);
    if (siddet == QLatin1String("yuksek"))
        return t.colors().danger.shade600;
    if (siddet == QLatin1String("orta"))
        return t.colors().warning.shade600;
    return t.colors().info.shade600;
}

// An unrecognised type gets the warning triangle, which keeps it distinct from "diger", a known
// type with its own icon.
char32_t tipIkonu(const QString &tip)
{
    if (tip == QLatin1String("yaralanma"))
        return Lucide::heart;
    if (tip == QLatin1String("hastalik"))
        return Lucide::circleAlert;
    if (tip == QLatin1String("davranis"))
        return Lucide::messageCircle;
    if (tip == QLatin1String("diger"))
        return Lucide::info;
    return Lucide::triangleAlert;
}

// Returns the text before the first separator, or the whole string when there is none. A separator
// in first place gives an empty string, which callers test for before adding the part.
QString ilkParca(const QString &s, QChar ayrac)
{
    const qsizetype i = s.indexOf(ayrac);
    return i < 0 ? s : s.left(i);
}

} // namespace

// The type label comes first unconditionally; date, time and place join only when they hold text,
// so no separator is left dangling for a missing one. It sits outside the anonymous namespace and
// so has external linkage, unlike the helpers around it.
QString veliOlayDetaySatiri(const OlayKaydi &k)
{
    QStringList parcalar{k.tipEtiket()};
    const QString tarih = ilkParca(k.tarih(), QLatin1Char(' '));
    if (!tarih.isEmpty())
        parcalar << tarih;
    if (k.saat() && !k.saat()->isEmpty()) {
        // Keeps hours and minutes only: "10:30:00" splits into three parts and shows "10:30". A
        // value without a colon, such as "1030", gives one part and is shown unchanged.
        const QStringList s = k.saat()->split(QLatin1Char(':'));
        parcalar << (s.size() >= 2 ? s[0] + QLatin1Char(':') + s[1] : *k.saat());
    }
    if (k.yer() && !k.yer()->isEmpty())
        parcalar << *k.yer();
    return parcalar.join(QStringLiteral(" • "));
}

namespace {

QWidget *notSatiri(char32_t ikon, const QString &etiket, const QString &metin_)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, AppGap::xxs(), 0, 0);
    v->setSpacing(AppGap::hair());
    auto *h = new QHBoxLayout;
    h->setSpacing(AppGap::xxsXs());
    const AppThemeContext t(nullptr);
    h->addWidget(new AppTintIcon(ikon, t.colors().textSecondary, 20, 12));
    h->addWidget(appMetin(etiket, AppStil::baslik()), 1);
    v->addLayout(h);
    v->addWidget(appMetin(metin_, AppStil::govde(), true));
    return w;
}

QWidget *onaySatiri(C &c, const OlayKaydi &k)
{
    // The choice is made once, when the card is built. The button does not turn into the confirmed
    // text by itself; that takes a rebuild of the list with a record that reports veliOnayladi.
    if (k.veliOnayladi()) {
        auto *w = new QWidget;
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(AppGap::xxsXs());
        const AppThemeContext t(nullptr);
        h->addWidget(new AppTintIcon(Lucide::circleCheck, t.colors().success.shade600, 22, 14));
        // A confirmed record without a time shows this sentence alone. With "14:05:09.123" the
        // part from the dot on is cut and " · 14:05:09" is appended.
        QString yazi = QStringLiteral("Okuduğunuzu onayladınız");
        // Fractions of a second are never shown.
        const QString zaman = ilkParca(k.veliOnayTarihi().value_or(QString()), QLatin1Char('.'));
        if (!zaman.isEmpty())
            yazi += QStringLiteral(" · ") + zaman;
        auto *etiket = appMetin(yazi, [](const AppThemeContext &t) {
            return t.text().bodySmall.withWeight(700).withColor(t.colors().success.shade600);
        });
        etiket->setObjectName(QStringLiteral("olayOnaylandi"));
        h->addWidget(etiket, 1);
        return w;
    }
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    auto *b = new AppActionButton(QStringLiteral("Okudum, bilgilendirildim"), AppActionButton::Variant::outlined);
    b->setGlyph(Lucide::check, 16);
    b->setAccessibleName(QStringLiteral("Okudum, bilgilendirildim"));
    b->setAccentFn([](const AppThemeContext &t) { return t.colors().success.shade600; });
    // Copied because the lambdas below run after this function returns, when the record behind k
    // may be gone.
    const qint64 id = k.id();
    // The inner lambda captures nothing and takes c and id as parameters, because the coroutine
    // frame keeps parameters, while captures would die with the temporary lambda at the first
    // suspension. Using b as context drops the connection when the button is destroyed.
    QObject::connect(b, &QAbstractButton::clicked, b, [&c, id] {
        c.spawn([](C &c, qint64 id) -> QCoro::Task<> { co_await c.onayla(id); }(c, id));
    });
    // Busy state is asked per record id, so a pending confirmation disables its own button and
    // leaves the other cards usable.
    effect(b, [b, &c, id] { b->setEnabled(!c.onaylaniyor.busy(id)); });
    h->addWidget(b);
    h->addStretch(1);
    return w;
}

QWidget *olayKarti(C &c, const OlayKaydi &k)
{
    auto *kart = new AppOutlinedColumn(nullptr, AppGap::smMd());
    kart->setObjectName(QStringLiteral("olayKarti"));
    // One severity colour serves both the type icon and the pill, so the two cannot disagree.
    const QColor r = renk(k.siddet());
    auto *ust = new QHBoxLayout;
    ust->setSpacing(AppGap::sm());
    ust->addWidget(new AppTintIcon(tipIkonu(k.tip()), r, 40, 20), 0, Qt::AlignTop);
    auto *v = new QVBoxLayout;
    v->setSpacing(AppGap::hair());
    v->addWidget(appMetin(k.baslik(), AppStil::baslik()));
    auto *detay = appMetin(veliOlayDetaySatiri(k), AppStil::aciklama(), true);
    detay->setObjectName(QStringLiteral("olayDetay"));
    v->addWidget(detay);
    ust->addLayout(v, 1);
    ust->addWidget(new AppStatusPill(k.siddetEtiket(), r), 0, Qt::AlignTop);
    kart->column()->addLayout(ust);
    // An unset and an empty text are treated alike: the whole note is left out, heading included.
    if (k.aciklama() && !k.aciklama()->isEmpty())
        kart->column()->addWidget(notSatiri(Lucide::fileText, QStringLiteral("Ne oldu?"), *k.aciklama()));
    if (k.mudahale() && !k.mudahale()->isEmpty())
        kart->column()->addWidget(notSatiri(Lucide::shieldCheck, QStringLiteral("Yapılan müdahale"), *k.mudahale()));
    auto *cizgi = new QFrame;
    // A hairline that reads on the light and the dark theme alike.
    cizgi->setFixedHeight(1);
    cizgi->setStyleSheet(QStringLiteral("background: rgba(128, 128, 128, 60); border: none;"));
    kart->column()->addWidget(cizgi);
    kart->column()->addWidget(onaySatiri(c, k));
    return kart;
}

QWidget *liste(C &c, const QList<OlayKaydi> &kayitlar)
{
    ScrollColumn sc = makeScrollColumn(AppGap::xsSm(), QMargins(0, AppGap::xxs(), 0, AppGap::lg()));
    for (const OlayKaydi &k : kayitlar)
        sc.column->addWidget(olayKarti(c, k));
    // Takes up the spare height, so a short list stays at the top instead of spreading out.
    sc.column->addStretch(1);
    sc.scroll->setWidget(sc.content);
    return sc.scroll;
}

} // namespace

VeliOlayView::VeliOlayView(QWidget *parent)
    : AppDetailPage({.title = QStringLiteral("Olay / Kaza"),
                     .subtitle = QStringLiteral("Çocuğunuzla ilgili kaza, yaralanma ve hastalık bildirimleri"),
                     .bar = AppDetailPage::Bar::bold},
                    parent),
      m_c(VeliParca::bagla(this, Di::findShared<C>()))
{
    setObjectName(QStringLiteral("veliOlayView"));
    // The lambdas below capture this raw pointer, which does not extend the controller's life.
    C *c = m_c.get();
    auto *govde_ = new QWidget;
    auto *v = new QVBoxLayout(govde_);
    // No bottom margin here, since liste puts its own inside the scrolled content and the cards
    // can scroll down to the edge.
    v->setContentsMargins(AppGap::md(), AppGap::sm(), AppGap::md(), 0);
    v->setSpacing(AppGap::sm());
    v->addWidget(new VeliAktifCocukSeridi);
    v->addWidget(LoadRegion::of<QList<OlayKaydi>>(
                     govde_, c->kayitlar, [c](const QList<OlayKaydi> &k) { return liste(*c, k); },
                     {.retry = [c] {
                          // Retrying restarts the child list as well as the records, so a failure
                          // in either load can be retried from this one button.
                          VeliAktifCocuk::listeyiTekrarDene();
                          c->retry();
                      },
                      .emptyTitle = QStringLiteral("Kayıtlı olay yok"),
                      .emptyMessage = QStringLiteral("Çocuğunuzla ilgili bir olay/kaza kaydı bulunmuyor."),
                      .errorTitle = QStringLiteral("Kayıtlar yüklenemedi")}),
                 1);
    setBody(new AppResponsiveBody(govde_, 1000));
}

VeliOlayView::~VeliOlayView() = default;
