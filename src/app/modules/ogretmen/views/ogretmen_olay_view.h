#pragma once
// "Olay / Kaza": the entry page picks a child of the class; the child's page lists, adds,
// edits and deletes the child's incident records.
#include "app/core/ui/kit/app_detail_page.h"

#include <QVariant>

class OgretmenCocukOlayView : public AppDetailPage {
    Q_OBJECT
public:
    explicit OgretmenCocukOlayView(const QVariant &arguments, QWidget *parent = nullptr);
};

class OgretmenOlayGirisView : public AppDetailPage {
    Q_OBJECT
public:
    explicit OgretmenOlayGirisView(QWidget *parent = nullptr);
};
