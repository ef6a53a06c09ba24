#pragma once
// The messaging controller of a signed-in user: one per role and user, shared by the chat
// list, a chat and the entries that start one. Registered here on first use (inside a page's
// build it goes with that page), found by every later use.
#include <QString>

#include <memory>

class MesajlasmaController;

namespace MesajlasmaBinding {
std::shared_ptr<MesajlasmaController> sohbetler(const QString &rol, qint64 kullaniciId);
} // namespace MesajlasmaBinding
