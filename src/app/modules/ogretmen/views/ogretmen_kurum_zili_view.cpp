#include "app/modules/ogretmen/views/ogretmen_kurum_zili_view.h"

#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/responsive/responsive_layout.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/components/skeletons.h"
#include "app/core/ui/kit/app_components.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/ogretmen/controllers/ogretmen_kurum_zili_controller.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Full width on narrow windows, centred and at most w1 / w2 wide on wider ones.
QWidget *capped(QWidget *child, double w1, double w2)
{
    return new ResponsiveBuilder([child](QWidget *) -> QWidget * { return child; },
                                 [child, w1](QWidget *) -> QWidget * { return new MaxWidthBox(w1, child); },
                                 [child, w2](QWidget *) -> QWidget * { return new MaxWidthBox(w2, child); });
}


using C = OgretmenKurumZiliController;

AppText *yazi(const QString &s, AppText::StyleFn stil, QWidget *parent, bool wrap = true)
{
    auto *t = new AppText(s, std::move(stil), parent);
    t->setWrap(wrap);
    return t;
}

QColor yonRengi(const AppThemeContext &t, bool teslim)
{
    return teslim ? t.colors().success.shade600 : t.colors().danger.shade600;
}

QWidget *kart(std::shared_ptr<C> c, const KurumZiliBildirimi &b)
{
    auto *icerik = new QWidget;
    auto *l = new QVBoxLayout(icerik);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(AppGap::xxsXs());
    const bool teslim = b.teslim();
    const QString yonMetni = teslim ? QStringLiteral("Teslim ediliyor") : QStringLiteral("Teslim almaya geliyor");

    auto *bas = new QHBoxLayout;
    auto *ikon = new GlyphIcon(teslim ? Lucide::bell : Lucide::logOut, 24,
                               [teslim](const AppThemeContext &t) { return yonRengi(t, teslim); }, icerik);
    ikon->setFixedSize(44, 44);
    bas->addWidget(ikon);
    auto *adlar = new QVBoxLayout;
    adlar->addWidget(yazi(b.cocukAdi(), [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(800); }, icerik));
    adlar->addWidget(yazi(yonMetni, [teslim](const AppThemeContext &t) {
        return t.text().bodySmall.withColor(yonRengi(t, teslim)).withWeight(700);
    }, icerik));
    bas->addLayout(adlar, 1);
    if (b.etaDakika()) {
        auto *eta = yazi(QString::number(*b.etaDakika()) + QStringLiteral(" dk"), [teslim](const AppThemeContext &t) {
            return t.text().labelMedium.withColor(yonRengi(t, teslim)).withWeight(800);
        }, icerik, false);
        eta->setObjectName(QStringLiteral("etaDakika"));
        bas->addWidget(eta, 0, Qt::AlignTop);
    }
    l->addLayout(bas);

    auto *govde = new QVBoxLayout;
    govde->setContentsMargins(AppGap::xxlXxxl(), 0, 0, 0);
    const auto soluk = [](const AppThemeContext &t) { return t.text().bodySmall.withColor(t.colors().neutral.shade500); };
    govde->addWidget(yazi(QStringLiteral("Veli: ") + b.veliAdi(), soluk, icerik));
    if (b.createdAt())
        govde->addWidget(yazi(QLocale(QLocale::Turkish, QLocale::Turkey).toString(*b.createdAt(), QStringLiteral("dd MMM yyyy, HH:mm")),
                              soluk, icerik));
    if (!b.aciklama().isEmpty())
        govde->addWidget(yazi(b.aciklama(), [](const AppThemeContext &t) { return t.text().bodyMedium; }, icerik));
    if (!b.fotoUrl().isEmpty()) {
        auto *foto = new NetworkImageView(icerik);
        foto->setObjectName(QStringLiteral("kurumZiliFoto"));
        foto->setFixedHeight(140);
        foto->setFit(NetworkImageView::Fit::cover);
        foto->setCornerRadius(12);
        foto->setErrorGlyph(Lucide::image);
        foto->setUrl(QUrl(b.fotoUrl()));
        govde->addWidget(foto);
    }
    l->addLayout(govde);

    // A notice without a readable id cannot be addressed: no actions.
    if (b.durum() == QLatin1String("tamamlandi")) {
        govde->addWidget(yazi(QStringLiteral("✓ Tamamlandı"),
                              [](const AppThemeContext &t) { return t.text().labelMedium.withColor(t.colors().success.shade600).withWeight(800); },
                              icerik, false));
    } else if (b.id() > 0) {
        auto *satir = new QHBoxLayout;
        const qint64 id = b.id();
        const auto dugme = [&](const QString &etiket, const QString &durum, AppActionButton::Variant v) {
            auto *d = new AppActionButton(etiket, v, icerik);
            d->setAccessibleName(etiket);
            d->setExpanding(true);
            QObject::connect(d, &QAbstractButton::clicked, d, [c, id, durum] { c->spawn([](std::shared_ptr<C> c, qint64 id, QString durum) -> QCoro::Task<> {
                co_await c->durumGuncelle(id, durum);
            }(c, id, durum)); });
            effect(d, [c, id, d] { d->setEnabled(!c->durumlar.busy(id)); });
            satir->addWidget(d, 1);
        };
        if (b.durum() == QLatin1String("beklemede"))
            dugme(QStringLiteral("Gördüm"), QStringLiteral("goruldu"), AppActionButton::Variant::outlined);
        dugme(QStringLiteral("Tamamlandı"), QStringLiteral("tamamlandi"), AppActionButton::Variant::filled);
        l->addLayout(satir);
    }
    auto *k = new AppCard(icerik, QMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::md()));
    k->setAccessibleName(b.cocukAdi() + QStringLiteral(", ") + yonMetni);
    return k;
}

