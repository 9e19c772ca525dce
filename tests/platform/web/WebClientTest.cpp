/*
 * Sends real HTTP requests from a world's web client to a server on the loopback interface and
 * checks both ends. A request is started, the world is stepped until it is done, and then the test
 * reads the request's result and what the server recorded. Completion shows up through
 * World::Step, even for requests that fail before anything is sent. How the server answers is set
 * before the request goes out. The last test builds its own world, because it has to end that
 * world while a request is still open.
 */
#include "platform/web/WebClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/engine/Console.h"
#include "platform/engine/World.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

// Each test gets a new server, world and capture, so request counts start at zero.
class WebClientTest : public ::testing::Test {
protected:
    // Declared first and therefore destroyed last: the world goes away, with whatever it still has
    // in flight, while the server exists.
    TestSupport::LoopbackHttpServer server;
    Engine::World world;
    // Binds to the world's console, so it has to come after the world.
    Engine::ConsoleCapture console{world.console};

    Platform::WebClient& web() { return Platform::WebClient::Of(world); }

    /// Frames stepped until the request is done (at most limit).
    int FramesUntilDone(const std::shared_ptr<Platform::WebRequest>& request, int limit = 600) {
        // A result equal to the limit may mean that the request never finished; tests that depend
        // on the end assert IsDone as well.
        int frames = 0;
        while (!request->IsDone() && frames < limit) {
            world.Step();
            ++frames;
        }
        return frames;
    }
};

// Exactly one step is expected, so the frame in which an answer arrives must not depend on how
// quickly the server replies.
TEST_F(WebClientTest, RawPostArrivesByteForByteAndAnswersInTheNextFrame) {
    static constexpr char bytes[] = "\x1f\x8b\x08\x00 bytes\0with a zero\xff";
    // The length is given because the data contains zero bytes: built from the pointer alone, the
    // string would end after three bytes. The 1 taken off is the literal's own terminator.
    const std::string body(bytes, sizeof bytes - 1);
    auto request = web().Post(server.Url() + "/game/push?from=test", {{"X-One", "1"}, {"X-Two", "two words"}}, body, 3);
    EXPECT_FALSE(request->IsDone()) << "the answer never arrives inside the send";
    EXPECT_EQ(web().InFlight(), 1u);

    EXPECT_EQ(FramesUntilDone(request), 1);
    EXPECT_FALSE(request->TransportError());
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->ResponseBody(), "answer");
    EXPECT_EQ(web().InFlight(), 0u);

    const auto received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    // The recorded path comes without the query, although the URL was sent with one.
    EXPECT_EQ(received[0].path, "/game/push");
    EXPECT_EQ(received[0].body, body);
    EXPECT_EQ(received[0].Header("X-One"), "1");
    EXPECT_EQ(received[0].Header("X-Two"), "two words");
    EXPECT_EQ(received[0].Header("Content-Length"), std::to_string(body.size()));
    EXPECT_FALSE(received[0].Header("Content-Type")) << "a raw body goes without a content type";
    EXPECT_FALSE(received[0].Header("Content-Encoding"));
}

// TransportError tells only whether an answer arrived. A 404 or 500 leaves it false and puts the
// status line in Error, so callers have to look at the status too.
TEST_F(WebClientTest, AnswersOfEveryKindAreAnswersNotTransportErrors) {
    struct Case {
        int status;
        const char* error;
    };
    for (Case c : {Case{500, "HTTP/1.1 500 Internal Server Error"}, Case{404, "HTTP/1.1 404 Not Found"}, Case{204, ""},
                   Case{200, ""}}) {
        server.AnswerWith({c.status});
        auto request = web().Post(server.Url() + "/x", {}, "body", 3);
        FramesUntilDone(request);
        EXPECT_FALSE(request->TransportError()) << c.status;
        EXPECT_EQ(request->StatusCode(), c.status);
        EXPECT_EQ(request->Error(), c.error);
    }
}

// The bound is inclusive: exactly that many bytes still succeed. Both forms matter, because an
// announced length is known up front while a chunked body can only be counted as it arrives.
TEST_F(WebClientTest, AnAnswerUpToTheBoundIsTakenWhole) {
    for (bool chunked : {false, true}) {
        SCOPED_TRACE(chunked ? "in chunks" : "announced");
        server.AnswerLong(Platform::WebRequest::DEFAULT_MAX_ANSWER_BYTES, chunked);
        auto request = web().Post(server.Url() + "/x", {}, "body", 3);
        FramesUntilDone(request);
        EXPECT_FALSE(request->TransportError()) << request->Error();
        EXPECT_EQ(request->StatusCode(), 200);
        const std::string& body = request->ResponseBody();
        EXPECT_EQ(body.size(), Platform::WebRequest::DEFAULT_MAX_ANSWER_BYTES);
        // Counting the filler byte shows that no chunk framing or foreign data got into the body,
        // which the size alone would not.
        EXPECT_EQ(std::count(body.begin(), body.end(), 'x'), static_cast<std::ptrdiff_t>(body.size()));
    }
}

