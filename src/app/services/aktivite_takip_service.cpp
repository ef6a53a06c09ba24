/*
 * Measures how long the application and its screens are used and posts the results as batches of
 * JSON records. baslat opens a session, rotaDegisti closes the running screen and opens the next,
 * and leaving the foreground or quitting closes both. Closed spans wait in two queues until the
 * timer, a full enough queue at a route change, or the end of a session starts _flush. Nothing is
 * measured before baslat, and durdur sends what is left, then empties everything.
 */
#include "app/services/aktivite_takip_service.h"

#include "app/services/api_services/api_base.h"
#include "platform/log/dev_log.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <boost/json/array.hpp>

namespace {

constexpr qint64 kDaySeconds = 86400;
constexpr int kMaxNameLength = 120;

// Whole seconds from `from` to `to`, cut down.
qint64 wholeSeconds(const QDateTime &from, const QDateTime &to)
{
    const qint64 ms = from.msecsTo(to);
    // Integer division rounds toward zero, so negative spans are rounded by hand: -1500 ms gives
    // -2, while 999 ms gives 0.
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

// Records are appended, so the oldest stand in front: 203 entries with a limit of 200 lose the
// first 3.
void keepNewest(QList<boost::json::object> &list, int limit)
{
    if (list.size() > limit)
        list.remove(0, list.size() - limit);
}

boost::json::array toArray(const QList<boost::json::object> &list)
{
    boost::json::array out;
    out.reserve(std::size_t(list.size()));
    for (const auto &record : list)
        out.emplace_back(record);
    return out;
}

} // namespace

AktiviteTakip &AktiviteTakip::instance()
{
    // The object is created on first use and never deleted, so no destructor runs after the Qt
    // application is gone.
    static AktiviteTakip *tracker = new AktiviteTakip();
    return *tracker;
}

AktiviteTakip::AktiviteTakip() = default;

QDateTime AktiviteTakip::now()
{
    return _nowForTests ? _nowForTests() : QDateTime::currentDateTime();
}

QString AktiviteTakip::_fmt(const QDateTime &time)
{
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

std::optional<QString> AktiviteTakip::_normalize(const QString &name)
{
    QString text = name.trimmed();
    if (text.isEmpty() || text == QLatin1String("/"))
        return std::nullopt;
    // Dropping the query keeps parameters out of the records and makes "/a?id=1" and "/a?id=2" the
    // same screen. A name that is only a query ends up empty and is refused below.
    const qsizetype question = text.indexOf(QLatin1Char('?'));
    if (question >= 0)
        text.truncate(question);
    if (text.isEmpty())
        return std::nullopt;
    if (text.size() > kMaxNameLength)
        text.truncate(kMaxNameLength);
    return text;
}

void AktiviteTakip::_observeLifecycle()
{
    // Tracking can start again after durdur; connecting a second time would deliver each state
    // change twice.
    if (_gozlemciEklendi)
        return;
    _gozlemciEklendi = true;
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    didChangeAppLifecycleState(appLifecycleStateOf(state));
                });
    }
    if (auto *app = QCoreApplication::instance()) {
        connect(app, &QCoreApplication::aboutToQuit, this,
                [this] { didChangeAppLifecycleState(AppLifecycleState::detached); });
    }
}

void AktiviteTakip::baslat()
{
    // A repeated call must not move the start of the session already running.
    if (_aktif)
        return;
    _aktif = true;
    _oturumBaslangic = now();
    _ekran.reset();
    _ekranBaslangic.reset();
    _observeLifecycle();
    if (!_timer) {
        _timer = new QTimer(this);
        connect(_timer, &QTimer::timeout, this, [this] { _spawnFlush(); });
    }
    _timer->stop();
    _timer->start(kFlushEvery);
}

void AktiviteTakip::rotaDegisti(const QString &name)
{
    if (!_aktif)
        return;
    const auto normalized = _normalize(name);
    // Reporting the current screen again keeps its start time, and an unusable name leaves the
    // running screen untouched.
    if (!normalized || normalized == _ekran)
        return;
    // Must come before the assignments, because it reads the old name and start time.
    _ekranKapat();
    _ekran = normalized;
    _ekranBaslangic = now();
    if (_oturumlar.size() + _ekranlar.size() >= kFlushAt)
        _spawnFlush();
}

void AktiviteTakip::_ekranKapat()
{
    if (_ekran && _ekranBaslangic) {
        const qint64 seconds = wholeSeconds(*_ekranBaslangic, now());
        // Spans under one second, negative ones after the clock was set back, and those of a day
        // or more are dropped: 86399 is kept, 86400 is not.
        if (seconds > 0 && seconds < kDaySeconds) {
            boost::json::object record;
            record["ekran"] = _ekran->toStdString();
            record["sure_sn"] = seconds;
            record["zaman"] = _fmt(*_ekranBaslangic).toStdString();
            _ekranlar.append(std::move(record));
            keepNewest(_ekranlar, kMaxEkran);
        }
    }
    _ekran.reset();
    _ekranBaslangic.reset();
}

