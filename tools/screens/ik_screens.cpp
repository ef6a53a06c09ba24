#include "gallery_window.h"
#include "ik_screens.h"

#include "app/modules/kres/controllers/ik/kurum_personel_analitik_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_bildirim_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_cikarma_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_egitim_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_maas_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_mesai_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_onboarding_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_performans_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_sigorta_controller.h"
#include "app/modules/kres/controllers/ik/personel_module_controller.h"
#include "app/modules/kres/controllers/kres_personel_controller.h"
#include "app/modules/kres/bindings/kres_ik_binding.h"
#include "app/modules/kres/navigation/kres_nav.h"
#include "app/modules/kres/views/kres_home_view.h"
#include "app/routes/core/app_routes.h"
#include "app/routes/kres/kres_routes.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"

#include <QDate>
#include <boost/json.hpp>

namespace json = boost::json;

namespace {

using GalleryWindow::settle;

// The rows as the controllers' records, each read by fromJson.
template<class T>
QList<T> kayitlar(std::initializer_list<json::object> rows)
{
    QList<T> out;
    for (const json::object &r : rows) out.append(T::fromJson(r));
    return out;
}

json::object kisi(int id, const char *ad, const char *poz, const char *dep)
{
    return {{"id", id}, {"ad_soyad", ad}, {"pozisyon", poz}, {"departman", dep}, {"aktif", 1}};
}

template<class C>
std::shared_ptr<C> koy()
{
    // The one the binding registered.
    Di::put(std::make_shared<C>(), {.permanent = true});
    return Di::findShared<C>();
}

// The module's controllers as the demo institution would fill them, or empty or failed; the
// gallery has no backend, so the loads they start fail and keep these.
void doldur(const QString &durum)
{
    const bool veri = durum == QLatin1String("veri");
    const bool hata = durum == QLatin1String("hata");
    const QString mesaj = QStringLiteral("İnternet bağlantısı yok");
    KresIkBinding::dependencies();
    auto mod = koy<PersonelModuleController>();
    auto mesai = koy<KurumPersonelMesaiController>();
    auto maas = koy<KurumPersonelMaasController>();
    auto sigorta = koy<KurumPersonelSigortaController>();
    auto onboarding = koy<KurumPersonelOnboardingController>();
    auto analitik = koy<KurumPersonelAnalitikController>();
    auto performans = koy<KurumPersonelPerformansController>();
    auto cikarma = koy<KurumPersonelCikarmaController>();
    auto egitim = koy<KurumPersonelEgitimController>();
    auto bildirim = koy<KurumPersonelBildirimController>();
    if (hata) {
        bildirim->bildirimler.setError(mesaj);
        bildirim->talepler.setError(mesaj);
        egitim->egitimler.setError(mesaj);
        cikarma->cikarmalar.setError(mesaj);
        performans->degerlendirmeler.setError(mesaj);
        mod->personel().setError(mesaj);
        onboarding->surecler.setError(mesaj);
        analitik->analitik.setError(mesaj);
        analitik->orgAgaci.setError(mesaj);
        analitik->kadro.setError(mesaj);
        return;
    }
    mod->izinler().setValue({});
    mesai->vardiyalar.setValue({});
    mesai->aylikSaatler.setValue({});
    mesai->mesaiKayitlari.setValue({});
    if (!veri) {
        bildirim->bildirimler.setValue({});
        bildirim->talepler.setValue({});
        mod->personel().setValue({});
        egitim->sertifikalar.setValue({});
        egitim->sozlesmeler.setValue({});
        maas->maasAyarlari.setValue({});
        sigorta->kayitlar.setValue({});
        onboarding->surecler.setValue({});
        cikarma->cikarmalar.setValue({});
        egitim->egitimler.setValue({});
        maas->bordrolar.setValue({});
        egitim->atamalar.setValue({});
        mesai->bugunMesai.setValue({});
        performans->degerlendirmeler.setValue({});
        analitik->analitik.setValue({});
        analitik->orgAgaci.setValue({});
        analitik->kadro.setValue({});
        return;
    }
    const QString bugun = QDate::currentDate().toString(Qt::ISODate);
    mod->personel().setValue(kayitlar<Personel>({kisi(1, "Selin Yıldırım", "Kurucu Müdür", "yonetim"),
                                     kisi(2, "Elif Kaya", "Okul Öncesi Öğretmeni", "egitim"),
                                     kisi(3, "Zeynep Arslan", "Okul Öncesi Öğretmeni", "egitim"), kisi(4, "Gül Aydın", "Aşçı", "mutfak")}));
    mod->izinler().setValue(kayitlar<PersonelIzni>({{{"personel_id", 3}, {"durum", "onaylandi"}, {"baslangic_tarihi", bugun.toStdString()},
                                     {"bitis_tarihi", bugun.toStdString()}}}));
    mesai->bugunMesai.setValue(kayitlar<MesaiOzeti>({{{"personel_id", 1}, {"mesaide", 1}, {"dakika", 185}},
                                         {{"personel_id", 2}, {"mesaide", 1}, {"dakika", 242}}}));
    mesai->aylikSaatler.setValue(kayitlar<AylikMesai>({{{"personel_id", 1}, {"toplam_saat", 96.5}}, {{"personel_id", 2}, {"toplam_saat", 104.25}}}));
    mesai->vardiyalar.setValue(kayitlar<Vardiya>({{{"id", 1}, {"personel_id", 2}, {"gun", "pazartesi"}, {"baslangic", "08:00"}, {"bitis", "16:00"}},
                                         {{"id", 2}, {"personel_id", 2}, {"gun", "sali"}, {"baslangic", "08:00"}, {"bitis", "16:00"}}}));
    maas->maasAyarlari.setValue(kayitlar<MaasAyari>({{{"personel_id", 1}, {"brut_maas", 52000}, {"net_maas", 38950.5}},
                                          {{"personel_id", 2}, {"brut_maas", 34000}, {"net_maas", 26180}},
                                          {{"personel_id", 4}, {"brut_maas", 26000}, {"net_maas", 22100}}}));
    maas->bordrolar.setValue(kayitlar<Bordro>({{{"id", 5}, {"personel_id", 1}, {"brut", 52000}, {"sgk_kesinti", 7280}, {"vergi", 3900},
                                        {"ek_odeme", 2500}, {"net", 43320}, {"isveren_maliyet", 63050}, {"durum", "odendi"}},
                                       {{"id", 6}, {"personel_id", 2}, {"brut", 34000}, {"sgk_kesinti", 4760}, {"vergi", 2550},
                                        {"yemek", 1800}, {"net", 28490}, {"isveren_maliyet", 41225}, {"durum", "hesaplandi"}}}));
    sigorta->kayitlar.setValue(kayitlar<PersonelSigortasi>({{{"personel_id", 1}, {"tc_no", "10000000146"}, {"sgk_no", "34120000011"},
                                          {"ise_giris_tarihi", "2012-09-01"}, {"sigorta_tipi", "tam_zamanli"}, {"prim_gun", 30}}}));
    onboarding->surecler.setValue(kayitlar<OnboardingSureci>(
        {{{"id", 1}, {"ad_soyad", "Zeynep Arslan"}, {"mentor_adi", "Elif Kaya"}, {"baslangic_tarihi", "2026-11-02"},
          {"deneme_bitis", QDate::currentDate().addDays(4).toString(Qt::ISODate).toStdString()}, {"durum", "devam_ediyor"},
          {"gorevler", json::array{json::object{{"ad", "Sözleşme imzası"}, {"tamamlandi", true}}, json::object{{"ad", "Oryantasyon"}, {"tamamlandi", false}}}}}}));
    analitik->analitik.setValue(IkAnalitik::fromJson(json::object{{"aktif", 4}, {"pasif", 1}, {"turnover", 12.5}, {"ort_performans", 4.35},
                                             {"departman_dagilim", json::array{json::object{{"departman", "egitim"}, {"c", 2}},
                                                                               json::object{{"departman", "yonetim"}, {"c", 1}}}},
                                             {"tahminler", json::array{json::object{{"tip", "uyari"}, {"mesaj", "Eğitimde 1 öğretmen açığı öngörülüyor."}}}}}));
    analitik->kadro.setValue({KadroSatiri::hesapla(QStringLiteral("egitim"), 2), KadroSatiri::hesapla(QStringLiteral("yonetim"), 1)});
    egitim->egitimler.setValue(kayitlar<PersonelEgitim>({{{"id", 1}, {"ad", "İlk Yardım"}, {"kategori", "isg"}, {"sure_saat", 16}, {"zorunlu", 1}},
                                          {{"id", 2}, {"ad", "Çocuk Gelişimi Semineri"}, {"kategori", "mesleki"}, {"sure_saat", 8}}}));
    egitim->atamalar.setValue(kayitlar<EgitimAtamasi>({{{"id", 1}, {"ad_soyad", "Elif Kaya"}, {"egitim_adi", "İlk Yardım"}, {"durum", "atandi"},
                                         {"atama_tarihi", "2026-11-02"}, {"son_tarih", "2027-01-31"}}}));
    egitim->sertifikalar.setValue(kayitlar<PersonelSertifika>({{{"id", 1}, {"ad_soyad", "Elif Kaya"}, {"ad", "İlk Yardım Sertifikası"}, {"veren_kurum", "Kızılay"},
                                             {"alim_tarihi", "2024-03-10"}, {"gecerlilik_tarihi", QDate::currentDate().addDays(12).toString(Qt::ISODate).toStdString()}}}));
    egitim->sozlesmeler.setValue(kayitlar<PersonelSozlesme>({{{"id", 1}, {"ad_soyad", "Elif Kaya"}, {"sozlesme_tipi", "belirsiz_sureli"}, {"durum", "aktif"},
                                            {"baslangic_tarihi", "2023-08-25"}}}));
    cikarma->cikarmalar.setValue(kayitlar<PersonelCikarmasi>(
        {{{"id", 1}, {"personel_id", 9}, {"ad_soyad", "Deniz Er"}, {"cikis_tipi", "istifa"}, {"cikis_tarihi", "2026-06-30"},
          {"bekleme_bitis", QDate::currentDate().addDays(-2).toString(Qt::ISODate).toStdString()}, {"durum", "bekliyor"}},
         {{"id", 2}, {"personel_id", 10}, {"ad_soyad", "Sena Kurt"}, {"cikis_tipi", "muddet_sonu"}, {"cikis_tarihi", "2026-09-01"},
          {"bekleme_bitis", QDate::currentDate().addDays(20).toString(Qt::ISODate).toStdString()}, {"durum", "bekliyor"}}}));
    cikarma->istatistik.setValue(CikarmaIstatistik::fromJson(json::object{{"toplam", 2}, {"bekleyen", 2}, {"suresi_dolan", 1}, {"suresi_yaklasan", 1},
                                              {"tip_dagilim", json::array{json::object{{"cikis_tipi", "istifa"}, {"sayi", 1}},
                                                                          json::object{{"cikis_tipi", "muddet_sonu"}, {"sayi", 1}}}}}));
    performans->degerlendirmeler.setValue(kayitlar<PerformansDegerlendirmesi>(
        {{{"id", 1}, {"personel_id", 2}, {"donem", "2026-Q3"}, {"yonetici_puani", 4.5}, {"akran_puani", 4}, {"oz_degerlendirme", 4},
          {"genel_puan", 4.25}, {"kpi_hedefleri", R"([{"ad":"Veli memnuniyeti","hedef":90,"gerceklesen":94,"birim":"%"}])"},
          {"yetkinlikler", json::object{{"İletişim", 5}, {"Liderlik", 3}}}, {"notlar", "Veli iletişimi çok iyi."}},
         {{"id", 2}, {"personel_id", 4}, {"donem", "2026-Q3"}, {"yonetici_puani", 3}, {"akran_puani", 3.5}, {"oz_degerlendirme", 3},
          {"genel_puan", 3.15}}}));
    bildirim->bildirimler.setValue(kayitlar<PersonelBildirimi>({{{"id", 1}, {"tip", "sertifika_suresi"}, {"baslik", "İlk yardım sertifikası doluyor"},
                                              {"mesaj", "Elif Kaya'nın sertifikası 20 gün içinde sona eriyor."}, {"tetik_tarihi", "2026-12-17"}, {"okundu", 0}},
                                             {{"id", 2}, {"tip", "bordro"}, {"baslik", "Kasım bordroları hazır"}, {"mesaj", "Bordrolar hesaplandı."},
                                              {"tetik_tarihi", "2026-12-05"}, {"okundu", 1}}}));
    bildirim->talepler.setValue(kayitlar<PersonelTalebi>({{{"id", 1}, {"personel_id", 2}, {"ad_soyad", "Elif Kaya"}, {"konu", "Yılbaşı izni"}, {"tip", "izin_talebi"},
                                           {"tarih", "2026-12-14"}, {"durum", "beklemede"}, {"aciklama", "29-31 Aralık için izin rica ediyorum."}},
                                          {{"id", 2}, {"personel_id", 1}, {"ad_soyad", "Selin Yıldırım"}, {"konu", "Çalışma belgesi"}, {"tip", "belge_talebi"},
                                           {"tarih", "2026-12-11"}, {"durum", "tamamlandi"}, {"cevap", "Belge hazır."}, {"cevaplayan", "Müdür"},
                                           {"cevap_tarihi", "2026-12-11 16:05"}}}));
    analitik->orgAgaci.setValue({OrgDugum::fromJson({{"ad_soyad", "Selin Yıldırım"}, {"pozisyon", "Kurucu Müdür"},
                                                     {"astlar", json::array{json::object{{"ad_soyad", "Elif Kaya"}, {"pozisyon", "Öğretmen"}}}}})});
}

} // namespace

