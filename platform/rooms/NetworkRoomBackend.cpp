/*
 * Runs connections to a room server, each with its own network thread. The main thread puts
 * operations in an outbox; the network thread carries them out one at a time, and its notices wait
 * in an inbox until Receive takes them. HTTP calls fetch a ticket or a seat, then a Channel opens
 * the WebSocket of the lobby or room, and its frames pass through the Colyseus codec. An operation
 * that awaits the server stays the running one until a callback calls Finish with its number, so
 * later requests wait behind it. Settle uses the shared session list to wait for round trips on
 * these connections.
 */
#include "platform/rooms/NetworkRoomBackend.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/Console.h"
#include "platform/rooms/ColyseusProtocol.h"
#include "platform/rooms/RoomProtocol.h"

namespace Platform {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;
namespace RP = RoomProtocol;
namespace CP = Colyseus;

namespace detail {
class NetworkSession;
}

// Held jointly by the backend, its factory and the sessions, so it lasts as long as the last of
// them. The mutex guards the session list and the flag; the counters are atomic because several
// network threads raise them.
struct NetworkRoomBackend::Shared {
    explicit Shared(NetworkRoomSettings settings) : settings(std::move(settings)) {}
    const NetworkRoomSettings settings;
    std::mutex mutex;
    std::vector<detail::NetworkSession*> sessions;  // live connections, for Settle
    bool closedSinceSettle = false;                 // a connection ended: the others may hear of it
    std::atomic<std::uint64_t> sent{0};
    std::atomic<std::uint64_t> received{0};
};

namespace detail {

namespace {

// Room type and lobby type of the room server (server/src/protocol.js).
constexpr const char* GAME_ROOM_TYPE = "morv_room";
constexpr const char* LOBBY_ROOM_TYPE = "lobby";
// The server's close code for a client over its message rate (server/src/protocol.js).
constexpr int CLOSE_FLOODING = 4429;
// DescribeClose reports this close code as an invalid message.
constexpr int CLOSE_WITH_ERROR = 4002;
// A longer WebSocket message fails the read, which ends the channel.
constexpr std::size_t MAX_INCOMING_MESSAGE_BYTES = 8 * 1024 * 1024;
// A longer answer fails the read, so the call is reported as not reached.
constexpr std::size_t MAX_HTTP_BODY_BYTES = 1024 * 1024;

// Consulted when no joined room can take a request: it decides between the answer "not in a room"
// and the one for an unknown message type.
const char* const IN_ROOM_REQUESTS[] = {
    "setMemberProperties", "setRoomProperties", "setRoomOpen", "setRoomVisible",   "instantiate",
    "destroy",             "destroyOwnObjects", "rpc",         "stream",           "requestOwnership",
    "transferOwnership",   "raiseEvent"};

bool IsInRoomRequest(const std::string& type) {
    return std::find(std::begin(IN_ROOM_REQUESTS), std::end(IN_ROOM_REQUESTS), type) != std::end(IN_ROOM_REQUESTS);
}

/// Ids the server puts in a WebSocket path: kept to the characters Colyseus uses, so
/// that nothing from an answer can change the request it goes into.
bool IsSafeId(const std::string& id) {
    // The explicit empty check is needed because all_of is true for an empty text.
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

/// "host:port" or "[v6 host]:port" as a server names one of its processes; false for anything else.
bool ParseAddress(const std::string& text, NetworkRoomSettings& at) {
    // The last colon splits the text, so the colons of a v6 host stay with it: "[::1]:8080" gives
    // "[::1]" and "8080", and the brackets come off below.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size() || text.size() > 300) return false;
    std::string host = text.substr(0, colon);
    const std::string port = text.substr(colon + 1);
    if (host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    const bool hostOk = !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ':';
    });
    // At most five digits keep stoi within an int; the range check after it then turns away values
    // such as 99999.
    if (!hostOk || port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    const int number = std::stoi(port);
    if (number <= 0 || number > 65535) return false;
    // Written only after every check has passed, so a refused text leaves the caller's settings as
    // they were.
    at.host = host;
    at.port = static_cast<std::uint16_t>(number);
    return true;
}

// The pointer leads into v and is good only while v lives unchanged. A value that is not a table
// has no fields, so callers can ask without checking first.
const RoomValue* Field(const RoomValue& v, const char* name) {
    if (!v.is_object()) return nullptr;
    auto it = v.find(name);
    return it == v.end() ? nullptr : &*it;
}
// A missing field and one of another type both give an empty text, so callers treat empty as
// absent.
std::string TextField(const RoomValue& v, const char* name) {
    const RoomValue* f = Field(v, name);
    return f && f->is_string() ? f->get<std::string>() : std::string();
}

// Bytes that are not valid UTF-8 are replaced in the output; by default the library would throw on
// them.
std::string Dump(const RoomValue& v) { return v.dump(-1, ' ', false, RoomValue::error_handler_t::replace); }

/// Why a WebSocket ended, as the room service reports it.
struct CloseInfo {
    // Stands for the endings that DescribeClose does not tell apart.
    DisconnectCause cause = DisconnectCause::ConnectionLost;
    std::string text;
};

CloseInfo DescribeClose(const beast::error_code& ec, const websocket::close_reason& reason) {
    CloseInfo info;
    // The server's close frame says why, whichever of the pending reads and writes ended first.
    if (ec == websocket::error::closed || reason.code != websocket::close_code::none) {
        const int code = reason.code;
        info.text = "closed by the server (" + std::to_string(code) + (reason.reason.empty() ? "" : ": " + std::string(reason.reason.c_str())) + ")";
        // The cause depends on the code alone: 4429 without a reason text gives "closed by the
        // server (4429)" and ServerRefused. A code not listed here keeps ConnectionLost, even an
        // ordinary close.
        if (code == CLOSE_FLOODING || code == websocket::close_code::policy_error) info.cause = DisconnectCause::ServerRefused;
        else if (code == websocket::close_code::too_big || code == CLOSE_WITH_ERROR) info.cause = DisconnectCause::InvalidMessage;
        return info;
    }
    info.text = ec.message();
    if (ec == beast::error::timeout) info.cause = DisconnectCause::ServerTimeout;
    return info;
}

// --- one HTTP request ------------------------------------------------------------------------

struct HttpResult {
    bool reached = false;  ///< an answer came back
    int status = 0;
    std::string body;
    std::string problem;  ///< why no answer came, when none did
};

// One POST and its answer, as a chain of resolve, connect, write and read. Each handler holds a
// shared pointer to the call, which keeps it alive until the chain ends; the session itself keeps
// only a weak one. It must therefore be made with make_shared.
class HttpCall : public std::enable_shared_from_this<HttpCall> {
public:
    using Done = std::function<void(HttpResult)>;

    explicit HttpCall(net::io_context& io) : resolver(io), stream(io) {}

    void Start(const NetworkRoomSettings& settings, const std::string& target, std::string body, Done whenDone) {
        done = std::move(whenDone);
        timeout = settings.requestTimeout;
        const std::string port = std::to_string(settings.port);
        // 11 is how Beast writes HTTP version 1.1.
        request = {http::verb::post, target, 11};
        request.set(http::field::host, settings.host + ":" + port);
        request.set(http::field::content_type, "application/json");
        request.body() = std::move(body);
        // Sets the content length from the body, so it has to come after the body is in place.
        request.prepare_payload();
        parser.emplace();
        parser->body_limit(MAX_HTTP_BODY_BYTES);
        auto self = shared_from_this();
        resolver.async_resolve(settings.host, port, [self](beast::error_code ec, tcp::resolver::results_type results) {
            if (ec) return self->Finish(ec);
            self->stream.expires_after(self->timeout);
            self->stream.async_connect(results, [self](beast::error_code ec, const tcp::endpoint&) {
                if (ec) return self->Finish(ec);
                // A failure here lands in ec and is not looked at: the option affects delay only,
                // and the request goes on.
                self->stream.socket().set_option(tcp::no_delay(true), ec);
                // Starts the time anew, so a slow connect does not use up the time of the
                // exchange. The write and the read share this one period.
                self->stream.expires_after(self->timeout);
                http::async_write(self->stream, self->request, [self](beast::error_code ec, std::size_t) {
                    if (ec) return self->Finish(ec);
                    http::async_read(self->stream, self->buffer, *self->parser,
                                     [self](beast::error_code ec, std::size_t) { self->Finish(ec); });
                });
            });
        });
    }

    /// Drops the call: its answer is never reported.
    void Cancel() {
        // Cleared first: the cancelled steps still end in Finish, which then finds nothing to
        // call.
        done = nullptr;
        resolver.cancel();
        beast::error_code ignored;
        stream.socket().close(ignored);
    }

private:
    void Finish(beast::error_code ec) {
        // Moved out before anything else, so the result is reported at most once and the function
        // stays alive while it runs, even if it lets go of the call.
        Done report = std::move(done);
        done = nullptr;
        beast::error_code ignored;
        stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream.socket().close(ignored);
        if (!report) return;
        HttpResult result;
        if (ec) {
            result.problem = ec.message();
        } else {
            result.reached = true;
            // Any complete answer counts as reached, whatever its status; judging the status is
            // left to the caller.
            result.status = static_cast<int>(parser->get().result_int());
            result.body = std::move(parser->get().body());
        }
        report(std::move(result));
    }

    tcp::resolver resolver;
    beast::tcp_stream stream;
    beast::flat_buffer buffer;
    http::request<http::string_body> request;
    std::optional<http::response_parser<http::string_body>> parser;
    std::chrono::milliseconds timeout{0};
    Done done;
};

// --- the WebSocket's transport --------------------------------------------------------------

/// The TCP stream under a channel's WebSocket. A socket read takes everything the
/// socket has (up to READ_BYTES), and the WebSocket's reads, which ask for little
/// at a time, are served from it until it is used up. What the WebSocket writes
/// while its channel holds the stream (it has more messages queued) is gathered
/// and goes to the socket in one write when the channel lets go; a write made
/// while nothing holds it (a lone message, a ping, a close) starts at once. The
/// WebSocket sees every write done as soon as it is gathered; a socket write that
/// fails fails the writes after it.
class GatheringStream {
public:
    using executor_type = beast::tcp_stream::executor_type;

    // The state points back at the stream so that the end of a socket write can start the next
    // one.
    explicit GatheringStream(net::io_context& io) : next(io), state(std::make_shared<State>()) { state->owner = this; }
    // A write that ends after this finds no owner and starts nothing more.
    ~GatheringStream() { state->owner = nullptr; }
    GatheringStream(const GatheringStream&) = delete;
    GatheringStream& operator=(const GatheringStream&) = delete;

    executor_type get_executor() noexcept { return next.get_executor(); }
    beast::tcp_stream& next_layer() noexcept { return next; }

    /// Writes from now on wait for Release (holds nest).
    void Hold() { ++state->holds; }
    // Only the last of nested holds lets the bytes go. A Release without a Hold does nothing.
    void Release() {
        if (state->holds > 0 && --state->holds == 0) Flush();
    }

    template <class Buffers, class Handler>
    auto async_read_some(const Buffers& buffers, Handler&& handler) {
        return net::async_initiate<Handler, void(beast::error_code, std::size_t)>(
            [this](auto completion, const Buffers& into) {
                // The completion runs on the executor its handler is bound to, and on the stream's
                // when it names none.
                auto executor = net::get_associated_executor(completion, get_executor());
                if (state->readFrom < state->readTo) {
                    const std::size_t n = TakeRead(into);
                    // Posted, not called: a handler must not run inside the function that starts
                    // the operation, and many small reads from one full buffer would otherwise
                    // nest ever deeper.
                    return net::post(executor, beast::bind_front_handler(std::move(completion), beast::error_code{}, n));
                }
                state->readFrom = state->readTo = 0;
                state->read.resize(READ_BYTES);
                // The handler holds the state and not the stream, so the buffer being read into
                // outlives a stream that is destroyed meanwhile.
                next.async_read_some(net::buffer(state->read),
                                     [state = state, into, executor, completion = std::move(completion)](beast::error_code ec, std::size_t got) mutable {
                                         state->readTo = ec ? 0 : got;
                                         const std::size_t n = ec ? 0 : TakeRead(*state, into);
                                         // This already runs in a completion of its own, so the
                                         // handler may be called directly.
                                         net::dispatch(executor, beast::bind_front_handler(std::move(completion), ec, n));
                                     });
            },
            handler, buffers);
    }

    template <class Buffers, class Handler>
    auto async_write_some(const Buffers& buffers, Handler&& handler) {
        return net::async_initiate<Handler, void(beast::error_code, std::size_t)>(
            [this](auto completion, const Buffers& data) {
                // The write whose bytes failed was already reported as done, so the error is
                // handed to the next write, and to those after it.
                const beast::error_code ec = state->failure;
                std::size_t n = 0;
                if (!ec) {
                    n = net::buffer_size(data);
                    const std::size_t at = state->pending.size();
                    state->pending.resize(at + n);
                    // The bytes are copied because the caller may reuse its buffers once the
                    // completion runs, which can be before the socket has taken them.
                    net::buffer_copy(net::buffer(state->pending.data() + at, n), data);
                    if (state->holds == 0) Flush();
                }
                auto executor = net::get_associated_executor(completion, get_executor());
                net::post(executor, beast::bind_front_handler(std::move(completion), ec, n));
            },
            handler, buffers);
    }

private:
    static constexpr std::size_t READ_BYTES = 64 * 1024;

    /// Shared with the socket read and write in flight, which may end after this stream is gone.
    struct State {
        GatheringStream* owner = nullptr;
        std::vector<std::uint8_t> read;  // the last socket read; [readFrom, readTo) not yet taken
        std::size_t readFrom = 0;
        std::size_t readTo = 0;
        std::vector<std::uint8_t> pending;  // gathered, not yet handed to the socket
        std::vector<std::uint8_t> sending;  // the socket write in flight
        bool flushing = false;
        int holds = 0;
        beast::error_code failure;
    };

    template <class Buffers>
    static std::size_t TakeRead(State& state, const Buffers& into) {
        // The smaller side decides: with 100 bytes buffered and room for 14, 14 are taken and 86
        // wait for the next read.
        const std::size_t n = net::buffer_copy(into, net::buffer(state.read.data() + state.readFrom, state.readTo - state.readFrom));
        state.readFrom += n;
        return n;
    }
    template <class Buffers>
    std::size_t TakeRead(const Buffers& into) { return TakeRead(*state, into); }

    void Flush() {
        // One socket write at a time, since its buffer must not change while it is in flight.
        // Bytes gathered meanwhile stay in pending until it ends.
        if (state->flushing || state->pending.empty() || state->failure) return;
        state->flushing = true;
        // Hands the bytes over without a copy, and lets the two vectors reuse each other's
        // storage.
        state->sending.swap(state->pending);
        state->pending.clear();
        net::async_write(next, net::buffer(state->sending), [state = state](beast::error_code ec, std::size_t) {
            state->flushing = false;
            state->sending.clear();
            // After a failure the pending bytes are never sent. Otherwise this sends what was
            // gathered during the write, unless a hold is on, in which case the Release does it.
            if (ec) state->failure = ec;
            else if (state->owner && state->holds == 0) state->owner->Flush();
        });
    }

    beast::tcp_stream next;
    std::shared_ptr<State> state;
};

// Beast looks this overload up by the stream's type when it ends a WebSocket over a stream of
// one's own. It passes the work to the overload for the TCP stream underneath.
template <class Handler>
void async_teardown(beast::role_type role, GatheringStream& stream, Handler&& handler) {
    using boost::beast::async_teardown;
    async_teardown(role, stream.next_layer(), std::forward<Handler>(handler));
}

// --- one Colyseus room WebSocket --------------------------------------------------------------

class Channel : public std::enable_shared_from_this<Channel> {
public:
    enum class Kind { Lobby, Room };
    using MessageHandler = std::function<void(Channel&, std::span<const std::uint8_t>)>;
    using CloseHandler = std::function<void(Channel&, CloseInfo)>;

    // Nothing starts here. The owner sets the two handlers first and then calls Connect, which
    // needs the channel to be held by a shared pointer.
    Channel(net::io_context& io, Kind kind) : kind(kind), resolver(io), ws(io) {}

    const Kind kind;
    bool joined = false;   ///< the server's join arrived and was acknowledged
    bool leaving = false;  ///< a leave was asked: the close that follows is expected
    MessageHandler onMessage;
    CloseHandler onClose;

    // Resolves, connects and shakes hands, each step holding the channel alive. A failure at any
    // of them goes to Fail and so to onClose, the same way as a later loss. Frames sent in the
    // meantime wait in the queue.
    void Connect(const NetworkRoomSettings& settings, const std::string& target) {
        const std::string port = std::to_string(settings.port);
        const std::string host = settings.host + ":" + port;
        auto self = shared_from_this();
        resolver.async_resolve(settings.host, port, [self, settings, host, target](beast::error_code ec, tcp::resolver::results_type results) {
            if (ec) return self->Fail(ec);
            beast::get_lowest_layer(self->ws).expires_after(settings.requestTimeout);
            beast::get_lowest_layer(self->ws).async_connect(results, [self, settings, host, target](beast::error_code ec, const tcp::endpoint&) {
                if (ec) return self->Fail(ec);
                beast::get_lowest_layer(self->ws).socket().set_option(tcp::no_delay(true), ec);
                // The TCP stream's own timer has to be off before the WebSocket's timeouts take
                // over, or the time set for connecting would still run against later reads and
                // writes.
                beast::get_lowest_layer(self->ws).expires_never();
                websocket::stream_base::timeout timeouts{};
                timeouts.handshake_timeout = settings.requestTimeout;
                timeouts.idle_timeout = settings.idleTimeout;
                // A quiet connection is pinged before the idle time is over, so the timeout
                // strikes when the server does not answer and not merely because nobody had
                // anything to say.
                timeouts.keep_alive_pings = true;
                self->ws.set_option(timeouts);
                self->ws.read_message_max(MAX_INCOMING_MESSAGE_BYTES);
                self->ws.binary(true);
                self->ws.async_handshake(host, target, [self](beast::error_code ec) {
                    if (ec) return self->Fail(ec);
                    // Send starts a write only from here on, as frames may not go out before the
                    // handshake is done. What was queued earlier is started two lines below.
                    self->open = true;
                    self->Read();
                    if (!self->queue.empty()) self->Write();
                });
            });
        });
    }

    void Send(std::vector<std::uint8_t> frame) {
        if (finished) return;
        queue.push_back(std::move(frame));
        // A WebSocket allows one write at a time. While one runs, its completion picks the new
        // frame up from the queue.
        if (open && !writing) Write();
    }

    /// Asks the server to let this member go; it closes the socket in answer.
    void Leave() {
        // Only the first call sends the frame. The flag stays set, and the session's OnClosed
        // reads it to tell a leave that was asked for from a lost connection.
        if (leaving || finished) return;
        leaving = true;
        Send(CP::EncodeCode(CP::Code::LeaveRoom));
    }

    /// Ends it at once and reports nothing more.
    void Abort() {
        // Set before the cancelling, so that the handlers ended by it find the channel finished
        // and report nothing.
        finished = true;
        onMessage = nullptr;
        onClose = nullptr;
        resolver.cancel();
        beast::get_lowest_layer(ws).close();
    }

private:
    void Read() {
        auto self = shared_from_this();
        // Messages that came in one socket read are already in the buffer: they complete without another read.
        ws.async_read(buffer, [self](beast::error_code ec, std::size_t) {
            if (ec) return self->Fail(ec);
            const auto data = self->buffer.data();
            // A view into the buffer, valid only until the consume below: a handler must copy what
            // it wants to keep.
            const std::span<const std::uint8_t> bytes(static_cast<const std::uint8_t*>(data.data()), data.size());
            // A copy: the handler may drop this channel, and with it the handler itself (self keeps the buffer).
            if (MessageHandler handler = self->onMessage) handler(*self, bytes);
            self->buffer.consume(self->buffer.size());
            // The handler may have aborted the channel. The next read starts only after the
            // handler returns, so frames are handled one by one in the order they came.
            if (!self->finished) self->Read();
        });
    }

    /// Writes the queue; what is queued meanwhile joins it, and the whole run leaves in one socket write.
    void Write() {
        // Taken once per run: the calls from the completion below find writing set and add no
        // second hold, which matches the single Release at the end.
        if (!writing) {
            writing = true;
            ws.next_layer().Hold();
        }
        auto self = shared_from_this();
        // The frame must stay in place until the write ends, so it is popped only in the
        // completion. Adding to the end of a deque does not move the frames already in it.
        ws.async_write(net::buffer(queue.front()), [self](beast::error_code ec, std::size_t) {
            if (!ec) self->queue.pop_front();
            if (!ec && !self->queue.empty() && !self->finished) return self->Write();
            self->writing = false;
            // The gathered bytes leave here. Three queued frames make three WebSocket writes into
            // the stream's memory and then one write to the socket.
            self->ws.next_layer().Release();
            if (ec) self->Fail(ec);
        });
    }

    void Fail(beast::error_code ec) {
        // The pending read and the pending write can both fail from one close; the first one
        // reports it.
        if (finished) return;
        finished = true;
        const CloseInfo info = DescribeClose(ec, ws.reason());
        // Moved out because the report may drop the channel and because the handlers are cleared
        // before it runs.
        CloseHandler report = std::move(onClose);
        onMessage = nullptr;
        onClose = nullptr;
        beast::get_lowest_layer(ws).close();
        if (report) report(*this, info);
    }

    tcp::resolver resolver;
    websocket::stream<GatheringStream> ws;
    beast::flat_buffer buffer;
    std::deque<std::vector<std::uint8_t>> queue;
    bool open = false;
    bool writing = false;
    bool finished = false;
};

// Lets the main thread wait for the network thread. It is shared by both, so a wait that timed out
// can go away while the other side still marks it later, and the flag keeps a Done that comes
// before the wait from being missed.
struct SyncMarker {
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
    void Done() {
        {
            // The lock ends before the notify, so the woken thread does not run straight into it.
            std::lock_guard lock(mutex);
            done = true;
        }
        cv.notify_all();
    }
};

// One step for the network thread. The kind tells which field counts: connection for Connect,
// request for Request, marker for Sync.
struct Op {
    enum class Kind { Connect, Request, Sync };
    Kind kind = Kind::Request;
    RoomValue request;
    std::shared_ptr<SyncMarker> marker;
    ConnectionSettings connection;  ///< Connect
};

} // namespace

// --- one connection -------------------------------------------------------------------------------

/// A connection to the room server. Main thread: Open, Send, Receive, Close and
/// Sync. Everything else runs on its network thread, which owns all of the
/// connection's state; the two meet in the inbox and in posted tasks only.
class NetworkSession : public RoomTransport {
public:
    // Enters itself in the shared list and then starts the thread, as the last step, when every
    // member exists. The work guard keeps the thread's loop from ending while it has nothing to
    // do.
    explicit NetworkSession(std::shared_ptr<NetworkRoomBackend::Shared> shared)
        : shared(std::move(shared)), settings(this->shared->settings), work(net::make_work_guard(io)) {
        {
            std::lock_guard lock(this->shared->mutex);
            this->shared->sessions.push_back(this);
        }
        thread = std::thread([this] { Run(); });
    }
    // Close does nothing the second time, so closing by hand before this is fine.
    ~NetworkSession() override { Close(); }

