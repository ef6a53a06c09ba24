#pragma once
// The answer of a write to one child's records, as the child record controllers show it.
#include "app/core/ui/app_toast.h"
#include "app/records/api_response.h"

#include <QString>

namespace OgretmenKayitYaz {

// A failure shows the backend's message (or `hata`) under "Hata" and gives false; a success
// shows `basari` and gives true.
bool sonuc(const ApiResponse &r, const QString &hata, const QString &basari, const ToastOptions &basariSecenek = {});

// A save's answer: "Kaydedilemedi" on a failure, `basari` under "Kaydedildi" on a success.
bool kaydedildi(const ApiResponse &r, const QString &basari);

// A write without a child to write to (a page opened without one).
void cocukEksik();

} // namespace OgretmenKayitYaz
