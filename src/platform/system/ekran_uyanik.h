#pragma once

#include <QString>

#include <memory>

// Keeps the display from blanking while a lock is held: the desktop's screen-saver inhibition
// (org.freedesktop.ScreenSaver on the session bus; the thread's execution state on Windows).
// Where the desktop offers none, the request is dropped quietly: holders carry on without it.
class EkranUyanik {
public:
    class Kilit {
    public:
        ~Kilit();
        Kilit(const Kilit &) = delete;
        Kilit &operator=(const Kilit &) = delete;

    private:
        friend class EkranUyanik;
        struct Durum;
        explicit Kilit(std::shared_ptr<Durum> durum);
        std::shared_ptr<Durum> _durum;
    };

    // Asks the desktop to keep the screen on until the returned lock is released.
    static std::unique_ptr<Kilit> tut(const QString &neden);
    // How many locks are held now (whatever the desktop answered).
    static int tutulan();
};
