/*
 * Supplies positions through a replaceable service: a Qt Positioning implementation for the
 * program and a scripted one for tests. A subscription object stands for each stream; its
 * callbacks run while it lives and its destructor ends the stream. The Qt side picks a recorded
 * NMEA file or the system source, then drops positions too close to the last one delivered. The
 * fake keeps its callbacks in a shared list and calls them on demand.
 */
#include "platform/location/konum_servisi.h"

#include "platform/storage/preferences.h"

#include <QFile>
#include <QFileInfo>
#include <QGeoCoordinate>
#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>
#include <QNmeaPositionInfoSource>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {

std::unique_ptr<KonumServisi> &current()
{
    static std::unique_ptr<KonumServisi> s;
    return s;
}

// A recording that cannot be opened gives null; it does not fall back to the system source.
QGeoPositionInfoSource *makeSource(QObject *parent)
{
    if (const auto path = KonumServisi::nmeaDosyasi()) {
        auto *file = new QFile(*path);
        if (!file->open(QIODevice::ReadOnly)) {
            delete file;
            return nullptr;
        }
        auto *source = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode, parent);
        // The source takes ownership of the file, so the file stays available for as long as the
        // source reads it and goes away with it.
        file->setParent(source);
        source->setDevice(file);
        return source;
    }
    return QGeoPositionInfoSource::createDefaultSource(parent);
}

// Owns the source, which was created without a parent, and connects its signals to the two
// callbacks.
class QtAbonelik : public KonumAboneligi {
public:
    QtAbonelik(QGeoPositionInfoSource *source, double filtre, std::function<void(const KonumOrnegi &)> onKonum,
               std::function<void(const QString &)> onError)
        : m_source(source)
    {
        source->setPreferredPositioningMethods(QGeoPositionInfoSource::SatellitePositioningMethods);
        QObject::connect(source, &QGeoPositionInfoSource::positionUpdated, source,
                         [this, filtre, onKonum](const QGeoPositionInfo &info) {
                             if (!info.isValid()) return;
                             const QGeoCoordinate c = info.coordinate();
                             // m_son starts out invalid, so the first position passes. It changes
                             // only on delivery, so small steps add up: with a 10 m filter and
                             // positions at 0, 6 and 12 m along a line, 6 is dropped and 12 is
                             // delivered, being measured from 0.
                             if (m_son.isValid() && m_son.distanceTo(c) < filtre) return;
                             m_son = c;
                             KonumOrnegi k{.lat = c.latitude(), .lng = c.longitude(), .zaman = info.timestamp()};
                             if (info.hasAttribute(QGeoPositionInfo::GroundSpeed))
                                 k.hizMs = info.attribute(QGeoPositionInfo::GroundSpeed);
                             onKonum(k);
                         });
        QObject::connect(source, &QGeoPositionInfoSource::errorOccurred, source,
                         [onError](QGeoPositionInfoSource::Error e) {
                             if (e == QGeoPositionInfoSource::NoError) return;
                             onError(e == QGeoPositionInfoSource::AccessError ? QStringLiteral("konum erişimi reddedildi")
                                                                               : QStringLiteral("konum kaynağı hatası"));
                         });
        // Started last, so that both handlers are connected before the source can report anything.
        source->startUpdates();
    }
    ~QtAbonelik() override
    {
        if (m_source) {
            m_source->stopUpdates();
            // Deferred because a callback may destroy the subscription while the source is still
            // emitting the signal that called it.
            m_source->deleteLater();
        }
    }

private:
    QPointer<QGeoPositionInfoSource> m_source;
    QGeoCoordinate m_son;
};

} // namespace

KonumServisi &KonumServisi::instance()
{
    if (!current()) current() = std::make_unique<QtKonumServisi>();
    return *current();
}

// Destroys the previous service, so references obtained from instance() must not be kept across
// this call. Passing null makes the next instance() create the Qt service again.
void KonumServisi::setInstance(std::unique_ptr<KonumServisi> servis) { current() = std::move(servis); }

// The preference is read only when the environment variable is blank. A variable naming a missing
// file therefore gives no recording, even if the preference names a good one.
std::optional<QString> KonumServisi::nmeaDosyasi()
{
    QString path = qEnvironmentVariable("ZANDREL_KONUM_NMEA").trimmed();
    if (path.isEmpty()) path = Preferences::getString(QStringLiteral("konum_nmea_dosyasi")).value_or(QString()).trimmed();
    if (path.isEmpty() || !QFileInfo(path).isFile()) return std::nullopt;
    return path;
}

bool QtKonumServisi::servisAcik()
{
    if (nmeaDosyasi()) return true;
    // A source that starts may still never give a position: the trip's start waits for one.
    const std::unique_ptr<QGeoPositionInfoSource> source(QGeoPositionInfoSource::createDefaultSource(nullptr));
    // The probe source is never started and is destroyed on return; abone creates its own.
    return source != nullptr;
}

std::unique_ptr<KonumAboneligi> QtKonumServisi::abone(double mesafeFiltresiM, std::function<void(const KonumOrnegi &)> onKonum,
                                                      std::function<void(const QString &)> onError)
{
    QGeoPositionInfoSource *source = makeSource(nullptr);
    if (!source) return nullptr;
    return std::make_unique<QtAbonelik>(source, mesafeFiltresiM, std::move(onKonum), std::move(onError));
}

// Holds the list weakly, so a subscription may outlive the fake service; its destructor then has
// nothing to remove.
class FakeKonumServisi::Abonelik : public KonumAboneligi {
public:
    Abonelik(std::weak_ptr<std::vector<std::shared_ptr<Kayit>>> liste, std::shared_ptr<Kayit> kayit)
        : m_liste(std::move(liste)), m_kayit(std::move(kayit)) {}
    ~Abonelik() override
    {
        if (auto l = m_liste.lock()) std::erase(*l, m_kayit);
    }

private:
    std::weak_ptr<std::vector<std::shared_ptr<Kayit>>> m_liste;
    std::shared_ptr<Kayit> m_kayit;
};

// The distance is only recorded, not applied: gonder delivers every position. A refused
// subscription is not counted.
std::unique_ptr<KonumAboneligi> FakeKonumServisi::abone(double mesafeFiltresiM, std::function<void(const KonumOrnegi &)> onKonum,
                                                        std::function<void(const QString &)> onError)
{
    if (!acik) return nullptr;
    ++abonelikSayisi;
    sonFiltre = mesafeFiltresiM;
    auto kayit = std::make_shared<Kayit>(Kayit{std::move(onKonum), std::move(onError)});
    m_kayitlar->push_back(kayit);
    auto abonelik = std::make_unique<Abonelik>(m_kayitlar, kayit);
    // Runs before the caller has received the subscription, so a callback must cope with not
    // holding it yet.
    if (hemen && kayit->onKonum) kayit->onKonum(*hemen);
    return abonelik;
}

void FakeKonumServisi::gonder(const KonumOrnegi &konum)
{
    // Callbacks may add or drop subscriptions, which would invalidate iteration over the live
    // list. The copy also keeps each entry alive, so one dropped midway still gets this position,
    // while a new one waits for the next.
    const auto kopya = *m_kayitlar;
    for (const auto &k : kopya)
        if (k->onKonum) k->onKonum(konum);
}

void FakeKonumServisi::hata(const QString &mesaj)
{
    const auto kopya = *m_kayitlar;
    for (const auto &k : kopya)
        if (k->onError) k->onError(mesaj);
}

// Falls as subscriptions are destroyed, unlike abonelikSayisi, which only grows.
int FakeKonumServisi::canliAbonelik() const { return int(m_kayitlar->size()); }
