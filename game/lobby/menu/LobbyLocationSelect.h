#pragma once

#include <functional>
#include <memory>

#include "framework/core/tween/PositionTweener.h"
#include "framework/core/tween/RotationTweener.h"
#include "framework/interaction/ui/UI3DGroup.h"
#include "game/lobby/menu/LobbyMapTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR::Morv {

struct MasterEvent;
class LobbyMap;

/// The window of the globe held up in front of the player: its markers pick
/// a region's events of the shown time of day, its entry the competitions;
/// cancel puts the globe back into the counter. Every report is preceded by
/// one of changed saved data when the lift recorded an unlock.
class LobbyLocationSelect : public ZUNT::VR::UI3DGroup {
public:
    using Callback = std::function<void()>;
    using SelectEventCallback = std::function<void(int singleEventId, int multiEventId, LobbyMapTimeZone timeZone)>;
    using LockedTimeZoneCallback = std::function<void(std::shared_ptr<const MasterEvent>)>;

    // --- scene data -------------------------------------------------------------
    Engine::Ref<LobbyMap> map;
    /// The globe's place in the counter.
    Engine::Ref<Engine::Transform> counterMapPositionObject;
    /// The globe settling into the counter.
    Engine::Ref<PositionTweener> counterMapPositionTweener;
    Engine::Ref<RotationTweener> counterMapRotationTweener;
    /// The globe's place in front of the player.
    Engine::Ref<Engine::Transform> mapSelectMapTransform;

    // --- set by the lobby UI manager -------------------------------------------
    SelectEventCallback onSelectEvent;
    Callback onSubmitCompetition;
    Callback onCancel;
    Callback onChangeUserData;
    bool isBack = false;
    LockedTimeZoneCallback onSubmitLockTimeZone;

    /// Lifts the globe (or, coming back from a window opened from it, takes it up at once).
    void Show() override;
    /// The globe stays where it stands, in the counter's keeping.
    void Hide() override;
    /// Puts the globe down; the cancel is reported once it is in the counter.
    void OnCancelPressed() override;
    /// A marker was pressed.
    void SelectEvent(int singleEventId, int multiEventId);
    void OnChangeUserData();
    /// The competition entry on the globe was pressed.
    void OnSubmitCompetition();
    /// The afternoon is not open yet: the event whose level opens it first.
    void OnSubmitLockTimeZone(std::shared_ptr<const MasterEvent> firstAfternoonMasterEvent);
    void ChangeMapTypeController();
    void ChangeMapTypeDecoration();

protected:
    /// The window's own controls and those of its globe: the region markers, the switches, the competition entry.
    void OnAwake() override;

private:
    void OnFinishDropOffMap();
};

} // namespace ZUNT::VR::Morv
