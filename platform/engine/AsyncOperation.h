#pragma once

#include <functional>
#include <memory>

namespace Engine {

class Asset;

/// Progress of background work (a scene load, a resource load). Polled by
/// routines; completion callbacks run on the main thread in the frame it ends.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    bool IsDone() const { return done; }
    /// 0..1; a scene load holds at 0.9 while its activation is held.
    float Progress() const { return progress; }
    bool allowSceneActivation = true;
    /// Called once when the operation completes.
    std::function<void(AsyncOperation&)> completed;

    void Complete() {
        if (done) return;
        done = true;
        progress = 1.0f;
        if (auto callback = std::move(completed)) callback(*this);
    }
    void SetProgress(float value) { progress = value; }

private:
    bool done = false;
    float progress = 0.0f;
};

/// A background resource load; `asset` is set (or stays null for a missing path) when done.
class ResourceRequest : public AsyncOperation {
public:
    std::shared_ptr<Asset> asset;
};

} // namespace Engine
