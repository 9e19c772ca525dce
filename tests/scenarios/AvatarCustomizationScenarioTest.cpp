#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/interaction/ui/UIManager.h"
#include "game/avatar/AvatarManager.h"
#include "game/avatar/AvatarResourceLoader.h"
#include "game/avatar/AvatarTemplates.h"
#include "game/foundation/MorvConstants.h"
#include "game/foundation/masterdata/MasterAnnotationCollection.h"
#include "game/foundation/userdata/UserData.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/avatar/LobbyUIAvatarCategoryButton.h"
#include "game/lobby/avatar/LobbyUIAvatarCustomization.h"
#include "game/lobby/avatar/LobbyUIAvatarItemButton.h"
#include "game/lobby/avatar/LobbyUIAvatarItemGrid.h"
#include "game/lobby/avatar/LobbyUIAvatarItemSelection.h"
#include "game/lobby/avatar/LobbyUIAvatarTintPanel.h"
#include "game/lobby/menu/LobbyModelObjectButton.h"
#include "game/lobby/options/LobbyAnnotationWindow.h"
#include "game/lobby/rooms/MyRoomSelect.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/vr/InputScript.h"
#include "platform/vr/VrService.h"
#include "tests/game/lobby/LobbyTestSupport.h"
#include "tests/game/lobby/avatar/TintBarDrag.h"
#include "tests/scenarios/ScenarioPointer.h"

// In the own room the shipped controller, scripted, reads the room's
// first-visit hint, presses the avatar, gives it another head item and
// changes its cover colour by dragging a slider bar, and backs out with the app button;
// the screen's close saves the avatar, and a second world builds the avatar a
// room member would publish from that save and sees the same head and colour.

namespace {

using namespace ZUNT::VR;
using namespace ZUNT::VR::Morv;
using S = LobbyStateMachine::LobbyState;
using Category = LobbyUIAvatarItemSelection::CustomizationCategory;

constexpr int NEW_HAIR = 140002;

class AvatarCustomizationScenario : public LobbyTest::LobbyFixture {
protected:
    void Click(const Engine::SceneObject& object) { ScenarioPointer::PointAndClick(world, object); }
    /// The app button: the controller's way back.
    void Back() {
        auto script = Platform::InputScript::Parse(R"({ "events": [ {"t": 0.05, "action": "tap", "button": "app"} ] })", "back",
                                                   world.console);
        ASSERT_NE(script, nullptr);
        Platform::VrService::Of(world).PlayScript(script);
        world.RunFrames(90);
        world.MakeCurrent();
    }
    UIGroup* Front() { return UIManager::Instance()->ActiveGroup(); }
    AvatarSettingsData Saved() {
        return UserData::CreateFromJson(world.Store().GetString(std::string(UserDataManager::USER_DATA_KEY))).Player().AvatarSettings();
    }
};

TEST_F(AvatarCustomizationScenario, TheControllerChangesTheHeadAndTheCoverColourBySliderAndAnotherWorldSeesTheSavedAvatar) {
    world.MakeCurrent();
    PlayerData& player = UserDataManager::Instance()->Player();
    player.SetTutorialStep(MorvConstants::TUTORIAL_FINISH);
    Statics().DefaultMenuState = S::MyRoomSelect;
    ASSERT_TRUE(EnterLobby());
    ASSERT_TRUE(FadeIn());
    world.RunFrames(60);
    world.MakeCurrent();
    LobbyUIManager& ui = *LobbyUIManager::Instance();

    // The room's hint, page by page, then the avatar itself.
    ASSERT_EQ(Front(), ui.annotationWindow.Get());
    for (size_t page = 0; page < MasterAnnotationCollection::GetList(5).size(); ++page)
        Click(*ui.annotationWindow->defaultSelectedObject.Get());
    ASSERT_EQ(Front(), ui.myRoomSelect.Get());
    Click(ui.myRoomSelect->avatarButton->Owner());
    ASSERT_EQ(State(), S::AvatarCustomization);
    LobbyUIAvatarItemSelection& panel = *ui.avatarCustomization->itemSelection;
    ASSERT_EQ(Front(), &panel);

    // The hair category and a new hair.
    auto category = [&](Category c) -> const Engine::SceneObject& {
        for (const auto& b : panel.categoryButtons)
            if (b->category == c) return b->Owner();
        return panel.Owner();
    };
    Click(category(Category::FaceHair));
    const LobbyUIAvatarItemButton* hair = nullptr;
    for (int i = 0; i < panel.itemGrid->ButtonCount(); ++i)
        if (panel.itemGrid->ItemButton(i)->ItemId() == NEW_HAIR) hair = panel.itemGrid->ItemButton(i);
    ASSERT_TRUE(hair) << "the new hair is on the first hair page";
    Click(hair->Owner());
    Avatar& own = *AvatarManager::Instance()->CurrentUserAvatar();
    EXPECT_EQ(own.Parts().faceHairId, NEW_HAIR);
    EXPECT_TRUE(hair->SelectedShown());

    // The cover's first tint slot by slider: the laser drags the green bar a fifth of its length.
    Click(category(Category::Cover));
    Click(panel.tintButton->Owner());
    LobbyUIAvatarTintPanel& tint = *ui.avatarCustomization->tintSelection;
    ASSERT_EQ(Front(), &tint);
    const Color32 start = own.Parts().coverTintColors[0];
    Click(*world.FindObject("TintButton" + std::to_string(tint.cellImages.size() - 1)));
    ASSERT_TRUE(tint.SlidersOpen());
    const bool up = start.g < 51;
    AvatarScreenTest::DragBar(world, *tint.sliderBars[1], 0.5f, up ? 0.7f : 0.3f);
    Color32 wanted = start;
    wanted.g = static_cast<std::uint8_t>(up ? start.g + 51 : start.g - 51);
    EXPECT_EQ(own.Parts().coverTintColors[0], wanted);
    EXPECT_EQ(tint.valueTexts[1]->text, std::to_string(wanted.g)) << "the slider shows its value";

    // Back out: the sliders, the tint window, the screen (which saves).
    Back();
    EXPECT_FALSE(tint.SlidersOpen());
    Back();
    ASSERT_EQ(Front(), &panel);
    Back();
    ASSERT_TRUE(RunUntil([this] { return State() == S::MyRoomSelect; }, 300));
    const AvatarSettingsData saved = Saved();
    EXPECT_EQ(saved.faceHairId, NEW_HAIR);
    ASSERT_FALSE(saved.coverTintColors.empty());
    EXPECT_EQ(saved.coverTintColors[0], wanted);
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();

    // A second world builds the avatar a room member would publish from that save.
    const std::string published = saved.ToJSON();
    Engine::World other;
    other.MakeCurrent();
    AvatarTemplates::Register(other);
    const AvatarSettingsData read = AvatarManager::ReadPeerAvatarSettings(published);
    const auto ids = read.ItemIds();
    AvatarResourceLoader::Instance()->Load(std::vector<int>(ids.begin(), ids.end()), false, ResourceLoader::ResourceLoadType::Temporary);
    Avatar* seen = AvatarManager::Instance()->GenerateAvatar(2, read);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->Parts().faceHairId, NEW_HAIR);
    ASSERT_FALSE(seen->View()->CoverTintColors().empty());
    EXPECT_EQ(seen->View()->CoverTintColors()[0], wanted) << "the other player sees the new cover colour";
    world.MakeCurrent();
}

} // namespace
