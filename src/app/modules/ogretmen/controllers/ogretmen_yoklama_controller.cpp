#include "app/modules/ogretmen/controllers/ogretmen_yoklama_controller.h"

#include "app/core/refresh/refresh_registry.h"
#include "app/core/ui/app_toast.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/modules/ogretmen/navigation/ogretmen_page.h"
#include "app/modules/ortak/models/model_okuma.h"
#include "app/services/api_services/cocuklar_api_service.h"
#include "app/services/api_services/yoklama_api_service.h"
#include "app/services/cached_loader.h"

#include <boost/json.hpp>

#include <algorithm>

namespace json = boost::json;

void OgretmenYoklamaController::onInit()
{
    auto &secim = OgretmenSinifSecimController::shared();
    if (const auto s = secim.secili.peek()) sinifId = s;
    std::weak_ptr<Controller> weak = weak_from_this();
    m_sinifIzleyici = secim.secili.listen([this, weak](const std::optional<qint64> &s) {
        if (weak.expired() || isClosed() || !s) return;
        if (sinifId.peek() != s) sinifSec(*s);
    });
    spawn(yukle());
}

void OgretmenYoklamaController::onClose() { m_sinifIzleyici.cancel(); }

void OgretmenYoklamaController::sinifSec(qint64 id)
{
    sinifId = std::optional<qint64>(id);
    spawn(yukle());
}

QCoro::Task<> OgretmenYoklamaController::yukle(bool forceRefresh)
{
    auto self = keepAlive();
    const int nesil = ++m_yuklemeNo;
    yukleniyor = true;
    yuklemeHata = QString();
    const std::optional<qint64> sinif = sinifVar() ? sinifId.peek() : std::nullopt;
    if (!sinif) {
        // Without a class nothing is guessed: the page asks for one.
        cocuklar = QList<CocukModel>();
        yukleniyor = false;
        co_return;
    }
    const int sinifInt = int(*sinif);

    bool cocukHata = false;
    QString cocukMesaj;
    CachedLoadOptions options;
    options.forceRefresh = forceRefresh;
    options.ttl = std::chrono::seconds(600);
    options.isValid = [this, nesil] { return guncel(nesil); };
    options.onError = [&cocukHata, &cocukMesaj](const QString &m) {
        cocukHata = true;
        cocukMesaj = m;
    };
    co_await CachedLoader::load(
        [sinifInt](std::optional<QString>) { return CocuklarApiService::list({.sinifId = sinifInt}); },
        [](const json::value &data) {
            const json::object *o = data.if_object();
            const json::value *list = o ? o->if_contains("cocuklar") : nullptr;
            if (list && !list->is_null() && !list->is_array()) throw std::runtime_error("cocuklar is not a list");
            return list && list->is_array() ? ModelOkuma::listOf<CocukModel>(list->as_array()) : QList<CocukModel>();
        },
        QStringLiteral("cocuklar:ogretmen:sinif=") + QString::number(*sinif),
        [this, nesil, sinif](QList<CocukModel> list, bool) {
            if (!guncel(nesil)) return;
            // Only this class's children, also when the backend sent more.
            list.removeIf([sinif](const CocukModel &c) { return c.sinifId() && *c.sinifId() != *sinif; });
            cocuklar = list;
        },
        options);
    if (!guncel(nesil)) co_return;
    if (cocukHata) {
        yuklemeHata = cocukMesaj.isEmpty() ? QStringLiteral("Çocuklar yüklenemedi") : cocukMesaj;
        yukleniyor = false;
        co_return;
    }

    const QDate gun = tarih.peek();
    const ApiResponse r = co_await YoklamaApiService::listYanit({.tarih = gun, .sinifId = sinifInt});
    if (!guncel(nesil)) co_return;
    if (!r.success) {
        // Not "nobody marked": the day could not be read, and a save would write over it.
        yuklemeHata = r.message.isEmpty() ? QStringLiteral("Yoklama kayıtları yüklenemedi") : r.message;
        kayitlar = QMap<qint64, YoklamaKaydi>();
        secimler = QMap<qint64, YoklamaDurum>();
        aciklamalar = QMap<qint64, QString>();
        gecDakikalar = QMap<qint64, std::optional<int>>();
        yukleniyor = false;
        co_return;
    }
    QList<YoklamaKaydi> records;
    try {
        records = ModelOkuma::lenientRecordList<YoklamaKaydi>(r.dataMap(), "yoklamalar");
    } catch (const std::exception &) {
        yuklemeHata = QStringLiteral("Yoklama kayıtları okunamadı");
        yukleniyor = false;
        co_return;
    }
    QMap<qint64, YoklamaKaydi> k;
    QMap<qint64, YoklamaDurum> d;
    QMap<qint64, QString> a;
    QMap<qint64, std::optional<int>> g;
    for (const YoklamaKaydi &rec : records) {
        k.insert(rec.cocukId(), rec);
        d.insert(rec.cocukId(), rec.durum());
        if (rec.aciklama() && !rec.aciklama()->isEmpty()) a.insert(rec.cocukId(), *rec.aciklama());
        if (rec.gecDakika()) g.insert(rec.cocukId(), int(*rec.gecDakika()));
    }
    kayitlar = k;
    secimler = d;
    aciklamalar = a;
    gecDakikalar = g;

    const std::optional<YoklamaIstatistik> ist = co_await YoklamaApiService::istatistik(gun.addDays(-30), gun, sinifInt);
    if (!guncel(nesil)) co_return;
    istatistik = ist;
    co_await izinleriYukle(*sinif, nesil);
    if (guncel(nesil)) yukleniyor = false;
}

