#pragma once
// The rows of one HR list as the backend sent them, every key in its order: what the reporting
// tab copies as CSV or JSON and prints as a table of every key.
#include "app/records/kres/ik_satiri.h"

#include <QList>
#include <boost/json/object.hpp>

#include <utility>

class IkTablosu {
public:
    IkTablosu() = default;
    explicit IkTablosu(QList<boost::json::object> satirlar) : m_satirlar(std::move(satirlar)) {}
    // The rows the records were read from, in the list's order.
    template<class T>
    static IkTablosu of(const QList<T> &kayitlar)
    {
        IkTablosu t;
        t.m_satirlar.reserve(kayitlar.size());
        for (const IkSatiri &r : kayitlar) t.m_satirlar.append(r.kaynak());
        return t;
    }
    qsizetype size() const { return m_satirlar.size(); }
    bool isEmpty() const { return m_satirlar.isEmpty(); }
    const QList<boost::json::object> &satirlar() const { return m_satirlar; }

private:
    QList<boost::json::object> m_satirlar;
};
