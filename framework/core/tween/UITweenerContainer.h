#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/tween/Tweener.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR {

/// The named animations of one object ("Show", "Hide", "OnSelect", ...), each
/// a tweener played forward or in reverse. Plays one at a time and holds at
/// most one further request until the current play ends; each request's
/// callback runs at the end of its own play, or never when it is replaced.
class UITweenerContainer : public Engine::Component {
public:
    using Callback = std::function<void()>;

    /// One named entry. Several entries may share a tweener (typically "Show"
    /// forward and "Hide" reverse).
    struct UITweener {
        UITweener() = default;
        UITweener(std::string entryName, Tweener* entryTweener, bool playReverse = false)
            : name(std::move(entryName)), tweener(entryTweener), reverse(playReverse) {}

        std::string name;
        Engine::Ref<Tweener> tweener;
        bool reverse = false;
        /// The callback of the latest request for this entry (not scene data).
        Callback onFinished;

        /// Plays the tweener in this entry's direction.
        void Play(Callback callback);
        /// Snaps to the end of this entry's play: the curve's beginning for a reverse entry.
        void SkipToEnd();
        /// Stops the tweener without callback.
        void Stop();
        bool IsPlaying() const;
    };

    // --- scene data -----------------------------------------------------------
    /// The entries, in order; read once, when the container is created.
    std::vector<UITweener> tweeners;

    /// False when no entry has the name (nothing changes, nothing is logged);
    /// otherwise the request is played now or held until the current play ends.
    bool Play(std::string_view name, Callback callback = {});
    /// Snaps the named entry to the end of its play; the current and held requests stay.
    void SkipToEnd(std::string_view name);
    /// Stops the named entry's tweener without callback.
    void Stop(std::string_view name);
    /// Stops every entry whose tweener plays, without callbacks.
    void StopAll();
    /// The first entry, in entry order, whose tweener is playing; null when none.
    UITweener* GetCurrentPlaying();
    /// The entry of that name; null, with an error logged, when there is none.
    UITweener* operator[](std::string_view name);

    /// The entry whose play the container runs, and the one waiting for it.
    const UITweener* CurrentTweener() const { return currentTweener; }
    const UITweener* BufferedTweener() const { return bufferedTweener; }

protected:
    void OnCreate() override;
    void OnActivated() override;

private:
    UITweener* Find(std::string_view name) const;
    /// Makes the entry current and plays it with the finish handler.
    void Begin(UITweener& entry);
    /// The finish handler of the current play.
    void OnFinished(const UITweener* finished);

    // Entries live here (built at creation), so the map and the current and
    // held requests never point into the scene-data array, which may change.
    std::vector<std::unique_ptr<UITweener>> entries;
    std::map<std::string, UITweener*, std::less<>> tweenerDic;
    UITweener* currentTweener = nullptr;
    UITweener* bufferedTweener = nullptr;
    /// The entry whose finish callback is running now.
    const UITweener* finishing = nullptr;
};

} // namespace ZUNT::VR
