#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/web/WebRequest.h"

namespace Engine {
class World;
}

namespace Platform {

/// The HTTP client of one world (cpp-httplib). Each request runs on a worker
/// thread of its own; its completion is polled on FramePhase::Poll, so the
/// answer always reaches the main thread in a later frame, never inside Send.
///
/// Time-outs run on the world's unscaled clock, so a simulated clock gives the
/// same outcome on every machine. For the same reason, on a simulated clock the
/// first poll after a request was sent waits (in real time, up to answerWait)
/// for its worker: a peer that answers promptly is then seen in the very next
/// frame on every run. A wall-clock world never waits.
class WebClient {
public:
    explicit WebClient(Engine::World& world);
    /// Cuts every request still in flight and waits for its worker.
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    static WebClient& Of(Engine::World& world);

    /// Starts the request now. A request that cannot be sent as asked (a URL
    /// that is not http or https, a header that is not a plain one-line field)
    /// ends at the next poll with a transport error.
    std::shared_ptr<WebRequest> Send(WebRequest::Spec spec);
    /// A POST of raw bytes without a Content-Type.
    std::shared_ptr<WebRequest> Post(std::string url, WebRequest::Headers headers, std::string body, int timeoutSeconds);

    /// How long the first poll after a send may wait for the answer (simulated clocks only).
    std::chrono::milliseconds answerWait;
    /// Requests sent and not yet done.
    size_t InFlight() const { return pending.size(); }

    /// Whether a header could be sent as it is: a token name and a value without line breaks.
    static bool IsSendableHeader(const std::string& name, const std::string& value);

    struct Job;  // one request's worker and what it hands back

private:
    struct Pending {
        std::shared_ptr<Job> job;
        std::shared_ptr<WebRequest> request;
        double sentAt = 0.0;
        bool polled = false;
    };

    void Poll();
    void Finish(Pending& pending);
    /// Joins the workers of abandoned (timed-out) requests that have since ended.
    void Reap();

    Engine::World& world;
    int pollHook = 0;
    std::vector<Pending> pending;
    std::vector<std::shared_ptr<Job>> abandoned;  // timed out on the world's clock, worker still running
};

} // namespace Platform
