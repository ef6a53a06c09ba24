// Every endpoint service against the stand-in backend with its demo data: each call, made as
// the role whose pages use it, is answered with success (reads with the seeded records).
#include "api_table.h"

#include "app/records/json_parse.h"

#include "app/services/api_services/admin_api_service.h"
#include "app/services/api_services/akademik_takvim_api_service.h"
#include "app/services/api_services/akis_api_service.h"
#include "app/services/api_services/aktivite_istatistik_api_service.h"
#include "app/services/api_services/aktiviteler_api_service.h"
#include "app/services/api_services/api_base.h"
#include "app/services/api_services/asi_api_service.h"
#include "app/services/api_services/audit_log_api_service.h"
#include "app/services/api_services/auth_api_service.h"
#include "app/services/api_services/bildirim_api_service.h"
#include "app/services/api_services/cocuklar_api_service.h"
#include "app/services/api_services/ders_api_service.h"
#include "app/services/api_services/duyuru_api_service.h"
#include "app/services/api_services/egitim_plan_api_service.h"
#include "app/services/api_services/etkinlik_api_service.h"
#include "app/services/api_services/galeri_api_service.h"
#include "app/services/api_services/gelisim_api_service.h"
#include "app/services/api_services/gorusmeler_api_service.h"
#include "app/services/api_services/gozlem_api_service.h"
#include "app/services/api_services/gun_sonu_api_service.h"
#include "app/services/api_services/iletisim_api_service.h"
#include "app/services/api_services/kadromuz_api_service.h"
#include "app/services/api_services/kres_aday_api_service.h"
#include "app/services/api_services/kres_basvuru_api_service.h"
#include "app/services/api_services/kres_erken_uyari_api_service.h"
#include "app/services/api_services/kres_finans_api_service.h"
#include "app/services/api_services/kres_genel_api_service.h"
#include "app/services/api_services/kres_istatistik_api_service.h"
#include "app/services/api_services/kres_kar_zarar_api_service.h"
#include "app/services/api_services/kres_personel_api_service.h"
#include "app/services/api_services/kres_profil_api_service.h"
#include "app/services/api_services/kres_uyumluluk_api_service.h"
#include "app/services/api_services/kres_yonetim_api_service.h"
#include "app/services/api_services/kres_yonetim_log_api_service.h"
#include "app/services/api_services/kurum_zili_api_service.h"
#include "app/services/api_services/kvkk_api_service.h"
#include "app/services/api_services/odemeler_api_service.h"
#include "app/services/api_services/ogretmen_api_service.h"
#include "app/services/api_services/olay_api_service.h"
#include "app/services/api_services/personel_talep_api_service.h"
#include "app/services/api_services/profil_api_service.h"
#include "app/services/api_services/rehberlik_api_service.h"
#include "app/services/api_services/saglik_api_service.h"
#include "app/services/api_services/servis_api_service.h"
#include "app/services/api_services/teslim_izin_api_service.h"
#include "app/services/api_services/teslim_yetkili_api_service.h"
#include "app/services/api_services/toplanti_api_service.h"
#include "app/services/api_services/yemek_api_service.h"
#include "app/services/api_services/yoklama_api_service.h"
#include "support/platform/platform_sandbox.h"
#include "support/standin_process.h"

#include <algorithm>
#include <memory>
#include <vector>

using namespace ApiTable;

namespace {

ApiResponse sonuc(bool ok)
{
    ApiResponse r;
    r.success = ok;
    r.message = ok ? QString() : QStringLiteral("boş sonuç");
    return r;
}

// A typed read counts as answered when it brought records.
template <class T>
QCoro::Task<ApiResponse> dolu(QCoro::Task<QList<T>> task)
{
    const QList<T> liste = co_await std::move(task);
    co_return sonuc(!liste.isEmpty());
}

template <class T>
QCoro::Task<ApiResponse> var(QCoro::Task<std::optional<T>> task)
{
    const std::optional<T> kayit = co_await std::move(task);
    co_return sonuc(kayit.has_value());
}

// A write the stand-in must refuse counts as answered when it was refused.
QCoro::Task<ApiResponse> reddedilir(QCoro::Task<ApiResponse> task)
{
    const ApiResponse r = co_await std::move(task);
    co_return sonuc(!r.success);
}

QCoro::Task<ApiResponse> evet(QCoro::Task<bool> task)
{
    co_return sonuc(co_await std::move(task));
}

using VeriKontrol = std::function<bool(const boost::json::object &)>;

// A write counts as done when its answer's data passes `kontrol`, named by `beklenen`.
QCoro::Task<ApiResponse> veri(QCoro::Task<ApiResponse> task, QString beklenen, VeriKontrol kontrol)
{
    ApiResponse r = co_await std::move(task);
    if (r.success && !kontrol(r.dataMap())) {
        r.success = false;
        r.message = QStringLiteral("beklenen cevap: ") + beklenen;
    }
    co_return r;
}

// The data's numbers under the given keys.
QCoro::Task<ApiResponse> sayilar(QCoro::Task<ApiResponse> task, std::initializer_list<std::pair<const char *, double>> beklenen)
{
    QStringList ad;
    std::vector<std::pair<std::string, double>> liste;
    for (const auto &[anahtar, deger] : beklenen) {
        ad << QStringLiteral("%1 = %2").arg(QLatin1String(anahtar)).arg(deger);
        liste.emplace_back(anahtar, deger);
    }
    return veri(std::move(task), ad.join(QStringLiteral(", ")), [liste](const boost::json::object &data) {
        return std::all_of(liste.begin(), liste.end(), [&](const auto &beklenen) {
            const auto *v = data.if_contains(beklenen.first);
            return v && v->is_number() && v->template to_number<double>() == beklenen.second;
        });
    });
}

// The data's text under `key` starts with `bas` (an empty `bas`: any text that is not empty).
VeriKontrol metin(const char *key, QString bas = {})
{
    return [key, bas](const boost::json::object &data) {
        const auto *v = data.if_contains(key);
        const QString t = v ? JsonParse::textForm(*v) : QString();
        return !t.isEmpty() && t.startsWith(bas);
    };
}

// Every row of the list under `key` passes `kosul`, and there is at least one.
VeriKontrol herSatir(const char *key, std::function<bool(const boost::json::object &)> kosul)
{
    return [key, kosul](const boost::json::object &data) {
        const auto *rows = data.if_contains(key);
        return rows && rows->is_array() && !rows->get_array().empty()
            && std::all_of(rows->get_array().begin(), rows->get_array().end(),
                           [&](const boost::json::value &row) { return row.is_object() && kosul(row.get_object()); });
    };
}

// The row's class is one of `siniflar`, or it has none (the whole nursery's).
std::function<bool(const boost::json::object &)> sinifi(QStringList siniflar)
{
    return [siniflar](const boost::json::object &row) {
        const auto *sinif = row.if_contains("sinif_id");
        return !sinif || sinif->is_null() || siniflar.contains(JsonParse::textForm(*sinif));
    };
}

const QDate kBugun(2026, 12, 16);

} // namespace

class tst_StandinApi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cevaplar_data();
    void cevaplar();

private:
    std::unique_ptr<PlatformSandbox> m_sandbox;
    std::unique_ptr<StandinProcess> m_server;
    QHash<QString, QString> m_tokens;
};

void tst_StandinApi::initTestCase()
{
    m_sandbox = std::make_unique<PlatformSandbox>();
    m_server = std::make_unique<StandinProcess>(QStringList{QStringLiteral("--quiet")});
    QVERIFY2(m_server->start(), qPrintable(m_server->error()));
    qputenv("ZANDREL_API_BASE_URL", m_server->baseUrl().toUtf8());
    QCOMPARE(ApiBase::baseUrl(), m_server->baseUrl());

    const QStringList roller{QStringLiteral("kres"), QStringLiteral("ogretmen"), QStringLiteral("veli"), QStringLiteral("sofor"),
                             QStringLiteral("admin")};
    for (const QString &rol : roller) {
        const ApiResponse r = QCoro::waitFor(AuthApiService::login(rol + QStringLiteral("@demo.zivezov"), QStringLiteral("demo1234"), rol));
        QVERIFY2(r.success, qPrintable(rol + QLatin1String(": ") + r.message));
        m_tokens.insert(rol, JsonParse::textForm(r.dataMap().at("token")));
    }
}

