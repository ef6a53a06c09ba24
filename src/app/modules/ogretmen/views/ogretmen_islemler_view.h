#pragma once
// "İşlemler": every working page of the teacher in four sections. On a narrow window a shell
// page opens as a full page above the shell; on a wide one the shell switches to it. Screens
// without a shell page of their own are pushed at any width.
#include "app/modules/ogretmen/navigation/ogretmen_page.h"
#include "app/core/ui/kit/app_detail_page.h"

#include <QPointer>

#include <memory>
#include <optional>

class OgretmenIslemlerView : public AppDetailPage {
    Q_OBJECT
public:
    struct Girdi {
        QString section;
        QString label;
        QString subtitle;
        QString route;
        std::optional<OgretmenPage> page;   // none: pushed at any width
        char32_t icon = 0;
    };
    static QList<Girdi> girdiler();

    explicit OgretmenIslemlerView(QWidget *parent = nullptr);
    // What a tap on an entry does (also from the keyboard).
    void ac(const Girdi &g);

private:
    using Holder = std::shared_ptr<QPointer<OgretmenIslemlerView>>;
    OgretmenIslemlerView(Holder holder, QWidget *parent);
};
