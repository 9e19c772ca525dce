#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Host.h"
#include "app/HostOptions.h"
#include "framework/core/scene/ScreenFader.h"
#include "framework/interaction/controller/MotionController.h"
#include "framework/interaction/input/InputManager.h"
#include "framework/interaction/input/MotionControllerContainer.h"
#include "framework/interaction/ui/UI3DButton.h"
#include "framework/interaction/ui/UIManager.h"
#include "game/foundation/masterdata/MasterAnnotationCollection.h"
#include "game/foundation/masterdata/MasterHelpCollection.h"
#include "game/foundation/masterdata/SystemStringsUtils.h"
#include "game/foundation/ui/NoticePagingButtonItem.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyFishingResultManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/dictionary/DictionaryDetail.h"
#include "game/lobby/options/LobbyAnnotationWindow.h"
#include "game/lobby/options/LobbyFirstVisitHint.h"
#include "game/lobby/options/LobbyNotice.h"
#include "game/lobby/options/LobbyUIHelp.h"
#include "game/lobby/options/LobbyUIHelpContentWindow.h"
#include "game/lobby/options/LobbyUIHelpItemGrid.h"
#include "game/lobby/options/LobbyUIHelpItemWindow.h"
#include "platform/engine/Console.h"
#include "platform/engine/Math.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/vr/InputScript.h"
#include "platform/vr/VrService.h"
#include "tests/scenarios/ScenarioPointer.h"
#include "tests/game/lobby/results/ResultScreensTestSupport.h"
#include "tests/support/TempFolder.h"

// A new player's first run to the lobby with the shipped tutorial script, and
// then the lobby: it opens on the match's result and then on its default
// menu, and the shipped controller, scripted, reads the terms' second page, a
// help page and a first-visit hint, pointing at each window's buttons and
// clicking them.

namespace {

namespace fs = std::filesystem;
using namespace ZUNT::VR;
using namespace ZUNT::VR::Morv;
using S = LobbyStateMachine::LobbyState;

/// The text with which a screen the lobby does not have yet announces itself as it hands over.
constexpr const char* UNBUILT_SCREEN = "screen yet; back to the menu";
constexpr int MOST_FRAMES = 60 * 300;
constexpr float SECONDS_PER_FRAME = 1.0f / 60.0f;

std::string ShippedScript(const char* name) {
    return (fs::path(Engine::Resources::Root()).parent_path() / "scripts" / "input" / name).string();
}

class LobbyScenario : public ::testing::Test {
protected:
    void SetUp() override {
        options.dataDir = (fs::path(folder.path) / "data").string();
        options.inputScript = ShippedScript("tutorial.json");
        std::string error;
        std::optional<::Morv::HostPreparation> preparation = ::Morv::PrepareHost(options, error);
        ASSERT_TRUE(preparation) << error;
        world = std::make_unique<Engine::World>(::Morv::HostWorldOptions(options));
        capture = std::make_unique<Engine::ConsoleCapture>(world->console);
        ::Morv::StartHostWorld(*world, *preparation);
    }
    std::string ActiveScene() const {
        const Engine::Scene* active = world->ActiveScene();
        return active ? active->name : std::string();
    }
    std::optional<S> State() {
        world->MakeCurrent();
        if (ActiveScene() != "Lobby" || !LobbyManager::HasInstance()) return std::nullopt;
        const LobbyStateMachine* machine = LobbyManager::Instance()->StateMachine();
        return machine ? machine->CurrentStateValue() : std::nullopt;
    }
    bool FadedIn() {
        world->MakeCurrent();
        return ActiveScene() == "Lobby" && ScreenFader::HasInstance() && !ScreenFader::Instance()->IsFading() &&
               !Fade::Of(*world).IsEnabled;
    }
    void RunSeconds(double seconds) {
        world->RunFrames(static_cast<int>(seconds / SECONDS_PER_FRAME + 0.5));
        world->MakeCurrent();
    }

    /// Turns the controller to the object and clicks there, half a second later.
    void PointAndClick(const Engine::SceneObject& object) { ScenarioPointer::PointAndClick(*world, object); }

