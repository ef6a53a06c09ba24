/*
 * Shows the feed of posts under a class selector and a share button. The constructor ties the page
 * to the shared feed controller and builds a reactive area that shows an error with a retry, a
 * notice when there is no class, or the feed in a layout for the available width. Comments open in
 * a modal for one post. Sharing opens the composer and, if it reports success, reloads the feed
 * through the same controller.
 */
#include "app/modules/ogretmen/views/ogretmen_akis_view.h"

#include "app/core/page/page_refresh.h"
#include "app/core/responsive/responsive_layout.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/ogretmen/controllers/ogretmen_akis_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_nav.h"
#include "app/modules/ogretmen/widgets/ogretmen_kit.h"
#include "app/modules/ortak/widgets/akis_feed.h"
#include "app/modules/ortak/widgets/akis_yorum_paneli.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>
#include "app/routes/core/app_routes.h"

namespace {

using C = OgretmenAkisController;

// The callbacks hold the controller by reference, so it must outlive the feed. `parent` also
// serves as the context from which the comments open.
AkisFeed *akisFeed(C &c, QMargins padding, QWidget *parent)
{
    auto *feed = new AkisFeed(
        c.akis, [&c] { return c.yukle(); },
        [&c] { c.spawn(c.dahaFazlaYukle()); },
        [parent](const AkisModel &post) { OgretmenAkisView::yorumlariAc(parent, post); }, padding, parent);
    feed->setObjectName(QStringLiteral("ogretmenAkisFeed"));
    return feed;
}

// The wider layouts put the feed in a framed box of limited width.
QWidget *masaustu(C &c, double maxWidth, QWidget *parent)
{
    auto *kutu = new QFrame;
    kutu->setFrameShape(QFrame::StyledPanel);
    auto *l = new QVBoxLayout(kutu);
    // A layout does not leave room for the frame by itself here; margins of the frame's width keep
    // the feed from covering the border.
    l->setContentsMargins(kutu->frameWidth(), kutu->frameWidth(), kutu->frameWidth(), kutu->frameWidth());
    l->addWidget(akisFeed(c, QMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::md()), kutu));
    return new MaxWidthBox(maxWidth, kutu, QMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::md()), parent);
}

} // namespace

OgretmenAkisView::OgretmenAkisView(QWidget *parent) : AppPageScaffold(parent)
{
    m_c = Di::findShared<C>();
    PageRefresh::katil(this, m_c);
    OgretmenSinifSecimController::sayfayaKatil(this);
    C &c = *m_c;
    setTitle(QStringLiteral("Akış"));
    setSubtitle(QStringLiteral("Velilere paylaşılan içerikleri yönetin"));

    auto *govde = new QWidget;
    auto *l = new QVBoxLayout(govde);
    l->setContentsMargins(0, 0, 0, 0);
    auto *ust = new QHBoxLayout;
    ust->setContentsMargins(AppGap::md(), AppGap::xs(), AppGap::md(), 0);
    ust->addWidget(new OgretmenSinifSecici(govde), 1);
    auto *paylasBtn = new AppActionButton(QStringLiteral("Paylaş"), AppActionButton::Variant::filled, govde);
    paylasBtn->setGlyph(Lucide::plus);
    connect(paylasBtn, &QAbstractButton::clicked, this, [this] { paylas(); });
    ust->addWidget(paylasBtn, 0, Qt::AlignTop);
    l->addLayout(ust);

    // Remembers the feed between runs of the reactive area. The guarded pointer turns null by
    // itself if the widget is destroyed elsewhere.
    QPointer<QWidget> govdeBox;
    // The lambda is mutable because it changes its own copy of `govdeBox`, which lives as long as
    // the lambda. The order of the tests matters: a load error is shown even when there is no
    // class.
    auto *alan = new Reactive(govde, [&c, govdeBox](Reactive &r) mutable {
        // A first page that failed with nothing cached is an error with a retry, never an empty feed.
        if (c.akis.phase() == LoadPhase::error) {
            auto *e = new EmptyState(Lucide::circleAlert, QStringLiteral("Akış yüklenemedi"), c.akis.error(),
                                     EmptyStateAction{QStringLiteral("Tekrar dene"), Lucide::refreshCw, [&c] { c.spawn(c.yukle(true)); }});
            e->setObjectName(QStringLiteral("akisHata"));
            // The feed gives way to the message, so it is forgotten and the next good run builds a
            // new one.
            govdeBox.clear();
            return r.set(e);
        }
        if (OgretmenSinifSecimController::shared().sinifsiz()) {
            govdeBox.clear();
            return r.set(OgretmenSinifSecici::sinifYok());
        }
        // When a run ends here again, the existing feed is handed over once more instead of being
        // built anew.
        if (!govdeBox)
            govdeBox = new ResponsiveBuilder(
                [&c](QWidget *parent) -> QWidget * { return akisFeed(c, QMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::lg()), parent); },
                [&c](QWidget *parent) { return masaustu(c, 880, parent); },
                [&c](QWidget *parent) { return masaustu(c, 1200, parent); });
        r.set(govdeBox);
    });
    l->addWidget(alan, 1);
    setBody(govde);
}

void OgretmenAkisView::yorumlariAc(QWidget *context, const AkisModel &post)
{
    // Copied out because the builder needs only these two values and must not depend on the
    // lifetime of the `post` reference.
    const qint64 id = post.id(), begeni = post.begeniSayisi();
    // Comments of the nursery's staff carry the same badge as the teachers'.
    AdaptiveModal::open(context, QStringLiteral("Yorumlar"), [id, begeni](QWidget *) -> QWidget * {
        return new AkisYorumPaneli(id, {.kurumRozeti = QStringLiteral("Öğretmen"), .begeniSayisi = begeni});
    });
}

// The composer gets the role and, only if a class is chosen, its id. Without one the key is absent
// rather than zero.
void OgretmenAkisView::paylas()
{
    QVariantMap args{{QStringLiteral("role"), QStringLiteral("ogretmen")}};
    if (const auto s = OgretmenSinifSecimController::shared().secili.peek())
        args.insert(QStringLiteral("sinif_id"), int(*s));
    QPointer<OgretmenAkisView> self(this);
    // A copy of its own keeps the controller usable if the view is closed while the composer is
    // open.
    auto c = m_c;
    spawnDetached([](QPointer<OgretmenAkisView> self, std::shared_ptr<C> c, QVariantMap args) -> QCoro::Task<> {
        // Only a boolean true counts as a post made. Any other result, such as an empty one,
        // leaves the feed as it is, and so does a controller closed in the meantime.
        const QVariant sonuc = co_await OgretmenContentNav::push(self, AppRoutes::akisOlustur, args);
        // After a post the first page is fetched anew, so the new post shows at once.
        if (sonuc.typeId() == QMetaType::Bool && sonuc.toBool() && !c->isClosed())
            co_await c->yukle(true);
    }(self, c, args), QStringLiteral("akis"));
}
