#pragma once

// A flat bounding-volume tree over colliders that stay put, for rays. Its nodes
// and shapes sit in two arrays in the order a ray walks them, so a ray touches a
// few cache lines instead of a pointer per node. Built again only when its set
// of colliders changes; a collider that moves leaves it (its entry is dropped in
// place) and is found through the physics world's tree of moving colliders.
// Internal to platform/physics.
#include <cstdint>
#if defined(__SSE2__)
#include <xmmintrin.h>
#endif
#include <utility>
#include <vector>

#include "platform/physics/ShapeQueries.h"

namespace Engine::PhysicsDetail {

struct ColliderRecord;

class RayTree {
public:
    struct Item {
        WorldShape shape;                       // as it was when the tree was built
        ColliderRecord* record = nullptr;  // null once the collider moved or went
        int64_t id = 0;
        bool trigger = false;
    };

    /// Builds the tree over these records (valid shapes only); each record's rayItem is set.
    void Build(const std::vector<ColliderRecord*>& records);
    void Clear();
    /// Drops a record's entry (it moved or went); the tree's boxes stay as they are.
    void Drop(ColliderRecord& record);
    bool Empty() const { return wide.empty(); }
    size_t Dropped() const { return dropped; }

    /// Calls visit(item, reach) for every live item whose box the ray enters within reach,
    /// nearer boxes first; visit may shorten reach (to the nearest hit so far), which
    /// prunes the rest. direction must be unit length.
    template <class Visit>
    void Trace(const Vector3& origin, const Vector3& direction, float& reach, Visit&& visit) const;

private:
    /// The binary tree the build makes first.
    struct Node {
        float min[3];
        uint32_t first;  // inner: index of the first of two children; leaf: first item
        float max[3];
        uint32_t count;  // 0 for an inner node
    };
    /// What rays walk: up to four children a node, their boxes side by side so one
    /// vector test takes all four.
    struct alignas(16) Wide {
        float low[3][4];   // per axis, per child
        float high[3][4];
        uint32_t child[4];  // inner: the wide node; leaf: its first item
        uint8_t count[4];   // leaf: its items; 0 for an inner child
        uint8_t used = 0;   // the children present, one bit each
    };
    static constexpr uint32_t LEAF_SIZE = 2;
    static constexpr int MAX_STACK = 256;

    /// Fills node index (already in the list) with the items [begin, end), sorting them.
    void BuildInto(std::vector<Node>& nodes, uint32_t index, uint32_t begin, uint32_t end, std::vector<Vector3>& centres);
    /// Turns the binary subtree at index (an inner node) into wide nodes; returns the top one.
    uint32_t Widen(const std::vector<Node>& nodes, uint32_t index);
    /// Bit i set when the ray enters child i within reach; at[i] where it does.
    static unsigned Enter(const Wide& w, const float origin[3], const float inverse[3], float reach, float at[4]) {
#if defined(__SSE2__)
        __m128 near = _mm_setzero_ps();
        __m128 far = _mm_set1_ps(reach);
        for (int k = 0; k < 3; ++k) {
            const __m128 o = _mm_set1_ps(origin[k]);
            const __m128 inv = _mm_set1_ps(inverse[k]);
            const __m128 t0 = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(w.low[k]), o), inv);
            const __m128 t1 = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(w.high[k]), o), inv);
            near = _mm_max_ps(near, _mm_min_ps(t0, t1));
            far = _mm_min_ps(far, _mm_max_ps(t0, t1));
        }
        _mm_storeu_ps(at, near);
        return static_cast<unsigned>(_mm_movemask_ps(_mm_cmple_ps(near, far))) & w.used;
#else
        unsigned mask = 0;
        for (int i = 0; i < 4; ++i) {
            float near = 0.0f, far = reach;
            for (int k = 0; k < 3; ++k) {
                float t0 = (w.low[k][i] - origin[k]) * inverse[k];
                float t1 = (w.high[k][i] - origin[k]) * inverse[k];
                if (t0 > t1) std::swap(t0, t1);
                near = t0 > near ? t0 : near;
                far = t1 < far ? t1 : far;
            }
            at[i] = near;
            if (near <= far) mask |= 1u << i;
        }
        return mask & w.used;
#endif
    }

    std::vector<Wide> wide;
    std::vector<Item> items;
    size_t dropped = 0;
};

template <class Visit>
void RayTree::Trace(const Vector3& origin, const Vector3& direction, float& reach, Visit&& visit) const {
    if (wide.empty()) return;
    // A large finite inverse rather than infinity: an origin on a box's plane gives 0, not NaN.
    const float from[3] = {origin.x, origin.y, origin.z};
    float inverse[3];
    for (int k = 0; k < 3; ++k) inverse[k] = direction[k] == 0.0f ? 1e18f : 1.0f / direction[k];
    struct Pending {
        uint32_t node;
        float at;
    };
    Pending stack[MAX_STACK];
    int top = 0;
    stack[top++] = {0, 0.0f};
    while (top > 0) {
        const Pending next = stack[--top];
        if (next.at > reach) continue;  // a nearer hit was found since it was put off
        const Wide& w = wide[next.node];
        alignas(16) float at[4];
        unsigned mask = Enter(w, from, inverse, reach, at);
        // Leaves are tried at once; inner children wait, the nearest on top.
        Pending inner[4];
        int innerCount = 0;
        while (mask) {
            const int i = __builtin_ctz(mask);
            mask &= mask - 1;
            if (w.count[i] > 0) {
                for (uint32_t k = w.child[i]; k < w.child[i] + w.count[i]; ++k)
                    if (items[k].record) visit(items[k], reach);
                continue;
            }
            Pending p{w.child[i], at[i]};
            int j = innerCount++;
            for (; j > 0 && inner[j - 1].at < p.at; --j) inner[j] = inner[j - 1];
            inner[j] = p;
        }
        for (int j = 0; j < innerCount && top < MAX_STACK; ++j) stack[top++] = inner[j];
    }
}

} // namespace Engine::PhysicsDetail
