// The stand-in backend: a local server for running the client end to end against demo data.
// Its endpoints are the data files under --data (routes/*.json and seed/*.json); its state
// lives in memory, so a restart returns to the seed. Listens on 127.0.0.1 only.
#include "engine.h"

#include <httplib.h>

#include <pthread.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>

namespace {

void usage()
{
    std::fprintf(stderr,
                 "usage: standin_backend [--port N] [--data DIR] [--upload-limit BYTES] [--quiet]\n"
                 "  --port N               port on 127.0.0.1 (default 8787; 0 picks a free one)\n"
                 "  --data DIR             folder with routes/ and seed/ (default %s)\n"
                 "  --upload-limit BYTES   room for uploaded files, kept in memory (default 200 MiB)\n"
                 "  --quiet                do not print one line per request\n",
                 STANDIN_DATA_DIR);
}

standin::HttpRequest toRequest(const httplib::Request &req)
{
    standin::HttpRequest in;
    in.method = req.method;
    in.path = req.path;
    in.authorization = req.get_header_value("Authorization");
    // Query pairs and url-encoded form pairs, then the text fields of a multipart form.
    for (const auto &[key, value] : req.params)
        in.params[key] = value;
    for (const auto &[key, file] : req.files) {
        if (file.filename.empty())
            in.params[key] = file.content;
        else
            in.files.push_back({key, file.filename, file.content});
    }
    standin::takeJsonBody(in, req.get_header_value("Content-Type"), req.body);
    return in;
}

} // namespace

int main(int argc, char *argv[])
{
    int port = 8787;
    std::string data = STANDIN_DATA_DIR;
    bool quiet = false;
    std::size_t uploadLimit = standin::UploadStore::kDefaultCapacity;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            char *end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            if (!end || *end || value < 0 || value > 65535) {
                usage();
                return 2;
            }
            port = int(value);
        } else if (arg == "--upload-limit" && i + 1 < argc) {
            char *end = nullptr;
            const unsigned long long value = std::strtoull(argv[++i], &end, 10);
            if (!end || *end || argv[i][0] == '-') {
                usage();
                return 2;
            }
            uploadLimit = std::size_t(value);
        } else if (arg == "--data" && i + 1 < argc) {
            data = argv[++i];
        } else if (arg == "--quiet") {
            quiet = true;
        } else {
            usage();
            return arg == "--help" || arg == "-h" ? 0 : 2;
        }
    }

    std::mutex outputLock;
    const auto print = [&outputLock](const std::string &line) {
        std::lock_guard guard(outputLock);
        std::printf("standin_backend: %s\n", line.c_str());
        std::fflush(stdout);
    };

    standin::Store store;
    standin::RouteTable routes;
    try {
        store.loadSeedDir(std::filesystem::path(data) / "seed");
        routes.loadDir(std::filesystem::path(data) / "routes");
    } catch (const std::exception &error) {
        std::fprintf(stderr, "standin_backend: %s\n", error.what());
        return 1;
    }
    if (routes.routes().empty()) {
        std::fprintf(stderr, "standin_backend: no routes under %s/routes\n", data.c_str());
        return 1;
    }
    const std::size_t routeCount = routes.routes().size();
    // Codes a user would get by e-mail or text message are printed instead.
    standin::Engine engine(std::move(store), std::move(routes),
                           [&print](const std::string &text) { print("outbox: " + text); }, uploadLimit);
    // Fixed media of the demo records: every file under files/ is served at its path there
    // ("files/uploads/demo/a.jpg" at "/uploads/demo/a.jpg"). Requests only look them up.
    try {
        const std::filesystem::path files = std::filesystem::path(data) / "files";
        if (std::filesystem::is_directory(files)) {
            for (const auto &entry : std::filesystem::recursive_directory_iterator(files)) {
                if (!entry.is_regular_file())
                    continue;
                std::ifstream in(entry.path(), std::ios::binary);
                std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                if (!in.good() && !in.eof())
                    throw std::runtime_error(entry.path().string() + ": cannot be read");
                engine.addFile("/" + entry.path().lexically_relative(files).generic_string(), std::move(bytes));
            }
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "standin_backend: %s\n", error.what());
        return 1;
    }

    // SIGINT and SIGTERM are taken by one thread that stops the server; the server's own
    // threads inherit the blocked mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    httplib::Server server;
    std::mutex engineLock;
    const auto handler = [&](const httplib::Request &req, httplib::Response &res) {
        const standin::HttpRequest in = toRequest(req);
        std::lock_guard guard(engineLock);
        const standin::HttpAnswer out = engine.handle(in);
        res.status = out.status;
        if (!out.contentType.empty()) {
            res.set_header("X-Content-Type-Options", "nosniff");
            res.set_content(out.rawBody, out.contentType);
        } else {
            res.set_content(boost::json::serialize(out.body), "application/json; charset=utf-8");
        }
        if (!quiet)
            print(req.method + " " + req.path + " -> " + std::to_string(out.status));
    };
    // One request body at most: single uploads stay under 20 MiB, chunks are 5 MiB.
    server.set_payload_max_length(32u * 1024u * 1024u);
    // The answer's head and body go out as two writes: with Nagle's algorithm the body waited for
    // the client's delayed acknowledgement, 40 ms on every request of a kept-alive connection.
    server.set_tcp_nodelay(true);
    server.Get(".*", handler);
    server.Post(".*", handler);
    server.Put(".*", handler);
    server.Patch(".*", handler);
    server.Delete(".*", handler);

    const char *host = "127.0.0.1";
    if (port == 0) {
        port = server.bind_to_any_port(host);
        if (port < 0) {
            std::fprintf(stderr, "standin_backend: cannot listen on %s\n", host);
            return 1;
        }
    } else if (!server.bind_to_port(host, port)) {
        std::fprintf(stderr, "standin_backend: cannot listen on %s:%d: %s\n", host, port, std::strerror(errno));
        return 1;
    }

    engine.setOrigin("http://" + std::string(host) + ":" + std::to_string(port));

    std::atomic<bool> stoppedBySignal{false};
    std::atomic<bool> finished{false};
    std::thread signalWaiter([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        stoppedBySignal = true;
        // A stop before the listening loop has started would be lost; repeat until it ends.
        while (!finished) {
            server.stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });

    print("listening on http://" + std::string(host) + ":" + std::to_string(port) + "/api (" + std::to_string(routeCount)
          + " routes, data " + data + ")");
    const bool listened = server.listen_after_bind();
    finished = true;
    if (!stoppedBySignal)
        pthread_kill(signalWaiter.native_handle(), SIGTERM);
    signalWaiter.join();
    if (!listened && !stoppedBySignal) {
        std::fprintf(stderr, "standin_backend: the server stopped unexpectedly\n");
        return 1;
    }
    return 0;
}
