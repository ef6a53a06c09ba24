#pragma once
// A request to delete a child's personal data, in the administrators' form. The parent's
// page has its own form with the same class name (veli::KvkkTalep).
#include <QDateTime>
#include <QString>
#include <boost/json/object.hpp>

#include <array>
#include <optional>

// The state of a request, in the order the administrators' filters offer them; an unknown
// code is `beklemede`.
enum class KvkkDurum { beklemede, tamamlandi, iptal };

inline constexpr std::array<KvkkDurum, 3> kvkkDurumlari = {KvkkDurum::beklemede, KvkkDurum::tamamlandi,
                                                            KvkkDurum::iptal};

KvkkDurum kvkkDurumFromKod(QStringView kod);
QString kod(KvkkDurum durum);
QString etiket(KvkkDurum durum);   // "Beklemede", "Tamamlandı", "İptal"
QString debugText(KvkkDurum durum);

namespace admin {

class KvkkTalep {
public:
    KvkkTalep() = default;
    static KvkkTalep fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    const QString &talepEdenRol() const { return _talepEdenRol; }
    const std::optional<QString> &gerekce() const { return _gerekce; }
    KvkkDurum durum() const { return _durum; }
    const QDateTime &olusturmaTarihi() const { return _olusturmaTarihi; }
    const QString &cocukAd() const { return _cocukAd; }
    const QString &cocukSoyad() const { return _cocukSoyad; }
    bool cocukAktif() const { return _cocukAktif; }

    QString cocukAdSoyad() const;

private:
    qint64 _id = 0;
    QString _talepEdenRol;
    std::optional<QString> _gerekce;
    KvkkDurum _durum = KvkkDurum::beklemede;
    QDateTime _olusturmaTarihi;
    QString _cocukAd;
    QString _cocukSoyad;
    bool _cocukAktif = false;
};

} // namespace admin
