/*
 * Builds a bounding box tree over copies of the collider shapes, in two passes. A binary tree is
 * split at medians first, reordering the items so that each leaf is one contiguous range, then its
 * levels are merged into nodes of up to four children with their bounds grouped by axis. Record
 * and item point at each other, through rayItem and the item's record, until Drop or Clear cuts
 * the link.
 */
#include "platform/physics/RayTree.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsRecords.h"

namespace Engine::PhysicsDetail {

// Reads the records through the items, so a record must still exist here unless it was dropped
// before.
void RayTree::Clear() {
    for (const Item& item : items)
        if (item.record) item.record->rayItem = -1;
    wide.clear();
    items.clear();
    dropped = 0;
}

void RayTree::Build(const std::vector<ColliderRecord*>& records) {
    Clear();
    items.reserve(records.size());
    for (ColliderRecord* record : records) {
        if (!record->valid) continue;
        Item item;
        item.shape = record->shape;
        item.record = record;
        item.id = record->id;
        item.trigger = record->trigger;
        items.push_back(item);
    }
    // BuildInto reads the first item of its range, so it must never get an empty one.
    if (items.empty()) return;
    std::vector<Vector3> centres;
    centres.reserve(items.size());
    for (const Item& item : items) centres.push_back((item.shape.boundsMin + item.shape.boundsMax) * 0.5f);
    std::vector<Node> nodes;
    // Splitting n items gives at most 2n - 1 nodes, so this room suffices.
    nodes.reserve(2 * items.size());
    nodes.emplace_back();
    BuildInto(nodes, 0, 0, static_cast<uint32_t>(items.size()), centres);
    if (nodes[0].count > 0) {
        // A single leaf: one wide node holding it.
        Wide& top = wide.emplace_back();
        for (int k = 0; k < 3; ++k) {
            top.low[k][0] = nodes[0].min[k];
            top.high[k][0] = nodes[0].max[k];
        }
        // With a count above zero, child is the first item of a leaf; with zero it is the index of
        // another wide node.
        top.child[0] = nodes[0].first;
        top.count[0] = static_cast<uint8_t>(nodes[0].count);
        top.used = 1;
    } else {
        wide.reserve(nodes.size() / 2 + 1);
        Widen(nodes, 0);
    }
    // Only now are the positions final, since BuildInto moves items around.
    for (uint32_t i = 0; i < items.size(); ++i) items[i].record->rayItem = static_cast<int32_t>(i);
}

void RayTree::BuildInto(std::vector<Node>& nodes, uint32_t index, uint32_t begin, uint32_t end, std::vector<Vector3>& centres) {
    Vector3 low(items[begin].shape.boundsMin), high(items[begin].shape.boundsMax);
    Vector3 centreLow(centres[begin]), centreHigh(centres[begin]);
    for (uint32_t i = begin + 1; i < end; ++i) {
        low = glm::min(low, items[i].shape.boundsMin);
        high = glm::max(high, items[i].shape.boundsMax);
        centreLow = glm::min(centreLow, centres[i]);
        centreHigh = glm::max(centreHigh, centres[i]);
    }
    // A hair wider than the shapes, so rounding in the box test never loses a hit on a face.
    for (int k = 0; k < 3; ++k) {
        // The pad grows with the coordinate: 0.0002 at 100, 0.0011 at 1000.
        const float pad = 1e-4f + 1e-6f * std::max(std::fabs(low[k]), std::fabs(high[k]));
        nodes[index].min[k] = low[k] - pad;
        nodes[index].max[k] = high[k] + pad;
    }
    if (end - begin <= LEAF_SIZE) {
        nodes[index].first = begin;
        nodes[index].count = end - begin;
        return;
    }
    // Split at the median along the widest spread of centres.
    const Vector3 spread = centreHigh - centreLow;
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    // Halving by number keeps the depth logarithmic even when all centres coincide; five items
    // split into two and three.
    const uint32_t middle = begin + (end - begin) / 2;
    std::vector<uint32_t> order(end - begin);
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = begin + i;
    // Equal centres are ordered by id, so ties do not depend on the order of registration.
    std::nth_element(order.begin(), order.begin() + (middle - begin), order.end(), [&](uint32_t x, uint32_t y) {
        return centres[x][axis] != centres[y][axis] ? centres[x][axis] < centres[y][axis] : items[x].id < items[y].id;
    });
    // Gathered in copies first, because order refers to the old positions. Centres move along with
    // items, as both share one index.
    std::vector<Item> sortedItems;
    std::vector<Vector3> sortedCentres;
    sortedItems.reserve(order.size());
    sortedCentres.reserve(order.size());
    for (uint32_t i : order) {
        sortedItems.push_back(items[i]);
        sortedCentres.push_back(centres[i]);
    }
    std::copy(sortedItems.begin(), sortedItems.end(), items.begin() + begin);
    std::copy(sortedCentres.begin(), sortedCentres.end(), centres.begin() + begin);
    // Both children next to each other, so a node needs one index.
    const uint32_t children = static_cast<uint32_t>(nodes.size());
    nodes.emplace_back();
    nodes.emplace_back();
    nodes[index].first = children;
    nodes[index].count = 0;
    BuildInto(nodes, children, begin, middle, centres);
    BuildInto(nodes, children + 1, middle, end, centres);
}

// The index must be an inner node, as a leaf's first is an item and not a node; Build handles a
// lone leaf itself.
uint32_t RayTree::Widen(const std::vector<Node>& nodes, uint32_t index) {
    // The node's children, opening the inner one with the largest box until there are four.
    uint32_t slots[4] = {nodes[index].first, nodes[index].first + 1, 0, 0};
    int n = 2;
    while (n < 4) {
        int pick = -1;
        // Below any real area, so a flat box with area zero can still be picked.
        float largest = -1.0f;
        for (int i = 0; i < n; ++i) {
            const Node& c = nodes[slots[i]];
            if (c.count > 0) continue;
            const float dx = c.max[0] - c.min[0], dy = c.max[1] - c.min[1], dz = c.max[2] - c.min[2];
            const float area = dx * dy + dy * dz + dz * dx;
            if (area > largest) {
                largest = area;
                pick = i;
            }
        }
        if (pick < 0) break;
        const uint32_t first = nodes[slots[pick]].first;
        // The first child takes the opened node's slot and the second goes to the end: {A, B}
        // becomes {A1, B, A2}.
        slots[pick] = first;
        slots[n++] = first + 1;
    }
    // Taken before the recursion, so the root is at index 0.
    const uint32_t at = static_cast<uint32_t>(wide.size());
    wide.emplace_back();
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k) {
            wide[at].low[k][i] = i < n ? nodes[slots[i]].min[k] : 0.0f;
            wide[at].high[k][i] = i < n ? nodes[slots[i]].max[k] : 0.0f;
        }
    // One bit per filled slot: three children give binary 111.
    wide[at].used = static_cast<uint8_t>((1u << n) - 1);
    for (int i = 0; i < n; ++i) {
        const Node& c = nodes[slots[i]];
        wide[at].count[i] = static_cast<uint8_t>(c.count);
        if (c.count > 0) {
            wide[at].child[i] = c.first;
        } else {
            const uint32_t child = Widen(nodes, slots[i]);  // may move the list: index afresh
            wide[at].child[i] = child;
        }
    }
    return at;
}

// The item stays in place with a null record, so leaf ranges and the other records' indices remain
// right. A second call does nothing.
void RayTree::Drop(ColliderRecord& record) {
    if (record.rayItem < 0) return;
    items[static_cast<size_t>(record.rayItem)].record = nullptr;
    record.rayItem = -1;
    ++dropped;
}

} // namespace Engine::PhysicsDetail
