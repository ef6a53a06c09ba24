/*
 * Builds the requests of the school-bus feature for three roles, management, driver and parent,
 * and passes them to ApiBase. How an optional is written matters throughout: putIf leaves the key
 * out, putOrNull sends null, and value_or(QString()) sends an empty text, so that a form can clear
 * a stored value. A driver's trip runs from seferBaslat through repeated canliKonumSet calls to
 * seferBitir, and a boarding photo needs the row id that logKaydet returned. No state is kept
 * between calls, so callers hold on to these ids themselves. The answers are passed on without
 * being read here.
 */
#include "app/services/api_services/servis_api_service.h"

#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using ApiKeys::Keys;

namespace {

// Shared by the deletes in this file, which differ only in their path and send a lone `id`. It is
// not a coroutine: it starts the POST and returns ApiBase's task as it is.
QCoro::Task<ApiResponse> idIle(const char *path, int id)
{
    // QStringLiteral accepts only a literal, so a path that arrives as a pointer is converted at
    // run time. fromLatin1 reads one character per byte, which is right for the plain ASCII paths
    // passed here.
    return ApiBase::post(QString::fromLatin1(path), Keys().put("id", id));
}

} // namespace

// --- management -----------------------------------------------------------------------------

QCoro::Task<ApiResponse> ServisApiService::guzergahList()
{
    return ApiBase::get(QStringLiteral("servis/guzergah_list.php"));
}

// Saves a route by sending the whole form. Editing route 7 after removing its driver and region
// sends `id` 7, `sofor_id` null and `bolge` "", which clears both on the backend. Using putIf for
// these fields would drop their keys, and the request would no longer say that they were cleared.
QCoro::Task<ApiResponse> ServisApiService::guzergahKaydet(GuzergahArgs a)
{
    // Only `id` may be missing from the request, when the caller has none to give. `aktif` goes
    // through flag because the backend is sent 1 or 0 for it.
    return ApiBase::post(QStringLiteral("servis/guzergah_kaydet.php"), Keys()
                                                                           .putIf("id", a.id)
                                                                           .put("ad", a.ad)
                                                                           .put("bolge", a.bolge.value_or(QString()))
                                                                           .putOrNull("arac_id", a.aracId)
                                                                           .putOrNull("sofor_id", a.soforId)
                                                                           .put("rehber_ad", a.rehberAd.value_or(QString()))
                                                                           .put("rehber_tel", a.rehberTel.value_or(QString()))
                                                                           .put("yon", a.yon)
                                                                           .put("kalkis_saati", a.kalkisSaati.value_or(QString()))
                                                                           .put("varis_saati", a.varisSaati.value_or(QString()))
                                                                           .put("aktif", ApiKeys::flag(a.aktif))
                                                                           .put("not_alani", a.notAlani.value_or(QString())));
}

QCoro::Task<ApiResponse> ServisApiService::guzergahSil(int id)
{
    return idIle("servis/guzergah_sil.php", id);
}

QCoro::Task<ApiResponse> ServisApiService::araclarList()
{
    return ApiBase::get(QStringLiteral("servis/araclar_list.php"));
}

QCoro::Task<ApiResponse> ServisApiService::aracKaydet(AracArgs a)
{
    // Follows the same clearing rule as guzergahKaydet: an emptied model year goes out as null,
    // emptied texts and dates as "". `kapasite` is not optional, so an unset one is sent as 0.
    return ApiBase::post(QStringLiteral("servis/araclar_kaydet.php"), Keys()
                                                                          .putIf("id", a.id)
                                                                          .put("plaka", a.plaka)
                                                                          .put("marka_model", a.markaModel.value_or(QString()))
                                                                          .put("kapasite", a.kapasite)
                                                                          .putOrNull("model_yili", a.modelYili)
                                                                          .put("muayene_tarihi", a.muayeneTarihi.value_or(QString()))
                                                                          .put("sigorta_tarihi", a.sigortaTarihi.value_or(QString()))
                                                                          .put("aktif", ApiKeys::flag(a.aktif))
                                                                          .put("not_alani", a.notAlani.value_or(QString())));
}

