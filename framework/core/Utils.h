#pragma once

#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/Debug.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace ZUNT::VR {

/// Finding, attaching and aligning transforms, and shuffling.
class Utils {
public:
    /// The first transform named exactly name among root and all its
    /// descendants (inactive ones included), depth first with root first; null when none.
    static Engine::Transform* FindChild(Engine::Transform& root, std::string_view name);

    /// Re-parents child under parent keeping its world pose; unless
    /// keepTransformValues, then puts it exactly on the parent with unit scale.
    static void AttachChild(Engine::Transform& child, Engine::Transform& parent, bool keepTransformValues);

    /// Copies the source's world position and rotation (and, when asked, its local scale) to the target.
    static void MatchTransformValues(Engine::Transform& target, const Engine::Transform& source, bool matchScale);

    /// Shuffles in place with the current world's random generator: for i
    /// from the last index down to 0, swaps i with a j drawn from [0, i].
    template <class T>
    static void ShuffleArray(std::span<T> array) {
        Engine::World* world = Engine::World::Current();
        if (!world) {
            DEBUG_LOG_ERROR("No running world to shuffle with");
            return;
        }
        for (size_t i = array.size(); i-- > 0;) {
            const size_t j = static_cast<size_t>(world->random.Range(0, static_cast<int>(i) + 1));
            std::swap(array[i], array[j]);
        }
    }
    template <class T>
    static void ShuffleList(std::vector<T>& list) {
        ShuffleArray(std::span<T>(list.data(), list.size()));
    }
};

} // namespace ZUNT::VR
