// The fish encyclopedia as the player reads it: every species of the fish
// table spread by spread, silhouettes for the ones never caught, a new badge
// shown once and saved when the book closes, the detail of a caught species
// with its neighbours, and the turning model.

#include "game/lobby/dictionary/DictionaryDetail.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/interaction/ui/UIManager.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "game/foundation/records/FishInfo.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyResourceLoader.h"
#include "game/lobby/LobbyUIManager.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/game/lobby/LobbyTestSupport.h"

using namespace ZUNT::VR;
using namespace ZUNT::VR::Morv;
using S = LobbyStateMachine::LobbyState;
using D = DictionaryDetail;

namespace {

// The tests enter the book through the lobby's state machine, then call its button handlers and
// read its pages, texts and state. A handler that is accepted starts an animation, so Settle comes
// between the call and the checks; a refused one is recognised by no animation having started.
// Catches are added before Open, so the book opens on them. The two constants have to match the
// fish table and the page layout: 26 species fill one spread of 18 and leave 8 for the second.
constexpr int SPECIES = 26;
constexpr int PER_SPREAD = 18;

class Encyclopedia : public LobbyTest::LobbyFixture {
protected:
    PlayerData& Player() { return UserDataManager::Instance()->Player(); }
    DictionaryDetail& Book() { return *LobbyUIManager::Instance()->dictionaryDetail; }
    // The default scales of 0.5 stay clear of the values 0.1 and 0.9 at which the detail test
    // expects a crown, so only a test that passes its own values asks for one.
    void Catch(int species, float length = 0.5f, float weight = 0.5f) {
        world.MakeCurrent();
        Player().AddFishData(FishInfo(species, 1, length, weight, std::nullopt), 101);
    }
    /// The lobby, then the encyclopedia opened from the own room, until the book has opened.
    void Open() {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test's
        // later lines still run after a failed opening.
        ASSERT_TRUE(EnterLobby());
        ASSERT_TRUE(FadeIn());
        world.MakeCurrent();
        LobbyManager::Instance()->StateMachine()->ChangeState(S::DictionaryDetail);
        // Both conditions are needed: a book that has not been shown yet is not animating either,
        // and would pass for an open one.
        ASSERT_GT(RunUntil([this] { return !Book().IsAnimating() && Book().Owner().ActiveSelf(); }, 600), 0);
        world.MakeCurrent();
    }
    /// Until the book's current animation has ended.
    void Settle() {
        ASSERT_GT(RunUntil([this] { return !Book().IsAnimating(); }, 600), 0);
        world.MakeCurrent();
    }
    /// The shown cells of the spread, in order.
    std::vector<DictionaryFish*> Cells() {
        // Unset or inactive pages and cells are skipped, so the size of the result is the number
        // of species on view: 18 on the first spread, 8 on the last.
        std::vector<DictionaryFish*> cells;
        for (const auto& page : Book().fishTableList)
            if (page && page->Owner().ActiveSelf())
                for (const auto& cell : page->fishList)
                    if (cell && cell->Owner().ActiveSelf()) cells.push_back(cell.Get());
        return cells;
    }
    // Null when the species is not on the spread now shown. The search goes by what the cells hold
    // at the moment, so it is repeated after paging instead of keeping an old pointer.
    DictionaryFish* CellOf(int species) {
        for (DictionaryFish* cell : Cells())
            if (cell->masterFish && cell->masterFish->id == species) return cell;
        return nullptr;
    }
    // An unset reference counts as not shown, so a check that something is hidden also passes when
    // the object was never wired.
    static bool Shown(const Engine::Ref<Engine::UI::Image>& image) { return image && image->Owner().ActiveSelf(); }
    static bool Shown(const Engine::Ref<Engine::SceneObject>& object) { return object && object->ActiveSelf(); }
};

TEST_F(Encyclopedia, WithNothingCaughtEveryCellIsASilhouetteThatOpensNothing) {
    Open();
    const std::vector<DictionaryFish*> cells = Cells();
    ASSERT_EQ(cells.size(), static_cast<size_t>(PER_SPREAD));
    for (DictionaryFish* cell : cells) {
        EXPECT_FALSE(cell->hasFish);
        EXPECT_TRUE(Shown(cell->questionImage));
        EXPECT_EQ(cell->fishImage->color, Engine::Color(0.0f, 0.0f, 0.0f, 1.0f)) << "a black silhouette";
        for (const auto& star : cell->starImages) EXPECT_FALSE(Shown(star));
    }
    // Called directly on the cell, so it is the cell or the book that must refuse, not a disabled
    // button.
    cells.front()->ShowDetail();
    EXPECT_EQ(Book().currentState, D::DetailState::ShowList);
    EXPECT_FALSE(Book().IsAnimating()) << "a click on an uncaught species does nothing";
    EXPECT_EQ(Book().currentFishCountText->text, "0");
    EXPECT_EQ(Book().maxFishCountText->text, std::to_string(SPECIES));
    EXPECT_EQ(Book().currentFishGradeCountText->text, "0");
    // Four grades can be reached for each species, so the total is 4 * 26 = 104.
    EXPECT_EQ(Book().maxFishGradeCountText->text, std::to_string(4 * SPECIES));
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

TEST_F(Encyclopedia, PagingStopsAtBothEndsOfTheTable) {
    Open();
    EXPECT_FALSE(Shown(Book().previousButtonObject));
    EXPECT_TRUE(Shown(Book().nextButtonObject));
    // The button is hidden here, yet its handler is called anyway: the limit has to hold in the
    // handler too. No Settle follows, as nothing may have started.
    Book().OnSubmitPrevious();
    EXPECT_FALSE(Book().IsAnimating()) << "nothing before the first spread";

    Book().OnSubmitNext();
    Settle();
    EXPECT_EQ(Book().currentPageIndex, 1);
    const std::vector<DictionaryFish*> cells = Cells();
    ASSERT_EQ(cells.size(), static_cast<size_t>(SPECIES - PER_SPREAD)) << "the last spread holds the rest";
    // Indices start at 0, so entry 18 of the table is the nineteenth species and the first one
    // after a full spread.
    EXPECT_EQ(cells.front()->masterFish->id, (*MasterFishCollection::GetAllList())[PER_SPREAD]->id);
    EXPECT_TRUE(Shown(Book().previousButtonObject));
    EXPECT_FALSE(Shown(Book().nextButtonObject));
    Book().OnSubmitNext();
    EXPECT_FALSE(Book().IsAnimating()) << "nothing after the last spread";
    EXPECT_EQ(Book().currentPageIndex, 1);

    Book().OnSubmitPrevious();
    Settle();
    EXPECT_EQ(Book().currentPageIndex, 0);
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

TEST_F(Encyclopedia, ACaughtSpeciesShowsItsStarsAndItsNewBadgeOnceWhichTheCloseSaves) {
    Catch(3, 0.97f);
    Open();
    DictionaryFish* caught = CellOf(3);
    ASSERT_NE(caught, nullptr);
    EXPECT_TRUE(caught->hasFish);
    EXPECT_FALSE(Shown(caught->questionImage));
    EXPECT_TRUE(Shown(caught->newImage));
    const auto on = LobbyResourceLoader::Instance()->GetUISprite(LobbyResourceLoader::LOBBY_STAR_ON);
    // Without this check, stars with no sprite would compare equal to a sprite that failed to
    // load.
    ASSERT_NE(on, nullptr);
    for (const auto& star : caught->starImages) EXPECT_EQ(star->sprite, on) << "a top-grade catch: four stars";
    EXPECT_FALSE(CellOf(4)->hasFish) << "a species never caught";
    EXPECT_EQ(Book().currentFishCountText->text, "1");

    // Away and back: the badge is gone.
    Book().OnSubmitNext();
    Settle();
    Book().OnSubmitPrevious();
    Settle();
    EXPECT_FALSE(Shown(CellOf(3)->newImage));

    // Closing saves it; the state goes back to the own room.
    Book().OnCancelPressed();
    // The closing animation has to end before the lobby state and the stored record are read.
    Settle();
    EXPECT_NE(LobbyManager::Instance()->StateMachine()->CurrentStateValue(), S::DictionaryDetail);
    // The text is read back from the store and parsed, so the check covers what was written and
    // not just the record in memory.
    const auto saved = nlohmann::json::parse(world.Store().GetString(std::string(UserDataManager::USER_DATA_KEY)));
    // Stays false when species 3 is missing from the saved list, so a lost record fails the test
    // as well.
    bool shown = false;
    for (const auto& record : saved["player"]["fishList"])
        if (record["id"] == 3) shown = record["isShownDictionary"];
    EXPECT_TRUE(shown);
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

TEST_F(Encyclopedia, TheDetailWalksTheCaughtSpeciesAndTheModelOpensAndCloses) {
    // Species 2 sits exactly on both limits, a length of 0.1 and a weight of 0.9, to show that the
    // limits themselves count. Species 5 keeps the middle values and serves as the only neighbour.
    Catch(2, 0.1f, 0.9f);
    Catch(5);
    Open();
    CellOf(2)->ShowDetail();
    Settle();
    ASSERT_EQ(Book().currentState, D::DetailState::ShowFishDetail);
    EXPECT_EQ(Book().dictionaryFishDetailLeftPage->fishNumberText->text, "No.2");
    EXPECT_EQ(Book().dictionaryFishDetailLeftPage->fishNameText->text, MasterFishCollection::Get(2)->name.ToString());
    const DictionaryFishDetailRightPage& right = *Book().dictionaryFishDetailRightPage;
    EXPECT_TRUE(Shown(right.minSizeCrown)) << "a length scale of exactly 0.1";
    EXPECT_TRUE(Shown(right.maxWeightCrown)) << "a weight scale of exactly 0.9";
    EXPECT_FALSE(Shown(right.maxSizeCrown));
    EXPECT_EQ(right.numberOfFish->text, "1");
    EXPECT_FALSE(Shown(Book().previousButtonObject)) << "the first caught species";
    EXPECT_TRUE(Shown(Book().nextButtonObject));

    // From 2 the book goes straight to 5, because 3 and 4 were never caught. With only two caught
    // species, 5 is also the last, so the buttons swap.
    Book().OnSubmitNext();
    Settle();
    EXPECT_EQ(Book().selectFishId, 5) << "the next caught species, skipping those never caught";
    EXPECT_TRUE(Shown(Book().previousButtonObject));
    EXPECT_FALSE(Shown(Book().nextButtonObject));
    Book().OnSubmitNext();
    EXPECT_FALSE(Book().IsAnimating()) << "nothing after the last caught species";

    Book().OnSubmitGlass();
    Settle();
    ASSERT_EQ(Book().currentState, D::DetailState::ShowFish3DModel);
    ASSERT_TRUE(Book().fishModel);
    EXPECT_TRUE(Book().fishModel->ActiveSelf());
    // Cancel goes back one level at a time: from the model to the detail, and with the next press
    // from the detail to the list.
    Book().OnCancelPressed();
    Settle();
    EXPECT_EQ(Book().currentState, D::DetailState::ShowFishDetail);
    // The model is switched off but its object still exists, which is why it can be asked here.
    EXPECT_FALSE(Book().fishModel->ActiveSelf());

    // Back to the list, on the spread that holds the species.
    Book().OnCancelPressed();
    Settle();
    EXPECT_EQ(Book().currentState, D::DetailState::ShowList);
    EXPECT_EQ(Book().currentPageIndex, 0);
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

} // namespace
