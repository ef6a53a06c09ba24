#pragma once
// After a write whose answer never came (the connection closed, the time ran out, the answer
// broke off), the backend may have stored it all the same: offering "Tekrar dene" at once could
// store it twice. Where the write's effect can be read back, the page reads it first.
//
//   const ApiResponse r = co_await OdemelerApiService::kaydet(a);
//   if (!r.success && WriteCheck::uncertain(r)) {
//       const bool kayitli = co_await WriteCheck::verify([this, id]() -> QCoro::Task<bool> {
//           co_await load();
//           co_return odemeninKayitli(id);
//       });
//       if (kayitli) ...   // shown as saved
//   }
#include "app/records/api_response.h"

#include <QCoroTask>

#include <functional>

namespace WriteCheck {

// The write failed without an answer of the backend: it may or may not be stored.
bool uncertain(const ApiResponse &r);

// Says "İşlem durumu doğrulanıyor…" and runs `readBack`, which tells whether the write is found
// stored; a read-back that throws counts as not found.
QCoro::Task<bool> verify(std::function<QCoro::Task<bool>()> readBack);

} // namespace WriteCheck
