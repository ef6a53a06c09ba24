#pragma once
// Work that must reach the outside before the program ends (a running trip's close at the
// backend): the close of the main window waits for it, at most a limit, and then goes on.
// Once the window has closed the event loop ends, and nothing sent after that leaves.
#include <QCoroTask>

#include <chrono>
#include <functional>

class QObject;
class QWidget;

class KapanisOncesi {
public:
    using Is = std::function<QCoro::Task<>()>;

    // Runs `is` at the close of a watched window while `sahip` lives.
    static void ekle(QObject *sahip, Is is);
    // Asked at the close of a watched window, before the work and without a limit, while
    // `sahip` lives: false keeps the window open (the user chose to stay).
    using Soru = std::function<QCoro::Task<bool>()>;
    static void soruEkle(QObject *sahip, Soru soru);
    // Makes the close of `pencere` wait for the registered work, at most `sinir`.
    static void pencereyeBagla(QWidget *pencere, std::chrono::milliseconds sinir = std::chrono::seconds(5));
};
