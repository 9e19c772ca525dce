#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/AsyncOperation.h"

namespace Platform {

/// One HTTP request and, once it is done, its answer. Made and sent by
/// WebClient; a routine waits for it with co_await. Only the main thread
/// touches it: the worker thread works on its own copy.
class WebRequest : public Engine::AsyncOperation {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;

    /// Far more than any answer the game reads; small beside the memory a hostile server could fill.
    static constexpr size_t DEFAULT_MAX_ANSWER_BYTES = 1024 * 1024;

    /// What to send.
    struct Spec {
        std::string method = "GET";  ///< "GET" or "POST"
        std::string url;             ///< "http://host[:port]/path" (or https)
        Headers headers;             ///< sent as given, in this order
        std::string body;            ///< raw bytes, sent as they are
        /// The body's Content-Type; empty sends none (the server sees raw bytes).
        std::string contentType;
        /// Whole seconds of the world's unscaled clock before the request is
        /// given up as timed out; 0 waits as long as the transport lets it.
        int timeoutSeconds = 0;
        /// The most bytes of answer body the request takes. A longer answer is not
        /// read past this (one that announces more is not read at all) and ends the
        /// request with a transport error.
        size_t maxAnswerBytes = DEFAULT_MAX_ANSWER_BYTES;
    };

    explicit WebRequest(Spec spec) : spec(std::move(spec)) {}

    const Spec& GetSpec() const { return spec; }

    // --- the answer, valid once IsDone() ------------------------------------------
    /// No HTTP answer came, or none the request takes: the connection failed, the
    /// time-out ran out, the request could not be sent as asked, or the answer's
    /// body was longer than the request takes (its status code is kept).
    bool TransportError() const { return transportError; }
    /// What went wrong: a transport failure, or the status line of an answer of
    /// 400 or above ("HTTP/1.1 500 Internal Server Error"); empty otherwise.
    const std::string& Error() const { return error; }
    /// The answer's status code; 0 without an answer.
    int StatusCode() const { return statusCode; }
    const std::string& ResponseBody() const { return responseBody; }
    const Headers& ResponseHeaders() const { return responseHeaders; }

    /// Ends the request with its outcome (WebClient calls this on the main thread).
    void Finish(bool transport, std::string errorText, int status, std::string body, Headers headers) {
        transportError = transport;
        error = std::move(errorText);
        statusCode = status;
        responseBody = std::move(body);
        responseHeaders = std::move(headers);
        Complete();
    }

private:
    Spec spec;
    bool transportError = false;
    std::string error;
    int statusCode = 0;
    std::string responseBody;
    Headers responseHeaders;
};

} // namespace Platform
