#include "app/modules/kres/views/ik/ik_parcalar.h"

#include "app/core/page/page_refresh.h"
#include "app/core/page/load_region.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/kres/controllers/ik/personel_module_controller.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_stat_card.h"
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
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace IkParca {

ColorFn primary() { return [](const AppThemeContext &t) { return t.colors().primary.shade500; }; }
ColorFn info() { return [](const AppThemeContext &t) { return t.colors().info.shade500; }; }
ColorFn warning() { return [](const AppThemeContext &t) { return t.colors().warning.shade600; }; }
ColorFn danger() { return [](const AppThemeContext &t) { return t.colors().danger.shade500; }; }
ColorFn success() { return [](const AppThemeContext &t) { return t.colors().success.shade600; }; }
ColorFn neutral() { return [](const AppThemeContext &t) { return t.colors().neutral.shade500; }; }

namespace {

// Holds a tab's refresh; a child of the tab, so it goes with it.
class Yenileme : public QObject {
public:
    Yenileme(QObject *tab, std::function<void()> yenile) : QObject(tab), m_yenile(std::move(yenile))
    {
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
    QPointer<QWidget> t(tab);
    PageRefresh::katil(page, [t] {
        if (const auto yenile = t ? yenilemesi(t) : std::function<void()>()) yenile();
    });
    return page;
}

QWidget *personelBolgesi(QWidget *parent, const std::shared_ptr<PersonelModuleController> &mod, std::function<QWidget *()> ic,
                         LoadViews views)
{
    return LoadRegion::of<QList<Personel>>(parent, mod->personelKayitlari(), [ic = std::move(ic)](const QList<Personel> &) { return ic(); },
                                           std::move(views));
}

QWidget *personelSecimi(QWidget *parent, std::shared_ptr<PersonelModuleController> mod, bool sadeceAktif,
                        std::function<QString()> secili, std::function<void(const QString &)> sec)
{
    mod->personelAc();
    return okumaBekle(parent, mod->personelKayitlari(), [mod] { mod->personelYenile(); }, QStringLiteral("Personel yüklenemedi"),
                      [mod, sadeceAktif, secili, sec] {
                          QList<AppSecenek> kisiler{{QString(), QStringLiteral("Seçiniz")}};
                          for (const IkPersonel &p : sadeceAktif ? mod->aktifPersoneller() : mod->personeller())
                              kisiler.append({QString::number(p.id()), p.adSoyad().isEmpty() ? QStringLiteral("-") : p.adSoyad()});
                          return appSecimAlani(QStringLiteral("Personel"), kisiler, secili(), sec);
                      });
}

void yenilemeBagla(QWidget *tab, std::function<void()> yenile)
{
    new Yenileme(tab, std::move(yenile));
}

void okumalariAc(QWidget *tab, bool personel, const QList<std::shared_ptr<KurumPersonelIkController>> &kontroller)
{
    const auto mod = Di::findShared<PersonelModuleController>();
    if (personel && mod) mod->personelAc();
    for (const auto &c : kontroller)
        if (c) c->ac();
    yenilemeBagla(tab, [mod, personel, kontroller] {
        if (personel && mod) mod->personelYenile();
        for (const auto &c : kontroller)
            if (c) c->retry();
    });
}

std::function<void()> yenilemesi(const QWidget *tab)
{
    const auto *y = dynamic_cast<const Yenileme *>(tab->findChild<QObject *>(QStringLiteral("ikYenileme"), Qt::FindDirectChildrenOnly));
    return y ? y->yenile() : std::function<void()>();
}

QWidget *rakamlar(const QList<std::tuple<QString, char32_t, ColorFn, QString, std::function<QString()>>> &tiles,
                  QWidget *parent)
{
    QList<AppStatCard *> cards;
    auto *holder = new QWidget(parent);
    auto *v = new QVBoxLayout(holder);
    v->setContentsMargins(0, 0, 0, 0);
    for (const auto &[label, icon, color, name, deger] : tiles) {
        auto *card = new AppStatCard(label, QString(), icon, color);
        card->setObjectName(name);
        card->setAccessibleName(label);
        cards.append(card);
        // The value follows what it reads.
        effect(card, [card, deger = deger] { card->setValue(deger()); });
    }
    v->addWidget(new AppStatGrid(cards, holder));
    return holder;
}

QWidget *fabli(QWidget *body, QWidget *fab)
{
    auto *w = new QWidget;
    auto *g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(body, 0, 0);
    if (fab) {
        auto *kose = new QWidget(w);
        auto *h = new QHBoxLayout(kose);
        h->setContentsMargins(0, 0, AppGap::md(), AppGap::md());
        h->addWidget(fab);
        kose->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        g->addWidget(kose, 0, 0, Qt::AlignRight | Qt::AlignBottom);
        kose->raise();
    }
    return w;
}

QString tl(double amount) { return QString::number(double(std::llround(amount)), 'f', 0) + QStringLiteral(" ₺"); }

QString tl2(double amount) { return QString::number(std::round(amount * 100.0) / 100.0, 'f', 2) + QStringLiteral(" ₺"); }

QString birOndalik(double value) { return QString::number(std::floor(value * 10.0 + 0.5) / 10.0, 'f', 1); }

namespace {
// The text is an AppText child, so it reads as text; the tint is painted behind it.
class Rozet : public ThemedWidget {
public:
    Rozet(const QString &text, ColorFn color, QWidget *parent) : ThemedWidget(parent), m_color(std::move(color))
    {
        setAccessibleName(text);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(AppGap::xs(), AppGap::xxs(), AppGap::xs(), AppGap::xxs());
        auto c = m_color;
        h->addWidget(new AppText(text, [c](const AppThemeContext &t) { return t.text().labelSmall.withWeight(700).withColor(c(t)); }, this));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 8, 8);
        QColor bg = m_color(t);
        bg.setAlphaF(0.15);
        p.fillPath(path, bg);
    }

private:
    ColorFn m_color;
};
} // namespace

QWidget *rozet(const QString &text, ColorFn color, QWidget *parent) { return new Rozet(text, std::move(color), parent); }

namespace {
class Avatar : public ThemedWidget {
public:
    Avatar(const QString &harf, QWidget *parent) : ThemedWidget(parent), m_harf(harf)
    {
        setFixedSize(40, 40);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor bg = t.colors().primary.shade500;
        bg.setAlphaF(0.15);
        p.setBrush(bg);
        p.setPen(Qt::NoPen);
        p.drawEllipse(rect());
        p.setPen(t.colors().primary.shade700);
        p.setFont(ComponentPaint::font(t.text().titleMedium.withWeight(700)));
        p.drawText(rect(), Qt::AlignCenter, m_harf);
    }

private:
    QString m_harf;
};
} // namespace

QWidget *avatar(const QString &ad, QWidget *parent) { return new Avatar(Ik::basHarf(ad), parent); }

KartListe::Satir kisiKarti(qint64 id, const QString &ad)
{
    KartListe::Satir k;
    k.id = id;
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
        kutu->setVisible(!rows.isEmpty());
        untracked([&] { l->goster(std::move(rows)); });
    });
    return l;
}

