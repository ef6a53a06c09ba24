#pragma once
// One row of the institution's audit log, every value as the backend wrote it (the page shows
// them as received; a row never fails to read).
#include <QList>
#include <QPair>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

class KresAuditKaydi {
public:
    KresAuditKaydi() = default;
    static KresAuditKaydi fromJson(const boost::json::object &json);

    const QString &aksiyon() const { return _aksiyon; }
    // The time as received.
    const QString &olusturmaTarihi() const { return _olusturmaTarihi; }
    // None when the row names no user.
    const std::optional<QString> &kullaniciAd() const { return _kullaniciAd; }
    const QString &kullaniciRol() const { return _kullaniciRol; }
    const QString &hedefTablo() const { return _hedefTablo; }
    const QString &hedefId() const { return _hedefId; }
    // The detail's entries (key, value as text) in the backend's order; empty unless the detail
    // is an object.
    const QList<QPair<QString, QString>> &detay() const { return _detay; }

private:
    QString _aksiyon;
    QString _olusturmaTarihi;
    std::optional<QString> _kullaniciAd;
    QString _kullaniciRol;
    QString _hedefTablo;
    QString _hedefId;
    QList<QPair<QString, QString>> _detay;
};
