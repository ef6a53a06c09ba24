/*
 * Turns typed calls into requests to three PHP endpoints and hands back the backend's ApiResponse.
 * Register reads spell their query into the path through kayitYolu, while register changes POST a
 * body whose action key names the operation. Module calls go through modulGet or modulPost, which
 * add action and kurum_id; the macro tables generate the methods that need nothing more. Only
 * personelFotoYukle is a coroutine: it waits for the upload and then builds its own answer. The
 * other methods return the task they get from ApiBase, and no state is kept between calls.
 */
#include "app/services/api_services/kres_personel_api_service.h"

#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

#include <QUrl>

using ApiKeys::Keys;

namespace {

// One endpoint per family of calls: kKayit serves the register, with a query in the path for reads
// and a body for changes; kModul serves the HR modules, with the same keys as query or body; kFoto
// takes only the photo upload.
const QString kKayit = QStringLiteral("kurum/kurum_personel/kurum_personel.php");
const QString kModul = QStringLiteral("kurum/kurum_personel/kurum_personel_modulu.php");
const QString kFoto = QStringLiteral("kurum/kurum_personel/kurum_personel_foto_yukle.php");

// "kurum_personel.php?kurum_id=N&action=A" with extra pairs already encoded.
QString kayitYolu(int kurumId, const QString &action, const QString &ek = {})
{
    // Nothing is encoded here, so free text in ek must pass through sorguBileseni first.
    // kayitYolu(7, "detay", "&id=12") gives
    // "kurum/kurum_personel/kurum_personel.php?kurum_id=7&action=detay&id=12".
    return kKayit + QStringLiteral("?kurum_id=") + QString::number(kurumId) + QStringLiteral("&action=") + action
        + ek;
}

// A URL query component: reserved characters percent-encoded, a space as "+".
QString sorguBileseni(const QString &deger)
{
    // The encoded bytes are plain ASCII, so Latin-1 loses nothing. "2024-05-01 10:30" becomes
    // "2024-05-01%2010%3A30" and then "2024-05-01+10%3A30". A plus sign in the input is already
    // "%2B" by then, so it cannot be confused with a space.
    QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(deger));
    encoded.replace(QStringLiteral("%20"), QStringLiteral("+"));
    return encoded;
}

// A plain function, not a coroutine: action is a reference to the caller's temporary and is used
// up before the task is returned. With a co_await in here, that reference could dangle after the
// first suspension.
QCoro::Task<ApiResponse> modulGet(const QString &action, int kurumId, boost::json::object ek = {})
{
    Keys q;
    q.put("action", action).put("kurum_id", kurumId).merge(ek);
    return ApiBase::get(kModul, q.take());
}

QCoro::Task<ApiResponse> modulPost(const QString &action, int kurumId, boost::json::object body)
{
    // The caller's map goes in first and the two routing keys are put on top of it. The other
    // order would let a stray action or kurum_id in the map redirect the request.
    Keys b(std::move(body));
    b.put("action", action).put("kurum_id", kurumId);
    return ApiBase::post(kModul, b.take());
}

// For operations on a single row. key names the id in the body, because some actions expect "id"
// and others "personel_id".
QCoro::Task<ApiResponse> modulPostId(const QString &action, int kurumId, const char *key, int id)
{
    return modulPost(action, kurumId, Keys().put(key, id));
}

// "eposta" travels as "email" unless the caller already sent an "email".
boost::json::object epostaDuzelt(boost::json::object fields)
{
    // With both keys present the map is left alone and both are sent. Otherwise {"ad", "eposta",
    // "telefon"} turns into {"ad", "telefon", "email"}; a null eposta is moved over as a null
    // email.
    if (fields.contains("eposta") && !fields.contains("email")) {
        // The value is copied out before the erase, which destroys the original. stable_erase
        // keeps the remaining keys in their order, where a plain erase would move the last one
        // into the gap.
        boost::json::value eposta = fields.at("eposta");
        fields.stable_erase("eposta");
        fields.insert_or_assign("email", std::move(eposta));
    }
    return fields;
}

// Unlike modulPost, this adds no kurum_id, so the caller's map has to contain it.
QCoro::Task<ApiResponse> kayitPost(boost::json::object body, const char *action)
{
    return ApiBase::post(kKayit, ApiKeys::withKey(std::move(body), "action", ApiKeys::jv(action)));
}

// Form fields are text pairs, so both ids are written as decimal strings.
QList<QPair<QString, QString>> fotoAlanlari(int kurumId, int personelId)
{
    return {{QStringLiteral("upload_type"), QStringLiteral("profil_foto")},
            {QStringLiteral("kurum_id"), QString::number(kurumId)},
            {QStringLiteral("personel_id"), QString::number(personelId)}};
}