bool OgretmenYoklamaController::izinGecerli(const VeliIzinBildirim &izin, const QDate &gun, std::optional<qint64> sinif)
{
    if (izin.durum() == QLatin1String("iptal")) return false;
    if (izin.sinifId() && sinif && *izin.sinifId() != *sinif) return false;
    const QDate bas = izin.baslangic().date();
    const QDate bit = izin.bitis().date();
    if (bas.isValid() && gun < bas) return false;
    if (bit.isValid() && gun > bit) return false;
    return true;
}

QCoro::Task<> OgretmenYoklamaController::izinleriYukle(qint64 sinif, int nesil)
{
    auto self = keepAlive();
    izinHata = std::nullopt;
    try {
        const ApiResponse r = co_await YoklamaApiService::izinBekleyenler(true);
        if (!guncel(nesil) || sinifId.peek() != std::optional<qint64>(sinif)) co_return;
        if (!r.success) {
            if (r.statusCode != 0 && r.message.isEmpty())
                izinler = QList<VeliIzinBildirim>();
            else
                izinHata = r.message.isEmpty() ? QStringLiteral("İzin bildirimleri yüklenemedi") : r.message;
            co_return;
        }
        const QDate gun = tarih.peek();
        const json::object data = r.dataMap();
        const json::value *raw = data.if_contains("izinler");
        if (raw && !raw->is_null() && !raw->is_array()) throw std::runtime_error("izinler is not a list");
        QList<VeliIzinBildirim> list;
        if (raw && raw->is_array()) {
            for (const json::value &e : raw->as_array()) {
                if (!e.is_object()) continue;
                VeliIzinBildirim b = VeliIzinBildirim::fromJson(e.as_object());
                if (izinGecerli(b, gun, sinif)) list.append(b);
            }
        }
        std::stable_sort(list.begin(), list.end(), [](const VeliIzinBildirim &x, const VeliIzinBildirim &y) {
            if (x.okunmadi() != y.okunmadi()) return x.okunmadi();
            return QString::compare(x.cocukFullName(), y.cocukFullName(), Qt::CaseSensitive) < 0;
        });
        izinler = list;
        QMap<qint64, YoklamaDurum> d = secimler.peek();
        bool changed = false;
        for (const VeliIzinBildirim &b : list) {
            if (kayitlar.peek().contains(b.cocukId()) || d.contains(b.cocukId())) continue;
            d.insert(b.cocukId(), YoklamaDurum::izinli);
            changed = true;
        }
        if (changed) secimler = d;
    } catch (const std::exception &) {
        if (!isClosed()) izinHata = QStringLiteral("İzin bildirimleri yüklenemedi");
    }
}

