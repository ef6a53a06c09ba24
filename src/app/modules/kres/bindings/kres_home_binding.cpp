#include "app/modules/kres/bindings/kres_home_binding.h"

#include "app/modules/kres/bindings/kres_finans_sayfa_binding.h"
#include "app/modules/kres/bindings/kres_sayfa_binding.h"

#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/modules/kres/controllers/cocuklar_controller.h"
#include "app/modules/kres/controllers/kres_dashboard_controller.h"
#include "app/modules/kres/controllers/kres_sinif_controller.h"
#include "app/modules/kres/navigation/kres_nav.h"
#include "app/modules/kres/navigation/kres_nav_controller.h"
#include "app/modules/kres/navigation/kres_routes.h"
#include "app/routes/app_routes.h"
#include "app/modules/kres/views/yonetim/kres_aday_view.h"
#include "app/modules/kres/views/yonetim/kres_devamsizlik_view.h"
#include "app/modules/kres/views/yonetim/kres_duyuru_bulten_anket_view.h"
#include "app/modules/kres/views/yonetim/kres_kvkk_view.h"
#include "app/modules/kres/views/yonetim/kres_iletisim_view.h"
#include "app/modules/kres/views/yonetim/kres_kadromuz_view.h"
#include "app/modules/kres/views/yonetim/kres_audit_log_view.h"
#include "app/modules/kres/views/yonetim/kres_uyumluluk_view.h"
#include "app/modules/kres/views/yonetim/kres_olay_defteri_view.h"
#include "app/modules/kres/views/yonetim/kres_erken_uyari_view.h"
#include "app/modules/kres/views/yonetim/kres_portfolyo_view.h"
#include "app/modules/kres/views/yonetim/kres_rehberlik_view.h"
#include "app/modules/kres/views/yonetim/kres_gelisim_raporu_view.h"
#include "app/modules/kres/views/yonetim/kres_aktivite_izin_view.h"
#include "app/modules/kres/views/yonetim/kres_saglik_view.h"
#include "app/modules/kres/views/yonetim/kres_ders_programi_view.h"
#include "app/modules/kres/views/yonetim/kres_yemek_programi_view.h"
#include "app/modules/kres/views/yonetim/kres_akademik_takvim_view.h"
#include "app/modules/kres/views/yonetim/kres_egitim_plan_view.h"
#include "app/modules/kres/views/yonetim/kres_etkinlikler_view.h"
#include "app/modules/kres/views/yonetim/kres_toplantilar_view.h"
#include "app/modules/kres/views/kres_ayarlar_view.h"
#include "app/modules/kres/views/kres_dashboard_v2_view.h"
#include "app/modules/kres/views/kres_kullanici_hub_view.h"
#include "app/modules/kres/views/kres_istatistik_view.h"
#include "app/modules/kres/views/kres_cocuklar_view.h"
#include "app/modules/kres/views/kres_genel_view.h"
#include "app/modules/kres/views/kres_kurum_zili_view.h"
#include "app/modules/kres/views/kres_servis_view.h"
#include "platform/reactive/di.h"
#include "app/modules/kres/kres_mesajlasma.h"
#include "app/core/theme/role_color_scheme.h"
#include "app/modules/bildirim/controllers/bildirim_controller.h"
#include "app/modules/bildirim/views/bildirim_merkezi_view.h"
#include "platform/reactive/async.h"
#include "platform/router/router.h"