QCoro::Task<ApiResponse> ServisApiService::aracSil(int id)
{
    return idIle("servis/araclar_sil.php", id);
}

QCoro::Task<ApiResponse> ServisApiService::soforlerList()
{
    return ApiBase::get(QStringLiteral("servis/soforler_list.php"));
}

QCoro::Task<ApiResponse> ServisApiService::soforKaydet(SoforArgs a)
{
    // `sifre` is the one form field sent with putIf: without the key the login keeps its password,
    // while the other emptied fields are sent as "" and cleared. A password box left blank should
    // therefore reach this method as an absent optional, not as an empty string.
    return ApiBase::post(QStringLiteral("servis/soforler_kaydet.php"), Keys()
                                                                           .putIf("id", a.id)
                                                                           .put("ad_soyad", a.adSoyad)
                                                                           .put("telefon", a.telefon.value_or(QString()))
                                                                           .put("tc_no", a.tcNo.value_or(QString()))
                                                                           .put("ehliyet_sinifi", a.ehliyetSinifi.value_or(QString()))
                                                                           .put("ehliyet_tarihi", a.ehliyetTarihi.value_or(QString()))
                                                                           .put("srcsbelge_no", a.srcsbelgeNo.value_or(QString()))
                                                                           .put("aktif", ApiKeys::flag(a.aktif))
                                                                           .put("not_alani", a.notAlani.value_or(QString()))
                                                                           .putIf("sifre", a.sifre));
}

QCoro::Task<ApiResponse> ServisApiService::soforSil(int id)
{
    return idIle("servis/soforler_sil.php", id);
}

QCoro::Task<ApiResponse> ServisApiService::guzergahCocuklari(int guzergahId)
{
    // The id goes out as `guzergah_id`, the name the other route calls use, and not as the plain
    // `id` of the deletes.
    return ApiBase::get(QStringLiteral("servis/cocuk_list.php"), Keys().put("guzergah_id", guzergahId));
}

// Puts a child on a route or rewrites the boarding data of one already there, both through the
// same endpoint. Which of the two happens shows only in the keys sent: a new assignment carries
// `sira` and `tip`, a rewrite leaves them out.
QCoro::Task<ApiResponse> ServisApiService::cocukEkle(CocukEkleArgs a)
{
    // A named object is used instead of one chain because the keys depend on the branch taken
    // below.
    Keys keys;
    keys.put("guzergah_id", a.guzergahId).put("cocuk_id", a.cocukId);
    // yeniAtama is true by default, so a caller editing an existing child has to set it to false.
    // Otherwise the request would carry `sira` 0 and `tip` "her_iki", putting the child first and
    // in both directions, and a cleared stop would be left out instead of emptied.
    if (a.yeniAtama) {
        // A new assignment: both directions, first in line, and only the boarding data given.
        keys.put("sira", 0)
            .putIf("binme_noktasi", a.binmeNoktasi)
            .putIf("binme_saati", a.binmeSaati)
            .putIf("inme_saati", a.inmeSaati)
            .putIf("binme_lat", a.binmeLat)
            .putIf("binme_lng", a.binmeLng)
            .put("tip", "her_iki");
    } else {
        // Rewriting a child's boarding data keeps its place and ride type; a value the user
        // cleared is sent empty so the backend clears it too.
        keys.put("binme_noktasi", a.binmeNoktasi.value_or(QString()))
            .put("binme_saati", a.binmeSaati.value_or(QString()))
            .put("inme_saati", a.inmeSaati.value_or(QString()))
            .putOrNull("binme_lat", a.binmeLat)
            .putOrNull("binme_lng", a.binmeLng);
    }
    // take() hands over the collected keys, so it comes last, after both branches have added
    // theirs.
    return ApiBase::post(QStringLiteral("servis/cocuk_ekle.php"), keys.take());
}

QCoro::Task<ApiResponse> ServisApiService::cocukCikar(int guzergahId, int cocukId)
{
    // Both ids are needed, since the assignment is named by its route and child and not by an id
    // of its own.
    return ApiBase::post(QStringLiteral("servis/cocuk_cikar.php"), Keys().put("guzergah_id", guzergahId).put("cocuk_id", cocukId));
}

