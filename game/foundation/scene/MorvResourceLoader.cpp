/*
 * Holds the parts of resource loading that do not depend on a scene's loader class: building
 * paths, polling pending loads and instantiating templates. WaitForResources ticks each request,
 * which runs its callback, and drops it once done. A failed load ends its wait just as a
 * successful one does, so InstantiateLoaded has to check for a missing asset.
 */
#include "game/foundation/scene/MorvResourceLoader.h"

#include "platform/engine/Format.h"

namespace ZUNT::VR::Morv::detail {

namespace {
// If formatting fails, the path falls back to the bare root folder.
std::string PathOf(std::string_view format, std::string_view root, int id) {
    return Engine::TryFormat(format, root, id).value_or(std::string(root));
}
} // namespace

void MorvResourceLoadRequest::Tick() {
    if (done) return;
    if (resource && (resource->isReady || resource->failed)) {
        if (onResourceReady) onResourceReady(resource, callbackParameters);
        done = true;
    }
    // Counted in the step that completes the request too.
    if (Engine::World* world = Engine::World::Current()) secsElapsed += world->time.unscaledDeltaTime;
}

Engine::Routine WaitForResources(std::vector<std::shared_ptr<MorvResourceLoadRequest>> requests, bool async) {
    // An empty list ends at once; any other async wait takes at least one frame, even if all is
    // ready on the first pass.
    while (!requests.empty()) {
        // Walks from the back so that erasing leaves the indexes still to visit in place: dropping
        // 2 of three requests does not move 1 and 0.
        for (size_t i = requests.size(); i-- > 0;) {
            MorvResourceLoadRequest& request = *requests[i];
            request.Tick();
            if (request.done) {
                // This may release the last owner, so request must not be used after it.
                requests.erase(requests.begin() + static_cast<std::ptrdiff_t>(i));
            } else if (async && request.secsElapsed > SLOW_LOAD_WARNING_SECS && !request.warningFlagged) {
                // The load is not given up; the request stays in the list and is polled on.
                Debug::LogWarning(Debug::From{"MorvResourceLoader"},
                                  "Resource is taking more than {0} seconds to load; perhaps it has failed? {1}",
                                  SLOW_LOAD_WARNING_SECS, request.resource ? request.resource->path : std::string());
                request.warningFlagged = true;
            }
        }
        // A synchronous load is complete on return, unless the cache already had the path pending from a
        // background load; walking again at once would then spin for ever, so such a wait takes frames too.
        if (async || !requests.empty()) co_await Engine::NextFrame();
    }
}

std::string FishTemplatePath(int fishId) { return PathOf("{0}/Fish{1:000}", FISH_TEMPLATE_ROOT, fishId); }
std::string FishSpritePath(int fishId) { return PathOf("{0}/Fish{1:000}", FISH_IMAGE_ROOT, fishId); }
// Rod ids are written with five digit places, fish and bait ids with three.
std::string RodTemplatePath(int rodId) { return PathOf("{0}/Rod{1:00000}", ROD_TEMPLATE_ROOT, rodId); }
std::string RodSpritePath(int rodId) { return PathOf("{0}/Rod{1:00000}", ROD_IMAGE_ROOT, rodId); }
std::string BaitTemplatePath(int baitId) { return PathOf("{0}/Bait{1:000}", BAIT_TEMPLATE_ROOT, baitId); }
std::string BaitSpritePath(int baitId) { return PathOf("{0}/Bait{1:000}", BAIT_IMAGE_ROOT, baitId); }
std::string AudioClipPath(std::string_view clipName) { return std::string(VOICE_CLIP_ROOT) + "/" + std::string(clipName); }

Engine::SceneObject* InstantiateLoaded(const std::shared_ptr<Engine::TemplateAsset>& asset, std::string_view kind, int id) {
    Engine::World* world = Engine::World::Current();
    // The asset is null both for an id that was never loaded and for a load that failed.
    if (!asset || !world) {
        Debug::LogError(Debug::From{"MorvResourceLoader"}, "No {0} template is loaded for id {1}", kind, id);
        return nullptr;
    }
    return world->Instantiate(*asset);
}

} // namespace ZUNT::VR::Morv::detail
