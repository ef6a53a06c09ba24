#pragma once
// A contract as the term-renewal list shows it, read from the backend's row.
#include <QDateTime>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

struct YenilenecekSozlesme {
    qint64 id = 0;               // 0 when the row holds none that reads
    QString baslik;              // "Sözleşme" when the row has none
    QString bitisMetni;          // "bitis" as the backend wrote it
    std::optional<QDateTime> bitis;
    QString kim;                 // the child's name, else the other party's
    static YenilenecekSozlesme fromJson(const boost::json::object &o);
};