    // --- main thread ---------------------------------------------------------------------------

    void Open(const ConnectionSettings& connectionSettings) override {
        if (closed) return;
        // Settle reads this count to find the connections that need a round trip.
        ++sentSinceSync;
        Hand(Op{Op::Kind::Connect, nullptr, nullptr, connectionSettings});
    }

    void Send(const RoomValue& request) override {
        if (closed) return;
        ++sentSinceSync;
        Hand(Op{Op::Kind::Request, request, nullptr, {}});
    }

    // Takes over what has gathered since the last call. The log lines are written after the lock
    // is released, so a slow console does not hold up the network thread.
    void Receive(std::vector<RoomNotice>& out) override {
        std::vector<std::pair<Engine::LogSeverity, std::string>> lines;
        {
            std::lock_guard lock(inboxMutex);
            for (RoomNotice& notice : inbox) out.push_back(std::move(notice));
            inbox.clear();
            lines.swap(logs);
        }
        for (auto& [severity, text] : lines) Engine::Console::Current().Write(severity, text);
    }

    void Close() override {
        if (closed) return;
        // The order matters: the session leaves the shared list first, then the network thread is
        // told to tear down its own state, and the join waits until it has ended. Requests not
        // carried out by then are dropped, and a leave is not waited for.
        closed = true;
        {
            std::lock_guard lock(shared->mutex);
            std::erase(shared->sessions, this);
            shared->closedSinceSettle = true;
        }
        // Posted because sockets, channels and the queue belong to the network thread.
        net::post(io, [this] { Shutdown(); });
        work.reset();
        thread.join();
    }

