#pragma once
// Opening a saved file in its default program. Program files and scripts are never started
// this way: a downloaded ".exe" or ".desktop" would run instead of being shown. Tests
// replace the function that does the opening, so nothing is launched.
#include "platform/system/open_result.h"

#include <QString>

#include <functional>

class FileOpener {
public:
    FileOpener() = delete;

    using Hook = std::function<bool(const QString &path)>;

    // Opens an existing local file in its default program. Program files and scripts
    // (.exe, .bat, .desktop, .sh, ...) are never started this way.
    static OpenResult openWithDefaultApp(const QString &path);
    static bool isRunnable(const QString &path);

    // Replaces the opening through QDesktopServices; an empty hook restores it.
    static void setHook(Hook hook);

    static inline const QString kMissing = QStringLiteral("Dosya bulunamadı.");
    static inline const QString kRefused = QStringLiteral("Bu dosya türü güvenlik nedeniyle açılamaz.");
    static inline const QString kFailed = QStringLiteral("Dosya açılamadı.");
};
