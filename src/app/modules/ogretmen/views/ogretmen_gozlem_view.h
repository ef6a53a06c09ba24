#pragma once
// "Gözlem Notları": the entry page picks a child of the class; the child's page lists, adds,
// edits and deletes the child's observation notes (kept among the staff).
#include "app/modules/ogretmen/widgets/ogretmen_kit.h"

#include <QVariant>

class OgretmenCocukGozlemView : public OgretmenDetailPage {
    Q_OBJECT
public:
    explicit OgretmenCocukGozlemView(const QVariant &arguments, QWidget *parent = nullptr);
};

class OgretmenGozlemGirisView : public OgretmenDetailPage {
    Q_OBJECT
public:
    explicit OgretmenGozlemGirisView(QWidget *parent = nullptr);
};
