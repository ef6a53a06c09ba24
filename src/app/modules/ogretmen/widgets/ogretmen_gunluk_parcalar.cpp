#include "app/modules/ogretmen/widgets/ogretmen_gunluk_parcalar.h"

#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/hover_button.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_nav.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLocale>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace GunlukParca {

QCoro::Task<QVariant> sayfaAc(QWidget *context, QString route, QVariant arguments)
{
    co_return co_await OgretmenContentNav::push(context, route, arguments);
}

// ---- Square grid -------------------------------------------------------------------------------

KareIzgara::KareIzgara(int maxKenar, int bosluk, QWidget *parent)
    : QWidget(parent), m_maxKenar(maxKenar), m_bosluk(bosluk)
{
    QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
    p.setHeightForWidth(true);
    setSizePolicy(p);
}

void KareIzgara::ekle(QWidget *tile)
{
    tile->setParent(this);
    m_tiles.append(tile);
    tile->show();
    updateGeometry();
}

int KareIzgara::sutunSayisi(int w) const
{
    // The fewest columns that keep every tile at most maxKenar wide.
    return std::max(1, (w + m_bosluk + m_maxKenar) / (m_maxKenar + m_bosluk));
}

int KareIzgara::heightForWidth(int w) const
{
    const int n = sutunSayisi(w);
    const int kenar = (w - (n - 1) * m_bosluk) / n;
    const int satir = int((m_tiles.size() + n - 1) / n);
    return satir == 0 ? 0 : satir * kenar + (satir - 1) * m_bosluk;
}

QSize KareIzgara::sizeHint() const
{
    const int w = std::max(width(), 360);
    return QSize(w, heightForWidth(w));
}

void KareIzgara::resizeEvent(QResizeEvent *)
{
    yerlestir(width());
}

void KareIzgara::yerlestir(int w)
{
    m_sutun = sutunSayisi(w);
    const int kenar = (w - (m_sutun - 1) * m_bosluk) / m_sutun;
    for (int i = 0; i < m_tiles.size(); ++i) {
        const int r = i / m_sutun, c = i % m_sutun;
        m_tiles[i]->setGeometry(c * (kenar + m_bosluk), r * (kenar + m_bosluk), kenar, kenar);
    }
}

// ---- Wrapping row ------------------------------------------------------------------------------

AkisSatiri::AkisSatiri(int bosluk, QWidget *parent) : QWidget(parent), m_bosluk(bosluk)
{
    QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
    p.setHeightForWidth(true);
    setSizePolicy(p);
}

void AkisSatiri::ekle(QWidget *w)
{
    w->setParent(this);
    m_items.append(w);
    w->show();
    updateGeometry();
}

int AkisSatiri::yerlestir(int w, bool uygula) const
{
    int x = 0, y = 0, satirYuk = 0;
    for (QWidget *it : m_items) {
        const QSize s = it->sizeHint();
        if (x > 0 && x + s.width() > w) {
            x = 0;
            y += satirYuk + m_bosluk;
            satirYuk = 0;
        }
        if (uygula)
            it->setGeometry(x, y, std::min(s.width(), std::max(w, 1)), s.height());
        x += s.width() + m_bosluk;
        satirYuk = std::max(satirYuk, s.height());
    }
    return y + satirYuk;
}

int AkisSatiri::heightForWidth(int w) const { return yerlestir(w, false); }

QSize AkisSatiri::sizeHint() const
{
    int w = 0;
    for (QWidget *it : m_items)
        w += it->sizeHint().width() + m_bosluk;
    const int genislik = width() > 0 ? width() : w;
    return QSize(std::max(w, 10), yerlestir(genislik, false));
}

QSize AkisSatiri::minimumSizeHint() const
{
    int w = 0;
    for (QWidget *it : m_items)
        w = std::max(w, it->sizeHint().width());
    return QSize(w, heightForWidth(width() > 0 ? width() : w));
}

void AkisSatiri::resizeEvent(QResizeEvent *)
{
    yerlestir(width(), true);
}

// ---- Pickers -----------------------------------------------------------------------------------

namespace {

QWidget *secimGovdesi(QWidget *modal, QWidget *alan, std::function<QVariant()> deger)
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->addWidget(alan);
    auto *satir = new QHBoxLayout;
    satir->addStretch();
    auto *iptal = new AppActionButton(QStringLiteral("İptal"), AppActionButton::Variant::text, w);
    auto *tamam = new AppActionButton(QStringLiteral("Tamam"), AppActionButton::Variant::filled, w);
    QObject::connect(iptal, &QAbstractButton::clicked, w, [modal] { AdaptiveModal::close(modal); });
    QObject::connect(tamam, &QAbstractButton::clicked, w, [modal, deger] { AdaptiveModal::close(modal, deger()); });
    satir->addWidget(iptal);
    satir->addWidget(tamam);
    l->addLayout(satir);
    return w;
}

} // namespace

QCoro::Task<std::optional<QDate>> tarihSor(QWidget *context, QDate baslangic, QDate enErken, QDate enGec, QString baslik)
{
    const auto icerik = [=](QWidget *modal) {
        auto *takvim = new QCalendarWidget;
        takvim->setObjectName(QStringLiteral("tarihSecici"));
        takvim->setAccessibleName(QStringLiteral("Tarih"));
        takvim->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
        takvim->setFirstDayOfWeek(Qt::Monday);
        takvim->setDateRange(enErken, enGec);
        takvim->setSelectedDate(std::clamp(baslangic, enErken, enGec));
        return secimGovdesi(modal, takvim, [takvim] { return QVariant(takvim->selectedDate()); });
    };
    const QVariant v = co_await showAdaptiveModal(context, baslik, icerik, 420);
    if (!v.isValid() || !v.canConvert<QDate>())
        co_return std::nullopt;
    co_return v.toDate();
}

QCoro::Task<std::optional<QTime>> saatSor(QWidget *context, QTime baslangic, QString baslik)
{
    const auto icerik = [=](QWidget *modal) {
        auto *saat = new QTimeEdit(baslangic);
        saat->setObjectName(QStringLiteral("saatSecici"));
        saat->setAccessibleName(QStringLiteral("Saat"));
        saat->setDisplayFormat(QStringLiteral("HH:mm"));
        return secimGovdesi(modal, saat, [saat] { return QVariant(saat->time()); });
    };
    const QVariant v = co_await showAdaptiveModal(context, baslik, icerik, 320);
    if (!v.isValid() || !v.canConvert<QTime>())
        co_return std::nullopt;
    co_return v.toTime();
}

} // namespace GunlukParca
