/*
 * Supplies the fixed page list and two texts for each page: a Turkish label to show, and a plain
 * ASCII name for keys and object names.
 */
#include "app/modules/kres/navigation/kres_page.h"

const QList<KresPage> &KresPages::all()
{
    // The stack controller creates its stacks by walking this list, so a page left out here would
    // have a null stack.
    static const QList<KresPage> list{KresPage::home,    KresPage::cocuklar, KresPage::mesajlar,
                                      KresPage::finans,  KresPage::islemler, KresPage::ayarlar,
                                      KresPage::bildirimler};
    return list;
}

QString KresPages::label(KresPage page)
{
    switch (page) {
    case KresPage::home: return QStringLiteral("Ana Sayfa");
    case KresPage::cocuklar: return QStringLiteral("Çocuklar");
    case KresPage::mesajlar: return QStringLiteral("Mesajlar");
    case KresPage::finans: return QStringLiteral("Finans");
    case KresPage::islemler: return QStringLiteral("İşlemler");
    case KresPage::ayarlar: return QStringLiteral("Ayarlar");
    case KresPage::bildirimler: return QStringLiteral("Bildirimler");
    }
    // Reached only by a value outside the enum, which gives an empty label.
    return {};
}

// Object names and tracking routes are built from these strings: finans yields "kresTab_finans"
// and "kres:finans". Renaming one changes them all.
QString KresPages::name(KresPage page)
{
    switch (page) {
    case KresPage::home: return QStringLiteral("home");
    case KresPage::cocuklar: return QStringLiteral("cocuklar");
    case KresPage::mesajlar: return QStringLiteral("mesajlar");
    case KresPage::finans: return QStringLiteral("finans");
    case KresPage::islemler: return QStringLiteral("islemler");
    case KresPage::ayarlar: return QStringLiteral("ayarlar");
    case KresPage::bildirimler: return QStringLiteral("bildirimler");
    }
    return {};
}