QCoro::Task<ApiResponse> ServisApiService::logList(LogListArgs a)
{
    // The filters are independent, and those not set are left out; the overload without arguments
    // sends none of them. Whether a single `tarih` or a `baslangic` to `bitis` range is used is up
    // to the caller, as the combination is not checked here.
    return ApiBase::get(QStringLiteral("servis/log_list.php"), Keys()
                                                                   .putIf("tarih", a.tarih)
                                                                   .putIf("guzergah_id", a.guzergahId)
                                                                   .putIf("cocuk_id", a.cocukId)
                                                                   .putIf("baslangic", a.baslangic)
                                                                   .putIf("bitis", a.bitis));
}

QCoro::Task<ApiResponse> ServisApiService::logKaydet(LogArgs a)
{
    // putIf lets one struct serve both callers. A driver marking child 12 as "alindi" with a
    // position sends `konum_lat` and `konum_lng` but no `tarih` or `saat` key; the management's
    // mark sends the reverse. The `id` in the answer is worth keeping, because logFotoYukle needs
    // it.
    return ApiBase::post(QStringLiteral("servis/log_kaydet.php"), Keys()
                                                                      .put("guzergah_id", a.guzergahId)
                                                                      .put("cocuk_id", a.cocukId)
                                                                      .putIf("tarih", a.tarih)
                                                                      .put("yon", a.yon)
                                                                      .put("durum", a.durum)
                                                                      .putIf("saat", a.saat)
                                                                      .putIf("konum_lat", a.konumLat)
                                                                      .putIf("konum_lng", a.konumLng)
                                                                      .putIf("not_alani", a.notAlani)
                                                                      .putIf("teslim_alan", a.teslimAlan));
}

QCoro::Task<ApiResponse> ServisApiService::canliTumServis()
{
    // Takes no route, unlike konumGecmisi, because it asks for the live state of all buses at
    // once.
    return ApiBase::get(QStringLiteral("servis/canli_tum.php"));
}

QCoro::Task<ApiResponse> ServisApiService::konumGecmisi(int guzergahId, std::optional<QString> tarih)
{
    // An absent date leaves out `tarih`, and that is what selects today's track.
    return ApiBase::get(QStringLiteral("servis/konum_gecmisi.php"), Keys().put("guzergah_id", guzergahId).putIf("tarih", tarih));
}

QCoro::Task<ApiResponse> ServisApiService::seferList(int limit)
{
    // `limit` is sent as given, with no default or bounds applied here; the same holds for
    // aracDurumList.
    return ApiBase::get(QStringLiteral("servis/sefer_list.php"), Keys().put("limit", limit));
}

QCoro::Task<ApiResponse> ServisApiService::aracDurumList(int limit)
{
    return ApiBase::get(QStringLiteral("servis/arac_durum_list.php"), Keys().put("limit", limit));
}

QCoro::Task<ApiResponse> ServisApiService::servisRaporu()
{
    return ApiBase::get(QStringLiteral("servis/rapor.php"));
}

// --- driver ---------------------------------------------------------------------------------

QCoro::Task<ApiResponse> ServisApiService::soforGuzergahlarim()
{
    // This is the same request as guzergahList, with no driver id in it. Any difference between
    // the two answers comes from the backend, so changing this path affects only the driver's
    // side.
    return ApiBase::get(QStringLiteral("servis/guzergah_list.php"));
}

QCoro::Task<ApiResponse> ServisApiService::seferBaslat(int guzergahId, QString yon)
{
    // The `id` in the answer has to be kept by the caller, because seferBitir ends the trip by
    // that id.
    return ApiBase::post(QStringLiteral("servis/sefer_baslat.php"), Keys().put("guzergah_id", guzergahId).put("yon", yon));
}

