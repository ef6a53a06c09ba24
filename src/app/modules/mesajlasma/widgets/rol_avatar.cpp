#include "app/modules/mesajlasma/widgets/rol_avatar.h"

#include <QLocale>

#include "app/core/format/app_format.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/ui/components/network_image.h"
#include "app/records/mesajlasma/mesajlasma_models.h"
#include "app/modules/mesajlasma/widgets/mesaj_icons.h"
#include "app/modules/mesajlasma/widgets/rol_renk.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>

namespace {

QImage fotoOf(const QString &url)
{
    if (url.isEmpty())
        return {};
    const QUrl u(url);
    auto &cache = NetworkImageCache::instance();
    QImage img = cache.cached(u);
    if (img.isNull() && !cache.hasFailed(u) && !cache.isLoading(u))
        cache.request(u);
    return img;
}

} // namespace

RolAvatar::RolAvatar(QString rol, QString fotoUrl, QString adSoyad, double boyut, double halka, QWidget *parent)
    : QWidget(parent), m_rol(std::move(rol)), m_foto(std::move(fotoUrl)), m_ad(std::move(adSoyad)), m_boyut(boyut), m_halka(halka)
{
    setFixedSize(int(std::ceil(boyut)), int(std::ceil(boyut)));
    setAccessibleName(m_ad.trimmed().isEmpty() ? MesajlasmaRol::etiketOf(m_rol) : m_ad.trimmed());
    if (!m_foto.isEmpty()) {
        connect(&NetworkImageCache::instance(), &NetworkImageCache::imageReady, this, [this](const QUrl &u) {
            if (u == QUrl(m_foto)) update();
        });
        connect(&NetworkImageCache::instance(), &NetworkImageCache::imageFailed, this, [this](const QUrl &u) {
            if (u == QUrl(m_foto)) update();
        });
    }
}

char32_t RolAvatar::rolIkon(const QString &rol)
{
    if (rol == QLatin1String("admin")) return MesajIcons::rolAdmin;
    if (rol == QLatin1String("kres")) return MesajIcons::rolKres;
    if (rol == QLatin1String("ogretmen")) return MesajIcons::rolOgretmen;
    if (rol == QLatin1String("veli")) return MesajIcons::rolVeli;
    if (rol == QLatin1String("sofor")) return MesajIcons::rolSofor;
    return MesajIcons::rolDiger;
}

QString RolAvatar::harf(const QString &adSoyad)
{
    const QString t = adSoyad.trimmed();
    if (t.isEmpty())
        return {};
    // Names are Turkish: "i" becomes "İ", "ı" becomes "I".
    return AppFormat::upper(t.left(1));
}

QString RolAvatar::gosterilen() const
{
    if (!m_foto.isEmpty() && !NetworkImageCache::instance().cached(QUrl(m_foto)).isNull())
        return QStringLiteral("foto");
    return harf(m_ad).isEmpty() ? QStringLiteral("ikon") : QStringLiteral("harf");
}

void RolAvatar::paint(QPainter &p, const QRectF &r, const QString &rol, const QString &fotoUrl, const QString &adSoyad,
                      double halka)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QColor renk = MesajlasmaRol::renkOf(rol);
    QColor soluk = renk;
    soluk.setAlphaF(0.6);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, renk);
    g.setColorAt(1, soluk);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(r);
    const QRectF ic = r.adjusted(halka, halka, -halka, -halka);
    p.setBrush(Qt::white);
    p.drawEllipse(ic);
    const QImage foto = fotoOf(fotoUrl);
    if (!foto.isNull()) {
        QPainterPath clip;
        clip.addEllipse(ic);
        p.setClipPath(clip);
        const QSizeF s = QSizeF(foto.size()).scaled(ic.size(), Qt::KeepAspectRatioByExpanding);
        p.drawImage(QRectF(ic.center() - QPointF(s.width() / 2, s.height() / 2), s), foto);
    } else {
        QColor zemin = renk;
        zemin.setAlphaF(0.12);
        p.setBrush(zemin);
        p.drawEllipse(ic);
        const QString h = harf(adSoyad);
        const double boyut = r.width();
        if (!h.isEmpty()) {
            p.setPen(renk);
            p.setFont(AppFonts::ui(0.42 * boyut, 800));
            p.drawText(ic, Qt::AlignCenter, h);
        } else {
            AppIcons::paint(p, ic, rolIkon(rol), renk, 0.4 * boyut);
        }
    }
    p.restore();
}

void RolAvatar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paint(p, QRectF(0, 0, m_boyut, m_boyut), m_rol, m_foto, m_ad, m_halka);
}