    /// Requests and opens since the last call (main thread).
    int TakeSentSinceSync() { return std::exchange(sentSinceSync, 0); }

    /// Waits until everything asked before it is carried out (see NetworkRoomBackend::Settle).
    bool Sync(std::chrono::steady_clock::time_point deadline) {
        // A closed session has nothing under way and counts as settled.
        if (closed) return true;
        auto marker = std::make_shared<SyncMarker>();
        // Goes through the same outbox as the requests, so it is reached only after those handed
        // over before it.
        Hand(Op{Op::Kind::Sync, nullptr, marker, {}});
        std::unique_lock lock(marker->mutex);
        // False when the deadline passes first. The marker is also held by the operation, so a
        // late Done still has something to mark.
        return marker->cv.wait_until(lock, deadline, [&] { return marker->done; });
    }

private:
    /// Hands a request to the network thread. Only the first of a run wakes it: what
    /// the main thread hands meanwhile is taken with it, in order.
    void Hand(Op op) {
        bool wake = false;
        {
            std::lock_guard lock(outboxMutex);
            // An outbox that is not empty means a TakeOutbox is already posted and has not yet
            // taken its contents, so it will find this one as well.
            wake = outbox.empty();
            outbox.push_back(std::move(op));
        }
        if (wake) net::post(io, [this] { TakeOutbox(); });
    }

