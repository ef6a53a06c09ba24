// Empty, error and loading states and the small data components.
#include "gallery.h"

#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/app_info_row.h"
#include "app/core/ui/components/app_search_field.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/app_tint_icon.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/skeletons.h"
#include "app/core/ui/components/text_editing_controller.h"

#include <QHBoxLayout>
#include <QLineEdit>

namespace {

// Places the widgets side by side from the left, and the layout makes the new widget their parent.
// The stretch at the end takes the spare width, so the items are not spread out or widened to fill
// the row.
QWidget *row(const QList<QWidget *> &items, int spacing = 8)
{
    auto *w = new QWidget;
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(spacing);
    for (QWidget *i : items) l->addWidget(i);
    l->addStretch(1);
    return w;
}

} // namespace

// The shots are filled in by position, and trailing values left out take the defaults of Shot. Of
// these, the loading shot is the only one that gives a value after its builder. The callbacks
// handed to the components are empty, because the pictures only show how they look.
QList<Shot> Gallery::stateShots()
{
    QList<Shot> shots;
    shots << Shot{QStringLiteral("state_empty"), QSize(720, 520), [](bool) {
        return page({new EmptyState(Lucide::inbox, QStringLiteral("Henüz kayıt yok"),
                                    QStringLiteral("Yeni kayıt eklemek için butona basın."),
                                    EmptyStateAction{QStringLiteral("Kayıt ekle"), Lucide::plus, [] {}})});
    }};
    // The short form, with just an icon and a title, to compare with the full form above that adds
    // a description and a button.
    shots << Shot{QStringLiteral("state_empty_plain"), QSize(480, 360), [](bool) {
        return page({new EmptyState(Lucide::search, QStringLiteral("Sonuç bulunamadı"))});
    }};
    shots << Shot{QStringLiteral("state_error"), QSize(720, 520), [](bool) {
        return page({ErrorState::serverError([] {})});
    }};
    shots << Shot{QStringLiteral("state_loading"), QSize(720, 900), [](bool) {
        auto *bubbles = new QWidget;
        auto *bl = new QVBoxLayout(bubbles);
        bl->setContentsMargins(0, 0, 0, 0);
        bl->setSpacing(0);
        // The argument alternates true, false, true, false, so both variants of the bubble appear
        // twice.
        for (int i = 0; i < 4; ++i) bl->addWidget(new MessageBubbleSkeleton(i % 2 == 0));
        // The captions are the class names, so each placeholder in the picture can be traced to
        // its code.
        return page({captioned(QStringLiteral("ListItemSkeleton"), new ListItemSkeleton(true)),
                     captioned(QStringLiteral("ListItemSkeleton (avatarsız)"), new ListItemSkeleton(false)),
                     captioned(QStringLiteral("CardSkeleton"), new CardSkeleton),
                     captioned(QStringLiteral("DetailSkeleton"), new DetailSkeleton),
                     captioned(QStringLiteral("MessageBubbleSkeleton"), bubbles)});
    }, 120};
    shots << Shot{QStringLiteral("data_components"), QSize(720, 640), [](bool) {
        auto *search = new AppSearchField(new TextEditingController, QStringLiteral("Ad, soyad, e-posta, telefon ara…"),
                                          [](const QString &) {});
        // The second field starts with text, so the empty and the filled look appear one above the
        // other.
        auto *search2Ctl = new TextEditingController(QStringLiteral("Ayşe"));
        auto *search2 = new AppSearchField(search2Ctl, QStringLiteral("Ad, soyad, e-posta, telefon ara…"), [](const QString &) {});
        // Makes the field the controller's parent, so the controller is freed along with it.
        search2Ctl->setParent(search2);
        // The first two icons leave out the last argument and take its default. The other two set
        // it to half of the number before it: 28 for 56 and 16 for 32. This row uses a spacing of
        // 12 in place of the default 8.
        auto *tints = row({new AppTintIcon(Lucide::bell, QColor(0x3B82F6), 40), new AppTintIcon(Lucide::wallet, QColor(0x16A34A), 48),
                           new AppTintIcon(Lucide::triangleAlert, QColor(0xF59E0B), 56, 28),
                           new AppTintIcon(Lucide::users, QColor(0xEC4899), 32, 16)}, 12);
        // The labels are typed in capitals, with the Turkish dotted İ that a conversion to upper
        // case without regard to language would turn into a plain I.
        auto *badges = row({new AppStatusBadge(QStringLiteral("AKTİF"), QColor(0x16A34A)),
                            new AppStatusBadge(QStringLiteral("BEKLEMEDE"), QColor(0xF59E0B)),
                            new AppStatusBadge(QStringLiteral("İPTAL"), QColor(0xDC2626))});
        // Only the first chip is given true, so the row shows one chip in that state next to two
        // in the other.
        auto *chips = row({new AppFilterChip(QStringLiteral("Tümü"), true, [] {}),
                           new AppFilterChip(QStringLiteral("Aktif"), false, [] {}),
                           new AppFilterChip(QStringLiteral("Pasif"), false, [] {})});
        auto *info = new QWidget;
        auto *il = new QVBoxLayout(info);
        il->setContentsMargins(0, 0, 0, 0);
        il->setSpacing(0);
        il->addWidget(new AppInfoRow(Lucide::user, QStringLiteral("Veli"), QStringLiteral("Ayşe Yılmaz")));
        il->addWidget(new AppInfoRow(Lucide::phone, QStringLiteral("Telefon"), QStringLiteral("0532 123 45 67")));
        // A deliberately long value, which shows how a row copes with text that may not fit on one
        // line.
        il->addWidget(new AppInfoRow(Lucide::house, QStringLiteral("Adres"),
                                     QStringLiteral("Bağdat Caddesi No: 214/5, Caddebostan Mahallesi, Kadıköy / İstanbul")));
        // The one row without an icon and with its own colour, so both optional parts are seen in
        // use.
        il->addWidget(new AppInfoRow(std::nullopt, QStringLiteral("Durum"), QStringLiteral("Ödendi"), QColor(0x16A34A)));
        return page({search, search2, tints, badges, chips, info});
    }};
    return shots;
}
