#pragma once
// "Gözlem Notları": the entry page picks a child of the class; the child's page lists, adds,
// edits and deletes the child's observation notes (kept among the staff).
#include "app/core/ui/kit/app_detail_page.h"

#include <QVariant>

class OgretmenCocukGozlemView : public AppDetailPage {
    Q_OBJECT
public:
    explicit OgretmenCocukGozlemView(const QVariant &arguments, QWidget *parent = nullptr);
};

class OgretmenGozlemGirisView : public AppDetailPage {
    Q_OBJECT
public:
    explicit OgretmenGozlemGirisView(QWidget *parent = nullptr);
};
