#include "app/modules/kres/views/ik/maas_giderleri_tab.h"

#include "app/core/format/app_format.h"
#include "app/core/format/app_input.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/kres/controllers/ik/kurum_personel_maas_controller.h"
#include "app/modules/kres/controllers/ik/personel_module_controller.h"
#include "app/records/kres/personel_label.h"
#include "app/modules/kres/views/ik/ik_parcalar.h"
#include "app/modules/kres/widgets/finans_components.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_page_scaffold.h"
#include "app/modules/kres/widgets/kres_kayit_kit.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

using namespace KayitKit;

namespace {

const QString kLog = QStringLiteral("kres.ik.maas");
using Mod = std::shared_ptr<PersonelModuleController>;
using Maas = std::shared_ptr<KurumPersonelMaasController>;
// Three icon buttons side by side; the table is its columns and their gaps, so it fits beside
// the module's tab rail at 1280 and scrolls sideways only on narrower windows.
constexpr int kIslemDugmesi = 32;
constexpr int kIslemGenisligi = 3 * kIslemDugmesi + 2 * 4;
constexpr int kTabloGenisligi = 160 + 100 + 120 + 120 + kIslemGenisligi + 4 * 8;

QString yoksaTire(const QString &s) { return s.trimmed().isEmpty() ? QStringLiteral("-") : s; }

// A payslip that can still be paid: not paid and not cancelled.
bool odenebilir(const IkKayit &b)
{
    const QString d = Ik::metin(b, "durum");
    return d != QStringLiteral("odendi") && d != QStringLiteral("iptal");
}

void calistir(QCoro::Task<bool> t) { spawnDetached([](QCoro::Task<bool> t) -> QCoro::Task<> { co_await std::move(t); }(std::move(t)), kLog); }

// The staff rows, then the settings, then the period's payslips; `content` once all three are here.
QWidget *bolge(Mod mod, Maas c, std::function<QWidget *()> content)
{
    const auto yenile = [mod, c] {
        mod->personelYenile();
        c->retry();
    };
    LoadViews views{.retry = yenile, .emptyTitle = QStringLiteral("Henüz personel yok"), .errorTitle = QStringLiteral("Personel yüklenemedi")};
    return LoadRegion::of<IkListe>(nullptr, mod->personel(), [mod, c, content, yenile](const IkListe &) -> QWidget * {
        LoadViews ayarViews{.retry = yenile, .errorTitle = QStringLiteral("Maaş ayarları yüklenemedi")};
        ayarViews.empty = [c, content, yenile]() -> QWidget * {
            LoadViews bv{.retry = yenile, .errorTitle = QStringLiteral("Bordrolar yüklenemedi")};
            bv.empty = content;
            return LoadRegion::of<IkListe>(nullptr, c->bordrolar, [content](const IkListe &) { return content(); }, bv);
        };
        return LoadRegion::of<IkListe>(nullptr, c->maasAyarlari, [c, content, yenile](const IkListe &) -> QWidget * {
            LoadViews bv{.retry = yenile, .errorTitle = QStringLiteral("Bordrolar yüklenemedi")};
            bv.empty = content;
            return LoadRegion::of<IkListe>(nullptr, c->bordrolar, [content](const IkListe &) { return content(); }, bv);
        }, ayarViews);
    }, views);
}

QWidget *hucre(const QString &text, int width, QWidget *parent, bool bold = false)
{
    auto *t = appMetin(text, [bold](const AppThemeContext &th) { return bold ? th.text().bodyMedium.withWeight(700) : th.text().bodyMedium; }, false, parent);
    t->setFixedWidth(width);
    return t;
}

QWidget *maasSatiri(Maas c, const IkKayit &p)
{
    const qint64 id = Ik::id(p).value_or(0);
    const QString ad = Ik::adSoyad(p);
    const auto ayar = c->ayarGetir(id);
    const auto bordro = c->bordroGetir(id);
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("maasSatiri"));
    row->setAccessibleName(ad);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, AppGap::xxs(), 0, AppGap::xxs());
    h->setSpacing(AppGap::xs());
    auto *kisi = new QVBoxLayout;
    kisi->setSpacing(0);
    kisi->addWidget(appMetin(yoksaTire(ad), [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(700); }, false, row));
    kisi->addWidget(soluk(yoksaTire(Ik::metin(p, "pozisyon")), row));
    auto *kisiW = new QWidget(row);
    kisiW->setLayout(kisi);
    kisiW->setMinimumWidth(160);
    h->addWidget(kisiW, 1);
    h->addWidget(hucre(IkParca::tl(ayar ? Ik::tutar(*ayar, "brut_maas") : 0), 100, row));
    const double net = ayar ? Ik::tutar(*ayar, "net_maas") : 0;
    const bool asgariAlti = net > 0 && net < MaasGiderleriTab::kAsgariUcret;
    auto *netW = new QWidget(row);
    auto *nh = new QHBoxLayout(netW);
    nh->setContentsMargins(0, 0, 0, 0);
    nh->setSpacing(AppGap::xxs());
    nh->addWidget(appMetin(IkParca::tl(net), [asgariAlti](const AppThemeContext &t) {
        const TextStyle s = t.text().bodyMedium.withWeight(700);
        return asgariAlti ? s.withColor(t.colors().danger.shade600) : s;
    }, false, netW));
    if (asgariAlti) {
        auto *uyari = new GlyphIcon(Lucide::triangleAlert, 14, IkParca::danger(), netW);
        uyari->setToolTip(QStringLiteral("Asgari ücret altı!"));
        uyari->setAccessibleName(QStringLiteral("Asgari ücret altı!"));
        nh->addWidget(uyari);
    }
    nh->addStretch();
    netW->setFixedWidth(120);
    h->addWidget(netW);
    const QString durum = bordro ? Ik::metin(*bordro, "durum") : QString();
    const QString rozetMetni = bordro ? AppFormat::upper(PersonelLabel::bordro(durum)) : QStringLiteral("—");
    IkParca::ColorFn renk = IkParca::neutral();
    if (durum == QStringLiteral("odendi")) renk = IkParca::success();
    else if (durum == QStringLiteral("hesaplandi")) renk = IkParca::info();
    auto *rozetW = new QWidget(row);
    auto *rh = new QHBoxLayout(rozetW);
    rh->setContentsMargins(0, 0, 0, 0);
    rh->addWidget(IkParca::rozet(rozetMetni, renk, rozetW));
    rh->addStretch();
    rozetW->setFixedWidth(120);
    h->addWidget(rozetW);

    QPointer<QWidget> ctx(row);
    // The buttons in a column of their own width, so every row's columns line up.
    auto *islemler = new QWidget(row);
    islemler->setFixedWidth(kIslemGenisligi);
    auto *ih = new QHBoxLayout(islemler);
    ih->setContentsMargins(0, 0, 0, 0);
    ih->setSpacing(AppGap::xxs());
    h->addWidget(islemler);
    auto *ayarBtn = new AppIconButton(Lucide::settings, QStringLiteral("Ayar"), 18, kIslemDugmesi, row);
    ayarBtn->setAccessibleName(QStringLiteral("Ayar: ") + ad);
    QObject::connect(ayarBtn, &QAbstractButton::clicked, row, [ctx, c, id, ayar] {
        if (ctx) MaasGiderleriTab::ayarDialog(ctx, c, id, ayar);
    });
    ih->addWidget(ayarBtn);
    auto *hesapla = new AppIconButton(Lucide::fileText, QStringLiteral("Hesapla"), 18, kIslemDugmesi, row);
    hesapla->setAccessibleName(QStringLiteral("Hesapla: ") + ad);
    if (ayar) {
        bindBusy(hesapla, c->islem);
        QObject::connect(hesapla, &QAbstractButton::clicked, row, [c, id] { calistir(c->bordroOlustur(id)); });
    } else {
        hesapla->setEnabled(false);
    }
    ih->addWidget(hesapla);
    if (bordro && odenebilir(*bordro)) {
        auto *ode = new AppIconButton(Lucide::circleCheck, QStringLiteral("Ödendi"), 18, kIslemDugmesi, row);
        ode->setAccessibleName(QStringLiteral("Ödendi: ") + ad);
        bindBusy(ode, c->islem);
        const qint64 bid = Ik::id(*bordro).value_or(0);
        QObject::connect(ode, &QAbstractButton::clicked, row, [c, bid] { calistir(c->bordroOdendi(bid)); });
        ih->addWidget(ode);
    }
    ih->addStretch();
    return row;
}