void OgretmenYoklamaController::durumSec(qint64 cocukId, YoklamaDurum durum)
{
    secimler.update([&](auto &m) { m.insert(cocukId, durum); });
    if (durum != YoklamaDurum::gec && gecDakikalar.peek().contains(cocukId))
        gecDakikalar.update([&](auto &m) { m.remove(cocukId); });
}

void OgretmenYoklamaController::aciklamaGuncelle(qint64 cocukId, const QString &text)
{
    if (aciklamalar.peek().value(cocukId) == text && aciklamalar.peek().contains(cocukId)) return;
    aciklamalar.update([&](auto &m) { m.insert(cocukId, text); });
}

void OgretmenYoklamaController::gecDakikaGuncelle(qint64 cocukId, std::optional<int> dakika)
{
    if (gecDakikalar.peek().contains(cocukId) && gecDakikalar.peek().value(cocukId) == dakika) return;
    gecDakikalar.update([&](auto &m) { m.insert(cocukId, dakika); });
}

void OgretmenYoklamaController::tumuGeldi()
{
    QMap<qint64, YoklamaDurum> d = secimler.peek();
    QMap<qint64, std::optional<int>> g = gecDakikalar.peek();
    for (const CocukModel &c : cocuklar.peek()) {
        d.insert(c.id(), YoklamaDurum::var_);
        g.remove(c.id());
    }
    secimler = d;
    gecDakikalar = g;
}

bool OgretmenYoklamaController::notAlaniVar(YoklamaDurum durum)
{
    return durum == YoklamaDurum::yok || durum == YoklamaDurum::izinli || durum == YoklamaDurum::hasta;
}

std::optional<int> OgretmenYoklamaController::dakikaOku(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < 1) return std::nullopt;
    return n;
}

std::optional<json::object> OgretmenYoklamaController::kayitOgesi(qint64 cocukId, YoklamaDurum durum,
                                                                  const QString &aciklama, std::optional<int> gecDakika)
{
    json::object o;
    o["cocuk_id"] = cocukId;
    o["durum"] = kod(durum).toStdString();
    // A note is sent only with a status whose row shows it: one typed for "Gelmedi" and left
    // behind when the child became "Geldi" is not sent hidden.
    if (notAlaniVar(durum) && !aciklama.isEmpty()) o["aciklama"] = aciklama.toStdString();
    if (durum == YoklamaDurum::gec && gecDakika && *gecDakika > 0) o["gec_dakika"] = *gecDakika;
    return o;
}

QCoro::Task<bool> OgretmenYoklamaController::kaydet()
{
    auto self = keepAlive();
    if (kaydediliyor.peek()) co_return false;
    kayitHata = QString();
    kismiUyari = QString();
    if (!sinifVar()) {
        kayitHata = QStringLiteral("Sınıf seçili değil. Önce bir sınıf seçin, sonra kaydedin.");
        co_return false;
    }
    if (!yuklemeHata.peek().isEmpty()) {
        kayitHata = QStringLiteral("Günün yoklaması okunamadı. Önce listeyi yenileyin, sonra kaydedin.");
        co_return false;
    }
    kaydediliyor = true;
    struct Clear {
        OgretmenYoklamaController *c;
        ~Clear() { if (!c->isClosed()) c->kaydediliyor = false; }
    } clear{this};
    json::array kayitlarJson;
    const auto &acik = aciklamalar.peek();
    const auto &gec = gecDakikalar.peek();
    for (auto it = secimler.peek().begin(); it != secimler.peek().end(); ++it) {
        if (auto o = kayitOgesi(it.key(), it.value(), acik.value(it.key()), gec.value(it.key())))
            kayitlarJson.push_back(std::move(*o));
    }
    const ApiResponse r = co_await YoklamaApiService::topluKaydet(std::move(kayitlarJson), int(*sinifId.peek()), tarih.peek());
    if (isClosed()) co_return false;
    if (!r.success) {
        kayitHata = r.message.isEmpty()
                        ? QStringLiteral("Kaydedilemedi (sunucu kodu ") + QString::number(r.statusCode) + QLatin1Char(')')
                        : r.message;
        co_return false;
    }
    const json::object data = r.dataMap();
    const auto num = [&data](const char *k) -> qint64 {
        const json::value *v = data.if_contains(k);
        if (!v) return 0;
        if (v->is_int64()) return v->as_int64();
        if (v->is_uint64()) return qint64(v->as_uint64());
        if (v->is_double()) return qint64(v->as_double());
        return 0;
    };
    const qint64 kayit = num("kayit_sayisi"), red = num("reddedilen_sayisi");
    if (red > 0)
        kismiUyari = QString::number(kayit) + QStringLiteral(" çocuk kaydedildi, ") + QString::number(red)
                   + QStringLiteral(" çocuk kaydedilemedi — bu çocuklar bu sınıfa ait değil ya da pasif. Sınıf seçimini kontrol edin.");
    co_await yukle();
    if (!isClosed()) co_await RefreshRegistry::zorlaTazele(RefreshKey(OgretmenPage::home));
    co_return true;
}

