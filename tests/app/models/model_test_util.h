#pragma once
// Table helpers for the record tests: a row gives a wire object and either the key whose
// value must make the conversion fail, or the expected value of the fields it checks.
//
// Expected values: QVariant() for none, a QString/number/bool/QDateTime for a value, and
// kNow for "the time of conversion".
#include "app/records/ortak/model_hatasi.h"
#include "app/services/api_services/api_base.h"
#include "platform/json/json_reader.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QVariant>
#include <boost/json/object.hpp>

#include <functional>
#include <optional>

namespace mt {

// A relative photo address as the records make it absolute: the backend's origin in front.
inline QString abs(const char *path)
{
    return ApiBase::origin() + QLatin1String(path);
}

inline const QString kNow = QStringLiteral("@now");

// Read as the client reads answers: decimals exact, integers and decimals kept apart.
inline boost::json::object obj(const QByteArray &text)
{
    return JsonReader::parse(text).value().as_object();
}

inline QDateTime local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime);
}

template <typename V>
QVariant v(const std::optional<V> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}
template <typename V>
QVariant v(const V &value)
{
    return QVariant::fromValue(value);
}

template <typename T>
using Getters = QHash<QString, std::function<QVariant(const T &)>>;

inline bool isNumber(const QVariant &x)
{
    switch (x.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

// Compares one field; returns a description of the difference, empty when equal.
inline QString difference(const QVariant &actual, const QVariant &expected, const QDateTime &before,
                          const QDateTime &after)
{
    if (!expected.isValid())
        return actual.isValid() ? QStringLiteral("expected none, got ") + actual.toString() : QString();
    if (!actual.isValid())
        return QStringLiteral("expected ") + expected.toString() + QStringLiteral(", got none");
    if (expected.typeId() == QMetaType::QString && expected.toString() == kNow) {
        const QDateTime d = actual.toDateTime();
        return d >= before && d <= after ? QString() : QStringLiteral("not the time of conversion: ") + d.toString(Qt::ISODateWithMs);
    }
    if (expected.typeId() == QMetaType::QDateTime) {
        const QDateTime a = actual.toDateTime();
        const QDateTime e = expected.toDateTime();
        return a == e && a.timeSpec() == e.timeSpec()
            ? QString()
            : QStringLiteral("expected ") + e.toString(Qt::ISODateWithMs) + QStringLiteral(", got ") + a.toString(Qt::ISODateWithMs);
    }
    if (isNumber(expected) && isNumber(actual))
        return actual.toDouble() == expected.toDouble() ? QString()
                                                        : QStringLiteral("expected ") + expected.toString() + QStringLiteral(", got ") + actual.toString();
    if (expected.typeId() != actual.typeId())
        return QStringLiteral("type differs: expected ") + QString::fromLatin1(expected.typeName()) + QStringLiteral(", got ")
            + QString::fromLatin1(actual.typeName());
    return actual == expected ? QString() : QStringLiteral("expected ") + expected.toString() + QStringLiteral(", got ") + actual.toString();
}

// Checks the fields named in `expected` against a built record.
template <typename T>
void compareFields(const T &record, const QVariantMap &expected, const Getters<T> &getters, const QDateTime &before = {},
                   const QDateTime &after = {})
{
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const auto getter = getters.value(it.key());
        QVERIFY2(getter, qPrintable(QStringLiteral("no getter for ") + it.key()));
        const QString diff = difference(getter(record), it.value(), before, after);
        QVERIFY2(diff.isEmpty(), qPrintable(it.key() + QStringLiteral(": ") + diff));
    }
}

// Converts `json` with T::fromJson. A non-empty `failingKey` expects ModelHatasi naming that
// key; otherwise the conversion must succeed and the fields in `expected` hold their values.
template <typename T>
void checkConversion(const QByteArray &json, const QString &failingKey, const QVariantMap &expected,
                     const Getters<T> &getters)
{
    const auto object = obj(json);
    const QDateTime before = QDateTime::currentDateTime();
    if (!failingKey.isEmpty()) {
        try {
            (void)T::fromJson(object);
        } catch (const ModelHatasi &e) {
            QCOMPARE(e.alan(), failingKey);
            return;
        }
        QFAIL(qPrintable(QStringLiteral("conversion did not fail on ") + failingKey));
    }
    std::optional<T> record;
    try {
        record = T::fromJson(object);
    } catch (const ModelHatasi &e) {
        QFAIL(e.what());
    }
    const QDateTime after = QDateTime::currentDateTime();
    compareFields(*record, expected, getters, before, after);
}

// The columns every conversion table uses.
inline void conversionColumns()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("failingKey");
    QTest::addColumn<QVariantMap>("expected");
}

// One row of a record's conversion table: the row's JSON, the key whose absence or wrong kind
// must fail (empty when the row must convert), and the getters' expected values.
template <typename T>
void run(const Getters<T> &g)
{
    QFETCH(QByteArray, json);
    QFETCH(QString, failingKey);
    QFETCH(QVariantMap, expected);
    checkConversion<T>(json, failingKey, expected, g);
}

} // namespace mt

// Shorthands for table rows.
#define MT_OK(name, json, ...) QTest::newRow(name) << QByteArray(json) << QString() << QVariantMap(__VA_ARGS__)
#define MT_FAIL(name, json, key) QTest::newRow(name) << QByteArray(json) << QStringLiteral(key) << QVariantMap()
