#include "app/modules/veli/views/veli_kadromuz_view.h"

#include "app/core/page/load_region.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/modules/veli/controllers/veli_kadro_controller.h"
#include "app/modules/veli/widgets/veli_gun_parcalar.h"
#include "app/modules/veli/widgets/veli_kit.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

using C = VeliKadroController;
using namespace VeliParca;

// A member's round photo, or the first letter of the first name in capitals ("?" without one).
class UyeAvatar : public QWidget {
public:
    UyeAvatar(const KadroUyesi &u, int yaricap, bool gradyanUstunde)
        : m_harf(u.ad().trimmed().isEmpty() ? QStringLiteral("?") : QLocale(QLocale::Turkish, QLocale::Turkey).toUpper(u.ad().trimmed().left(1))),
          m_gradyanUstunde(gradyanUstunde)
    {
        setFixedSize(2 * yaricap, 2 * yaricap);
        const QString adres = VeliKit::fotoAdresi(u.fotoUrl().value_or(QString()));
        setObjectName(adres.isEmpty() ? QStringLiteral("uyeBasHarf") : QStringLiteral("uyeFoto"));
        if (adres.isEmpty()) return;
        auto *resim = new NetworkImageView(this);
        resim->setGeometry(rect());
        resim->setCornerRadius(yaricap);
        resim->setFit(NetworkImageView::Fit::cover);
        resim->setUrl(QUrl(adres));
    }
    QString harf() const { return m_harf; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_gradyanUstunde ? withAlpha(Qt::white, 0.25) : t.colors().primary.shade50);
        p.drawEllipse(QRectF(rect()));
        QFont f = t.text().titleLarge.withWeight(800).font();
        f.setPixelSize(height() * 2 / 5);
        p.setFont(f);
        p.setPen(m_gradyanUstunde ? QColor(Qt::white) : t.colors().primary.shade600);
        p.drawText(rect(), Qt::AlignCenter, m_harf);
    }

private:
    QString m_harf;
    bool m_gradyanUstunde;
};

AppText *isimMetni(const KadroUyesi &u, AppText::StyleFn stil)
{
    const QString ad = u.fullName();
    auto *isim = metin(ad.isEmpty() ? QStringLiteral("?") : ad, std::move(stil));
    isim->setAccessibleName(ad);
    return isim;
}

// A manager: full width, on a diagonal gradient of the role's two colours.
class YoneticiKart : public QWidget {
public:
    explicit YoneticiKart(const KadroUyesi &u)
    {
        setObjectName(QStringLiteral("kadroUyesi_") + QString::number(u.id()));
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(16, 16, 16, 16);
        h->setSpacing(14);
        h->addWidget(new UyeAvatar(u, 40, true));
        auto *sutun = new QVBoxLayout;
        sutun->setSpacing(6);
        sutun->addStretch(1);
        sutun->addWidget(isimMetni(u, [](const AppThemeContext &t) { return t.text().titleMedium.withWeight(800).withColor(Qt::white); }));
        sutun->addWidget(new VeliDurumRozeti(u.rolEtiket(), Qt::white), 0, Qt::AlignLeft);
        sutun->addStretch(1);
        h->addLayout(sutun, 1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(rect().topLeft(), rect().bottomRight());
        g.setColorAt(0, t.colors().primary.shade500);
        g.setColorAt(1, t.colors().secondary.shade500);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(rect()), 16, 16);
    }
};

// A teacher's tile: the photo or initial, the name on at most two lines, the title.
QWidget *gridKart(const KadroUyesi &u)
{
    auto *kart = new VeliKart(nullptr, 12);
    kart->setObjectName(QStringLiteral("kadroUyesi_") + QString::number(u.id()));
    kart->column()->setSpacing(8);
    kart->column()->addStretch(1);
    kart->column()->addWidget(new UyeAvatar(u, 38, false), 0, Qt::AlignHCenter);
    auto *isim = isimMetni(u, [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(700); });
    isim->setWrap(true);
    isim->setMaxLines(2);
    isim->setAlignment(Qt::AlignHCenter);
    kart->column()->addWidget(isim);
    const AppThemeContext t(nullptr);
    kart->column()->addWidget(new VeliDurumRozeti(u.rolEtiket(), t.colors().primary.shade600), 0, Qt::AlignHCenter);
    kart->column()->addStretch(1);
    return kart;
}

// The teachers' tiles: as many columns as tiles of at most 220 fit, 12 apart, each tile 0.82
// as wide as it is high; follows the width it is given.
class KadroIzgarasi : public QWidget {
public:
    static constexpr int kEnGenis = 220;
    static constexpr int kAra = 12;
    static constexpr double kOran = 0.82;

    explicit KadroIzgarasi(const QList<KadroUyesi> &uyeler)
    {
        setObjectName(QStringLiteral("kadroIzgarasi"));
        QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
        p.setHeightForWidth(true);
        setSizePolicy(p);
        for (const KadroUyesi &u : uyeler) {
            QWidget *k = gridKart(u);
            k->setParent(this);
            m_kartlar.append(k);
        }
    }
    static int sutunSayisi(int genislik) { return std::max(1, (genislik + kAra + kEnGenis - 1) / (kEnGenis + kAra)); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override
    {
        const int n = sutunSayisi(w);
        const int satir = (int(m_kartlar.size()) + n - 1) / n;
        return satir * kartYuksekligi(w) + std::max(0, satir - 1) * kAra;
    }
    QSize sizeHint() const override { return {kEnGenis * 3 + 2 * kAra, heightForWidth(kEnGenis * 3 + 2 * kAra)}; }
    QSize minimumSizeHint() const override { return {120, heightForWidth(120)}; }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        const int n = sutunSayisi(width());
        const int g = kartGenisligi(width()), y = kartYuksekligi(width());
        for (int i = 0; i < m_kartlar.size(); ++i)
            m_kartlar[i]->setGeometry((i % n) * (g + kAra), (i / n) * (y + kAra), g, y);
    }

private:
    static int kartGenisligi(int w)
    {
        const int n = sutunSayisi(w);
        return std::max(1, (w - (n - 1) * kAra) / n);
    }
    static int kartYuksekligi(int w) { return int(std::lround(kartGenisligi(w) / kOran)); }

    QList<QWidget *> m_kartlar;
};

QWidget *icerik(const VeliKadro &k)
{
    ScrollColumn sc = makeScrollColumn(10, QMargins(0, 4, 0, 24));
    for (const KadroUyesi &u : k.yoneticiler)
        sc.column->addWidget(new YoneticiKart(u));
    if (!k.yoneticiler.isEmpty())
        sc.column->addSpacing(8);
    if (!k.ogretmenler.isEmpty())
        sc.column->addWidget(new KadroIzgarasi(k.ogretmenler));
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
