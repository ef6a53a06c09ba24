#include "app/modules/kres/views/ik/ik_analitik_tab.h"

#include "app/records/json_parse.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/kres/controllers/ik/kurum_personel_analitik_controller.h"
#include "app/records/kres/personel_label.h"
#include "app/modules/kres/views/ik/ik_parcalar.h"
#include "app/modules/kres/widgets/finans_components.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_page_scaffold.h"
#include "app/modules/kres/widgets/kres_kayit_kit.h"
#include "platform/reactive/di.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

using namespace KayitKit;

namespace {

using Ctl = std::shared_ptr<KurumPersonelAnalitikController>;

IkParca::ColorFn dongu(int i)
{
    switch (i % 7) {
    case 0: return IkParca::primary();
    case 1: return IkParca::info();
    case 2: return IkParca::warning();
    case 3: return IkParca::success();
    case 4: return IkParca::danger();
    case 5: return [](const AppThemeContext &t) { return t.colors().secondary.shade500; };
    default: return [](const AppThemeContext &t) { return t.colors().neutral.shade700; };
    }
}

qint64 tamSayi(const IkKayit &o, std::string_view key)
{
    const auto *v = o.if_contains(key);
    return v ? JsonParse::asInt(*v, 0) : 0;
}

QString sayiMetni(const IkKayit &o, std::string_view key)
{
    const auto *v = o.if_contains(key);
    if (!v || v->is_null()) return QStringLiteral("0");
    return JsonParse::textForm(*v);
}

QWidget *kpi(const IkKayit &a)
{
    return satirlar([a] {
        QList<QWidget *> rows;
        const auto perf = [&a] {
            const auto *v = a.if_contains("ort_performans");
            const auto d = v ? JsonParse::asDoubleOrNull(*v) : std::nullopt;
            return d ? QString::number(*d, 'f', 2) : QStringLiteral("-");
        }();
        const QString turnover = a.contains("turnover") ? sayiMetni(a, "turnover") + QStringLiteral("%") : QStringLiteral("0%");
        QList<std::tuple<QString, char32_t, IkParca::ColorFn, QString, std::function<QString()>>> tiles{
            {QStringLiteral("Aktif Personel"), Lucide::users, IkParca::primary(), QStringLiteral("anAktif"), [v = sayiMetni(a, "aktif")] { return v; }},
            {QStringLiteral("Pasif / Ayrılan"), Lucide::userRound, IkParca::neutral(), QStringLiteral("anPasif"), [v = sayiMetni(a, "pasif")] { return v; }},
            {QStringLiteral("Turnover %"), Lucide::refreshCw, IkParca::warning(), QStringLiteral("anTurnover"), [turnover] { return turnover; }},
            {QStringLiteral("Ort. Performans"), Lucide::star, IkParca::info(), QStringLiteral("anPerformans"), [perf] { return perf; }},
            {QStringLiteral("Aktif Onboarding"), Lucide::flag, [](const AppThemeContext &t) { return t.colors().primary.shade700; }, QStringLiteral("anOnboarding"), [v = sayiMetni(a, "aktif_onboarding")] { return v; }},
            {QStringLiteral("Sertifika Dolacak"), Lucide::graduationCap, IkParca::danger(), QStringLiteral("anSertifika"), [v = sayiMetni(a, "sertifika_dolacak")] { return v; }},
            {QStringLiteral("Sözleşme Yaklaşan"), Lucide::fileText, IkParca::warning(), QStringLiteral("anSozlesme"), [v = sayiMetni(a, "sozlesme_yaklasan")] { return v; }},
            {QStringLiteral("Bekleyen Talep"), Lucide::inbox, IkParca::info(), QStringLiteral("anTalep"), [v = sayiMetni(a, "bekleyen_talep")] { return v; }},
            {QStringLiteral("Devamsızlık (gün)"), Lucide::calendarX, IkParca::danger(), QStringLiteral("anDevamsizlik"), [v = sayiMetni(a, "devamsizlik_gun")] { return v; }}};
        rows << IkParca::rakamlar(tiles);
        const auto *dag = a.if_contains("departman_dagilim");
        if (dag && dag->is_array() && !dag->get_array().empty()) {
            const qint64 toplam = tamSayi(a, "aktif") + tamSayi(a, "pasif");
            auto *w = new QWidget;
            auto *v = new QVBoxLayout(w);
            v->setContentsMargins(0, 0, 0, 0);
            int i = 0;
            for (const auto &e : dag->get_array()) {
                const auto *o = e.if_object();
                if (!o) continue;
                const qint64 n = tamSayi(*o, "c");
                const double pay = toplam < 1 ? 0 : double(n) / double(toplam);
                const QString metin = QString::number(n) + QStringLiteral(" kişi (") + QString::number(std::lround(pay * 100)) + QStringLiteral("%)");
                v->addWidget(new KategoriBarRow(PersonelLabel::dep(Ik::metin(*o, "departman")), double(n), toplam < 1 ? 0 : double(toplam), metin, dongu(i), w));
                ++i;
            }
            rows << new FinansSectionCard(QStringLiteral("Departman Dağılımı"), Lucide::chartPie, w);
        }
        const auto *tah = a.if_contains("tahminler");
        if (tah && tah->is_array() && !tah->get_array().empty()) {
            rows << appMetin(QStringLiteral("Tahminsel Analiz & Uyarılar"), [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700); });
            for (const auto &e : tah->get_array()) {
                const auto *o = e.if_object();
                if (!o) continue;
                const bool uyari = Ik::metin(*o, "tip") == QStringLiteral("uyari");
                auto *box = new QWidget;
                auto *h = new QHBoxLayout(box);
                h->setContentsMargins(0, 0, 0, 0);
                h->addWidget(new GlyphIcon(uyari ? Lucide::triangleAlert : Lucide::info, 16, uyari ? IkParca::warning() : IkParca::info(), box));
                auto *t = soluk(Ik::metin(*o, "mesaj"), box);
                t->setWrap(true);
                h->addWidget(t, 1);
                rows << new KresCard(box, {AppGap::sm(), AppGap::xsSm(), AppGap::sm(), AppGap::xsSm()});
            }
        }
        return rows;
    });
}

