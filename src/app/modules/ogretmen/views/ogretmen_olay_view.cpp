#include "app/modules/ogretmen/views/ogretmen_olay_view.h"

#include "app/core/page/controller_scope.h"
#include "app/core/page/page_refresh.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/skeletons.h"
#include "app/core/ui/kit/app_components.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_saat_sec.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/core/ui/kit/app_tarih_sec.h"
#include "app/modules/ogretmen/controllers/ogretmen_gozlem_controller.h"
#include "app/modules/ogretmen/widgets/ogretmen_cocuk_secim_listesi.h"
#include "app/modules/ogretmen/widgets/ogretmen_kayit_parcalari.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"
#include "app/core/ui/kit/app_sil_onay.h"
#include "app/routes/ogretmen/ogretmen_routes.h"
#include "platform/reactive/async.h"

#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

using C = OgretmenOlayController;

const QList<std::pair<QString, QString>> &tipler()
{
    static const QList<std::pair<QString, QString>> k{
        {QStringLiteral("kaza"), QStringLiteral("Kaza")},
        {QStringLiteral("yaralanma"), QStringLiteral("Yaralanma")},
        {QStringLiteral("hastalik"), QStringLiteral("Hastalık belirtisi")},
        {QStringLiteral("davranis"), QStringLiteral("Davranış")},
        {QStringLiteral("diger"), QStringLiteral("Diğer")}};
    return k;
}

const QList<std::pair<QString, QString>> &siddetler()
{
    static const QList<std::pair<QString, QString>> k{
        {QStringLiteral("dusuk"), QStringLiteral("Düşük")}, {QStringLiteral("orta"), QStringLiteral("Orta")}, {QStringLiteral("yuksek"), QStringLiteral("Yüksek")}};
    return k;
}

OgretmenKayit::ColorOf siddetRenk(const QString &s)
{
    if (s == QLatin1String("orta")) return [](const AppThemeContext &t) { return t.colors().warning.shade600; };
    if (s == QLatin1String("yuksek")) return [](const AppThemeContext &t) { return t.colors().danger.shade600; };
    return [](const AppThemeContext &t) { return t.colors().info.shade600; };
}

char32_t tipIkonu(const QString &tip)
{
    if (tip == QLatin1String("yaralanma")) return Lucide::heart;
    if (tip == QLatin1String("hastalik")) return Lucide::sun;
    if (tip == QLatin1String("davranis")) return Lucide::users;
    if (tip == QLatin1String("diger")) return Lucide::circleHelp;
    return Lucide::triangleAlert;
}

