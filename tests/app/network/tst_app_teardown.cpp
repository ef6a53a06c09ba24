// The app-wide network managers and the caches that own one go while the application object
// still exists: a manager stops its connection thread by running that thread's events, which
// crash once the application is gone (seen at a test's exit, after every test had passed).
#include "app/core/maps/map_tile_cache.h"
#include "app/core/ui/components/network_image.h"
#include "app/services/api_services/api_base.h"

#include <QApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStringList>
#include <QTextStream>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStringList late;
    int made = 0;
    {
        QApplication app(argc, argv);
        QObject *objects[] = {&ApiBase::network(), &MapTileCache::instance(), &NetworkImageCache::instance()};
        QNetworkReply *write = ApiBase::sendOnce(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:9/"))), "{}");
        write->abort();
        QList<QObject *> watched(std::begin(objects), std::end(objects));
        watched << write->manager();
        for (QObject *object : std::as_const(watched)) {
            const QString name = QString::fromLatin1(object->metaObject()->className());
            QObject::connect(object, &QObject::destroyed, [&late, name] {
                if (!QCoreApplication::instance()) late << name;
            });
            ++made;
        }
    }
    QTextStream out(stdout);
    if (made != 4 || !late.isEmpty()) {
        out << "FAIL: went after the application: " << late.join(QStringLiteral(", ")) << '\n';
        return 1;
    }
    out << "PASS: the four app-wide network objects went while the application existed\n";
    return 0;
}
