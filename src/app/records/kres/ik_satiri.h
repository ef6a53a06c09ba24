#pragma once
// What every HR record keeps besides its fields: the row as the backend sent it. The reporting
// tab copies the lists unchanged (its CSV, JSON and table of every key), so that row stays whole.
#include <boost/json/object.hpp>

#include <utility>

class IkSatiri {
public:
    const boost::json::object &kaynak() const { return m_kaynak; }

protected:
    IkSatiri() = default;
    explicit IkSatiri(boost::json::object kaynak) : m_kaynak(std::move(kaynak)) {}

private:
    boost::json::object m_kaynak;
};
