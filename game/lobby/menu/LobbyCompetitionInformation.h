#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

struct MasterEvent;
struct MasterShopItem;
class CompetitionData;

/// One prize of a competition: the medals it takes, the avatar item's name
/// and picture (once loaded), and a check once the player has the medals.
class LobbyCompetitionPrizeListItem : public Engine::Component {
public:
    // --- scene data -------------------------------------------------------------
    Engine::Ref<Engine::UI::Text> medalText;
    Engine::Ref<Engine::UI::Text> itemText;
    Engine::Ref<Engine::UI::Image> itemImage;
    Engine::Ref<Engine::UI::Image> completeCheckImage;
    Engine::Ref<Engine::SceneObject> loadingObject;

    void SetData(const MasterShopItem& masterShopItem);
    void CompleteItem(bool isComplete);
    /// The loaded picture of the item (a cover's or accessory's thumbnail, a flag's sprite).
    void ShowAvatar(int itemId);
};

/// The information panel of one competition: rules, time limit, the player's
/// medals and best score, and the avatar items its medals earn. Cancel closes
/// it once the prize pictures have loaded.
class LobbyCompetitionInformation : public Engine::Component {
public:
    using Callback = std::function<void()>;

    // --- scene data -------------------------------------------------------------
    Engine::Ref<Engine::UI::Text> titleText;
    Engine::Ref<Engine::UI::Text> ownedMedalText;
    Engine::Ref<Engine::UI::Text> bestScoreText;
    Engine::Ref<Engine::UI::Text> competitionDescriptionText;
    Engine::Ref<Engine::UI::Text> limitMinutesText;
    Engine::Ref<Engine::UI::Image> competitionImage;
    std::vector<Engine::Ref<LobbyCompetitionPrizeListItem>> prizeList;

    // --- state ------------------------------------------------------------------
    Callback onCancel;
    std::vector<std::shared_ptr<const MasterShopItem>> shopAvatarList;
    bool isLoading = false;

    /// Hidden until shown.
    void Initialize();
    void Show(Callback cancel, const MasterEvent& masterEvent, const CompetitionData* competitionData,
              std::vector<std::shared_ptr<const MasterShopItem>> shopAvatars);
    void Hide();
    void LoadAvatarItems(std::vector<int> itemIds, Callback onFinished);
    void OnAvatarLoadFinished();

    /// "m:ss" of a time limit in seconds.
    static std::string LimitText(int seconds);
    /// The best score as the panel writes it: points, or the biggest fish's length in centimetres.
    static std::string BestScoreText(const MasterEvent& masterEvent, const CompetitionData* competitionData);

protected:
    void Tick() override;

private:
    Engine::Routine LoadAvatarItemsRoutine(std::vector<int> itemIds, Callback onFinished);
};

} // namespace ZUNT::VR::Morv