QWidget *yenileDurumu(char32_t icon, const QString &title, const QString &msg, Ctl c)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->addWidget(new KresEmptyState(icon, title, msg));
    auto *btn = new AppActionButton(QStringLiteral("Yenile"), AppActionButton::Variant::outlined, w);
    btn->setGlyph(Lucide::refreshCw);
    QObject::connect(btn, &QAbstractButton::clicked, w, [c] { c->retry(); });
    v->addWidget(btn, 0, Qt::AlignHCenter);
    return w;
}

QWidget *kadroKarti(const KadroSatiri &k, int i)
{
    const double doluluk = k.planlanan < 1 ? 1.0 : double(k.mevcut) / double(k.planlanan);
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    auto *head = new QHBoxLayout;
    head->addWidget(ikonKutusu(Lucide::building2, dongu(i), 32, w));
    head->addWidget(appMetin(PersonelLabel::dep(k.departman), [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700); }, false, w), 1);
    if (k.acik > 0) head->addWidget(IkParca::rozet(QString::number(k.acik) + QStringLiteral(" açık pozisyon"), IkParca::warning(), w));
    v->addLayout(head);
    auto *figs = new QHBoxLayout;
    const auto fig = [&figs, w](const QString &val, const QString &label, IkParca::ColorFn renk) {
        auto *col = new QVBoxLayout;
        col->addWidget(appMetin(val, [renk](const AppThemeContext &t) { return t.text().titleLarge.withWeight(800).withColor(renk(t)); }, false, w));
        col->addWidget(soluk(label, w));
        figs->addLayout(col, 1);
    };
    fig(QString::number(k.mevcut), QStringLiteral("Mevcut"), IkParca::primary());
    fig(QString::number(k.planlanan), QStringLiteral("Planlanan"), IkParca::info());
    fig(QString::number(k.acik), QStringLiteral("Açık"), k.acik < 1 ? IkParca::neutral() : IkParca::warning());
    fig(QString::number(std::lround(doluluk * 100)) + QStringLiteral("%"), QStringLiteral("Doluluk"), doluluk >= 1 ? IkParca::success() : IkParca::warning());
    v->addLayout(figs);
    const IkParca::ColorFn barRenk = doluluk >= 1 ? IkParca::success() : doluluk >= 0.7 ? IkParca::warning() : IkParca::danger();
    v->addWidget(new KategoriBarRow(QStringLiteral("Doluluk"), std::min(doluluk, 1.0), 1.0, QString(), barRenk, w));
    auto *card = new KresCard(w, {AppGap::smMd(), AppGap::sm(), AppGap::smMd(), AppGap::sm()});
    card->setObjectName(QStringLiteral("kadroKarti"));
    card->setAccessibleName(PersonelLabel::dep(k.departman));
    return tamYukseklik(card);
}

QWidget *sayfa(QWidget *content)
{
    ScrollColumn body = makeScrollColumn(AppGap::sm());
    body.column->addWidget(content);
    return sayfaBitir(body);
}

} // namespace

