#include "app/modules/kres/navigation/kres_routes.h"

#include "app/modules/bildirim/widgets/bildirim_bell.h"
#include "app/modules/kres/bindings/kres_sayfa_binding.h"
#include "app/modules/kres/bindings/kres_ik_binding.h"
#include "app/modules/kres/navigation/kres_nav.h"
#include "app/modules/kres/views/finans/kres_odeme_takip_view.h"
#include "app/modules/kres/views/kres_home_view.h"
#include "app/modules/kres/views/kres_islemler_view.h"
#include "app/modules/kres/views/yonetim/kres_akademik_takvim_view.h"
#include "app/modules/kres/views/yonetim/kres_egitim_plan_view.h"
#include "app/modules/kres/views/personel/personel_modulu_view.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_icons.h"
#include "app/modules/kres/widgets/kres_page_scaffold.h"
#include "app/routes/app_routes.h"
#include "platform/router/router.h"

namespace {

// The root of a tab whose page a later feature provides.
QWidget *pendingRoot(KresPage page)
{
    return new KresPageScaffold({.title = KresPages::label(page),
                                 .body = new KresEmptyState(KresRoutes::icon(page), KresPages::label(page),
                                                            QStringLiteral("Bu bölüm henüz kullanıma açılmadı."))});
}

QWidget *fromAppRoutes(const QString &route)
{
    if (const auto def = Router::find(route)) {
        if (def->binding) def->binding();
        return def->page();
    }
    QWidget *page = ShellNav::notFoundPage(route);
    page->setObjectName(QStringLiteral("kresRouteNotFound"));
    return page;
}

QList<ShellRoute> rows()
{
    namespace R = AppRoutes;
    using Args = const QVariant &;
    QList<ShellRoute> out;
    for (KresPage page : KresPages::all()) {
        ShellRoute root = ShellRoute::placeRoot(int(page), KresPages::label(page), KresRoutes::icon(page),
                                                [page](Args) { return pendingRoot(page); });
        switch (page) {
        case KresPage::home:
            // The dashboard brings its own actions; none while it has registered none.
            root.actions = [] { return KresPageActions::actionsFor(KresPage::home); };
            break;
        case KresPage::mesajlar: root.page = [](Args) { return new KresMesajlarView; }; break;
        case KresPage::islemler: root.page = [](Args) { return new KresIslemlerView; }; break;
        case KresPage::finans:
            root.page = [](Args) { return new KresFinansView; };
            root.binding = &KresSayfaBinding::odemeTakip;
            break;
        case KresPage::bildirimler: root.actions = &bildirimMerkeziHeaderActions; break;
        default: break;
        }
        out.append(root);
    }
    const auto row = [](const QString &route, const char *title) {
        ShellRoute r;
        r.route = route;
        r.title = QString::fromUtf8(title);
        return r;
    };
    // The notification centre opened over another page keeps its own header actions.
    ShellRoute bildirimler = row(R::bildirimler, "Bildirimler");
    bildirimler.actions = &bildirimMerkeziHeaderActions;
    ShellRoute odemeler = row(R::kresOdemeler, "Veli Ödemeleri");
    odemeler.icon = KresIcons::finans;
    odemeler.page = [](Args) { return new KresOdemeTakipView; };
    odemeler.binding = &KresSayfaBinding::odemeTakip;
    odemeler.actions = &kresOdemeTakipHeaderActions;
    ShellRoute egitimPlani = row(R::kresEgitimPlani, "Eğitim Planı");
    egitimPlani.actions = &kresEgitimPlanHeaderActions;
    ShellRoute akademikTakvim = row(R::kresAkademikTakvim, "Akademik Takvim");
    akademikTakvim.actions = &kresAkademikTakvimHeaderActions;
    out << bildirimler << odemeler << row(R::kresAday, "Aday & Bekleme Listesi") << row(R::kresKullaniciHub, "Kullanıcı Yönetimi")
        << row(R::kresIstatistikler, "İstatistikler") << egitimPlani << row(R::kresDersProgrami, "Ders Programı")
        << row(R::kresYemekMenu, "Yemek Programı")
        << akademikTakvim << row(R::kresEtkinlikler, "Etkinlikler") << row(R::kresGelisimRaporlari, "Gelişim Raporları")
        << row(R::kresPortfolyo, "Portfolyo") << row(R::kresRehberlik, "Rehberlik Notları")
        << row(R::kresToplantilar, "Toplantılar") << row(R::kresGelir, "Gelir") << row(R::kresGider, "Gider")
        << row(R::kresHarcama, "Harcama") << row(R::kresBurs, "Burs") << row(R::kresSozlesme, "Sözleşme")
        << row(R::kresFinansRapor, "Finans Raporu") << row(R::kresKarZarar, "Kâr-Zarar & Nakit Akış")
        << row(R::kresDonemYenileme, "Dönem / Kayıt Yenileme") << row(R::kresEnvanter, "Envanter")
        << row(R::kresBelgeler, "Belgeler") << row(R::kresTesisler, "Tesisler")
        << row(R::kresZiyaretci, "Ziyaretçi Kaydı") << row(R::kresBakim, "Bakım & Onarım")
        << row(R::kresTemizlik, "Temizlik & Hijyen") << row(R::kresGuvenlik, "Güvenlik Kayıtları")
        << row(R::kresServis, "Servis") << row(R::kresKurumZili, "Kurum Zili")
        << row(R::kresIkMesai, "Mesai Takibi") << row(R::kresIkMaas, "Maaş & Giderler") << row(R::kresIkSigorta, "Sigorta")
        << row(R::kresIkOnboarding, "Onboarding") << row(R::kresIkAnalitik, "İK Analitik")
        << row(R::kresIkPerformans, "Performans") << row(R::kresIkCikarma, "İşten Çıkarma")
        << row(R::kresIkEgitim, "Eğitim & Belgeler")
        << row(R::kresDevamsizlik, "Devamsızlık") << row(R::kresOlayDefteri, "Olay / Kaza Defteri")
        << row(R::kresErkenUyari, "Erken Uyarı")
        << row(R::kresAktiviteIzin, "Aktivite İzinleri")
        << row(R::kresSaglik, "Sağlık Takibi") << row(R::kresDuyurular, "Duyurular") << row(R::kresBultenler, "Bültenler")
        << row(R::kresAnketler, "Anketler") << row(R::kresKvkk, "KVKK Talepleri")
        << row(R::kresIletisimDuzenle, "İletişim Bilgileri") << row(R::kresKadromuz, "Kadromuz")
        << row(R::kresAuditLog, "Audit Log") << row(R::kresUyumluluk, "Uyumluluk & Denetim");
    ShellRoute personel = row(R::kresPersonel, "Personel");
    personel.page = [](Args) { return new PersonelModuluView; };
    personel.binding = &KresIkBinding::dependencies;
    personel.actions = &PersonelModuluView::headerActions;
    out << personel;
    return out;
}

} // namespace

// Built on first use, so that bindings supplying pages find it.
ShellTable &KresRoutes::table()
{
    static ShellTable t(rows(), &fromAppRoutes);
    return t;
}

const ShellRoute *KresRoutes::find(const QString &route) { return table().find(route); }

bool KresRoutes::hasPage(const QString &route)
{
    const ShellRoute *r = find(route);
    return r && r->page;
}

QWidget *KresRoutes::build(const QString &route, const QVariant &arguments) { return table().build(route, arguments); }

QWidget *KresRoutes::buildRoot(KresPage page) { return table().buildRoot(int(page)); }

char32_t KresRoutes::icon(KresPage page)
{
    switch (page) {
    case KresPage::home: return KresIcons::home;
    case KresPage::cocuklar: return KresIcons::cocuklar;
    case KresPage::mesajlar: return KresIcons::mesajlar;
    case KresPage::finans: return KresIcons::finans;
    case KresPage::islemler: return KresIcons::islemler;
    case KresPage::ayarlar: return KresIcons::ayarlar;
    case KresPage::bildirimler: return KresIcons::bildirimler;
    }
    return 0;
}
