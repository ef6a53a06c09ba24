/*
 * Keeps one day's three meals and its notes as optional texts beside the date; bosMu looks at
 * these four and not at the date, so a dated menu can still be empty.
 */
#pragma once
// The meal menu of one day.
#include <QDateTime>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

// Once loaded, a menu has no setters; replace the whole value to change it.
class YemekMenuModel {
public:
    YemekMenuModel() = default;
    static YemekMenuModel fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    const QDateTime &tarih() const { return _tarih; }
    const std::optional<QString> &kahvalti() const { return _kahvalti; }
    const std::optional<QString> &ogle() const { return _ogle; }
    const std::optional<QString> &ikindi() const { return _ikindi; }
    const std::optional<QString> &notlar() const { return _notlar; }

    // True when all four texts are none or empty.
    bool bosMu() const;

private:
    // Stays 0 in a default-built menu, whose date is an invalid QDateTime.
    qint64 _id = 0;
    QDateTime _tarih;
    std::optional<QString> _kahvalti;
    std::optional<QString> _ogle;
    std::optional<QString> _ikindi;
    std::optional<QString> _notlar;
};
