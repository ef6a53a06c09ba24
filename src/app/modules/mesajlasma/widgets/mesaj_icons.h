#pragma once
// The glyphs of the messaging screens: the shared icon names, and the code points of the
// bundled outline icon font that the shared table does not name.
#include "app/core/theme/lucide_glyphs.h"

namespace MesajIcons {
inline constexpr char32_t sohbet = Lucide::messageCircle;
inline constexpr char32_t sohbetler = Lucide::messagesSquare;
inline constexpr char32_t arti = Lucide::plus;
inline constexpr char32_t gonder = 0xE155;       // send
inline constexpr char32_t ek = 0xE130;           // paperclip
inline constexpr char32_t mikrofon = 0xE11B;     // mic
inline constexpr char32_t kapat = Lucide::x;
inline constexpr char32_t ara = Lucide::search;
inline constexpr char32_t cop = Lucide::trash2;
inline constexpr char32_t oynat = Lucide::play;
inline constexpr char32_t duraklat = 0xE131;     // pause
inline constexpr char32_t tik = Lucide::check;
inline constexpr char32_t ciftTik = 0xE391;      // check-check
inline constexpr char32_t indir = Lucide::download;
inline constexpr char32_t resim = Lucide::image;
inline constexpr char32_t video = Lucide::video;
inline constexpr char32_t belge = Lucide::fileText;
inline constexpr char32_t dosya = 0xE0C4;        // file
inline constexpr char32_t geri = Lucide::arrowLeft;
inline constexpr char32_t kutu = Lucide::square;
inline constexpr char32_t seciliKutu = 0xE16D;   // square-check-big
inline constexpr char32_t bina = 0xE1CB;         // building
inline constexpr char32_t grup = Lucide::users;
inline constexpr char32_t kisi = Lucide::user;
inline constexpr char32_t yasak = Lucide::ban;

// Role icons: one each for the five roles, a person for anything else.
inline constexpr char32_t rolAdmin = Lucide::shield;
inline constexpr char32_t rolKres = Lucide::school;
inline constexpr char32_t rolOgretmen = Lucide::graduationCap;
inline constexpr char32_t rolVeli = Lucide::users;
inline constexpr char32_t rolSofor = Lucide::bus;
inline constexpr char32_t rolDiger = Lucide::user;
} // namespace MesajIcons
