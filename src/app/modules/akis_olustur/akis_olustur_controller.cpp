/*
 * Reads the children of a class and publishes a post with its files. reload() hands load() a
 * request and a decoder, and the result lands in cocuklar for the screen to follow. paylas()
 * creates the post first because each upload needs its id, then sends the files one at a time,
 * writes their progress to ilerleme and returns a single Cevap for the whole run.
 */
#include "app/modules/akis_olustur/akis_olustur_controller.h"

#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/akis_api_service.h"
#include "app/services/api_services/cocuklar_api_service.h"

#include <boost/json.hpp>

namespace json = boost::json;

namespace {

// Accepts a number or a numeric string: " 12 " gives 12 and 3.9 gives 3. Whatever can't be read
// gives 0, which paylas() treats as no id.
int tamSayi(const json::value &v)
{
    if (v.is_int64()) return int(v.get_int64());
    if (v.is_uint64()) return int(v.get_uint64());
    if (v.is_double()) return int(v.get_double());
    if (v.is_string()) return QString::fromUtf8(v.get_string().data(), qsizetype(v.get_string().size())).trimmed().toInt();
    return 0;
}

// The value must already be known to be a string; the callers check is_string() first.
QString metinOf(const json::value &v)
{
    return QString::fromUtf8(v.get_string().data(), qsizetype(v.get_string().size()));
}

QList<AkisCocuk> cocuklarOf(const json::value &data)
{
    QList<AkisCocuk> out;
    const json::object *o = &ModelOkuma::dataObject(data);
    const json::value *list = o ? o->if_contains("cocuklar") : nullptr;
    if (!list || !list->is_array())
        return out;
    for (const json::value &e : list->get_array()) {
        const json::object *c = e.if_object();
        if (!c)
            continue;
        AkisCocuk k;
        if (const json::value *id = c->if_contains("id"); id && !id->is_string())
            k.id = tamSayi(*id);
        if (const json::value *ad = c->if_contains("ad"); ad && ad->is_string())
            k.ad = metinOf(*ad);
        if (const json::value *f = c->if_contains("foto_url"); f && f->is_string())
            k.fotoUrl = AkisOlusturController::absoluteUrl(metinOf(*f));
        out << k;
    }
    return out;
}

} // namespace

QString AkisOlusturController::absoluteUrl(const QString &value)
{
    return ModelOkuma::absoluteFotoUrl(value.trimmed());
}

QCoro::Task<> AkisOlusturController::reload()
{
    auto self = keepAlive();
    // Copied to a local so that the fetch lambda doesn't have to capture the controller.
    const std::optional<int> sinif = m_sinifId;
    LoadSource<QList<AkisCocuk>> source{
        .fetch = [sinif] {
            CocuklarApiService::ListArgs args;
            args.sinifId = sinif;
            return CocuklarApiService::list(args);
        },
        .decode = &cocuklarOf,
        .failMessage = QStringLiteral("Çocuklar yüklenemedi"),
    };
    co_await load(cocuklar, std::move(source));
}

QCoro::Task<AkisOlusturController::Cevap> AkisOlusturController::paylas(Paylasim p)
{
    auto self = keepAlive();
    auto running = paylasim.begin();
    // A share is already running. The default Cevap carries Sonuc::mesgul.
    if (!running)
        co_return Cevap{};
    ilerleme = 0;
    const ApiResponse r = co_await AkisApiService::create(p.tip, p.metin, p.sinifId, p.cocukId);
    if (!r.success)
        co_return Cevap{.sonuc = Sonuc::olusturulamadi, .mesaj = r.message};
    int akisId = 0;
    const json::object cevap = r.dataMap();
    if (const json::value *id = cevap.if_contains("id"))
        akisId = tamSayi(*id);
    if (akisId <= 0)
        co_return Cevap{.sonuc = Sonuc::medyaEklenemedi};
    std::weak_ptr<AkisOlusturController> weak = keepAlive<AkisOlusturController>();
    // The callback holds only a weak reference, so it doesn't prolong the controller's life, and
    // it writes nothing once the controller is closed.
    const auto ilerlemeYaz = [weak](double f) {
        if (auto c = weak.lock(); c && !c->isClosed())
            c->ilerleme = f;
    };
    int hatali = 0;
    for (int i = 0; i < p.resimler.size(); ++i) {
        ilerleme = 0;
        const ApiResponse u = co_await AkisApiService::medyaEkle(akisId, p.resimler[i], QStringLiteral("resim"), ilerlemeYaz, i);
        // A failed file is counted and the loop goes on, so one bad upload doesn't hold back the
        // rest.
        if (!u.success)
            ++hatali;
    }
    if (p.video) {
        ilerleme = 0;
        const ApiResponse u = co_await AkisApiService::medyaEkle(akisId, *p.video, QStringLiteral("video"), ilerlemeYaz, 0);
        if (!u.success)
            ++hatali;
    }
    // Three pictures and a video with one failure give toplam 4, hatali 1 and kismen. With no
    // files both counts are 0 and the result is paylasildi.
    const int toplam = int(p.resimler.size()) + (p.video ? 1 : 0);
    co_return Cevap{.sonuc = hatali == 0 ? Sonuc::paylasildi : Sonuc::kismen, .toplam = toplam, .hatali = hatali};
}
