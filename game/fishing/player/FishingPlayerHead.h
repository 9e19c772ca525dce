#pragma once

#include <cstdint>
#include <vector>

#include "game/foundation/records/AvatarSettingsData.h"
#include "game/fishing/player/FishingPlayer.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace Engine::UI {
class Image;
class Text;
}

namespace ZUNT::VR {
class SoundEventContainer;
}

namespace ZUNT::VR::Morv {

class FishingPlayer;
class NetworkedEffectContainer;

/// A player's head as every client shows it: the player's avatar, built on
/// each client from the avatar record in the head's creation data, the level
/// title over it and, for the other players, the player's flag. The owner's
/// copy rides on the real camera; the other copies take the owner's streamed
/// pose (a transform stream on the template).
class FishingPlayerHead : public FishingPlayerPart {
public:
    FishingPlayerHead() { kind = Kind::Head; }

    static constexpr std::string_view EFFECT_BATTLE_WIN_SMALL = "BattleWinSmall";
    static constexpr std::string_view EFFECT_BATTLE_WIN_MEDIUM = "BattleWinMedium";
    static constexpr std::string_view EFFECT_BATTLE_WIN_BIG = "BattleWinBig";
    static constexpr std::string_view EFFECT_BATTLE_LOSE = "BattleLose";

    // --- scene data -------------------------------------------------------------------
    Engine::Ref<NetworkedEffectContainer> effectContainer;
    Engine::Ref<SoundEventContainer> soundEventContainer;
    /// The player's flag, on its own canvas above the head.
    Engine::Ref<Engine::UI::Image> flagImage;
    /// The title of the player's level.
    Engine::Ref<Engine::UI::Text> rankText;

    // --- state ------------------------------------------------------------------------
    /// The avatar step has finished (also when the avatar could not be built: the player goes on without it).
    bool avatarGenerated = false;

    /// The level's title from the level table; an unknown level shows none.
    void SetLevel(int playerLevel);
    /// Loads the avatar's items, builds the avatar under the head, sets the flag and the layer.
    Engine::Routine GenerateAvatar(int id, bool async);
    const std::vector<Color32>& GetHandTintColors() const { return avatarSettings.coverTintColors; }

    void PlayBattleWinSmallEffect();
    void PlayBattleWinMediumEffect();
    void PlayBattleWinBigEffect();
    void PlayBattleLoseEffect();
    void PlayTeleportSpinSE();
    void PlayTeleportFreeSE();

protected:
    void Tick() override;

private:
    void PlayEffect(std::string_view name);
    void PostSound(std::string_view name);
};

} // namespace ZUNT::VR::Morv
