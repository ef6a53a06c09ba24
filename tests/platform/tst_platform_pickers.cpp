// File and image pickers: the real dialog answers without blocking, a cancel is absent,
// the save dialog offers a safe name, and picked images are scaled and re-encoded.
#include "platform/pickers/file_picker.h"
#include "platform/pickers/image_picker.h"
#include "platform/system/system_folders.h"

#include <QCoroTask>
#include <QTest>
#include <QtWidgets>

namespace {

// Polls the top-level widgets while the event loop runs, until a visible QFileDialog turns up or
// the default time-out of qWaitFor ends. The result of the wait is dropped because a null return
// says the same, so a caller has to check the pointer first. With several dialogs visible the last
// one in the list wins.
QFileDialog *openDialog()
{
    QFileDialog *found = nullptr;
    (void)QTest::qWaitFor([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QFileDialog *>(w); d && d->isVisible())
                found = d;
        return found != nullptr;
    });
    return found;
}

// Saves a one-colour picture and returns its full path; the file format follows the suffix of the
// name. The alpha value 100 makes the pixels truly translucent, not just stored in a format that
// could be. A failed save ends the run through qFatal, since QVERIFY cannot be used in a function
// that returns a value.
QString writeImage(const QString &folder, const QString &name, QSize size, bool alpha)
{
    QImage image(size, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(alpha ? QColor(10, 120, 200, 100) : QColor(10, 120, 200));
    const QString path = QDir(folder).filePath(name);
    if (!image.save(path))
        qFatal("could not write the test image");
    return path;
}

} // namespace

// The dialog tests share one order: start the picker's task, find the dialog it opened, answer
// that dialog, and only then wait for the task. Waiting first would leave the dialog without an
// answer. The system folders point into a temporary directory during each test.
class tst_PlatformPickers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void dialogPicksAFile();
    void dialogCancelIsAbsent();
    void dialogPicksSeveralFiles();
    void saveDialogOffersASafeName();
    void instanceIsTheDialogUnlessReplaced();
    void prepareImage_data();
    void prepareImage();
    void prepareRefusesWhatIsNotAnImage();

private:
    // Made anew for each test and each data row, so files written by one cannot be found by the
    // next. It also holds the replaced system folders.
    std::unique_ptr<QTemporaryDir> _dir;
};

// The replaced root is a subfolder, which keeps documents and scaled copies apart from the files a
// test writes directly into the directory.
void tst_PlatformPickers::init()
{
    _dir = std::make_unique<QTemporaryDir>();
    SystemFolders::setRootForTests(_dir->filePath(QStringLiteral("system")));
}

// These settings are static and would reach into the next test. QTest calls this after a failed
// test as well, so the resets belong here and not at the end of a test. The root is let go before
// its directory is deleted.
void tst_PlatformPickers::cleanup()
{
    SystemFolders::setRootForTests({});
    FilePicker::setInstance(nullptr);
    ImagePicker::setInstance(nullptr);
    _dir.reset();
}

void tst_PlatformPickers::dialogPicksAFile()
{
    const QString file = _dir->filePath(QStringLiteral("ödev.pdf"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // An empty file is enough: the dialog only accepts a file that exists and does not look
    // inside.
    f.close();

    DialogFilePicker picker;
    // The call itself runs the task up to the open dialog, which is why openDialog() can find it
    // before anything waits for the task.
    auto task = picker.pickFile(QStringLiteral("Dosya seç"), {{QStringLiteral("PDF belgeleri"), {"pdf"}}});
    QFileDialog *dialog = openDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Dosya seç"));
    QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("PDF belgeleri (*.pdf)")});
    QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
    dialog->setDirectory(_dir->path());
    dialog->selectFile(file);
    // QFileDialog makes accept() protected while QDialog has it public. The call is virtual, so
    // the file dialog's own version still runs.
    static_cast<QDialog *>(dialog)->accept();   // as the dialog's own button does
    const auto picked = QCoro::waitFor(std::move(task));
    QCOMPARE(picked, std::optional<QString>(file));
}

