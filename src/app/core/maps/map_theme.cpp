/*
 * Builds the address of a map tile in steps: the service base, then a template for the brightness,
 * then the placeholders filled for one tile. The base is looked up anew on each call, so a caller
 * that keeps a template stays with the address it first read. Addresses that are not http or https
 * give way to the built-in base.
 */
#include "app/core/maps/map_theme.h"

#include "platform/log/dev_log.h"

#include <QCoreApplication>
#include <QSettings>

QString MapTheme::tileLayerKey(Brightness brightness)
{
    return QStringLiteral("tile-") + (brightness == Brightness::dark ? QStringLiteral("dark") : QStringLiteral("light"));
}

QString MapTheme::builtInTileBase() { return QStringLiteral("https://{s}.basemaps.cartocdn.com"); }

QString MapTheme::tileBase()
{
    QString base = qEnvironmentVariable("ZANDREL_MAP_TILE_BASE").trimmed();
    if (base.isEmpty()) base = QSettings().value(QStringLiteral("map/tile_base")).toString().trimmed();
    if (!base.isEmpty()) {
        // Braces are not legal in a host name, so the check runs on a copy with a letter in place
        // of {s}; base keeps its placeholder.
        const QUrl probe(QString(base).replace(QStringLiteral("{s}"), QStringLiteral("a")));
        if (!probe.isValid() || (probe.scheme() != QLatin1String("https") && probe.scheme() != QLatin1String("http"))) {
            DevLog::log(QStringLiteral("map tile address ignored: only http and https"), QStringLiteral("map"), 900);
            // Clearing leads straight to the built-in base: a rejected environment value does not
            // fall back to the preference.
            base.clear();
        }
    }
    // Trailing slashes are then cut because the style paths begin with their own.
    if (base.isEmpty()) base = builtInTileBase();
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    return base;
}

QString MapTheme::urlTemplate(Brightness brightness)
{
    return tileBase()
        + (brightness == Brightness::dark ? QStringLiteral("/dark_all/{z}/{x}/{y}{r}.png")
                                          : QStringLiteral("/rastertiles/voyager/{z}/{x}/{y}{r}.png"));
}

QUrl MapTheme::tileUrl(Brightness brightness, const TileId &tile, bool highDensity)
{
    return tileUrl(urlTemplate(brightness), tile, highDensity);
}

QUrl MapTheme::tileUrl(const QString &urlTemplate, const TileId &tile, bool highDensity)
{
    static const char subdomains[] = {'a', 'b', 'c', 'd'};
    QString url = urlTemplate;
    // Tile x = 5, y = 6 gives 11 % 4 = 3, so 'd'. The choice must stay the same for a tile, since
    // the caches are keyed by the whole address. x and y must not be negative, or the index would
    // be too.
    url.replace(QStringLiteral("{s}"), QString(QLatin1Char(subdomains[(tile.x + tile.y) % 4])));
    url.replace(QStringLiteral("{z}"), QString::number(tile.z));
    url.replace(QStringLiteral("{x}"), QString::number(tile.x));
    url.replace(QStringLiteral("{y}"), QString::number(tile.y));
    url.replace(QStringLiteral("{r}"), highDensity ? QStringLiteral("@2x") : QString());
    return QUrl(url);
}

QByteArray MapTheme::userAgent()
{
    QString name = QCoreApplication::applicationName();
    if (name.isEmpty()) name = QStringLiteral("zandrel");
    const QString version = QCoreApplication::applicationVersion();
    return (version.isEmpty() ? name : name + QLatin1Char('/') + version).toUtf8();
}
