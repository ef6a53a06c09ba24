/*
 * Keeps one constant row per shell page and answers name, title, icon and list lookups from it.
 * The page's enum value is used directly as the row index, so the table and the enum must stay in
 * the same order.
 */
#include "app/modules/admin/navigation/admin_page.h"

#include "app/core/theme/lucide_glyphs.h"

#include <array>

namespace {
struct Row {
    AdminPage page;
    const char *name;
    const char *title;   // UTF-8
    char32_t icon;
};

const std::array<Row, AdminPages::kCount> &rows()
{
    // Row order is the lookup key: AdminPage::kvkk has value 5 and reads the sixth row. A missing
    // row would still compile and leave a zeroed last entry with null text.
    static const std::array<Row, AdminPages::kCount> table{{
        {AdminPage::home, "home", "Ana Sayfa", Lucide::house},
        {AdminPage::users, "users", "Kullanıcılar", Lucide::users},
        {AdminPage::basvurular, "basvurular", "Kreş Başvuruları", Lucide::school},
        {AdminPage::duyurular, "duyurular", "Duyurular", Lucide::megaphone},
        {AdminPage::mesajlar, "mesajlar", "Mesajlar", Lucide::messagesSquare},
        {AdminPage::kvkk, "kvkk", "KVKK Silme Talepleri", Lucide::shieldCheck},
        {AdminPage::aktivite, "aktivite", "Aktivite Logları", Lucide::clipboardList},
        {AdminPage::bildirimler, "bildirimler", "Bildirim Ayarları", Lucide::bell},
        {AdminPage::islemler, "islemler", "İşlemler", Lucide::layoutGrid},
        {AdminPage::ayarlar, "ayarlar", "Ayarlar", Lucide::settings},
    }};
    return table;
}

const Row &rowOf(AdminPage page) { return rows()[std::size_t(page)]; }
} // namespace

const QList<AdminPage> &AdminPages::all()
{
    static const QList<AdminPage> list = [] {
        QList<AdminPage> l;
        for (const Row &r : rows()) l.append(r.page);
        return l;
    }();
    return list;
}

// Names are plain ASCII, so Latin-1 is enough; titles hold Turkish letters and need UTF-8.
QString AdminPages::name(AdminPage page) { return QString::fromLatin1(rowOf(page).name); }
QString AdminPages::title(AdminPage page) { return QString::fromUtf8(rowOf(page).title); }
char32_t AdminPages::icon(AdminPage page) { return rowOf(page).icon; }
