#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/core/camera/Billboard.h"
#include "framework/core/sound/SoundEventContainer.h"
#include "game/guidance/windows/FishingUIWindow.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace Engine {
class Texture;
}

namespace ZUNT::VR::Morv {

class FishingPlayer;

/// One place of the ranking board: the player's picture, name, score with its
/// unit, and a label in the player's seat colour.
class FishingCeremonyRankingBoardColumn : public Engine::Component {
public:
    /// The label colour that marks the local player.
    static inline const Engine::Color SELF_COLOR{1.0f, 0.776f, 0.0f, 1.0f};
    static constexpr std::string_view POINT_UNIT = "pt";
    static constexpr std::string_view LENGTH_UNIT = "cm";

    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::UI::RawImage> avatarImage;
    Engine::Ref<Engine::UI::Text> playerNameText;
    Engine::Ref<Engine::UI::Text> scoreText;
    Engine::Ref<Engine::UI::Text> scoreUnitText;
    Engine::Ref<Engine::UI::Image> labelImage;

    /// The label's colour as placed in the scene.
    Engine::Color baseColor{1.0f, 1.0f, 1.0f, 1.0f};

    void Show();
    void Hide();
    void SetPlayerName(const std::string& name);
    /// A whole number of points, unit "pt".
    void SetPointScore(int score);
    /// Centimetres with two decimals and grouped thousands, unit "cm".
    void SetLengthScore(float score);
    void SetAvatarImage(std::shared_ptr<Engine::Texture> texture);
    void SetBoardColor(const Engine::Color& color);
    void SetSelf(bool isSelf);

protected:
    void OnCreate() override;

private:
    /// The label's scene colour, read once before anything recolours it.
    void TakeBaseColor();
    bool baseColorTaken = false;
};

/// The competition's ranking board: stands in the stage through the match
/// (turned to the camera) and on the podium at the ceremony. One column per
/// place, filled from each player's rank, name, score and avatar snapshot.
class FishingCeremonyRankingBoard : public FishingUIWindow {
public:
    static constexpr std::string_view SHOW_SOUND = "Show";

    // --- scene data -----------------------------------------------------------
    Engine::Ref<SoundEventContainer> soundEventContainer;
    Engine::Ref<Billboard> billboard;
    /// The label colour of each seat index.
    std::vector<Engine::Color> cellBoardColorList;
    /// The board's ranking part.
    Engine::Ref<Engine::SceneObject> rankingObject;
    /// One column per place (index place − 1).
    std::vector<Engine::Ref<FishingCeremonyRankingBoardColumn>> columns;

    void Initialize() override;
    void HideAllElement();
    void CanBillboard(bool canBillboard);
    void ShowRankingObject();
    void HideRankingObject();
    /// Fills and shows the column of the player's rank; a rank without a column shows nothing (one error).
    void SetData(const FishingPlayer& player);
    /// The first show tweener ends at, and the first hide tweener starts from, that scale.
    void SetScale(const Engine::Vector3& scale);
    void PlayShowSound();
};

} // namespace ZUNT::VR::Morv
