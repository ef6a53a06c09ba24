#pragma once
// The system's folders for temporary files, documents and the program's own data. Each
// call creates the folder when it is missing.
#include <QString>

class SystemFolders {
public:
    SystemFolders() = delete;

    static QString temp();
    static QString documents();
    static QString appData();

    // Tests put all three under a folder of their own ("temp", "documents", "appdata");
    // an empty root returns to the system's folders.
    static void setRootForTests(const QString &root);
};
