#pragma once
// The operating system's protected credential store. Failures are values, never exceptions,
// and no call waits forever: a keychain that does not answer is an error after a time limit.
#include <QCoroTask>
#include <QHash>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

struct SecureResult {
    bool ok = false;
    std::optional<QString> value;   // read: the stored text, absent when there is none
    QString error;                  // why it failed, when !ok
};

class SecureStore {
public:
    virtual ~SecureStore() = default;
    virtual QCoro::Task<SecureResult> read(QString key) = 0;
    virtual QCoro::Task<SecureResult> write(QString key, QString value) = 0;
    virtual QCoro::Task<SecureResult> remove(QString key) = 0;

    // The process-wide store: QtKeychain unless a test installed another.
    static SecureStore &instance();
    static void setInstance(std::unique_ptr<SecureStore> store);
};

// The real store: QtKeychain under the service name "Zivezov Idar". A missing entry reads
// as ok with no value, and deleting a missing entry is ok. Every call ends within the time
// limit: a keychain that does not answer gives an error value. Never falls back to storing
// secrets in a plain file.
class KeychainSecureStore : public SecureStore {
public:
    static constexpr const char *kService = "Zivezov Idar";

    explicit KeychainSecureStore(std::chrono::milliseconds timeLimit = std::chrono::seconds(3))
        : _timeLimit(timeLimit) {}

    // Ends every wait for a keychain job at once, as a keychain that did not answer: at the
    // program's end a job still running never answers, and its waiting coroutine would stay
    // suspended for good.
    static void endPendingWaits();

    QCoro::Task<SecureResult> read(QString key) override;
    QCoro::Task<SecureResult> write(QString key, QString value) override;
    QCoro::Task<SecureResult> remove(QString key) override;

    std::chrono::milliseconds timeLimit() const { return _timeLimit; }

private:
    std::chrono::milliseconds _timeLimit;
};

// In-memory store for tests; can be told to fail every call.
class MemorySecureStore : public SecureStore {
public:
    QCoro::Task<SecureResult> read(QString key) override;
    QCoro::Task<SecureResult> write(QString key, QString value) override;
    QCoro::Task<SecureResult> remove(QString key) override;

    void setFailing(bool failing) { _failing = failing; }
    std::optional<QString> peek(const QString &key) const;

private:
    bool _failing = false;
    QHash<QString, QString> _values;
};
