/*
 * Runs the expansion file download against a loopback HTTP server and checks what is left on disk.
 * FetchMainFile starts a worker, and the tests step the world until the state leaves Downloading,
 * because the outcome is taken over during a frame. A completed fetch leaves the whole main file,
 * while a failed or interrupted one leaves neither that file nor its part. The fixture gives each
 * test its own folder, server and world, and captures the console so that messages can be counted.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include "platform/engine/World.h"
#include "platform/services/ExpansionFileDownloader.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempFolder.h"

using Engine::ConsoleCapture;
using Engine::LogSeverity;
using Platform::ExpansionFileDownloader;
namespace fs = std::filesystem;

namespace {

constexpr size_t FILE_BYTES = 256 * 1024;

/// The main file's bytes: a pattern, so a block out of place shows.
std::string Body(size_t bytes) {
    std::string body(bytes, '\0');
    // The letters repeat every 26 bytes, which does not divide a power of two. Blocks of 4096
    // bytes, for example, start on different letters: 4096 % 26 is 14, so the second starts with
    // 'o' where the first starts with 'a'.
    for (size_t i = 0; i < bytes; ++i) body[i] = static_cast<char>('a' + i % 26);
    return body;
}

// A file that cannot be opened reads as empty, so comparing with a non-empty body fails instead of
// throwing.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ExpansionFileDownloaderTest : public ::testing::Test {
protected:
    // The obb folder is only named here, not created, so a fetch has to make it. The address stays
    // unset, which the refusal test relies on.
    ExpansionFileDownloaderTest() : downloader(ExpansionFileDownloader::Of(world)) {
        downloader.settings.folder = (fs::path(scratch.path) / "obb").string();
    }

    /// Steps frames (the worker runs on real time) until the fetch has ended, for at most 20 s.
    void RunUntilDone() {
        // Running out of time is not reported here: the loop ends with the state still
        // Downloading, and the caller's own state check fails.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (downloader.GetState() == ExpansionFileDownloader::State::Downloading &&
               std::chrono::steady_clock::now() < deadline) {
            world.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    fs::path MainFile() const { return fs::path(downloader.settings.folder) / downloader.MainFileName(); }
    fs::path PartFile() const { return MainFile().string() + std::string(ExpansionFileDownloader::PARTIAL_SUFFIX); }

    // Members are built in this order and destroyed in reverse. The world must exist before the
    // downloader is looked up in it, and it ends while the server and the folder are still there.
    TestSupport::TempFolder scratch;
    TestSupport::LoopbackHttpServer server;
    Engine::World world;
    ConsoleCapture capture{world.console};
    ExpansionFileDownloader& downloader;
};

TEST_F(ExpansionFileDownloaderTest, FolderAndMainFileAreAnsweredFromTheSettings) {
    EXPECT_EQ(downloader.MainFileName(), "main.1.com.zunt.morv.obb");
    ASSERT_TRUE(downloader.GetExpansionFilePath());
    EXPECT_EQ(*downloader.GetExpansionFilePath(), downloader.settings.folder);
    // Knowing the name is not enough: no path is given until the file exists.
    EXPECT_FALSE(downloader.GetMainFilePath(downloader.settings.folder));

    fs::create_directories(downloader.settings.folder);
    std::ofstream(MainFile()) << "obb";
    EXPECT_EQ(downloader.GetMainFilePath(downloader.settings.folder), MainFile().string());
    // An empty folder gives no path even though the main file now exists in the configured one.
    EXPECT_FALSE(downloader.GetMainFilePath(""));

    downloader.settings.folder.clear();
    EXPECT_FALSE(downloader.GetExpansionFilePath());
}

TEST_F(ExpansionFileDownloaderTest, AWholeDownloadIsPutInPlaceOnTheMainThreadsPoll) {
    const std::string body = Body(FILE_BYTES);
    server.AnswerBody(body);
    downloader.settings.url = server.Url() + "/main.obb";
    ASSERT_TRUE(downloader.FetchMainFile());
    // No frame has run yet, so the state must still be Downloading however quickly the worker
    // finished.
    EXPECT_EQ(downloader.GetState(), ExpansionFileDownloader::State::Downloading);
    RunUntilDone();

    EXPECT_EQ(downloader.GetState(), ExpansionFileDownloader::State::Completed);
    EXPECT_TRUE(downloader.LastError().empty());
    ASSERT_TRUE(downloader.GetMainFilePath(downloader.settings.folder));
    EXPECT_EQ(ReadAll(MainFile()), body);
    EXPECT_FALSE(fs::exists(PartFile()));
    EXPECT_EQ(capture.Count(LogSeverity::Error), 0);
}

// A failed fetch leaves neither the main file nor its part behind, so the
// next start cannot take a broken file for the expansion file.
TEST_F(ExpansionFileDownloaderTest, AFailedFetchLeavesNoFileBehind) {
    using Server = TestSupport::LoopbackHttpServer;
    struct Case {
        const char* name;
        // Null leaves the server alone, for the cases whose address does not lead to it.
        std::function<void(Server&)> answer;
        std::string url;
        std::string why;
    };
    const std::string file = server.Url() + "/main.obb";
    const Case cases[] = {
        {"cut halfway", [](Server& s) { s.AnswerLong(FILE_BYTES, false, FILE_BYTES / 2); }, file, "the transfer"},
        {"not on the server", [](Server& s) { s.AnswerWith({404}); }, file, "the server answered 404"},
        {"nobody listening", nullptr,
         "http://127.0.0.1:" + std::to_string(TestSupport::FreeLoopbackPort()) + "/main.obb", "the transfer failed"},
        {"not an address", nullptr, "main.obb", "the address main.obb is not a URL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case expects exactly one error, so those of the case before are dropped.
        capture.Clear();
        if (c.answer) c.answer(server);
        downloader.settings.url = c.url;
        // Even an address that is no URL is accepted here and fails later through the state. The
        // same downloader serves all cases, so this also shows that a failed fetch does not block
        // the next.
        ASSERT_TRUE(downloader.FetchMainFile());
        RunUntilDone();

        EXPECT_EQ(downloader.GetState(), ExpansionFileDownloader::State::Failed);
        EXPECT_NE(downloader.LastError().find(c.why), std::string::npos) << downloader.LastError();
        EXPECT_EQ(capture.Count(LogSeverity::Error, "The expansion file download failed: " + c.why), 1);
        EXPECT_FALSE(fs::exists(MainFile()));
        EXPECT_FALSE(fs::exists(PartFile()));
    }
}

TEST_F(ExpansionFileDownloaderTest, AFetchIsRefusedWithoutFolderOrAddressAndWhileOneRuns) {
    // The folder is set but the address is not. The refusal must leave the state Idle, not Failed.
    EXPECT_FALSE(downloader.FetchMainFile());
    EXPECT_EQ(capture.Count(LogSeverity::Error, "no folder or address is set"), 1);
    EXPECT_EQ(downloader.GetState(), ExpansionFileDownloader::State::Idle);

    downloader.settings.url = server.Url() + "/main.obb";
    ASSERT_TRUE(downloader.FetchMainFile());
    // The second call is turned away with a warning, and the first fetch must still run to its
    // end.
    EXPECT_FALSE(downloader.FetchMainFile());
    EXPECT_EQ(capture.Count(LogSeverity::Warning, "already being downloaded"), 1);
    RunUntilDone();
    EXPECT_EQ(downloader.GetState(), ExpansionFileDownloader::State::Completed);
}

// Ending the world mid-download stops the worker and leaves no part file.
TEST(ExpansionFileDownloaderShutdown, EndingTheWorldStopsARunningFetch) {
    TestSupport::TempFolder scratch;
    TestSupport::LoopbackHttpServer server;
    // The answer never ends by itself, so only the end of the world can stop the fetch.
    server.AnswerEndlessly(std::chrono::milliseconds(5));
    fs::path part;
    {
        // The inner scope ends the world while the server and the folder live on, so the disk can
        // be checked afterwards.
        Engine::World world;
        ConsoleCapture capture(world.console);
        ExpansionFileDownloader& downloader = ExpansionFileDownloader::Of(world);
        downloader.settings.folder = scratch.path;
        downloader.settings.url = server.Url() + "/main.obb";
        part = (fs::path(scratch.path) / downloader.MainFileName()).string() + std::string(ExpansionFileDownloader::PARTIAL_SUFFIX);
        ASSERT_TRUE(downloader.FetchMainFile());
        // Twenty rounds of at least 2 ms give the worker 40 ms or more to get going; the state
        // check after them shows that the fetch is still running when the world ends.
        for (int i = 0; i < 20; ++i) {
            world.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(downloader.GetState(), ExpansionFileDownloader::State::Downloading);
    }
    EXPECT_FALSE(fs::exists(part));
    // Also catches a leftover under any other name, which the check of the part file alone would
    // miss.
    EXPECT_TRUE(fs::is_empty(scratch.path));
}

} // namespace
