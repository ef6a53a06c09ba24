#pragma once
// Every path, action and key of the messaging endpoint. Reads go as GET with `action` in the
// query, writes as POST with a JSON body; every failure becomes the operation's failure value
// (empty list, 0, false or none), never an exception. Static members only.
#include "app/services/network/upload_service.h"
#include "app/records/mesajlasma/mesajlasma_models.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <optional>

class MesajlasmaApiService {
public:
    MesajlasmaApiService() = delete;

    static constexpr const char *kPath = "ortak/mesajlasma.php";

    // Reads. The *Sonuc forms give the rows, or none when the request failed, for callers that
    // must tell a failed read from an empty one; the others give an empty list then.
    static QCoro::Task<std::optional<boost::json::array>> sohbetlerSonuc(qint64 kullaniciId, QString rol,
                                                                         std::optional<QString> since = {});
    static QCoro::Task<std::optional<boost::json::array>> mesajlarSonuc(qint64 kullaniciId, QString rol, qint64 sohbetId, int limit,
                                                                        std::optional<qint64> sinceId = {});
    static QCoro::Task<boost::json::array> sohbetlerRaw(qint64 kullaniciId, QString rol, std::optional<QString> since = {});
    static QCoro::Task<boost::json::array> mesajlarRaw(qint64 kullaniciId, QString rol, qint64 sohbetId, int limit,
                                                       std::optional<qint64> sinceId = {});
    static QCoro::Task<boost::json::array> typingStatus(qint64 kullaniciId, QString rol, qint64 sohbetId);
    static QCoro::Task<qint64> okunmamisSayisi(qint64 kullaniciId, QString rol);
    // The answer of a person search, or absent when the request failed.
    static QCoro::Task<std::optional<QList<MesajKullanici>>> kisiAraSonuc(qint64 kullaniciId, QString rol, QString sorgu = {},
                                                                          std::optional<qint64> kurumId = {},
                                                                          QStringList roller = {});
    static QCoro::Task<QList<MesajKullanici>> kisiAra(qint64 kullaniciId, QString rol, QString sorgu = {},
                                                      std::optional<qint64> kurumId = {}, QStringList roller = {});
    static QCoro::Task<std::optional<boost::json::array>> mesajAraSonuc(qint64 kullaniciId, QString rol, qint64 sohbetId, QString sorgu);

    // Writes.
    struct Gonderim {
        MesajTipi tip = MesajTipi::metin;
        std::optional<QString> icerik;
        std::optional<QString> dosyaUrl;
        std::optional<QString> dosyaAdi;
        std::optional<qint64> dosyaBoyut;
        std::optional<qint64> sesSureSn;
    };
    static QCoro::Task<std::optional<Mesaj>> mesajGonder(qint64 kullaniciId, QString rol, qint64 sohbetId, Gonderim g);
    static QCoro::Task<bool> okunduIsaretle(qint64 kullaniciId, QString rol, qint64 sohbetId, std::optional<qint64> sonMesajId = {});
    static QCoro::Task<std::optional<qint64>> sohbetBaslat(qint64 hedefId, QString hedefRol, qint64 kullaniciId, QString rol);
    static QCoro::Task<std::optional<qint64>> grupOlustur(QString baslik, qint64 kullaniciId, QString rol, QList<MesajKullanici> uyeler);
    static QCoro::Task<bool> typingSet(qint64 kullaniciId, QString rol, qint64 sohbetId);
    static QCoro::Task<bool> mesajSil(qint64 kullaniciId, qint64 mesajId, QString rol);
    static QCoro::Task<bool> sohbetSil(qint64 kullaniciId, QString rol, qint64 sohbetId);

    // The upload of an attachment: {dosya_url, dosya_adi, dosya_boyut, mime, kategori} as the
    // answer gives them, or none.
    static QCoro::Task<std::optional<boost::json::object>> medyaYukle(QString dosyaYolu, qint64 kullaniciId,
                                                                      UploadService::Progress onProgress, QString rol,
                                                                      qint64 sohbetId, QString tip);

    // The rows of a list answer: the objects of `data` when it is an array.
    static boost::json::array _rows(const boost::json::value &data);
    // A whole number as the records read it, for answers' ids and counts.
    static std::optional<qint64> _whole(const boost::json::value *v);
};
