#pragma once
// The outline glyphs of the nursery management (code points of the bundled icon font). Entries
// share a glyph only where the menu and the shell say so.
#include "app/core/theme/lucide_glyphs.h"

namespace KresIcons {
inline constexpr char32_t home = Lucide::house;
inline constexpr char32_t cocuklar = Lucide::baby;
inline constexpr char32_t mesajlar = Lucide::messagesSquare;
inline constexpr char32_t finans = Lucide::wallet;
inline constexpr char32_t islemler = Lucide::layoutGrid; // also "Sınıflar"
inline constexpr char32_t ayarlar = Lucide::settings;
inline constexpr char32_t bildirimler = Lucide::bell;
inline constexpr char32_t mesaj = Lucide::messageCircle;
inline constexpr char32_t chevronRight = Lucide::chevronRight;
inline constexpr char32_t logout = Lucide::logOut;
inline constexpr char32_t okul = Lucide::school; // the logo badge and "Kreş Profili"

inline constexpr char32_t onKayit = 0xE1A1;         // user-plus
inline constexpr char32_t kullaniciOzet = 0xE345;   // user-cog
inline constexpr char32_t personel = 0xE066;        // briefcase
inline constexpr char32_t ogretmenler = 0xE4B2;     // presentation
inline constexpr char32_t dersProgrami = 0xE303;    // calendar-clock
inline constexpr char32_t egitimPlani = 0xE59B;     // notebook-tabs
inline constexpr char32_t akademikTakvim = 0xE2BC;  // calendar-range
inline constexpr char32_t yemek = Lucide::utensils;
inline constexpr char32_t etkinlik = Lucide::partyPopper;
inline constexpr char32_t gelisim = 0xE190;         // trending-up
inline constexpr char32_t portfolyo = 0xE336;       // folder-heart
inline constexpr char32_t rehberlik = 0xE10E;       // lock
inline constexpr char32_t saglik = 0xE371;          // heart-pulse
inline constexpr char32_t servis = Lucide::bus;
inline constexpr char32_t kurumZili = Lucide::bellRing;
inline constexpr char32_t aktiviteIzin = 0xE0C5;    // file-check
inline constexpr char32_t devamsizlik = 0xE2BE;     // calendar-x-2
inline constexpr char32_t olayDefteri = 0xE59A;     // notebook-pen
inline constexpr char32_t duyurular = Lucide::megaphone;
inline constexpr char32_t bultenler = 0xE34B;       // newspaper
inline constexpr char32_t anketler = 0xE3B0;        // vote
inline constexpr char32_t gorusmeler = 0xE5C4;      // handshake
inline constexpr char32_t toplantilar = Lucide::users;
inline constexpr char32_t iletisim = 0xE467;        // contact-round
inline constexpr char32_t gelir = 0xE07C;           // circle-arrow-down
inline constexpr char32_t gider = 0xE07F;           // circle-arrow-up
inline constexpr char32_t harcama = 0xE3D6;         // receipt
inline constexpr char32_t burs = 0xE053;            // award
inline constexpr char32_t sozlesme = 0xE322;        // file-pen-line
inline constexpr char32_t finansRapor = 0xE610;     // chart-no-axes-combined (also the statistics)
inline constexpr char32_t envanter = 0xE12C;        // package
inline constexpr char32_t belgeler = Lucide::fileText;
inline constexpr char32_t tesisler = 0xE3E9;        // warehouse
inline constexpr char32_t ziyaretci = 0xE551;       // book-user
inline constexpr char32_t bakim = 0xE1B0;           // wrench
inline constexpr char32_t temizlik = 0xE499;        // spray-can
inline constexpr char32_t guvenlik = 0xE1FD;        // shield-alert
inline constexpr char32_t kvkk = 0xE211;            // scale
inline constexpr char32_t auditLog = 0xE1F4;        // history
} // namespace KresIcons
