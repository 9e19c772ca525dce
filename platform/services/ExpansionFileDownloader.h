#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace Engine {
class World;
}

namespace Platform {

/// The expansion-file downloader of one world: knows the folder where the
/// package's expansion files live and fetches the main one over HTTP.
///
/// The fetch runs on a worker thread; the main thread learns of its end on
/// the next poll (FramePhase::Poll), where a failure is reported to the
/// console. The body is written under a temporary name beside the main file
/// and renamed only once it is complete, as long as the server announced, so
/// a failed or cut download never leaves a file that looks present.
class ExpansionFileDownloader {
public:
    struct Settings {
        /// Where the expansion files live; empty when the device has no such folder.
        std::string folder;
        /// Where the main file is fetched from: "http://host:port/path".
        std::string url;
        /// The main file is "main.<versionCode>.<packageName>.obb".
        int versionCode = 1;
        std::string packageName = "com.zunt.morv";
        int connectTimeoutSecs = 10;
        int readTimeoutSecs = 30;
    };
    enum class State { Idle, Downloading, Completed, Failed };

    /// Appended to the main file's name while its body is being written.
    static constexpr std::string_view PARTIAL_SUFFIX = ".part";

    explicit ExpansionFileDownloader(Engine::World& world);
    ~ExpansionFileDownloader();
    ExpansionFileDownloader(const ExpansionFileDownloader&) = delete;
    ExpansionFileDownloader& operator=(const ExpansionFileDownloader&) = delete;

    static ExpansionFileDownloader& Of(Engine::World& world);

    Settings settings;

    /// The expansion-file folder, or nothing when none is known.
    std::optional<std::string> GetExpansionFilePath() const;
    /// "main.<versionCode>.<packageName>.obb".
    std::string MainFileName() const;
    /// The main file's path in that folder, or nothing while it is absent.
    std::optional<std::string> GetMainFilePath(std::string_view folder) const;

    /// Starts fetching the main file into the folder; false (reported) when no
    /// folder or address is set or a fetch is already running.
    bool FetchMainFile();

    /// As of the last poll.
    State GetState() const { return state; }
    /// Why the last fetch failed; empty otherwise.
    const std::string& LastError() const { return lastError; }

private:
    /// What the worker hands back; read by the main thread only once `finished` is set.
    struct Job {
        std::atomic<bool> cancel{false};
        std::atomic<bool> finished{false};
        bool succeeded = false;
        std::string error;
        std::thread thread;
    };
    static void Download(Job& job, Settings settings, std::string finalPath);
    void Poll();

    Engine::World& world;
    int pollHook = 0;
    std::unique_ptr<Job> job;
    State state = State::Idle;
    std::string lastError;
};

} // namespace Platform