QString gun(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// "9:5" -> "09:05"; none when it has no two parts.
std::optional<QString> saatDuzelt(const QString &s)
{
    const QStringList p = s.split(QLatin1Char(':'));
    if (p.size() < 2) return std::nullopt;
    return p[0].trimmed().rightJustified(2, QLatin1Char('0')) + QLatin1Char(':') + p[1].trimmed().rightJustified(2, QLatin1Char('0'));
}

class OlayFormu : public QWidget {
public:
    OlayFormu(std::shared_ptr<C> c, std::optional<OlayKaydi> kayit) : m_c(std::move(c)), m_kayit(std::move(kayit))
    {
        setObjectName(QStringLiteral("olayFormu"));
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        const OlayKaydi *k = m_kayit ? &*m_kayit : nullptr;
        *m_tip = k ? k->tip() : QStringLiteral("kaza");
        *m_siddet = k ? k->siddet() : QStringLiteral("dusuk");
        const QDate d = k ? QDate::fromString(k->tarih().section(QLatin1Char(' '), 0, 0), Qt::ISODate) : QDate();
        *m_tarih = gun(d.isValid() ? d : QDate::currentDate());
        const std::optional<QString> saat = k && k->saat() ? saatDuzelt(*k->saat()) : std::nullopt;
        *m_saat = saat.value_or(QTime::currentTime().toString(QStringLiteral("HH:mm")));
        v->addWidget(new AppSectionLabel(QStringLiteral("Olay türü")));
        v->addWidget(OgretmenKayit::secimCipleri(tipler(), m_tip, QStringLiteral("Olay türü")));
        v->addWidget(new AppSectionLabel(QStringLiteral("Önem derecesi")));
        v->addWidget(OgretmenKayit::secimCipleri(siddetler(), m_siddet, QStringLiteral("Önem derecesi")));
        m_baslik = appSatirGirdisi(this, v, QStringLiteral("Başlık *"), QStringLiteral("Örn. Bahçede düşüp dizini çarptı"), k ? k->baslik() : QString());
        auto *secimler = new QHBoxLayout;
        QPointer<QWidget> self(this);
        secimler->addWidget(OgretmenKayit::secimKutusu(Lucide::calendar, QStringLiteral("Tarih"), m_tarih, [self, tarih = m_tarih] {
            spawnDetached([](QPointer<QWidget> self, std::shared_ptr<Rx<QString>> tarih) -> QCoro::Task<> {
                const QDate bugun = QDate::currentDate();
                const auto d = co_await appTarihSor(self, QDate::fromString(tarih->peek(), Qt::ISODate),
                                                              QDate(bugun.year() - 1, 1, 1), bugun);
                if (self && d) *tarih = gun(*d);
            }(self, tarih), QStringLiteral("olay_formu"));
        }));
        secimler->addWidget(OgretmenKayit::secimKutusu(Lucide::clock, QStringLiteral("Saat"), m_saat, [self, saat = m_saat] {
            spawnDetached([](QPointer<QWidget> self, std::shared_ptr<Rx<QString>> saat) -> QCoro::Task<> {
                const auto t = co_await appSaatSor(self, QTime::currentTime());
                if (self && t) *saat = t->toString(QStringLiteral("HH:mm"));
            }(self, saat), QStringLiteral("olay_formu"));
        }));
        v->addLayout(secimler);
        m_yer = appSatirGirdisi(this, v, QStringLiteral("Yer (opsiyonel)"), QStringLiteral("Örn. Bahçe, sınıf, yemekhane"), k ? k->yer().value_or(QString()) : QString());
        m_aciklama = appCokSatirGirdisi(this, v, QStringLiteral("Ne oldu? (opsiyonel)"), QString(), k ? k->aciklama().value_or(QString()) : QString(), 3);
        m_mudahale = appCokSatirGirdisi(this, v, QStringLiteral("Yapılan müdahale (opsiyonel)"), QStringLiteral("Örn. Soğuk kompres yapıldı, yara temizlendi"),
                              k ? k->mudahale().value_or(QString()) : QString(), 2);
        m_bilgi = new QCheckBox(QStringLiteral("Veli sözlü/telefonla bilgilendirildi"), this);
        m_bilgi->setChecked(k && k->veliBilgilendirildi());
        m_bilgi->setAccessibleName(QStringLiteral("Veli sözlü/telefonla bilgilendirildi"));
        v->addWidget(m_bilgi);
        v->addWidget(appMetin(QStringLiteral("Kaydedince veliye uygulama bildirimi de gönderilir."), AppStil::ikincil(), true, this));
        v->addLayout(appKaydetSatiri(this, m_c->kaydetme, [this] { kaydetBas(); }));
    }

private:
    void kaydetBas()
    {
        if (m_c->kaydetme.peekBusy()) return;
        if (!m_c->cocukId) return AppToast::error(QStringLiteral("Çocuk bilgisi eksik"), {.title = QStringLiteral("Hata")});
        const QString baslik = m_baslik->text().trimmed();
        if (baslik.isEmpty()) return AppToast::warning(QStringLiteral("Kısa bir başlık girin"), {.title = QStringLiteral("Eksik bilgi")});
        const bool duzenleme = m_kayit.has_value();
        OlayApiService::KaydetArgs a{.id = duzenleme ? std::optional<int>(int(m_kayit->id())) : std::nullopt,
                                     .baslik = baslik,
                                     .tarih = m_tarih->peek(),
                                     .saat = m_saat->peek(),
                                     .tip = m_tip->peek(),
                                     .siddet = m_siddet->peek(),
                                     .aciklama = appIstege(m_aciklama->toPlainText(), duzenleme),
                                     .mudahale = appIstege(m_mudahale->toPlainText(), duzenleme),
                                     .yer = appIstege(m_yer->text(), duzenleme),
                                     .veliBilgilendirildi = m_bilgi->isChecked()};
        QPointer<QWidget> self(this);
        spawnDetached([](QPointer<QWidget> self, std::shared_ptr<C> c, OlayApiService::KaydetArgs a) -> QCoro::Task<> {
            const bool ok = co_await c->kaydet(std::move(a));
            if (ok && self) AdaptiveModal::close(self);
        }(self, m_c, std::move(a)), QStringLiteral("olay_formu"));
    }

    std::shared_ptr<C> m_c;
    std::optional<OlayKaydi> m_kayit;
    std::shared_ptr<Rx<QString>> m_tip = std::make_shared<Rx<QString>>();
    std::shared_ptr<Rx<QString>> m_siddet = std::make_shared<Rx<QString>>();
    std::shared_ptr<Rx<QString>> m_tarih = std::make_shared<Rx<QString>>();
    std::shared_ptr<Rx<QString>> m_saat = std::make_shared<Rx<QString>>();
    QLineEdit *m_baslik = nullptr, *m_yer = nullptr;
    QPlainTextEdit *m_aciklama = nullptr, *m_mudahale = nullptr;
    QCheckBox *m_bilgi = nullptr;
};

void formAc(QWidget *ctx, std::shared_ptr<C> c, const QString &ad, std::optional<OlayKaydi> kayit)
{
    const QString baslik = (kayit ? QStringLiteral("Olay Düzenle") : QStringLiteral("Yeni Olay")) + QStringLiteral(" — ") + ad;
    AdaptiveModal::open(ctx, baslik, [c, kayit](QWidget *) -> QWidget * { return new OlayFormu(c, kayit); });
}

QWidget *satir(QWidget *ctx, std::shared_ptr<C> c, const QString &ad, const OlayKaydi &k)
{
    QStringList meta{k.tipEtiket()};
    if (const QString g = k.tarih().section(QLatin1Char(' '), 0, 0); !g.isEmpty()) meta << g;
    if (k.saat() && !k.saat()->isEmpty()) meta << k.saat()->section(QLatin1Char(':'), 0, 1);
    if (k.yer() && !k.yer()->isEmpty()) meta << *k.yer();
    const QString durum = k.veliBilgilendirildi() ? QStringLiteral("✓ Veli bilgilendirildi") : QStringLiteral("Veli bilgilendirilmedi");
    QPointer<QWidget> pc(ctx);
    auto *rozet = new AppText(k.siddetEtiket(), [renk = siddetRenk(k.siddet())](const AppThemeContext &t) {
        return t.text().labelMedium.withColor(renk(t)).withWeight(700);
    });
    return OgretmenKayit::kayitSatiri({.icon = tipIkonu(k.tip()),
                        .renk = siddetRenk(k.siddet()),
                        .baslik = k.baslik(),
                        .satirlar = {meta.join(QStringLiteral(" • ")), k.aciklama().value_or(QString()), durum},
                        .sag = rozet,
                        .onTap = [pc, c, ad, k] { if (pc) formAc(pc, c, ad, k); },
                        .onSil =
                            [pc, c, id = k.id()] {
                                appSilSor(pc, c, id, QStringLiteral("Kaydı Sil"), QStringLiteral("Bu olay kaydını silmek istediğinize emin misiniz?"),
                                       QStringLiteral("olay"));
                            }});
}

QWidget *govde(const QVariant &arguments)
{
    const OgretmenKayit::Cocuk cocuk = OgretmenKayit::Cocuk::of(arguments);
    auto *w = new QWidget;
    auto c = ControllerScope::share<C>(w, C::tagOf(cocuk.id), cocuk.id);
    PageRefresh::katil(w, c);
    QPointer<QWidget> ctx(w);
    const QString ad = cocuk.ad;
    return OgretmenKayit::kayitListesi<OlayKaydi>(
        w, c->kayitlar, [ctx, c, ad](const OlayKaydi &k) { return satir(ctx, c, ad, k); },
        {.skeleton = [] { return new ListItemSkeleton(false); },
         .empty = [] {
             return new AppEmptyState(Lucide::triangleAlert, QStringLiteral("Kayıtlı olay yok"),
                                           QStringLiteral("Kaza, yaralanma veya hastalık belirtisini \"Yeni\" ile kaydedin."));
         },
         .retry = [c] { c->retry(); },
         .errorTitle = QStringLiteral("Liste yüklenemedi")},
        QStringLiteral("Yeni"), [ctx, c, ad] { if (ctx) formAc(ctx, c, ad, std::nullopt); });
}

} // namespace

