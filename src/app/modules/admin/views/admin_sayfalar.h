#pragma once
// The administrators' small pages: the operations menu, the settings (profile, information
// dialogs, theme, logout) and the chat list.
#include "app/core/ui/kit/app_page_scaffold.h"

class AdminIslemlerView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit AdminIslemlerView(QWidget *parent = nullptr);
};

class AdminSettingsView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit AdminSettingsView(QWidget *parent = nullptr);

    // The text of the "Hakkında" dialog, with the running application's version.
    static QString hakkindaMetni();
};

class AdminMesajlarView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit AdminMesajlarView(QWidget *parent = nullptr);
};