void OgretmenYoklamaController::tarihiDegistir(const QDate &date)
{
    tarih = date;
    spawn(yukle());
}

QCoro::Task<> OgretmenYoklamaController::dunYoklamasiniKopyala()
{
    auto self = keepAlive();
    if (!sinifVar()) {
        AppToast::warning(QStringLiteral("Önce bir sınıf seçin"));
        co_return;
    }
    const QDate dun = tarih.peek().addDays(-1);
    const qint64 sinif = *sinifId.peek();
    const QList<YoklamaKaydi> list = co_await YoklamaApiService::list({.tarih = dun, .sinifId = int(sinif)});
    if (isClosed()) co_return;
    // The class or day changed meanwhile: yesterday of another page is not copied here.
    if (sinifId.peek() != std::optional<qint64>(sinif) || tarih.peek().addDays(-1) != dun) co_return;
    if (list.isEmpty()) {
        AppToast::warning(QStringLiteral("Dün için kayıtlı yoklama bulunamadı"));
        co_return;
    }
    QSet<qint64> ids;
    for (const CocukModel &c : cocuklar.peek()) ids.insert(c.id());
    QMap<qint64, YoklamaDurum> d = secimler.peek();
    QMap<qint64, std::optional<int>> g = gecDakikalar.peek();
    int n = 0;
    for (const YoklamaKaydi &k : list) {
        if (!ids.contains(k.cocukId())) continue;
        d.insert(k.cocukId(), k.durum());
        if (k.durum() == YoklamaDurum::gec && k.gecDakika()) g.insert(k.cocukId(), int(*k.gecDakika()));
        ++n;
    }
    secimler = d;
    gecDakikalar = g;
    AppToast::success(QString::number(n) + QStringLiteral(" çocuğun durumu dünden kopyalandı. Kontrol edip kaydedin."));
}

QCoro::Task<> OgretmenYoklamaController::izinOkunduYap(qint64 id)
{
    auto self = keepAlive();
    if (isaretlenenler.peek().contains(id)) co_return;
    isaretlenenler.update([id](auto &s) { s.insert(id); });
    try {
        const ApiResponse r = co_await YoklamaApiService::izinDurum(int(id));
        if (isClosed()) co_return;
        if (r.success) {
            QList<VeliIzinBildirim> list = izinler.peek();
            for (auto &b : list)
                if (b.id() == id) b = b.durumKopya();
            izinler = list;
            AppToast::success(QStringLiteral("Okundu olarak işaretlendi"));
        } else {
            AppToast::error(r.message.isEmpty() ? QStringLiteral("İşaretlenemedi") : r.message);
        }
    } catch (const std::exception &e) {
        if (!isClosed()) AppToast::error(QStringLiteral("İşaretlenemedi: ") + QString::fromUtf8(e.what()));
    }
    if (!isClosed()) isaretlenenler.update([id](auto &s) { s.remove(id); });
}
