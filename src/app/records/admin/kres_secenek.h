/*
 * Holds an id and a name behind getters without setters; a default-made one has id 0 and no name.
 */
#pragma once
// One nursery in the administrators' pickers.
#include <QString>
#include <boost/json/object.hpp>

class KresSecenek {
public:
    KresSecenek() = default;
    static KresSecenek fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    const QString &ad() const { return _ad; }

private:
    qint64 _id = 0;
    QString _ad;
};
