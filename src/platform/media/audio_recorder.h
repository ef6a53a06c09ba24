#pragma once
// Recording the microphone into a file; implemented by the media plugin (see MediaBackend).
#include <QString>

#include <optional>

struct AudioRecordingFormat {
    // AAC-LC in an MPEG-4 file.
    int bitRate = 96000;
    int sampleRate = 44100;
    int channels = 2;
};

class AudioRecorder {
public:
    virtual ~AudioRecorder();
    // Whether the system lists any microphone.
    virtual bool hasInput() = 0;
    // Whether there is a default microphone to record from.
    virtual bool hasDefaultInput() = 0;
    // Starts recording into `path`; false when the recorder refused.
    virtual bool start(const QString &path, const AudioRecordingFormat &format) = 0;
    // Stops and gives the file written, or none when nothing was recording.
    virtual std::optional<QString> stop() = 0;
};
