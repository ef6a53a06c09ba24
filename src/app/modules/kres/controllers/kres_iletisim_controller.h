#pragma once
// The institution's contact card as the management edits it: the card (and the support contact
// of the same answer), its save and the logo or cover upload. The parents' and teachers'
// contact pages read the same card under their own cache entry; a change drops both.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/ortak/kadro_model.h"

#include <QString>
#include <boost/json/value.hpp>

#include <chrono>
#include <optional>

struct KresIletisimVerisi {
    std::optional<KresIletisim> kres;
    std::optional<DestekBilgisi> destek;
    // "kres" and "destek" when they are objects; anything else leaves them absent.
    static KresIletisimVerisi oku(const boost::json::value &data);
};

// A coordinate as typed: none for an empty field, else the number (a decimal comma allowed)
// within its range, or the message to show under the field.
struct KoordinatOkuma {
    std::optional<double> value;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

class KresIletisimController : public PageController {
public:
    static inline const QString kCacheKey = QStringLiteral("iletisim:kres-detay");
    static inline const QString kOkuyanCacheKey = QStringLiteral("iletisim:get");
    static constexpr std::chrono::seconds kOmur{1800};

    // A loaded answer is never "no data": without a card the form starts empty.
    LoadState<KresIletisimVerisi> kart{[](const KresIletisimVerisi &) { return false; }};
    // Saving the form and uploading a picture share it.
    SaveAction kaydetme;

    struct Form {
        QString ad;
        QString telefon;
        QString email;
        QString adres;
        QString il;
        QString ilce;
        QString hakkinda;
        std::optional<double> latitude;
        std::optional<double> longitude;
    };

    static KoordinatOkuma enlemOku(const QString &text);
    static KoordinatOkuma boylamOku(const QString &text);
    // The number's shortest text with a point, a whole number keeping ".0" (41.0).
    static QString koordinatYazisi(double value);

    QCoro::Task<> yukle(bool forceRefresh = false);
    QCoro::Task<> reload() override { return yukle(true); }
    // True when the backend took the values.
    QCoro::Task<bool> kaydet(Form form);
    // `tip` is "logo" or "kapak"; true when the backend took the file.
    QCoro::Task<bool> logoYukle(QString path, QString tip);
    static void cacheBust();

protected:
    void onInit() override { spawn(yukle()); }
};
