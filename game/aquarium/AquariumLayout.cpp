/*
 * Reads an aquarium's packaged JSON and refuses it unless its contents hold together. Load gets
 * the text, parses it and then asks Problems for faults, handing out a layout only when there are
 * none. Problems checks the camera, tank and fish count itself, leaves each group's nodes and
 * links to GroupProblems, and then checks the routes against the groups. The two position getters
 * turn a number list into a vector.
 */
#include "game/aquarium/AquariumLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>
#include <utility>

#include "framework/core/Debug.h"
#include "platform/engine/Resources.h"

namespace ZUNT::VR::Morv {

namespace {

constexpr Debug::From FROM{"AquariumLayout"};
/// More fish than this is a typing slip, not a tank.
constexpr int MAX_FISH_COUNT = 32;

// The length test comes first, so no index is read past the end; NaN and infinities fail as well.
bool IsPoint(const std::vector<float>& v) {
    return v.size() == 3 && std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

Engine::Vector3 ToVector3(const std::vector<float>& v) {
    // A malformed list becomes the origin, so the getters give a usable vector even for a layout
    // that Problems has not checked.
    return IsPoint(v) ? Engine::Vector3(v[0], v[1], v[2]) : Engine::Vector3(0.0f);
}

/// The root of i's tree in a union-find forest.
size_t Root(std::vector<size_t>& parent, size_t i) {
    // Each step also hangs i on its grandparent, which shortens later searches. In the chain 0, 1,
    // 2, 3 with root 3, a search from 0 hangs 0 on 2, finds 2 already under 3, and returns 3.
    while (parent[i] != i)
        i = parent[i] = parent[parent[i]];
    return i;
}

/// The faults of one group's nodes and links.
void GroupProblems(const AquariumLayoutGroup& group, std::vector<std::string>& problems) {
    const std::string what = "group " + group.name;
    const int count = static_cast<int>(group.nodes.size());
    std::vector<size_t> parent(group.nodes.size());
    std::iota(parent.begin(), parent.end(), size_t{0});
    bool loopReported = false;
    for (int i = 0; i < count; ++i) {
        const AquariumLayoutNode& node = group.nodes[static_cast<size_t>(i)];
        const std::string at = what + " node " + std::to_string(i);
        if (!IsPoint(node.position)) problems.push_back(at + ": position is not three numbers");
        std::set<int> seen;
        for (int link : node.links) {
            // The range test must come before the lookup of the linked node below, which uses link
            // as an index.
            if (link < 0 || link >= count) {
                problems.push_back(at + ": link " + std::to_string(link) + " is not a node of the group");
                continue;
            }
            if (link == i) {
                problems.push_back(at + " links to itself");
                continue;
            }
            // A repeated link must go no further: it would join the same two trees again and be
            // taken for a loop.
            if (!seen.insert(link).second) {
                problems.push_back(at + " links to node " + std::to_string(link) + " twice");
                continue;
            }
            const AquariumLayoutNode& other = group.nodes[static_cast<size_t>(link)];
            if (std::find(other.links.begin(), other.links.end(), i) == other.links.end())
                problems.push_back(at + " links to node " + std::to_string(link) +
                                   ", which does not link back");
            if (node.position == other.position)
                problems.push_back(at + " and its link " + std::to_string(link) + " stand on one spot");
            // Each two-way link is one edge of the forest; one that joins a tree to itself closes a loop.
            if (link > i && !loopReported) {
                // In a triangle of nodes 0, 1 and 2, node 0 joins 1 and then 2 to its tree; at
                // node 1 the link to 2 finds both under one root, so the loop is reported there.
                // Only links to higher indexes count, or the way back of a plain two-way link
                // would look like a loop.
                const size_t a = Root(parent, static_cast<size_t>(i));
                const size_t b = Root(parent, static_cast<size_t>(link));
                if (a == b) {
                    loopReported = true;
                    problems.push_back(what + ": its links go round in a loop (at node " + std::to_string(i) +
                                       ")");
                } else {
                    parent[a] = b;
                }
            }
        }
    }
}

} // namespace

Engine::Vector3 AquariumLayoutNode::Position() const {
    return ToVector3(position);
}

Engine::Vector3 AquariumLayout::FishHome() const {
    return ToVector3(fishHome);
}

const AquariumLayoutGroup* AquariumLayout::FindGroup(std::string_view name) const {
    for (const AquariumLayoutGroup& group : groups)
        if (group.name == name) return &group;
    return nullptr;
}

std::vector<std::string> AquariumLayout::Problems() const {
    std::vector<std::string> problems;
    if (!IsPoint(camera.position)) problems.push_back("camera: position is not three numbers");
    if (!std::isfinite(camera.yaw)) problems.push_back("camera: yaw is not a number");
    for (const FishingStageBox& box : tank) {
        if (!IsPoint(box.position))
            problems.push_back("tank " + box.name + ": position is not three numbers");
        // The edges are read only after IsPoint has found three numbers; a zero edge is a fault
        // too.
        if (!IsPoint(box.size) || box.size[0] <= 0.0f || box.size[1] <= 0.0f || box.size[2] <= 0.0f)
            problems.push_back("tank " + box.name + ": size is not three positive numbers");
        if (box.color.size() != 4) problems.push_back("tank " + box.name + ": color is not RGBA");
    }
    if (fishCount < 0 || fishCount > MAX_FISH_COUNT)
        problems.push_back("fishCount " + std::to_string(fishCount) + " is not between 0 and " +
                           std::to_string(MAX_FISH_COUNT));
    if (!IsPoint(fishHome)) problems.push_back("fishHome is not three numbers");
    if (playBgm.empty() || stopBgm.empty()) problems.push_back("the music's events are not named");

    std::set<std::string> names;
    for (const AquariumLayoutGroup& group : groups) {
        if (group.name.empty()) problems.push_back("a group has no name");
        if (!names.insert(group.name).second) problems.push_back("group " + group.name + " is named twice");
        GroupProblems(group, problems);
    }

    if (fishCount > 0 && routes.empty()) problems.push_back("fish swim here, but no route starts them");
    // Kept across the routes, so a node that two routes share is found as well as one listed twice
    // in a single route.
    std::set<std::pair<std::string, int>> starts;
    for (size_t r = 0; r < routes.size(); ++r) {
        const AquariumLayoutRoute& route = routes[r];
        const std::string what = "route " + std::to_string(r);
        if (!std::isfinite(route.thresholdLength) || route.thresholdLength <= 0.0f)
            problems.push_back(what + ": thresholdLength is not a positive length");
        // Written as a negation so that a NaN threshold fails too; an equal one also does. Taking
        // the first threshold that reaches a fish's length, as AquariumManager::RouteIndexFor
        // does, finds the closest fit only in rising order.
        if (r > 0 && !(route.thresholdLength > routes[r - 1].thresholdLength))
            problems.push_back(what + ": its threshold is not above the one before");
        // All the fish may be of a size for the same route, and AquariumManager takes a start node
        // out of its list for each one it starts.
        if (static_cast<int>(route.startNodes.size()) < fishCount)
            problems.push_back(what + " has " + std::to_string(route.startNodes.size()) +
                               " start nodes for " + std::to_string(fishCount) + " fish");
        for (const AquariumLayoutNodeRef& start : route.startNodes) {
            const std::string at = what + ": start node " + start.group + " " + std::to_string(start.node);
            const AquariumLayoutGroup* group = FindGroup(start.group);
            if (!group || start.node < 0 || start.node >= static_cast<int>(group->nodes.size())) {
                problems.push_back(at + " is not a node of the tank");
                continue;
            }
            // AquariumFishGraphAgent::Initialize starts no path from such a node.
            if (group->nodes[static_cast<size_t>(start.node)].links.empty())
                problems.push_back(at + " leads nowhere");
            if (!starts.insert({start.group, start.node}).second) problems.push_back(at + " is listed twice");
        }
    }
    return problems;
}

std::optional<AquariumLayout> AquariumLayout::Load(std::string_view name) {
    const std::string path = std::string(FOLDER) + std::string(name);
    const std::optional<std::string> text = Engine::Resources::LoadText(path);
    if (!text) {
        Debug::LogError(FROM, "Aquarium data {0} is not in the package", path);
        return std::nullopt;
    }
    AquariumLayout layout;
    Zunt::JsonReadReport report;
    if (!Zunt::RecordJson::FromJson(*text, layout, report) || !report.Ok()) {
        Debug::LogError(FROM, "Aquarium data {0} cannot be read: {1}", path, report.Summary());
        return std::nullopt;
    }
    const std::vector<std::string> problems = layout.Problems();
    if (!problems.empty()) {
        // Only the first fault is logged, so mending it may bring the next one to light.
        Debug::LogError(FROM, "Aquarium data {0} is unsound: {1}", path, problems.front());
        return std::nullopt;
    }
    return layout;
}

} // namespace ZUNT::VR::Morv