// The first of foto_url, url, file_url that is not null; a present but empty foto_url stops there.
QString fotoAdresi(const boost::json::object &data)
{
    // {"foto_url": null, "url": "a.jpg"} yields "a.jpg", but {"foto_url": "", "url": "a.jpg"}
    // yields an empty address, which personelFotoYukle reports as a missing URL. A value that
    // textOf cannot turn into text also ends the search with an empty result.
    for (const char *key : {"foto_url", "url", "file_url"}) {
        const auto *v = data.if_contains(key);
        if (v && !v->is_null())
            return ApiKeys::textOf(v).value_or(QString());
    }
    return {};
}

} // namespace

// --- register reads -------------------------------------------------------------------------

QCoro::Task<ApiResponse> KresPersonelApiService::personelListesi(int kurumId, std::optional<QString> since)
{
    // An absent since and an empty one give the same path, without a bare "&since=".
    QString ek;
    if (since && !since->isEmpty())
        ek = QStringLiteral("&since=") + sorguBileseni(*since);
    return ApiBase::get(kayitYolu(kurumId, QStringLiteral("liste"), ek));
}

QCoro::Task<ApiResponse> KresPersonelApiService::personelDetay(int kurumId, int id)
{
    // A decimal id has no reserved characters, so it is joined without encoding.
    return ApiBase::get(kayitYolu(kurumId, QStringLiteral("detay"), QStringLiteral("&id=") + QString::number(id)));
}

QCoro::Task<ApiResponse> KresPersonelApiService::personelIzinleri(int kurumId)
{
    return ApiBase::get(kayitYolu(kurumId, QStringLiteral("izinler")));
}

QCoro::Task<ApiResponse> KresPersonelApiService::departmanListesi(int kurumId)
{
    return ApiBase::get(kayitYolu(kurumId, QStringLiteral("departman_liste")));
}

QCoro::Task<ApiResponse> KresPersonelApiService::pozisyonListesi(int kurumId)
{
    return ApiBase::get(kayitYolu(kurumId, QStringLiteral("pozisyon_liste")));
}

// --- register changes -----------------------------------------------------------------------

QCoro::Task<ApiResponse> KresPersonelApiService::personelEkle(boost::json::object fields)
{
    // The rename comes before the action is added; personelGuncelle does the same, so adding and
    // updating send the address under one name.
    return kayitPost(epostaDuzelt(std::move(fields)), "ekle");
}

QCoro::Task<ApiResponse> KresPersonelApiService::personelGuncelle(boost::json::object fields)
{
    return kayitPost(epostaDuzelt(std::move(fields)), "guncelle");
}

// The row id comes first and kurumId second, the reverse of the module methods. Both are int, so
// swapped arguments still compile.
QCoro::Task<ApiResponse> KresPersonelApiService::personelSil(int id, int kurumId)
{
    return ApiBase::post(kKayit, Keys().put("action", "sil").put("id", id).put("kurum_id", kurumId));
}

QCoro::Task<ApiResponse> KresPersonelApiService::personelIzinEkle(boost::json::object fields)
{
    return kayitPost(std::move(fields), "izin_ekle");
}

QCoro::Task<ApiResponse> KresPersonelApiService::personelIzinGuncelle(boost::json::object fields)
{
    return kayitPost(std::move(fields), "izin_guncelle");
}

QCoro::Task<ApiResponse> KresPersonelApiService::personelIzinDurum(boost::json::object fields)
{
    return kayitPost(std::move(fields), "izin_durum");
}

QCoro::Task<ApiResponse> KresPersonelApiService::personelIzinSil(int id, int kurumId)
{
    return ApiBase::post(kKayit, Keys().put("action", "izin_sil").put("kurum_id", kurumId).put("id", id));
}

QCoro::Task<ApiResponse> KresPersonelApiService::departmanEkle(QString ad, int kurumId)
{
    return ApiBase::post(kKayit, Keys().put("action", "departman_ekle").put("kurum_id", kurumId).put("ad", ad));
}

// A department is addressed by its text kod, whereas positions and leave entries are deleted by
// numeric id.
QCoro::Task<ApiResponse> KresPersonelApiService::departmanSil(QString kod, int kurumId)
{
    return ApiBase::post(kKayit, Keys().put("action", "departman_sil").put("kurum_id", kurumId).put("kod", kod));
}

// kurumId stands between the two strings, and departman comes before pozisyon; exchanging the
// strings would compile and file the names under each other's key.
QCoro::Task<ApiResponse> KresPersonelApiService::pozisyonEkle(QString departman, int kurumId, QString pozisyon)
{
    return ApiBase::post(kKayit, Keys()
                                     .put("action", "pozisyon_ekle")
                                     .put("kurum_id", kurumId)
                                     .put("departman", departman)
                                     .put("pozisyon", pozisyon));
}

