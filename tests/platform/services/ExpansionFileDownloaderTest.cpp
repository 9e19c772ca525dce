#include <gtest/gtest.h>

#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "platform/engine/World.h"
#include "platform/services/ExpansionFileDownloader.h"

using Engine::ConsoleCapture;
using Engine::LogSeverity;
using Platform::ExpansionFileDownloader;
namespace fs = std::filesystem;

namespace {

/// A folder of its own per test, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        static int counter = 0;
        path = fs::temp_directory_path() / ("morv-obb-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(path);
    }
    ~ScratchFolder() { fs::remove_all(path); }
    fs::path path;
};

std::string Body(size_t bytes) {
    std::string body(bytes, '\0');
    for (size_t i = 0; i < bytes; ++i) body[i] = static_cast<char>('a' + i % 26);
    return body;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A real HTTP server on a free loopback port, serving the main file whole,
/// cut short, slowly, or not at all.
class ObbServer {
public:
    static constexpr size_t FILE_BYTES = 256 * 1024;

    ObbServer() : body(Body(FILE_BYTES)) {
        server.Get("/main.obb", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, "application/octet-stream");
        });
        // Announces the whole length, then the connection drops halfway.
        server.Get("/cut.obb", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(body.size(), "application/octet-stream",
                                     [this](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset >= body.size() / 2) return false;
                                         sink.write(body.data() + offset, body.size() / 2);
                                         return true;
                                     });
        });
        // 4 MB in 1 KB chunks a millisecond apart: still running when a test ends its world.
        server.Get("/slow.obb", [](const httplib::Request&, httplib::Response& res) {
            const size_t total = 4 * 1024 * 1024;
            res.set_content_provider(total, "application/octet-stream", [](size_t offset, size_t, httplib::DataSink& sink) {
                static const std::string chunk(1024, 'z');
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                sink.write(chunk.data(), std::min(chunk.size(), total - offset));
                return true;
            });
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // stop() before the accept loop runs would not end it, so the loop must be up first.
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ObbServer() {
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    const std::string body;

private:
    httplib::Server server;
    int port = 0;
    std::thread thread;
};

class ExpansionFileDownloaderTest : public ::testing::Test {
protected:
    ExpansionFileDownloaderTest() : downloader(ExpansionFileDownloader::Of(world)) {
        downloader.settings.folder = (scratch.path / "obb").string();
    }

    /// Steps frames (the worker runs on real time) until the fetch has ended, for at most 20 s.
    void RunUntilDone() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (downloader.GetState() == ExpansionFileDownloader::State::Downloading &&
               std::chrono::steady_clock::now() < deadline) {
            world.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    fs::path MainFile() const { return fs::path(downloader.settings.folder) / downloader.MainFileName(); }
    fs::path PartFile() const { return MainFile().string() + std::string(ExpansionFileDownloader::PARTIAL_SUFFIX); }

    ScratchFolder scratch;
    ObbServer server;
    Engine::World world;
    ConsoleCapture capture{world.console};
    ExpansionFileDownloader& downloader;
};

TEST_F(ExpansionFileDownloaderTest, FolderAndMainFileAreAnsweredFromTheSettings) {
    EXPECT_EQ(downloader.MainFileName(), "main.1.com.zunt.morv.obb");
    ASSERT_TRUE(downloader.GetExpansionFilePath());
    EXPECT_EQ(*downloader.GetExpansionFilePath(), downloader.settings.folder);
    EXPECT_FALSE(downloader.GetMainFilePath(downloader.settings.folder));

    fs::create_directories(downloader.settings.folder);
    std::ofstream(MainFile()) << "obb";
    EXPECT_EQ(downloader.GetMainFilePath(downloader.settings.folder), MainFile().string());
    EXPECT_FALSE(downloader.GetMainFilePath(""));

    downloader.settings.folder.clear();
    EXPECT_FALSE(downloader.GetExpansionFilePath());
}

TEST_F(ExpansionFileDownloaderTest, AWholeDownloadIsPutInPlaceOnTheMainThreadsPoll) {
    downloader.settings.url = server.Url("/main.obb");
    ASSERT_TRUE(downloader.FetchMainFile());
    EXPECT_EQ(downloader.GetState(), ExpansionFileDownloader::State::Downloading);
    RunUntilDone();

    EXPECT_EQ(downloader.GetState(), ExpansionFileDownloader::State::Completed);
    EXPECT_TRUE(downloader.LastError().empty());
    ASSERT_TRUE(downloader.GetMainFilePath(downloader.settings.folder));
    EXPECT_EQ(ReadAll(MainFile()), server.body);
    EXPECT_FALSE(fs::exists(PartFile()));
    EXPECT_EQ(capture.Count(LogSeverity::Error), 0);
}

// A failed fetch leaves neither the main file nor its part behind, so the
// next start cannot take a broken file for the expansion file.
TEST_F(ExpansionFileDownloaderTest, AFailedFetchLeavesNoFileBehind) {
    struct Case {
        const char* name;
        std::string url;
        std::string why;
    };
    const Case cases[] = {
        {"cut halfway", server.Url("/cut.obb"), "the transfer"},
        {"not on the server", server.Url("/absent.obb"), "the server answered 404"},
        {"nobody listening", "http://127.0.0.1:1/main.obb", "the transfer failed"},
        {"not an address", "main.obb", "the address main.obb is not a URL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        capture.Clear();
        downloader.settings.url = c.url;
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
    EXPECT_FALSE(downloader.FetchMainFile());
    EXPECT_EQ(capture.Count(LogSeverity::Error, "no folder or address is set"), 1);
    EXPECT_EQ(downloader.GetState(), ExpansionFileDownloader::State::Idle);

    downloader.settings.url = server.Url("/main.obb");
    ASSERT_TRUE(downloader.FetchMainFile());
    EXPECT_FALSE(downloader.FetchMainFile());
    EXPECT_EQ(capture.Count(LogSeverity::Warning, "already being downloaded"), 1);
    RunUntilDone();
    EXPECT_EQ(downloader.GetState(), ExpansionFileDownloader::State::Completed);
}

// Ending the world mid-download stops the worker and leaves no part file.
TEST(ExpansionFileDownloaderShutdown, EndingTheWorldStopsARunningFetch) {
    ScratchFolder scratch;
    ObbServer server;
    fs::path part;
    {
        Engine::World world;
        ConsoleCapture capture(world.console);
        ExpansionFileDownloader& downloader = ExpansionFileDownloader::Of(world);
        downloader.settings.folder = scratch.path.string();
        downloader.settings.url = server.Url("/slow.obb");
        part = (scratch.path / downloader.MainFileName()).string() + std::string(ExpansionFileDownloader::PARTIAL_SUFFIX);
        ASSERT_TRUE(downloader.FetchMainFile());
        for (int i = 0; i < 20; ++i) {
            world.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(downloader.GetState(), ExpansionFileDownloader::State::Downloading);
    }
    EXPECT_FALSE(fs::exists(part));
    EXPECT_TRUE(fs::is_empty(scratch.path));
}

} // namespace
