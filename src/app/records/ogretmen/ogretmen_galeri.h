#pragma once
// What the teacher's photo archive lists: a child of the teacher's classes and one photo or
// video of a day.
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

class OgretmenGaleriCocuk {
public:
    OgretmenGaleriCocuk() = default;
    static OgretmenGaleriCocuk fromJson(const boost::json::object &json);

    // Numbers only (truncated); none for anything else.
    std::optional<int> id() const { return _id; }
    std::optional<int> sinifId() const { return _sinifId; }
    // A text only; empty for anything else.
    const QString &ad() const { return _ad; }

    bool operator==(const OgretmenGaleriCocuk &) const = default;

private:
    std::optional<int> _id;
    std::optional<int> _sinifId;
    QString _ad;
};

class OgretmenMedya {
public:
    OgretmenMedya() = default;
    static OgretmenMedya fromJson(const boost::json::object &json);

    // 0 without a numeric id: such an item cannot be deleted.
    int id() const { return _id; }
    // "resim" unless the backend says otherwise.
    const QString &tip() const { return _tip; }
    // The cover, else (not for a video) the item itself, as a full address; empty for none.
    const QString &onizleme() const { return _onizleme; }
    // The item's own full address; empty for none.
    const QString &tamAdres() const { return _tamAdres; }

private:
    int _id = 0;
    QString _tip;
    QString _onizleme;
    QString _tamAdres;
};
