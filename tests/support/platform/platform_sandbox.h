#pragma once
// A test's private platform: boxes and preferences in a fresh temporary folder and an
// in-memory secure store, so a suite never reads or writes the user's real files or
// keychain. Everything returns to the defaults when the sandbox ends.
#include <QString>
#include <QTemporaryDir>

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

private:
    QTemporaryDir _dir;
    MemorySecureStore *_secure = nullptr;   // owned by SecureStore::instance()
};
