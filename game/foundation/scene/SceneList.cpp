/*
 * Reads a packaged JSON text into a list of scene names, giving back either the complete list or,
 * after logging the reason, nothing.
 */
#include "game/foundation/scene/SceneList.h"

#include "framework/core/Debug.h"
#include "platform/engine/Resources.h"

namespace ZUNT::VR::Morv {

std::optional<SceneList> SceneList::Load(std::string_view path) {
    const std::optional<std::string> text = Engine::Resources::LoadText(path);
    if (!text) {
        Debug::LogError(Debug::From{"SceneList"}, "Scene list {0} is not in the package", path);
        return std::nullopt;
    }
    SceneList list;
    Zunt::JsonReadReport report;
    // Both checks are needed: a list that was filled while the report holds problems is dropped
    // whole, never returned in part.
    if (!Zunt::RecordJson::FromJson(*text, list, report) || !report.Ok()) {
        Debug::LogError(Debug::From{"SceneList"}, "Scene list {0} cannot be read: {1}", path, report.Summary());
        return std::nullopt;
    }
    return list;
}

} // namespace ZUNT::VR::Morv