    TestSupport::TempFolder folder;
    ::Morv::HostOptions options;
    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Engine::ConsoleCapture> capture;
};

TEST_F(LobbyScenario, TheTutorialEndsInALobbyThatShowsItsResultThenItsMenuAndReadsWithTheController) {
    // The tutorial to the lobby, noting each screen as it comes to the front.
    std::vector<S> screens;
    int frame = 0;
    for (; frame < MOST_FRAMES && !(State() && FadedIn()); ++frame) {
        world->Step();
        if (std::optional<S> now = State(); now && (screens.empty() || screens.back() != *now)) screens.push_back(*now);
    }
    ASSERT_LT(frame, MOST_FRAMES) << "the lobby never opened";
    ASSERT_TRUE(LobbyFishingResultManager::Instance()->HasFishingResult()) << "the tutorial's catch was accounted";
    EXPECT_EQ(LobbyFishingResultManager::Instance()->FishingResultFishInfoList().size(), 3u);

    // The result screens run by themselves (each hold ends after a few seconds) and end on the map.
    for (int more = 0; more < 60 * 120 && State() == S::FishingResultAccounting; ++more) world->Step();
    world->MakeCurrent();
    EXPECT_FALSE(screens.empty() || screens.front() != S::FishingResultAccounting) << "the lobby opens on the result";
    ASSERT_TRUE(State().has_value());
    EXPECT_EQ(*State(), S::FishingMapSelect) << "then on the default menu";
    EXPECT_EQ(capture->Count(Engine::LogSeverity::Error) - capture->Count(Engine::LogSeverity::Error, UNBUILT_SCREEN), 0)
        << ::testing::PrintToString(capture->Texts(Engine::LogSeverity::Error));
    const int errorsSoFar = capture->Count(Engine::LogSeverity::Error);

    LobbyUIManager& ui = *LobbyUIManager::Instance();
    UIManager& groups = *UIManager::Instance();

    // The terms: the second page by its paging button, then back.
    bool noticeClosed = false;
    ui.ShowNotice(false, [&] { ui.HideNotice([&noticeClosed] { noticeClosed = true; }, false); },
                  NoticeWindow::NoticeType::TermsOfService);
    RunSeconds(1.0);
    NoticeWindow& notice = *ui.notice->noticeWindow;
    ASSERT_EQ(groups.ActiveGroup(), ui.notice.Get());
    PointAndClick(notice.pagingButtonList[1]->Owner());
    EXPECT_EQ(notice.pagingIndex, 1);
    EXPECT_EQ(notice.bodyText->text, SystemStringsUtils::GetString(100001));
    PointAndClick(ui.notice->Owner().GetTransform().Find("BackButton")->Owner());
    RunSeconds(0.5);
    EXPECT_TRUE(noticeClosed);
    EXPECT_FALSE(ui.notice->Owner().ActiveSelf());

    // The help: the second title, its page, back to the list, out.
    ui.ShowHelp(false);
    RunSeconds(1.0);
    LobbyUIHelp& help = *ui.help;
    ASSERT_EQ(groups.ActiveGroup(), &help);
    const auto pages = MasterHelpCollection::GetAllList();
    ASSERT_GE(help.itemWindow->itemGrid->buttons.size(), 2u);
    PointAndClick(help.itemWindow->itemGrid->buttons[1]->Owner());
    EXPECT_EQ(help.ActiveWindow(), help.contentWindow.Get());
    EXPECT_EQ(help.contentWindow->titleText->text, (*pages)[1]->title.ToString());
    PointAndClick(help.contentWindow->Owner().GetTransform().Find("BackButton")->Owner());
    EXPECT_EQ(help.ActiveWindow(), help.itemWindow.Get());
    PointAndClick(help.itemWindow->Owner().GetTransform().Find("BackButton")->Owner());
    EXPECT_FALSE(help.Owner().ActiveSelf());

    // A first-visit hint: every page confirmed with its OK button, the group saved as seen.
    constexpr int GROUP = LobbyFirstVisitHint::FISHING_COUNTER_GROUP;
    const auto hintPages = MasterAnnotationCollection::GetList(GROUP);
    bool hintClosed = false;
    ASSERT_TRUE(LobbyFirstVisitHint::ShowIfFirstVisit(GROUP, [&hintClosed] { hintClosed = true; }));
    RunSeconds(1.0);
    LobbyAnnotationWindow& hint = *ui.annotationWindow;
    const Engine::SceneObject& ok = *hint.defaultSelectedObject.Get();
    for (size_t page = 0; page < hintPages.size(); ++page) {
        EXPECT_EQ(hint.text->text, hintPages[page]->message.ToString());
        PointAndClick(ok);
    }
    EXPECT_TRUE(hintClosed);
    EXPECT_TRUE(UserDataManager::Instance()->Player().IsArleadyShowAnnotationGroup(GROUP));
    EXPECT_FALSE(LobbyFirstVisitHint::ShowIfFirstVisit(GROUP, {})) << "once per group";
    EXPECT_EQ(capture->Count(Engine::LogSeverity::Error), errorsSoFar)
        << ::testing::PrintToString(capture->Texts(Engine::LogSeverity::Error));
}

TEST_F(LobbyScenario, TheTutorialsFirstCatchesBringTheirResultScreensAndShowAsCaughtInTheEncyclopedia) {
    // The tutorial to the lobby, then each result screen as it comes to the front, until the map.
    std::vector<std::string> screens;
    int frame = 0;
    for (; frame < MOST_FRAMES && State() != S::FishingMapSelect; ++frame) {
        world->Step();
        if (!State()) continue;
        if (const std::string now = ResultScreensTest::Front(*LobbyUIManager::Instance()); !now.empty() && (screens.empty() || screens.back() != now))
            screens.push_back(now);
    }
    ASSERT_LT(frame, MOST_FRAMES) << "the lobby never reached its menu";
    world->MakeCurrent();

    // A new player's first species, and enough grade points for a level: every screen, in order.
    const LobbyFishingResultManager& result = *LobbyFishingResultManager::Instance();
    ASSERT_TRUE(result.HasNewFish());
    ASSERT_LT(result.OldLevel(), result.NewLevel()) << "the tutorial's catches cross a level";
    EXPECT_EQ(screens, (std::vector<std::string>{"Tally", "NewFish", "Grades", "Levels", "Certificate", "Unlocks"}));
    EXPECT_EQ(LobbyUIManager::Instance()->fishingResultAccounting->currentPointText->text, std::to_string(result.NewFishingPoint()));

    // The encyclopedia: each species caught shows coloured in, with its new badge, on the first spread.
    LobbyManager::Instance()->StateMachine()->ChangeState(S::DictionaryDetail);
    RunSeconds(2.0);
    DictionaryDetail& book = *LobbyUIManager::Instance()->dictionaryDetail;
    ASSERT_FALSE(book.IsAnimating());
    int caughtShown = 0;
    for (const auto& page : book.fishTableList)
        for (const auto& cell : page->fishList) {
            if (!cell->Owner().ActiveSelf() || !cell->masterFish) continue;
            const bool caught = UserDataManager::Instance()->Player().HasFishData(cell->masterFish->id);
            EXPECT_EQ(cell->hasFish, caught) << "species " << cell->masterFish->id;
            EXPECT_EQ(cell->questionImage->Owner().ActiveSelf(), !caught);
            if (caught) {
                EXPECT_TRUE(cell->newImage->Owner().ActiveSelf()) << "first shown since its catch";
                ++caughtShown;
            }
        }
    EXPECT_EQ(caughtShown, static_cast<int>(UserDataManager::Instance()->Player().FishList().size()));
    EXPECT_GT(caughtShown, 0);
    EXPECT_EQ(capture->Count(Engine::LogSeverity::Error) - capture->Count(Engine::LogSeverity::Error, UNBUILT_SCREEN), 0)
        << ::testing::PrintToString(capture->Texts(Engine::LogSeverity::Error));
}

} // namespace
