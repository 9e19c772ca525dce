#pragma once

// A real HTTP server on a free loopback port for the length of one test, with
// the helpers that read what it received.
#include <httplib.h>
#include <netinet/in.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

/// cpp-httplib's server on 127.0.0.1, run on its own thread. It records every
/// request and answers with the scripted statuses in turn (200 once they are
/// used up), or, while hanging, does not answer until released. Every path
/// gets the same answer.
class LoopbackHttpServer {
public:
    struct Received {
        std::string method;
        std::string path;
        std::string body;
        httplib::Headers headers;

        std::optional<std::string> Header(const std::string& name) const {
            auto it = headers.find(name);
            return it == headers.end() ? std::nullopt : std::optional<std::string>(it->second);
        }
    };

    LoopbackHttpServer() {
        auto handler = [this](const httplib::Request& request, httplib::Response& response) { Handle(request, response); };
        server.Get(".*", handler);
        server.Post(".*", handler);
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] {
            // A client that stops reading closes the connection under a long answer; the write
            // that follows must fail, not end the test process. The server's workers inherit this.
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
            server.listen_after_bind();
        });
    }
    ~LoopbackHttpServer() {
        Release();
        // A stop that comes before the accept loop runs would be lost.
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        server.stop();
        thread.join();
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }

    /// The statuses of the next answers, in order.
    void AnswerWith(std::vector<int> statuses) {
        std::lock_guard lock(mutex);
        script.assign(statuses.begin(), statuses.end());
    }
    /// From now on answers carry that body instead of "answer".
    void AnswerBody(std::string body) {
        std::lock_guard lock(mutex);
        text = std::move(body);
        longBody = 0;
        endless = false;
    }
    /// From now on answers carry a body of that many bytes instead of "answer": with
    /// its length announced, or in chunks without one. With a cut, an announced body
    /// stops after that many bytes and the connection drops.
    void AnswerLong(size_t bytes, bool chunked, std::optional<size_t> cutAfter = std::nullopt) {
        std::lock_guard lock(mutex);
        longBody = bytes;
        longChunked = chunked;
        cut = cutAfter;
        endless = false;
    }
    /// From now on answers carry a chunked body that never ends, each block after
    /// the pause (a transfer still running when a test ends its world).
    void AnswerEndlessly(std::chrono::milliseconds pause = std::chrono::milliseconds(0)) {
        std::lock_guard lock(mutex);
        endless = true;
        blockPause = pause;
    }
    /// Body bytes of long and endless answers handed to the connection so far.
    size_t LongBodyBytesWritten() const { return longWritten; }

    /// From now on requests get no answer until Release.
    void Hang() {
        std::lock_guard lock(mutex);
        hanging = true;
    }
    /// Answers every held request (with 200) and stops hanging.
    void Release() {
        std::lock_guard lock(mutex);
        hanging = false;
        released.notify_all();
    }

    std::vector<Received> Requests() const {
        std::lock_guard lock(mutex);
        return requests;
    }
    size_t RequestCount() const {
        std::lock_guard lock(mutex);
        return requests.size();
    }
    /// Waits (in real time, up to the limit) until count requests have arrived.
    bool WaitForRequests(size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        std::unique_lock lock(mutex);
        return arrived.wait_for(lock, limit, [&] { return requests.size() >= count; });
    }

private:
    void Handle(const httplib::Request& request, httplib::Response& response) {
        int status = 200;
        size_t bodyBytes = 0;
        bool chunked = false, forever = false;
        std::string body;
        std::optional<size_t> cutAfter;
        std::chrono::milliseconds pause{0};
        {
            std::unique_lock lock(mutex);
            requests.push_back({request.method, request.path, request.body, request.headers});
            arrived.notify_all();
            released.wait(lock, [this] { return !hanging; });
            if (!script.empty()) {
                status = script.front();
                script.pop_front();
            }
            bodyBytes = longBody;
            chunked = longChunked;
            forever = endless;
            body = text;
            cutAfter = cut;
            pause = blockPause;
        }
        response.status = status;
        if (!forever && bodyBytes == 0) {
            response.set_content(body, "text/plain");
            return;
        }
        // The body goes out in blocks, written only as fast as the client reads.
        auto writeBlock = [this, pause](size_t left, httplib::DataSink& sink) {
            static const std::string block(64 * 1024, 'x');
            if (pause.count() > 0) std::this_thread::sleep_for(pause);
            const size_t n = std::min(left, block.size());
            if (!sink.write(block.data(), n)) return false;
            longWritten += n;
            return true;
        };
        if (forever) {
            response.set_chunked_content_provider("text/plain", [writeBlock](size_t, httplib::DataSink& sink) {
                return writeBlock(SIZE_MAX, sink);
            });
        } else if (chunked) {
            response.set_chunked_content_provider("text/plain", [writeBlock, bodyBytes](size_t offset, httplib::DataSink& sink) {
                if (offset >= bodyBytes) {
                    sink.done();
                    return true;
                }
                return writeBlock(bodyBytes - offset, sink);
            });
        } else {
            response.set_content_provider(bodyBytes, "text/plain",
                                          [writeBlock, cutAfter](size_t offset, size_t length, httplib::DataSink& sink) {
                                              if (cutAfter && offset >= *cutAfter) return false;
                                              return writeBlock(cutAfter ? std::min(length, *cutAfter - offset) : length, sink);
                                          });
        }
    }

    httplib::Server server;
    int port = 0;
    std::thread thread;
    mutable std::mutex mutex;
    std::condition_variable arrived;
    std::condition_variable released;
    std::vector<Received> requests;
    std::deque<int> script;
    bool hanging = false;
    std::string text = "answer";
    size_t longBody = 0;
    bool longChunked = false;
    std::optional<size_t> cut;
    bool endless = false;
    std::chrono::milliseconds blockPause{0};
    std::atomic<size_t> longWritten{0};
};

/// A loopback port on which nothing listens: bound once to get a free number, then closed.
inline int FreeLoopbackPort() {
    const int socketId = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(socketId, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(socketId, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(socketId);
    return port;
}

/// The bytes inside a gzip stream (zlib, independently of the game's compressor); none when it is not one.
inline std::optional<std::string> Gunzip(const std::string& compressed) {
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 16) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    std::string out;
    char buffer[4096];
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - stream.avail_out);
    }
    const bool whole = result == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!whole) return std::nullopt;
    return out;
}

} // namespace TestSupport