namespace {

QWidget *altSekmelerKur(const QList<QPair<QString, std::function<QWidget *()>>> &pages, QWidget *header, bool tembel);

} // namespace

QWidget *altSekmeler(const QList<QPair<QString, QWidget *>> &pages, QWidget *header)
{
    QList<QPair<QString, std::function<QWidget *()>>> builders;
    for (const auto &page : pages) builders.append({page.first, [w = page.second] { return w; }});
    return altSekmelerKur(builders, header, false);
}

QWidget *tembelAltSekmeler(const QList<QPair<QString, std::function<QWidget *()>>> &pages, QWidget *header)
{
    return altSekmelerKur(pages, header, true);
}

namespace {

QWidget *altSekmelerKur(const QList<QPair<QString, std::function<QWidget *()>>> &pages, QWidget *header, bool tembel)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::xs());
    auto *stack = new QStackedWidget(w);
    QList<AppSecenek> entries;
    // A page is built when first chosen, so the reads it shows start then; until then it holds
    // an empty place.
    auto builders = std::make_shared<QList<std::function<QWidget *()>>>();
    for (const auto &page : pages) {
        entries.append({page.first, page.first});
        builders->append(page.second);
        stack->addWidget(new QWidget);
    }
    const auto goster = [stack, builders](int i) {
        if (i < 0 || i >= builders->size()) return;
        if (const auto build = std::exchange((*builders)[i], {})) {
            QWidget *yer = stack->widget(i);
            stack->insertWidget(i, build());
            stack->removeWidget(yer);
            yer->deleteLater();
        }
        stack->setCurrentIndex(i);
    };
    if (!tembel)
        for (int i = builders->size() - 1; i >= 0; --i) goster(i);
    else if (!builders->isEmpty()) goster(0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(AppGap::sm(), AppGap::xs(), AppGap::sm(), 0);
    auto *chipHolder = new QWidget(w);
    auto *chipLayout = new QVBoxLayout(chipHolder);
    chipLayout->setContentsMargins(0, 0, 0, 0);
    const auto build = std::make_shared<std::function<void(const QString &)>>();
    // Held by the chips it builds; a strong reference to itself would never be freed.
    *build = [chipHolder, chipLayout, entries, stack, goster, weak = std::weak_ptr(build)](const QString &selected) {
        const auto build = weak.lock();
        if (!build) return;
        while (auto *item = chipLayout->takeAt(0)) {
            if (auto *old = item->widget()) old->deleteLater();
            delete item;
        }
        chipLayout->addWidget(appFiltreCipleri(entries, selected, [stack, entries, build, goster](const QString &code) {
            for (int i = 0; i < entries.size(); ++i)
                if (entries[i].first == code) goster(i);
            // Rebuilt after the press has been handled.
            QMetaObject::invokeMethod(stack, [build, code] { (*build)(code); }, Qt::QueuedConnection);
        }, chipHolder));
    };
    if (!entries.isEmpty()) (*build)(entries.first().first);
    row->addWidget(chipHolder, 1);
    if (header) row->addWidget(header);
    v->addLayout(row);
    v->addWidget(stack, 1);
    return w;
}

} // namespace

} // namespace IkParca