QWidget *liste(std::shared_ptr<C> c, const QList<KurumZiliBildirimi> &kayitlar)
{
    auto *icerik = new QWidget;
    auto *l = new QVBoxLayout(icerik);
    l->setContentsMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::md());
    l->setSpacing(AppGap::sm());
    for (const KurumZiliBildirimi &b : kayitlar)
        l->addWidget(kart(c, b));
    l->addStretch();
    auto *alan = new QScrollArea;
    makePlainScrollArea(alan);
    alan->setWidgetResizable(true);
    alan->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    alan->setWidget(icerik);
    return capped(alan, 720, 1000);
}

QWidget *govde(std::shared_ptr<C> c)
{
    auto *bolge = LoadRegion::of<QList<KurumZiliBildirimi>>(
        nullptr, c->kayitlar, [c](const QList<KurumZiliBildirimi> &k) { return liste(c, k); },
        {.skeleton = [] {
             auto *w = new QWidget;
             auto *l = new QVBoxLayout(w);
             for (int i = 0; i < 5; ++i)
                 l->addWidget(new CardSkeleton);
             l->addStretch();
             return w;
         },
         // New notices arrive while the list is empty: the empty state offers a refresh.
         .empty = [c]() -> QWidget * {
             return new EmptyState(Lucide::bell, QStringLiteral("Henüz kurum zili bildirimi yok"),
                                   QStringLiteral("Veliler çocuklarını teslim/alma için bildirim gönderdiğinde burada listelenecek."),
                                   EmptyStateAction{.label = QStringLiteral("Yenile"), .icon = Lucide::refreshCw,
                                                    .onPressed = [c] { c->retry(); }});
         },
         .retry = [c] { c->retry(); },
         .errorTitle = QStringLiteral("Liste yüklenemedi")});
    return bolge;
}

} // namespace

OgretmenKurumZiliView::OgretmenKurumZiliView(QWidget *parent)
    : AppDetailPage({.title = QStringLiteral("Kurum Zili"),
                     .subtitle = QStringLiteral("Velilerden gelen teslim/alma bildirimleri"),
                     .body = govde(Di::findShared<C>()),
                     .responsive = false},
                    parent),
      m_c(Di::findShared<C>())
{
    setObjectName(QStringLiteral("ogretmenKurumZiliView"));
    PageRefresh::katil(this, m_c);
    // A controller kept by the shell shows its last list at once and asks again.
    if (m_c->kayitlar.hasValue())
        m_c->retry();
}

OgretmenKurumZiliView::~OgretmenKurumZiliView() = default;
