#pragma once
// The stand-in backend's engine in process, answering the fake backend's requests with the
// demo data: a page opened against it gets realistic answers to every read without a script.
// Each StandinAnswers holds a fresh engine over the seed (read from disk once per process),
// so what one test writes is gone in the next.
//
//   StandinAnswers demo;
//   demo.install(FakeBackend::shared());          // every request no later route takes
//   FakeBackend::shared().hang("GET", "kres/x");  // scripted routes still come first
#include "support/fake_backend.h"

#include <memory>

namespace standin {
class Engine;
struct HttpRequest;
}

class StandinAnswers {
public:
    StandinAnswers();
    ~StandinAnswers();
    StandinAnswers(const StandinAnswers &) = delete;
    StandinAnswers &operator=(const StandinAnswers &) = delete;

    // The engine's answer to a request as the fake backend received it.
    FakeBackend::Reply answer(const FakeBackend::Request &request);
    // Adds a catch-all route to `fake` answered by this engine (kept alive by the route).
    void install(FakeBackend &fake);
    // Starts again from the seed: a new engine, no sessions.
    void restart();

    // The request as the engine reads it (query, form, multipart and JSON members as params).
    static standin::HttpRequest toEngineRequest(const FakeBackend::Request &request);

private:
    std::shared_ptr<standin::Engine> m_engine;
};
