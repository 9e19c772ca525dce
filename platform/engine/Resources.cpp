/*
 * Resolves a resource path to an asset: templates registered in code come first, then the cache,
 * then files under the two root directories. The roots are shared by the whole process, while
 * templates, cache and pending requests belong to one Resources object. Asynchronous requests are
 * only queued, and finish through the same Load when Update runs.
 */
#include "platform/engine/Resources.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <sstream>

#include "platform/engine/ResourceFileKinds.h"
#include "platform/engine/World.h"

namespace Engine {

namespace {

std::string& RootDirectory() {
    static std::string root = MORV_RESOURCES_DIR;
    return root;
}

#ifndef MORV_GENERATED_RESOURCES_DIR
#define MORV_GENERATED_RESOURCES_DIR ""
#endif

std::string& GeneratedRootDirectory() {
    static std::string root = MORV_GENERATED_RESOURCES_DIR;
    return root;
}

std::optional<std::string> ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    // Only a file that can't be opened gives nothing; an empty one gives an empty string.
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool IsFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return static_cast<bool>(in);
}

/// The first existing file for a resource path and the kind that reads it.
const ResourceFileKind* Locate(std::string_view path, std::string& file, bool textOnly = false) {
    // LoadText, FileExists and Load all search through here, so this one check covers them.
    if (!Resources::IsSafePath(path)) return nullptr;
    // Roots are the outer loop, so any kind under the first root beats every kind under the
    // second: x.txt there wins over a generated x.texture.json.
    for (const std::string* root : {&RootDirectory(), &GeneratedRootDirectory()}) {
        if (root->empty()) continue;
        for (const ResourceFileKind& kind : ResourceFileKinds()) {
            if (textOnly && !kind.text) continue;
            std::string candidate = *root + "/" + std::string(path) + std::string(kind.extension);
            if (IsFile(candidate)) {
                file = std::move(candidate);
                return &kind;
            }
        }
    }
    return nullptr;
}

} // namespace

std::string Asset::Name() const {
    const size_t slash = path.rfind('/');
    // "ui/icons/star" gives "star"; a path without a slash is returned whole.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

Resources::Resources(World& w) : world(w) {}

// Affects later lookups only; assets already cached stay until UnloadUnused.
void Resources::SetRoot(std::string directory) { RootDirectory() = std::move(directory); }
const std::string& Resources::Root() { return RootDirectory(); }
void Resources::SetGeneratedRoot(std::string directory) { GeneratedRootDirectory() = std::move(directory); }
const std::string& Resources::GeneratedRoot() { return GeneratedRootDirectory(); }

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // Equality lets the empty segment after a trailing slash be looked at: for "a/", start reaches
    // 2, the size, and the loop then breaks.
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view segment = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Whole segments are compared, so "a/../b" is refused but "a..b" passes.
        if (segment == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    std::string file;
    // Neither templates nor the cache are consulted, so each call reads the disk again.
    if (!Locate(path, file, true)) return std::nullopt;
    return ReadFile(file);
}

bool Resources::FileExists(std::string_view path) {
    std::string file;
    return Locate(path, file) != nullptr;
}

void Resources::RegisterTemplate(std::string path, TemplateBuilder builder) {
    // What a path builds never changes under a running game's feet.
    if (templates.contains(path)) {
        world.console.LogError("Template " + path + " registered twice; the first registration stays");
        return;
    }
    auto asset = std::make_shared<TemplateAsset>();
    // Copied here because the path is moved into the map key below.
    asset->path = path;
    asset->builder = std::move(builder);
    templates[std::move(path)] = std::move(asset);
}

bool Resources::HasTemplate(std::string_view path) const { return templates.contains(std::string(path)); }

std::shared_ptr<Asset> Resources::Load(std::string_view path) {
    const std::string key(path);
    if (auto it = templates.find(key); it != templates.end()) return it->second;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::string file;
    const ResourceFileKind* kind = Locate(path, file);
    // A miss is neither logged nor cached, so a file added later is found by the next call.
    if (!kind) return nullptr;
    auto bytes = ReadFile(file);
    if (!bytes) {
        world.console.LogError("Resource could not be read: " + file);
        return nullptr;
    }
    std::shared_ptr<Asset> asset;
    try {
        asset = kind->read(key, *bytes);
    } catch (const std::exception& e) {
        // A descriptor with values of the wrong type, say: reported, never passed on to the caller's frame.
        world.console.LogError("Resource could not be read: " + file + ": " + e.what());
        return nullptr;
    }
    // Failures stay out of the cache too, so the next Load reads the file again.
    if (!asset) return nullptr;
    asset->path = key;
    cache[key] = asset;
    return asset;
}

// True promises a file, not a usable asset: Load can still return null for malformed content.
bool Resources::Exists(std::string_view path) const { return HasTemplate(path) || FileExists(path); }

std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path) {
    auto request = std::make_shared<ResourceRequest>();
    // A request made in frame 10 is served no earlier than an Update in frame 11.
    pending.push_back({request, std::string(path), world.time.frameCount + 1});
    return request;
}

// Assets still held elsewhere live on, but loading their path again creates a second object.
// Templates are kept.
void Resources::UnloadUnused() { cache.clear(); }

void Resources::Update() {
    if (pending.empty()) return;
    // The queue is emptied first, so requests postponed below or added during a load go into a
    // fresh list, not the one being walked.
    auto ready = std::move(pending);
    pending.clear();
    for (auto& p : ready) {
        if (world.time.frameCount < p.readyFrame) {
            pending.push_back(std::move(p));
            continue;
        }
        // Set before Complete() so that the result is in place once the request is done; a failed
        // load completes with null.
        p.request->asset = Load(p.path);
        p.request->Complete();
    }
}

} // namespace Engine
