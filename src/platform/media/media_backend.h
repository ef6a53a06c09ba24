#pragma once
// Finds and loads the media plugin on first use, so Qt Multimedia (and the audio stack under
// it) is never loaded at start-up. The plugin is looked for only beside the platform library,
// never on a search path. Without it, or when it cannot load, the factories give nullptr and
// the caller shows its error state.
#include <QString>

#include <memory>

class AudioRecorder;
class MediaPlayer;
class QObject;

class MediaBackend {
public:
    MediaBackend() = delete;

    static MediaPlayer *createPlayer(QObject *parent);
    static std::unique_ptr<AudioRecorder> createRecorder();

    // Whether the plugin is loaded now (nothing is loaded by asking).
    static bool isLoaded();
    // The plugin file the next load uses.
    static QString pluginFile();
    // Why the last load failed; empty when it did not.
    static QString errorString();

    // Uses `file` instead of the plugin beside the library; empty restores it. Forgets an
    // earlier load result (a loaded plugin stays loaded).
    static void setPluginFileForTests(const QString &file);

    static inline const QString kUnavailable = QStringLiteral("Medya oynatıcı bu cihazda kullanılamıyor.");
};