    void TakeOutbox() {
        std::vector<Op> ops;
        {
            std::lock_guard lock(outboxMutex);
            // The swap keeps the lock short; the main thread can add to the emptied outbox at
            // once.
            ops.swap(outbox);
        }
        for (Op& op : ops) {
            if (op.kind == Op::Kind::Connect) {
                // Kept for the whole session: the game version is needed again for the lobby's
                // filter and listings, and the name for entering rooms.
                connection = op.connection;
                memberName = op.connection.memberName;
            }
            queued.push_back(std::move(op));
        }
        Pump();
    }

    // An exception from a handler leaves io.run, but the handlers still waiting are kept. The loop
    // logs it and goes back in, and returns once the loop ends normally, as it does after a stop.
    void Run() {
        for (;;) {
            try {
                io.run();
                return;
            } catch (const std::exception& e) {
                Log(Engine::LogSeverity::Error, std::string("[NetworkRoom] Network thread error: ") + e.what());
            }
        }
    }

    // --- hand-over ----------------------------------------------------------------------------

    void Emit(RoomValue notice) {
        // After the end of the connection nothing is reported, so callers that run late need no
        // check of their own.
        if (dead) return;
        // Made constant and shared, so the notice can be passed around without copying its
        // contents.
        auto shared = std::make_shared<const RoomValue>(std::move(notice));
        std::lock_guard lock(inboxMutex);
        inbox.push_back(std::move(shared));
    }
    // Kept until Receive, so the console is written on the main thread only. Unlike Emit this
    // still works once the session is dead.
    void Log(Engine::LogSeverity severity, std::string text) {
        std::lock_guard lock(inboxMutex);
        logs.emplace_back(severity, std::move(text));
    }
    // Only reports the refusal. The caller still has to finish the running operation.
    void Refuse(const std::string& request, const std::string& reason) {
        Emit(RoomValue{{"type", RP::REFUSED}, {"request", request}, {"reason", reason}});
    }
    void EmitFailure(const std::string& notice, int code, const std::string& message) {
        Emit(RoomValue{{"type", notice}, {"code", code}, {"message", message}});
    }

    /// The connection is over: the cause is reported and nothing after it.
    void Lost(DisconnectCause cause, const std::string& why) {
        if (dead) return;
        Log(Engine::LogSeverity::Warning, "[NetworkRoom] Connection to the room server lost: " + why);
        // Sent before dead is set, because Emit drops everything after that.
        Emit(RoomValue{{"type", RP::CONNECTION_LOST}, {"cause", static_cast<int>(cause)}});
        dead = true;
        DropEverything();
        // Lets the queue run on: each operation still waiting passes through Start, which finishes
        // it at once and releases its marker.
        if (opRunning) Finish(currentOp);
    }

