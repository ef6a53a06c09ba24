#pragma once
// The children page (`AppRoutes::veliCocuklarim`): every child with class and age, the active one
// marked, "Aktif Yap" on the others, a tap opens the child's detail.
#include "app/core/ui/kit/app_page_scaffold.h"

class VeliCocuklarimHubView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit VeliCocuklarimHubView(QWidget *parent = nullptr);
};
