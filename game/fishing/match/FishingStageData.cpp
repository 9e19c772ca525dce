/*
 * Loads the stage list and the stage layouts from packaged JSON and checks them before the builder
 * uses them. Both Load methods go through LoadRecord, which logs a failure and returns nothing.
 * After that they differ: a layout with a single problem is refused whole, while the list only
 * loses its unsound rows. The accessors turn number lists into engine types and put a fallback in
 * place of a list of the wrong length.
 */
#include "game/fishing/match/FishingStageData.h"

#include <cmath>
#include <set>

#include "framework/core/Debug.h"
#include "platform/engine/Resources.h"

namespace ZUNT::VR::Morv {

namespace {

constexpr Debug::From FROM{"FishingStage"};

// A list of the wrong length gives the origin, so no missing element is read. Three numbers pass
// unchecked, even NaN; Problems tests for that.
Engine::Vector3 ToVector3(const std::vector<float>& v) {
    return v.size() == 3 ? Engine::Vector3(v[0], v[1], v[2]) : Engine::Vector3(0.0f);
}

// The length test comes first, so the elements are read only when all three exist.
bool IsPoint(const std::vector<float>& v) {
    return v.size() == 3 && std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

/// Reads a packaged record, reporting a missing file or a text that does not match the record.
template <class T>
std::optional<T> LoadRecord(std::string_view path) {
    const std::optional<std::string> text = Engine::Resources::LoadText(path);
    if (!text) {
        Debug::LogError(FROM, "Stage data {0} is not in the package", path);
        return std::nullopt;
    }
    T record;
    Zunt::JsonReadReport report;
    // A text that was parsed is still refused when the report holds a complaint.
    if (!Zunt::RecordJson::FromJson(*text, record, report) || !report.Ok()) {
        Debug::LogError(FROM, "Stage data {0} cannot be read: {1}", path, report.Summary());
        return std::nullopt;
    }
    return record;
}

} // namespace

Engine::Vector3 FishingStagePlace::Position() const { return ToVector3(position); }

Engine::Vector3 FishingStageBox::Position() const { return ToVector3(position); }

// The fallback is a unit cube and not zero, so the box keeps an extent.
Engine::Vector3 FishingStageBox::Size() const { return size.size() == 3 ? ToVector3(size) : Engine::Vector3(1.0f); }

// All four channels are needed; a list of three is not completed with an alpha but replaced whole.
Engine::Color FishingStageBox::Color() const {
    return color.size() == 4 ? Engine::Color(color[0], color[1], color[2], color[3]) : Engine::Color(1.0f);
}

Engine::Vector3 FishingStageNode::Position() const { return ToVector3(position); }

// The pointer leads into areas, so it holds only while the layout lives and that vector is
// unchanged.
const FishingStageArea* FishingStageLayout::FindArea(std::string_view name) const {
    for (const FishingStageArea& area : areas)
        if (area.name == name) return &area;
    return nullptr;
}

// Gathers every problem it finds instead of stopping at the first; an empty result means the
// layout is accepted.
std::vector<std::string> FishingStageLayout::Problems() const {
    std::vector<std::string> problems;
    auto place = [&problems](const std::vector<float>& v, const std::string& what) {
        if (!IsPoint(v)) problems.push_back(what + ": position is not three numbers");
    };
    if (!std::isfinite(waterSurfaceY)) problems.push_back("waterSurfaceY is not a number");
    place(water.position, "water");
    // IsPoint must come first: it guards the indexing, and it catches NaN, for which a comparison
    // with zero would be false.
    if (!IsPoint(water.size) || water.size[0] <= 0.0f || water.size[1] <= 0.0f || water.size[2] <= 0.0f)
        problems.push_back("water: size is not three positive numbers");
    place(shore.position, "shore");
    if (!IsPoint(shore.size) || shore.size[0] <= 0.0f || shore.size[1] <= 0.0f || shore.size[2] <= 0.0f)
        problems.push_back("shore: size is not three positive numbers");
    // The number is written out here, apart from FishingEnvironment::SEAT_COUNT, so the two have
    // to be changed together.
    if (seats.size() != 6) problems.push_back("a stage has 6 seats, this one " + std::to_string(seats.size()));
    for (size_t i = 0; i < seats.size(); ++i) place(seats[i].position, "seat " + std::to_string(i));
    place(navigator.position, "navigator");
    place(ceremony.position, "ceremony");
    place(rankingBoard.position, "rankingBoard");
    for (const FishingStagePlace& prop : competitionProps) place(prop.position, "competition prop " + prop.name);
    for (const FishingStageBox& box : scenery) {
        place(box.position, "scenery " + box.name);
        if (box.color.size() != 4) problems.push_back("scenery " + box.name + ": color is not RGBA");
    }
    std::set<std::string> names;
    for (const FishingStageArea& area : areas) {
        const std::string what = "area " + area.name;
        if (area.name.empty()) problems.push_back("an area has no name");
        // Names have to be unique because FindArea returns the first match and would hide a second
        // area.
        if (!names.insert(area.name).second) problems.push_back(what + " is named twice");
        if (area.nodes.empty()) problems.push_back(what + " has no nodes");
        for (size_t i = 0; i < area.nodes.size(); ++i) {
            const FishingStageNode& node = area.nodes[i];
            place(node.position, what + " node " + std::to_string(i));
            // A fish on a node it cannot leave would stop swimming.
            if (node.links.empty() && area.nodes.size() > 1)
                problems.push_back(what + " node " + std::to_string(i) + " leads nowhere");
            // Links are indices into the same area's nodes. With three nodes, node 1 may link to 0
            // and 2, while -1, 1 and 3 are reported.
            for (int link : node.links)
                if (link < 0 || link >= static_cast<int>(area.nodes.size()) || link == static_cast<int>(i))
                    problems.push_back(what + " node " + std::to_string(i) + " links to " + std::to_string(link));
        }
    }
    return problems;
}

std::optional<FishingStageLayout> FishingStageLayout::Load(std::string_view layoutName) {
    // The parts are joined as they are, with no separator added.
    const std::string path = std::string(FishingStageList::LAYOUT_FOLDER) + std::string(layoutName);
    std::optional<FishingStageLayout> layout = LoadRecord<FishingStageLayout>(path);
    if (!layout) return std::nullopt;
    const std::vector<std::string> problems = layout->Problems();
    if (!problems.empty()) {
        // Only the first problem is logged, so another may show up once that one is corrected.
        Debug::LogError(FROM, "Stage layout {0} is unsound: {1}", path, problems.front());
        return std::nullopt;
    }
    return layout;
}

const FishingStageEntry* FishingStageList::Find(std::string_view sceneName) const {
    for (const FishingStageEntry& entry : stages)
        if (entry.sceneName == sceneName) return &entry;
    return nullptr;
}

std::optional<FishingStageList> FishingStageList::Load() {
    std::optional<FishingStageList> list = LoadRecord<FishingStageList>(RESOURCE_PATH);
    if (!list) return std::nullopt;
    // Captured by reference, since erase_if may copy its predicate and the copies must share one
    // set.
    std::set<std::string> seen;
    // An unsound row is left out, so the other stages still open.
    std::erase_if(list->stages, [&seen](const FishingStageEntry& entry) {
        const bool knownTime = entry.timeZone == LobbyMap::TimeZone::Morning || entry.timeZone == LobbyMap::TimeZone::Afternoon;
        if (entry.sceneName.empty() || entry.layout.empty() || !knownTime) {
            Debug::LogError(FROM, "Stage list row {0} is incomplete and left out", entry.sceneName);
            return true;
        }
        // Incomplete rows have returned before this, so their names are not recorded and a later
        // complete row of the same name is still kept.
        if (!seen.insert(entry.sceneName).second) {
            Debug::LogError(FROM, "Stage {0} is listed twice; the first row is kept", entry.sceneName);
            return true;
        }
        return false;
    });
    // The list may be empty by now, which still counts as loaded.
    return list;
}

} // namespace ZUNT::VR::Morv