    // Aborts the channels and cancels the calls, so none of them calls back into the session. A
    // waiting Sync is released too, or the main thread would sit there until its deadline.
    void DropEverything() {
        for (auto* channel : {&lobby, &room})
            if (*channel) {
                (*channel)->Abort();
                channel->reset();
            }
        for (auto& call : calls)
            if (auto c = call.lock()) c->Cancel();
        calls.clear();
        if (syncMarker) syncMarker->Done();
        syncMarker.reset();
    }

    // Runs on the network thread as its last task. Operations that were never started still need
    // their markers released.
    void Shutdown() {
        dead = true;
        DropEverything();
        for (Op& op : queued)
            if (op.marker) op.marker->Done();
        queued.clear();
        // Sockets are closed; what is left (the WebSocket's keep-alive timers) need not run out.
        io.stop();
    }

    // --- requests, one at a time ----------------------------------------------------------------

    void Pump() {
        // Start may finish an operation at once and so come back here through Finish. That inner
        // call returns, and the loop below takes the next one, so a long queue does not nest
        // calls.
        if (pumping) return;
        pumping = true;
        while (!opRunning && !queued.empty()) {
            Op op = std::move(queued.front());
            queued.pop_front();
            opRunning = true;
            // The number tells a current answer from a late one: once operation 8 runs, a
            // Finish(7) is ignored.
            ++currentOp;
            Start(op);
        }
        pumping = false;
    }

    /// The running request is done; ignored when it is not the one given (a late answer).
    void Finish(std::uint64_t op) {
        if (!opRunning || op != currentOp) return;
        opRunning = false;
        Pump();
    }

    void Start(Op& op) {
        const std::uint64_t id = currentOp;
        // Nothing can be carried out any more, so the operation ends here without a notice; a Sync
        // counts as done.
        if (dead) {
            if (op.marker) op.marker->Done();
            return Finish(id);
        }
        try {
            switch (op.kind) {
                case Op::Kind::Connect: return StartConnect(id);
                case Op::Kind::Sync: return StartSync(id, std::move(op.marker));
                case Op::Kind::Request: return StartRequest(id, op.request);
            }
        } catch (const std::exception& e) {
            Log(Engine::LogSeverity::Error, std::string("[NetworkRoom] A request failed: ") + e.what());
            // Without this the failed operation would stay the running one and block the whole
            // queue.
            Finish(id);
        }
    }

    void Post(const std::string& target, const RoomValue& body, HttpCall::Done done) {
        auto call = std::make_shared<HttpCall>(io);
        // Entries of calls that have ended are cleared out here, so the list does not grow with
        // every request.
        std::erase_if(calls, [](const std::weak_ptr<HttpCall>& c) { return c.expired(); });
        calls.push_back(call);
        // Holding a plain this is enough: Close joins the network thread before the session is
        // destroyed, so no handler runs after that.
        call->Start(settings, target, Dump(body), [this, done = std::move(done)](HttpResult result) {
            if (dead) return;
            try {
                done(std::move(result));
            } catch (const std::exception& e) {
                Log(Engine::LogSeverity::Error, std::string("[NetworkRoom] A server answer failed: ") + e.what());
                // An answer that threw may have stopped before its own Finish.
                if (opRunning) Finish(currentOp);
            }
        });
    }

    // A body that is not JSON becomes null. Field finds nothing in that, so callers handle it as
    // an answer with its fields missing.
    static RoomValue ParseBody(const HttpResult& result) {
        RoomValue body = RoomValue::parse(result.body, nullptr, /*allow_exceptions*/ false);
        return body.is_discarded() ? RoomValue() : body;
    }

    // --- connecting -------------------------------------------------------------------------------

    void StartConnect(std::uint64_t id) {
        // The answer brings the user id and the first ticket, which EnterRoom needs. A failure
        // ends the session for good: dead is set and the operations behind this one finish without
        // effect.
        const RoomValue body{{"gameVersion", connection.gameVersion}, {"name", connection.memberName}};
        Post("/morv/connect", body, [this, id](HttpResult r) {
            auto fail = [&](DisconnectCause cause) {
                // The notice goes out before dead is set, as Emit would drop it afterwards.
                Emit(RoomValue{{"type", RP::CONNECT_FAILED}, {"cause", static_cast<int>(cause)}});
                dead = true;
                Finish(id);
            };
            if (!r.reached) {
                Log(Engine::LogSeverity::Warning, "[NetworkRoom] Could not reach the room server at " + settings.host + ":" +
                                                      std::to_string(settings.port) + ": " + r.problem);
                return fail(DisconnectCause::ExceptionOnConnect);
            }
            const RoomValue answer = ParseBody(r);
            const std::string user = TextField(answer, "userId");
            const std::string signedTicket = TextField(answer, "ticket");
            // Status 200 alone is not enough, because without a ticket no room could be entered
            // later.
            if (r.status != 200 || user.empty() || signedTicket.empty()) {
                Log(Engine::LogSeverity::Error, "[NetworkRoom] The room server turned the connection down (" +
                                                    std::to_string(r.status) + "): " + TextField(answer, "error"));
                return fail(DisconnectCause::ServerRefused);
            }
            userId = user;
            ticket = signedTicket;
            Emit(RoomValue{{"type", RP::CONNECTED}, {"userId", userId}});
            Finish(id);
        });
    }

    // Sends each request down its path. Those that wait for an answer finish in a callback; the
    // ones handled here finish at once, without waiting for the server to react.
    void StartRequest(std::uint64_t id, RoomValue& request) {
        const std::string type = RP::TypeOf(request);
        if (type == RP::JOIN_LOBBY) return JoinLobby(id, request);
        if (type == RP::LEAVE_LOBBY) return LeaveLobby(id);
        if (type == RP::CREATE_ROOM || type == RP::JOIN_ROOM || type == RP::JOIN_OR_CREATE_ROOM || type == RP::JOIN_RANDOM_ROOM)
            return EnterRoom(id, type, request);
        if (type == RP::LEAVE_ROOM) return LeaveRoom(id);
        if (type == RP::SET_NAME) {
            const RoomValue* name = Field(request, "name");
            if (!name || !name->is_string()) {
                Refuse(type, "malformed: name is not a text");
            } else {
                // Remembered outside a room too: EnterRoom fills it in when a request brings no
                // name.
                memberName = name->get<std::string>();
                if (room && room->joined) SendToRoom(type, request);
            }
            return Finish(id);
        }
        // In a joined room every remaining type is forwarded, listed in IN_ROOM_REQUESTS or not.
        // The list only matters for the two refusals below.
        if (room && room->joined && !room->leaving) SendToRoom(type, request);
        else if (IsInRoomRequest(type)) Refuse(type, "not in a room");
        else Refuse(type.empty() ? "message" : type, "malformed: unknown message type \"" + type + "\"");
        Finish(id);
    }

    /// The request as a room message; its type travels in the frame, not in the payload.
    void SendToRoom(const std::string& type, RoomValue& request) {
        request.erase("type");
        room->Send(CP::EncodeRoomData(type, request));
        // Lobby filters, pings, joins and leaves do not pass through here and so are not counted.
        ++shared->sent;
    }

    // --- joining a Colyseus room --------------------------------------------------------------

