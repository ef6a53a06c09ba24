// Stands in for the application library in the host suites: it notes in a file that it was
// loaded and what the host handed to its entry, then ends with the exit code it is told.
#include "platform/host/host_services.h"

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QVariant>

#include <algorithm>
#include <vector>

namespace {

void note(const QByteArray &line)
{
    QFile file(QString::fromLocal8Bit(qgetenv("ZANDREL_PROBE_MARKER")));
    if (file.fileName().isEmpty() || !file.open(QIODevice::Append))
        return;
    file.write(line + '\n');
}

[[gnu::constructor]] void loaded()
{
    note("loaded");
}

} // namespace

extern "C" Q_DECL_EXPORT int zandrel_app_entry(const HostServices *services)
{
    note("data " + services->dataDir.toUtf8());
    for (const auto &argument : services->arguments)
        note("arg [" + argument.toUtf8().toHex() + "]");
    std::vector<QObject *> plugins;
    for (auto *plugin : services->plugins)
        plugins.push_back(plugin);
    std::sort(plugins.begin(), plugins.end(), [](QObject *a, QObject *b) {
        return a->property("order").toInt() < b->property("order").toInt();
    });
    for (auto *plugin : plugins)
        note("plugin " + plugin->objectName().toLatin1() + (plugin->property("enabled").toBool() ? " on" : " off"));
    return qEnvironmentVariableIntValue("ZANDREL_PROBE_EXIT");
}
