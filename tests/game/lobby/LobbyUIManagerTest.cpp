// Each Show/Hide pair of the lobby UI manager by table: whether the window
// stacks on the one below and whether hiding it returns there, whatever flag
// the caller passes where the pair fixes it, and the completion callbacks.

#include "game/lobby/LobbyUIManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/interaction/ui/UI3DGroup.h"
#include "framework/interaction/ui/UIManager.h"
#include "game/foundation/masterdata/MasterAnnotationCollection.h"
#include "game/lobby/options/LobbyAnnotationWindow.h"
#include "game/lobby/menu/LobbyAquariumLocationSelectUI.h"
#include "game/lobby/options/LobbyContact.h"
#include "game/lobby/options/LobbyLanguageSetting.h"
#include "game/lobby/options/LobbyNotice.h"
#include "game/lobby/options/LobbyUIHelp.h"
#include "game/foundation/masterdata/MasterRegionCollection.h"
#include "game/lobby/rooms/LobbyRoomDetail.h"
#include "game/lobby/rooms/LobbyRoomDetailAvatar.h"
#include "game/lobby/rooms/LobbyRoomDetailGround.h"
#include "game/lobby/rooms/LobbyRoomIdWindows.h"
#include "game/lobby/rooms/LobbyRoomSelect.h"
#include "tests/game/lobby/LobbyTestSupport.h"

using namespace ZUNT::VR;
using namespace ZUNT::VR::Morv;

