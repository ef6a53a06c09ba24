#pragma once
// Names under which a parent's downloaded or shared files are saved. A name taken from an
// address or a title never carries path parts and always ends in an extension of its kind, so a
// saved medium can never land outside the chosen folder or be mistaken for a program.
#include <QString>

namespace VeliDosyaAdi {

// The address's last path segment (without query) when it is a file name with a picture or
// video extension; otherwise "medya_<id>.mp4" for a video and "medya_<id>.jpg" for anything else.
QString medya(const QString &url, qint64 id, bool video);

// A PDF's name from a title: letters, digits, blanks, '-' and '_' kept, everything else turned
// into '_', at most 80 characters, ".pdf" at the end; "belge.pdf" when nothing usable is left.
QString pdf(const QString &baslik);

} // namespace VeliDosyaAdi
