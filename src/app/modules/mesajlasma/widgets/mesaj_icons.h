#pragma once
// The glyphs of the messaging screens (code points of the bundled outline icon font).
namespace MesajIcons {
inline constexpr char32_t sohbet = 0xE119;       // message-circle
inline constexpr char32_t sohbetler = 0xE411;    // messages-square
inline constexpr char32_t arti = 0xE140;         // plus
inline constexpr char32_t gonder = 0xE155;       // send
inline constexpr char32_t ek = 0xE130;           // paperclip
inline constexpr char32_t mikrofon = 0xE11B;     // mic
inline constexpr char32_t kapat = 0xE1B1;        // x
inline constexpr char32_t ara = 0xE154;          // search
inline constexpr char32_t cop = 0xE18D;          // trash-2
inline constexpr char32_t oynat = 0xE13F;        // play
inline constexpr char32_t duraklat = 0xE131;     // pause
inline constexpr char32_t tik = 0xE070;          // check
inline constexpr char32_t ciftTik = 0xE391;      // check-check
inline constexpr char32_t indir = 0xE0B6;        // download
inline constexpr char32_t resim = 0xE0F9;        // image
inline constexpr char32_t video = 0xE1A4;        // video
inline constexpr char32_t belge = 0xE0D0;        // file-text
inline constexpr char32_t dosya = 0xE0C4;        // file
inline constexpr char32_t geri = 0xE04C;         // arrow-left
inline constexpr char32_t kutu = 0xE16A;         // square
inline constexpr char32_t seciliKutu = 0xE16D;   // square-check-big
inline constexpr char32_t bina = 0xE1CB;         // building
inline constexpr char32_t grup = 0xE1A3;         // users
inline constexpr char32_t kisi = 0xE19E;         // user
inline constexpr char32_t yasak = 0xE055;        // ban

// Role icons: one each for the five roles, a person for anything else.
inline constexpr char32_t rolAdmin = 0xE15B;     // shield
inline constexpr char32_t rolKres = 0xE3E6;      // school
inline constexpr char32_t rolOgretmen = 0xE233;  // graduation-cap
inline constexpr char32_t rolVeli = 0xE1A3;      // users
inline constexpr char32_t rolSofor = 0xE1D3;     // bus
inline constexpr char32_t rolDiger = 0xE19E;     // user
} // namespace MesajIcons
