#pragma once
// A nursery's application to join the platform.
#include <QDateTime>
#include <QString>
#include <boost/json/object.hpp>

#include <array>
#include <optional>

// The state of an application; an unknown code is `beklemede`.
enum class KresBasvuruDurum { beklemede, onaylandi, reddedildi };

inline constexpr std::array<KresBasvuruDurum, 3> kresBasvuruDurumlari = {
    KresBasvuruDurum::beklemede, KresBasvuruDurum::onaylandi, KresBasvuruDurum::reddedildi,
};

KresBasvuruDurum kresBasvuruDurumFromKod(QStringView kod);
QString kod(KresBasvuruDurum durum);
QString debugText(KresBasvuruDurum durum);

class KresBasvuru {
public:
    KresBasvuru() = default;
    static KresBasvuru fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    const QString &kresAdi() const { return _kresAdi; }
    const QString &yetkiliAdi() const { return _yetkiliAdi; }
    const QString &email() const { return _email; }
    const QString &telefon() const { return _telefon; }
    const QString &sehir() const { return _sehir; }
    const QString &ilce() const { return _ilce; }
    const QDateTime &ilkKayitTarihi() const { return _ilkKayitTarihi; }
    // Whether the answer carried a readable sign-up time (otherwise ilkKayitTarihi is the
    // moment the record was read, which no page may show as the sign-up date).
    bool ilkKayitTarihiVar() const { return _ilkKayitTarihiVar; }
    KresBasvuruDurum durum() const { return _durum; }
    const std::optional<QString> &redNedeni() const { return _redNedeni; }

private:
    qint64 _id = 0;
    QString _kresAdi;
    QString _yetkiliAdi;
    QString _email;
    QString _telefon;
    QString _sehir;
    QString _ilce;
    QDateTime _ilkKayitTarihi;
    bool _ilkKayitTarihiVar = false;
    KresBasvuruDurum _durum = KresBasvuruDurum::beklemede;
    std::optional<QString> _redNedeni;
};