OgretmenCocukOlayView::OgretmenCocukOlayView(const QVariant &arguments, QWidget *parent)
    : AppDetailPage({.title = OgretmenKayit::Cocuk::of(arguments).adVeya(QStringLiteral("Olay / Kaza Kayıtları")),
                     .subtitle = QStringLiteral("Olay / kaza kayıtları"),
                     .body = govde(arguments)},
                    parent)
{
    setObjectName(QStringLiteral("ogretmenCocukOlayView"));
}

OgretmenOlayGirisView::OgretmenOlayGirisView(QWidget *parent)
    : AppDetailPage({.title = QStringLiteral("Olay / Kaza"),
                     .subtitle = QStringLiteral("Çocuk seçin: kaza, yaralanma veya hastalık olayını kaydedin"),
                     .body = new OgretmenCocukSecimListesi({.route = AppRoutes::ogretmenOlayDetay,
                                                            .subtitle = QStringLiteral("Kaza • yaralanma • hastalık belirtisi"),
                                                            .emptyIcon = Lucide::triangleAlert,
                                                            .emptyMessage = QStringLiteral("Sınıfınıza çocuk atandıktan sonra olay kaydı girebilirsiniz.")})},
                    parent)
{
    setObjectName(QStringLiteral("ogretmenOlayGirisView"));
}
