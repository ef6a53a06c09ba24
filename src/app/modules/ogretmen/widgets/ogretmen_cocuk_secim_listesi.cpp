/*
 * Shows the children of the teacher's classes as tappable rows and opens the configured route for
 * the one chosen. The source first asks the class controller for the class ids, then loads the
 * children of those classes into one load state, and a load region turns that state into rows, an
 * empty view or an error with a retry. The rows are painted directly instead of being built from
 * widgets, so photos are requested separately and a repaint follows when one arrives. The widget's
 * own width decides how wide the centred column may grow.
 */
#include "app/modules/ogretmen/widgets/ogretmen_cocuk_secim_listesi.h"

#include "app/core/page/controller_scope.h"
#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/responsive/responsive_layout.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/list/app_list.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_nav.h"
#include "app/modules/ogretmen/widgets/ogretmen_kit.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"

#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <limits>

QCoro::Task<> OgretmenCocukSecimListesi::Kaynak::reload()
{
    // Held in the coroutine across both awaits, so the source still exists when they resume even
    // if the list widget has gone meanwhile.
    auto self = keepAlive();
    // The teacher's classes first: the list never widens to the whole nursery.
    const std::optional<QList<qint64>> hazir = co_await OgretmenSinifSecimController::cocukSiniflari(*this, cocuklar);
    // Without a class list there is nothing to ask for, so the children's request is not started.
    if (!hazir)
        co_return;
    const QList<qint64> siniflar = *hazir;
    // The class ids are captured by value, so the request does not depend on this function's
    // locals.
    LoadSource<QList<OgretmenCocukSatiri>> source{
        .fetch = [siniflar] { return OgretmenSinifSecimController::siniflarinCocuklari(siniflar); },
        .decode = &OgretmenCocukSatiri::listFromData,
        .failMessage = QStringLiteral("Çocuklar yüklenemedi"),
    };
    co_await load(cocuklar, std::move(source));
}

// The argument is moved into `m_config` before the body runs, so everything below reads the member
// and not `config`.
OgretmenCocukSecimListesi::OgretmenCocukSecimListesi(Config config, QWidget *parent)
    : QWidget(parent), m_config(std::move(config)), m_kaynak(ControllerScope::make<Kaynak>(this))
{
    setObjectName(QStringLiteral("ogretmenCocukSecimListesi"));
    PageRefresh::katil(this, std::weak_ptr<PageController>(m_kaynak));
    OgretmenSinifSecimController::sayfayaKatil(this);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    // Turns null when this widget is destroyed, so the activation handler further down never holds
    // a dangling pointer.
    QPointer<QWidget> self(this);
    const QString route = m_config.route;
    const QString subtitle = m_config.subtitle;
    Kaynak *k = m_kaynak.get();
    // The builder copies the route and subtitle, since it runs later, when children arrive. An
    // empty `emptyMessage` is passed on as no message at all instead of a blank one.
    auto *bolge = LoadRegion::of<QList<OgretmenCocukSatiri>>(this, k->cocuklar,
        [self, route, subtitle](const QList<OgretmenCocukSatiri> &list) -> QWidget * {
            ListRowKit<OgretmenCocukSatiri> kit;
            kit.height = [](const auto &, int, const AppThemeContext &) { return 68; };
            kit.name = [](const OgretmenCocukSatiri &c) { return c.adSoyad.isEmpty() ? QStringLiteral("Çocuk") : c.adSoyad; };
            kit.description = [subtitle](const auto &) { return subtitle; };
            kit.paint = [subtitle](QPainter &p, const ListRowPaint &s, const OgretmenCocukSatiri &c) {
                const AppThemeContext &t = s.theme;
                const QRectF r(s.rect);
                // Focus wins over hover: a row that is both gets the stronger 0.08 tint.
                if (s.hovered || s.focused) p.fillRect(r, withAlpha(t.colors().primary.shade500, s.focused ? 0.08 : 0.04));
                // In a 68-pixel row the centred 48-pixel picture leaves 10 pixels above and below.
                const QRectF av(r.left() + 12, r.center().y() - 24, 48, 48);
                appAvatar(p, av, c.fotoUrl, c.ilkHarf, t);
                const double x = av.right() + 12;
                p.setPen(t.colors().textPrimary);
                p.setFont(t.text().bodyMedium.withWeight(700).font());
                // The 32 pixels kept free on the right hold the arrow. In a row 400 wide starting
                // at 0, text runs from 72 to 368 and the arrow from 372 to 388.
                p.drawText(QRectF(x, r.top() + 12, r.right() - x - 32, 22), Qt::AlignVCenter | Qt::AlignLeft, c.adSoyad);
                p.setPen(t.colors().textTertiary);
                p.setFont(t.text().labelSmall.font());
                p.drawText(QRectF(x, r.top() + 36, r.right() - x - 32, 18), Qt::AlignVCenter | Qt::AlignLeft, subtitle);
                AppIcons::paint(p, QRectF(r.right() - 28, r.center().y() - 8, 16, 16), Lucide::chevronRight, t.colors().textTertiary, 16);
            };
            auto *view = new AppList<OgretmenCocukSatiri>(std::move(kit));
            for (const auto &c : list)
                if (!c.fotoUrl.isEmpty()) NetworkImageCache::instance().request(QUrl(c.fotoUrl));
            // Any finished picture repaints the visible rows, whichever address it belongs to. The
            // viewport is the connection's context, so the connection ends with it and the
            // captured `view` is not used afterwards.
            QObject::connect(&NetworkImageCache::instance(), &NetworkImageCache::imageReady, view->viewport(),
                             [view] { view->viewport()->update(); });
            view->setObjectName(QStringLiteral("cocukSecimListesi"));
            view->setAccessibleName(QStringLiteral("Çocuklar"));
            view->replaceAll(list);
            view->onActivated([self, route](int, const OgretmenCocukSatiri &c) {
                // The child's raw map travels as the route argument. The result is not awaited, so
                // the list does nothing when the opened page returns.
                auto nav = OgretmenContentNav::push(self, route, c.raw);
                Q_UNUSED(nav)
            });
            return view;
        },
        {.retry = [k] { k->retry(); },
         .emptyTitle = m_config.emptyTitle,
         .emptyMessage = m_config.emptyMessage.isEmpty() ? std::nullopt : std::optional<QString>(m_config.emptyMessage),
         .errorTitle = QStringLiteral("Liste yüklenemedi")});
    m_kutu = new MaxWidthBox(std::numeric_limits<double>::infinity(), bolge);
    l->addWidget(m_kutu);
}

void OgretmenCocukSecimListesi::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Classified by this widget's width, not the window's, so a list in a narrow content area is
    // treated as narrow. Infinity lifts the limit set by an earlier, wider size.
    switch (ResponsiveBuilder::classify(width())) {
    case ResponsiveBuilder::Mobile: m_kutu->setMaxWidth(std::numeric_limits<double>::infinity()); break;
    case ResponsiveBuilder::Tablet: m_kutu->setMaxWidth(760); break;
    case ResponsiveBuilder::Desktop: m_kutu->setMaxWidth(1000); break;
    }
}

// Closed explicitly because a reload still waiting may hold its own reference, so dropping
// `m_kaynak` alone need not end the source.
OgretmenCocukSecimListesi::~OgretmenCocukSecimListesi() { m_kaynak->close(); }
