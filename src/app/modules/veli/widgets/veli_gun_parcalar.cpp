#include "app/modules/veli/widgets/veli_gun_parcalar.h"

#include "app/core/page/page_refresh.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/modules/veli/services/veli_aktif_cocuk.h"
#include "app/modules/veli/widgets/veli_kit.h"
#include "platform/reactive/async.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

VeliKart::VeliKart(QWidget *parent, int padding) : AppOutlinedBox(parent)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(padding, padding, padding, padding);
    m_column->setSpacing(AppGap::xsSm());
}

namespace VeliParca {

void f5Yeniler(QWidget *page, std::weak_ptr<PageController> c)
{
    // Once per page: the first controller the page found is its own.
    if (!page || page->property("veliF5").toBool())
        return;
    page->setProperty("veliF5", true);
    PageRefresh::katil(page, [c = std::move(c)] {
        if (VeliAktifCocuk::listeyiTekrarDene())
            return;
        if (auto controller = c.lock())
            controller->retry();
    });
}

QHBoxLayout *tekrarSatiri(AppText *hata, const QString &erisimAdi, std::function<void()> tekrar)
{
    auto *h = new QHBoxLayout;
    h->addWidget(hata, 1);
    auto *buton = new AppActionButton(QStringLiteral("Tekrar dene"), AppActionButton::Variant::text);
    buton->setAccessibleName(erisimAdi);
    QObject::connect(buton, &QAbstractButton::clicked, buton, std::move(tekrar));
    h->addWidget(buton);
    return h;
}

QWidget *ayGezgini(const QString &ay, std::function<void()> onceki, std::function<void()> sonraki, QWidget *ek)
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    auto *geri = new AppActionButton(QString(), AppActionButton::Variant::text);
    geri->setGlyph(Lucide::chevronLeft, 20);
    geri->setAccessibleName(QStringLiteral("Önceki ay"));
    geri->setToolTip(QStringLiteral("Önceki ay"));
    QObject::connect(geri, &QAbstractButton::clicked, geri, std::move(onceki));
    h->addWidget(geri);
    auto *b = appMetin(ay, AppStil::baslik());
    b->setObjectName(QStringLiteral("ayBasligi"));
    b->setAlignment(Qt::AlignHCenter);
    h->addWidget(b, 1);
    if (ek)
        h->addWidget(ek);
    auto *ileri = new AppActionButton(QString(), AppActionButton::Variant::text);
    ileri->setGlyph(Lucide::chevronRight, 20);
    ileri->setAccessibleName(QStringLiteral("Sonraki ay"));
    ileri->setToolTip(QStringLiteral("Sonraki ay"));
    QObject::connect(ileri, &QAbstractButton::clicked, ileri, std::move(sonraki));
    h->addWidget(ileri);
    return w;
}

namespace {

QCoro::Task<> onaylaninca(QPointer<QWidget> dugme, QString baslik, QString soru, QString onay,
                          std::function<QCoro::Task<bool>()> is)
{
    const bool evet = co_await showConfirmDialog(dugme, std::move(baslik), std::move(soru), std::move(onay), true);
    if (evet)
        co_await is();
}

QCoro::Task<> kaydedilince(QPointer<QWidget> form, std::function<QCoro::Task<bool>()> kaydet)
{
    const bool ok = co_await kaydet();
    if (ok && form)
        AdaptiveModal::close(form);
}

} // namespace

void kaydedinceKapat(QWidget *form, std::function<QCoro::Task<bool>()> kaydet, const QString &gorev)
{
    spawnDetached(kaydedilince(QPointer<QWidget>(form), std::move(kaydet)), gorev);
}

void onayla(QWidget *dugme, const QString &baslik, const QString &soru, const QString &onay,
            std::function<QCoro::Task<bool>()> is, const QString &gorev)
{
    spawnDetached(onaylaninca(QPointer<QWidget>(dugme), baslik, soru, onay, std::move(is)), gorev);
}

} // namespace VeliParca
