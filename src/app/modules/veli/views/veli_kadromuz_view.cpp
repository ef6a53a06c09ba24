#include "app/modules/veli/views/veli_kadromuz_view.h"

#include "app/core/page/load_region.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/modules/veli/controllers/veli_kadro_controller.h"
#include "app/modules/veli/widgets/veli_gun_parcalar.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace {

using C = VeliKadroController;
using namespace VeliParca;

QWidget *uyeKarti(const KadroUyesi &u, bool yonetici)
{
    auto *kart = new VeliKart;
    kart->setObjectName(QStringLiteral("kadroUyesi_") + QString::number(u.id()));
    kart->column()->setSpacing(6);
    const QString ad = u.fullName();
    auto *isim = baslik(ad.isEmpty() ? QStringLiteral("?") : ad);
    isim->setAccessibleName(ad);
    kart->column()->addWidget(isim, 0, yonetici ? Qt::AlignLeft : Qt::AlignHCenter);
    auto *unvan = new AppStatusBadge(u.rolEtiket(), QColor(0xC2, 0x18, 0x5B));
    unvan->setAccessibleName(u.rolEtiket());
    kart->column()->addWidget(unvan, 0, yonetici ? Qt::AlignLeft : Qt::AlignHCenter);
    return kart;
}

QWidget *icerik(const VeliKadro &k)
{
    ScrollColumn sc = makeScrollColumn(10, QMargins(0, 4, 0, 24));
    for (const KadroUyesi &u : k.yoneticiler)
        sc.column->addWidget(uyeKarti(u, true));
    if (!k.ogretmenler.isEmpty()) {
        auto *izgara = new QGridLayout;
        izgara->setSpacing(12);
        for (int i = 0; i < k.ogretmenler.size(); ++i)
            izgara->addWidget(uyeKarti(k.ogretmenler[i], false), i / 3, i % 3);
        sc.column->addLayout(izgara);
    }
    sc.column->addStretch(1);
    sc.scroll->setWidget(sc.content);
    return sc.scroll;
}

} // namespace

VeliKadromuzView::VeliKadromuzView(QWidget *parent) : PageScaffold(parent), m_c(denetci<C>(this))
{
    setObjectName(QStringLiteral("veliKadromuzView"));
    setTitle(QStringLiteral("Kadromuz"));
    setSubtitle(QStringLiteral("Yöneticiler ve öğretmen kadromuzu tanıyın"));
    C *c = m_c.get();
    auto *govdeW = new QWidget;
    auto *v = new QVBoxLayout(govdeW);
    v->setContentsMargins(16, 12, 16, 0);
    v->addWidget(LoadRegion::of<VeliKadro>(govdeW, c->kadro, &icerik,
                                           {.retry = [c] { c->retry(); },
                                            .emptyTitle = QStringLiteral("Henüz personel eklenmemiş"),
                                            .emptyMessage = QStringLiteral("Kreş yöneticisi kadro bilgilerini ekledikçe burada görünecek."),
                                            .errorTitle = QStringLiteral("Kadro yüklenemedi")}),
                 1);
    setBody(ortala(govdeW, 1000));
}

VeliKadromuzView::~VeliKadromuzView() = default;
