#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AsyncOperation.h"

namespace Engine {

class World;

/// One open of the cached loader: done on a later frame; `error` is empty
/// when the address could be opened.
class CachedLoadRequest : public AsyncOperation {
public:
    std::string address;
    int version = 0;
    std::string error;
    /// Size of what the address holds.
    uint64_t bytes = 0;
    /// Answered from the cache without opening the address again.
    bool fromCache = false;
};

/// The engine's cache of files opened by address and version. Only "file://"
/// addresses are supported on this platform. Opening an address at a version
/// the cache already holds answers from the cache; a failed open is not kept.
/// Requests complete on the poll of the next frame.
class CachedLoader {
public:
    static constexpr std::string_view FILE_SCHEME = "file://";

    explicit CachedLoader(World& world);
    ~CachedLoader();
    CachedLoader(const CachedLoader&) = delete;
    CachedLoader& operator=(const CachedLoader&) = delete;

    static CachedLoader& Of(World& world);

    std::shared_ptr<CachedLoadRequest> LoadFromCacheOrDownload(std::string address, int version);
    bool IsCached(std::string_view address, int version) const;

private:
    void Poll();
    void Open(CachedLoadRequest& request);

    World& world;
    int pollHook = 0;
    std::vector<std::shared_ptr<CachedLoadRequest>> pending;
    std::map<std::string, std::pair<int, uint64_t>, std::less<>> cached;  // address: version, size
};

} // namespace Engine
