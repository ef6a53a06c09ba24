#pragma once
// The parent's settings (`AppRoutes::veliAyarlar`): who is signed in, account, preference, help and
// privacy links, dark mode and text size in place, and logout after a confirmation.
#include "app/core/ui/kit/app_page_scaffold.h"

class VeliAyarlarHubView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit VeliAyarlarHubView(QWidget *parent = nullptr);

    struct YaziBoyutu {
        const char *label;
        double scale;
    };
    static const QList<YaziBoyutu> &yaziBoyutlari();
};
