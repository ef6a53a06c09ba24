#pragma once
// The parent's operations menu: every page of the parent area in six sections (the narrow
// bottom bar's "İşlemler").
#include "app/core/ui/kit/app_page_scaffold.h"

struct VeliIslem {
    char32_t icon;
    QString title;
    QString subtitle;
    QString route;
};

struct VeliIslemBolumu {
    QString title;
    QList<VeliIslem> entries;
};

class VeliIslemlerView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit VeliIslemlerView(QWidget *parent = nullptr);
    static const QList<VeliIslemBolumu> &bolumler();
};

// A section: its label over one card of rows separated by indented dividers.
QWidget *veliMenuBolumu(const QString &title, const QList<QWidget *> &rows, QWidget *parent = nullptr);
