#pragma once
// Gallery demo rows written as the backend sends them, made the pages' records.
#include <QList>
#include <boost/json/object.hpp>

namespace Demo {

template<class T>
QList<T> kayitlar(const QList<boost::json::object> &rows)
{
    QList<T> out;
    for (const boost::json::object &o : rows) out << T::fromJson(o);
    return out;
}

} // namespace Demo
