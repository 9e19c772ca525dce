#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Console.h"

namespace Engine::UI {

/// A list of listeners called in the order they were added, such as a
/// button's click. Listeners added or removed while it is being invoked take
/// effect from the next invocation. A listener that throws is reported on the
/// console and the rest still run.
template <class... Args> class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    /// Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners.push_back({nextId, std::move(listener)});
        return nextId++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners.size()); }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = listeners;
        for (const Entry& e : snapshot) {
            try {
                e.listener(args...);
            } catch (const std::exception& ex) {
                Console::Current().LogError(std::string("UI event listener failed: ") + ex.what());
            } catch (...) {
                Console::Current().LogError("UI event listener failed");
            }
        }
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners;
    int nextId = 1;
};

} // namespace Engine::UI
