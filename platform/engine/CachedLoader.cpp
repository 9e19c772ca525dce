/*
 * Queues load requests and settles them together when the world's Poll phase runs.
 * LoadFromCacheOrDownload just fills in a request and queues it; Poll later opens each one, logs a
 * failure and completes it, success or not. What is kept per address is a version and a byte
 * count, not the contents.
 */
#include "platform/engine/CachedLoader.h"

#include <filesystem>
#include <system_error>

#include "platform/engine/World.h"

namespace Engine {

CachedLoader::CachedLoader(World& w) : world(w) {
    pollHook = world.AddFrameHook(FramePhase::Poll, [this] { Poll(); });
}

// The hook's lambda holds this, so it must not outlive the loader.
CachedLoader::~CachedLoader() { world.RemoveFrameHook(pollHook); }

CachedLoader& CachedLoader::Of(World& world) { return world.Service<CachedLoader>(); }

std::shared_ptr<CachedLoadRequest> CachedLoader::LoadFromCacheOrDownload(std::string address, int version) {
    auto request = std::make_shared<CachedLoadRequest>();
    request->address = std::move(address);
    request->version = version;
    pending.push_back(request);
    return request;
}

bool CachedLoader::IsCached(std::string_view address, int version) const {
    const auto it = cached.find(address);
    // One version is held per address, so loading version 2 replaces version 1 and a later request
    // for 1 opens the file again.
    return it != cached.end() && it->second.first == version;
}

void CachedLoader::Poll() {
    // Taken out first: a completion callback may open more, which wait for the next poll.
    auto due = std::move(pending);
    pending.clear();
    for (auto& request : due) {
        Open(*request);
        if (!request->error.empty()) world.console.LogWarning("Cached load of " + request->address + " failed: " + request->error);
        request->Complete();
    }
}

void CachedLoader::Open(CachedLoadRequest& request) {
    if (auto it = cached.find(request.address); it != cached.end() && it->second.first == request.version) {
        request.bytes = it->second.second;
        request.fromCache = true;
        return;
    }
    if (!request.address.starts_with(FILE_SCHEME)) {
        request.error = "only file:// addresses can be opened";
        return;
    }
    const std::filesystem::path path(request.address.substr(FILE_SCHEME.size()));
    std::error_code error;
    // False for a directory as well as for a missing path; the error-code overload keeps a failed
    // lookup from throwing.
    if (!std::filesystem::is_regular_file(path, error)) {
        request.error = "no file at " + path.string();
        return;
    }
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        request.error = error.message();
        return;
    }
    request.bytes = size;
    cached[request.address] = {request.version, size};
}

} // namespace Engine