void tst_PlatformPickers::dialogCancelIsAbsent()
{
    DialogFilePicker picker;
    auto task = picker.pickFile(QStringLiteral("Dosya seç"));
    QFileDialog *dialog = openDialog();
    QVERIFY(dialog);
    dialog->reject();
    QCOMPARE(QCoro::waitFor(std::move(task)), std::nullopt);

    // The image picker has to pass a cancel on as absent too, not try to prepare a picture that
    // was never chosen.
    DialogImagePicker images;
    auto imageTask = images.pickImage(ImageSource::Gallery, {1920, 85});
    dialog = openDialog();
    QVERIFY(dialog);
    dialog->reject();
    QCOMPARE(QCoro::waitFor(std::move(imageTask)), std::nullopt);
}

void tst_PlatformPickers::dialogPicksSeveralFiles()
{
    const QString a = writeImage(_dir->path(), QStringLiteral("a.png"), {40, 30}, false);
    const QString b = writeImage(_dir->path(), QStringLiteral("b.png"), {3000, 2000}, false);
    DialogImagePicker picker;
    // Full quality matters here: with a lower one the narrow picture would be re-encoded as well
    // and its path would differ from the chosen one.
    auto task = picker.pickImages({1920, 100});
    QFileDialog *dialog = openDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFiles);
    dialog->setDirectory(_dir->path());
    // Several names are given to the dialog as quoted words. They are relative, so the directory
    // has to be set first.
    dialog->selectFile(QStringLiteral("\"a.png\" \"b.png\""));
    static_cast<QDialog *>(dialog)->accept();   // as the dialog's own button does
    const QStringList picked = QCoro::waitFor(std::move(task));
    QCOMPARE(picked.size(), 2);
    QCOMPARE(picked.at(0), a);                        // small enough: the file itself
    QVERIFY(picked.at(1) != b);                       // too wide: a scaled copy
    // The height keeps the ratio: 2000 * 1920 / 3000 = 1280.
    QCOMPARE(QImageReader(picked.at(1)).size(), QSize(1920, 1280));
}

void tst_PlatformPickers::saveDialogOffersASafeName()
{
    DialogFilePicker picker;
    // The folder parts are dropped, and CON, a reserved device name on Windows, gets an underscore
    // in front: "../../CON.pdf" is offered as "_CON.pdf".
    auto task = picker.pickSavePath(QStringLiteral("Kaydet"), QStringLiteral("../../CON.pdf"),
                                    {{QStringLiteral("PDF"), {"pdf"}}});
    QFileDialog *dialog = openDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(dialog->directory().absolutePath(), QDir(SystemFolders::documents()).absolutePath());
    // This is the object name inside Qt's own widget dialog; a native dialog would have no such
    // child.
    auto *nameField = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(nameField);
    QCOMPARE(nameField->text(), QStringLiteral("_CON.pdf"));
    static_cast<QDialog *>(dialog)->accept();   // as the dialog's own button does
    const auto picked = QCoro::waitFor(std::move(task));
    QVERIFY(picked);
    QCOMPARE(QFileInfo(*picked).fileName(), QStringLiteral("_CON.pdf"));
    QCOMPARE(QFileInfo(*picked).absolutePath(), QDir(SystemFolders::documents()).absolutePath());
}