QWidget *maasListesi(Mod mod, Maas c)
{
    return bolge(mod, c, [mod, c] {
        return satirlar([mod, c] {
            QList<QWidget *> rows;
            const double brut = c->toplamBrut(), net = c->toplamNet(), maliyet = c->toplamMaliyet();
            const int adet = c->bordroSayisi();
            rows << IkParca::rakamlar({{QStringLiteral("Toplam Brüt"), Lucide::wallet, IkParca::info(), QStringLiteral("maasBrut"), [brut] { return IkParca::tl(brut); }},
                                       {QStringLiteral("Toplam Net"), Lucide::wallet, IkParca::primary(), QStringLiteral("maasNet"), [net] { return IkParca::tl(net); }},
                                       {QStringLiteral("İşveren Maliyet"), Lucide::building2, IkParca::warning(), QStringLiteral("maasMaliyet"), [maliyet] { return IkParca::tl(maliyet); }},
                                       {QStringLiteral("Bordro Sayısı"), Lucide::fileText, IkParca::neutral(), QStringLiteral("maasBordroSayisi"), [adet] { return QString::number(adet); }}});
            auto *table = new QWidget;
            auto *tv = new QVBoxLayout(table);
            tv->setContentsMargins(0, 0, 0, 0);
            tv->setSpacing(AppGap::hair());
            auto *head = new QHBoxLayout;
            head->setSpacing(AppGap::xs());
            auto *p = soluk(QStringLiteral("Personel"), table);
            p->setMinimumWidth(160);
            head->addWidget(p, 1);
            head->addWidget(hucre(QStringLiteral("Brüt ₺"), 100, table, true));
            head->addWidget(hucre(QStringLiteral("Net ₺"), 120, table, true));
            head->addWidget(hucre(QStringLiteral("Durum"), 120, table, true));
            head->addWidget(hucre(QStringLiteral("İşlemler"), kIslemGenisligi, table, true));
            tv->addLayout(head);
            for (const IkKayit &kisi : mod->aktifPersonel()) {
                tv->addWidget(cizgi(table));
                tv->addWidget(maasSatiri(c, kisi));
            }
            // Narrow windows scroll the table sideways instead of squeezing its columns, with the
            // scroll bar above the header, where it is in sight however long the list is.
            table->setMinimumWidth(kTabloGenisligi);
            auto *kaydir = new QScrollArea;
            kaydir->setObjectName(QStringLiteral("maasTablosu"));
            kaydir->setFrameShape(QFrame::NoFrame);
            kaydir->setWidgetResizable(true);
            kaydir->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            kaydir->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            kaydir->setWidget(table);
            kaydir->setFixedHeight(table->sizeHint().height() + 4);
            kaydir->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
            auto *kutu = new QWidget;
            auto *kv = new QVBoxLayout(kutu);
            kv->setContentsMargins(0, 0, 0, 0);
            auto *ust = new QScrollBar(Qt::Horizontal, kutu);
            ust->setObjectName(QStringLiteral("maasTablosuKaydirma"));
            ust->setAccessibleName(QStringLiteral("Tabloyu yana kaydır"));
            ust->hide();
            QScrollBar *alt = kaydir->horizontalScrollBar();
            QObject::connect(alt, &QScrollBar::rangeChanged, ust, [ust, kaydir](int en, int son) {
                ust->setRange(en, son);
                ust->setPageStep(kaydir->viewport()->width());
                ust->setVisible(son > en);
            });
            QObject::connect(alt, &QScrollBar::valueChanged, ust, &QScrollBar::setValue);
            QObject::connect(ust, &QScrollBar::valueChanged, alt, &QScrollBar::setValue);
            kv->addWidget(ust);
            kv->addWidget(kaydir);
            rows << new KresCard(kutu, {AppGap::smMd(), AppGap::xsSm(), AppGap::smMd(), AppGap::xsSm()});
            return rows;
        });
    });
}

