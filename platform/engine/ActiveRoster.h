#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/Ref.h"

namespace Engine {

/// The components of one kind that a module's per-frame pass visits, in creation order.
/// A component joins when it is activated and leaves when it is deactivated, so the pass
/// looks at live ones only. One that leaves during a pass leaves a hole, closed when the
/// next pass starts; one that joins during a pass waits for the next one. A steady frame
/// allocates nothing.
template <class T>
class ActiveRoster {
public:
    void Join(T* member) {
        if (!member || Contains(member)) return;
        if (walking > 0) {
            joining.emplace_back(member);
            return;
        }
        Settle();
        Insert(member);
    }

    void Leave(T* member) {
        if (!member) return;
        for (auto* list : {&members, &joining}) {
            auto it = std::find_if(list->begin(), list->end(), [member](const Ref<T>& r) { return r.Get() == member; });
            if (it == list->end()) continue;
            if (walking > 0) {
                it->Reset();  // closed at the next settle, so the pass's positions hold
                holes = true;
            } else {
                list->erase(it);
            }
        }
    }

    /// Calls visit for each live member; members that join meanwhile wait for the next pass.
    template <class Visit>
    void ForEach(Visit&& visit) {
        Settle();
        ++walking;
        const std::size_t count = members.size();
        for (std::size_t i = 0; i < count; ++i)
            if (T* member = members[i].Get()) visit(*member);
        --walking;
    }

    /// The live members, in creation order.
    std::vector<T*> Members() const {
        std::vector<T*> out;
        for (const Ref<T>& r : members)
            if (T* member = r.Get()) out.push_back(member);
        for (const Ref<T>& r : joining)
            if (T* member = r.Get()) out.push_back(member);
        std::sort(out.begin(), out.end(), [](const T* a, const T* b) { return a->GetInstanceID() < b->GetInstanceID(); });
        return out;
    }

private:
    bool Contains(const T* member) const {
        auto same = [member](const Ref<T>& r) { return r.Get() == member; };
        return std::any_of(members.begin(), members.end(), same) || std::any_of(joining.begin(), joining.end(), same);
    }

    /// Into its place by creation order; the list holds no holes here (settled, not walking).
    void Insert(T* member) {
        auto at = std::lower_bound(members.begin(), members.end(), member->GetInstanceID(),
                                   [](const Ref<T>& r, int64_t id) { return r->GetInstanceID() < id; });
        members.emplace(at, member);
    }

    void Settle() {
        if (walking > 0) return;
        // Members freed without leaving (a world torn down in a hurry) read as null too.
        if (holes || std::any_of(members.begin(), members.end(), [](const Ref<T>& r) { return !r; })) {
            std::erase_if(members, [](const Ref<T>& r) { return !r; });
            holes = false;
        }
        if (joining.empty()) return;
        for (const Ref<T>& r : joining)
            if (T* member = r.Get()) Insert(member);
        joining.clear();
    }

    std::vector<Ref<T>> members;  // in creation order
    std::vector<Ref<T>> joining;
    int walking = 0;  // passes under way (a pass may run inside another)
    bool holes = false;
};

} // namespace Engine
