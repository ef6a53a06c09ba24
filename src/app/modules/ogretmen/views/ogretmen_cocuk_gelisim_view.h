#pragma once
// "Gelişim Raporları": the entry page picks a child of the class; the child's page lists,
// writes, edits and deletes the child's development reports with their scores and PDF.
#include "app/core/ui/kit/app_detail_page.h"

#include <QVariant>

class OgretmenCocukGelisimView : public AppDetailPage {
    Q_OBJECT
public:
    explicit OgretmenCocukGelisimView(const QVariant &arguments, QWidget *parent = nullptr);
};

class OgretmenGelisimRaporuView : public AppDetailPage {
    Q_OBJECT
public:
    explicit OgretmenGelisimRaporuView(QWidget *parent = nullptr);
};
