#pragma once
// The voice-note control of the chat composer. Idle: a microphone button. Recording: a red pill
// with the elapsed time, cancel and finish. A finished recording (AAC in the temporary folder)
// is handed to the host with its length in whole seconds; recording stops by itself at two
// minutes. Without a usable microphone the control stays idle.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QLabel;
class QTimer;

// The recording device behind the control; tests install a fake.
class SesKaydedici {
public:
    virtual ~SesKaydedici() = default;
    // Whether a microphone may be used now (asked at every start).
    virtual bool izinIste() = 0;
    virtual bool kaydedebilir() = 0;
    // Starts recording AAC-LC, 96 kbit/s, 44.1 kHz, two channels into `path`.
    virtual bool basla(const QString &path) = 0;
    // Stops and gives the file written, or none.
    virtual std::optional<QString> durdur() = 0;

    // A new recorder for a control; the media plugin's unless a test installed a factory.
    static std::unique_ptr<SesKaydedici> olustur();
    static void setFactory(std::function<std::unique_ptr<SesKaydedici>()> factory);
};

class SesKayitWidget : public QWidget {
    Q_OBJECT
public:
    using OnKayit = std::function<void(const QString &path, int saniye)>;
    explicit SesKayitWidget(OnKayit onKayit, QWidget *parent = nullptr);
    ~SesKayitWidget() override;

    bool kayitta() const { return m_kayitta; }
    int saniye() const { return m_saniye; }
    QString yol() const { return m_yol; }
    // "mm:ss" of the elapsed seconds: 7 gives 00:07, 120 gives 02:00.
    static QString sureMetni(int saniye);
    // The folder the recordings go into (the system's temporary folder unless a test sets one).
    static inline QString _klasorForTests;
    static inline int tickMs = 1000;

    void _basla();
    void _bitir();
    void _iptal();

private:
    void _tick();
    void goster();

    OnKayit m_onKayit;
    std::unique_ptr<SesKaydedici> m_kaydedici;
    bool m_kayitta = false;
    int m_saniye = 0;
    QString m_yol;
    QPointer<QTimer> m_ticker;
    QAbstractButton *m_mikrofon = nullptr;
    QWidget *m_hap = nullptr;
    QLabel *m_sure = nullptr;
};