namespace {

using Callback = std::function<void()>;

// One window of the lobby with the calls that show and hide it and the rules expected of them. All
// entries have the same call shape, so one test can drive them all; an entry whose method lacks a
// flag or a callback leaves that argument unused.
struct Pair {
    const char* name;
    std::function<void(LobbyUIManager&, bool additive, Callback onShown)> show;
    std::function<void(LobbyUIManager&, bool returnToPrevious, Callback onHidden)> hide;
    // Asked for after the show, and as the common base class, so windows of different types can be
    // compared with the active group.
    std::function<UIGroup*(LobbyUIManager&)> window;
    /// Set where the pair fixes the mode whatever the caller passes.
    std::optional<bool> alwaysAdditive;
    // Empty means that the caller's flag decides. A value here does not bring the window below
    // back by itself: that also takes an additive show.
    std::optional<bool> alwaysReturns;
    // False where the entry does not hand the callback on. The test then expects its flag to stay
    // unset, so this has to agree with the entry's show function.
    bool reportsShown;
    bool reportsHidden;
};

// Covers the mixtures of fixed and free modes: the notice leaves both to the caller, the loading
// window always stacks but lets the caller choose the return, and the options always replace and
// never return.
const Pair PAIRS[] = {
    {"notice",
     [](LobbyUIManager& ui, bool additive, Callback) { ui.ShowNotice(additive, {}, NoticeWindow::NoticeType::Credit); },
     [](LobbyUIManager& ui, bool back, Callback done) { ui.HideNotice(std::move(done), back); },
     [](LobbyUIManager& ui) -> UIGroup* { return ui.notice.Get(); }, std::nullopt, std::nullopt, false, true},
    {"annotation",
     [](LobbyUIManager& ui, bool additive, Callback) {
         // The list comes from the master data, so the window is shown with real entries and not
         // with an empty list.
         ui.ShowAnnotationWindow(additive, MasterAnnotationCollection::GetList(1), {});
     },
     [](LobbyUIManager& ui, bool, Callback done) { ui.HideAnnotationWindow(std::move(done)); },
     [](LobbyUIManager& ui) -> UIGroup* { return ui.annotationWindow.Get(); }, std::nullopt, true, false, true},
    {"contact", [](LobbyUIManager& ui, bool additive, Callback) { ui.ShowContactWindow(additive, {}, 1234); },
     [](LobbyUIManager& ui, bool, Callback done) { ui.HideContactWindow(std::move(done)); },
     [](LobbyUIManager& ui) -> UIGroup* { return ui.contact.Get(); }, std::nullopt, true, false, true},
    {"help", [](LobbyUIManager& ui, bool additive, Callback) { ui.ShowHelp(additive); },
     [](LobbyUIManager& ui, bool, Callback) { ui.HideHelp(); },
     [](LobbyUIManager& ui) -> UIGroup* { return ui.help.Get(); }, std::nullopt, true, false, false},
    {"loading", [](LobbyUIManager& ui, bool, Callback done) { ui.ShowLoadingWindow(std::move(done)); },
     [](LobbyUIManager& ui, bool back, Callback done) { ui.HideLoadingWindow(std::move(done), back); },
     [](LobbyUIManager& ui) -> UIGroup* { return ui.loadingWindow.Get(); }, true, std::nullopt, true, true},
    {"options", [](LobbyUIManager& ui, bool, Callback) { ui.ShowOptionSetting({}, 10, "0", "1.0.0", 50, 50, 50, 100); },
     [](LobbyUIManager& ui, bool, Callback done) { ui.HideOptionSetting(std::move(done)); },
     [](LobbyUIManager& ui) -> UIGroup* { return ui.optionSetting.Get(); }, false, false, false, true},
    {"language", [](LobbyUIManager& ui, bool, Callback) { ui.ShowLanguageSetting({}, {}, 10); },
     [](LobbyUIManager& ui, bool back, Callback done) { ui.HideLanguageSetting(std::move(done), back); },
     [](LobbyUIManager& ui) -> UIGroup* { return ui.languageSetting.Get(); }, true, std::nullopt, false, true},
    {"aquarium doors",
     [](LobbyUIManager& ui, bool, Callback done) { ui.ShowAquariumLocationSelect({}, {}, {}, {}, std::move(done)); },
     [](LobbyUIManager& ui, bool, Callback) { ui.HideAquariumLocationSelect(); },
     [](LobbyUIManager& ui) -> UIGroup* { return ui.aquariumLocationSelect.Get(); }, false, false, true, false},
    {"room detail", [](LobbyUIManager& ui, bool, Callback done) { ui.ShowRoomDetail({}, {}, {}, nullptr, std::move(done)); },
     [](LobbyUIManager& ui, bool, Callback done) { ui.HideRoomDetail(std::move(done)); },
     [](LobbyUIManager& ui) -> UIGroup* { return ui.roomDetail.Get(); }, false, false, true, true},
    {"room list", [](LobbyUIManager& ui, bool, Callback) { ui.ShowRoomSelect({}, {}, {}, {}); },
     [](LobbyUIManager& ui, bool, Callback) { ui.HideRoomSelect(); },
     [](LobbyUIManager& ui) -> UIGroup* { return ui.roomSelect.Get(); }, false, false, false, false},
    {"room id", [](LobbyUIManager& ui, bool, Callback) { ui.ShowConfirmRoomId("123456", {}, {}, {}, {}); },
     [](LobbyUIManager& ui, bool, Callback done) { ui.HideConfirmRoomId(std::move(done)); },
     [](LobbyUIManager& ui) -> UIGroup* { return ui.confirmRoomId.Get(); }, false, false, false, true},
    {"room id keypad", [](LobbyUIManager& ui, bool, Callback) { ui.ShowEditId("", {}, {}); },
     [](LobbyUIManager& ui, bool, Callback) { ui.HideEditId(); },
     [](LobbyUIManager& ui) -> UIGroup* { return ui.editRoomId.Get(); }, false, false, false, false},
};

// Works on the windows of the real lobby scene, with one plain group of its own underneath to show
// what each call does to the window below.
class LobbyUIManagerRules : public LobbyTest::LobbyFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnterLobby());
        // The arrival has to be over first, so that its fade does not overlap with the windows the
        // tests open.
        ASSERT_TRUE(FadeIn());
        world.MakeCurrent();
        Engine::SceneObject* object = world.CreateObject("Underneath");
        // A group that the lobby knows nothing about, so whatever happens to it comes from the
        // rules of showing and hiding.
        base = object->AddComponent<UI3DGroup>();
    }
    UIManager& Groups() { return *UIManager::Instance(); }
    LobbyUIManager& Lobby() { return *LobbyUIManager::Instance(); }
    // Long enough for a show or hide to finish and call back. The world is made current again
    // afterwards because the next lookup of a manager depends on it.
    void Settle() { world.RunFrames(45); world.MakeCurrent(); }

    Engine::Ref<UI3DGroup> base;
};

