/*
 * Builds the shared parts of the HR tabs and carries each tab's refresh from the tab to the page
 * that shows it. okumalariAc starts a tab's reads and passes yenilemeBagla a function that asks
 * them again; this is kept in a named child object of the tab. yenilemesi finds that child later,
 * and sayfa runs what it returns when the page refreshes. The other helpers turn controller data
 * into widgets, card rows and formatted amounts, and kartListesi keeps its rows current through an
 * effect.
 */
#include "app/modules/kres/views/ik/ik_parcalar.h"

#include "app/core/page/page_refresh.h"
#include "app/core/page/load_region.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/kres/controllers/ik/personel_module_controller.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_page_scaffold.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/kit/app_arama_filtre.h"
#include "platform/reactive/rx.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace IkParca {


namespace {

// Holds a tab's refresh; a child of the tab, so it goes with it.
class Yenileme : public QObject {
public:
    Yenileme(QObject *tab, std::function<void()> yenile) : QObject(tab), m_yenile(std::move(yenile))
    {
        // yenilemesi searches by this exact name, so the two strings must change together or every
        // refresh comes back empty.
        setObjectName(QStringLiteral("ikYenileme"));
    }
    const std::function<void()> &yenile() const { return m_yenile; }

private:
    std::function<void()> m_yenile;
};

} // namespace

QWidget *sayfa(const QString &title, QWidget *tab)
{
    auto *page = new KresPageScaffold({.title = title, .body = tab});
    // The page's callback can run after the tab is gone; the guarded pointer then turns it into a
    // no-op.
    QPointer<QWidget> t(tab);
    PageRefresh::katil(page, [t] {
        // The refresh is looked up on each run, not when the frame is built, so a tab may bind it
        // after sayfa has returned.
        if (const auto yenile = t ? yenilemesi(t) : std::function<void()>()) yenile();
    });
    return page;
}

QWidget *personelBolgesi(QWidget *parent, const std::shared_ptr<PersonelModuleController> &mod, std::function<QWidget *()> ic,
                         LoadViews views)
{
    return LoadRegion::of<QList<Personel>>(parent, mod->personel(), [ic = std::move(ic)](const QList<Personel> &) { return ic(); },
                                           std::move(views));
}

QWidget *personelSecimi(QWidget *parent, std::shared_ptr<PersonelModuleController> mod, bool sadeceAktif,
                        std::function<QString()> secili, std::function<void(const QString &)> sec)
{
    mod->personelAc();
    return okumaBekle(parent, mod->personel(), [mod] { mod->personelYenile(); }, QStringLiteral("Personel yüklenemedi"),
                      [mod, sadeceAktif, secili, sec] {
                          // The first entry has an empty id, which is how "no one chosen" reaches
                          // `sec` and the caller's checks.
                          QList<AppSecenek> kisiler{{QString(), QStringLiteral("Seçiniz")}};
                          for (const IkPersonel &p : sadeceAktif ? mod->aktifPersoneller() : mod->personeller())
                              kisiler.append({QString::number(p.id()), p.adSoyad().isEmpty() ? QStringLiteral("-") : p.adSoyad()});
                          return appSecimAlani(QStringLiteral("Personel"), kisiler, secili(), sec);
                      });
}

void yenilemeBagla(QWidget *tab, std::function<void()> yenile)
{
    // Call this once per tab: a second call adds another holder beside the first, and the lookup
    // returns just one of them.
    new Yenileme(tab, std::move(yenile));
}

void okumalariAc(QWidget *tab, bool personel, const QList<std::shared_ptr<KurumPersonelIkController>> &kontroller)
{
    const auto mod = Di::findShared<PersonelModuleController>();
    if (personel && mod) mod->personelAc();
    for (const auto &c : kontroller)
        if (c) c->ac();
    // The lambda keeps the controllers alive as long as the tab's refresh. It repeats the same
    // conditions as the opening above, so it asks again for exactly what was opened.
    yenilemeBagla(tab, [mod, personel, kontroller] {
        if (personel && mod) mod->personelYenile();
        for (const auto &c : kontroller)
            if (c) c->retry();
    });
}

std::function<void()> yenilemesi(const QWidget *tab)
{
    // The class has no Q_OBJECT, so the search goes by QObject and name and the cast is
    // dynamic_cast. Direct children only, so that a tab nested deeper does not lend its refresh to
    // this one.
    const auto *y = dynamic_cast<const Yenileme *>(tab->findChild<QObject *>(QStringLiteral("ikYenileme"), Qt::FindDirectChildrenOnly));
    return y ? y->yenile() : std::function<void()>();
}

QWidget *fabli(QWidget *body, QWidget *fab)
{
    auto *w = new QWidget;
    auto *g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    // Body and button share grid cell 0,0, which makes them overlap instead of sitting side by
    // side.
    g->addWidget(body, 0, 0);
    if (fab) {
        auto *kose = new QWidget(w);
        auto *h = new QHBoxLayout(kose);
        h->setContentsMargins(0, 0, AppGap::md(), AppGap::md());
        h->addWidget(fab);
        // Fixed at its own size, the corner box covers no more of the body than the button and its
        // margins.
        kose->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        g->addWidget(kose, 0, 0, Qt::AlignRight | Qt::AlignBottom);
        kose->raise();
    }
    return w;
}

// Rounded before printing: 1234.5 becomes 1235 and reads "1235 ₺", -1234.5 reads "-1235 ₺".
QString tl(double amount) { return QString::number(double(std::llround(amount)), 'f', 0) + QStringLiteral(" ₺"); }

// Rounds in hundredths first: 0.125 becomes 12.5, then 13, and reads "0.13 ₺".
QString tl2(double amount) { return QString::number(std::round(amount * 100.0) / 100.0, 'f', 2) + QStringLiteral(" ₺"); }

// Halves go up for negatives too: 0.25 gives floor(3.0) and "0.3", while -0.25 gives floor(-2.0)
// and "-0.2", where std::round would give -0.3.
QString birOndalik(double value) { return QString::number(std::floor(value * 10.0 + 0.5) / 10.0, 'f', 1); }

KartListe::Satir kisiKarti(qint64 id, const QString &ad)
{
    KartListe::Satir k;
    k.id = id;
    // Trimming only decides whether the name is blank; a real name is shown as it came.
    k.baslik = ad.trimmed().isEmpty() ? QStringLiteral("-") : ad;
    k.harf = Ik::basHarf(ad);
    return k;
}

KartListesi *kartListesi(QVBoxLayout *col, QWidget *w, const QString &ad, KartListesi::Eylemler e,
                         std::function<QList<KartListe::Satir>()> satirlar)
{
    auto *kutu = new QWidget(w);
    auto *v = new QVBoxLayout(kutu);
    v->setContentsMargins(0, 0, 0, 0);
    auto *l = new KartListesi(std::move(e), kutu);
    l->setAccessibleName(ad);
    v->addWidget(l);
    col->addWidget(kutu);
    effect(w, [kutu, l, satirlar = std::move(satirlar)] {
        QList<KartListe::Satir> rows = satirlar();
        // Emptiness is read before the rows are moved into the list below; swapping the two steps
        // would test a moved-from list.
        kutu->setVisible(!rows.isEmpty());
        untracked([&] { l->goster(std::move(rows)); });
    });
    return l;
}

} // namespace IkParca
