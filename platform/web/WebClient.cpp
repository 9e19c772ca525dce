/*
 * Sends HTTP requests on one worker thread each and delivers their results on the world's poll.
 * Send checks a request, fills a Job and starts its worker; the worker hands the answer back under
 * the job's mutex, and Poll later passes it to the WebRequest. Time-outs follow the world's clock,
 * so a request can finish while its worker still runs; that job moves to the abandoned list, where
 * Reap keeps cutting it until it can be joined. The destructor cuts and joins what is left, so it
 * may block briefly.
 */
#include "platform/web/WebClient.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/engine/World.h"

namespace Platform {

namespace {

// The worker's own socket time-outs only guard against a world that stops
// polling; the world's clock decides when a request has timed out.
constexpr int BACKSTOP_EXTRA_SECONDS = 10;
constexpr int NO_TIMEOUT_BACKSTOP_SECONDS = 300;

struct Target {
    std::string origin;  // scheme://host[:port]
    std::string path;    // /path?query
};

std::optional<Target> SplitUrl(const std::string& url) {
    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return std::nullopt;
    const std::string scheme = url.substr(0, schemeEnd);
    // The comparison is exact, so a scheme in capitals is refused.
    if (scheme != "http" && scheme != "https") return std::nullopt;
    const size_t hostStart = schemeEnd + 3;
    const size_t pathStart = url.find('/', hostStart);
    Target target;
    // The origin ends at the first slash after the host and the path runs from there, query
    // included. Without a slash pathStart is npos, substr takes the whole text and the path
    // becomes "/".
    target.origin = url.substr(0, pathStart);
    target.path = pathStart == std::string::npos ? "/" : url.substr(pathStart);
    const std::string host = target.origin.substr(hostStart);
    if (host.empty() || host.front() == ':') return std::nullopt;
    // Spaces and control characters would break up the request line, so the URL is refused rather
    // than encoded.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return std::nullopt;
    return target;
}

/// Whether a Content-Length value says the body is longer than limit (a value that is no number says nothing).
bool AnnouncesMoreThan(const std::string& length, size_t limit) {
    if (length.empty() || !std::all_of(length.begin(), length.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    // Nineteen digits are at most 9999999999999999999, which fits 64 unsigned bits, so stoull
    // below cannot overflow.
    if (length.size() > 19) return true;  // past any size a body could have here
    return std::stoull(length) > limit;
}

std::string TransportErrorText(httplib::Error error) {
    switch (error) {
    case httplib::Error::Connection: return "Cannot connect to destination host";
    case httplib::Error::ConnectionTimeout: return "Request timeout";
    case httplib::Error::Read: return "Failed to receive data";
    case httplib::Error::Write: return "Failed to send data";
    case httplib::Error::Canceled: return "Request aborted";
    case httplib::Error::ExceedRedirectCount: return "Redirect limit exceeded";
    case httplib::Error::SSLConnection: return "SSL connection failed";
    case httplib::Error::SSLLoadingCerts: return "SSL certificates could not be loaded";
    case httplib::Error::SSLServerVerification: return "SSL CA certificate error";
    case httplib::Error::Compression: return "Failed to decompress the answer";
    default: return "Unknown error (" + httplib::to_string(error) + ")";
    }
}

} // namespace

// The state one request shares between the main thread and its worker. Both hold it by shared_ptr,
// so it lives until the later of the two lets go.
struct WebClient::Job {
    // Fixed before the worker starts.
    std::string method;
    Target target;
    httplib::Headers headers;
    // The worker sends straight from this string, so it must stay unchanged while the request
    // runs.
    std::string body;
    std::string contentType;
    int backstopSeconds = NO_TIMEOUT_BACKSTOP_SECONDS;
    size_t maxAnswerBytes = WebRequest::DEFAULT_MAX_ANSWER_BYTES;

    // Handed back by the worker under the mutex.
    std::mutex mutex;
    std::condition_variable doneSignal;
    // Set together with the result fields below, under the mutex; they are meaningful only once
    // this is true.
    bool done = false;
    bool transportError = false;
    std::string error;
    int status = 0;
    std::string responseBody;
    WebRequest::Headers responseHeaders;

    // Lets the main thread cut the connection when the world ends or the request times out.
    httplib::Client* client = nullptr;
    // Stays true once set, so a worker that has not yet created its connection gives up before
    // sending.
    bool cut = false;
    // Also read by the worker between chunks of the answer, without the mutex.
    std::atomic<bool> stopReading{false};

    std::thread worker;

    bool IsDone() {
        std::lock_guard lock(mutex);
        return done;
    }
    bool WaitDone(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex);
        return doneSignal.wait_for(lock, limit, [this] { return done; });
    }
    // Stores the outcome and wakes a waiting main thread. Send also calls it, without any worker,
    // for a request it refuses. A transport error means that no usable answer came; an HTTP error
    // status is not one.
    void Hand(bool transport, std::string errorText, int statusCode = 0, std::string answer = {}, WebRequest::Headers answerHeaders = {}) {
        std::lock_guard lock(mutex);
        transportError = transport;
        error = std::move(errorText);
        status = statusCode;
        responseBody = std::move(answer);
        responseHeaders = std::move(answerHeaders);
        done = true;
        doneSignal.notify_all();
    }

    void Run() {
        try {
            httplib::Client http(target.origin);
            http.set_connection_timeout(backstopSeconds);
            http.set_read_timeout(backstopSeconds);
            http.set_write_timeout(backstopSeconds);
            {
                // Testing cut and publishing the client under one lock leaves no gap: a Cut that
                // came earlier is seen here, and a later one finds the client.
                std::lock_guard lock(mutex);
                if (cut) {
                    // Written out because Hand would lock the mutex this block already holds.
                    done = true;
                    transportError = true;
                    error = "Request aborted";
                    doneSignal.notify_all();
                    return;
                }
                client = &http;
            }
            httplib::Request request;
            request.method = method;
            request.path = target.path;
            request.headers = headers;
            if (!contentType.empty()) request.headers.emplace("Content-Type", contentType);
            if (method == "POST" && !body.empty()) {
                // Through a content provider the library adds no Content-Type of its own.
                request.content_length_ = body.size();
                request.content_provider_ = [this](size_t offset, size_t length, httplib::DataSink& sink) {
                    return sink.write(body.data() + offset, length);
                };
            }
            // The answer's body is taken only up to the bound; an answer that says it is longer is not read at all.
            int answerStatus = 0;
            bool tooLong = false;
            std::string answer;
            // Runs once the headers are in, before any body; returning false ends the request.
            request.response_handler = [&](const httplib::Response& response) {
                answerStatus = response.status;
                tooLong = AnnouncesMoreThan(response.get_header_value("Content-Length"), maxAnswerBytes);
                return !tooLong && !stopReading;
            };
            request.content_receiver = [&](const char* data, size_t size, uint64_t, uint64_t) {
                // The answer never grows past the bound, so the subtraction cannot wrap. With a
                // bound of 10 and 8 bytes held, a chunk of 2 still fits and one of 3 is too long.
                // This also covers answers that announce no length.
                if (size > maxAnswerBytes - answer.size()) tooLong = true;
                if (tooLong || stopReading) return false;
                answer.append(data, size);
                return true;
            };
            httplib::Result result = http.send(request);
            {
                // Withdraws the pointer while http still exists, so a later Cut does not call into
                // a client that is gone.
                std::lock_guard lock(mutex);
                client = nullptr;
            }
            // Tested before the result, because refusing the body makes send fail as canceled,
            // which would be reported as an aborted request.
            if (tooLong) {
                Hand(true, "Answer too large (over " + std::to_string(maxAnswerBytes) + " bytes)", answerStatus);
                return;
            }
            if (!result) {
                Hand(true, TransportErrorText(result.error()));
                return;
            }
            WebRequest::Headers answerHeaders(result->headers.begin(), result->headers.end());
            std::string errorText;
            // An error status still delivers its body and headers, with a text such as "HTTP/1.1
            // 404 Not Found" beside them.
            if (result->status >= 400) {
                errorText = (result->version.empty() ? std::string("HTTP/1.1") : result->version) + " " + std::to_string(result->status);
                if (!result->reason.empty()) errorText += " " + result->reason;
            }
            Hand(false, std::move(errorText), result->status, std::move(answer), std::move(answerHeaders));
        } catch (const std::exception& e) {
            {
                std::lock_guard lock(mutex);
                client = nullptr;
            }
            Hand(true, std::string("Request failed: ") + e.what());
        }
    }

    /// Asks the worker to stop: it reads nothing more and its connection is closed.
    void Cut() {
        // The flag ends reading at the next chunk, while stop closes the connection under a worker
        // that is blocked on it. Calling this repeatedly is harmless.
        std::lock_guard lock(mutex);
        cut = true;
        stopReading = true;
        if (client) client->stop();
    }
    /// Stops the worker as soon as it can be stopped, then joins it.
    void CutAndJoin() {
        // A refused request never had a thread.
        if (!worker.joinable()) return;
        // Asked again until the worker ends: a stop that lands before the
        // connection exists does nothing, so the next attempt catches it.
        while (true) {
            Cut();
            if (WaitDone(std::chrono::milliseconds(20))) break;
        }
        worker.join();
    }
};

WebClient::WebClient(Engine::World& world) : world(world) {
    // On a clock that is not the wall clock, frames may pass much faster than a real answer can
    // arrive, so Poll gives a new request up to half a second of real time.
    answerWait = world.GetClock().IsWall() ? std::chrono::milliseconds(0) : std::chrono::milliseconds(500);
    pollHook = world.AddFrameHook(Engine::FramePhase::Poll, [this] { Poll(); });
}

WebClient::~WebClient() {
    // No poll may run while the jobs are being torn down. Requests still pending get no
    // completion.
    world.RemoveFrameHook(pollHook);
    for (Pending& p : pending) p.job->CutAndJoin();
    for (auto& job : abandoned) job->CutAndJoin();
}

WebClient& WebClient::Of(Engine::World& world) { return world.Service<WebClient>(); }

bool WebClient::IsSendableHeader(const std::string& name, const std::string& value) {
    if (name.empty()) return false;
    for (unsigned char c : name) {
        const bool token = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
        if (!token) return false;
    }
    // A line break in a value would end the header and let the rest be read as another one.
    for (unsigned char c : value)
        if (c == '\r' || c == '\n' || c == '\0') return false;
    return true;
}

std::shared_ptr<WebRequest> WebClient::Post(std::string url, WebRequest::Headers headers, std::string body, int timeoutSeconds) {
    WebRequest::Spec spec;
    spec.method = "POST";
    spec.url = std::move(url);
    spec.headers = std::move(headers);
    spec.body = std::move(body);
    spec.timeoutSeconds = timeoutSeconds;
    return Send(std::move(spec));
}

std::shared_ptr<WebRequest> WebClient::Send(WebRequest::Spec spec) {
    auto job = std::make_shared<Job>();
    // Built before the body and content type are moved out of spec below.
    auto request = std::make_shared<WebRequest>(spec);

    std::string refusal;
    std::optional<Target> target = SplitUrl(spec.url);
    if (!target) refusal = "Unsupported URL: " + spec.url;
    // Replaces a URL refusal when both apply; header refusals are recorded only when nothing else
    // was wrong.
    if (spec.method != "GET" && spec.method != "POST") refusal = "Unsupported method: " + spec.method;
    for (const auto& [name, value] : spec.headers)
        if (refusal.empty() && !IsSendableHeader(name, value)) refusal = "Header \"" + name + "\" cannot be sent";
    if (refusal.empty() && !spec.contentType.empty() && !IsSendableHeader("Content-Type", spec.contentType))
        refusal = "Header \"Content-Type\" cannot be sent";

    if (!refusal.empty()) {
        // A refused request takes the same road as a sent one: the caller still gets a request,
        // and its failure arrives on a later poll rather than inside this call.
        job->Hand(true, std::move(refusal));
    } else {
        job->method = spec.method;
        job->target = std::move(*target);
        for (auto& header : spec.headers) job->headers.emplace(header.first, header.second);
        job->body = std::move(spec.body);
        job->contentType = std::move(spec.contentType);
        job->maxAnswerBytes = spec.maxAnswerBytes;
        // A limit of 30 seconds gives the sockets 40, so the world's clock normally decides first.
        // Without a limit the default backstop holds.
        if (spec.timeoutSeconds > 0) job->backstopSeconds = spec.timeoutSeconds + BACKSTOP_EXTRA_SECONDS;
        // Started last, since the worker reads the fields above without locking. Its copy of the
        // pointer keeps the job alive after the client drops it.
        job->worker = std::thread([job] { job->Run(); });
    }
    pending.push_back({job, request, world.time.unscaledTime, false});
    return request;
}

void WebClient::Poll() {
    Reap();
    const double now = world.time.unscaledTime;
    const bool mayWait = !world.GetClock().IsWall() && answerWait.count() > 0;

    // Completions run after the list is settled: they may send new requests.
    std::vector<Pending> finished;
    for (size_t i = 0; i < pending.size();) {
        Pending& p = pending[i];
        bool done = p.job->IsDone();
        // Each request is waited for on its first poll only, but one after another: three slow new
        // ones can hold this poll for 1.5 seconds at the default wait.
        if (!done && !p.polled && mayWait) done = p.job->WaitDone(answerWait);
        p.polled = true;
        const int timeout = p.request->GetSpec().timeoutSeconds;
        // The small tolerance absorbs rounding in summed frame times: with a limit of 5, an
        // elapsed 4.9999995 counts as timed out. A limit of 0 or less never expires.
        if (done || (timeout > 0 && now - p.sentAt >= timeout - 1e-6)) {
            finished.push_back(std::move(p));
            pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
    for (Pending& p : finished) {
        // Caught per request, so one failing completion does not keep the others from theirs.
        try {
            Finish(p);
        } catch (const std::exception& e) {
            world.console.LogError(std::string("A web request's completion failed: ") + e.what());
        }
    }
}

void WebClient::Finish(Pending& p) {
    Job& job = *p.job;
    // Asked again because the worker may have finished since Poll looked; an answer that arrives
    // in that gap is delivered instead of the time-out.
    if (!job.IsDone()) {
        // Timed out on the world's clock: the worker reads no more of the answer and is reaped once it ends.
        job.Cut();
        // Not joined here, since that could stall the frame until the connection gives way.
        abandoned.push_back(p.job);
        p.request->Finish(true, "Request timeout", 0, {}, {});
        return;
    }
    // Done is the last thing a worker reports, so this join is short.
    if (job.worker.joinable()) job.worker.join();
    bool transport;
    std::string error, body;
    int status;
    WebRequest::Headers headers;
    {
        std::lock_guard lock(job.mutex);
        transport = job.transportError;
        error = std::move(job.error);
        status = job.status;
        body = std::move(job.responseBody);
        headers = std::move(job.responseHeaders);
    }
    p.request->Finish(transport, std::move(error), status, std::move(body), std::move(headers));
}

void WebClient::Reap() {
    // Joins the workers that have ended and keeps the rest for the next poll, without waiting for
    // any.
    std::erase_if(abandoned, [](const std::shared_ptr<Job>& job) {
        if (!job->IsDone()) {
            job->Cut();  // again: a stop that came before the connection existed did nothing
            return false;
        }
        if (job->worker.joinable()) job->worker.join();
        return true;
    });
}

} // namespace Platform