    struct Reservation {
        std::string roomId, processId, sessionId;
        NetworkRoomSettings at;  ///< the process that holds the room
    };
    std::optional<Reservation> ReservationOf(const RoomValue& answer) const {
        const RoomValue* listing = Field(answer, "room");
        if (!listing) return std::nullopt;
        // Starts from the configured settings, so an address in the answer replaces host and port
        // while the timeouts stay.
        Reservation r{TextField(*listing, "roomId"), TextField(*listing, "processId"), TextField(answer, "sessionId"), settings};
        // These three go into the WebSocket's path as they are, so an answer with any other
        // characters counts as no seat.
        if (!IsSafeId(r.roomId) || !IsSafeId(r.processId) || !IsSafeId(r.sessionId)) return std::nullopt;
        // A service of several processes names the one that holds the room.
        if (const RoomValue* address = Field(*listing, "publicAddress"); address && !address->is_null())
            if (!address->is_string() || !ParseAddress(address->get<std::string>(), r.at)) return std::nullopt;
        return r;
    }

    // The handlers are set before Connect so that an early failure is reported too. With ids p1,
    // r1 and s1 the path becomes /p1/r1?sessionId=s1.
    std::shared_ptr<Channel> OpenChannel(Channel::Kind kind, const Reservation& seat) {
        auto channel = std::make_shared<Channel>(io, kind);
        channel->onMessage = [this](Channel& c, std::span<const std::uint8_t> bytes) { OnFrame(c, bytes); };
        channel->onClose = [this](Channel& c, CloseInfo info) { OnClosed(c, std::move(info)); };
        channel->Connect(seat.at, "/" + seat.processId + "/" + seat.roomId + "?sessionId=" + seat.sessionId);
        return channel;
    }

    void OnFrame(Channel& channel, std::span<const std::uint8_t> bytes) {
        if (dead) return;
        std::string problem;
        std::optional<CP::Frame> frame = CP::DecodeFrame(bytes, problem);
        // A frame that cannot be read ends the whole connection, while a readable one whose
        // handling throws is only dropped below.
        if (!frame) return Lost(DisconnectCause::InvalidMessage, "the server sent a frame that is not Colyseus's: " + problem);
        try {
            if (frame->code == CP::Code::JoinRoom) {
                // A second join frame is ignored, so the acknowledgement is sent once.
                if (channel.joined) return;
                // Requests go to a room only once this is set.
                channel.joined = true;
                channel.Send(CP::EncodeCode(CP::Code::JoinRoom));
                return;
            }
            // A leave the server starts is answered like one of our own. The close that follows
            // then counts as expected and is not reported as a lost connection.
            if (frame->code == CP::Code::LeaveRoom) return channel.Leave();
            if (frame->code == CP::Code::Error) return OnServerError(channel, *frame);
            if (frame->code != CP::Code::RoomData) return;  // no synchronised state in these rooms
            ++shared->received;
            if (channel.kind == Channel::Kind::Lobby) return OnLobbyMessage(*frame);
            OnRoomMessage(*frame);
        } catch (const std::exception& e) {
            Log(Engine::LogSeverity::Error, "[NetworkRoom] Dropped a message from the room server (" + frame->text + "): " + e.what());
        }
    }

    void OnServerError(Channel& channel, const CP::Frame& frame) {
        // The notice is set only between opening the room's channel and the joined message, so an
        // error in that time means the way in failed.
        if (&channel == room.get() && !roomFailNotice.empty()) {
            // Turned away on the way in (the room closed meanwhile, or the seat ran out).
            EmitFailure(roomFailNotice, frame.errorCode, frame.text);
            roomFailNotice.clear();
            // Aborted so that the close that follows does not reach OnClosed, which would report
            // the whole connection as lost. The channel is being called at this moment, but its
            // read handler keeps it alive.
            room->Abort();
            room.reset();
            return Finish(roomOp);
        }
        Log(Engine::LogSeverity::Error, "[NetworkRoom] The room server reported error " + std::to_string(frame.errorCode) + ": " + frame.text);
    }

    void OnClosed(Channel& channel, CloseInfo info) {
        if (dead) return;
        // An answer to a filter or ping can no longer come over this channel, so the close counts
        // as one and Sync does not wait in vain.
        if (syncMarker) SyncAnswered();
        // A close the server makes of itself (it shut down, or cut this client off) ends the connection.
        const DisconnectCause cause = info.cause;
        // Compared by identity: a channel the session has already let go of matches neither and is
        // ignored.
        if (&channel == lobby.get()) {
            lobby.reset();
            ClearLobby();
            if (!channel.leaving) return Lost(cause, "lobby " + info.text);
            // Set by LeaveLobby alone, so a leave that the server started ends without a notice.
            if (reportLobbyLeft) Emit(RP::Message(RP::LEFT_LOBBY));
            reportLobbyLeft = false;
            return Finish(lobbyOp);
        }
        if (&channel == room.get()) {
            // Cleared before Finish, because Finish may start the next request right away, and
            // that one must not find the old room.
            room.reset();
            if (!channel.leaving) return Lost(cause, "room " + info.text);
            Emit(RP::Message(RP::LEFT_ROOM));
            return Finish(roomOp);
        }
    }

    // --- the lobby ------------------------------------------------------------------------------

    enum class LobbyWait { None, Join, Sync };

    // Asks for game rooms of this game version and lobby name. AddListing checks the same two
    // fields again on what arrives.
    RoomValue LobbyFilter() const {
        return RoomValue{{"name", GAME_ROOM_TYPE},
                         {"metadata", {{"gameVersion", connection.gameVersion}, {"lobby", lobbyName}}}};
    }

    void JoinLobby(std::uint64_t id, const RoomValue& request) {
        // A session is in a lobby or in a room; EnterRoom likewise leaves the lobby.
        if (room) {
            Refuse(std::string(RP::JOIN_LOBBY), "in a room");
            return Finish(id);
        }
        const RoomValue* name = Field(request, "lobby");
        if (name && !name->is_string()) {
            Refuse(std::string(RP::JOIN_LOBBY), "malformed: lobby is not a text");
            return Finish(id);
        }
        // A request without a lobby name stands for the lobby with the empty name.
        lobbyName = name ? name->get<std::string>() : std::string();
        lobbyOp = id;
        lobbyWait = LobbyWait::Join;
        // An open lobby channel is kept and only gets a new filter. The "rooms" answer to it
        // completes the join, as it does for a new channel, so nothing is finished here.
        if (lobby && lobby->joined) {
            lobby->Send(CP::EncodeRoomData("filter", LobbyFilter()));
            return;
        }
        Post(std::string("/matchmake/joinOrCreate/") + LOBBY_ROOM_TYPE, RoomValue{{"filter", LobbyFilter()}}, [this, id](HttpResult r) {
            if (!r.reached) return Lost(DisconnectCause::ConnectionLost, "lobby matchmaking: " + r.problem);
            const RoomValue answer = ParseBody(r);
            const std::optional<Reservation> seat = ReservationOf(answer);
            if (!seat) {
                lobbyWait = LobbyWait::None;
                Refuse(std::string(RP::JOIN_LOBBY), "the server gave no seat in the lobby: " + TextField(answer, "error"));
                return Finish(id);
            }
            lobby = OpenChannel(Channel::Kind::Lobby, *seat);
        });
    }

    void LeaveLobby(std::uint64_t id) {
        // Leaving when there is no lobby is no error and brings no notice.
        if (!lobby) return Finish(id);
        lobbyOp = id;
        // The operation stays the running one until the server closes the socket; OnClosed then
        // sends the notice and finishes it.
        reportLobbyLeft = true;
        lobby->Leave();
    }

    // The lobby's name is kept. With inLobby off, EmitRoomList stays silent until the next join
    // completes.
    void ClearLobby() {
        lobbyRooms.clear();
        lastRoomList = RoomValue();
        inLobby = false;
    }