// Each of the 12 pairs runs with both values of both flags, 48 passes in all. A flag that the pair
// fixes must make no difference, and passing both values is what proves it.
TEST_F(LobbyUIManagerRules, EachPairStacksAndReturnsAsItsRuleSays) {
    for (const Pair& pair : PAIRS) {
        for (bool additive : {false, true}) {
            for (bool back : {false, true}) {
                SCOPED_TRACE(std::string(pair.name) + (additive ? " additive" : " replacing") + (back ? ", returning" : ", not returning"));
                // Each pass starts from the same picture, with only the base group open, whatever
                // the last pass left in front.
                Groups().HideAllGroups();
                Settle();
                Groups().ShowGroup(base.Get());
                Settle();
                // Stops the test here if the starting point is wrong, since every check after it
                // compares with the base group.
                ASSERT_EQ(Groups().ActiveGroup(), base.Get());

                // Local to one pass and written by the callbacks, so a callback from an earlier
                // pass cannot set them.
                bool shown = false, hidden = false;
                pair.show(Lobby(), additive, [&shown] { shown = true; });
                Settle();
                UIGroup* window = pair.window(Lobby());
                ASSERT_NE(window, nullptr);
                EXPECT_EQ(Groups().ActiveGroup(), window);
                // The pair's fixed rule wins; only without one does the flag that was passed
                // count. For the loading window this is true even in the replacing passes.
                const bool stacked = pair.alwaysAdditive.value_or(additive);
                EXPECT_EQ(base->Owner().ActiveSelf(), stacked) << "the window below stays visible only under an additive show";
                // Compared for equality, so it fails both when an expected callback is missing and
                // when an unexpected one arrives.
                EXPECT_EQ(shown, pair.reportsShown);

                pair.hide(Lobby(), back, [&hidden] { hidden = true; });
                Settle();
                const bool returns = pair.alwaysReturns.value_or(back);
                // The base group comes back only if it was stacked under the window and the hide
                // returns. The notice shown additively and hidden with a return gives the base
                // group; shown as a replacement it gives null even when a return is asked for.
                EXPECT_EQ(Groups().ActiveGroup(), stacked && returns ? static_cast<UIGroup*>(base.Get()) : nullptr);
                // Being out of front is not enough; the window's object itself has to be switched
                // off.
                EXPECT_FALSE(window->Owner().ActiveSelf());
                EXPECT_EQ(hidden, pair.reportsHidden);
            }
        }
    }
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

TEST_F(LobbyUIManagerRules, TheLoadingWindowAndTheRoomDetailAreKnownWhileInFront) {
    EXPECT_FALSE(Lobby().IsActiveLoadingWindow());
    EXPECT_FALSE(Lobby().IsActiveRoomDetail());
    // Opened first, because it replaces what is in front, while the loading window stacks on top
    // of it.
    Lobby().ShowRoomDetail({}, {}, {}, nullptr, {});
    Settle();
    EXPECT_TRUE(Lobby().IsActiveRoomDetail());
    Lobby().ShowLoadingWindow({});
    Settle();
    EXPECT_TRUE(Lobby().IsActiveLoadingWindow());
    // Active means in front, not merely visible: the additive loading window leaves the room
    // detail showing underneath.
    EXPECT_FALSE(Lobby().IsActiveRoomDetail()) << "the loading window stands in front of it";
    // Asked to return, so the room detail moves to the front again without being shown a second
    // time.
    Lobby().HideLoadingWindow({}, true);
    Settle();
    EXPECT_FALSE(Lobby().IsActiveLoadingWindow());
    EXPECT_TRUE(Lobby().IsActiveRoomDetail());
}

TEST_F(LobbyUIManagerRules, TheRoomDetailOpensOnTheGroundOfTheRegionWaitingForTheRoomWithSixEmptyStands) {
    // Only 2 selects the second ground; 1 and 0 both have to end on the first, so 0 covers the
    // fallback.
    for (const int serviceType : {1, 2, 0}) {
        SCOPED_TRACE(serviceType);
        // Passed by address and declared inside the loop, so it outlives the window's use of it:
        // the pass hides the room detail and settles before the region goes away.
        MasterRegion region;
        region.serviceType = serviceType;
        Lobby().ShowRoomDetail({}, {}, {}, &region, {});
        Settle();
        LobbyRoomDetail& detail = *Lobby().roomDetail;
        // The expected index: service type 2 gives ground 1, while 1 and 0 give ground 0.
        const int ground = serviceType == 2 ? 1 : 0;
        EXPECT_EQ(detail.UseGroundIndex(), ground) << "the sea stands on the sea ground";
        // Exactly two, which the lines below rely on when they reach the other ground as 1 -
        // ground.
        ASSERT_EQ(detail.groundList.size(), 2u);
        EXPECT_TRUE(detail.groundList[static_cast<size_t>(ground)]->Owner().ActiveSelf());
        EXPECT_FALSE(detail.groundList[static_cast<size_t>(1 - ground)]->Owner().ActiveSelf());
        // As many stands as avatar slots, so each possible member has a place on the chosen
        // ground.
        EXPECT_EQ(detail.UsedGround()->playerStandList.size(), 6u);
        ASSERT_EQ(detail.playerAvatarList.size(), 6u);
        // The slots exist from the start and are only switched off, so an empty room is told by
        // inactive objects and not by a short list.
        for (const auto& slot : detail.playerAvatarList) EXPECT_FALSE(slot->Owner().ActiveSelf()) << "nobody there yet";
        EXPECT_FALSE(detail.leaveButton->ActiveSelf()) << "no leaving before the room is joined";
        EXPECT_TRUE(detail.playerWaitText->ActiveSelf());
        // Closed before the next region, so each pass opens the window afresh and has to choose
        // its ground again.
        Lobby().HideRoomDetail({});
        Settle();
    }
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

} // namespace
