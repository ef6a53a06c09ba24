#pragma once
// One record of an institution register (inventory, documents, visitors, ...): the backend's
// row id and the register's free-form values, every one as text.
#include <QMap>
#include <QString>
#include <QStringList>
#include <boost/json/object.hpp>

#include <optional>

class KresGenelKayit {
public:
    KresGenelKayit() = default;
    static KresGenelKayit fromJson(const boost::json::object &json);

    // The row's id, also when the backend sends it as text; none when it cannot be read.
    std::optional<qint64> id() const { return _id; }
    // The value under `anahtar`; none when the record lacks the key (or holds null).
    std::optional<QString> deger(const QString &anahtar) const;
    QString metin(const QString &anahtar, const QString &yoksa = {}) const { return deger(anahtar).value_or(yoksa); }
    QString metin(const char *anahtar, const char *yoksa = "") const
    {
        return metin(QString::fromUtf8(anahtar), QString::fromUtf8(yoksa));
    }

private:
    std::optional<qint64> _id;
    QMap<QString, QString> _veri;
};
