/*
 * Fetches one large file over HTTP on a worker thread and puts it in place only when it is whole.
 * FetchMainFile starts a Job, Download fills it in from the worker, and Poll, run as a frame hook,
 * joins the thread and turns the outcome into state and lastError. The atomic finished flag is the
 * handover point: the worker sets it last, and the main thread reads the result only after seeing
 * it.
 */
#include "platform/services/ExpansionFileDownloader.h"

#include <httplib.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "platform/engine/World.h"

namespace Platform {

namespace fs = std::filesystem;

namespace {

/// "http://host:port/path" split into the client's address and the request path.
bool SplitUrl(const std::string& url, std::string& schemeHostPort, std::string& path) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos || scheme == 0) return false;
    const size_t slash = url.find('/', scheme + 3);
    schemeHostPort = url.substr(0, slash);
    path = slash == std::string::npos ? "/" : url.substr(slash);
    // False when nothing stands between "://" and the path.
    return schemeHostPort.size() > scheme + 3;
}

std::optional<uint64_t> ParseLength(const std::string& text) {
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "12a" stops at the a and is refused. Without a length
    // the download skips its size comparison.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

} // namespace

ExpansionFileDownloader::ExpansionFileDownloader(Engine::World& w) : world(w) {
    pollHook = world.AddFrameHook(Engine::FramePhase::Poll, [this] { Poll(); });
}

ExpansionFileDownloader::~ExpansionFileDownloader() {
    // The hook captures this, so it goes before the members it uses.
    world.RemoveFrameHook(pollHook);
    // Destroying a joinable std::thread ends the program, so a worker that has finished but was
    // not polled yet is joined here too.
    if (job && job->thread.joinable()) {
        // The receiver sees the flag at its next chunk and ends the transfer; the part file goes with it.
        job->cancel = true;
        job->thread.join();
    }
}

ExpansionFileDownloader& ExpansionFileDownloader::Of(Engine::World& world) {
    return world.Service<ExpansionFileDownloader>();
}

std::optional<std::string> ExpansionFileDownloader::GetExpansionFilePath() const {
    if (settings.folder.empty()) return std::nullopt;
    return settings.folder;
}

std::string ExpansionFileDownloader::MainFileName() const {
    return "main." + std::to_string(settings.versionCode) + "." + settings.packageName + ".obb";
}

std::optional<std::string> ExpansionFileDownloader::GetMainFilePath(std::string_view folder) const {
    if (folder.empty()) return std::nullopt;
    const fs::path path = fs::path(folder) / MainFileName();
    std::error_code error;
    // With the error_code form a path that cannot be examined counts as absent instead of
    // throwing.
    if (!fs::is_regular_file(path, error)) return std::nullopt;
    return path.string();
}

bool ExpansionFileDownloader::FetchMainFile() {
    if (state == State::Downloading) {
        world.console.LogWarning("The expansion file is already being downloaded");
        return false;
    }
    if (settings.folder.empty() || settings.url.empty()) {
        world.console.LogError("The expansion file cannot be downloaded: no folder or address is set");
        return false;
    }
    // No running thread is replaced here: state leaves Downloading only in Poll, after the join.
    job = std::make_unique<Job>();
    const std::string finalPath = (fs::path(settings.folder) / MainFileName()).string();
    // The settings are copied into the thread, so changing them during a download does not touch
    // it. The Job goes by reference and must live until the join.
    job->thread = std::thread(&ExpansionFileDownloader::Download, std::ref(*job), settings, finalPath);
    state = State::Downloading;
    lastError.clear();
    return true;
}

void ExpansionFileDownloader::Download(Job& job, Settings settings, std::string finalPath) {
    const std::string partPath = finalPath + std::string(PARTIAL_SUFFIX);
    auto fail = [&](std::string why) {
        std::error_code ignored;
        fs::remove(partPath, ignored);
        job.error = std::move(why);
        job.succeeded = false;
        // Set last, so that the error text and succeeded are complete when the main thread sees
        // it.
        job.finished = true;
    };

    std::string schemeHostPort, path;
    if (!SplitUrl(settings.url, schemeHostPort, path)) return fail("the address " + settings.url + " is not a URL");
    std::error_code dirError;
    fs::create_directories(settings.folder, dirError);
    if (dirError) return fail("the folder " + settings.folder + " cannot be made: " + dirError.message());

    std::ofstream out(partPath, std::ios::binary | std::ios::trunc);
    if (!out) return fail("the file " + partPath + " cannot be written");

    httplib::Client client(schemeHostPort);
    client.set_connection_timeout(settings.connectTimeoutSecs, 0);
    client.set_read_timeout(settings.readTimeoutSecs, 0);
    // The bytes on disk must be the file itself, so no transfer encoding is undone or asked for.
    client.set_decompress(false);

    // Stays 0 until response headers arrive, which later tells a refusal by the server from a
    // connection that never answered.
    int status = 0;
    std::optional<uint64_t> announced;
    uint64_t received = 0;
    bool writeFailed = false;
    const httplib::Headers headers = {{"Accept-Encoding", "identity"}};
    httplib::Result result = client.Get(
        path, headers,
        [&](const httplib::Response& response) {
            status = response.status;
            if (response.has_header("Content-Length")) announced = ParseLength(response.get_header_value("Content-Length"));
            // Any other answer ends the transfer before its body, so an error page is not written
            // to the part file.
            return status == 200;
        },
        [&](const char* data, size_t length) {
            if (job.cancel) return false;
            out.write(data, static_cast<std::streamsize>(length));
            if (!out) {
                writeFailed = true;
                return false;
            }
            received += length;
            return true;
        });
    // Closing flushes what is still buffered; a full disk may show only here, so the stream is
    // tested afterwards and before the rename.
    out.close();

    // The specific reasons come first, because a cancel, a refused status or a failed write also
    // makes the client report a failed transfer.
    if (job.cancel) return fail("the download was cancelled");
    if (status != 0 && status != 200) return fail("the server answered " + std::to_string(status));
    if (writeFailed || out.fail()) return fail("the file " + partPath + " could not be written");
    if (!result) return fail("the transfer failed (" + httplib::to_string(result.error()) + ")");
    // Catches a body shorter or longer than announced: 900 bytes received of 1000 is a failure
    // even if the client reported success.
    if (announced && *announced != received)
        return fail("the transfer ended after " + std::to_string(received) + " of " + std::to_string(*announced) + " bytes");

    std::error_code renameError;
    fs::rename(partPath, finalPath, renameError);
    if (renameError) return fail("the file " + finalPath + " cannot be put in place: " + renameError.message());
    job.succeeded = true;
    job.finished = true;
}

void ExpansionFileDownloader::Poll() {
    if (!job || !job->finished) return;
    // Once finished is set the worker has nothing left but to return, so this wait is short.
    job->thread.join();
    if (job->succeeded) {
        state = State::Completed;
    } else {
        state = State::Failed;
        lastError = job->error;
        world.console.LogError("The expansion file download failed: " + lastError);
    }
    // Dropped last, since the error text is read from it above.
    job.reset();
}

} // namespace Platform
