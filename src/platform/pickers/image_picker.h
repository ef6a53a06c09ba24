#pragma once
// Choosing photos. A picked image wider than `maxWidth` is scaled down, and an image is
// re-encoded at `quality` (JPEG, or PNG when it has transparency) into a new file in the
// temporary folder; the original file is never changed. Views ask ImagePicker::instance();
// tests install a FakeImagePicker. Cancelling gives absent / an empty list.
//
// This desktop program has no camera capture: the camera source opens the same file
// dialog as the gallery, so a photo the camera saved can still be chosen.
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

enum class ImageSource { Camera, Gallery };

struct ImagePickOptions {
    int maxWidth = 0;    // pixels; 0 keeps the width
    int quality = 100;   // 0-100; below 100 the image is re-encoded
};

class ImagePicker {
public:
    virtual ~ImagePicker() = default;

    virtual QCoro::Task<std::optional<QString>> pickImage(ImageSource source, ImagePickOptions options = {}) = 0;
    virtual QCoro::Task<QStringList> pickImages(ImagePickOptions options = {}) = 0;

    // Scales and re-encodes `path` as the options ask; the path itself when nothing needs
    // doing, absent when the file is not a readable image or the copy cannot be written.
    static std::optional<QString> prepare(const QString &path, ImagePickOptions options);

    static ImagePicker &instance();
    static void setInstance(std::unique_ptr<ImagePicker> picker);
};

class DialogImagePicker : public ImagePicker {
public:
    QCoro::Task<std::optional<QString>> pickImage(ImageSource source, ImagePickOptions options = {}) override;
    QCoro::Task<QStringList> pickImages(ImagePickOptions options = {}) override;
};

// For tests: answers with prepared paths (an empty list, or none left, is a cancel) and
// records what was asked. The paths are returned as given, without `prepare`.
class FakeImagePicker : public ImagePicker {
public:
    struct Call {
        bool several = false;
        ImageSource source = ImageSource::Gallery;
        ImagePickOptions options;
    };

    void enqueue(QStringList paths) { _answers.append(std::move(paths)); }
    const QList<Call> &calls() const { return _calls; }

    QCoro::Task<std::optional<QString>> pickImage(ImageSource source, ImagePickOptions options = {}) override;
    QCoro::Task<QStringList> pickImages(ImagePickOptions options = {}) override;

private:
    QList<QStringList> _answers;
    QList<Call> _calls;
};
