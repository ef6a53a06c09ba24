// The application's entry, called once by the host executable.
#include "platform/host/host_services.h"
#include "platform/log/dev_log.h"

#include <QFontDatabase>
#include <QDir>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace {

void registerBundledFonts(const QString &dataDir)
{
    const QDir fonts(QDir(dataDir).filePath(QStringLiteral("assets/fonts")));
    const auto files = fonts.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files);
    for (const QString &file : files) {
        if (QFontDatabase::addApplicationFont(fonts.filePath(file)) < 0)
            DevLog::log(QStringLiteral("font not loaded: ") + file, QStringLiteral("app"), 900);
    }
}

} // namespace

extern "C" Q_DECL_EXPORT int zandrel_app_entry(const HostServices *services)
{
    if (!services || services->version != HostServices::kVersion || !services->window)
        return 1;
    registerBundledFonts(services->dataDir);

    auto *layout = new QVBoxLayout(services->window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(QStringLiteral("Zivezov Idar"), services->window);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    return 0;
}