QCoro::Task<ApiResponse> KresPersonelApiService::pozisyonSil(int id, int kurumId)
{
    return ApiBase::post(kKayit, Keys().put("action", "pozisyon_sil").put("kurum_id", kurumId).put("id", id));
}

// --- module reads ---------------------------------------------------------------------------

#define ZD_MODUL_GET(method, action)                                                            \
    QCoro::Task<ApiResponse> KresPersonelApiService::method(int kurumId)                        \
    {                                                                                           \
        return modulGet(QStringLiteral(action), kurumId);                                       \
    }

// Each line expands to a whole method definition, hence no semicolons. The action must be a string
// literal, because QStringLiteral works on the literal itself. Method and action names differ in
// places, as with personelNotListesi and "not_liste", so search for both. A new entry also needs
// its declaration in the class.
ZD_MODUL_GET(personelBelgeListesi, "belge_liste")
ZD_MODUL_GET(cikarmaListesi, "cikarma_liste")
ZD_MODUL_GET(cikarmaIstatistik, "cikarma_istatistik")
ZD_MODUL_GET(onboardingListesi, "onboarding_liste")
ZD_MODUL_GET(mesaiListesi, "mesai_liste")
ZD_MODUL_GET(mesaiBugunTum, "mesai_bugun_tum")
ZD_MODUL_GET(vardiyaListesi, "vardiya_liste")
ZD_MODUL_GET(maasAyarListesi, "maas_ayar_liste")
ZD_MODUL_GET(sigortaListesi, "sigorta_liste")
ZD_MODUL_GET(performansListesi, "performans_liste")
ZD_MODUL_GET(sozlesmeListesi, "sozlesme_liste")
ZD_MODUL_GET(sertifikaListesi, "sertifika_liste")
ZD_MODUL_GET(atamaListesi, "atama_liste")
ZD_MODUL_GET(egitimKatalogu, "egitim_katalog")
ZD_MODUL_GET(talepListesi, "talep_liste")
ZD_MODUL_GET(bildirimListesi, "bildirim_liste")
ZD_MODUL_GET(personelNotListesi, "not_liste")
ZD_MODUL_GET(organizasyonAgaci, "organizasyon_agaci")
ZD_MODUL_GET(kadroDurumu, "kadro_durumu")
ZD_MODUL_GET(personelAnalitik, "analitik")
#undef ZD_MODUL_GET

QCoro::Task<ApiResponse> KresPersonelApiService::tazminatHesapla(int kurumId, int personelId)
{
    // The extra values are put as text, while modulGet puts kurum_id as a number.
    return modulGet(QStringLiteral("tazminat_hesapla"), kurumId,
                    Keys().put("personel_id", QString::number(personelId)));
}

QCoro::Task<ApiResponse> KresPersonelApiService::mesaiAylikTum(int kurumId, int yil, int ay)
{
    // mesaiAylikTum(7, 2024, 3) asks for action mesai_aylik_tum with kurum_id 7, yil "2024" and ay
    // "3"; the month is written without a leading zero.
    return modulGet(QStringLiteral("mesai_aylik_tum"), kurumId,
                    Keys().put("yil", QString::number(yil)).put("ay", QString::number(ay)));
}

QCoro::Task<ApiResponse> KresPersonelApiService::bordroListesi(int kurumId, int yil, int ay)
{
    return modulGet(QStringLiteral("bordro_liste"), kurumId,
                    Keys().put("yil", QString::number(yil)).put("ay", QString::number(ay)));
}

// --- module changes -------------------------------------------------------------------------

#define ZD_MODUL_MAP(method, action)                                                            \
    QCoro::Task<ApiResponse> KresPersonelApiService::method(int kurumId, boost::json::object fields) \
    {                                                                                           \
        return modulPost(QStringLiteral(action), kurumId, std::move(fields));                   \
    }
// The third argument is the body key for the id, so one macro covers both row ids and staff ids.
#define ZD_MODUL_ID(method, action, key)                                                        \
    QCoro::Task<ApiResponse> KresPersonelApiService::method(int kurumId, int id)                \
    {                                                                                           \
        return modulPostId(QStringLiteral(action), kurumId, key, id);                           \
    }

