#pragma once
// The requests of the contact verification: a one-time code sent to a changed telephone number
// or e-mail address, and the check of the code the user types back.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"

#include <QCoroTask>
#include <QSet>
#include <QString>

#include <optional>

enum class IletisimKanal { telefon, eposta };
inline size_t qHash(IletisimKanal k, size_t seed = 0) noexcept { return ::qHash(int(k), seed); }
// The channel's word on the wire: "phone" or "email".
QString iletisimKanalKodu(IletisimKanal kanal);

struct IletisimKanalIstek {
    IletisimKanal kanal;
    QString yeniDeger;   // already normalised by the caller
};

// A code the backend has sent: to which channel and value.
struct IletisimKodu {
    IletisimKanal kanal;
    QString deger;
};

// The code request of the active channel. Its state is reset when the sheet moves to the next
// channel, so an answer for the previous one never counts for the new one.
class IletisimKodController : public PageController {
public:
    // Never "empty": a sent code is an answer even though it carries nothing.
    LoadState<IletisimKodu> kod{[](const IletisimKodu &) { return false; }};

    // The typed code's check, one at a time.
    SaveAction dogrulama;

    // Asks for a code to `istek`; true when the backend sent it. False also when the request
    // was overtaken by a newer one or the sheet closed: then kod's phase is not `error`.
    QCoro::Task<bool> iste(IletisimKanalIstek istek);
    // Sends the typed code of `kanal`; the backend's answer, or none while a check runs or
    // after close.
    QCoro::Task<std::optional<ApiResponse>> dogrula(IletisimKanal kanal, QString kod);
};
