#pragma once
// The answers a read must show as a failure with a retry, never as "no records": a table's
// rows for the columns `status` (int) and `body` (QByteArray), as FakeBackend::Reply::json sends.
#include <QByteArray>
#include <QTest>

namespace FailedAnswers {

inline void rows()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("server error") << 500 << QByteArray(R"({"success":false,"message":"Sunucu hatası"})");
    QTest::newRow("null data") << 200 << QByteArray(R"({"success":true,"data":null})");
    QTest::newRow("list data") << 200 << QByteArray(R"({"success":true,"data":[]})");
    QTest::newRow("invalid JSON") << 200 << QByteArray(R"({"success":tr)");
}

} // namespace FailedAnswers
