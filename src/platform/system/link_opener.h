#pragma once
// Opening web pages, telephone numbers and mail addresses in the system's programs. Only
// http, https, tel and mailto links are ever handed to the system; anything else (file:,
// javascript:, custom schemes) is refused here. Tests replace the function that does the
// opening, so nothing is launched.
#include "platform/system/open_result.h"

#include <QString>
#include <QUrl>

#include <functional>

class LinkOpener {
public:
    LinkOpener() = delete;

    using Hook = std::function<bool(const QUrl &)>;

    static OpenResult open(const QUrl &url);
    static bool isAllowed(const QUrl &url);

    // Replaces QDesktopServices::openUrl; an empty hook restores it.
    static void setHook(Hook hook);

    static inline const QString kRefused = QStringLiteral("Bu bağlantı açılamaz.");
    static inline const QString kFailed = QStringLiteral("Bağlantı açılamadı.");
};