OrgNode::OrgNode(const IkKayit &kayit, int depth, QWidget *parent) : QWidget(parent), m_depth(depth)
{
    setObjectName(QStringLiteral("orgNode"));
    const QString ad = Ik::metin(kayit, "ad_soyad");
    setAccessibleName(ad.isEmpty() ? QStringLiteral("-") : ad);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(AppGap::mdLg() * depth, 0, 0, 0);
    v->setSpacing(AppGap::xxsXs());
    IkListe astlar;
    if (const auto *a = kayit.if_contains("astlar"); a && a->is_array())
        for (const auto &e : a->get_array())
            if (const auto *o = e.if_object()) astlar.append(*o);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    if (depth > 0) {
        auto *line = new QWidget(this);
        line->setObjectName(QStringLiteral("orgBag"));
        line->setFixedSize(20, 1);
        line->setAutoFillBackground(true);
        line->setStyleSheet(QStringLiteral("background: palette(mid);"));
        row->addWidget(line, 0, Qt::AlignVCenter);
    }
    auto *box = new QWidget(this);
    auto *bh = new QHBoxLayout(box);
    bh->setContentsMargins(0, 0, 0, 0);
    bh->addWidget(IkParca::avatar(ad, box));
    auto *texts = new QVBoxLayout;
    texts->addWidget(appMetin(ad.isEmpty() ? QStringLiteral("-") : ad, [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(700); }, false, box));
    const QString poz = Ik::metin(kayit, "pozisyon");
    texts->addWidget(soluk(poz.isEmpty() ? QStringLiteral("-") : poz, box));
    bh->addLayout(texts, 1);
    if (!astlar.isEmpty()) bh->addWidget(IkParca::rozet(QString::number(astlar.size()) + QStringLiteral(" ast"), IkParca::primary(), box));
    auto *card = new KresCard(box, {AppGap::xsSm(), AppGap::xs(), AppGap::xsSm(), AppGap::xs()});
    row->addWidget(card, 1);
    v->addLayout(row);
    for (const IkKayit &ast : astlar) v->addWidget(new OrgNode(ast, depth + 1, this));
}

IkAnalitikTab::IkAnalitikTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ikAnalitikTab"));
    auto c = Di::findShared<KurumPersonelAnalitikController>();
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    const auto retry = [c] { c->retry(); };
    LoadViews kpiViews{.retry = retry, .errorTitle = QStringLiteral("Analiz verileri yüklenemedi")};
    kpiViews.empty = [] { return new KresEmptyState(Lucide::chartBar, QStringLiteral("Veri yok"), QString()); };
    // Each sub-tab reads its part when first shown.
    using B = KurumPersonelAnalitikController::Bolum;
    const auto kpiView = [c, kpiViews] {
        c->bolumAc(B::ozet);
        return LoadRegion::of<IkKayit>(nullptr, c->analitik, [](const IkKayit &a) { return kpi(a); }, kpiViews);
    };
    LoadViews agacViews{.retry = retry, .errorTitle = QStringLiteral("Organizasyon ağacı yüklenemedi")};
    agacViews.empty = [c] {
        return yenileDurumu(Lucide::users, QStringLiteral("Organizasyon ağacı için personel kayıtlarına"),
                            QStringLiteral("yönetici_personel_id değeri atayın."), c);
    };
    const auto agacView = [c, agacViews] {
        c->bolumAc(B::agac);
        return LoadRegion::of<IkListe>(nullptr, c->orgAgaci, [](const IkListe &kokler) -> QWidget * {
            auto *w = new QWidget;
            auto *col = new QVBoxLayout(w);
            col->setContentsMargins(0, 0, 0, 0);
            for (const IkKayit &k : kokler) col->addWidget(new OrgNode(k, 0, w));
            return new FinansSectionCard(QStringLiteral("Organizasyon Hiyerarşisi"), Lucide::users, w);
        }, agacViews);
    };
    LoadViews kadroViews{.retry = retry, .errorTitle = QStringLiteral("Kadro verisi yüklenemedi")};
    kadroViews.empty = [c] { return yenileDurumu(Lucide::building2, QStringLiteral("Kadro verisi yok."), QString(), c); };
    const auto kadroView = [c, kadroViews] {
        c->bolumAc(B::kadro);
        return LoadRegion::of<QList<KadroSatiri>>(nullptr, c->kadro, [](const QList<KadroSatiri> &rows) -> QWidget * {
            auto *w = new QWidget;
            auto *col = new QVBoxLayout(w);
            col->setContentsMargins(0, 0, 0, 0);
            col->setSpacing(AppGap::xsSm());
            col->addWidget(appMetin(QStringLiteral("Departman Kadro Durumu"), [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700); }, false, w));
            col->addWidget(soluk(QStringLiteral("Planlama: Mevcut × 1.2 büyüme hedefi"), w));
            for (int i = 0; i < rows.size(); ++i) col->addWidget(kadroKarti(rows[i], i));
            return w;
        }, kadroViews);
    };
    v->addWidget(IkParca::tembelAltSekmeler({{QStringLiteral("KPI & Özet"), [kpiView] { return sayfa(kpiView()); }},
                                             {QStringLiteral("Org. Ağacı"), [agacView] { return sayfa(agacView()); }},
                                             {QStringLiteral("Kadro"), [kadroView] { return sayfa(kadroView()); }}}));
    IkParca::yenilemeBagla(this, retry);
}