int IkScreens::render(const QString &out)
{
    struct Size {
        QString name;
        int w, h;
    };
    struct Page {
        QString key, route, title;
        int sekme = -1;   // a tab of the staff module page
    };
    const QList<Size> sizes{{QStringLiteral("mobile"), 390, 844}, {QStringLiteral("desktop"), 1440, 900}};
    const QList<Page> pages{{QStringLiteral("mesai"), AppRoutes::kresIkMesai, QStringLiteral("Mesai Takibi")},
                            {QStringLiteral("maas"), AppRoutes::kresIkMaas, QStringLiteral("Maaş & Giderler")},
                            {QStringLiteral("sigorta"), AppRoutes::kresIkSigorta, QStringLiteral("Sigorta")},
                            {QStringLiteral("onboarding"), AppRoutes::kresIkOnboarding, QStringLiteral("Onboarding")},
                            {QStringLiteral("analitik"), AppRoutes::kresIkAnalitik, QStringLiteral("İK Analitik")},
                            {QStringLiteral("performans"), AppRoutes::kresIkPerformans, QStringLiteral("Performans")},
                            {QStringLiteral("cikarma"), AppRoutes::kresIkCikarma, QStringLiteral("İşten Çıkarma")},
                            {QStringLiteral("egitim"), AppRoutes::kresIkEgitim, QStringLiteral("Eğitim & Belgeler")},
                            {QStringLiteral("bildirim"), AppRoutes::kresPersonel, QStringLiteral("Personel"), 14},
                            {QStringLiteral("raporlama"), AppRoutes::kresPersonel, QStringLiteral("Personel"), 15}};
    const QStringList durumlar{QStringLiteral("veri"), QStringLiteral("bos"), QStringLiteral("hata")};
    int count = 0;
    for (const bool dark : {false, true}) {
        for (const Size &size : sizes) {
            for (const Page &page : pages) {
                for (const QString &durum : durumlar) {
                    Di::reset();
                    QWidget window;
                    Navigator *root = GalleryWindow::openHome(window, QSize(size.w, size.h), dark, AppRole::kres,
                                                              AppRoutes::kresHome, GalleryWindow::signInDemoManager);
                    auto *home = qobject_cast<KresHomeView *>(root->currentPage());
                    if (!home) continue;
                    doldur(durum);
                    if (page.sekme >= 0) Di::find<KresPersonelController>().aktifSekme = page.sekme;
                    auto push = KresNav::push(home, page.route, page.title);
                    Q_UNUSED(push)
                    settle(300);
                    root->finishTransition();
                    settle(400);
                    window.grab().save(QStringLiteral("%1/ik_%2_%3_%4_%5.png")
                                           .arg(out, page.key, durum, size.name, dark ? QStringLiteral("dark") : QStringLiteral("light")));
                    ++count;
                    Router::setRoot(nullptr);
                }
            }
        }
    }
    return count;
}
