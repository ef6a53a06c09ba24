#pragma once
// Reduces a file name that came from outside (the backend, a URL, a user) to a plain base
// name that is safe to create in any folder on Windows and elsewhere:
// - only the last part of a path is kept ("../../etc/passwd" -> "passwd", "C:\x\y.pdf" ->
//   "y.pdf");
// - control and text-direction characters are dropped; <>:"/\|?* become "_";
// - blanks at either end and dots at the end go ("a.." -> "a"), so "." and ".." vanish;
// - Windows device names (CON, PRN, AUX, NUL, COM1-9, LPT1-9, with or without an
//   extension) get a leading "_" ("CON.txt" -> "_CON.txt");
// - at most kMaxFileNameBytes bytes of UTF-8, keeping the extension;
// - never empty: "dosya" stands in.
// Letters of any language are kept ("Gelişim Raporu Şubat.pdf" stays as it is).
#include <QString>

inline constexpr int kMaxFileNameBytes = 200;

QString safeFileName(const QString &name);

// A name from outside as it may be shown: the characters that change the direction of text
// are dropped, so "\u202Efdp.sh" reads as what it is, not "hs.pdf". Everything else is kept.
QString withoutDirectionMarks(const QString &name);
