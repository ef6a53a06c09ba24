#pragma once
// One child's summary for the management's child page (one request: identity, health records,
// portfolio, attendance, payments, parents and figures) and the teachers' observation notes,
// loaded after it. Registered by its page under "cocuk-" and the child id, removed with it.
#include "app/core/page/page_controller.h"
#include "app/records/ortak/gozlem_model.h"

#include <QList>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

// The summary's parts as the backend sent them; the page reads keys from them.
struct CocukOzeti {
    boost::json::object cocuk;
    QList<boost::json::object> saglik, portfolyo, devamsizlik, odemeler, veliler;
    boost::json::object ozet;

    // Null reads as an empty summary; anything but an object is unreadable (throws).
    static CocukOzeti fromJson(const boost::json::value &data);

    // "devam_yuzdesi" when it is a number (not clamped); else the share of "geldi" and
    // "gec_geldi" entries (an entry without a status counts as neither), 0 without entries.
    double devamYuzdesi() const;
    // "bekleyen_odeme" when it is a number or a numeric text, cut to its whole part; else the
    // entries whose status is "odenmedi", "gecikti" or "kismi".
    qint64 bekleyenOdemeSayisi() const;
    // The child's name: "ad_soyad", else "ad" (or `yedek` when "ad" is absent) and "soyad".
    QString adSoyad(const QString &yedek = {}) const;
};

class KresCocukDetayController : public PageController {
public:
    // Never "empty": a summary without entries is still an answer.
    LoadState<CocukOzeti> ozet{[](const CocukOzeti &) { return false; }};
    LoadState<QList<GozlemNotu>> gozlemler;

    std::optional<qint64> cocukId() const { return _cocukId; }
    static qint64 kresId();

    // Loads the summary of the child, then starts the notes without waiting for them.
    QCoro::Task<> yukle(qint64 cocukId);
    QCoro::Task<> gozlemYukle();
    QCoro::Task<> reload() override;

    // A payment's "tutar": a number as it is; a text read the Turkish way ("1.500,00") or the
    // plain way ("1500.50"); 0 when it cannot be read or is missing.
    static double tutar(const boost::json::value *v);
    // "geldi" "Geldi", "gec_geldi" "Geç", "izinli" "İzinli", "gelmedi" "Gelmedi", else the code.
    static QString durumAdi(const QString &kod);
    // A photo address made absolute with the scheme, host and port of the backend's address.
    static QString mutlakAdres(const QString &adres);

private:
    std::optional<qint64> _cocukId;
};