QWidget *slipSatiri(const QString &label, double amount, QWidget *parent, bool vurgu = false)
{
    auto *w = new QWidget(parent);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, AppGap::hair(), 0, AppGap::hair());
    const auto stil = [vurgu, amount](const AppThemeContext &t) {
        TextStyle s = vurgu ? t.text().titleSmall.withWeight(800).withColor(t.colors().primary.shade600) : t.text().bodyMedium;
        if (!vurgu && amount < 0) s = s.withColor(t.colors().danger.shade600);
        return s;
    };
    h->addWidget(appMetin(label, stil, false, w), 1);
    const QString text = (amount < 0 ? QStringLiteral("-") : QString()) + IkParca::tl2(std::abs(amount));
    h->addWidget(appMetin(text, stil, false, w));
    w->setAccessibleName(label + QStringLiteral(": ") + text);
    return w;
}

QWidget *bordroKarti(Maas c, const IkKayit &p, int yil, int ay)
{
    const qint64 id = Ik::id(p).value_or(0);
    const auto bordro = c->bordroGetir(id);
    auto *inner = new QWidget;
    auto *col = new QVBoxLayout(inner);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppGap::xxs());
    auto *head = new QHBoxLayout;
    auto *kim = new QVBoxLayout;
    kim->addWidget(appMetin(yoksaTire(Ik::adSoyad(p)), [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700).withColor(t.colors().primary.shade700); }, false, inner));
    kim->addWidget(soluk(yoksaTire(Ik::metin(p, "pozisyon")) + QStringLiteral(" • ") + yoksaTire(Ik::metin(p, "departman")), inner));
    head->addLayout(kim, 1);
    head->addWidget(soluk(QString::number(ay) + QLatin1Char('/') + QString::number(yil), inner));
    col->addLayout(head);
    col->addWidget(cizgi(inner));
    if (!bordro) {
        col->addWidget(soluk(QStringLiteral("Bu dönem bordrosu hesaplanmamış."), inner));
        auto *btn = new AppActionButton(QStringLiteral("Bordro Hesapla"), AppActionButton::Variant::outlined, inner);
        btn->setAccessibleName(QStringLiteral("Bordro Hesapla: ") + Ik::adSoyad(p));
        bindBusy(btn, c->islem);
        QObject::connect(btn, &QAbstractButton::clicked, inner, [c, id] { calistir(c->bordroOlustur(id)); });
        col->addWidget(btn, 0, Qt::AlignLeft);
    } else {
        const IkKayit &b = *bordro;
        col->addWidget(slipSatiri(QStringLiteral("Brüt Maaş"), Ik::tutar(b, "brut"), inner));
        col->addWidget(appMetin(QStringLiteral("Kesintiler"), [](const AppThemeContext &t) { return t.text().labelMedium.withWeight(700).withColor(t.colors().danger.shade600); }, false, inner));
        col->addWidget(slipSatiri(QStringLiteral("SGK İşçi (%14)"), -Ik::tutar(b, "sgk_kesinti"), inner));
        col->addWidget(slipSatiri(QStringLiteral("Gelir Vergisi"), -Ik::tutar(b, "vergi"), inner));
        const double ek = Ik::tutar(b, "ek_odeme"), yemek = Ik::tutar(b, "yemek"), yol = Ik::tutar(b, "yol"),
                     fazla = Ik::tutar(b, "fazla_mesai");
        if (ek > 0 || yemek > 0 || yol > 0 || fazla > 0) {
            col->addWidget(appMetin(QStringLiteral("Ek Ödemeler"), [](const AppThemeContext &t) { return t.text().labelMedium.withWeight(700).withColor(t.colors().success.shade600); }, false, inner));
            if (ek > 0) col->addWidget(slipSatiri(QStringLiteral("Ek Ödeme"), ek, inner));
            if (yemek > 0) col->addWidget(slipSatiri(QStringLiteral("Yemek Yardımı"), yemek, inner));
            if (yol > 0) col->addWidget(slipSatiri(QStringLiteral("Yol Yardımı"), yol, inner));
            if (fazla > 0) col->addWidget(slipSatiri(QStringLiteral("Fazla Mesai"), fazla, inner));
        }
        col->addWidget(cizgi(inner));
        col->addWidget(slipSatiri(QStringLiteral("NET ELE GEÇEN"), Ik::tutar(b, "net"), inner, true));
        col->addWidget(appMetin(QStringLiteral("İşveren Toplam Maliyet: ") + IkParca::tl2(Ik::tutar(b, "isveren_maliyet")), [](const AppThemeContext &t) { return t.text().bodySmall.withColor(t.colors().warning.shade700); }, false, inner));
        auto *alt = new QHBoxLayout;
        const QString durum = Ik::metin(b, "durum");
        if (durum == QStringLiteral("odendi")) {
            alt->addWidget(IkParca::rozet(QStringLiteral("✓ ÖDENDİ"), IkParca::success(), inner));
        } else if (durum == QStringLiteral("iptal")) {
            alt->addWidget(IkParca::rozet(QStringLiteral("İPTAL EDİLDİ"), IkParca::neutral(), inner));
        } else {
            alt->addWidget(IkParca::rozet(QStringLiteral("ÖDEME BEKLİYOR"), IkParca::warning(), inner));
            auto *ode = new AppActionButton(QStringLiteral("Öde"), AppActionButton::Variant::filled, inner);
            ode->setAccessibleName(QStringLiteral("Öde: ") + Ik::adSoyad(p));
            bindBusy(ode, c->islem);
            const qint64 bid = Ik::id(b).value_or(0);
            QObject::connect(ode, &QAbstractButton::clicked, inner, [c, bid] { calistir(c->bordroOdendi(bid)); });
            alt->addWidget(ode);
        }
        alt->addStretch();
        col->addLayout(alt);
    }
    auto *card = new KresCard(inner, {AppGap::smMd(), AppGap::sm(), AppGap::smMd(), AppGap::sm()});
    card->setObjectName(QStringLiteral("bordroKarti"));
    card->setAccessibleName(Ik::adSoyad(p));
    return tamYukseklik(card);
}