void tst_StandinApi::cleanupTestCase()
{
    QCoro::waitFor(ApiBase::setToken(std::nullopt));
    if (m_server)
        QCOMPARE(m_server->stop(), 0);
}

void tst_StandinApi::cevaplar_data()
{
    QTest::addColumn<QString>("rol");
    QTest::addColumn<ApiCall>("call");
    const auto r = [](const char *ad, const char *rol, ApiCall call) { QTest::newRow(ad) << QString::fromLatin1(rol) << call; };
    const QString dosya = tempFile(QStringLiteral("demo.jpg"), "jpeg");

    // Account, profile, nursery profile, notifications.
    r("auth me", "veli", [] { return AuthApiService::me(); });
    r("profil guncelle", "veli", [] { return ProfilApiService::guncelle("Murat", "Demir"); });
    r("profil sifre", "veli", [] { return ProfilApiService::sifreDegistir("demo1234", "demo1234"); });
    r("profil kod gonder", "veli", [] { return ProfilApiService::iletisimKodGonder("email", "yeni@demo.zivezov"); });
    r("profil dogrula", "veli", [] { return ProfilApiService::iletisimDogrula("email", "123456"); });
    r("profil foto", "veli",
      [dosya] { return veri(ProfilApiService::fotoYukle(dosya), QStringLiteral("foto_url"), metin("foto_url", QStringLiteral("/uploads/standin/"))); });
    r("kres profil", "kres", [] { return KresProfilApiService::get(); });
    r("kres profil guncelle", "kres", [] { return KresProfilApiService::guncelle(obj(R"({"hakkinda":"Bahçeli kreş"})")); });
    r("galeri list", "kres", [] { return KresProfilApiService::galeriList(); });
    r("galeri kapak", "kres", [] { return KresProfilApiService::galeriKapakAyarla(3); });
    r("galeri ekle", "kres", [dosya] { return KresProfilApiService::galeriEkleDosya(dosya, "galeri"); });
    r("galeri sil", "kres", [] { return KresProfilApiService::galeriSil(4); });
    r("bildirim liste has rows", "veli", []() -> QCoro::Task<ApiResponse> {
        co_return sonuc(!(co_await BildirimApiService::liste()).liste.isEmpty());
    });
    r("bildirim sayim", "veli", []() -> QCoro::Task<ApiResponse> { co_return sonuc((co_await BildirimApiService::sayim()).toplam > 0); });
    r("bildirim oku", "veli", [] { return evet(BildirimApiService::oku(1)); });
    r("bildirim okununca sayim duser", "veli", []() -> QCoro::Task<ApiResponse> {
        const bool okundu = co_await BildirimApiService::oku(std::nullopt, true);
        const auto sayim = co_await BildirimApiService::sayim();
        const auto liste = co_await BildirimApiService::liste();
        co_return sonuc(okundu && sayim.toplam == 0 && sayim.kategoriler.isEmpty() && liste.okunmamis == 0);
    });
    r("bildirim sil", "veli", [] { return evet(BildirimApiService::sil({}, true)); });
    r("kullanim istatistigi", "veli", [] {
        return sayilar(ApiBase::post(QStringLiteral("istatistik/kaydet.php"),
                                     obj(R"({"oturumlar":[{"platform":"windows","baslangic":"2026-12-16 09:00:00","bitis":"2026-12-16 09:01:00","sure_sn":60}],)"
                                         R"("ekranlar":[{"ekran":"/veli/home","sure_sn":60,"zaman":"2026-12-16 09:00:00"}]})")),
                       {{"oturum_sayisi", 1}, {"ekran_sayisi", 1}});
    });
    r("bildirim tercih get", "veli", []() -> QCoro::Task<ApiResponse> { co_return sonuc(!(co_await BildirimApiService::tercihGet()).isEmpty()); });
    r("bildirim tercih set", "veli", [] { return evet(BildirimApiService::tercihSet(BildirimKategori::odeme, true)); });
    r("bildirim push sil", "veli", [] { return evet(BildirimApiService::pushSil("eski-token")); });

    // Staff module.
    using P = KresPersonelApiService;
    r("personel listesi", "kres", [] { return P::personelListesi(1); });
    r("personel detay", "kres", [] { return P::personelDetay(1, 2); });
    r("personel izinleri", "kres", [] { return P::personelIzinleri(1); });
    r("departmanlar", "kres", [] { return P::departmanListesi(1); });
    r("pozisyonlar", "kres", [] { return P::pozisyonListesi(1); });
    r("personel ekle", "kres", [] { return P::personelEkle(obj(R"({"kurum_id":1,"ad_soyad":"Can Ay","eposta":"can@demo.zivezov"})")); });
    r("personel guncelle", "kres", [] { return P::personelGuncelle(obj(R"({"kurum_id":1,"id":4,"telefon":"5550000099"})")); });
    r("izin ekle", "kres", [] { return P::personelIzinEkle(obj(R"({"kurum_id":1,"personel_id":3,"tur":"yillik","baslangic":"2027-01-02","bitis":"2027-01-03"})")); });
    r("izin guncelle", "kres", [] { return P::personelIzinGuncelle(obj(R"({"kurum_id":1,"id":2,"aciklama":"x"})")); });
    r("izin durum", "kres", [] { return P::personelIzinDurum(obj(R"({"kurum_id":1,"id":1,"durum":"onaylandi"})")); });
    r("departman ekle", "kres", [] { return P::departmanEkle("Temizlik", 1); });
    r("departman sil", "kres", [] { return P::departmanSil("Temizlik", 1); });
    r("pozisyon ekle", "kres", [] { return P::pozisyonEkle("mutfak", 1, "Aşçı yardımcısı"); });
    r("pozisyon sil", "kres", [] { return P::pozisyonSil(5, 1); });
    const std::pair<const char *, QCoro::Task<ApiResponse> (*)(int)> okumalar[] = {
        {"belge liste", &P::personelBelgeListesi}, {"cikarma liste", &P::cikarmaListesi}, {"cikarma istatistik", &P::cikarmaIstatistik},
        {"onboarding liste", &P::onboardingListesi}, {"mesai liste", &P::mesaiListesi}, {"mesai bugun", &P::mesaiBugunTum},
        {"vardiya liste", &P::vardiyaListesi}, {"maas ayar liste", &P::maasAyarListesi}, {"sigorta liste", &P::sigortaListesi},
        {"performans liste", &P::performansListesi}, {"sozlesme liste", &P::sozlesmeListesi}, {"sertifika liste", &P::sertifikaListesi},
        {"atama liste", &P::atamaListesi}, {"egitim katalog", &P::egitimKatalogu}, {"talep liste", &P::talepListesi},
        {"bildirim liste", &P::bildirimListesi}, {"not liste", &P::personelNotListesi}, {"organizasyon", &P::organizasyonAgaci},
        {"kadro durumu", &P::kadroDurumu}, {"analitik", &P::personelAnalitik}};
    for (const auto &[ad, fn] : okumalar)
        QTest::newRow(ad) << QStringLiteral("kres") << ApiCall([fn = fn] { return fn(1); });
    r("tazminat", "kres", [] { return P::tazminatHesapla(1, 2); });
    r("mesai aylik", "kres", [] { return P::mesaiAylikTum(1, 2026, 12); });
    r("bordro", "kres", [] { return P::bordroListesi(1, 2026, 11); });
    const std::pair<const char *, QCoro::Task<ApiResponse> (*)(int, boost::json::object)> eklemeler[] = {
        {"belge ekle", &P::personelBelgeEkle}, {"cikar", &P::personelCikar}, {"onboarding baslat", &P::onboardingBaslat},
        {"bordro olustur", &P::personelBordroOlustur}, {"maas ayar kaydet", &P::maasAyarKaydet}, {"vardiya ekle", &P::vardiyaEkle},
        {"sigorta kaydet", &P::sigortaKaydet}, {"performans ekle", &P::performansEkle}, {"egitim ekle", &P::egitimEkle},
        {"atama ekle", &P::atamaEkle}, {"sozlesme ekle", &P::personelSozlesmeEkle}, {"not ekle", &P::personelNotEkle},
        {"talep ekle", &P::talepEkle}};
    for (const auto &[ad, fn] : eklemeler)
        QTest::newRow(ad) << QStringLiteral("kres") << ApiCall([fn = fn] { return fn(1, obj(R"({"personel_id":2,"baslik":"Demo"})")); });
    r("belge sil", "kres", [] { return P::personelBelgeSil(1, 1); });
    r("aktife al", "kres", [] { return P::cikarmaAktifeAl(1, 1); });
    r("kalici sil", "kres", [] { return P::cikarmaKaliciSil(1, 2, "SİL"); });
    r("onboarding gorev", "kres", [] { return P::onboardingGorevTamamla(1, 1, 2); });
    r("bordro odendi", "kres", [] { return P::bordroOdendi(1, 3); });
    r("mesai giris", "kres", [] { return P::mesaiGiris(1, 2); });
    r("mesai cikis", "kres", [] { return P::mesaiCikis(1, 2); });
    r("vardiya sil", "kres", [] { return P::vardiyaSil(1, 2); });
    r("performans sil", "kres", [] { return P::performansSil(1, 1); });
    r("egitim sil", "kres", [] { return P::egitimSil(1, 2); });
    r("sertifika sil", "kres", [] { return P::sertifikaSil(1, 1); });
    r("atama tamamla", "kres", [] { return P::atamaTamamla(1, 1); });
    r("sozlesme feshet", "kres", [] { return P::sozlesmeFeshet(1, 2); });
    r("talep cevapla", "kres", [] { return P::talepCevapla(1, 1, "Uygun", "onaylandi"); });
    r("bildirim okundu", "kres", [] { return P::bildirimOkundu(1, 1); });
    r("aktif pasif", "kres", [] { return P::personelAktifPasif(1, 4); });
    r("personel foto", "kres", [dosya] { return P::personelFotoYukle(dosya, 1, 2); });
    r("izin sil", "kres", [] { return P::personelIzinSil(2, 1); });
    r("personel sil", "kres", [] { return P::personelSil(5, 1); });

    // Nursery administration.
    using Y = KresYonetimApiService;
    r("siniflar", "kres", [] {
        return veri(Y::siniflarGetir(1), QStringLiteral("kayitli_cocuk_sayisi of every class"), [](const boost::json::object &data) {
            const auto *rows = data.if_contains("siniflar");
            return rows && rows->is_array() && !rows->get_array().empty()
                && std::all_of(rows->get_array().begin(), rows->get_array().end(), [](const boost::json::value &row) {
                       const auto *n = row.as_object().if_contains("kayitli_cocuk_sayisi");
                       return n && n->is_number() && n->to_number<double>() > 0;
                   });
        });
    });
    r("sinif ekle", "kres", [] { return Y::sinifEkle(obj(R"({"ad":"Gökkuşağı","yas_grubu":"oyun","kapasite":10})")); });
    r("sinif guncelle", "kres", [] { return Y::sinifGuncelle(1, obj(R"({"kapasite":14})")); });
    r("sinif cocuklar", "kres", [] { return Y::sinifaCocuklar(1); });
    r("ogretmenler", "kres", [] { return Y::ogretmenlerGetir(1, QStringLiteral("Elif")); });
    r("ogretmen ekle", "kres", [] { return Y::ogretmenEkle(obj(R"({"ad":"Naz","soyad":"Tan","email":"naz@demo.zivezov"})")); });
    r("ogretmen guncelle", "kres", [] { return Y::ogretmenGuncelle(6, obj(R"({"brans":"Müzik"})")); });
    r("veliler", "kres", [] { return Y::velilerGetir(1); });
    r("veli ekle", "kres", [] { return Y::veliEkle(obj(R"({"ad":"Oya","soyad":"Kar","email":"oya@demo.zivezov"})")); });
    r("veli guncelle", "kres", [] { return Y::veliGuncelle(8, obj(R"({"meslek":"Mimar"})")); });
    r("veli cocuk bagla", "kres", [] { return Y::veliCocukBagla(7, 4, "Teyze"); });
    r("veli cocuk kaldir", "kres", [] { return Y::veliCocukKaldir(7, 4); });
    r("on kayitlar", "kres", [] { return Y::onKayitlarGetir(1); });
    r("on kayit ekle", "kres", [] { return Y::onKayitEkle(obj(R"({"cocuk_ad":"Efe","veli_ad":"Sinem"})")); });
    r("on kayit durum", "kres", [] { return Y::onKayitDurumGuncelle(1, "gorusuldu", QStringLiteral("arandı")); });
    r("on kayit onayla", "kres", [] { return veri(Y::onKayitOnayla(2, 2), QStringLiteral("veli_sifre"), metin("veli_sifre")); });
    r("gorusmeler", "kres", [] { return Y::gorusmelerGetir(1); });
    r("gorusme ekle", "kres", [] { return Y::gorusmeEkle(obj(R"({"cocuk_id":1,"konu":"Tanışma","tarih":"2027-01-05"})")); });
    r("gorusme durum", "kres", [] { return Y::gorusmeDurumGuncelle(1, "tamamlandi"); });
    r("rehberlik", "kres", [] { return Y::rehberlikNotlari(1, 1); });
    r("rehberlik ekle", "kres", [] { return Y::rehberlikNotEkle(obj(R"({"cocuk_id":2,"baslik":"Not","icerik":"x"})")); });
    r("portfolyo", "kres", [] { return Y::portfolyoGetir(1, 1); });
    r("portfolyo ekle", "kres", [] { return Y::portfolyoEkle(obj(R"({"cocuk_id":2,"baslik":"Resim"})")); });
    r("gelisim alanlari", "kres", [] { return Y::gelisimAlanlari(1, 1); });
    r("saglik kayitlari", "kres", [] { return Y::saglikKayitlari(1); });
    r("saglik ekle", "kres", [] { return Y::saglikKayitEkle(obj(R"({"cocuk_id":2,"tip":"alerji","baslik":"Polen"})")); });
    r("asi takvimi", "kres", [] { return Y::asiTakvimiGetir(1, 1); });
    r("yoklama getir", "kres", [] { return Y::yoklamaGetir(1, "2026-12-16"); });
    r("yoklama kaydet", "kres", [] {
        return sayilar(Y::yoklamaKaydet(1, "2026-12-16", arr(R"([{"cocuk_id":1,"durum":"var"}])"), 1), {{"kayit_sayisi", 1}, {"reddedilen_sayisi", 0}});
    });
    r("devamsizlik raporu", "kres", [] { return Y::devamsizlikRaporu(1, 12, 2026); });
    r("kullanici bilgilendir", "kres", [] { return Y::kullaniciBilgilendir(6, "email", "Gecici123"); });
    r("kullanici ozet", "kres", [] { return Y::kullaniciOzet(1); });
    r("cocuk ozet", "kres", [] { return Y::cocukOzet(1, 1); });
    r("kvkk list", "kres", [] { return KresYonetimLogApiService::kvkkList(); });
    r("audit list", "kres", [] { return KresYonetimLogApiService::auditList(); });
    r("admin audit", "admin", []() -> QCoro::Task<ApiResponse> {
        const AuditListeSonucu s = co_await AuditLogApiService::liste();
        co_return sonuc(s.ok && !s.liste.isEmpty());
    });

    // Statistics, candidates, finance, platform administration.
    r("kres istatistik", "kres", [] { return var(KresIstatistikApiService::ozet()); });
    r("aktivite ozet", "kres", [] { return var(AktiviteIstatistikApiService::ozet("haftalik", "hepsi")); });
    r("aktivite kullanicilar", "kres", [] { return dolu(AktiviteIstatistikApiService::kullanicilar("veli")); });
    r("aktivite ekranlar", "kres", [] { return dolu(AktiviteIstatistikApiService::ekranlar(84, "hepsi")); });
    r("uyumluluk", "kres", [] { return var(KresUyumlulukApiService::getir()); });
    r("erken uyari", "kres", [] { return var(KresErkenUyariApiService::getir()); });
    r("aday list", "kres", [] { return dolu(KresAdayApiService::list()); });
    r("aday huni", "kres", [] { return var(KresAdayApiService::huni()); });
    r("aday kaydet", "kres", [] { return evet(KresAdayApiService::kaydet(obj(R"({"veli_ad":"Berk Ay","telefon":"5550000077","durum":"yeni","oncelik":false})"))); });
    r("aday sil", "kres", [] { return evet(KresAdayApiService::sil(6)); });
    using F = KresFinansApiService;
    r("finansal ozet", "kres", [] { return F::finansalOzet(1, 12, 2026); });
    r("gelirler", "kres", [] { return F::gelirlerGetir(1, 12, 2026); });
    r("giderler", "kres", [] { return F::giderlerGetir(1, 12, 2026); });
    r("gelir ekle", "kres", [] { return F::gelirEkle(obj(R"({"kres_id":1,"kategori":"aidat","tutar":500.0,"tarih":"2026-12-16"})")); });
    r("gider ekle", "kres", [] { return F::giderEkle(obj(R"({"kres_id":1,"kategori":"fatura","tutar":300.0,"tarih":"2026-12-16"})")); });
    r("finans sil", "kres", [] { return F::finansSil("kres_finans_kalem", 4, 1); });
    r("sozlesmeler", "kres", [] { return F::sozlesmeler(1); });
    r("sozlesme istatistik", "kres", [] { return F::sozlesmeIstatistik(1); });
    r("sozlesme ekle", "kres", [] { return F::sozlesmeEkle(obj(R"({"kres_id":1,"tip":"veli","cocuk_id":2,"baslik":"Sözleşme"})")); });
    r("sozlesme guncelle", "kres", [] { return F::sozlesmeGuncelle(obj(R"({"id":2,"indirim_yuzde":5.0})")); });
    r("sozlesme belge", "kres", [dosya] { return F::sozlesmeBelgeYukle(2, dosya); });
    r("harcamalar", "kres", [] { return F::harcamaListele(1, 12, 2026); });
    r("harcama ekle", "kres", [] { return F::harcamaEkle(obj(R"({"kres_id":1,"kategori":"oyuncak","tutar":250.0})")); });
    r("harcama guncelle", "kres", [] { return F::harcamaGuncelle(obj(R"({"id":3,"durum":"odendi"})")); });
    r("harcama sil", "kres", [] { return F::harcamaSil(2, 1); });
    r("burslar", "kres", [] { return F::burslarGetir(1); });
    r("burs ekle", "kres", [] { return F::bursEkle(obj(R"({"kres_id":1,"cocuk_id":3,"oran_yuzde":15.0})")); });
    r("burs guncelle", "kres", [] { return F::bursGuncelle(obj(R"({"id":1,"oran_yuzde":12.0})")); });
    // A contract or a scholarship is only for a child of the nursery itself.
    r("sozlesme ekle other child refused", "kres", []() -> QCoro::Task<ApiResponse> {
        const ApiResponse a = co_await F::sozlesmeEkle(obj(R"({"kres_id":1,"tip":"kayit","cocuk_id":999,"baslik":"Sözleşme"})"));
        co_return sonuc(!a.success && a.statusCode == 404);
    });
    r("burs ekle other child refused", "kres", []() -> QCoro::Task<ApiResponse> {
        const ApiResponse a = co_await F::bursEkle(obj(R"({"kres_id":1,"cocuk_id":999,"oran_yuzde":15.0})"));
        co_return sonuc(!a.success && a.statusCode == 404);
    });
    r("odeme plani", "kres", [] { return F::odemePlaniOlustur(obj(R"({"kres_id":1,"cocuk_ids":[1,2],"cocuk_adet":2})")); });
    r("kar zarar", "kres", [] { return var(KresKarZararApiService::getir(2026)); });
    using O = OdemelerApiService;
    r("odemeler kres", "kres", [] { return O::list(); });
    r("odemeler veli", "veli", [] { return O::list({.cocukId = 1}); });
    r("odeme kaydet", "kres",
      [] { return O::kaydet({.cocukId = 3, .kresId = 1, .donem = QStringLiteral("2027-01"), .vadeTarihi = QStringLiteral("2027-01-05"),
                             .tutar = 7500, .tur = QStringLiteral("aidat"), .odenen = 0}); });
    r("odeme hatirlat", "kres", [] { return O::hatirlat(4); });
    r("toplu hatirlat", "kres", [] { return O::topluHatirlat(); });
    r("hatirlatma ayar", "kres", [] { return O::hatirlatmaAyar(); });
    r("hatirlatma ayar kaydet", "kres", [] { return O::hatirlatmaAyarKaydet(obj(R"({"aktif":1,"gun_once":2})")); });
    r("online ayar", "kres", [] { return O::onlineOdemeAyar(); });
    r("online ayar kaydet", "kres", [] { return O::onlineOdemeAyarKaydet(obj(R"({"aktif":0})")); });
    r("dekont durum", "kres", [] { return O::dekontDurum("onaylandi", 2); });
    r("sozlesmelerim", "veli", [] { return O::sozlesmelerim(1); });
    r("dekont yukle", "veli", [dosya] { return O::dekontYukle(2, dosya); });
    r("online baslat", "veli", [] { return O::onlineOdemeBaslat(2); });
    r("online durum", "veli", [] { return O::onlineOdemeDurum("DEMO-1"); });
    r("odeme sil", "kres", [] { return O::sil(5); });
    r("odeme toplu sil", "kres", [] { return sayilar(O::topluSil({3, 99}), {{"silinen", 1}}); });
    r("admin ozet", "admin", []() -> QCoro::Task<ApiResponse> { co_return sonuc((co_await AdminApiService::ozet()).ok); });
    r("admin users", "admin", []() -> QCoro::Task<ApiResponse> {
        const auto s = co_await AdminApiService::usersList({}, QString(), QStringLiteral("veli"));
        co_return sonuc(s.ok && s.toplam == s.liste.size() && !s.liste.isEmpty());
    });
    r("admin kresler", "admin", []() -> QCoro::Task<ApiResponse> { co_return sonuc(!(co_await AdminApiService::kreslerList()).liste.isEmpty()); });
    r("admin aktif pasif", "admin", []() -> QCoro::Task<ApiResponse> { co_return sonuc((co_await AdminApiService::userAktifPasif(true, 8)).ok); });
    using B = KresBasvuruApiService;
    r("basvuru kod email", "admin", [] { return B::kodGonderEmail("yeni@demo.zivezov"); });
    // The codes are printed on the stand-in's console; the check takes the one just sent.
    StandinProcess *server = m_server.get();
    r("basvuru dogrula email", "admin", [server] {
        const auto kod = server->waitForOutput(QRegularExpression(QStringLiteral("outbox: .* basvuru_email\\|yeni@demo\\.zivezov: (\\d{4})$")));
        return B::dogrulaEmail("yeni@demo.zivezov", kod.value_or(QString()));
    });
    r("basvuru kod phone", "admin", [] { return B::kodGonderPhone("5550000088"); });
    r("basvuru dogrula phone", "admin", [server] {
        const auto kod = server->waitForOutput(QRegularExpression(QStringLiteral("outbox: .* basvuru_phone\\|5550000088: (\\d{4})$")));
        return B::dogrulaPhone(kod.value_or(QString()), "5550000088");
    });
    r("basvuru create", "admin",
      [] { return B::create({.kresAdi = QStringLiteral("Yeni Kreş"), .yetkiliAdi = QStringLiteral("Ece Su"), .email = QStringLiteral("ece@demo.zivezov"),
                             .telefon = QStringLiteral("5550000088"), .sehir = QStringLiteral("Ankara"), .ilce = QStringLiteral("Çankaya"),
                             .adres = QStringLiteral("Adres"), .password = QStringLiteral("Gizli1234")}); });
    r("basvuru list", "admin", [] { return B::list(); });
    r("basvuru onayla", "admin", [] { return B::onayla(1); });
    r("basvuru reddet", "admin", [] { return B::reddet(1, QStringLiteral("Eksik belge")); });
    r("basvuru geri al", "admin", [] { return B::geriAl(1); });
    r("kvkk talep", "veli", [] { return KvkkApiService::talepOlustur(2, QStringLiteral("Taşınıyoruz")); });
    r("kvkk veli list", "veli", [] { return KvkkApiService::list(); });
    r("kvkk iptal", "veli", [] { return KvkkApiService::iptal(2); });
    r("kvkk isle", "kres", [] { return KresYonetimLogApiService::kvkkIsle(1, "tamamla"); });

    // Children, family, hand-over, meetings.
    r("cocuklar veli", "veli", [] { return CocuklarApiService::list(); });
    r("cocuklar sinif", "ogretmen", [] { return CocuklarApiService::list({.sinifId = 1}); });
    // Without a class a teacher gets the children of her own classes (1 and 3) only.
    r("cocuklar ogretmen siniflari", "ogretmen", [] {
        return veri(CocuklarApiService::list(), QStringLiteral("cocuklar of classes 1 and 3"), [](const boost::json::object &data) {
            const auto *rows = data.if_contains("cocuklar");
            if (!rows || !rows->is_array() || rows->get_array().empty())
                return false;
            return std::all_of(rows->get_array().begin(), rows->get_array().end(), [](const boost::json::value &row) {
                const QString sinif = JsonParse::textForm(row.as_object().at("sinif_id"));
                return sinif == QLatin1String("1") || sinif == QLatin1String("3");
            });
        });
    });
    r("cocuk velileri", "kres", [] { return CocuklarApiService::veliler(1); });
    r("veli ozet", "veli", [] { return CocuklarApiService::veliOzet(); });
    r("cocuk create", "kres", [] { return CocuklarApiService::create(obj(R"({"ad":"Su","soyad":"Er","sinif_id":1})")); });
    r("cocuk update", "kres", [] { return CocuklarApiService::update(6, obj(R"({"notlar":"x"})")); });
    r("cocuk foto", "kres", [dosya] { return CocuklarApiService::uploadFoto(6, dosya); });
    r("veli foto own child", "veli", [dosya] { return CocuklarApiService::uploadFoto(1, dosya); });
    r("veli foto other child refused", "veli", [dosya]() -> QCoro::Task<ApiResponse> {
        const ApiResponse a = co_await CocuklarApiService::uploadFoto(3, dosya);
        co_return sonuc(!a.success && a.statusCode == 404);
    });
    r("veli saglik", "veli", [] { return CocuklarApiService::veliSaglikGuncelle({.cocukId = 1, .kanGrubu = QStringLiteral("A Rh+")}); });
    r("ogretmen siniflar", "ogretmen", [] { return OgretmenApiService::siniflar(); });
    r("teslim yetkili", "veli", [] { return TeslimYetkiliApiService::list(1); });
    r("teslim yetkili kaydet", "veli", [] { return TeslimYetkiliApiService::kaydet({.cocukId = 1, .adSoyad = QStringLiteral("Ali Demir")}); });
    r("teslim yetkili sil", "veli", [] { return TeslimYetkiliApiService::sil(2); });
    r("teslim izin", "ogretmen", [] { return TeslimIzinApiService::list(1, true); });
    r("teslim izin olustur", "veli",
      [] { return TeslimIzinApiService::olustur({.cocukId = 1, .adSoyad = QStringLiteral("Nil Ak"), .baslangic = QStringLiteral("2026-12-20"),
                                                  .bitis = QStringLiteral("2026-12-20")}); });
    r("teslim izin iptal", "veli", [] { return TeslimIzinApiService::iptal(1); });
    r("gorusmeler veli", "veli", [] { return GorusmelerApiService::list({.cocukId = 1}); });
    r("gorusme personel", "veli", [] { return GorusmelerApiService::personel(); });
    r("gorusme talep", "veli", [] { return GorusmelerApiService::talepOlustur({.hedefId = 3, .tarih = QStringLiteral("2026-12-22"), .cocukId = 1}); });
    r("gorusme ogretmen talep", "ogretmen", [] { return GorusmelerApiService::ogretmenTalep({.cocukId = 2, .tarih = QStringLiteral("2026-12-23")}); });
    r("gorusme yanitla", "ogretmen", [] { return GorusmelerApiService::yanitla(1, "onaylandi"); });
    r("gorusme iptal", "veli", [] { return GorusmelerApiService::iptalEt(1); });

    // Daily records.
    r("yoklama list", "veli", [] { return dolu(YoklamaApiService::list({.cocukId = 1})); });
    r("yoklama gun", "ogretmen", [] { return dolu(YoklamaApiService::list({.tarih = kBugun, .sinifId = 1})); });
    r("yoklama istatistik", "veli", [] { return var(YoklamaApiService::istatistik(QDate(2026, 12, 1), QDate(2026, 12, 31), {}, 1)); });
    r("yoklama toplu kaydet", "ogretmen", [] {
        return sayilar(YoklamaApiService::topluKaydet(arr(R"([{"cocuk_id":1,"durum":"var"},{"cocuk_id":3,"durum":"var"}])"), 1, kBugun),
                       {{"kayit_sayisi", 1}, {"reddedilen_sayisi", 1}});
    });
    r("izin list", "veli", [] { return YoklamaApiService::izinList(1); });
    r("izin olustur", "veli",
      [] { return YoklamaApiService::izinOlustur({.cocukId = 1, .baslangic = QStringLiteral("2026-12-24"), .bitis = QStringLiteral("2026-12-24"),
                                                  .sebep = QStringLiteral("izin")}); });
    r("izin bekleyenler", "ogretmen", [] { return YoklamaApiService::izinBekleyenler(); });
    r("izin bekleyenler tumu", "kres", [] { return YoklamaApiService::izinBekleyenler(true); });
    r("izin durum", "ogretmen", [] { return YoklamaApiService::izinDurum(1); });
    r("izin sil", "veli", [] { return YoklamaApiService::izinSil(1); });
    r("gun sonu kres ozet", "kres", [] { return var(GunSonuApiService::kresOzet()); });
    r("gun sonu eksik", "ogretmen", [] { return GunSonuApiService::eksik(1, "2026-12-16"); });
    r("gun sonu get", "veli", [] { return GunSonuApiService::get(1, "2026-12-16"); });
    r("gun sonu kaydet", "ogretmen", [] { return GunSonuApiService::kaydet({.cocukId = 5, .tarih = QStringLiteral("2026-12-16"), .mood = QStringLiteral("mutlu")}); });
    r("gun sonu toplu", "ogretmen",
      [] { return sayilar(GunSonuApiService::topluKaydet(arr(R"([{"cocuk_id":5,"ogle":"yedi"}])"), 1, "2026-12-16"), {{"kayit_sayisi", 1}}); });
    r("gun sonu tepki", "veli", [] { return GunSonuApiService::veliGeriBildirim(1, QStringLiteral("mutlu"), "2026-12-16"); });
    r("akis list", "veli", [] { return AkisApiService::list({.limit = 20}); });
    r("akis create", "ogretmen", [] { return AkisApiService::create("metin", QStringLiteral("Merhaba"), 1); });
    r("akis medya", "ogretmen", [dosya] { return AkisApiService::medyaEkle(1, dosya, "resim"); });
    r("yorum list", "veli", [] { return AkisApiService::yorumList(1); });
    r("yorum ekle", "veli", [] { return AkisApiService::yorumEkle(1, "Çok güzel"); });
    r("yorum sayisi saklananlar", "veli", [] {
        return veri(AkisApiService::list({.limit = 20}), QStringLiteral("post 1 with 2 comments"), [](const boost::json::object &data) {
            for (const auto &row : data.at("akis").as_array())
                if (JsonParse::textForm(row.as_object().at("id")) == QLatin1String("1"))
                    return JsonParse::textForm(row.as_object().at("yorum_sayisi")) == QLatin1String("2");
            return false;
        });
    });
    r("yorumlar benim", "veli", [] {
        return veri(AkisApiService::yorumList(1), QStringLiteral("benim true"),
                    herSatir("yorumlar", [](const boost::json::object &row) { return row.at("benim") == true; }));
    });
    r("yorumlar baskasinin", "ogretmen", [] {
        return veri(AkisApiService::yorumList(1), QStringLiteral("benim false"),
                    herSatir("yorumlar", [](const boost::json::object &row) { return row.at("benim") == false; }));
    });
    r("begen", "veli", [] {
        return veri(AkisApiService::begen(1), QStringLiteral("begendim true"), [](const boost::json::object &d) { return d.at("begendim") == true; });
    });
    r("begen geri al", "veli", [] {
        return veri(AkisApiService::begen(1), QStringLiteral("begendim false"), [](const boost::json::object &d) { return d.at("begendim") == false; });
    });
    r("galeri gun", "veli", [] { return GaleriApiService::gunMedyalari(1, "2026-12-16"); });
    r("galeri medya sil", "ogretmen", [] { return GaleriApiService::medyaSil(2); });

    // Child records.
    r("saglik list", "veli", [] { return SaglikApiService::list(1, "boy_kilo"); });
    r("ates kaydet", "ogretmen", [] { return SaglikApiService::atesKaydet({.cocukId = 1, .tarih = QStringLiteral("2026-12-16"), .saat = QStringLiteral("11:00"), .derece = 37.8}); });
    r("boy kilo kaydet", "ogretmen", [] { return SaglikApiService::boyKiloKaydet({.cocukId = 1, .tarih = QStringLiteral("2026-12-16"), .kiloKg = 14.4}); });
    r("ilac kaydet", "ogretmen", [] { return SaglikApiService::ilacKaydet({.cocukId = 1, .ilacAdi = QStringLiteral("Şurup"), .tarih = QStringLiteral("2026-12-16"), .saat = QStringLiteral("12:00")}); });
    r("ilac verildi", "ogretmen", [] { return SaglikApiService::ilacVerildi(900); });
    r("saglik sil", "ogretmen", [] { return SaglikApiService::sil(903, "ates"); });
    r("talimat list", "veli", [] { return SaglikApiService::talimatList(1); });
    r("talimat kaydet", "veli", [] { return SaglikApiService::talimatKaydet({.cocukId = 1, .tip = QStringLiteral("genel"), .baslik = QStringLiteral("Uyku")}); });
    r("talimat durum", "ogretmen", [] { return SaglikApiService::talimatDurum(2, "onaylandi"); });
    r("talimat sil", "veli", [] { return SaglikApiService::talimatSil(2); });
    r("asi list", "veli", [] { return AsiApiService::list(1); });
    r("gelisim list", "veli", [] { return GelisimApiService::list(1); });
    r("gelisim kaydet", "ogretmen", [] { return GelisimApiService::kaydet({.cocukId = 5, .tarih = QStringLiteral("2026-12-16"), .baslik = QStringLiteral("Rapor"), .dil = 4}); });
    r("gelisim onayla", "veli", [] { return GelisimApiService::onayla(2); });
    r("gelisim tamamlanma", "kres", [] { return var(GelisimApiService::tamamlanmaOzeti()); });
    r("gelisim sil", "ogretmen", [] { return GelisimApiService::sil(900); });
    r("gozlem list", "ogretmen", [] { return GozlemApiService::list(1); });
    r("gozlem kaydet", "ogretmen", [] { return GozlemApiService::kaydet({}, 1, "Not", "2026-12-16", QStringLiteral("genel")); });
    r("gozlem sil", "ogretmen", [] { return GozlemApiService::sil(2); });
    r("olay list", "veli", [] { return OlayApiService::list(2); });
    r("olay kres liste", "kres", [] { return OlayApiService::kresListe(); });
    r("olay bekleyen", "kres", [] { return OlayApiService::kresListe(true); });
    r("olay kaydet", "ogretmen",
      [] { return OlayApiService::kaydet({.cocukId = 1, .baslik = QStringLiteral("Düştü"), .tarih = QStringLiteral("2026-12-16"), .saat = QStringLiteral("10:00"),
                                          .tip = QStringLiteral("kaza"), .siddet = QStringLiteral("dusuk")}); });
    r("olay onayla", "veli", [] { return OlayApiService::onayla(1); });
    r("olay sil", "ogretmen", [] { return OlayApiService::sil(900); });
    r("rehberlik veli", "veli", [] { return RehberlikApiService::veliList(1); });
    r("aktiviteler", "veli", [] { return AktivitelerApiService::list(1); });
    r("aktiviteler cocugun sinifi", "veli", [] {
        return veri(AktivitelerApiService::list(2), QStringLiteral("class 3 or none"), herSatir("aktiviteler", sinifi({QStringLiteral("3")})));
    });
    r("aktivite istatistik", "kres", [] { return AktivitelerApiService::istatistik(1); });
    r("aktivite kaydet", "kres", [] { return AktivitelerApiService::kaydet({.ad = QStringLiteral("Tiyatro"), .tarih = QDate(2027, 2, 3)}); });
    r("aktivite karar", "veli", [] { return AktivitelerApiService::kararVer(1, 1, "onaylandi"); });
    r("aktivite karar okunur", "veli", [] {
        return veri(AktivitelerApiService::list(1), QStringLiteral("activity 1 onaylandi"), [](const boost::json::object &data) {
            for (const auto &row : data.at("aktiviteler").as_array())
                if (JsonParse::textForm(row.as_object().at("id")) == QLatin1String("1"))
                    return JsonParse::textForm(row.as_object().at("izin_durum")) == QLatin1String("onaylandi");
            return false;
        });
    });
    r("aktivite sil", "kres", [] { return AktivitelerApiService::sil(2); });

    // Planning.
    r("ders list", "veli", [] { return DersApiService::list("2026-12-16", {.cocukId = 1}); });
    r("ders list cocugun sinifi", "veli", [] {
        return veri(DersApiService::list("2026-12-16", {.cocukId = 2}), QStringLiteral("class 3 or none"), herSatir("dersler", sinifi({QStringLiteral("3")})));
    });
    r("ders liste", "kres", [] { return DersApiService::liste("2026-12", {}, 1); });
    r("ders kaydet", "kres", [] { return DersApiService::kaydet({.tarih = QStringLiteral("2026-12-18"), .baslik = QStringLiteral("Yoga"), .sinifId = 1}); });
    r("ders toplu", "kres", [] {
        return sayilar(DersApiService::topluKaydet("2026-12", arr(R"([{"tarih":"2026-12-21","dersler":[{"baslangic":"09:00","bitis":"09:40","baslik":"Yoga","aciklama":"","sira":"0"}]}])"), 1),
                       {{"kayit_sayisi", 1}});
    });
    r("ders sablon", "kres", [] { return DersApiService::sablonGet(1); });
    r("ders sablon kaydet", "kres", [] { return DersApiService::sablonKaydet(true, arr("[]"), 1); });
    r("ders sil", "kres", [] { return DersApiService::sil(1); });
    r("yemek get", "veli", [] { return YemekApiService::get("2026-12-16"); });
    r("yemek liste", "kres", [] { return YemekApiService::liste("2026-12"); });
    r("yemek kaydet", "kres", [] { return YemekApiService::kaydet("2026-12-21", QStringLiteral("Peynir"), QStringLiteral("Çorba"), {}, {}); });
    r("yemek toplu", "kres", [] {
        return sayilar(YemekApiService::topluKaydet("2026-12", arr(R"([{"tarih":"2026-12-22","kahvalti":"Peynir","ogle":"Çorba","ikindi":"Meyve","notlar":""}])")),
                       {{"kayit_sayisi", 1}});
    });
    r("yemek sablon", "kres", [] { return YemekApiService::sablonGet(); });
    r("yemek sablon kaydet", "kres", [] { return YemekApiService::sablonKaydet(false, arr("[]")); });
    r("etkinlik list", "veli", [] { return EtkinlikApiService::list("2026-12"); });
    r("etkinlik kaydet", "kres", [] { return EtkinlikApiService::kaydet({.ad = QStringLiteral("Kermes"), .tarih = QStringLiteral("2027-03-01"), .tip = QStringLiteral("etkinlik")}); });
    r("etkinlik katilim", "veli", [] { return EtkinlikApiService::katilimVer(1, 1, "geliyor"); });
    r("etkinlik sil", "kres", [] { return EtkinlikApiService::sil(2); });
    r("akademik list", "ogretmen", [] { return AkademikTakvimApiService::list("2026-2027"); });
    r("akademik kaydet", "kres", [] { return AkademikTakvimApiService::kaydet({.donemYili = QStringLiteral("2026-2027"), .baslik = QStringLiteral("Karne"), .baslangic = QStringLiteral("2027-01-22"), .tip = QStringLiteral("donem")}); });
    r("akademik sil", "kres", [] { return AkademikTakvimApiService::sil(4); });
    r("egitim plan list", "ogretmen", [] { return EgitimPlanApiService::list(1); });
    r("egitim plan kaydet", "ogretmen", [] { return EgitimPlanApiService::kaydet({.baslik = QStringLiteral("Hafta"), .haftaBaslangic = QStringLiteral("2026-12-21"), .durum = QStringLiteral("taslak"), .sinifId = 1}); });
    r("aktivite list", "ogretmen", [] { return EgitimPlanApiService::aktiviteList(1); });
    r("aktivite kaydet", "ogretmen", [] { return EgitimPlanApiService::aktiviteKaydet({.planId = 1, .gun = QStringLiteral("sal"), .etkinlikAdi = QStringLiteral("Oyun"), .gelisimAlani = QStringLiteral("motor")}); });
    r("aktivite uygulandi", "ogretmen", [] { return EgitimPlanApiService::aktiviteUygulandi(3, true); });
    r("aktivite sil", "ogretmen", [] { return EgitimPlanApiService::aktiviteSil(2); });
    r("egitim plan sil", "ogretmen", [] { return EgitimPlanApiService::sil(341); });
    // A teacher writes only the own classes' plans, lessons, events and calendar entries.
    r("baska sinifin plani silinmez", "ogretmen", [] { return reddedilir(EgitimPlanApiService::sil(2)); });
    r("plan baska sinifa tasinmaz", "ogretmen", [] {
        return reddedilir(EgitimPlanApiService::kaydet({.id = 1, .baslik = QStringLiteral("Hafta"), .haftaBaslangic = QStringLiteral("2026-12-21"),
                                                        .durum = QStringLiteral("taslak"), .sinifId = 2}));
    });
    r("baska sinifin aktivitesi eklenmez", "ogretmen", [] {
        return reddedilir(EgitimPlanApiService::aktiviteKaydet({.planId = 2, .gun = QStringLiteral("sal"), .etkinlikAdi = QStringLiteral("Oyun"),
                                                                .gelisimAlani = QStringLiteral("motor")}));
    });
    r("baska sinifa ders eklenmez", "ogretmen", [] {
        return reddedilir(DersApiService::kaydet({.tarih = QStringLiteral("2026-12-21"), .baslik = QStringLiteral("Müzik"), .sinifId = 2}));
    });
    r("kendi sinifina ders eklenir", "ogretmen", [] {
        return DersApiService::kaydet({.tarih = QStringLiteral("2026-12-21"), .baslik = QStringLiteral("Müzik"), .sinifId = 1});
    });
    r("kendi sinifina etkinlik eklenir", "ogretmen", [] {
        return EtkinlikApiService::kaydet({.ad = QStringLiteral("Piknik"), .tarih = QStringLiteral("2027-04-01"), .tip = QStringLiteral("etkinlik"), .sinifId = 3});
    });
    r("kendi sinifinin etkinligi silinir", "ogretmen", [] { return EtkinlikApiService::sil(341); });
    r("baska sinifin etkinligi silinmez", "ogretmen", [] { return reddedilir(EtkinlikApiService::sil(343)); });
    r("kurumun takvimi silinmez", "ogretmen", [] { return reddedilir(AkademikTakvimApiService::sil(1)); });
    r("baska sinifa takvim eklenmez", "ogretmen", [] {
        return reddedilir(AkademikTakvimApiService::kaydet({.donemYili = QStringLiteral("2026-2027"), .baslik = QStringLiteral("Gezi"),
                                                            .baslangic = QStringLiteral("2027-01-22"), .tip = QStringLiteral("gezi"), .sinifId = 2}));
    });
    r("kendi sinifina takvim eklenir", "ogretmen", [] {
        return AkademikTakvimApiService::kaydet({.donemYili = QStringLiteral("2026-2027"), .baslik = QStringLiteral("Gezi"),
                                                 .baslangic = QStringLiteral("2027-01-22"), .tip = QStringLiteral("gezi"), .sinifId = 3});
    });
    r("toplanti list", "veli", [] { return ToplantiApiService::list(); });
    r("toplanti kaydet", "kres", [] { return ToplantiApiService::kaydet({.baslik = QStringLiteral("Kurul"), .tarih = QStringLiteral("2027-01-20"), .tip = QStringLiteral("genel")}); });
    r("katilimcilar", "kres", [] { return ToplantiApiService::katilimcilar(1); });
    r("katilimci ekle", "kres", [] { return sayilar(ToplantiApiService::katilimciEkle(1, {3, 4}), {{"eklenen", 1}}); });
    r("katilimci cikar", "kres", [] { return ToplantiApiService::katilimciCikar(1, 8); });
    r("rsvp", "veli", [] { return ToplantiApiService::rsvp(1, "geliyor"); });
    r("toplanti sil", "kres", [] { return ToplantiApiService::sil(2); });

    // Communication and institution.
    r("duyuru list", "veli", [] { return DuyuruApiService::list(); });
    r("duyuru kaydet", "ogretmen", [] { return DuyuruApiService::kaydet("Gezi", "Yarın gezi var", 1); });
    r("duyuru okundu", "veli", [] { return DuyuruApiService::okundu(1, "duyuru"); });
    r("duyuru sil", "kres", [] { return DuyuruApiService::sil(3); });
    r("bulten list", "veli", [] { return BultenApiService::list(); });
    r("bulten kaydet", "kres", [] { return BultenApiService::kaydet({.baslik = QStringLiteral("Ocak bülteni"), .pdfUrl = QStringLiteral("/uploads/demo/bulten-yeni.pdf")}); });
    r("bulten pdf", "kres", [dosya] { return BultenApiService::uploadPdf(dosya); });
    r("bulten sil", "kres", [] { return BultenApiService::sil(1); });
    r("anket list", "veli", [] { return AnketApiService::list(); });
    r("anket kaydet", "kres", [] { return AnketApiService::kaydet({.baslik = QStringLiteral("Menü?"), .secenekler = {QStringLiteral("A"), QStringLiteral("B")}}); });
    r("anket oy", "veli", [] { return AnketApiService::oyVer(1, {1}); });
    r("anket katilim", "kres", [] { return AnketApiService::katilim(1); });
    r("anket sil", "kres", [] { return AnketApiService::sil(1); });
    r("iletisim get", "veli", [] { return IletisimApiService::get(); });
    r("iletisim update", "kres", [] { return IletisimApiService::update({.ad = QStringLiteral("Papatya Bahçesi Kreşi"), .telefon = QStringLiteral("2165550100")}); });
    r("iletisim logo", "kres", [dosya] { return IletisimApiService::uploadLogo(dosya, "logo"); });
    r("kadromuz list", "veli", [] { return KadromuzApiService::list(); });
    r("kadromuz update", "kres", [] { return KadromuzApiService::update(3, false, QStringLiteral("Sınıf öğretmeni")); });
    r("kadromuz reorder", "kres", [] { return sayilar(KadromuzApiService::reorder({6, 3}), {{"kayit_sayisi", 2}}); });
    r("kurum zili list", "veli", [] { return KurumZiliApiService::list(); });
    r("kurum zili olustur", "veli", [] { return KurumZiliApiService::olustur({.cocukId = 1, .yon = QStringLiteral("alma"), .etaDakika = 10}); });
    r("kurum zili fotolu", "veli", [dosya] { return KurumZiliApiService::olustur({.cocukId = 1, .yon = QStringLiteral("teslim"), .etaDakika = 5, .fotoPath = dosya}); });
    r("kurum zili durum", "ogretmen", [] { return KurumZiliApiService::durumGuncelle(2, "goruldu"); });
    r("talep list", "ogretmen", [] { return PersonelTalepApiService::list(); });
    r("talep olustur", "ogretmen", [] { return PersonelTalepApiService::olustur("genel", "Boya kalemi"); });
    r("talep durum", "kres", [] { return PersonelTalepApiService::durum(1, "onaylandi", QStringLiteral("Tamam")); });
    r("talep iptal", "ogretmen", [] { return PersonelTalepApiService::iptal(1); });
    r("genel list", "kres", [] { return KresGenelApiService::list("envanter"); });
    r("genel create", "kres", [] { return KresGenelApiService::create("ziyaretci", obj(R"({"ad":"Deniz"})")); });
    r("genel update", "kres", [] { return KresGenelApiService::update(1, obj(R"({"ad":"Blok seti","adet":5})")); });
    r("genel sil", "kres", [] { return KresGenelApiService::sil(8); });

    // School bus.
    using V = ServisApiService;
    r("guzergah list", "kres", [] { return V::guzergahList(); });
    r("sofor guzergahlarim", "sofor", [] { return V::soforGuzergahlarim(); });
    r("guzergah kaydet", "kres", [] { return V::guzergahKaydet({.ad = QStringLiteral("Moda - Fenerbahçe")}); });
    r("araclar", "kres", [] { return V::araclarList(); });
    r("arac kaydet", "kres", [] { return V::aracKaydet({.plaka = QStringLiteral("34 ZZ 001"), .kapasite = 12}); });
    r("soforler", "kres", [] { return V::soforlerList(); });
    r("sofor kaydet", "kres", [] { return V::soforKaydet({.adSoyad = QStringLiteral("Kemal Taş")}); });
    r("guzergah cocuklari", "sofor", [] { return V::guzergahCocuklari(1); });
    r("cocuk ekle", "kres", [] { return V::cocukEkle({.guzergahId = 1, .cocukId = 6}); });
    r("cocuk cikar", "kres", [] { return V::cocukCikar(1, 6); });
    r("log list", "kres", [] { return V::logList({.tarih = QStringLiteral("2026-12-17")}); });
    r("log list veli", "veli", [] { return V::logList({.cocukId = 1, .baslangic = QStringLiteral("2026-12-03"), .bitis = QStringLiteral("2026-12-17")}); });
    r("log kaydet", "sofor", [] { return V::logKaydet({.guzergahId = 1, .cocukId = 2, .yon = QStringLiteral("sabah"), .durum = QStringLiteral("alindi")}); });
    r("canli tum", "kres", [] { return V::canliTumServis(); });
    r("konum gecmisi", "kres", [] { return V::konumGecmisi(1); });
    r("sefer list", "sofor", [] { return V::seferList(50); });
    r("arac durum list", "sofor", [] { return V::aracDurumList(30); });
    r("rapor", "kres", [] { return V::servisRaporu(); });
    r("sefer baslat", "sofor", [] { return V::seferBaslat(1, "aksam"); });
    r("canli konum set", "sofor", [] { return V::canliKonumSet(1, 40.98, 29.03, 20, "aksam", "hareket_halinde"); });
    r("sefer bitir", "sofor", [] { return V::seferBitir(1); });
    r("acil", "sofor", [] { return V::acilBildir(1, "ariza"); });
    // The driver writes only for the own routes: route 101 is another driver's.
    r("log kaydet other driver's route refused", "sofor", [] {
        return reddedilir(V::logKaydet({.guzergahId = 101, .cocukId = 6, .yon = QStringLiteral("sabah"), .durum = QStringLiteral("alindi")}));
    });
    r("sefer baslat other driver's route refused", "sofor", [] { return reddedilir(V::seferBaslat(101, "sabah")); });
    r("acil other driver's route refused", "sofor", [] { return reddedilir(V::acilBildir(101, "ariza")); });
    r("log kaydet unknown route refused", "kres", [] {
        return reddedilir(V::logKaydet({.guzergahId = 999, .cocukId = 6, .yon = QStringLiteral("sabah"), .durum = QStringLiteral("alindi")}));
    });
    r("cocuk ekle unknown child refused", "kres", [] { return reddedilir(V::cocukEkle({.guzergahId = 1, .cocukId = 900})); });
    r("cocuk ekle another nursery's route refused", "kres", [] { return reddedilir(V::cocukEkle({.guzergahId = 900, .cocukId = 6})); });
    r("guzergah kaydet unknown driver refused", "kres",
      [] { return reddedilir(V::guzergahKaydet({.ad = QStringLiteral("Başka hat"), .soforId = 999})); });
    r("arac durum kaydet unknown vehicle refused", "sofor",
      [] { return reddedilir(V::aracDurumKaydet({.aracId = 999, .tip = QStringLiteral("km_okuma"), .km = 84500})); });
    r("servis izin ekle another child refused", "veli", [] { return reddedilir(V::izinEkle(3, "2026-12-21", "sabah")); });
    r("binme talep another child refused", "veli", [] { return reddedilir(V::binmeTalep(3, "Akşam servisine de binebilir mi?")); });
    r("log kaydet kres", "kres", [] { return V::logKaydet({.guzergahId = 101, .cocukId = 6, .yon = QStringLiteral("sabah"), .durum = QStringLiteral("alindi")}); });
    r("log foto", "sofor", [dosya] { return V::logFotoYukle(3, dosya); });
    r("arac durum kaydet", "sofor", [] { return V::aracDurumKaydet({.aracId = 1, .tip = QStringLiteral("km_okuma"), .km = 84500}); });
    r("canli konum get", "veli", [] { return V::canliKonumGet(1); });
    r("servis izin list", "veli", [] { return V::izinList(); });
    r("servis izin ekle", "veli", [] { return V::izinEkle(1, "2026-12-21", "sabah"); });
    r("servis izin sil", "veli", [] { return V::izinSil(1); });
    r("binme talep", "veli", [] { return V::binmeTalep(1, "Akşam servisine de binebilir mi?"); });
    r("sofor sil", "kres", [] { return V::soforSil(2); });
    r("arac sil", "kres", [] { return V::aracSil(2); });
    r("guzergah sil", "kres", [] { return V::guzergahSil(2); });

    // Deletes of the administration, last so that the reads above still see the records.
    r("sinif sil", "kres", [] { return Y::sinifSil(901); });
    r("ogretmen sil", "kres", [] { return Y::ogretmenSil(904); });
    r("veli sil", "kres", [] { return Y::veliSil(905); });
    r("on kayit sil", "kres", [] { return Y::onKayitSil(3); });
    r("gorusme sil", "kres", [] { return Y::gorusmeSil(3); });
    // The records added above (after the seed's notes, entries and health records).
    r("rehberlik sil", "kres", [] { return Y::rehberlikNotSil(107); });
    r("portfolyo sil", "kres", [] { return Y::portfolyoSil(108); });
    r("saglik kayit sil", "kres", [] { return Y::saglikKayitSil(107, "alerji"); });
    r("burs sil", "kres", [] { return F::bursSil(2, 1); });
    r("cocuk delete", "kres", [] { return CocuklarApiService::delete_(901); });
}

void tst_StandinApi::cevaplar()
{
    QFETCH(QString, rol);
    QFETCH(ApiCall, call);
    QCoro::waitFor(ApiBase::setToken(m_tokens.value(rol)));
    const ApiResponse r = QCoro::waitFor(call());
    QVERIFY2(r.success, qPrintable(QStringLiteral("%1 (%2)").arg(r.message).arg(r.statusCode)));
}

QTEST_MAIN(tst_StandinApi)
#include "tst_standin_api.moc"
