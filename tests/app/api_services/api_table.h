#pragma once
// Shared by the endpoint-service suites: one table row per call, the request that reached the
// fake backend written down as method, path, decoded query and body, and the answer handed
// back unchanged.
#include "app/records/ortak/model_hatasi.h"
#include "app/records/api_response.h"
#include "support/fake_backend.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <QTest>
#include <boost/json.hpp>

#include <functional>
#include <type_traits>

// A table row's call. A call that captures nothing is kept as a plain function pointer: as a
// std::function each of a suite's hundreds of rows compiled a wrapper of its own, a third of
// the compile. A capturing call (a temporary file, a server) goes into a std::function.
template<class R>
class TableCall {
public:
    using Fn = QCoro::Task<R> (*)();

    TableCall() = default;
    template<class F>
    TableCall(F f)
    {
        if constexpr (std::is_convertible_v<F, Fn>)
            m_fn = f;
        else
            m_bound = std::move(f);
    }
    QCoro::Task<R> operator()() const { return m_fn ? m_fn() : m_bound(); }

private:
    Fn m_fn = nullptr;
    std::function<QCoro::Task<R>()> m_bound;
};

using ApiCall = TableCall<ApiResponse>;
Q_DECLARE_METATYPE(ApiCall)
// Runs a call whose result is typed and writes down what it gave, for comparison.
using Donusum = TableCall<QString>;
Q_DECLARE_METATYPE(Donusum)

namespace ApiTable {

inline QByteArray normalJson(const QByteArray &text)
{
    boost::system::error_code ec;
    const boost::json::value v = boost::json::parse(std::string_view(text.constData(), size_t(text.size())), ec);
    if (ec)
        return QByteArray("<not JSON> ") + text;
    return QByteArray::fromStdString(boost::json::serialize(v));
}

// The body as a comparable text: compact JSON in wire order (1 and 1.0 stay apart), or
// "multipart:" with each part as name=value or name=@file name, in order.
inline QByteArray bodyOf(const FakeBackend::Request &r)
{
    const auto parts = r.multipart();
    if (!parts.isEmpty()) {
        QByteArrayList out;
        for (const auto &p : parts)
            out << (p.name.toUtf8() + '=' + (p.fileName.isEmpty() ? p.body : '@' + p.fileName.toUtf8()));
        return "multipart:" + out.join('&');
    }
    if (r.body.isEmpty())
        return {};
    return normalJson(r.body);
}

inline QByteArray expectedBody(const QByteArray &text)
{
    if (text.isEmpty() || text.startsWith("multipart:"))
        return text;
    return normalJson(text);
}

// Decoded query pairs as "k=v&k2=v2", in the order sent.
inline QString queryOf(const FakeBackend::Request &r)
{
    QStringList out;
    for (const auto &[k, v] : r.queryItems)
        out << k + QLatin1Char('=') + v;
    return out.join(QLatin1Char('&'));
}

inline void columns()
{
    QTest::addColumn<ApiCall>("call");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QByteArray>("body");
}

inline void row(const char *name, ApiCall call, const char *method, const char *path, const char *query = "",
                const char *body = "")
{
    QTest::newRow(name) << call << QByteArray(method) << QString::fromUtf8(path) << QString::fromUtf8(query)
                        << QByteArray(body);
}

// Runs the current row: every call is answered with an envelope that names the path, and the
// one request it made is compared with the row.
inline void check()
{
    QFETCH(ApiCall, call);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QString, query);
    QFETCH(QByteArray, body);

    auto &fake = FakeBackend::shared();
    fake.clear();
    fake.on("*", QStringLiteral("*"), [](const FakeBackend::Request &r) {
        boost::json::object data;
        data["yol"] = r.path.toStdString();
        return FakeBackend::Reply::ok(data, QStringLiteral("tamam"));
    });

    const ApiResponse res = QCoro::waitFor(call());

    const auto reqs = fake.requests();
    QCOMPARE(reqs.size(), 1);
    const auto &r = reqs.first();
    QCOMPARE(r.method, method);
    QCOMPARE(r.path, QStringLiteral("/api/") + path);
    QCOMPARE(queryOf(r), query);
    QCOMPARE(bodyOf(r), expectedBody(body));

    // The envelope comes back as the backend sent it.
    QVERIFY(res.success);
    QCOMPARE(res.message, QStringLiteral("tamam"));
    QCOMPARE(res.statusCode, 200);
    QCOMPARE(QString::fromStdString(std::string(res.dataMap()["yol"].as_string())), QStringLiteral("/api/") + path);
}

// Typed results: the fake answers `path` with `cevap`; the call's result, written down, must
// read `beklenen`. A record that refuses the answer reads "ModelHatasi:" and the key.
inline void donusumColumns()
{
    QTest::addColumn<Donusum>("call");
    QTest::addColumn<QString>("path");
    QTest::addColumn<FakeBackend::Reply>("cevap");
    QTest::addColumn<QString>("beklenen");
}

inline void donusum(const char *name, Donusum call, const char *path, FakeBackend::Reply cevap, const char *beklenen)
{
    QTest::newRow(name) << call << QString::fromUtf8(path) << cevap << QString::fromUtf8(beklenen);
}

inline FakeBackend::Reply veri(const char *dataJson)
{
    return FakeBackend::Reply::ok(boost::json::parse(dataJson));
}

inline void donusumCheck()
{
    QFETCH(Donusum, call);
    QFETCH(QString, path);
    QFETCH(FakeBackend::Reply, cevap);
    QFETCH(QString, beklenen);

    auto &fake = FakeBackend::shared();
    fake.clear();
    fake.on("*", path, cevap);
    // The refusal is caught inside a coroutine: QCoro 0.8's waitFor never returns when the
    // awaited task ends in an exception.
    const auto korumali = [&call]() -> QCoro::Task<QString> {
        try {
            co_return co_await call();
        } catch (const ModelHatasi &e) {
            co_return QString::fromLatin1("ModelHatasi:") + e.alan();
        }
    };
    const QString gorulen = QCoro::waitFor(korumali());
    QCOMPARE(gorulen, beklenen);
    QCOMPARE(fake.requests().size(), 1);
}

// A typed call in the request table: its own result is dropped and the row's envelope stands.
template <class T>
inline QCoro::Task<ApiResponse> yanitla(QCoro::Task<T> task)
{
    co_await std::move(task);
    ApiResponse r;
    r.success = true;
    r.message = QString::fromLatin1("tamam");
    r.statusCode = 200;
    boost::json::object data;
    data["yol"] = FakeBackend::shared().requests().last().path.toStdString();
    r.data = std::move(data);
    co_return r;
}

inline QString yaz(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }
inline QString yaz(qint64 n) { return QString::number(n); }
inline QString yaz(double d) { return QString::number(d, 'g', 10); }
inline QString yaz(const QString &s) { return s; }
template <class T>
inline QString yaz(const std::optional<T> &v) { return v ? yaz(*v) : QStringLiteral("-"); }

// A small file for upload rows, alive for the whole test run.
inline QString tempFile(const QString &name, const QByteArray &content = "x")
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(content);
        f.close();
    }
    return path;
}

inline boost::json::object obj(const char *json)
{
    return boost::json::parse(json).as_object();
}

inline boost::json::array arr(const char *json)
{
    return boost::json::parse(json).as_array();
}

} // namespace ApiTable
