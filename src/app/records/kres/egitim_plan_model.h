/*
 * Declares two value types that are filled by their static fromJson and have no setters, so a
 * changed plan or activity has to be read again. An optional member tells a field that was not
 * sent from an empty one, while plain texts do not keep that difference. The namespace separates
 * these types from the ones of the same name in ortak.
 */
#pragma once
// A class's weekly education plan and its activities in the nursery management's form:
// numbers must be JSON integers, and the applied marks are not read. The parent's and
// teacher's pages use the lenient shared forms (ortak::EgitimPlan, ortak::EgitimPlanAktivite).
#include <QColor>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

namespace kres {

// Holds the plan's own fields only; its activities are separate EgitimPlanAktivite records and are
// not reachable from here.
class EgitimPlan {
public:
    EgitimPlan() = default;
    static EgitimPlan fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    // None when the plan names no class, so callers must check before using it as an id.
    std::optional<qint64> sinifId() const { return _sinifId; }
    const std::optional<QString> &sinifAd() const { return _sinifAd; }
    const QString &baslik() const { return _baslik; }
    const std::optional<QString> &aciklama() const { return _aciklama; }
    // Both ends of the week are kept as text; nothing here checks that they are dates or in order.
    const QString &haftaBaslangic() const { return _haftaBaslangic; }
    const std::optional<QString> &haftaBitis() const { return _haftaBitis; }
    const std::optional<QString> &tema() const { return _tema; }
    const std::optional<QString> &kazanimlar() const { return _kazanimlar; }
    const std::optional<QString> &materyaller() const { return _materyaller; }
    // Reads "taslak" when the backend sent no status; a default-constructed plan has an empty one.
    const QString &durum() const { return _durum; }
    // The number the backend sent, not a count of activities loaded by the caller.
    qint64 aktiviteSayisi() const { return _aktiviteSayisi; }

private:
    qint64 _id = 0;
    std::optional<qint64> _sinifId;
    std::optional<QString> _sinifAd;
    QString _baslik;
    std::optional<QString> _aciklama;
    QString _haftaBaslangic;
    std::optional<QString> _haftaBitis;
    std::optional<QString> _tema;
    std::optional<QString> _kazanimlar;
    std::optional<QString> _materyaller;
    QString _durum;
    qint64 _aktiviteSayisi = 0;
};

class EgitimPlanAktivite {
public:
    EgitimPlanAktivite() = default;
    static EgitimPlanAktivite fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    // The day's code, "pzt" when none was sent.
    const QString &gun() const { return _gun; }
    const std::optional<QString> &saatBaslangic() const { return _saatBaslangic; }
    const std::optional<QString> &saatBitis() const { return _saatBitis; }
    const QString &etkinlikAdi() const { return _etkinlikAdi; }
    const std::optional<QString> &aciklama() const { return _aciklama; }
    // A code, "baska" when none was sent; gelisimEtiket() and gelisimRenk() both work from it.
    const QString &gelisimAlani() const { return _gelisimAlani; }
    const std::optional<QString> &materyal() const { return _materyal; }
    const std::optional<QString> &notAlani() const { return _notAlani; }
    qint64 sira() const { return _sira; }

    QString gelisimEtiket() const;
    QColor gelisimRenk() const;

private:
    qint64 _id = 0;
    QString _gun;
    std::optional<QString> _saatBaslangic;
    std::optional<QString> _saatBitis;
    QString _etkinlikAdi;
    std::optional<QString> _aciklama;
    QString _gelisimAlani;
    std::optional<QString> _materyal;
    std::optional<QString> _notAlani;
    qint64 _sira = 0;
};

} // namespace kres
