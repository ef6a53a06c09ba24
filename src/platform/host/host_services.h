#pragma once
// What the host executable hands to the application library's entry. Kept free of anything
// but Qt types so that the host and the library agree on it without sharing code.
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

struct HostServices {
    static constexpr int kVersion = 1;
    int version = kVersion;
    QString dataDir;               // the bundle's data folder (library, assets)
    QStringList arguments;         // command line without the program name
    QWidget *window = nullptr;     // the hidden top-level window the host created
    QHash<QString, QObject *> plugins;  // platform services registered by the host, by name
};

// The application library's one exported entry. Builds the first content into the window
// and returns 0, or returns a non-zero exit code when the application cannot start.
extern "C" using ZandrelAppEntry = int (*)(const HostServices *services);
inline constexpr const char *kZandrelAppEntryName = "zandrel_app_entry";
// Returned by the entry when this start only handed its link over to the instance that is
// already running: the host then ends at once with exit code 0 and shows nothing.
inline constexpr int kZandrelEntryHandedOver = 75;
