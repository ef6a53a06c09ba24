/*
 * Points the platform's stores, pickers, printing and openers at a private folder and at fakes
 * while it lives, and puts empty settings back when it is destroyed. These are process-wide, so
 * two sandboxes at once would overwrite each other.
 */
#include "support/platform/platform_sandbox.h"

#include "platform/pickers/file_picker.h"
#include "platform/pickers/image_picker.h"
#include "platform/print/print_share.h"
#include "platform/secure/secure_store.h"
#include "platform/storage/box_store.h"
#include "platform/storage/preferences.h"
#include "platform/system/file_opener.h"
#include "platform/system/link_opener.h"
#include "platform/system/system_folders.h"

#include <QDir>

PlatformSandbox::PlatformSandbox()
{
    QDir(_dir.path()).mkpath(QStringLiteral("boxes"));
    BoxStore::init(boxFolder());
    Preferences::setFilePath(preferencesFile());
    SystemFolders::setRootForTests(QDir(_dir.path()).filePath(QStringLiteral("system")));

    auto secure = std::make_unique<MemorySecureStore>();
    // Ownership moves to the store on the next line; the plain pointer kept here, as with the
    // three fakes below, is valid only until that instance is replaced.
    _secure = secure.get();
    SecureStore::setInstance(std::move(secure));
    auto files = std::make_unique<FakeFilePicker>();
    _files = files.get();
    FilePicker::setInstance(std::move(files));
    auto images = std::make_unique<FakeImagePicker>();
    _images = images.get();
    ImagePicker::setInstance(std::move(images));
    auto prints = std::make_unique<FakePrintShare>();
    _prints = prints.get();
    PrintShare::setInstance(std::move(prints));

    LinkOpener::setHook([this](const QUrl &url) {
        _links << url;
        // Read at each call, so a change of the flag affects the next link without a new hook.
        return _openersSucceed;
    });
    FileOpener::setHook([this](const QString &path) {
        _openedFiles << path;
        return _openersSucceed;
    });
}

PlatformSandbox::~PlatformSandbox()
{
    BoxStore::init();
    Preferences::setFilePath({});
    SystemFolders::setRootForTests({});
    SecureStore::setInstance(nullptr);
    FilePicker::setInstance(nullptr);
    ImagePicker::setInstance(nullptr);
    PrintShare::setInstance(nullptr);
    // The hooks hold `this`, so they must be gone before the object is.
    LinkOpener::setHook({});
    FileOpener::setHook({});
}

QString PlatformSandbox::boxFolder() const
{
    return QDir(_dir.path()).filePath(QStringLiteral("boxes"));
}

QString PlatformSandbox::preferencesFile() const
{
    return QDir(_dir.path()).filePath(QStringLiteral("preferences.ini"));
}
