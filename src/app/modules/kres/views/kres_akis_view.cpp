/*
 * Builds the page that shows the nursery's shared posts. A reactive body follows the load phase of
 * the controller's post list and puts up either an error panel with a retry or the feed, which
 * sits bare or in a bordered box depending on the window. Loading goes back to the controller, and
 * a tap on a post opens its comments in a modal. The callbacks hold the controller by reference,
 * while the view holds a shared pointer to it.
 */
#include "app/modules/kres/views/kres_akis_view.h"

#include "app/core/page/load_region.h"
#include "app/core/responsive/responsive_layout.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/kres/controllers/kres_akis_controller.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/ortak/widgets/akis_feed.h"
#include "app/modules/ortak/widgets/akis_yorum_paneli.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

using C = KresAkisController;

// Registered by the page's binding.
std::shared_ptr<C> controllerOf() { return Di::findShared<C>(); }

AkisFeed *akisFeed(C &c, QMargins padding, QWidget *parent)
{
    // The load task is returned to the feed, whereas fetching more posts is spawned on the
    // controller. The parent is also the context from which the comments modal opens.
    auto *feed = new AkisFeed(
        c.akis, [&c] { return c.yukle(); },
        [&c] { c.spawn(c.dahaFazlaYukle()); },
        [parent](const AkisModel &post) { KresAkisView::yorumlariAc(parent, post); }, padding, parent);
    feed->setObjectName(QStringLiteral("kresAkisFeed"));
    return feed;
}

// The desktop body: a bordered surface box of at most `maxWidth`, the feed inside it.
class AkisKutusu : public KresOutlinedBox {
public:
    using KresOutlinedBox::KresOutlinedBox;

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // Clipped corners: the feed's rows never paint over the rounded outline.
        const AppThemeContext t(this);
        // A mask is fixed in widget coordinates, so it is rebuilt for each new size.
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), t.radius().md, t.radius().md);
        setMask(QRegion(path.toFillPolygon().toPolygon()));
    }
};

QWidget *masaustuGovde(C &c, double maxWidth, QWidget *parent)
{
    const AppThemeContext t(parent);
    const int lg = int(t.spacing().lg);
    auto *kutu = new AkisKutusu;
    auto *l = new QVBoxLayout(kutu);
    l->setContentsMargins(AppGap::outline(), AppGap::outline(), AppGap::outline(), AppGap::outline());
    l->addWidget(akisFeed(c, QMargins(lg, lg, lg, lg), kutu));
    auto *box = new MaxWidthBox(maxWidth, kutu, QMargins(lg, lg, lg, lg), parent);
    return box;
}

QWidget *govde(C &c)
{
    // The first builder places the feed bare; the other two box it at no more than 880 or 1200
    // wide.
    return new ResponsiveBuilder(
        [&c](QWidget *parent) -> QWidget * { return akisFeed(c, QMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::lg()), parent); },
        [&c](QWidget *parent) { return masaustuGovde(c, 880, parent); },
        [&c](QWidget *parent) { return masaustuGovde(c, 1200, parent); });
}

KresPageScaffold::Parts parcalar(C &c)
{
    // A first page that failed with nothing cached is an error with a retry, never an empty feed.
    auto *alan = new Reactive(nullptr, [&c, body = QPointer<QWidget>()](Reactive &r) mutable {
        // Reading the phase here makes the builder run again when loading ends or fails.
        if (c.akis.phase() == LoadPhase::error) {
            auto *e = new ErrorState(Lucide::circleAlert, QStringLiteral("Akış yüklenemedi"), c.akis.error(),
                                     {QStringLiteral("Tekrar dene"), Lucide::refreshCw, [&c] { c.spawn(c.yukle(true)); }});
            e->setObjectName(QStringLiteral("akisHata"));
            // Forget the feed, so that the next run without an error builds a new one instead of
            // handing back the earlier widget.
            body.clear();
            r.set(e);
            return;
        }
        // Later runs reuse the body, so a change of phase does not rebuild the feed.
        if (!body)
            body = govde(c);
        r.set(body);
    });
    alan->setObjectName(QStringLiteral("kresAkisGovde"));
    return {.title = QStringLiteral("Akış"),
            .subtitle = QStringLiteral("Velilere paylaşılan içerikler ve etkileşimler"),
            .body = alan};
}

} // namespace

// ---- The page ----------------------------------------------------------------------------------

KresAkisView::KresAkisView(QWidget *parent) : KresAkisView(controllerOf(), parent) {}

// The scaffold base is initialised first, so parcalar reads c before it is moved into m_c.
KresAkisView::KresAkisView(std::shared_ptr<C> c, QWidget *parent)
    : KresPageScaffold(parcalar(*c), parent), m_c(std::move(c))
{
    setObjectName(QStringLiteral("kresAkisView"));
}

KresAkisView::~KresAkisView() = default;

AkisFeed *KresAkisView::feed() const
{
    // isVisibleTo asks about visibility within the page, so a feed counts even while the page
    // itself is hidden.
    for (AkisFeed *f : findChildren<AkisFeed *>())
        if (f->isVisibleTo(this))
            return f;
    return nullptr;
}

void KresAkisView::yorumlariAc(QWidget *context, const AkisModel &post)
{
    // The numbers are copied out because the builder must not depend on how long post lives.
    const qint64 id = post.id(), begeni = post.begeniSayisi();
    AdaptiveModal::open(context, QStringLiteral("Yorumlar"), [id, begeni](QWidget *) -> QWidget * {
        return new AkisYorumPaneli(id, {.begeniSayisi = begeni});
    });
}