QWidget *bordroSlip(Mod mod, Maas c)
{
    return bolge(mod, c, [mod, c] {
        return satirlar([mod, c] {
            QList<QWidget *> rows;
            const int y = c->yil(), a = c->ay();
            for (const IkKayit &p : mod->aktifPersonel()) {
                const qint64 id = Ik::id(p).value_or(0);
                if (c->bordroGetir(id) || c->ayarGetir(id)) rows << bordroKarti(c, p, y, a);
            }
            return rows;
        });
    });
}

QWidget *analiz(Mod mod, Maas c)
{
    return bolge(mod, c, [mod, c] {
        return satirlar([mod, c] {
            QList<QWidget *> rows;
            if (c->bordroSayisi() == 0) {
                auto *e = new KresEmptyState(Lucide::chartBar, QStringLiteral("Bu dönem bordro verisi yok."), QString());
                rows << e;
                auto *yenile = new AppActionButton(QStringLiteral("Yenile"), AppActionButton::Variant::outlined);
                QObject::connect(yenile, &QAbstractButton::clicked, yenile, [c] { c->retry(); });
                rows << yenile;
                return rows;
            }
            const double brut = c->toplamBrut(), net = c->toplamNet(), maliyet = c->toplamMaliyet();
            double sgk = 0;
            for (const IkKayit &b : c->bordrolar.value()) sgk += Ik::tutar(b, "sgk_kesinti");
            auto *dagilim = new QWidget;
            auto *dv = new QVBoxLayout(dagilim);
            dv->setContentsMargins(0, 0, 0, 0);
            const auto bar = [dagilim, dv, brut](const QString &label, double amount, IkParca::ColorFn renk) {
                auto *r = new KategoriBarRow(label, std::abs(amount), brut > 0 ? brut : 0, IkParca::tl(amount), renk, dagilim);
                dv->addWidget(r);
            };
            bar(QStringLiteral("Brüt"), brut, IkParca::info());
            bar(QStringLiteral("Net"), net, IkParca::primary());
            bar(QStringLiteral("SGK Kesintisi"), sgk, IkParca::danger());
            bar(QStringLiteral("İşveren Ek SGK"), maliyet - brut, IkParca::warning());
            rows << new FinansSectionCard(QStringLiteral("Toplam Dönem Dağılımı"), Lucide::chartPie, dagilim);
            auto *kisiler = new QWidget;
            auto *kv = new QVBoxLayout(kisiler);
            kv->setContentsMargins(0, 0, 0, 0);
            const IkListe tum = mod->personelListesi();
            for (const IkKayit &b : c->bordrolar.value()) {
                const auto p = Ik::kisininKaydi(tum, Ik::id(b, "personel_id").value_or(0), "id");
                const QString ad = p ? yoksaTire(Ik::adSoyad(*p)) : QStringLiteral("-");
                const double n = Ik::tutar(b, "net");
                kv->addWidget(new KategoriBarRow(ad, n, net > 0 ? net : 0, IkParca::tl(n), IkParca::primary(), kisiler));
            }
            rows << new FinansSectionCard(QStringLiteral("Personel Bazlı Net"), Lucide::users, kisiler);
            return rows;
        });
    });
}

