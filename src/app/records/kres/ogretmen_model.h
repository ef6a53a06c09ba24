/*
 * Holds a teacher with the assigned classes as values that are filled by the static fromJson
 * functions and read through const accessors. Each teacher owns its list of classes, and the
 * optional fields keep a missing value apart from an empty text.
 */
#pragma once
// A teacher account of the institution and the classes it is assigned to.
#include <QList>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

// One class a teacher is assigned to.
class OgretmenSinif {
public:
    OgretmenSinif() = default;
    static OgretmenSinif fromJson(const boost::json::object &json);

    const QString &ad() const { return _ad; }
    bool birincil() const { return _birincil; }

private:
    QString _ad;
    bool _birincil = false;
};

// Has no setters, so a changed teacher has to be read again from JSON or replaced as a whole. Most
// accessors return references into the object, so they must not outlive it.
class OgretmenModel {
public:
    OgretmenModel() = default;
    static OgretmenModel fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    const QString &ad() const { return _ad; }
    const QString &soyad() const { return _soyad; }
    const std::optional<QString> &email() const { return _email; }
    const std::optional<QString> &telefon() const { return _telefon; }
    const std::optional<QString> &unvan() const { return _unvan; }
    const std::optional<QString> &fotoUrl() const { return _fotoUrl; }
    const QList<OgretmenSinif> &siniflar() const { return _siniflar; }
    bool aktif() const { return _aktif; }

private:
    // Stays 0 only in a default-constructed teacher that was not read from JSON.
    qint64 _id = 0;
    QString _ad;
    QString _soyad;
    std::optional<QString> _email;
    std::optional<QString> _telefon;
    std::optional<QString> _unvan;
    std::optional<QString> _fotoUrl;
    QList<OgretmenSinif> _siniflar;
    // Starts as true to agree with fromJson, where a missing flag also means active.
    bool _aktif = true;
};
