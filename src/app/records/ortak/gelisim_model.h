/*
 * Holds one report as a value object: fromJson fills it, and afterwards the public interface only
 * reads it or makes changed copies. Approval is not a separate flag but follows from the stamp
 * text, so replacing the stamp in a copy also changes what veliOnayladi answers. Copies share no
 * changeable state with their source.
 */
#pragma once
// A development report of one child for one term.
#include <QDateTime>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

class GelisimRapor {
public:
    // Leaves the ids at 0, the date invalid, the plain texts empty and the optionals without a
    // value.
    GelisimRapor() = default;
    static GelisimRapor fromJson(const boost::json::object &json);
    // A copy with the parent's approval stamp replaced (none withdraws it).
    GelisimRapor copyWith(const std::optional<QString> &veliOnayTarihi) const;

    qint64 id() const { return _id; }
    qint64 cocukId() const { return _cocukId; }
    qint64 paylasanId() const { return _paylasanId; }
    const QDateTime &tarih() const { return _tarih; }
    // Optional getters of text return a reference into the report, so the report must outlive its
    // use.
    const std::optional<QString> &donem() const { return _donem; }
    const QString &baslik() const { return _baslik; }
    // The area values may be absent; callers must test them before dereferencing.
    std::optional<qint64> dil() const { return _dil; }
    std::optional<qint64> sosyal() const { return _sosyal; }
    std::optional<qint64> motor() const { return _motor; }
    std::optional<qint64> bilissel() const { return _bilissel; }
    std::optional<qint64> ozbakim() const { return _ozbakim; }
    const std::optional<QString> &genelYorum() const { return _genelYorum; }
    const std::optional<QString> &oneriler() const { return _oneriler; }
    // Kept as sent; the page that opens it makes it absolute.
    const std::optional<QString> &pdfUrl() const { return _pdfUrl; }
    const std::optional<QString> &cocukAd() const { return _cocukAd; }
    const std::optional<QString> &cocukSoyad() const { return _cocukSoyad; }
    const std::optional<QString> &paylasanAd() const { return _paylasanAd; }
    const std::optional<QString> &paylasanSoyad() const { return _paylasanSoyad; }
    const std::optional<QString> &veliOnayTarihi() const { return _veliOnayTarihi; }

    QString paylasanFullName() const;
    QString cocukFullName() const;
    // Both no stamp and an empty one count as not approved; other text is not checked for being a
    // date.
    bool veliOnayladi() const { return _veliOnayTarihi && !_veliOnayTarihi->isEmpty(); }
    // A copy with another confirmation time (shown before the backend confirms it).
    GelisimRapor copyWithOnay(std::optional<QString> veliOnayTarihi) const
    {
        // The source is const and stays as it was. The parameter is taken by value, so it can be
        // moved into the copy; an empty optional clears the approval.
        GelisimRapor r = *this;
        r._veliOnayTarihi = std::move(veliOnayTarihi);
        return r;
    }

private:
    qint64 _id = 0;
    qint64 _cocukId = 0;
    qint64 _paylasanId = 0;
    QDateTime _tarih;
    std::optional<QString> _donem;
    QString _baslik;
    // No value means the area has none; 0 would be a real value.
    std::optional<qint64> _dil;
    std::optional<qint64> _sosyal;
    std::optional<qint64> _motor;
    std::optional<qint64> _bilissel;
    std::optional<qint64> _ozbakim;
    std::optional<QString> _genelYorum;
    std::optional<QString> _oneriler;
    std::optional<QString> _pdfUrl;
    std::optional<QString> _cocukAd;
    std::optional<QString> _cocukSoyad;
    std::optional<QString> _paylasanAd;
    std::optional<QString> _paylasanSoyad;
    std::optional<QString> _veliOnayTarihi;
};