QWidget *sayfa(QWidget *content)
{
    ScrollColumn body = makeScrollColumn(AppGap::sm());
    body.column->addWidget(content);
    return sayfaBitir(body);
}

QWidget *donemSecici(Maas c)
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(AppGap::xxsXs());
    auto *ay = new QComboBox(w);
    ay->setAccessibleName(QStringLiteral("Ay"));
    for (int i = 1; i <= 12; ++i) ay->addItem(QString::number(i) + QStringLiteral(". Ay"), i);
    auto *yil = new QComboBox(w);
    yil->setAccessibleName(QStringLiteral("Yıl"));
    const int buYil = QDate::currentDate().year();
    for (int y = buYil; y > buYil - 5; --y) yil->addItem(QString::number(y), y);
    effect(w, [c, ay, yil] {
        const QSignalBlocker b1(ay), b2(yil);
        ay->setCurrentIndex(ay->findData(c->ay()));
        yil->setCurrentIndex(yil->findData(c->yil()));
    });
    const auto sec = [c, ay, yil] { c->donemSec(yil->currentData().toInt(), ay->currentData().toInt()); };
    QObject::connect(ay, &QComboBox::activated, w, sec);
    QObject::connect(yil, &QComboBox::activated, w, sec);
    h->addWidget(ay);
    h->addWidget(yil);
    return w;
}

} // namespace