// MAP entries forward the caller's fields, ID entries send a single number. mesaiGiris, mesaiCikis
// and personelAktifPasif take a staff member's id under "personel_id"; the other ID entries take a
// row id under "id". So mesaiGiris(7, 42) posts personel_id 42, action mesai_giris and kurum_id 7.
ZD_MODUL_MAP(personelBelgeEkle, "belge_ekle")
ZD_MODUL_ID(personelBelgeSil, "belge_sil", "id")
ZD_MODUL_MAP(personelCikar, "cikar")
ZD_MODUL_ID(cikarmaAktifeAl, "aktife_al", "id")
ZD_MODUL_MAP(onboardingBaslat, "onboarding_baslat")
ZD_MODUL_MAP(personelBordroOlustur, "bordro_olustur")
ZD_MODUL_ID(bordroOdendi, "bordro_odendi", "id")
ZD_MODUL_MAP(maasAyarKaydet, "maas_ayar_kaydet")
ZD_MODUL_ID(mesaiGiris, "mesai_giris", "personel_id")
ZD_MODUL_ID(mesaiCikis, "mesai_cikis", "personel_id")
ZD_MODUL_MAP(vardiyaEkle, "vardiya_ekle")
ZD_MODUL_ID(vardiyaSil, "vardiya_sil", "id")
ZD_MODUL_MAP(sigortaKaydet, "sigorta_kaydet")
ZD_MODUL_MAP(performansEkle, "performans_ekle")
ZD_MODUL_ID(performansSil, "performans_sil", "id")
ZD_MODUL_MAP(egitimEkle, "egitim_ekle")
ZD_MODUL_ID(egitimSil, "egitim_sil", "id")
ZD_MODUL_ID(sertifikaSil, "sertifika_sil", "id")
ZD_MODUL_MAP(atamaEkle, "atama_ekle")
ZD_MODUL_ID(atamaTamamla, "atama_tamamla", "id")
ZD_MODUL_MAP(personelSozlesmeEkle, "sozlesme_ekle")
ZD_MODUL_ID(sozlesmeFeshet, "sozlesme_feshet", "id")
ZD_MODUL_MAP(personelNotEkle, "not_ekle")
ZD_MODUL_MAP(talepEkle, "talep_ekle")
ZD_MODUL_ID(bildirimOkundu, "bildirim_okundu", "id")
ZD_MODUL_ID(personelAktifPasif, "aktif_pasif", "personel_id")
#undef ZD_MODUL_MAP
#undef ZD_MODUL_ID

QCoro::Task<ApiResponse> KresPersonelApiService::cikarmaKaliciSil(int kurumId, int id, QString onay)
{
    // onay is forwarded as given; nothing on this side compares it with an expected text.
    return modulPost(QStringLiteral("kalici_sil"), kurumId, Keys().put("id", id).put("onay", onay));
}

QCoro::Task<ApiResponse> KresPersonelApiService::onboardingGorevTamamla(int kurumId, int id, int gorevIndex)
{
    // The index goes out without any offset, so the caller and the backend have to count tasks
    // from the same start.
    return modulPost(QStringLiteral("onboarding_gorev"), kurumId, Keys().put("id", id).put("gorev_index", gorevIndex));
}

QCoro::Task<ApiResponse> KresPersonelApiService::talepCevapla(int kurumId, int id, QString cevap, QString durum)
{
    // The reply and the new durum travel in one request, so there is no second call to keep in
    // step with the first.
    return modulPost(QStringLiteral("talep_cevapla"), kurumId,
                     Keys().put("id", id).put("cevap", cevap).put("durum", durum).put("cevaplayan", "Yönetim"));
}

// --- photo ----------------------------------------------------------------------------------

QCoro::Task<ApiResponse> KresPersonelApiService::personelFotoYukle(QString filePath, int kurumId, int personelId)
{
    // filePath is held by value in the coroutine, so it stays valid while the upload is suspended.
    const ApiResponse yanit =
        co_await ApiBase::upload(kFoto, QString::fromUtf8("file"), filePath, fotoAlanlari(kurumId, personelId));
    // A failed upload is passed on whole, keeping the backend's own message and status code.
    if (!yanit.success)
        co_return yanit;

    const boost::json::object data = yanit.dataMap();
    const QString adres = fotoAdresi(data);

    ApiResponse sonuc;
    // An upload that succeeded without a usable address does not count as a success: only the
    // message is filled in, and the upload's data and status code are not carried over.
    if (adres.isEmpty()) {
        sonuc.message = QString::fromUtf8("Yükleme yanıtında URL yok");
        co_return sonuc;
    }
    Keys yeni;
    // foto_url is put before the copy so that it leads the data. {"foto_url": null, "url":
    // "p/1.jpg", "id": 4} comes out as {"foto_url": "p/1.jpg", "url": "p/1.jpg", "id": 4}.
    yeni.put("foto_url", adres);
    for (const auto &kv : data) {
        // The address found above stands when the answer's own foto_url is null.
        if (kv.key() == "foto_url" && kv.value().is_null())
            continue;
        yeni.put(kv.key(), kv.value());
    }
    sonuc.success = true;
    sonuc.message = QString::fromUtf8("Fotoğraf güncellendi");
    sonuc.data = yeni.take();
    sonuc.statusCode = yanit.statusCode;
    co_return sonuc;
}