QCoro::Task<ApiResponse> ServisApiService::canliKonumSet(int guzergahId, double lat, double lng, int hizKmh,
                                                         QString hareket, QString durum)
{
    // The position is filed under the route, not under the trip id from seferBaslat. All six
    // values are sent on every call, and the speed is a whole number of km/h, so a fractional
    // reading has to be rounded by the caller.
    return ApiBase::post(QStringLiteral("servis/canli_konum_set.php"), Keys()
                                                                           .put("guzergah_id", guzergahId)
                                                                           .put("lat", lat)
                                                                           .put("lng", lng)
                                                                           .put("hiz_kmh", hizKmh)
                                                                           .put("hareket", hareket)
                                                                           .put("durum", durum));
}

QCoro::Task<ApiResponse> ServisApiService::seferBitir(int id)
{
    // Takes the trip's id, not the route's. `iptal` is fixed to false, so this method can only
    // report an ordinary end; it is sent as a boolean, not as the 1 or 0 used for `aktif`.
    return ApiBase::post(QStringLiteral("servis/sefer_bitir.php"), Keys().put("id", id).put("iptal", false));
}

QCoro::Task<ApiResponse> ServisApiService::acilBildir(int guzergahId, QString tip)
{
    // An emergency is reported for the route, so no trip id is needed to send it.
    return ApiBase::post(QStringLiteral("servis/acil.php"), Keys().put("guzergah_id", guzergahId).put("tip", tip));
}

QCoro::Task<ApiResponse> ServisApiService::logFotoYukle(int logId, QString photoPath)
{
    // The mark has to be stored with logKaydet first, since the photo is attached to that row's
    // id. The extra form field is text, hence the conversion: row 42 goes out as "42" beside the
    // file part named "foto".
    return ApiBase::upload(QStringLiteral("servis/log_foto.php"), QStringLiteral("foto"), photoPath,
                           {{QStringLiteral("log_id"), QString::number(logId)}});
}

QCoro::Task<ApiResponse> ServisApiService::aracDurumKaydet(AracDurumArgs a)
{
    // Which optional values belong with which `tip` is for the caller to decide. A "yakit" entry
    // of 40.5 litres with no odometer reading sends `yakit_litre` and leaves out `km`.
    return ApiBase::post(QStringLiteral("servis/arac_durum_kaydet.php"), Keys()
                                                                             .put("arac_id", a.aracId)
                                                                             .put("tip", a.tip)
                                                                             .putIf("km", a.km)
                                                                             .putIf("yakit_litre", a.yakitLitre)
                                                                             .putIf("yakit_tutar", a.yakitTutar)
                                                                             .putIf("not_alani", a.notAlani));
}

// --- parent ---------------------------------------------------------------------------------

QCoro::Task<ApiResponse> ServisApiService::canliKonumGet(int cocukId)
{
    // The lookup is by child and not by route, so the parent's side needs no route id to follow
    // the bus.
    return ApiBase::get(QStringLiteral("servis/canli_konum_get.php"), Keys().put("cocuk_id", cocukId));
}

QCoro::Task<ApiResponse> ServisApiService::izinList()
{
    // No child id is sent, so a caller interested in one child has to pick its entries out of the
    // answer.
    return ApiBase::get(QStringLiteral("servis/izin_list.php"));
}

QCoro::Task<ApiResponse> ServisApiService::izinEkle(int cocukId, QString tarih, QString yon, std::optional<QString> sebep)
{
    // `sebep` is left out when no reason is given; the child, the day and the direction are sent
    // every time.
    return ApiBase::post(QStringLiteral("servis/izin_ekle.php"),
                         Keys().put("cocuk_id", cocukId).put("tarih", tarih).put("yon", yon).putIf("sebep", sebep));
}

QCoro::Task<ApiResponse> ServisApiService::izinSil(int id)
{
    return idIle("servis/izin_sil.php", id);
}

QCoro::Task<ApiResponse> ServisApiService::binmeTalep(int cocukId, QString mesaj)
{
    // `mesaj` is a plain string here, so unlike the optional notes elsewhere its key is sent even
    // when the text is empty.
    return ApiBase::post(QStringLiteral("servis/binme_talep.php"), Keys().put("cocuk_id", cocukId).put("mesaj", mesaj));
}
