#pragma once
// How the pages of other areas reach messaging: the staff member's "write to this child's
// parents" action.
#include <QCoroTask>
#include <QList>
#include <boost/json/value.hpp>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

struct VeliOzet {
    qint64 id = 0;
    QString ad;
    QString soyad;
    std::optional<QString> telefon;
    std::optional<QString> foto_url;

    QString adSoyad() const { return QString(ad + QLatin1Char(' ') + soyad).trimmed(); }
};

// From a child's screen, the nursery management ("kres") or a teacher ("ogretmen") opens a
// one-to-one chat with a parent of the child (choosing among several); every failure ends in a
// toast, leaving the calling screen ends it silently. The callers disable their button while it
// runs.
QCoro::Task<> veliyeMesajBaslat(QPointer<QWidget> context, qint64 cocukId, qint64 kullaniciId,
                                std::optional<qint64> kresId, QString rol);

namespace MesajlasmaGirisleri {
// The parents a child's parent list answer offers: objects only, id above 0, in order.
QList<VeliOzet> velilerOf(const boost::json::value &data);
} // namespace MesajlasmaGirisleri
