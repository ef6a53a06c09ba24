#pragma once
// The nursery's staff backend: the register (staff, leave, departments, positions), the HR
// modules and the staff photo upload. `kurumId` is the signed-in management user's kresId.
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

class KresPersonelApiService {
public:
    KresPersonelApiService() = delete;

    // Register reads: the query is spelled into the path.
    // `since` (the staff cache's stamp) is sent only when given and not empty.
    static QCoro::Task<ApiResponse> personelListesi(int kurumId, std::optional<QString> since = {});
    static QCoro::Task<ApiResponse> personelDetay(int kurumId, int id);
    static QCoro::Task<ApiResponse> personelIzinleri(int kurumId);
    static QCoro::Task<ApiResponse> departmanListesi(int kurumId);
    static QCoro::Task<ApiResponse> pozisyonListesi(int kurumId);

    // Register changes. The maps carry their own kurum_id (and id where they change a row);
    // an "eposta" without "email" travels as "email".
    static QCoro::Task<ApiResponse> personelEkle(boost::json::object fields);
    static QCoro::Task<ApiResponse> personelGuncelle(boost::json::object fields);
    static QCoro::Task<ApiResponse> personelSil(int id, int kurumId);
    static QCoro::Task<ApiResponse> personelIzinEkle(boost::json::object fields);
    static QCoro::Task<ApiResponse> personelIzinGuncelle(boost::json::object fields);
    static QCoro::Task<ApiResponse> personelIzinDurum(boost::json::object fields);
    static QCoro::Task<ApiResponse> personelIzinSil(int id, int kurumId);
    static QCoro::Task<ApiResponse> departmanEkle(QString ad, int kurumId);
    static QCoro::Task<ApiResponse> departmanSil(QString kod, int kurumId);
    static QCoro::Task<ApiResponse> pozisyonEkle(QString departman, int kurumId, QString pozisyon);
    static QCoro::Task<ApiResponse> pozisyonSil(int id, int kurumId);

    // HR module reads.
    static QCoro::Task<ApiResponse> personelBelgeListesi(int kurumId);
    static QCoro::Task<ApiResponse> cikarmaListesi(int kurumId);
    static QCoro::Task<ApiResponse> cikarmaIstatistik(int kurumId);
    static QCoro::Task<ApiResponse> tazminatHesapla(int kurumId, int personelId);
    static QCoro::Task<ApiResponse> onboardingListesi(int kurumId);
    static QCoro::Task<ApiResponse> mesaiListesi(int kurumId);
    static QCoro::Task<ApiResponse> mesaiBugunTum(int kurumId);
    static QCoro::Task<ApiResponse> mesaiAylikTum(int kurumId, int yil, int ay);
    static QCoro::Task<ApiResponse> vardiyaListesi(int kurumId);
    static QCoro::Task<ApiResponse> maasAyarListesi(int kurumId);
    static QCoro::Task<ApiResponse> bordroListesi(int kurumId, int yil, int ay);
    static QCoro::Task<ApiResponse> sigortaListesi(int kurumId);
    static QCoro::Task<ApiResponse> performansListesi(int kurumId);
    static QCoro::Task<ApiResponse> sozlesmeListesi(int kurumId);
    static QCoro::Task<ApiResponse> sertifikaListesi(int kurumId);
    static QCoro::Task<ApiResponse> atamaListesi(int kurumId);
    static QCoro::Task<ApiResponse> egitimKatalogu(int kurumId);
    static QCoro::Task<ApiResponse> talepListesi(int kurumId);
    static QCoro::Task<ApiResponse> bildirimListesi(int kurumId);
    static QCoro::Task<ApiResponse> personelNotListesi(int kurumId);
    static QCoro::Task<ApiResponse> organizasyonAgaci(int kurumId);
    static QCoro::Task<ApiResponse> kadroDurumu(int kurumId);
    static QCoro::Task<ApiResponse> personelAnalitik(int kurumId);

    // HR module changes: the row's keys (or the caller's map), then action and kurum_id,
    // which win over same-named keys of the caller.
    static QCoro::Task<ApiResponse> personelBelgeEkle(int kurumId, boost::json::object fields);
    static QCoro::Task<ApiResponse> personelBelgeSil(int kurumId, int id);
    static QCoro::Task<ApiResponse> personelCikar(int kurumId, boost::json::object fields);
    static QCoro::Task<ApiResponse> cikarmaAktifeAl(int kurumId, int id);
    static QCoro::Task<ApiResponse> cikarmaKaliciSil(int kurumId, int id, QString onay);
    static QCoro::Task<ApiResponse> onboardingBaslat(int kurumId, boost::json::object fields);
    static QCoro::Task<ApiResponse> onboardingGorevTamamla(int kurumId, int id, int gorevIndex);
    static QCoro::Task<ApiResponse> personelBordroOlustur(int kurumId, boost::json::object fields);
    static QCoro::Task<ApiResponse> bordroOdendi(int kurumId, int id);
    static QCoro::Task<ApiResponse> maasAyarKaydet(int kurumId, boost::json::object fields);
    static QCoro::Task<ApiResponse> mesaiGiris(int kurumId, int personelId);
    static QCoro::Task<ApiResponse> mesaiCikis(int kurumId, int personelId);
    static QCoro::Task<ApiResponse> vardiyaEkle(int kurumId, boost::json::object fields);
    static QCoro::Task<ApiResponse> vardiyaSil(int kurumId, int id);
    static QCoro::Task<ApiResponse> sigortaKaydet(int kurumId, boost::json::object fields);
    static QCoro::Task<ApiResponse> performansEkle(int kurumId, boost::json::object fields);
    static QCoro::Task<ApiResponse> performansSil(int kurumId, int id);
    static QCoro::Task<ApiResponse> egitimEkle(int kurumId, boost::json::object fields);
    static QCoro::Task<ApiResponse> egitimSil(int kurumId, int id);
    static QCoro::Task<ApiResponse> sertifikaSil(int kurumId, int id);
    static QCoro::Task<ApiResponse> atamaEkle(int kurumId, boost::json::object fields);
    static QCoro::Task<ApiResponse> atamaTamamla(int kurumId, int id);
    static QCoro::Task<ApiResponse> personelSozlesmeEkle(int kurumId, boost::json::object fields);
    static QCoro::Task<ApiResponse> sozlesmeFeshet(int kurumId, int id);
    static QCoro::Task<ApiResponse> personelNotEkle(int kurumId, boost::json::object fields);
    static QCoro::Task<ApiResponse> talepEkle(int kurumId, boost::json::object fields);
    // Always answered as "Yönetim", whoever is signed in.
    static QCoro::Task<ApiResponse> talepCevapla(int kurumId, int id, QString cevap, QString durum);
    static QCoro::Task<ApiResponse> bildirimOkundu(int kurumId, int id);
    // The backend answers the new state in data "yeni_durum" and "portal_aktif".
    static QCoro::Task<ApiResponse> personelAktifPasif(int kurumId, int personelId);

    // Uploads a staff member's photo. On success the data starts with "foto_url" (taken from
    // the answer's foto_url, url or file_url) and the message is "Fotoğraf güncellendi".
    static QCoro::Task<ApiResponse> personelFotoYukle(QString filePath, int kurumId, int personelId);
};
