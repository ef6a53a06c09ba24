// The records of the nursery's lists (teachers, parents, classes, candidates) read an id sent
// as text like the same id sent as a number, so one such row never fails a whole list.
#include "app/records/kres/ogretmen_model.h"
#include "app/records/kres/sinif_model.h"
#include "app/records/kres/veli_model.h"
#include "app/services/api_services/kres_aday_api_service.h"
#include "model_test_util.h"

#include <QTest>

namespace {

// The id the record of `kind` reads from `literal`, or none when it refuses the object.
std::optional<qint64> idOf(const QString &kind, const QByteArray &literal)
{
    const boost::json::object o = mt::obj("{\"id\":" + literal + ",\"ad\":\"Elif\",\"soyad\":\"Kaya\"}");
    try {
        if (kind == u"ogretmen")
            return OgretmenModel::fromJson(o).id();
        if (kind == u"veli")
            return VeliModel::fromJson(o).id();
        if (kind == u"sinif")
            return SinifModel::fromJson(o).id();
        if (kind == u"aday")
            return Aday::fromJson(o).id();
    } catch (const ModelHatasi &) {
        return std::nullopt;
    }
    qFatal("unknown record %s", qPrintable(kind));
}

} // namespace

class tst_ModelKresListe : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ids_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("literal");
        QTest::addColumn<bool>("read");
        QTest::addColumn<qint64>("expected");
        for (const char *kind : {"ogretmen", "veli", "sinif", "aday"}) {
            QTest::addRow("%s number", kind) << QString::fromLatin1(kind) << QByteArray("5") << true << qint64(5);
            QTest::addRow("%s text", kind) << QString::fromLatin1(kind) << QByteArray("\"5\"") << true << qint64(5);
            QTest::addRow("%s word", kind) << QString::fromLatin1(kind) << QByteArray("\"beş\"") << false << qint64(0);
        }
    }
    void ids()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, literal);
        QFETCH(bool, read);
        const auto id = idOf(kind, literal);
        QCOMPARE(id.has_value(), read);
        if (read)
            QTEST(*id, "expected");
    }
};

QTEST_GUILESS_MAIN(tst_ModelKresListe)
#include "tst_model_kres_liste.moc"
