/*
 * Keeps the name, title, label and icon of a page in one static table, which the accessors at the
 * end read by enum value. The two page lists are separate statics, so a new page has to go into
 * the enum, the table and all(), and also into menu() if it gets a destination.
 */
#include "app/modules/sofor/navigation/sofor_page.h"

#include "app/core/theme/lucide_glyphs.h"

#include <array>

namespace {
struct Row {
    SoforPage page;
    const char *name;
    const char *title;
    const char *label;
    char32_t icon;
};

const std::array<Row, 5> &rows()
{
    static const std::array<Row, 5> table{{
        {SoforPage::bugun, "bugun", "Bugünkü Sefer", "Bugün", Lucide::bus},
        {SoforPage::gecmis, "gecmis", "Geçmiş Seferler", "Geçmiş", Lucide::clock},
        {SoforPage::mesajlar, "mesajlar", "Mesajlar", "Mesajlar", Lucide::messagesSquare},
        {SoforPage::profil, "profil", "Profil & Araç", "Profil", Lucide::user},
        {SoforPage::bildirimler, "bildirimler", "Bildirimler", "Bildirimler", Lucide::bell},
    }};
    return table;
}

// The enum value is the index and is not checked, so the rows must stay in enum order: profil is 3
// and reads the fourth row.
const Row &rowOf(SoforPage page) { return rows()[std::size_t(page)]; }
} // namespace

const QList<SoforPage> &SoforPages::all()
{
    static const QList<SoforPage> list{SoforPage::bugun, SoforPage::gecmis, SoforPage::mesajlar, SoforPage::profil,
                                       SoforPage::bildirimler};
    return list;
}

const QList<SoforPage> &SoforPages::menu()
{
    static const QList<SoforPage> list{SoforPage::bugun, SoforPage::gecmis, SoforPage::mesajlar, SoforPage::profil};
    return list;
}

QString SoforPages::name(SoforPage page) { return QString::fromLatin1(rowOf(page).name); }
QString SoforPages::title(SoforPage page) { return QString::fromUtf8(rowOf(page).title); }
QString SoforPages::label(SoforPage page) { return QString::fromUtf8(rowOf(page).label); }
char32_t SoforPages::icon(SoforPage page) { return rowOf(page).icon; }
