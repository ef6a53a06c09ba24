#include "app/modules/ogretmen/widgets/ogretmen_kit.h"

#include "app/core/page/load_region.h"
#include "app/core/responsive/breakpoints.h"
#include "app/core/responsive/responsive_layout.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/components/skeletons.h"
#include "app/core/ui/kit/app_arama_filtre.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

QHBoxLayout *ogretmenFabSatiri(QWidget *page, const QString &label, std::function<void()> onPressed)
{
    auto *fab = new QHBoxLayout;
    fab->addStretch();
    fab->addWidget(new AppFab(Lucide::plus, label, std::move(onPressed), {}, page));
    return fab;
}

QWidget *ogretmenGenislikliGovde(QWidget *holder, int tablet, int desktop, std::function<QWidget *()> govde)
{
    auto *l = new QVBoxLayout(holder);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new ResponsiveBuilder([govde](QWidget *) { return govde(); },
                                       [govde, tablet](QWidget *) -> QWidget * { return new MaxWidthBox(tablet, govde()); },
                                       [govde, desktop](QWidget *) -> QWidget * { return new MaxWidthBox(desktop, govde()); }, holder));
    return holder;
}

QWidget *ogretmenSinifBolgesi(std::function<QWidget *()> icerik)
{
    auto secim = OgretmenSinifSecimController::sharedPtr();
    auto gosterilen = std::make_shared<std::optional<QList<OgretmenSinifOzet>>>();
    return LoadRegion::of<QList<OgretmenSinifOzet>>(
        nullptr, secim->siniflar,
        [icerik, gosterilen](const QList<OgretmenSinifOzet> &siniflar) {
            *gosterilen = siniflar;
            return icerik();
        },
        {.retry = [secim] { secim->retry(); }, .errorTitle = QStringLiteral("Sınıflar yüklenemedi")},
        [gosterilen](QWidget *, const QList<OgretmenSinifOzet> &siniflar) { return *gosterilen == siniflar; });
}

// ---- OgretmenDetailPage ------------------------------------------------------------------------

namespace {
AppPageScaffold::Parts scaffoldParts(OgretmenDetailPage::Parts p)
{
    AppPageScaffold::Parts k;
    k.title = p.title;
    if (!p.subtitle.isEmpty()) k.subtitle = p.subtitle;
    const auto wrap = [responsive = p.responsive](QWidget *body) -> QWidget * {
        return responsive && body ? new AppResponsiveBody(body) : body;
    };
    k.body = wrap(p.body);
    if (p.makeBody) k.makeBody = [wrap, make = std::move(p.makeBody)](QWidget *page) { return wrap(make(page)); };
    k.fab = p.fab;
    k.actions = p.actions;
    // Opened as a route of its own on a narrow window and then widened, no shell header names
    // the page: it keeps its bar (title and back).
    k.frame.barWithoutShellHeader = true;
    return k;
}
} // namespace

OgretmenDetailPage::OgretmenDetailPage(Parts parts, QWidget *parent)
    : AppPageScaffold(scaffoldParts(std::move(parts)), parent)
{
    setObjectName(QStringLiteral("ogretmenDetailPage"));
}

// ---- OgretmenSinifSecici -----------------------------------------------------------------------

OgretmenSinifSecici::OgretmenSinifSecici(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ogretmenSinifSecici"));
    setAccessibleName(QStringLiteral("Sınıf seçimi"));
    m_row = new QVBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto &c = OgretmenSinifSecimController::shared();
    effect(this, [this, &c] {
        c.siniflarListesi();
        c.secili();
        rebuild();
    });
}

QWidget *OgretmenSinifSecici::sinifYok()
{
    return new AppEmptyState(Lucide::users, QStringLiteral("Sınıf seçilmedi"), QStringLiteral("Atandığınız bir sınıf bulunamadı."));
}

std::function<QWidget *()> OgretmenSinifSecici::bosDurum(QString baslik, QString mesaj)
{
    return [baslik = std::move(baslik), mesaj = std::move(mesaj)]() -> QWidget * {
        if (OgretmenSinifSecimController::shared().sinifsiz())
            return sinifYok();
        return new EmptyState(Lucide::inbox, baslik, mesaj);
    };
}

QList<QWidget *> OgretmenSinifSecici::chips() const
{
    QList<QWidget *> out;
    if (m_strip)
        for (AppFilterChip *chip : m_strip->findChildren<AppFilterChip *>()) out.append(chip);
    return out;
}

void OgretmenSinifSecici::rebuild()
{
    // A chip's own tap rebuilds the strip: the old one goes once the tap is over.
    if (m_strip) {
        m_row->removeWidget(m_strip);
        m_strip->hide();
        m_strip->deleteLater();
        m_strip = nullptr;
    }
    auto &c = OgretmenSinifSecimController::shared();
    setVisible(c.coklu());
    if (!c.coklu()) return;
    const std::optional<qint64> secili = c.secili.peek();
    QList<AppSecenek> siniflar;
    for (const OgretmenSinifOzet &s : c.siniflarListesi()) siniflar.append({QString::number(s.id), s.ad});
    m_strip = appFiltreCipleri(siniflar, secili ? QString::number(*secili) : QString(), [](const QString &id) {
        OgretmenSinifSecimController::shared().sec(id.toLongLong());
    }, this);
    m_row->addWidget(m_strip);
}

bool OgretmenSinifSecici::formIcinSinifVar(const QString &yokMesaji)
{
    auto &c = OgretmenSinifSecimController::shared();
    if (!c.siniflarListesi().isEmpty())
        return true;
    if (!c.yuklendi()) {
        // Still being read (again, after a failure): no class is known yet, none is missing.
        AppToast::info(QStringLiteral("Sınıflar yükleniyor"), {.title = QStringLiteral("Sınıf yok")});
        return false;
    }
    if (!c.hata().isEmpty()) {
        // "Not assigned to a class" would be wrong: the list could not be read. It is read
        // again now, so a later tap finds the classes once the backend answers.
        AppToast::error(QStringLiteral("Sınıflar yüklenemedi"),
                        {.title = QStringLiteral("Sınıf yok"), .actionLabel = QStringLiteral("Tekrar dene"),
                         .onAction = [] { OgretmenSinifSecimController::shared().retry(); }});
        c.retry();
        return false;
    }
    AppToast::warning(yokMesaji, {.title = QStringLiteral("Sınıf yok")});
    return false;
}

void ogretmenCocukAvatari(QPainter &p, const QRectF &r, const QString &fotoUrl, const QString &ilkHarf,
                          const AppThemeContext &t)
{
    if (!fotoUrl.isEmpty()) {
        const QImage img = NetworkImageCache::instance().cached(QUrl(fotoUrl));
        if (!img.isNull()) {
            p.save();
            QPainterPath clip;
            clip.addEllipse(r);
            p.setClipPath(clip);
            const int side = std::min(img.width(), img.height());
            p.drawImage(r, img, QRect((img.width() - side) / 2, (img.height() - side) / 2, side, side));
            p.restore();
            return;
        }
    }
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(t.colors().primary.shade500, 0.15));
    p.drawEllipse(r);
    p.setFont(t.text().labelLarge.withWeight(800).font());
    p.setPen(t.colors().primary.shade600);
    p.drawText(r, Qt::AlignCenter, ilkHarf);
    p.restore();
}