TEST_F(WebClientTest, AHugeOrEndlessAnswerIsCutAtTheBoundAndFails) {
    // 64 times the bound. The check on written bytes allows half of it, 32 MiB, which leaves ample
    // room for data sitting in connection buffers.
    constexpr size_t HUGE_ANSWER = 64 * 1024 * 1024;
    struct Case {
        const char* what;
        std::function<void(TestSupport::LoopbackHttpServer&)> answer;
    };
    const Case cases[] = {
        {"announced", [](TestSupport::LoopbackHttpServer& s) { s.AnswerLong(HUGE_ANSWER, false); }},
        {"in chunks", [](TestSupport::LoopbackHttpServer& s) { s.AnswerLong(HUGE_ANSWER, true); }},
        {"endless", [](TestSupport::LoopbackHttpServer& s) { s.AnswerEndlessly(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A server of its own per case, so that the count of written bytes starts from zero.
        TestSupport::LoopbackHttpServer hostile;
        c.answer(hostile);
        auto request = web().Post(hostile.Url() + "/game/push", {}, "body", 3);
        const int frames = FramesUntilDone(request);
        ASSERT_TRUE(request->IsDone());
        EXPECT_LT(frames, 60) << "it fails long before its time-out";
        EXPECT_TRUE(request->TransportError());
        EXPECT_EQ(request->Error(), "Answer too large (over 1048576 bytes)");
        // The status had already arrived when the body went over the bound, so it stays readable,
        // while the partial body is dropped.
        EXPECT_EQ(request->StatusCode(), 200);
        EXPECT_EQ(request->ResponseBody().size(), 0u);
        // Nothing is read past the bound: the server got rid of little more than the connection buffers.
        EXPECT_LT(hostile.LongBodyBytesWritten(), HUGE_ANSWER / 2);
    }
}

// Without any answer the status stays 0, which sets this apart from an HTTP error.
TEST_F(WebClientTest, NothingListeningIsATransportError) {
    auto request = web().Post("http://127.0.0.1:" + std::to_string(TestSupport::FreeLoopbackPort()) + "/x", {}, "body", 3);
    FramesUntilDone(request);
    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(request->TransportError());
    EXPECT_EQ(request->StatusCode(), 0);
    EXPECT_EQ(request->Error(), "Cannot connect to destination host");
}

TEST_F(WebClientTest, TheTimeOutRunsOnTheWorldsClock) {
    server.Hang();
    const double sentAt = world.time.unscaledTime;
    auto request = web().Post(server.Url() + "/x", {}, "body", 2);
    const int frames = FramesUntilDone(request);
    ASSERT_TRUE(request->IsDone());
    // Two seconds of world time, give or take one and a half frames at 60 frames a second. Real
    // time spent waiting does not count.
    EXPECT_NEAR(world.time.unscaledTime - sentAt, 2.0, 1.5 / 60) << "after " << frames << " frames";
    EXPECT_TRUE(request->TransportError());
    EXPECT_EQ(request->Error(), "Request timeout");
    // The request did reach the server, so the failure comes from the missing answer and not from
    // the connection.
    EXPECT_EQ(server.RequestCount(), 1u);

    // The abandoned worker does not hold up the next request.
    server.Release();
    auto next = web().Post(server.Url() + "/y", {}, "body", 2);
    EXPECT_EQ(FramesUntilDone(next), 1);
    EXPECT_EQ(next->StatusCode(), 200);
}

// Checked before anything goes out, yet reported like other failures: the request is open after
// Send and done one step later, so callers need no second path for immediate errors.
TEST_F(WebClientTest, RequestsThatCannotBeSentAsAskedFailWithoutReachingTheServer) {
    struct Case {
        const char* what;
        Platform::WebRequest::Spec spec;
        const char* error;
    };
    const std::string url = server.Url() + "/x";
    // A line break in a value would end the header there and send the rest as a header of its own,
    // and a blank is not allowed in a header name. Both are refused, not repaired.
    std::vector<Case> cases{
        {"line break in a value", {"POST", url, {{"X-Id", "1\r\nX-Admin: yes"}}, "b", "", 3}, "Header \"X-Id\" cannot be sent"},
        {"blank in a name", {"POST", url, {{"X Id", "1"}}, "b", "", 3}, "Header \"X Id\" cannot be sent"},
        {"other scheme", {"POST", "ftp://127.0.0.1/x", {}, "b", "", 3}, "Unsupported URL: ftp://127.0.0.1/x"},
        {"no host", {"POST", "http:///x", {}, "b", "", 3}, "Unsupported URL: http:///x"},
        {"other method", {"DELETE", url, {}, "", "", 3}, "Unsupported method: DELETE"},
    };
    for (Case& c : cases) {
        auto request = web().Send(c.spec);
        EXPECT_FALSE(request->IsDone()) << c.what;
        EXPECT_EQ(FramesUntilDone(request), 1) << c.what;
        EXPECT_TRUE(request->TransportError()) << c.what;
        EXPECT_EQ(request->Error(), c.error) << c.what;
    }
    // Checked after all cases, since the first two and the last carry the server's real URL and
    // could have reached it.
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST(WebClientTeardownTest, AWorldEndedWithARequestInFlightCompletesNothing) {
    TestSupport::LoopbackHttpServer server;
    server.Hang();
    // Lives outside the world's scope, because the callback writes to it by reference and it is
    // read after the world is gone.
    bool completed = false;
    {
        Engine::World world;
        Engine::ConsoleCapture console{world.console};
        // With a time-out of 0 the request is still open after the step below, so it is the
        // world's end that stops it.
        auto request = Platform::WebClient::Of(world).Post(server.Url() + "/x", {}, "body", 0);
        request->completed = [&completed](Engine::AsyncOperation&) { completed = true; };
        // Without this wait the world could end before the request reached the server, and the
        // test would not cover an open connection.
        ASSERT_TRUE(server.WaitForRequests(1));
        world.Step();
        EXPECT_FALSE(request->IsDone());
    }  // the world cuts the connection instead of waiting for an answer
    EXPECT_FALSE(completed);
    EXPECT_EQ(server.RequestCount(), 1u);
}

} // namespace
