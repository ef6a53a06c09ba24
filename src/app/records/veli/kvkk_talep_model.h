#pragma once
// A personal-data deletion request as the parent who made or sees it. The administrators
// have their own form with the same class name (admin::KvkkTalep).
#include <QDateTime>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

namespace veli {

class KvkkTalep {
public:
    KvkkTalep() = default;
    static KvkkTalep fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    const QString &cocukAdSoyad() const { return _cocukAdSoyad; }
    // Trimmed; none when only blanks were sent.
    const std::optional<QString> &gerekce() const { return _gerekce; }
    const QString &durum() const { return _durum; }   // "beklemede", "tamamlandi", "iptal"
    const std::optional<QDateTime> &olusturmaTarihi() const { return _olusturmaTarihi; }
    bool benim() const { return _benim; }

    bool beklemede() const { return _durum == QLatin1String("beklemede"); }
    // Only the parent's own pending request can be withdrawn.
    bool iptalEdilebilir() const { return _benim && beklemede(); }

private:
    qint64 _id = 0;
    QString _cocukAdSoyad;
    std::optional<QString> _gerekce;
    QString _durum;
    std::optional<QDateTime> _olusturmaTarihi;
    bool _benim = false;
};

} // namespace veli