void AktiviteTakip::_oturumKapat()
{
    _ekranKapat();
    if (_oturumBaslangic) {
        const QDateTime end = now();
        const qint64 seconds = wholeSeconds(*_oturumBaslangic, end);
        if (seconds > 0 && seconds < kDaySeconds) {
            boost::json::object record;
            record["platform"] = "windows";
            record["baslangic"] = _fmt(*_oturumBaslangic).toStdString();
            record["bitis"] = _fmt(end).toStdString();
            record["sure_sn"] = seconds;
            _oturumlar.append(std::move(record));
            keepNewest(_oturumlar, kMaxOturum);
        }
    }
    _oturumBaslangic.reset();
}

void AktiviteTakip::didChangeAppLifecycleState(AppLifecycleState state)
{
    if (!_aktif)
        return;
    switch (state) {
    case AppLifecycleState::resumed:
        _oturumBaslangic = now();
        if (_ekran)
            _ekranBaslangic = now();
        break;
    case AppLifecycleState::inactive:
        break;
    // These states can follow one another; the first clears _oturumBaslangic, so the next adds no
    // second session record.
    case AppLifecycleState::hidden:
    case AppLifecycleState::paused:
    case AppLifecycleState::detached:
        _oturumKapat();
        _spawnFlush();
        break;
    }
}

// The object is passed as a parameter, which is copied into the coroutine frame. A capture would
// live in the temporary lambda, which is gone once the coroutine suspends.
void AktiviteTakip::_spawnFlush()
{
    // Not waited for: _flush turns every failure into kept records and never throws.
    [](AktiviteTakip *self) -> QCoro::Task<> {
        try {
            co_await self->_flush();
        } catch (const std::exception &e) {
            DevLog::log(QStringLiteral("flush failed: ") + QString::fromUtf8(e.what()),
                        QStringLiteral("AktiviteTakip"), 900);
        }
    }(this);
}

QCoro::Task<> AktiviteTakip::_flush(bool force)
{
    if (_oturumlar.isEmpty() && _ekranlar.isEmpty())
        co_return;
    // While a logout runs, only the forced send from durdur goes through; other calls leave the
    // queues as they are.
    if (ApiBase::loggingOut && !force)
        co_return;
    if (!ApiBase::isAuthenticated()) {
        _oturumlar.clear();
        _ekranlar.clear();
        co_return;
    }

    // The queues are emptied before the wait, so an overlapping flush cannot send the same records
    // and new ones collect separately.
    const QList<boost::json::object> oturumlar = std::exchange(_oturumlar, {});
    const QList<boost::json::object> ekranlar = std::exchange(_ekranlar, {});
    boost::json::object body;
    body["oturumlar"] = toArray(oturumlar);
    body["ekranlar"] = toArray(ekranlar);
    // Remembered before the wait, to notice afterwards whether a logout happened meanwhile.
    const int session = ApiBase::logoutGeneration;
    const ApiResponse response = co_await ApiBase::post(QStringLiteral("istatistik/kaydet.php"), std::move(body));

    // Records the backend took are not sent again: its envelope says so, or its 2xx head where
    // the body was lost on the way. Without an answer nothing tells (and nothing can be read
    // back), so they are kept as after a refusal. Records of a session that has since ended
    // (a send the logout cancelled) are not kept for the next account.
    const bool taken = response.success || response.bodyLost;
    if (!taken && !force && session == ApiBase::logoutGeneration) {
        // The returned records are older than those queued during the send, so they go in front
        // and are trimmed first: 190 returned plus 15 new sessions lose the oldest 5.
        _oturumlar = oturumlar + _oturumlar;
        _ekranlar = ekranlar + _ekranlar;
        keepNewest(_oturumlar, kMaxOturum);
        keepNewest(_ekranlar, kMaxEkran);
    }
}

QCoro::Task<> AktiviteTakip::durdur()
{
    if (!_aktif)
        co_return;
    _oturumKapat();
    if (_timer)
        _timer->stop();
    // Forcing passes the logout check but not the authentication check, so callers must await this
    // while still signed in, or the last records are dropped.
    co_await _flush(true);
    _aktif = false;
    _oturumBaslangic.reset();
    _ekran.reset();
    _ekranBaslangic.reset();
    _oturumlar.clear();
    _ekranlar.clear();
}

void AktiviteTakip::_resetForTests()
{
    // The timer object and _gozlemciEklendi stay, since their connections outlive the reset and
    // baslat reuses them.
    if (_timer)
        _timer->stop();
    _aktif = false;
    _oturumBaslangic.reset();
    _ekran.reset();
    _ekranBaslangic.reset();
    _oturumlar.clear();
    _ekranlar.clear();
}
