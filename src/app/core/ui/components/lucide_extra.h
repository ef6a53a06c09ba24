#pragma once
// Code points of the outline icon font (lucide-static 0.468.0, font/lucide.ttf) that the shared
// components draw besides those of app/core/theme/lucide_glyphs.h.
namespace LucideExtra {
inline constexpr char32_t locateFixed = 0xE1DA;     // locate-fixed
inline constexpr char32_t share2 = 0xE159;          // share-2
inline constexpr char32_t circlePlay = 0xE085;      // circle-play
inline constexpr char32_t imageOff = 0xE1BF;        // image-off
inline constexpr char32_t video = 0xE1A4;           // video
inline constexpr char32_t rss = 0xE14D;             // rss
inline constexpr char32_t messagesSquare = 0xE411;  // messages-square
inline constexpr char32_t messageSquare = 0xE11A;   // message-square
inline constexpr char32_t treePalm = 0xE280;        // tree-palm
inline constexpr char32_t ban = 0xE055;             // ban
inline constexpr char32_t clipboardCheck = 0xE218;  // clipboard-check
inline constexpr char32_t partyPopper = 0xE346;     // party-popper
inline constexpr char32_t squarePen = 0xE175;       // square-pen
inline constexpr char32_t circleDashed = 0xE4B4;    // circle-dashed
inline constexpr char32_t circle = 0xE07A;          // circle
inline constexpr char32_t calendarCheck = 0xE2B6;   // calendar-check
inline constexpr char32_t calendarX = 0xE2BD;       // calendar-x
inline constexpr char32_t bookOpenCheck = 0xE384;   // book-open-check
inline constexpr char32_t flag = 0xE0D6;            // flag
inline constexpr char32_t play = 0xE13F;            // play
} // namespace LucideExtra
