// The lightbox over a page, the contact verification sheet and the poll participation dialog.
#include "gallery.h"
#include "tile_fixture.h"

#include "app/core/ui/app_text.h"
#include "app/core/ui/components/image_lightbox.h"
#include "platform/overlay/overlay_host.h"

QList<Shot> Gallery::dialogShots()
{
    QList<Shot> shots;
    shots << Shot{QStringLiteral("lightbox"), QSize(900, 640), [](bool) {
        fixture();
        auto *title = new AppText(QStringLiteral("Galeri · 12 Mart"), [](const AppThemeContext &t) {
            return t.text().titleLarge.withColor(t.colors().textPrimary);
        });
        return page({title});
    }, 300, [](QWidget *root) {
        OverlayHost::install(root);
        QList<QUrl> urls;
        for (int i = 0; i < 5; ++i) urls << QUrl(fixture().photoUrl(i));
        ImageLightbox::open(root, urls, 2);
    }};
    return shots;
}