void KresHomeBinding::dependencies()
{
    if (!Di::isRegistered<KresAuthController>())
        Di::put(std::make_shared<KresAuthController>(), {.permanent = true});
    if (!Di::isRegistered<KresNavController>())
        Di::put(std::make_shared<KresNavController>(KresPage::home));
    // Built on first use and again after its page released it, starting empty.
    if (!Di::isRegistered<KresDashboardController>()) Di::lazyPut<KresDashboardController>({.fenix = true});
    // The dashboard is the home tab's root page.
    KresRoutes::table().setPlacePage(int(KresPage::home), [](const QVariant &) { return new KresDashboardV2View; });

    // The candidate funnel opens only inside the shell.
    KresRoutes::table().setPage(AppRoutes::kresAday, [](const QVariant &) { return new KresAdayView; },
                                &KresSayfaBinding::aday);
    // Attendance, the absence report and the parents' absence notices.
    KresRoutes::table().setPage(AppRoutes::kresDevamsizlik, [](const QVariant &) { return new KresDevamsizlikView; },
                                &KresSayfaBinding::devamsizlik);
    KresRoutes::table().setPage(AppRoutes::kresOlayDefteri, [](const QVariant &) { return new KresOlayDefteriView; },
                                &KresSayfaBinding::olayDefteri);
    // Announcements, bulletins and polls.
    KresRoutes::table().setPage(AppRoutes::kresDuyurular, [](const QVariant &) { return new KresDuyurularView; },
                                &KresSayfaBinding::duyuruBultenAnket);
    KresRoutes::table().setPage(AppRoutes::kresBultenler, [](const QVariant &) { return new KresBultenlerView; },
                                &KresSayfaBinding::duyuruBultenAnket);
    KresRoutes::table().setPage(AppRoutes::kresAnketler, [](const QVariant &) { return new KresAnketlerView; },
                                &KresSayfaBinding::duyuruBultenAnket);
    // Personal-data deletion requests.
    KresRoutes::table().setPage(AppRoutes::kresKvkk, [](const QVariant &) { return new KresKvkkView; }, &KresSayfaBinding::kvkk);
    // The contact card, the staff showcase, the audit log and the compliance report.
    KresRoutes::table().setPage(AppRoutes::kresIletisimDuzenle, [](const QVariant &) { return new KresIletisimView; },
                                &KresSayfaBinding::iletisim);
    KresRoutes::table().setPage(AppRoutes::kresKadromuz, [](const QVariant &) { return new KresKadromuzView; },
                                &KresSayfaBinding::kadromuz);
    KresRoutes::table().setPage(AppRoutes::kresAuditLog, [](const QVariant &) { return new KresAuditLogView; },
                                &KresSayfaBinding::auditLog);
    KresRoutes::table().setPage(AppRoutes::kresUyumluluk, [](const QVariant &) { return new KresUyumlulukView; },
                                &KresSayfaBinding::uyumluluk);
    KresRoutes::table().setPage(AppRoutes::kresErkenUyari, [](const QVariant &) { return new KresErkenUyariView; },
                                &KresSayfaBinding::erkenUyari);
    KresRoutes::table().setPage(AppRoutes::kresPortfolyo, [](const QVariant &) { return new KresPortfolyoView; },
                                &KresSayfaBinding::portfolyo);
    KresRoutes::table().setPage(AppRoutes::kresRehberlik, [](const QVariant &) { return new KresRehberlikView; },
                                &KresSayfaBinding::rehberlik);
    KresRoutes::table().setPage(AppRoutes::kresGelisimRaporlari, [](const QVariant &) { return new KresGelisimRaporuYonetimView; },
                                &KresSayfaBinding::gelisimRaporlari);
    KresRoutes::table().setPage(AppRoutes::kresAktiviteIzin, [](const QVariant &) { return new KresAktiviteIzinYonetimView; },
                                &KresSayfaBinding::aktiviteIzin);
    KresRoutes::table().setPage(AppRoutes::kresSaglik, [](const QVariant &) { return new KresSaglikView; }, &KresSayfaBinding::saglik);
    KresRoutes::table().setPage(AppRoutes::kresDersProgrami, [](const QVariant &) { return new KresDersProgramiYonetimView; },
                                &KresSayfaBinding::dersProgrami);
    KresRoutes::table().setPage(AppRoutes::kresYemekMenu, [](const QVariant &) { return new KresYemekProgramiView; },
                                &KresSayfaBinding::yemekProgrami);
    KresRoutes::table().setPage(AppRoutes::kresEgitimPlani, [](const QVariant &) { return new KresEgitimPlanView; },
                                &KresSayfaBinding::egitimPlani);
    KresRoutes::table().setPage(AppRoutes::kresEtkinlikler, [](const QVariant &) { return new KresEtkinliklerView; },
                                &KresSayfaBinding::etkinlikler);
    KresRoutes::table().setPage(AppRoutes::kresAkademikTakvim, [](const QVariant &) { return new KresAkademikTakvimView; },
                                &KresSayfaBinding::akademikTakvim);
    KresRoutes::table().setPage(AppRoutes::kresToplantilar, [](const QVariant &) { return new KresToplantilarYonetimView; },
                                &KresSayfaBinding::toplantilar);

    // The finance pages (income, expenses, purchases, contracts, scholarships, reports).
    KresFinansSayfaBinding::sayfalar();

    // Settings tab and the user hub.
    KresRoutes::table().setPlacePage(int(KresPage::ayarlar), [](const QVariant &) { return new KresAyarlarView; });
    KresRoutes::table().setPage(AppRoutes::kresKullaniciHub, [](const QVariant &) { return new KresKullaniciHubView; },
                                &KresSayfaBinding::kullaniciHub);
    KresRoutes::table().setPage(AppRoutes::kresIstatistikler, [](const QVariant &) { return new KresIstatistiklerView; },
                                &KresSayfaBinding::istatistikler);
    // The bus service page brings its own controller, made and closed with the page.
    KresRoutes::table().setPage(AppRoutes::kresServis, [](const QVariant &) { return new KresServisYonetimView; });
    KresRoutes::table().setPage(AppRoutes::kresKurumZili, [](const QVariant &) { return new KresKurumZiliView; });
    // The institution registers, each a page of its own over one list and form.
    KresRoutes::table().setPage(AppRoutes::kresEnvanter, [](const QVariant &) { return new KresEnvanterView; });
    KresRoutes::table().setPage(AppRoutes::kresBelgeler, [](const QVariant &) { return new KresBelgelerView; });
    KresRoutes::table().setPage(AppRoutes::kresTesisler, [](const QVariant &) { return new KresTesislerView; });
    KresRoutes::table().setPage(AppRoutes::kresBakim, [](const QVariant &) { return new KresBakimView; });
    KresRoutes::table().setPage(AppRoutes::kresTemizlik, [](const QVariant &) { return new KresTemizlikView; });
    KresRoutes::table().setPage(AppRoutes::kresGuvenlik, [](const QVariant &) { return new KresGuvenlikView; });
    KresRoutes::table().setPage(AppRoutes::kresZiyaretci, [](const QVariant &) { return new KresZiyaretciView; });

    // The children tab shows the children list.
    KresRoutes::table().setPlacePage(int(KresPage::cocuklar), [](const QVariant &) { return new KresCocuklarView; },
                                     &KresSayfaBinding::cocuklar);
    // A child saved or removed changes the classes' head counts.
    CocuklarController::yazimSonrasiEkle(QStringLiteral("siniflar"), [] {
        if (auto s = Di::findShared<KresSinifController>())
            s->spawn(s->load());
    });
    // The messages tab shows the shared chat list; the child page's "Veliye Mesaj" opens a chat.
    KresMesajlasma::bagla();
    // The notification centre: its tab, and the one controller behind every bell.
    BildirimController::instance();
    KresRoutes::table().setPlacePage(int(KresPage::bildirimler), [](const QVariant &) {
        return new BildirimMerkeziView(RoleColorScheme::kres(), [](QWidget *context, const Bildirim &b) {
            // What a notification points to opens in the shell's own tab; an unknown route opens nothing.
            const QString route = b.route().value_or(QString());
            if (route.isEmpty() || !Router::hasRoute(route))
                return;
            if (auto opened = KresNav::push(context, route, b.baslik()))
                spawnDetached([](QCoro::Task<QVariant> t) -> QCoro::Task<> { co_await std::move(t); }(std::move(*opened)),
                              QStringLiteral("KresBildirim"));
        });
    });
}
