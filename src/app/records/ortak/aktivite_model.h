/*
 * Holds one activity together with the state of its consent as a plain value type. The fields are
 * private and are filled by fromJson; copyWith then derives a record with a new decision from an
 * existing one. Text and date accessors return references into the object, so a caller that
 * outlives the record has to copy them.
 */
#pragma once
// An activity that needs the parent's consent, as seen for one child.
#include <QDateTime>
#include <QString>
#include <boost/json/object.hpp>

#include <array>
#include <optional>

// The parent's answer to an activity; an unknown code is `beklemede`. Pages send the same codes.
enum class AktiviteIzinDurum { beklemede, onaylandi, reddedildi };

// Lists the members in declaration order for loops over them. A new member has to be added here
// and, at the same position, in the code and name tables of the implementation.
inline constexpr std::array<AktiviteIzinDurum, 3> aktiviteIzinDurumlari = {
    AktiviteIzinDurum::beklemede, AktiviteIzinDurum::onaylandi, AktiviteIzinDurum::reddedildi,
};

AktiviteIzinDurum aktiviteIzinDurumFromKod(QStringView kod);
QString kod(AktiviteIzinDurum durum);
QString debugText(AktiviteIzinDurum durum);

class AktiviteModel {
public:
    // Leaves the ids at 0, the date invalid and the status at beklemede.
    AktiviteModel() = default;
    static AktiviteModel fromJson(const boost::json::object &json);
    // A copy with the consent status and the time of the decision replaced.
    AktiviteModel copyWith(AktiviteIzinDurum izinDurum, const std::optional<QDateTime> &kararTarihi) const;

    qint64 id() const { return _id; }
    qint64 kresId() const { return _kresId; }
    std::optional<qint64> sinifId() const { return _sinifId; }
    const QString &ad() const { return _ad; }
    const std::optional<QString> &aciklama() const { return _aciklama; }
    const QDateTime &tarih() const { return _tarih; }
    const std::optional<QString> &saat() const { return _saat; }
    const std::optional<QString> &konum() const { return _konum; }
    std::optional<double> ucret() const { return _ucret; }
    const std::optional<QDateTime> &sonOnayTarihi() const { return _sonOnayTarihi; }
    std::optional<qint64> izinId() const { return _izinId; }
    AktiviteIzinDurum izinDurum() const { return _izinDurum; }
    const std::optional<QString> &notMetni() const { return _notMetni; }
    const std::optional<QDateTime> &kararTarihi() const { return _kararTarihi; }

    // Derived from the stored time on each call; saat() still gives the full text.
    std::optional<QString> saatKisa() const;

private:
    qint64 _id = 0;
    qint64 _kresId = 0;
    std::optional<qint64> _sinifId;
    QString _ad;
    std::optional<QString> _aciklama;
    QDateTime _tarih;
    std::optional<QString> _saat;
    std::optional<QString> _konum;
    // None is distinct from a fee of 0.0.
    std::optional<double> _ucret;
    std::optional<QDateTime> _sonOnayTarihi;
    // Can be none while the status still has a value, because the status falls back to beklemede.
    std::optional<qint64> _izinId;
    AktiviteIzinDurum _izinDurum = AktiviteIzinDurum::beklemede;
    std::optional<QString> _notMetni;
    std::optional<QDateTime> _kararTarihi;
};
