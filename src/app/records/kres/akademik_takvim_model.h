#pragma once
// An entry of the academic calendar in the nursery management's form: numbers must be JSON
// integers, and the record works out its own colour, icon and day coverage. The parent's and
// teacher's pages use the lenient shared form (ortak::AkademikOlay).
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

namespace kres {

class AkademikOlay {
public:
    AkademikOlay() = default;
    static AkademikOlay fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    const QString &baslik() const { return _baslik; }
    const std::optional<QString> &aciklama() const { return _aciklama; }
    const QDateTime &baslangic() const { return _baslangic; }
    const std::optional<QDateTime> &bitis() const { return _bitis; }   // none: a one-day entry
    const QString &tip() const { return _tip; }
    const std::optional<QString> &renkKodu() const { return _renkKodu; }
    bool tumGun() const { return _tumGun; }
    const std::optional<QString> &baslangicSaati() const { return _baslangicSaati; }
    const std::optional<QString> &bitisSaati() const { return _bitisSaati; }

    QString tipEtiket() const;
    // The colour of `renkKodu` ("#RRGGBB", alpha digits ignored), else the type's colour; opaque.
    QColor renk() const;
    // The name of the type's glyph in the outline icon font: "umbrella" (holiday),
    // "calendar-days" (term), "graduation-cap" (no classes), "bus" (trip), "clipboard-list"
    // (exam), "users" (meeting), "party-popper" (event), "calendar" (anything else).
    QString tipIkon() const;
    // Whether the entry covers the calendar day of `gun` (both ends count).
    bool gunIcerir(QDate gun) const;
    bool gunIcerir(const QDateTime &gun) const { return gunIcerir(gun.date()); }

private:
    qint64 _id = 0;
    QString _baslik;
    std::optional<QString> _aciklama;
    QDateTime _baslangic;
    std::optional<QDateTime> _bitis;
    QString _tip;
    std::optional<QString> _renkKodu;
    bool _tumGun = true;
    std::optional<QString> _baslangicSaati;
    std::optional<QString> _bitisSaati;
};

} // namespace kres
