#include "platform/secure/secure_store.h"

#include <QPointer>
#include <QTimer>
#include <qt6keychain/keychain.h>

#include <coroutine>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Waits for a keychain job's finished signal, at most a time limit, or until ended by
// endPendingWaits(). The awaiter is a handle to a shared wait: GCC 12 copies an awaited
// lvalue, and the signal and timer connections must outlive any copy.
class JobWait {
public:
    class State {
    public:
        State(QKeychain::Job *job, std::chrono::milliseconds limit) : m_job(job), m_limit(limit) {}
        State(const State &) = delete;
        State &operator=(const State &) = delete;
        ~State() { forget(); }

        bool ready() const { return !m_job; }
        void suspend(std::coroutine_handle<> waiter)
        {
            m_waiter = waiter;
            m_finished = QObject::connect(m_job, &QKeychain::Job::finished, m_job, [this] { wake(); });
            m_timer.setSingleShot(true);
            QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { wake(); });
            m_timer.start(m_limit);
            waits().push_back(this);
        }
        void wake()
        {
            if (!m_waiter)
                return;
            forget();
            std::exchange(m_waiter, nullptr).resume();
        }

    private:
        void forget()
        {
            m_timer.stop();
            QObject::disconnect(m_finished);
            std::erase(waits(), this);
        }

        QPointer<QKeychain::Job> m_job;
        std::chrono::milliseconds m_limit;
        std::coroutine_handle<> m_waiter;
        QMetaObject::Connection m_finished;
        QTimer m_timer;
    };

    JobWait(QKeychain::Job *job, std::chrono::milliseconds limit) : m_state(std::make_shared<State>(job, limit)) {}

    bool await_ready() const noexcept { return m_state->ready(); }
    void await_suspend(std::coroutine_handle<> waiter) { m_state->suspend(waiter); }
    void await_resume() const noexcept {}

    // The waits under way.
    static std::vector<State *> &waits()
    {
        static std::vector<State *> list;
        return list;
    }

private:
    std::shared_ptr<State> m_state;
};

std::unique_ptr<SecureStore> &installed()
{
    static std::unique_ptr<SecureStore> store;
    return store;
}

struct JobOutcome {
    bool finished = false;
    QKeychain::Error error = QKeychain::NoError;
    QString errorString;
    QString text;
};

// Starts `job` and waits for it, at most `limit`. Empty when the keychain did not answer in
// time. A job that did not answer is left to finish (its backend's own call limit ends it) and
// deletes itself then: the Secret Service backend calls back into the job it started, so a job
// deleted early would be used after it is gone.
QCoro::Task<std::optional<JobOutcome>> runJob(QKeychain::Job *job, std::chrono::milliseconds limit)
{
    auto outcome = std::make_shared<JobOutcome>();
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    // Connected before start(): a backend that fails at once may finish inside start().
    const QMetaObject::Connection done = QObject::connect(job, &QKeychain::Job::finished, job, [outcome](QKeychain::Job *j) {
        outcome->finished = true;
        outcome->error = j->error();
        outcome->errorString = j->errorString();
        if (auto *reader = qobject_cast<QKeychain::ReadPasswordJob *>(j); reader && j->error() == QKeychain::NoError)
            outcome->text = reader->textData();
    });
    QPointer<QKeychain::Job> guard(job);
    job->start();
    if (!outcome->finished && guard) {
        JobWait wait(job, limit);
        co_await wait;
    }
    if (outcome->finished)
        co_return *outcome;
    QObject::disconnect(done);
    co_return std::nullopt;
}

SecureResult failure(const QString &what)
{
    return SecureResult{false, std::nullopt, what};
}

QString timeoutMessage(std::chrono::milliseconds limit)
{
    return QStringLiteral("keychain did not answer within %1 ms").arg(limit.count());
}

QString jobError(const JobOutcome &o)
{
    return QStringLiteral("keychain error %1: %2").arg(int(o.error)).arg(o.errorString);
}

} // namespace

void KeychainSecureStore::endPendingWaits()
{
    // Each resumption may end or start other waits: take them one at a time.
    for (int left = int(JobWait::waits().size()); left > 0 && !JobWait::waits().empty(); --left)
        JobWait::waits().front()->wake();
}

SecureStore &SecureStore::instance()
{
    auto &store = installed();
    if (!store)
        store = std::make_unique<KeychainSecureStore>();
    return *store;
}

void SecureStore::setInstance(std::unique_ptr<SecureStore> store)
{
    installed() = std::move(store);
}

QCoro::Task<SecureResult> KeychainSecureStore::read(QString key)
{
    auto *job = new QKeychain::ReadPasswordJob(QString::fromLatin1(kService));
    job->setKey(key);
    const auto limit = _timeLimit;   // the store may be replaced while the job runs
    const auto outcome = co_await runJob(job, limit);
    if (!outcome)
        co_return failure(timeoutMessage(limit));
    if (outcome->error == QKeychain::NoError)
        co_return SecureResult{true, outcome->text, {}};
    if (outcome->error == QKeychain::EntryNotFound)
        co_return SecureResult{true, std::nullopt, {}};
    co_return failure(jobError(*outcome));
}

QCoro::Task<SecureResult> KeychainSecureStore::write(QString key, QString value)
{
    auto *job = new QKeychain::WritePasswordJob(QString::fromLatin1(kService));
    job->setKey(key);
    job->setTextData(value);
    const auto limit = _timeLimit;
    const auto outcome = co_await runJob(job, limit);
    if (!outcome)
        co_return failure(timeoutMessage(limit));
    if (outcome->error == QKeychain::NoError)
        co_return SecureResult{true, std::nullopt, {}};
    co_return failure(jobError(*outcome));
}

QCoro::Task<SecureResult> KeychainSecureStore::remove(QString key)
{
    auto *job = new QKeychain::DeletePasswordJob(QString::fromLatin1(kService));
    job->setKey(key);
    const auto limit = _timeLimit;
    const auto outcome = co_await runJob(job, limit);
    if (!outcome)
        co_return failure(timeoutMessage(limit));
    if (outcome->error == QKeychain::NoError || outcome->error == QKeychain::EntryNotFound)
        co_return SecureResult{true, std::nullopt, {}};
    co_return failure(jobError(*outcome));
}

QCoro::Task<SecureResult> MemorySecureStore::read(QString key)
{
    if (_failing)
        co_return failure(QStringLiteral("secure store unavailable"));
    const auto it = _values.constFind(key);
    co_return SecureResult{true, it == _values.cend() ? std::nullopt : std::optional<QString>(*it), {}};
}

QCoro::Task<SecureResult> MemorySecureStore::write(QString key, QString value)
{
    if (_failing)
        co_return failure(QStringLiteral("secure store unavailable"));
    _values.insert(key, value);
    co_return SecureResult{true, std::nullopt, {}};
}

QCoro::Task<SecureResult> MemorySecureStore::remove(QString key)
{
    if (_failing)
        co_return failure(QStringLiteral("secure store unavailable"));
    _values.remove(key);
    co_return SecureResult{true, std::nullopt, {}};
}

std::optional<QString> MemorySecureStore::peek(const QString &key) const
{
    const auto it = _values.constFind(key);
    if (it == _values.cend())
        return std::nullopt;
    return *it;
}
