#pragma once
// The device's position as a stream, for the bus driver's trip. The program's source is Qt
// Positioning: a recorded NMEA drive when the setting names one (the environment variable
// ZANDREL_KONUM_NMEA, else the preference "konum_nmea_dosyasi"), otherwise the system's default
// source. Without either, location counts as switched off; a source that starts and gives no
// position is for its user the same (the driver's trip waits for a first position). Tests
// install a FakeKonumServisi.
//
// A subscription delivers a position only after the device moved at least the given distance
// from the last one it delivered (the first always goes); destroying it stops the stream.
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct KonumOrnegi {
    double lat = 0;
    double lng = 0;
    std::optional<double> hizMs;   // ground speed in m/s, when the source reports one
    QDateTime zaman;
};

enum class KonumIzni { denied, deniedForever, whileInUse, always, unableToDetermine };

class KonumAboneligi {
public:
    virtual ~KonumAboneligi() = default;
};

class KonumServisi {
public:
    virtual ~KonumServisi() = default;

    virtual bool servisAcik() = 0;
    virtual KonumIzni izinDurumu() = 0;
    virtual KonumIzni izinIste() = 0;
    // Starts the stream; null when no source could be started (onError was not called).
    virtual std::unique_ptr<KonumAboneligi> abone(double mesafeFiltresiM, std::function<void(const KonumOrnegi &)> onKonum,
                                                  std::function<void(const QString &)> onError) = 0;

    static KonumServisi &instance();
    static void setInstance(std::unique_ptr<KonumServisi> servis);

    // The recorded drive the program's source replays, when the setting names one.
    static std::optional<QString> nmeaDosyasi();
};

// Qt Positioning behind the interface above.
class QtKonumServisi : public KonumServisi {
public:
    bool servisAcik() override;
    KonumIzni izinDurumu() override { return KonumIzni::whileInUse; }
    KonumIzni izinIste() override { return KonumIzni::whileInUse; }
    std::unique_ptr<KonumAboneligi> abone(double mesafeFiltresiM, std::function<void(const KonumOrnegi &)> onKonum,
                                          std::function<void(const QString &)> onError) override;
};

// For tests: a replayable source. Positions are pushed by the test (gonder), the switch and
// the permission are set by it, and it counts the subscriptions alive.
class FakeKonumServisi : public KonumServisi {
public:
    bool acik = true;
    KonumIzni izin = KonumIzni::whileInUse;
    KonumIzni istenirse = KonumIzni::whileInUse;
    int izinIstekleri = 0;
    int abonelikSayisi = 0;   // subscriptions made so far
    double sonFiltre = 0;
    // A position delivered while subscribing, as a source that already has a fix does.
    std::optional<KonumOrnegi> hemen;

    bool servisAcik() override { return acik; }
    KonumIzni izinDurumu() override { return izin; }
    KonumIzni izinIste() override
    {
        ++izinIstekleri;
        izin = istenirse;
        return izin;
    }
    std::unique_ptr<KonumAboneligi> abone(double mesafeFiltresiM, std::function<void(const KonumOrnegi &)> onKonum,
                                          std::function<void(const QString &)> onError) override;

    // Delivers a position to every live subscription.
    void gonder(const KonumOrnegi &konum);
    void hata(const QString &mesaj);
    int canliAbonelik() const;

private:
    struct Kayit {
        std::function<void(const KonumOrnegi &)> onKonum;
        std::function<void(const QString &)> onError;
    };
    class Abonelik;
    std::shared_ptr<std::vector<std::shared_ptr<Kayit>>> m_kayitlar = std::make_shared<std::vector<std::shared_ptr<Kayit>>>();
};
