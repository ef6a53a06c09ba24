/*
 * Lets the user choose images and makes them ready for use: upright, no wider than asked and
 * compressed as asked. The dialog picker waits for the file dialog and passes each path through
 * `prepare`, which returns either the original path or a new file in the temporary folder. The
 * fake skips that preparation and returns its queued paths unchanged.
 */
#include "platform/pickers/image_picker.h"

#include "platform/log/dev_log.h"
#include "platform/pickers/file_dialog.h"
#include "platform/system/system_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QUuid>

namespace {

std::unique_ptr<ImagePicker> &installed()
{
    static std::unique_ptr<ImagePicker> picker;
    return picker;
}

QStringList imageFilters()
{
    return {QStringLiteral("Resimler (*.jpg *.jpeg *.png *.gif *.bmp *.webp *.heic *.heif)"),
            QStringLiteral("Tüm dosyalar (*)")};
}

// Keeps the order of the choice but leaves out images that fail, so the result can be shorter than
// the selection, or empty.
QStringList prepared(const QStringList &paths, ImagePickOptions options)
{
    QStringList out;
    for (const QString &path : paths)
        if (const auto ready = ImagePicker::prepare(path, options))
            out << *ready;
    return out;
}

} // namespace

std::optional<QString> ImagePicker::prepare(const QString &path, ImagePickOptions options)
{
    QImageReader reader(path);
    // Applies the orientation stored in the file while reading, so the width compared below is
    // that of the upright image.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) {
        DevLog::log(QStringLiteral("not a readable image: %1 (%2)")
                        .arg(QFileInfo(path).fileName(), reader.errorString()),
                    QStringLiteral("IMAGE"), 900);
        return std::nullopt;
    }
    // Only ever shrinks: with a limit of 1600, a 4000 x 3000 image becomes 1600 x 1200 and a
    // 1200-wide one keeps its size. A limit of 0 or less means none.
    const bool scale = options.maxWidth > 0 && image.width() > options.maxWidth;
    // A turned image is written anew even when it is small enough, so that readers which ignore
    // the orientation tag see it upright.
    const bool rotate = reader.transformation() != QImageIOHandler::TransformationNone;
    if (!scale && !rotate && options.quality >= 100)
        return path;

    if (scale)
        image = image.scaledToWidth(options.maxWidth, Qt::SmoothTransformation);
    // JPEG has no transparency, so images with an alpha channel become PNG.
    const bool png = image.hasAlphaChannel();
    // A fresh UUID in the name keeps images prepared one after another from overwriting each
    // other.
    const QString target = QDir(SystemFolders::temp())
                               .filePath(QStringLiteral("secilen_%1.%2")
                                             .arg(QUuid::createUuid().toString(QUuid::WithoutBraces),
                                                  png ? QStringLiteral("png") : QStringLiteral("jpg")));
    QImageWriter writer(target, png ? "png" : "jpg");
    // Applies to JPEG alone. Values outside the range are clamped, so 120 counts as 100 and -5 as
    // 0.
    if (!png)
        writer.setQuality(std::clamp(options.quality, 0, 100));
    if (!writer.write(image)) {
        DevLog::log(QStringLiteral("could not write the prepared image: %1").arg(writer.errorString()),
                    QStringLiteral("IMAGE"), 900);
        return std::nullopt;
    }
    return target;
}

ImagePicker &ImagePicker::instance()
{
    auto &picker = installed();
    if (!picker)
        picker = std::make_unique<DialogImagePicker>();
    return *picker;
}

// Replaces and destroys the current picker; null makes the next `instance` create the dialog one.
void ImagePicker::setInstance(std::unique_ptr<ImagePicker> picker)
{
    installed() = std::move(picker);
}

QCoro::Task<std::optional<QString>> DialogImagePicker::pickImage(ImageSource source, ImagePickOptions options)
{
    // The source changes only the title; the camera case also opens the file dialog.
    const QString title = source == ImageSource::Camera ? QStringLiteral("Fotoğraf seç")
                                                        : QStringLiteral("Resim seç");
    // Named, not a temporary inside co_await: GCC 12 destroys such temporaries twice.
    FileDialogRun::Request request{
        .title = title, .fileMode = QFileDialog::ExistingFile, .nameFilters = imageFilters()};
    const QStringList chosen = co_await FileDialogRun::run(std::move(request));
    const QStringList ready = prepared(chosen, options);
    // Reached by a cancel and by a chosen file that could not be prepared; callers get the same
    // absent value for both.
    if (ready.isEmpty())
        co_return std::nullopt;
    co_return ready.first();
}

QCoro::Task<QStringList> DialogImagePicker::pickImages(ImagePickOptions options)
{
    FileDialogRun::Request request{.title = QStringLiteral("Resimleri seç"),
                                   .fileMode = QFileDialog::ExistingFiles,
                                   .nameFilters = imageFilters()};
    const QStringList chosen = co_await FileDialogRun::run(std::move(request));
    co_return prepared(chosen, options);
}

QCoro::Task<std::optional<QString>> FakeImagePicker::pickImage(ImageSource source, ImagePickOptions options)
{
    _calls.append({false, source, options});
    const QStringList paths = _answers.isEmpty() ? QStringList() : _answers.takeFirst();
    if (paths.isEmpty())
        co_return std::nullopt;
    co_return paths.first();
}

QCoro::Task<QStringList> FakeImagePicker::pickImages(ImagePickOptions options)
{
    // This call has no source parameter, so Gallery is recorded; the leading true sets it apart
    // from a single pick.
    _calls.append({true, ImageSource::Gallery, options});
    co_return _answers.isEmpty() ? QStringList() : _answers.takeFirst();
}