    void OnLobbyMessage(const CP::Frame& frame) {
        const RoomValue& m = frame.message;
        if (frame.text == "rooms") {
            // A "rooms" message carries the whole list and replaces what was known, while "+" and
            // "-" below change one room.
            lobbyRooms.clear();
            if (m.is_array())
                for (const RoomValue& listing : m) AddListing(TextField(listing, "roomId"), listing);
            if (lobbyWait == LobbyWait::Join) {
                lobbyWait = LobbyWait::None;
                // Has to be set before the list goes out, as EmitRoomList does nothing outside a
                // lobby.
                inLobby = true;
                Emit(RoomValue{{"type", RP::JOINED_LOBBY}, {"lobby", lobbyName}});
                // Forced, so that joining brings a list even when it equals the last one reported.
                EmitRoomList(/*force*/ true);
                return Finish(lobbyOp);
            }
            EmitRoomList(false);
            // The same message is the answer to the filter that StartSync sent; by now the notices
            // it caused are in the inbox.
            if (lobbyWait == LobbyWait::Sync) {
                lobbyWait = LobbyWait::None;
                SyncAnswered();
            }
            return;
        }
        // The message is a pair of room id and listing. Any other shape falls through to the
        // warning at the end.
        if (frame.text == "+" && m.is_array() && m.size() == 2 && m[0].is_string()) {
            AddListing(m[0].get<std::string>(), m[1]);
            return EmitRoomList(false);
        }
        if (frame.text == "-" && m.is_string()) {
            lobbyRooms.erase(m.get<std::string>());
            return EmitRoomList(false);
        }
        Log(Engine::LogSeverity::Warning, "[NetworkRoom] Unknown lobby message \"" + frame.text + "\" dropped");
    }

    /// One room of the lobby's list, from its Colyseus listing; a listing that is not a game room's is left out.
    void AddListing(const std::string& roomId, const RoomValue& listing) {
        // Erased first, so a room whose new listing no longer fits disappears from the list
        // instead of staying with old values.
        lobbyRooms.erase(roomId);
        const RoomValue* metadata = Field(listing, "metadata");
        if (roomId.empty() || !metadata || !metadata->is_object()) return;
        if (TextField(*metadata, "gameVersion") != connection.gameVersion || TextField(*metadata, "lobby") != lobbyName) return;
        const RoomValue* sequence = Field(*metadata, "sequence");
        const RoomValue* maxPlayers = Field(*metadata, "maxPlayers");
        const RoomValue* isOpen = Field(*metadata, "isOpen");
        const RoomValue* properties = Field(*metadata, "properties");
        const RoomValue* clients = Field(listing, "clients");
        // The types are checked before the get calls below, which would throw on a wrong one; such
        // a room is left out.
        if (!sequence || !sequence->is_number_integer() || !maxPlayers || !Matches(*maxPlayers, RoomValueType::Int) ||
            !isOpen || !isOpen->is_boolean() || !clients || !Matches(*clients, RoomValueType::Int))
            return;
        // The sequence number is stored beside the listing for sorting only and is not part of the
        // notice.
        lobbyRooms[roomId] = {sequence->get<std::int64_t>(),
                              RoomValue{{"name", TextField(*metadata, "roomName")},
                                        {"playerCount", clients->get<int>()},
                                        {"maxPlayers", maxPlayers->get<int>()},
                                        {"isOpen", isOpen->get<bool>()},
                                        {"properties", properties && properties->is_object() ? *properties : RoomValue::object()}}};
    }

    /// The room list in creation order, when it changed (or always, when forced).
    void EmitRoomList(bool force) {
        if (!inLobby) return;
        // The map is ordered by room id, so pointers to its entries are sorted by sequence
        // instead. They stay valid because the map does not change here.
        std::vector<const std::pair<std::int64_t, RoomValue>*> ordered;
        for (const auto& [id, entry] : lobbyRooms) ordered.push_back(&entry);
        std::sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) { return a->first < b->first; });
        RoomValue rooms = RoomValue::array();
        for (const auto* entry : ordered) rooms.push_back(entry->second);
        // A message that changes nothing visible, such as a listing repeated with the same player
        // count, causes no notice.
        if (!force && rooms == lastRoomList) return;
        lastRoomList = rooms;
        Emit(RoomValue{{"type", RP::ROOM_LIST}, {"rooms", std::move(rooms)}});
    }

    // --- game rooms -----------------------------------------------------------------------------

    void EnterRoom(std::uint64_t id, const std::string& type, const RoomValue& request) {
        // Each way in has its own failure notice, with join-or-create reported as a failed join.
        // It is worked out now because the answer comes later, when the request is gone.
        const std::string failNotice(type == RP::CREATE_ROOM        ? RP::CREATE_FAILED
                                     : type == RP::JOIN_RANDOM_ROOM ? RP::RANDOM_JOIN_FAILED
                                                                    : RP::JOIN_FAILED);
        if (room) {
            EmitFailure(failNotice, static_cast<int>(RoomErrorCode::NotReady), "Already in a room");
            return Finish(id);
        }
        const std::string route = type == RP::CREATE_ROOM        ? "create"
                                  : type == RP::JOIN_ROOM        ? "join"
                                  : type == RP::JOIN_OR_CREATE_ROOM ? "joinOrCreate"
                                                                 : "joinRandom";
        RoomValue body = request;
        body.erase("type");
        body["ticket"] = ticket;
        // The brackets create a null entry when the request has no member, which the next line
        // turns into a table.
        RoomValue& member = body["member"];
        if (!member.is_object()) member = RoomValue::object();
        // A name given here becomes the remembered one; otherwise the remembered one is filled in.
        if (auto name = member.find("name"); name != member.end() && name->is_string()) memberName = name->get<std::string>();
        else member["name"] = memberName;

        Post("/morv/rooms/" + route, body, [this, id, failNotice](HttpResult r) {
            // No answer at all is taken as the loss of the connection, not just as a failed entry.
            if (!r.reached) return Lost(DisconnectCause::ConnectionLost, "room matchmaking: " + r.problem);
            const RoomValue answer = ParseBody(r);
            // A ticket seats once; the answer carries the one for the next request.
            if (const std::string next = TextField(answer, "ticket"); !next.empty()) ticket = next;
            // An integer code marks a refusal and is passed on with its text.
            if (const RoomValue* code = Field(answer, "code"); code && Matches(*code, RoomValueType::Int)) {
                EmitFailure(failNotice, code->get<int>(), TextField(answer, "error"));
                return Finish(id);
            }
            const std::optional<Reservation> seat = ReservationOf(answer);
            if (!seat) {
                Log(Engine::LogSeverity::Error, "[NetworkRoom] The room server answered a room request without a seat (" +
                                                    std::to_string(r.status) + ")");
                EmitFailure(failNotice, static_cast<int>(RoomErrorCode::InvalidRequest), "The server gave no seat");
                return Finish(id);
            }
            // Entering a room leaves the lobby, without a report.
            if (lobby) {
                // The leave frame is queued before the handlers are cleared. The channel then
                // lives on through its own pending operations, and its close reaches no one.
                lobby->Leave();
                lobby->onClose = nullptr;
                lobby->onMessage = nullptr;
                lobby.reset();
                ClearLobby();
                // The lobby's answer to a running Sync will not arrive any more, so it is counted
                // now.
                if (lobbyWait == LobbyWait::Sync && syncMarker) SyncAnswered();
                lobbyWait = LobbyWait::None;
            }
            // The operation stays open after this callback. It ends with the joined message in
            // OnRoomMessage, with an error frame, or with the close of the socket.
            roomOp = id;
            roomFailNotice = failNotice;
            room = OpenChannel(Channel::Kind::Room, *seat);
        });
    }

