/*
 * Answers fake backend requests from an in-process engine filled with demo data. The seed, the
 * routes and the fixed files are read from disk on first use and kept for the life of the process;
 * each engine is then built from that shared, read-only copy. A request is translated into the
 * engine's own form, handled, and its answer turned back into a fake reply. Direct calls and
 * installed routes share that path and differ only in which engine they hold.
 */
#include "support/standin_answers.h"

#include "engine.h"

#include <QUrlQuery>
#include <boost/json/serialize.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

namespace {

// The seed, the routes and the fixed files, read once.
struct DemoData {
    standin::Store store;
    standin::RouteTable routes;
    std::map<std::string, std::string> files;

    DemoData()
    {
        const std::filesystem::path data = STANDIN_DATA_DIR;
        store.loadSeedDir(data / "seed");
        routes.loadDir(data / "routes");
        const std::filesystem::path fixed = data / "files";
        if (std::filesystem::is_directory(fixed)) {
            // The walk is recursive and each key is the path below the files folder with a leading
            // slash, so files/img/a.png is kept under "/img/a.png".
            for (const auto &entry : std::filesystem::recursive_directory_iterator(fixed)) {
                if (!entry.is_regular_file())
                    continue;
                std::ifstream in(entry.path(), std::ios::binary);
                files["/" + entry.path().lexically_relative(fixed).generic_string()]
                    = std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            }
        }
    }
};

const DemoData &demoData()
{
    // A function-local static, so loading happens once, on the first call. If the constructor
    // throws, the static stays unset and the next call tries again.
    static const DemoData data;
    return data;
}

std::shared_ptr<standin::Engine> freshEngine()
{
    const DemoData &data = demoData();
    // The callback given to the engine discards the text it receives.
    auto engine = std::make_shared<standin::Engine>(data.store, data.routes, [](const std::string &) {});
    for (const auto &[address, bytes] : data.files)
        engine->addFile(address, bytes);
    return engine;
}

std::string text(const QString &s)
{
    return s.toStdString();
}

} // namespace

StandinAnswers::StandinAnswers() : m_engine(freshEngine()) {}

StandinAnswers::~StandinAnswers() = default;

void StandinAnswers::restart()
{
    // Only the member is replaced. answer() uses the new engine from here on, while a route
    // installed earlier goes on with the old one until install() is called again.
    m_engine = freshEngine();
}

// Later sources overwrite earlier ones under the same key: with ?id=1 in the query and id=2 in a
// form body, the engine sees 2.
standin::HttpRequest StandinAnswers::toEngineRequest(const FakeBackend::Request &request)
{
    standin::HttpRequest in;
    in.method = request.method.toStdString();
    in.path = text(request.path);
    in.authorization = request.header("Authorization").toStdString();
    // As the server reads them: query pairs, url-encoded form pairs, the text fields of a
    // multipart form, then the members of a JSON body.
    for (const auto &[key, value] : request.queryItems)
        in.params[text(key)] = text(value);
    const QByteArray contentType = request.header("Content-Type");
    if (contentType.toLower().startsWith("application/x-www-form-urlencoded")) {
        // QUrlQuery leaves a plus sign alone, so it is turned into a space first. Doing this
        // before percent-decoding keeps an encoded plus: a+b%2Bc becomes "a b+c".
        const QUrlQuery form(QString::fromUtf8(request.body).replace(QLatin1Char('+'), QLatin1Char(' ')));
        for (const auto &[key, value] : form.queryItems(QUrl::FullyDecoded))
            in.params[text(key)] = text(value);
    }
    // A file name is what tells an upload from a text field; a part without one becomes a
    // parameter.
    for (const FakeBackend::MultipartPart &part : request.multipart()) {
        if (part.fileName.isEmpty())
            in.params[text(part.name)] = part.body.toStdString();
        else
            in.files.push_back({text(part.name), text(part.fileName), part.body.toStdString()});
    }
    standin::takeJsonBody(in, contentType.toStdString(), request.body.toStdString());
    return in;
}

namespace {

FakeBackend::Reply answerWith(standin::Engine &engine, const FakeBackend::Request &request)
{
    const standin::HttpAnswer out = engine.handle(StandinAnswers::toEngineRequest(request));
    // A content type marks a raw answer whose bytes pass through untouched; with none, the body is
    // a JSON value that still has to be serialized.
    if (!out.contentType.empty())
        return FakeBackend::Reply::bytes(QByteArray::fromStdString(out.rawBody),
                                         QByteArray::fromStdString(out.contentType), out.status);
    return FakeBackend::Reply::json(out.status, QByteArray::fromStdString(boost::json::serialize(out.body)));
}

} // namespace

FakeBackend::Reply StandinAnswers::answer(const FakeBackend::Request &request)
{
    return answerWith(*m_engine, request);
}

void StandinAnswers::install(FakeBackend &fake)
{
    // The route holds the engine it was installed with: a restart() installs a new one.
    fake.on("*", QStringLiteral("/*"), [engine = m_engine](const FakeBackend::Request &request) {
        return answerWith(*engine, request);
    });
}
