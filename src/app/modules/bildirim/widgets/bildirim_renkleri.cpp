/*
 * Maps a notification category to two fixed colours of the shared scales, with no state and no
 * theme lookup.
 */
#include "app/modules/bildirim/widgets/bildirim_renkleri.h"

#include "app/core/theme/color_scale.h"

// The order of a pair matters: gunSonu runs from yellow to orange, yemek from orange to yellow.
std::array<QColor, 2> gradient(BildirimKategori kategori)
{
    namespace S = ColorScales;
    switch (kategori) {
    case BildirimKategori::mesaj: return {S::pink().shade500, S::pink().shade700};
    case BildirimKategori::duyuru: return {S::orange().shade500, S::orange().shade400};
    case BildirimKategori::akis: return {S::purple().shade500, S::purple().shade400};
    case BildirimKategori::odeme: return {S::green().shade500, S::green().shade700};
    case BildirimKategori::kurumZili: return {S::lightPink().shade500, S::lightPink().shade400};
    case BildirimKategori::gunSonu: return {S::yellow().shade500, S::orange().shade400};
    case BildirimKategori::ders: return {S::rose().shade500, S::rose().shade400};
    case BildirimKategori::yemek: return {S::orange().shade500, S::yellow().shade500};
    case BildirimKategori::saglik: return {S::red().shade500, S::red().shade400};
    case BildirimKategori::gelisim: return {S::pink().shade500, S::rose().shade500};
    case BildirimKategori::gorusme: return {S::purple().shade500, S::purple().shade700};
    case BildirimKategori::aktivite: return {S::amber().shade500, S::orange().shade400};
    case BildirimKategori::etkinlik: return {S::lightPink().shade500, S::orange().shade400};
    // Leaves the switch for the slate pair below, which also answers a value outside the enum.
    // With no default label, a compiler can warn when a new category has no case.
    case BildirimKategori::sistem: break;
    }
    return {S::slate().shade500, S::slate().shade400};
}