    void LeaveRoom(std::uint64_t id) {
        if (!room) {
            Refuse(std::string(RP::LEAVE_ROOM), "not in a room");
            return Finish(id);
        }
        roomOp = id;
        // OnClosed reports the leave and finishes the operation once the server has closed the
        // socket.
        room->Leave();
    }

    void OnRoomMessage(CP::Frame& frame) {
        // The answer to the ping of StartSync, which is kept from the game.
        if (frame.text == "pong") return SyncAnswered();
        if (!frame.message.is_object()) {
            Log(Engine::LogSeverity::Error, "[NetworkRoom] Dropped room message \"" + frame.text + "\": its payload is not a table");
            return;
        }
        RoomValue notice = std::move(frame.message);
        // Puts back the type that travels in the frame, replacing any "type" the payload has.
        notice["type"] = frame.text;
        const bool joinedNow = frame.text == RP::JOINED_ROOM && !roomFailNotice.empty();
        // The notice goes to the inbox before Finish, so it stands ahead of whatever the next
        // operation reports.
        Emit(std::move(notice));
        if (joinedNow) {
            roomFailNotice.clear();
            Finish(roomOp);
        }
    }

    // --- settling ---------------------------------------------------------------------------------

    void StartSync(std::uint64_t id, std::shared_ptr<SyncMarker> marker) {
        // Sends one round trip over each joined channel and counts the answers due. Messages on a
        // WebSocket keep their order, so an answer shows that what the server sent before it has
        // arrived.
        syncOp = id;
        syncMarker = std::move(marker);
        syncWaits = 0;
        if (lobby && lobby->joined && !lobby->leaving) {
            ++syncWaits;
            lobbyWait = LobbyWait::Sync;
            // The built-in lobby answers a filter with the whole list: a round trip that changes nothing.
            lobby->Send(CP::EncodeRoomData("filter", LobbyFilter()));
        }
        if (room && room->joined && !room->leaving) {
            ++syncWaits;
            room->Send(CP::EncodeRoomData("ping", RoomValue::object()));
        }
        // With no channel to ask, the Sync is over at once: SyncAnswered takes the count from 0 to
        // -1, which passes its test.
        if (syncWaits == 0) SyncAnswered();
    }

    void SyncAnswered() {
        // Answers that come when no Sync is running are ignored.
        if (!syncMarker) return;
        // With lobby and room both asked, the first answer lowers 2 to 1 and returns; the second
        // reaches 0 and releases the main thread.
        if (--syncWaits > 0) return;
        syncMarker->Done();
        syncMarker.reset();
        Finish(syncOp);
    }

    // --- members --------------------------------------------------------------------------------

    std::shared_ptr<NetworkRoomBackend::Shared> shared;
    const NetworkRoomSettings settings;
    // Declared ahead of the channels, so it is destroyed after them; their sockets and timers need
    // it to the end.
    net::io_context io;
    net::executor_work_guard<net::io_context::executor_type> work;
    bool closed = false;  // main thread
    int sentSinceSync = 0;  // main thread

    std::mutex outboxMutex;
    std::vector<Op> outbox;  // handed by the main thread, not yet taken

    std::mutex inboxMutex;
    std::vector<RoomNotice> inbox;
    std::vector<std::pair<Engine::LogSeverity, std::string>> logs;

    // network thread only
    ConnectionSettings connection;
    std::string userId;
    // Each answer to a room request may replace it.
    std::string ticket;
    std::string memberName;
    // Set when connecting fails, when the connection is lost and at shutdown, and never cleared: a
    // new connection needs a new session.
    bool dead = false;
    std::deque<Op> queued;
    bool opRunning = false;
    bool pumping = false;
    std::uint64_t currentOp = 0;
    std::vector<std::weak_ptr<HttpCall>> calls;

    std::shared_ptr<Channel> lobby;
    std::string lobbyName;
    // Says what the next "rooms" message completes, since a join and a Sync are answered by the
    // same one.
    LobbyWait lobbyWait = LobbyWait::None;
    bool inLobby = false;
    bool reportLobbyLeft = false;
    // The number to finish when the lobby answers or closes; roomOp and syncOp do the same for
    // theirs.
    std::uint64_t lobbyOp = 0;
    std::map<std::string, std::pair<std::int64_t, RoomValue>> lobbyRooms;  // by Colyseus room id
    RoomValue lastRoomList;

    std::shared_ptr<Channel> room;
    std::string roomFailNotice;  // while entering: the notice a failure is reported with
    std::uint64_t roomOp = 0;

    std::shared_ptr<SyncMarker> syncMarker;
    int syncWaits = 0;
    std::uint64_t syncOp = 0;

    std::thread thread;  // last: started once everything above exists
};

} // namespace detail

NetworkRoomBackend::NetworkRoomBackend(NetworkRoomSettings settings)
    : shared(std::make_shared<Shared>(std::move(settings))) {}

NetworkRoomBackend::~NetworkRoomBackend() = default;

RoomTransportFactory NetworkRoomBackend::Backend() {
    // Captures the shared state and not the backend, so the factory keeps working after the
    // backend is gone.
    return [shared = shared]() -> std::unique_ptr<RoomTransport> { return std::make_unique<detail::NetworkSession>(shared); };
}

const NetworkRoomSettings& NetworkRoomBackend::Settings() const { return shared->settings; }

bool NetworkRoomBackend::Settle(std::chrono::milliseconds timeout, bool everyConnection) {
    // One deadline for all the waits together, so more connections do not make the longest wait
    // longer.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::vector<detail::NetworkSession*> sessions;
    bool closedAny = false;
    {
        std::lock_guard lock(shared->mutex);
        // Copied so that the lock is not held while waiting. The pointers are plain, so no session
        // may be closed while this runs; it belongs on the main thread, where sessions are closed.
        sessions = shared->sessions;
        closedAny = std::exchange(shared->closedSinceSettle, false);
    }
    // First every connection that sent something sees it carried out by the server; then
    // every connection sees what the server sent it meanwhile arrive. When nothing was
    // sent, nothing is in flight, and no round trip is spent on it.
    std::vector<detail::NetworkSession*> senders;
    // Taking the count also resets it, so the next Settle looks only at what is sent from now on.
    for (detail::NetworkSession* session : sessions)
        if (session->TakeSentSinceSync() > 0) senders.push_back(session);
    // A closed connection counts as a reason to go on, since the server may be telling the others
    // about it.
    if (senders.empty() && !closedAny && !everyConnection) return true;
    for (detail::NetworkSession* session : senders)
        if (!session->Sync(deadline)) return false;
    // Senders are asked a second time. If A and B both send, A's first round trip may end before
    // B's message is carried out, and only this pass makes sure that what it caused has reached A.
    for (detail::NetworkSession* session : sessions)
        if (!session->Sync(deadline)) return false;
    return true;
}

std::uint64_t NetworkRoomBackend::MessagesSent() const { return shared->sent; }
std::uint64_t NetworkRoomBackend::MessagesReceived() const { return shared->received; }

} // namespace Platform
