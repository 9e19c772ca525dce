#pragma once

#include <memory>
#include <string_view>

#include "framework/core/effect/EffectContainer.h"
#include "framework/core/tween/ScaleTweener.h"
#include "framework/interaction/ui/UI3DButton.h"
#include "game/lobby/menu/LobbyMapTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

struct MasterEvent;
struct MasterRegion;
class LobbyLocationSelect;
class LobbyLock;
class LobbyMap;
class LobbyLocationSelectRegionButton;

/// One region marker on the globe, with the alone and room events it offers
/// in the morning and in the afternoon (0: none). In a time of day without a
/// fishing ground of its own it disappears; a region the player's level does
/// not open yet shows greyed, and unnamed until it has a ground.
class LobbyMapRegion : public Engine::Component {
public:
    static constexpr std::string_view SECURET_REGION_NAME = "???";
    /// The marker material's texture property.
    static constexpr std::string_view MARKER_TEXTURE_PROPERTY = "_MainTex";

    // --- scene data -------------------------------------------------------------
    int morningSingleEventId = 0;
    int morningMultiEventId = 0;
    int afternoonSingleEventId = 0;
    int afternoonMultiEventId = 0;
    Engine::Ref<Engine::UI::Text> regionNameText;
    Engine::Ref<LobbyLocationSelectRegionButton> regionButton;
    /// Takes no part in choosing the globe's first view or the switch's lock.
    bool isIgnoreFirstView = false;
    Engine::Ref<Engine::Renderer> markerRenderer;
    std::shared_ptr<Engine::Texture> enableTexture;
    std::shared_ptr<Engine::Texture> disableTexture;
    Engine::Color unlockTextColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color lockTextColor{0.4f, 0.4f, 0.4f, 1.0f};

    // --- state ------------------------------------------------------------------
    std::shared_ptr<const MasterRegion> morningMasterRegion;
    std::shared_ptr<const MasterRegion> afternoonMasterRegion;
    std::shared_ptr<const MasterEvent> afternoonMasterEvent;

    std::shared_ptr<const MasterEvent> AfternoonMasterEvent() const { return afternoonMasterEvent; }

    /// Looks its events up and gives its button the globe.
    void Activate(LobbyMap* lobbyMap);
    /// Shows the marker as the time of day offers it.
    void ChangeRegion(LobbyMapTimeZone timeZone);
    void Deactive();

    bool IsMorningEventId(int eventId) const { return IsTimeZoneEventId(eventId, morningSingleEventId, morningMultiEventId); }
    bool IsAfternoonEventId(int eventId) const {
        return IsTimeZoneEventId(eventId, afternoonSingleEventId, afternoonMultiEventId);
    }
    static bool IsTimeZoneEventId(int eventId, int singleEventId, int multiEventId) {
        return eventId == singleEventId || eventId == multiEventId;
    }
    bool IsUnlockMorning() const { return IsUnlockTimeZone(morningSingleEventId, morningMultiEventId); }
    bool IsUnlockAfternoon() const { return IsUnlockTimeZone(afternoonSingleEventId, afternoonMultiEventId); }
    /// The single event when it exists, else the room event, is open to the player's level.
    static bool IsUnlockTimeZone(int singleEventId, int multiEventId);
    /// Whether the event exists and the player's level opens it.
    static bool IsUnlockEvent(int eventId);
};

/// The pressable marker of a region: pointing at it names the region, pulses
/// it and has the guide speak of it; pressing it picks the region's events of
/// the shown time of day.
class LobbyLocationSelectRegionButton : public ZUNT::VR::UI3DButton {
public:
    // --- scene data -------------------------------------------------------------
    Engine::Ref<LobbyLocationSelect> lobbyLocationSelect;
    Engine::Ref<Engine::SceneObject> regionNameObject;
    Engine::Ref<ScaleTweener> makerScaleTweener;
    /// "SelectEffect".
    Engine::Ref<EffectContainer> selectEffects;
    Engine::Ref<LobbyLock> lobbyLock;

    // --- state ------------------------------------------------------------------
    int singleEventId = 0;
    int multiEventId = 0;
    Engine::Ref<LobbyMap> lobbyMap;
    bool isSelected = false;

    void OnSelect(Engine::UI::BaseEventData& eventData) override;
    void OnDeselect(Engine::UI::BaseEventData& eventData) override;
    void OnSubmit(Engine::UI::BaseEventData& eventData) override;
    /// The marker's pulse, again and again while it stays selected.
    void AnimateMaker();
    void Deactive();
};

} // namespace ZUNT::VR::Morv
