#pragma once
// "Gelişim Raporları": the entry page picks a child of the class; the child's page lists,
// writes, edits and deletes the child's development reports with their scores and PDF.
#include "app/modules/ogretmen/widgets/ogretmen_kit.h"

#include <QVariant>

class OgretmenCocukGelisimView : public OgretmenDetailPage {
    Q_OBJECT
public:
    explicit OgretmenCocukGelisimView(const QVariant &arguments, QWidget *parent = nullptr);
};

class OgretmenGelisimRaporuView : public OgretmenDetailPage {
    Q_OBJECT
public:
    explicit OgretmenGelisimRaporuView(QWidget *parent = nullptr);
};