void tst_PlatformPickers::instanceIsTheDialogUnlessReplaced()
{
    QVERIFY(dynamic_cast<DialogFilePicker *>(&FilePicker::instance()));
    QVERIFY(dynamic_cast<DialogImagePicker *>(&ImagePicker::instance()));

    auto files = std::make_unique<FakeFilePicker>();
    // Taken before ownership moves to FilePicker, so that the recorded calls can still be read.
    auto *fakeFiles = files.get();
    fakeFiles->enqueue({QStringLiteral("/tmp/a.pdf")});
    FilePicker::setInstance(std::move(files));
    const auto picked = QCoro::waitFor(FilePicker::instance().pickFile(QStringLiteral("Seç"), {{"PDF", {"pdf"}}}));
    QCOMPARE(picked, std::optional<QString>(QStringLiteral("/tmp/a.pdf")));
    // The one queued answer is used up, so the fake answers as if cancelled, yet still records the
    // call.
    QCOMPARE(QCoro::waitFor(FilePicker::instance().pickFile(QStringLiteral("Seç"))), std::nullopt);
    QCOMPARE(fakeFiles->calls().size(), 2);
    QCOMPARE(fakeFiles->calls().first().filters.first().extensions, QStringList{"pdf"});

    auto images = std::make_unique<FakeImagePicker>();
    auto *fakeImages = images.get();
    fakeImages->enqueue({QStringLiteral("/tmp/a.jpg"), QStringLiteral("/tmp/b.jpg")});
    ImagePicker::setInstance(std::move(images));
    QCOMPARE(QCoro::waitFor(ImagePicker::instance().pickImages({1920, 88})),
             (QStringList{"/tmp/a.jpg", "/tmp/b.jpg"}));
    QCOMPARE(fakeImages->calls().first().options.quality, 88);
}

// A copy is made when the picture is too wide or the quality is below 100; a maximum width of 0
// sets no limit. Scaling keeps the ratio, so 3000x1500 at width 1200 becomes 1200x600.
// Transparency decides the format, because JPEG cannot hold it.
void tst_PlatformPickers::prepareImage_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<int>("maxWidth");
    QTest::addColumn<int>("quality");
    QTest::addColumn<QSize>("expected");   // invalid: the original file is returned
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("narrow enough, full quality") << QSize(800, 600) << false << 1024 << 100 << QSize() << QByteArray();
    QTest::newRow("no width limit") << QSize(3000, 100) << false << 0 << 100 << QSize() << QByteArray();
    QTest::newRow("too wide") << QSize(3000, 1500) << false << 1200 << 100 << QSize(1200, 600) << QByteArray("jpeg");
    QTest::newRow("quality below full") << QSize(800, 600) << false << 1024 << 85 << QSize(800, 600) << QByteArray("jpeg");
    QTest::newRow("transparent stays PNG") << QSize(2000, 1000) << true << 1000 << 85 << QSize(1000, 500) << QByteArray("png");
}

void tst_PlatformPickers::prepareImage()
{
    QFETCH(QSize, size);
    QFETCH(bool, alpha);
    QFETCH(int, maxWidth);
    QFETCH(int, quality);
    QFETCH(QSize, expected);
    QFETCH(QByteArray, format);
    const QString original = writeImage(_dir->path(), QStringLiteral("foto.png"), size, alpha);
    const QByteArray before = [&] { QFile f(original); f.open(QIODevice::ReadOnly); return f.readAll(); }();

    const auto out = ImagePicker::prepare(original, {maxWidth, quality});
    QVERIFY(out);
    // No copy was due, so the path must be the original's and there is no second file to examine.
    if (!expected.isValid()) {
        QCOMPARE(*out, original);
        return;
    }
    QVERIFY(*out != original);
    QVERIFY(out->startsWith(SystemFolders::temp()));
    QImageReader reader(*out);
    QCOMPARE(reader.format(), format);
    QCOMPARE(reader.size(), expected);
    QFile f(original);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);   // the user's file is untouched
}

void tst_PlatformPickers::prepareRefusesWhatIsNotAnImage()
{
    const QString path = _dir->filePath(QStringLiteral("resim.jpg"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("this is not an image");
    // Closed before the check, so that the text has left the write buffer and the picker meets the
    // whole file.
    f.close();
    // The suffix claims a JPEG; the contents have to decide.
    QCOMPARE(ImagePicker::prepare(path, {1024, 85}), std::nullopt);
    QCOMPARE(ImagePicker::prepare(_dir->filePath(QStringLiteral("yok.png")), {}), std::nullopt);
}

QTEST_MAIN(tst_PlatformPickers)
#include "tst_platform_pickers.moc"
