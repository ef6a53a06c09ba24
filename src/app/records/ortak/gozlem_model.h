#pragma once
// A teacher's observation note about a child.
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

class GozlemNotu {
public:
    GozlemNotu() = default;
    static GozlemNotu fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    const QString &tarih() const { return _tarih; }         // as the backend wrote it
    const QString &kategori() const { return _kategori; }   // "dil", "sosyal", "motor", "bilissel", "ozbakim", "genel"
    const QString &not_() const { return _not; }            // the note (wire key "not")
    const std::optional<QString> &yazanAd() const { return _yazanAd; }
    const std::optional<QString> &yazanSoyad() const { return _yazanSoyad; }

    QString yazan() const;
    // The label of a category code; the note form offers its choices with it too.
    static QString kategoriEtiketi(QStringView kod);
    QString kategoriEtiket() const { return kategoriEtiketi(_kategori); }

private:
    qint64 _id = 0;
    QString _tarih;
    QString _kategori;
    QString _not;
    std::optional<QString> _yazanAd;
    std::optional<QString> _yazanSoyad;
};
