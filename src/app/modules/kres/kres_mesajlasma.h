#pragma once
// The nursery's way into messaging: its messages tab shows the shared chat list, and the child
// page's "Veliye Mesaj" opens a chat with the child's parents.
namespace KresMesajlasma {
// Idempotent.
void bagla();
} // namespace KresMesajlasma
