#pragma once
// Usage statistics: how long a signed-in user uses the application (sessions) and how long
// each screen stays in front, queued in memory and sent in batches. Nothing is stored.
#include "app/services/app_lifecycle_state.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <boost/json/object.hpp>

#include <functional>
#include <optional>

class QTimer;

class AktiviteTakip : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxOturum = 200;
    static constexpr int kMaxEkran = 500;
    static constexpr int kFlushEvery = 120000;   // ms
    static constexpr int kFlushAt = 20;          // queued records that trigger a send

    static AktiviteTakip &instance();

    void baslat();
    QCoro::Task<> durdur();
    void rotaDegisti(const QString &name);
    void didChangeAppLifecycleState(AppLifecycleState state);

    bool aktif() const { return _aktif; }
    std::optional<QString> ekran() const { return _ekran; }
    const QList<boost::json::object> &bekleyenOturumlar() const { return _oturumlar; }
    const QList<boost::json::object> &bekleyenEkranlar() const { return _ekranlar; }

    static std::optional<QString> _normalize(const QString &name);
    QCoro::Task<> _flush(bool force = false);

    // Tests move the clock; an empty function means the system clock.
    static inline std::function<QDateTime()> _nowForTests;
    // Back to the state of a fresh run (tracking off, queues empty).
    void _resetForTests();

private:
    AktiviteTakip();

    static QDateTime now();
    static QString _fmt(const QDateTime &time);
    void _ekranKapat();
    void _oturumKapat();
    void _observeLifecycle();
    void _spawnFlush();

    bool _aktif = false;
    bool _gozlemciEklendi = false;
    std::optional<QDateTime> _oturumBaslangic;
    std::optional<QString> _ekran;
    std::optional<QDateTime> _ekranBaslangic;
    QList<boost::json::object> _oturumlar;
    QList<boost::json::object> _ekranlar;
    QTimer *_timer = nullptr;
};
