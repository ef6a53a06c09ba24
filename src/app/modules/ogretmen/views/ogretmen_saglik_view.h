#pragma once
// The teacher's health pages: "Sağlık Girişi" picks a child of the class; the child's health
// page has the medication, height/weight and fever tabs and the parents' instructions.
#include "app/core/ui/kit/app_detail_page.h"

#include <QVariant>

class OgretmenCocukSaglikView : public AppDetailPage {
    Q_OBJECT
public:
    explicit OgretmenCocukSaglikView(const QVariant &arguments, QWidget *parent = nullptr);
};

class OgretmenSaglikGirisView : public AppDetailPage {
    Q_OBJECT
public:
    explicit OgretmenSaglikGirisView(QWidget *parent = nullptr);
};
