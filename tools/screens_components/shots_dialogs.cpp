// The lightbox over a page, the contact verification sheet and the poll participation dialog.
#include "gallery.h"
#include "tile_fixture.h"

#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/image_lightbox.h"
#include "app/modules/ortak/widgets/anket_katilim_dialog.h"
#include "app/modules/ortak/widgets/iletisim_dogrula_sheet.h"
#include "platform/overlay/overlay_host.h"

#include <QLineEdit>
#include <QTimer>

namespace {
// A page with nothing but a title, which gives the sheets and dialogs something to lie over.
QWidget *backdrop(const QString &title)
{
    auto *t = new AppText(title, [](const AppThemeContext &c) {
        return c.text().titleLarge.withColor(c.colors().textPrimary);
    });
    return Gallery::page({t});
}
} // namespace

// The shots share one order: the builder prepares the page, then the second callback installs the
// overlay host on the root and opens the overlay. Canned replies are stored in the builder, so
// they are in place before the overlay can ask for them.
QList<Shot> Gallery::dialogShots()
{
    QList<Shot> shots;
    shots << Shot{QStringLiteral("lightbox"), QSize(900, 640), [](bool) {
        // Called for its side effects only. The first call starts the local server and points the
        // image cache at a temporary directory, which must happen before photos are requested.
        fixture();
        auto *title = new AppText(QStringLiteral("Galeri · 12 Mart"), [](const AppThemeContext &t) {
            return t.text().titleLarge.withColor(t.colors().textPrimary);
        });
        return page({title});
    }, 300, [](QWidget *root) {
        OverlayHost::install(root);
        QList<QUrl> urls;
        // Photos 0 to 4 are drawn on request by the fixture's server, so the lightbox needs no
        // image files.
        for (int i = 0; i < 5; ++i) urls << QUrl(fixture().photoUrl(i));
        ImageLightbox::open(root, urls, 2);
    }};
    shots << Shot{QStringLiteral("verification_sheet"), QSize(420, 760), [](bool) {
        // Stored under the full path, including the /api prefix, because the server compares it
        // with the path of the request. Paths with no stored answer get a 404 whose JSON has
        // success set to false.
        fixture().answer("/api/profil/iletisim_kod_gonder", R"({"success":true,"message":"Kod gönderildi"})");
        return backdrop(QStringLiteral("Profilim"));
    }, 300, [](QWidget *root) {
        OverlayHost::install(root);
        (void)showIletisimDogrulaSheet(root, {{IletisimKanal::eposta, QStringLiteral("ayse.yilmaz@ornek.com")},
                                              {IletisimKanal::telefon, QStringLiteral("5321234567")}});
    }};
    shots << Shot{QStringLiteral("verification_sheet_error"), QSize(420, 760), [](bool) {
        // Same path as in the previous shot, so this replaces that reply in the shared fixture.
        // Requests from here on get an empty message.
        fixture().answer("/api/profil/iletisim_kod_gonder", R"({"success":true,"message":""})");
        return backdrop(QStringLiteral("Profilim"));
    }, 400, [](QWidget *root) {
        OverlayHost::install(root);
        (void)showIletisimDogrulaSheet(root, {{IletisimKanal::telefon, QStringLiteral("5321234567")}});
        // The wait gives the event loop time to show the sheet before it is driven. With root as
        // context, the timer does nothing if root is destroyed first, so the captured pointer is
        // not used after that.
        QTimer::singleShot(250, root, [root] {
            if (auto *s = root->findChild<IletisimDogrulaSheet *>()) {
                // The code has to be in the field first, since dogrula() is called without
                // arguments.
                s->kodAlani()->setText(QStringLiteral("48213"));
                s->dogrula();
            }
        });
    }};
    shots << Shot{QStringLiteral("poll_dialog"), QSize(760, 640), [](bool) {
        // The adjacent raw strings are joined into one body with nothing put between them, so the
        // commas separating the entries must stay inside the pieces. The reply lists four people
        // in katilanlar and two in katilmayanlar, with ids 1 to 6 not repeated across the lists.
        fixture().answer("/api/anket/katilim",
                         R"({"success":true,"data":{"katilanlar":[{"id":1,"ad":"Ada","soyad":"Yıldız"},)"
                         R"({"id":2,"ad":"Can","soyad":"Demir"},{"id":3,"ad":"Elif","soyad":"Şahin"},)"
                         R"({"id":4,"ad":"Mert","soyad":"Aydın"}],"katilmayanlar":[{"id":5,"ad":"Deniz","soyad":"Kaya"},)"
                         R"({"id":6,"ad":"Zeynep","soyad":"Çelik"}]}})");
        return backdrop(QStringLiteral("Anketler"));
    }, 300, [](QWidget *root) {
        OverlayHost::install(root);
        (void)showAnketKatilimDialog(root, 12, QStringLiteral("Bahar şenliğinde hangi etkinlikler olsun?"));
    }};
    shots << Shot{QStringLiteral("poll_dialog_narrow"), QSize(400, 640), [](bool) {
        // No reply is registered here. The fixture is shared by the whole process, so an answer
        // stored by a builder that ran earlier still stands.
        return backdrop(QStringLiteral("Anketler"));
    }, 300, [](QWidget *root) {
        OverlayHost::install(root);
        (void)showAnketKatilimDialog(root, 12, QStringLiteral("Bahar şenliğinde hangi etkinlikler olsun?"));
        QTimer::singleShot(300, root, [root] {
            // The dialog is looked up only when the timer fires, and the call is skipped if it is
            // no longer there.
            if (auto *d = root->findChild<AnketKatilimDialog *>()) d->sekmeSec(1);
        });
    }};
    return shots;
}
