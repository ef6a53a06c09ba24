#include "support/platform/platform_sandbox.h"

#include "platform/secure/secure_store.h"
#include "platform/storage/box_store.h"
#include "platform/storage/preferences.h"

#include <QDir>

PlatformSandbox::PlatformSandbox()
{
    QDir(_dir.path()).mkpath(QStringLiteral("boxes"));
    BoxStore::init(boxFolder());
    Preferences::setFilePath(preferencesFile());
    auto secure = std::make_unique<MemorySecureStore>();
    _secure = secure.get();
    SecureStore::setInstance(std::move(secure));
}

PlatformSandbox::~PlatformSandbox()
{
    BoxStore::init();
    Preferences::setFilePath({});
    SecureStore::setInstance(nullptr);
}

QString PlatformSandbox::boxFolder() const
{
    return QDir(_dir.path()).filePath(QStringLiteral("boxes"));
}

QString PlatformSandbox::preferencesFile() const
{
    return QDir(_dir.path()).filePath(QStringLiteral("preferences.ini"));
}