MaasGiderleriTab::MaasGiderleriTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("maasGiderleriTab"));
    auto mod = Di::findShared<PersonelModuleController>();
    auto c = Di::findShared<KurumPersonelMaasController>();
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(IkParca::altSekmeler({{QStringLiteral("Maaş Listesi"), sayfa(maasListesi(mod, c))},
                                       {QStringLiteral("Bordro Slip"), sayfa(bordroSlip(mod, c))},
                                       {QStringLiteral("Analiz"), sayfa(analiz(mod, c))}},
                                      donemSecici(c)));
    IkParca::okumalariAc(this, true, {c});
}

void MaasGiderleriTab::ayarDialog(QWidget *context, std::shared_ptr<KurumPersonelMaasController> c, qint64 personelId,
                                  std::optional<boost::json::object> ayar)
{
    AdaptiveModal::open(context, QStringLiteral("Maaş Ayarı"), [c, personelId, ayar](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("maasAyarFormu"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        struct Alan {
            const char *key;
            QString label;
            bool zorunlu;
        };
        const QList<Alan> alanlar{{"brut_maas", QStringLiteral("Brüt Maaş (₺)"), true},
                                  {"net_maas", QStringLiteral("Net Maaş (₺)"), true},
                                  {"ek_odeme", QStringLiteral("Ek Ödeme (₺)"), false},
                                  {"yemek_yardimi", QStringLiteral("Yemek Yardımı (₺)"), false},
                                  {"yol_yardimi", QStringLiteral("Yol Yardımı (₺)"), false}};
        QList<QPair<const char *, TextEditingController *>> girisler;
        for (const Alan &a : alanlar) {
            QString ilk;
            if (ayar && ayar->contains(a.key) && !ayar->at(a.key).is_null())
                ilk = QString::number(Ik::tutar(*ayar, a.key), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
            auto *ctl = new TextEditingController(ilk, body);
            auto *f = static_cast<AppFormTextField *>(metinAlani(ctl, a.label, body, Qt::ImhFormattedNumbersOnly));
            const bool zorunlu = a.zorunlu;
            // What cannot be read is refused; it is never saved as 0.
            f->setValidator([zorunlu](const QString &text) -> std::optional<QString> {
                if (text.trimmed().isEmpty()) return zorunlu ? std::optional<QString>(AppInput::kRequired) : std::nullopt;
                const auto r = AppInput::money(text);
                if (!r.ok()) return r.error;
                return std::nullopt;
            });
            v->addWidget(f);
            girisler.append({a.key, ctl});
        }
        const AppSheetButonlari b = appSheetButonlari(body);
        v->addLayout(b.row);
        bindBusy(b.kaydet, c->islem);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            if (!AppFormTextField::validateAll(body)) return;
            IkKayit fields{{"personel_id", personelId}};
            for (const auto &[key, ctl] : girisler) {
                const QString t = ctl->text().trimmed();
                fields[key] = t.isEmpty() ? 0.0 : *AppInput::money(t).value;
            }
            appFormuKaydet(body, b, c->ayarKaydet(std::move(fields)), kLog);
        });
        return body;
    }, finansDialogWidth(context, 380));
}
