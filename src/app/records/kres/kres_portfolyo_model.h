#pragma once
// One portfolio entry of the nursery's children as the management lists it.
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

class KresPortfolyoKaydi {
public:
    KresPortfolyoKaydi() = default;
    static KresPortfolyoKaydi fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    const std::optional<QString> &baslik() const { return _baslik; }
    // The kind as sent; a kind count reads it, so an entry without one counts for none.
    const std::optional<QString> &tip() const { return _tip; }
    // The kind the entry is shown as: "gozlem" when none was sent.
    QString tur() const { return _tip.value_or(QStringLiteral("gozlem")); }
    const std::optional<QString> &cocukAdi() const { return _cocukAdi; }
    const QString &tarih() const { return _tarih; }
    const QString &aciklama() const { return _aciklama; }
    const std::optional<QString> &gelisimAlani() const { return _gelisimAlani; }

private:
    qint64 _id = 0;
    std::optional<QString> _baslik;
    std::optional<QString> _tip;
    std::optional<QString> _cocukAdi;
    QString _tarih;
    QString _aciklama;
    std::optional<QString> _gelisimAlani;
};
