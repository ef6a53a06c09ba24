#pragma once
// A test's private platform: boxes, preferences and the system folders in a fresh
// temporary folder, an in-memory secure store, fake file and image pickers, a print and share
// step that only records (no dialog shows), and link and
// file openers that only record. A suite never touches the user's files or keychain and
// never launches a program. Everything returns to the defaults when the sandbox ends.
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

class FakeFilePicker;
class FakeImagePicker;
class FakePrintShare;
class MemorySecureStore;

class PlatformSandbox {
public:
    PlatformSandbox();
    ~PlatformSandbox();
    PlatformSandbox(const PlatformSandbox &) = delete;
    PlatformSandbox &operator=(const PlatformSandbox &) = delete;

    QString path() const { return _dir.path(); }
    QString boxFolder() const;
    QString preferencesFile() const;

    MemorySecureStore &secureStore() { return *_secure; }
    FakeFilePicker &filePicker() { return *_files; }
    FakeImagePicker &imagePicker() { return *_images; }
    FakePrintShare &printShare() { return *_prints; }

    // What was handed to the link and file openers, in order.
    const QList<QUrl> &openedLinks() const { return _links; }
    const QStringList &openedFiles() const { return _openedFiles; }
    // What the openers answer (true: the system opened it).
    void setOpenersSucceed(bool succeed) { _openersSucceed = succeed; }

private:
    QTemporaryDir _dir;
    // Owned by their process-wide slots (SecureStore, FilePicker, ImagePicker, PrintShare).
    MemorySecureStore *_secure = nullptr;
    FakeFilePicker *_files = nullptr;
    FakeImagePicker *_images = nullptr;
    FakePrintShare *_prints = nullptr;
    QList<QUrl> _links;
    QStringList _openedFiles;
    bool _openersSucceed = true;
};
