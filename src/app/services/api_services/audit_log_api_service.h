#pragma once
// The audit log as the platform administrators read it (200 rows), as records.
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <array>
#include <optional>

// The kind of a logged operation, derived from its action code; it has no wire code.
enum class AuditKategori {
    silme,
    ekleme,
    guncelleme,
    giris,
    diger,
};

inline constexpr std::array<AuditKategori, 5> auditKategorileri = {
    AuditKategori::silme, AuditKategori::ekleme, AuditKategori::guncelleme, AuditKategori::giris,
    AuditKategori::diger,
};

// The first that holds, on the lower-cased action: "sil"/"delete", "ekle"/"create"/"insert",
// "update"/"guncelle", "login"/"giris", otherwise `diger`.
AuditKategori auditKategorisi(QStringView aksiyon);
// "AuditKategori.silme", for diagnostics.
QString debugText(AuditKategori kategori);

// One row of the audit log.
class AuditKayit {
public:
    AuditKayit() = default;
    static AuditKayit fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    const QDateTime &olusturmaTarihi() const { return _olusturmaTarihi; }
    // Whether the answer carried a readable time (otherwise olusturmaTarihi is the moment the
    // record was read, which no page may show as the record's time).
    bool olusturmaTarihiVar() const { return _olusturmaTarihiVar; }
    const QString &kullaniciRol() const { return _kullaniciRol; }
    qint64 kullaniciId() const { return _kullaniciId; }
    const std::optional<QString> &kullaniciAd() const { return _kullaniciAd; }
    const std::optional<qint64> &kresId() const { return _kresId; }
    const QString &aksiyon() const { return _aksiyon; }
    const QString &hedefTablo() const { return _hedefTablo; }
    const std::optional<qint64> &hedefId() const { return _hedefId; }
    const std::optional<boost::json::object> &detay() const { return _detay; }
    const std::optional<QString> &ip() const { return _ip; }

    // The category derived from the action code.
    AuditKategori kategori() const;
    // The detail as one line of text; none without a detail.
    std::optional<QString> detayMetni() const;
    // A value as that text: objects as {key: value, ...}, lists as [a, b], texts unquoted,
    // null as "null".
    static QString detayMetni(const boost::json::value &value);

private:
    qint64 _id = 0;
    QDateTime _olusturmaTarihi;
    bool _olusturmaTarihiVar = false;
    QString _kullaniciRol;
    qint64 _kullaniciId = 0;
    std::optional<QString> _kullaniciAd;
    std::optional<qint64> _kresId;
    QString _aksiyon;
    QString _hedefTablo;
    std::optional<qint64> _hedefId;
    std::optional<boost::json::object> _detay;
    std::optional<QString> _ip;
};

// What the administrators' audit page gets: the rows, or the error text.
struct AuditListeSonucu {
    QString hata;
    QList<AuditKayit> liste;
    bool ok = false;
    qint64 toplam = 0;
};

class AuditLogApiService {
public:
    AuditLogApiService() = delete;

    // `aksiyon` is sent when not empty, the days when given.
    static QCoro::Task<ApiResponse> listeIste(QString aksiyon = {}, std::optional<QDate> tarihBaslangic = {},
                                              std::optional<QDate> tarihBitis = {});
    // The answer read: a failure gives the server's message or "Kayıtlar alınamadı"; a row or
    // total of the wrong kind throws ModelHatasi. Touches nothing shared, so a worker may read a
    // long answer.
    static AuditListeSonucu oku(const ApiResponse &cevap);
};
