/*
 * Shows the staff as wide gradient cards for managers, followed by a grid of outlined tiles for
 * teachers. The constructor binds the controller's kadro to a LoadRegion, which calls icerik with
 * the loaded lists; icerik then builds one card per person. Both kinds of card share avatar and
 * isimMetni, so a missing photo or name is treated alike in each. Retry goes back to the
 * controller.
 */
#include "app/modules/veli/views/veli_kadromuz_view.h"

#include "app/core/page/load_region.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_status_pill.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_outlined_column.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/modules/ortak/widgets/kadro_vitrini.h"
#include "app/modules/veli/controllers/veli_kadro_controller.h"
#include "app/modules/veli/widgets/veli_gun_parcalar.h"
#include "app/modules/veli/widgets/veli_kit.h"
#include "app/records/ortak/model_okuma.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace {

using C = VeliKadroController;

// Takes a radius but passes on a diameter: 40 gives an 80 pixel avatar for a manager and 38 gives
// 76 for a teacher. A missing photo address becomes an empty string before it is made absolute.
QWidget *avatar(const KadroUyesi &u, int yaricap, bool renkliZeminde)
{
    return new KadroAvatar(u.ad(), ModelOkuma::absoluteFotoUrl(u.fotoUrl().value_or(QString())), 2 * yaricap, renkliZeminde);
}

AppText *isimMetni(const KadroUyesi &u, AppText::StyleFn stil)
{
    // An empty full name is shown as "?", so the card doesn't lose its text line.
    const QString ad = u.fullName();
    auto *isim = appMetin(ad.isEmpty() ? QStringLiteral("?") : ad, std::move(stil));
    isim->setAccessibleName(ad);
    return isim;
}

// A manager: full width, on a diagonal gradient of the role's two colours.
class YoneticiKart : public QWidget {
public:
    explicit YoneticiKart(const KadroUyesi &u)
    {
        // The id makes the name distinct, so a member with id 7 is found as "kadroUyesi_7".
        // gridKart uses the same pattern, which allows one lookup for both kinds of card.
        setObjectName(QStringLiteral("kadroUyesi_") + QString::number(u.id()));
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::md());
        h->setSpacing(AppGap::smMd());
        h->addWidget(avatar(u, 40, true));
        auto *sutun = new QVBoxLayout;
        sutun->setSpacing(AppGap::xxsXs());
        // This stretch and its twin below the pill keep name and title centred beside the taller
        // avatar.
        sutun->addStretch(1);
        sutun->addWidget(isimMetni(u, [](const AppThemeContext &t) { return t.text().titleMedium.withWeight(800).withColor(Qt::white); }));
        sutun->addWidget(new AppStatusPill(u.rolEtiket(), Qt::white), 0, Qt::AlignLeft);
        sutun->addStretch(1);
        h->addLayout(sutun, 1);
    }

protected:
    // The card paints its own background; its child widgets are drawn on top afterwards. That is
    // why the name and pill above are given white instead of a theme text colour.
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Runs from corner to corner of the current rectangle, so the diagonal adapts to the
        // card's size on each paint.
        QLinearGradient g(rect().topLeft(), rect().bottomRight());
        g.setColorAt(0, t.colors().primary.shade500);
        g.setColorAt(1, t.colors().secondary.shade500);
        // Without this, the painter's default pen would draw a thin dark outline around the card.
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(rect()), 16, 16);
    }
};

// A teacher's tile: the photo or initial, the name on at most two lines, the title.
QWidget *gridKart(const KadroUyesi &u)
{
    auto *kart = new AppOutlinedColumn(nullptr, AppGap::sm());
    kart->setObjectName(QStringLiteral("kadroUyesi_") + QString::number(u.id()));
    kart->column()->setSpacing(AppGap::xs());
    // Together with the last stretch, this centres the content when the tile is made taller than
    // it needs, for example beside a neighbour with a two-line name.
    kart->column()->addStretch(1);
    kart->column()->addWidget(avatar(u, 38, false), 0, Qt::AlignHCenter);
    auto *isim = isimMetni(u, [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(700); });
    isim->setWrap(true);
    isim->setMaxLines(2);
    isim->setAlignment(Qt::AlignHCenter);
    kart->column()->addWidget(isim);
    const AppThemeContext t(nullptr);
    kart->column()->addWidget(new AppStatusPill(u.rolEtiket(), t.colors().primary.shade600), 0, Qt::AlignHCenter);
    kart->column()->addStretch(1);
    return kart;
}

// Either list may be empty. The extra gap is added only after managers, so a page with teachers
// alone doesn't start with a blank strip, and the grid is created only when it has tiles to hold.
QWidget *icerik(const VeliKadro &k)
{
    ScrollColumn sc = makeScrollColumn(AppGap::xsSm(), QMargins(0, AppGap::xxs(), 0, AppGap::lg()));
    for (const KadroUyesi &u : k.yoneticiler)
        sc.column->addWidget(new YoneticiKart(u));
    if (!k.yoneticiler.isEmpty())
        sc.column->addSpacing(AppGap::xs());
    if (!k.ogretmenler.isEmpty()) {
        auto *izgara = new KadroIzgarasi;
        // The tiles are added in list order, so any sorting has to be done before the data arrives
        // here.
        for (const KadroUyesi &u : k.ogretmenler) izgara->ekle(gridKart(u));
        sc.column->addWidget(izgara);
    }
    sc.column->addStretch(1);
    sc.scroll->setWidget(sc.content);
    return sc.scroll;
}

} // namespace

VeliKadromuzView::VeliKadromuzView(QWidget *parent) : AppPageScaffold(parent), m_c(VeliParca::bagla(this, Di::findShared<C>()))
{
    setObjectName(QStringLiteral("veliKadromuzView"));
    setTitle(QStringLiteral("Kadromuz"));
    setSubtitle(QStringLiteral("Yöneticiler ve öğretmen kadromuzu tanıyın"));
    C *c = m_c.get();
    auto *govdeW = new QWidget;
    auto *v = new QVBoxLayout(govdeW);
    v->setContentsMargins(AppGap::md(), AppGap::sm(), AppGap::md(), 0);
    // icerik is passed as a plain function because the cards have no actions and need no
    // controller. Only the retry callback uses c, which stays valid as long as the view holds m_c.
    v->addWidget(LoadRegion::of<VeliKadro>(govdeW, c->kadro, &icerik,
                                           {.retry = [c] { c->retry(); },
                                            .emptyTitle = QStringLiteral("Henüz personel eklenmemiş"),
                                            .emptyMessage = QStringLiteral("Kreş yöneticisi kadro bilgilerini ekledikçe burada görünecek."),
                                            .errorTitle = QStringLiteral("Kadro yüklenemedi")}),
                 1);
    setBody(new AppResponsiveBody(govdeW, 1000));
}

VeliKadromuzView::~VeliKadromuzView() = default;
