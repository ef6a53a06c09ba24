/*
 * Loads the media plugin on demand and hands out the players and recorders it makes. Both
 * factories go through one loading step, which finds the file, resolves its entry function, checks
 * the table's version and remembers the outcome. That outcome, good or bad, lives in a single
 * process-wide record that the status queries read without triggering a load.
 */
#include "platform/media/media_backend.h"

#include "platform/log/dev_log.h"
#include "platform/media/audio_recorder.h"
#include "platform/media/media_player.h"
#include "platform/media/media_plugin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

#include <memory>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include <iterator>
#else
#include <dlfcn.h>
#endif

#ifndef ZANDREL_MEDIA_PLUGIN_FILE
#ifdef _WIN32
#define ZANDREL_MEDIA_PLUGIN_FILE "libmedia_qt.dll"
#else
#define ZANDREL_MEDIA_PLUGIN_FILE "libmedia_qt.so"
#endif
#endif

// These members of the abstract interfaces are defined here, so this library provides them without
// needing the plugin.
MediaPlayer::MediaPlayer(QObject *parent) : QObject(parent) {}
MediaPlayer::~MediaPlayer() = default;
AudioRecorder::~AudioRecorder() = default;

namespace {

struct Loader {
    QString overrideFile;
    QString triedFile;      // the file the result below belongs to
    bool tried = false;
    const MediaPluginApi *api = nullptr;
    QString error;
    // The loaded plugins; deleting a QLibrary does not unload its library.
    std::vector<std::unique_ptr<QLibrary>> libraries;
};

Loader &loader()
{
    static Loader l;
    return l;
}

// The folder of the library holding this code (not the program's, not the working folder).
QString ownFolder()
{
#ifdef _WIN32
    HMODULE module = nullptr;
    // Looks the module up by an address inside it. The reference count is left unchanged, so there
    // is no handle to release afterwards.
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&ownFolder), &module))
        return {};
    wchar_t path[MAX_PATH * 4];
    const DWORD n = GetModuleFileNameW(module, path, DWORD(std::size(path)));
    // A result equal to the buffer size means the path was truncated, so it is rejected like a
    // failure.
    if (n == 0 || n >= std::size(path))
        return {};
    return QFileInfo(QString::fromWCharArray(path, int(n))).absolutePath();
#else
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&ownFolder), &info) == 0 || !info.dli_fname)
        return {};
    const QFileInfo file(QFile::decodeName(info.dli_fname));
    // A relative name would be resolved against the working folder, which must not decide where
    // the plugin is loaded from.
    if (!file.isAbsolute())
        return {};
    return file.absolutePath();
#endif
}

// Gives the plugin's table, or null with the reason in `error`. Failures are cached as well: a
// file that was missing on the first try is not looked for again until the path changes or the
// test setter clears the result.
const MediaPluginApi *load()
{
    Loader &l = loader();
    const QString file = MediaBackend::pluginFile();
    if (l.tried && l.triedFile == file)
        return l.api;
    l.tried = true;
    l.triedFile = file;
    l.api = nullptr;
    l.error.clear();
    if (file.isEmpty() || !QFileInfo(file).isAbsolute()) {
        l.error = QStringLiteral("media plugin: no folder for the platform library");
    } else if (!QFileInfo::exists(file)) {
        l.error = QStringLiteral("media plugin not found: ") + file;
    } else {
        // Kept loaded for the life of the process: players may outlive any one caller.
        auto lib = std::make_unique<QLibrary>(file);
        if (!lib->load()) {
            l.error = QStringLiteral("media plugin did not load: ") + lib->errorString();
        } else {
            const auto entry = reinterpret_cast<MediaPluginEntry>(lib->resolve(kMediaPluginEntry));
            const MediaPluginApi *api = entry ? entry() : nullptr;
            // Kept even when the entry or version is then refused. `api` points into this library,
            // so its code and data must stay mapped.
            l.libraries.push_back(std::move(lib));
            if (!entry)
                l.error = QStringLiteral("media plugin has no entry: ") + file;
            else if (!api || api->version != kMediaPluginApiVersion)
                l.error = QStringLiteral("media plugin of another version: ") + file;
            else
                l.api = api;
        }
    }
    // Cached results return earlier, so a lasting failure is logged once per attempt and not on
    // each call.
    if (!l.api)
        DevLog::log(l.error, QStringLiteral("media"), 900);
    return l.api;
}

} // namespace

QString MediaBackend::pluginFile()
{
    const Loader &l = loader();
    if (!l.overrideFile.isEmpty())
        return l.overrideFile;
    const QString folder = ownFolder();
    if (folder.isEmpty())
        return {};
    return QDir(folder).filePath(QStringLiteral(ZANDREL_MEDIA_PLUGIN_FILE));
}

MediaPlayer *MediaBackend::createPlayer(QObject *parent)
{
    const MediaPluginApi *api = load();
    // A plugin may leave a factory null in its table; the caller sees the same nullptr as for a
    // missing plugin.
    return api && api->createPlayer ? api->createPlayer(parent) : nullptr;
}

std::unique_ptr<AudioRecorder> MediaBackend::createRecorder()
{
    const MediaPluginApi *api = load();
    return std::unique_ptr<AudioRecorder>(api && api->createRecorder ? api->createRecorder() : nullptr);
}

bool MediaBackend::isLoaded()
{
    // Reads the stored result only, so it is false until a factory has been called.
    const Loader &l = loader();
    return l.api != nullptr;
}

QString MediaBackend::errorString() { return loader().error; }

void MediaBackend::setPluginFileForTests(const QString &file)
{
    Loader &l = loader();
    l.overrideFile = file;
    // Forces a fresh attempt even when the path is the same as before. The libraries list is left
    // alone because existing players may still run code from it.
    l.tried = false;
    l.api = nullptr;
    l.error.clear();
}
