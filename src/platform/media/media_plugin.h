#pragma once
// What the media plugin exports: one C function giving this table. The version changes
// whenever the table or the interfaces behind it change, so a stale plugin is refused.
class AudioRecorder;
class MediaPlayer;
class QObject;

struct MediaPluginApi {
    int version;
    MediaPlayer *(*createPlayer)(QObject *parent);
    AudioRecorder *(*createRecorder)();
};

inline constexpr int kMediaPluginApiVersion = 1;
inline constexpr const char *kMediaPluginEntry = "zandrel_media_plugin";

extern "C" {
using MediaPluginEntry = const MediaPluginApi *(*)();
}
