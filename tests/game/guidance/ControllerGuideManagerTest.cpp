/*
 * Builds a small scene around the controller guide manager and checks what a guide shows, plays
 * and sounds over time. A test shows a guide by its event name; the matching setting picks the
 * button, the texts and the sound of each round, and the event animation loops once the panel's
 * show tween has ended. Hiding stops the animation, clears label and highlight when the hide tween
 * ends, and switches the panel off a frame later. Nothing moves until a test runs the world's
 * clock, so the waits are chosen just past the tween lengths.
 */
#include "game/guidance/controller/ControllerGuideManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/AvailableLanguage.h"
#include "framework/core/OptionsPlayerPrefs.h"
#include "framework/core/sound/SoundEvent.h"
#include "framework/core/tween/FloatTweener.h"
#include "framework/core/tween/OneShotTweenerGroup.h"
#include "game/foundation/masterdata/SystemStringsUtils.h"
#include "game/guidance/controller/ControllerGuideLabel.h"
#include "platform/engine/Console.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/sound/SoundEngine.h"
#include "platform/sound/SoundEventComponent.h"
#include "platform/sound/SoundObject.h"

using namespace ZUNT::VR::Morv;
using ZUNT::VR::ControllerGuideTweenerContainer;
using ZUNT::VR::OneShotTweenerGroup;
using Engine::SceneObject;
using ButtonType = ControllerGuideManager::ButtonType;

namespace {

// The event names must match those given to Sounds() in the constructor, as Posts() counts by the
// same names.
constexpr const char* GUIDE_BANK = R"({"events": [{"name": "PLAY_GUIDE_SHOW", "length": 0.2}, {"name": "PLAY_GUIDE_CAST", "length": 0.2}]})";

// Ids of texts, not texts: the tests look up the expected string by the same id, so they do not
// depend on the wording.
constexpr int TITLE_TEXT = 101003;
constexpr int BUTTON_TEXT = 105000;

/// The tutorial's guide panel as the fishing scene authors it: a 0.25 s show
/// and hide, one event animation of 0.5 s per guide event, a 0.3 s highlight
/// per button, a show sound and a sound for the cast guide's rounds.
class ControllerGuideManagerTest : public ::testing::Test {
protected:
    // Builds the scene under an inactive root and switches it on last, so the manager starts with
    // its references, labels and settings in place. The clock does not run here, so each test
    // begins at time zero with the panel hidden.
    ControllerGuideManagerTest() {
        ZUNT::VR::OptionsPlayerPrefs::SetLanguage(static_cast<int>(ZUNT::VR::SystemLanguage::English));
        sound.Initialize();
        sound.DefineBank("Guide", GUIDE_BANK, "Guide.json");
        Platform::BankId bank = 0;
        sound.LoadBank("Guide", bank);

        SceneObject* root = world.CreateObject("ControllerGuideManager");
        root->SetActive(false);
        SceneObject* panel = world.CreateObject("Panel", root);
        // Show and Hide share this one tween and differ only in the flag, so the two cannot run
        // side by side.
        auto* pop = Tween(panel, "Pop", 0.25f);
        auto* tweens = panel->AddComponent<ZUNT::VR::UITweenerContainer>();
        tweens->tweeners.emplace_back("Show", pop, false);
        tweens->tweeners.emplace_back("Hide", pop, true);

        // The container only refers to its groups; they are children of the panel, not of this
        // object. Switching the container off therefore does not switch them off by itself, a
        // point the last test relies on.
        auto* events = world.CreateObject("Events", panel)->AddComponent<ControllerGuideTweenerContainer>();
        for (const char* name : {"TutorialCast", "TutorialPull", "TutorialBackToLobby"})
            events->tweeners.push_back({name, Group(panel, name, 0.5f), {}});
        // Groups are found by the name of the button type, so both sides take it from
        // ButtonTypeName().
        auto* highlights = world.CreateObject("Highlights", panel)->AddComponent<ControllerGuideTweenerContainer>();
        for (ButtonType type : {ButtonType::Touchpad, ButtonType::TouchpadLeft, ButtonType::TouchpadRight, ButtonType::App,
                                ButtonType::Home})
            highlights->tweeners.push_back({std::string(ControllerGuideManager::ButtonTypeName(type)),
                                            Group(panel, ControllerGuideManager::ButtonTypeName(type), 0.3f), {}});

        manager = root->AddComponent<ControllerGuideManager>();
        manager->panel = panel;
        manager->titleText = world.CreateObject("Title", panel)->AddComponent<Engine::UI::Text>();
        // Pointers to the manager's own fields, so one loop can create and assign all ten labels.
        // Their order affects only the object names.
        Engine::Ref<ControllerGuideLabel>* labels[] = {
            &manager->touchpadLabel,     &manager->touchpadLeftLabel,     &manager->touchpadRightLabel,     &manager->appButtonLabel,
            &manager->homeButtonLabel,   &manager->touchpadLabelLong,     &manager->touchpadLeftLabelLong,  &manager->touchpadRightLabelLong,
            &manager->appButtonLabelLong, &manager->homeButtonLabelLong};
        for (size_t i = 0; i < std::size(labels); ++i) {
            SceneObject* object = world.CreateObject("Label" + std::to_string(i), panel);
            auto* label = object->AddComponent<ControllerGuideLabel>();
            // Each label gets its own text object before the root is switched on.
            label->text = world.CreateObject("Text", object)->AddComponent<Engine::UI::Text>();
            *labels[i] = label;
        }
        manager->tweenerContainer = tweens;
        manager->eventTweenerContainer = events;
        manager->buttonColorTweenerContainer = highlights;
        manager->soundEventContainer = Sounds(root, {{"PlayOnShow", "PLAY_GUIDE_SHOW"}, {"Cast", "PLAY_GUIDE_CAST"}});
        // Text id 0 means no title or no label. The list has four rows but only three names, as
        // the later TutorialCast row wins; the first has neither texts nor a sound, so a wrong
        // choice would show at once.
        manager->settings = {
            {"TutorialCast", ButtonType::Touchpad, 0, 0, false, ""},
            {"TutorialCast", ButtonType::Touchpad, TITLE_TEXT, BUTTON_TEXT, false, "Cast"},  // replaces the first
            {"TutorialPull", ButtonType::App, 0, 0, true, ""},
            {"TutorialBackToLobby", ButtonType::None, TITLE_TEXT, BUTTON_TEXT, false, ""},
        };
        // From here on the components are live; whatever the manager needs at its start must be
        // set above this line.
        root->SetActive(true);
        anchor = &world.CreateObject("Anchor")->GetTransform();
        // Away from the origin, so that an equal panel position proves the panel was moved to the
        // anchor.
        anchor->SetPositionAndRotation(Engine::Vector3(1.0f, 1.5f, 2.0f), Engine::Math::Euler(0.0f, 90.0f, 0.0f));
    }

    // Puts each tween on a child object of its own, so several can sit under one parent with
    // different lengths.
    ZUNT::VR::FloatTweener* Tween(SceneObject* parent, const std::string& name, float seconds) {
        auto* tween = world.CreateObject(name, parent)->AddComponent<ZUNT::VR::FloatTweener>();
        tween->SetFromToValues(0.0f, 1.0f);
        tween->SetDurationSecs(seconds);
        return tween;
    }
    OneShotTweenerGroup* Group(SceneObject* parent, std::string_view name, float seconds) {
        SceneObject* object = world.CreateObject(std::string(name) + "Group", parent);
        // Kept off while it is put together, so the child tween and its duration exist before the
        // group becomes active. The "Group" suffix is only the object's name; lookups use the name
        // in the container's entry.
        object->SetActive(false);
        Tween(object, "Tween", seconds);
        auto* group = object->AddComponent<OneShotTweenerGroup>();
        object->SetActive(true);
        return group;
    }
    // Pairs the name a guide setting uses with the event name in the sound bank.
    struct SoundName {
        const char* eventName;
        const char* middlewareEvent;
    };
    ZUNT::VR::SoundEventContainer* Sounds(SceneObject* parent, std::vector<SoundName> names) {
        SceneObject* sounds = world.CreateObject("Sounds", parent);
        for (const SoundName& n : names) {
            SceneObject* event = world.CreateObject(n.eventName, sounds);
            event->AddComponent<Platform::SoundObject>();
            event->AddComponent<Platform::SoundEventComponent>(std::string_view(n.middlewareEvent));
            event->AddComponent<ZUNT::VR::SoundEvent>()->eventName = n.eventName;
        }
        // The container is added after its child events, so they are all present when it becomes
        // active.
        return sounds->AddComponent<ZUNT::VR::SoundEventContainer>();
    }

    // Counts over the whole log since the engine was set up, so tests compare running totals: a
    // count that stays the same means no new sound.
    int Posts(const std::string& event) const {
        int n = 0;
        for (const Platform::SoundLogEntry& e : sound.Log())
            if (e.kind == Platform::SoundLogKind::Post && e.name == event) ++n;
        return n;
    }
    // Gives null for a type without a group, such as None; the tests that dereference the result
    // ask only for types that have one.
    OneShotTweenerGroup* Highlight(ButtonType type) const {
        auto* wrapper = manager->buttonColorTweenerContainer->GetTweenerWrapper(ControllerGuideManager::ButtonTypeName(type));
        return wrapper ? wrapper->tweener.Get() : nullptr;
    }
    // The name must be one of the three the constructor adds, as the entry is used without a
    // check.
    OneShotTweenerGroup* EventGroup(const char* name) const {
        return manager->eventTweenerContainer->GetTweenerWrapper(name)->tweener.Get();
    }
    // Walks all ten labels, short-press ones first, so comparing with a list of one also proves
    // that the other nine are hidden. None is left out because its label is null.
    std::vector<ControllerGuideLabel*> ShownLabels() const {
        std::vector<ControllerGuideLabel*> shown;
        for (bool longTap : {false, true})
            for (ButtonType type : {ButtonType::Touchpad, ButtonType::TouchpadLeft, ButtonType::TouchpadRight, ButtonType::App,
                                    ButtonType::Home})
                if (ControllerGuideLabel* label = manager->GetGuideLabel(type, longTap); label->IsShown()) shown.push_back(label);
        return shown;
    }
    void RunSeconds(double seconds) { world.RunSeconds(seconds); }
    int Errors() const { return capture.Count(Engine::LogSeverity::Error); }

    // Declared first because the two members below are built from it; it is also destroyed after
    // them.
    Engine::World world;
    // Starts before the constructor body runs, so errors raised while the scene is put together
    // count in Errors() too.
    Engine::ConsoleCapture capture{world.console};
    Platform::SoundEngine& sound = Platform::SoundEngine::Of(world);
    ControllerGuideManager* manager = nullptr;
    Engine::Transform* anchor = nullptr;
};

TEST_F(ControllerGuideManagerTest, OnCreationThePanelAndEveryLabelAreHidden) {
    EXPECT_FALSE(manager->IsActive());
    EXPECT_TRUE(ShownLabels().empty());
    // Four rows make three entries because TutorialCast appears twice.
    EXPECT_EQ(manager->settingDictionary.size(), 3u);
}

// Distinct fields per type and press length catch a label wired to the wrong side or to the wrong
// length.
TEST_F(ControllerGuideManagerTest, EachButtonTypeHasItsLabelAndItsLongPressLabel) {
    struct Case {
        ButtonType type;
        ControllerGuideLabel* label;
        ControllerGuideLabel* longLabel;
    };
    const Case cases[] = {
        {ButtonType::None, nullptr, nullptr},
        {ButtonType::Touchpad, manager->touchpadLabel.Get(), manager->touchpadLabelLong.Get()},
        {ButtonType::TouchpadLeft, manager->touchpadLeftLabel.Get(), manager->touchpadLeftLabelLong.Get()},
        {ButtonType::TouchpadRight, manager->touchpadRightLabel.Get(), manager->touchpadRightLabelLong.Get()},
        {ButtonType::App, manager->appButtonLabel.Get(), manager->appButtonLabelLong.Get()},
        {ButtonType::Home, manager->homeButtonLabel.Get(), manager->homeButtonLabelLong.Get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ControllerGuideManager::ButtonTypeName(c.type));
        EXPECT_EQ(manager->GetGuideLabel(c.type, false), c.label);
        EXPECT_EQ(manager->GetGuideLabel(c.type, true), c.longLabel);
    }
}

// A full guide: shown at the anchor with title, label and highlight; called
// back once it is up, with the event animation looping and sounding each round;
// hidden with everything stopped, then inactive a frame later.
TEST_F(ControllerGuideManagerTest, AGuideShowsLoopsItsAnimationAndHidesAgain) {
    int shown = 0;
    manager->Show(anchor, "TutorialCast", [&shown] { ++shown; });
    EXPECT_TRUE(manager->IsActive());
    EXPECT_EQ(manager->panel->GetTransform().Position(), anchor->Position());
    EXPECT_EQ(manager->titleText->text, SystemStringsUtils::GetString(TITLE_TEXT));
    EXPECT_TRUE(manager->titleText->Owner().ActiveSelf());
    EXPECT_EQ(ShownLabels(), (std::vector<ControllerGuideLabel*>{manager->touchpadLabel.Get()}));
    EXPECT_EQ(manager->touchpadLabel->text->text, SystemStringsUtils::GetString(BUTTON_TEXT));
    EXPECT_TRUE(Highlight(ButtonType::Touchpad)->IsPlaying());
    EXPECT_FALSE(Highlight(ButtonType::App)->IsPlaying());
    EXPECT_EQ(Posts("PLAY_GUIDE_SHOW"), 1);
    EXPECT_EQ(shown, 0) << "called back once the show has ended";

    // Just past the 0.25 s show: the callback has come and the first round has begun.
    RunSeconds(0.3);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(EventGroup("TutorialCast")->IsPlaying());
    EXPECT_EQ(Posts("PLAY_GUIDE_CAST"), 1);
    RunSeconds(1.6);
    // Rounds begin at about 0.25, 0.75, 1.25 and 1.75 s. The clock now stands at 1.9 s and the
    // fifth would start at 2.25 s, so the count is 4.
    EXPECT_EQ(Posts("PLAY_GUIDE_CAST"), 4) << "one sound per round of 0.5 s";
    EXPECT_EQ(shown, 1);

    int hidden = 0;
    manager->Hide([&hidden] { ++hidden; });
    // Checked before the clock moves: the event animation stops with the call, not with the end of
    // the hide tween.
    EXPECT_FALSE(EventGroup("TutorialCast")->IsPlaying());
    // A hundredth past the 0.25 s hide, enough for label and highlight to be cleared; the panel
    // itself needs a further frame, which the next wait allows for.
    RunSeconds(0.26);
    EXPECT_FALSE(manager->touchpadLabel->IsShown());
    EXPECT_FALSE(Highlight(ButtonType::Touchpad)->IsPlaying());
    RunSeconds(0.05);
    EXPECT_FALSE(manager->IsActive());
    EXPECT_EQ(hidden, 1);
    // Long enough for two more rounds of 0.5 s, so an unchanged count shows that the loop has
    // really ended.
    RunSeconds(1.0);
    EXPECT_EQ(Posts("PLAY_GUIDE_CAST"), 4) << "the loop ended with the hide";
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(ControllerGuideManagerTest, WithoutTextsOnlyTheHighlightAndTheAnimationShow) {
    // Uses the overload that takes a position instead of an anchor, with an empty callback, which
    // Show must accept.
    manager->Show(Engine::Vector3(0.0f, 1.0f, 1.0f), "TutorialPull", {});
    EXPECT_FALSE(manager->titleText->Owner().ActiveSelf());
    EXPECT_TRUE(ShownLabels().empty());
    EXPECT_TRUE(Highlight(ButtonType::App)->IsPlaying());
    RunSeconds(0.3);
    EXPECT_TRUE(EventGroup("TutorialPull")->IsPlaying());
    EXPECT_EQ(Errors(), 0);
}

// The button type None: no label, no highlight (there is no group of that
// name), and nothing to reset on hiding; no error on the way.
TEST_F(ControllerGuideManagerTest, AGuideWithoutAButtonHasNoLabelAndNoHighlight) {
    manager->Show(Engine::Vector3(0.0f), "TutorialBackToLobby", {});
    EXPECT_TRUE(manager->titleText->Owner().ActiveSelf());
    EXPECT_TRUE(ShownLabels().empty());
    // The setting does have a button text; without a button there is nowhere to put it and nothing
    // to highlight.
    EXPECT_EQ(manager->buttonColorTweenerContainer->GetCurrentPlaying(), nullptr);
    RunSeconds(0.3);
    int hidden = 0;
    manager->Hide([&hidden] { ++hidden; });
    RunSeconds(0.4);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(manager->IsActive());
    EXPECT_EQ(Errors(), 0);
}

TEST_F(ControllerGuideManagerTest, ANewGuideStopsAndResetsThePreviousHighlight) {
    manager->Show(Engine::Vector3(0.0f), "TutorialCast", {});
    // Still within the 0.25 s show, so the second guide interrupts the first before its event
    // animation has begun.
    RunSeconds(0.1);
    manager->Show(Engine::Vector3(0.0f), "TutorialPull", {});
    EXPECT_FALSE(Highlight(ButtonType::Touchpad)->IsPlaying());
    EXPECT_TRUE(Highlight(ButtonType::App)->IsPlaying());
    EXPECT_EQ(manager->GetCurrentSetting()->enableButtonType, ButtonType::App);
}

// A lesson that hides the guide and brings it back at once: the old hide ends (its caller goes
// on) and does not take the new guide down when its tween would have ended.
TEST_F(ControllerGuideManagerTest, AShowDuringAHideKeepsTheNewGuideUp) {
    manager->Show(anchor, "TutorialCast", {});
    RunSeconds(0.3);
    int hidden = 0;
    manager->Hide([&hidden] { ++hidden; });
    // The hide has 0.15 s left when the new guide arrives.
    RunSeconds(0.1);
    manager->Show(anchor, "TutorialPull", {});
    EXPECT_EQ(hidden, 1) << "the superseded hide calls back once, at once";
    // Runs well past the moment the old hide would have ended and past the new show, so a leftover
    // end of the hide would have switched the panel off by now.
    RunSeconds(0.6);
    EXPECT_TRUE(manager->IsActive());
    EXPECT_EQ(manager->currentEventName, "TutorialPull");
    EXPECT_TRUE(EventGroup("TutorialPull")->IsPlaying());
    EXPECT_EQ(hidden, 1);
    manager->Hide([&hidden] { ++hidden; });
    RunSeconds(0.4);
    EXPECT_FALSE(manager->IsActive());
    // One call from each hide: the superseded one does not call again when the second completes.
    EXPECT_EQ(hidden, 2);
}

TEST_F(ControllerGuideManagerTest, LookAtOnlyYTurnsThePanelAboutTheVerticalAxis) {
    manager->panel->GetTransform().SetPosition(Engine::Vector3(0.0f));
    // The target is also 5 above the panel. With the height ignored the direction is (1, 0, 0);
    // with it, forward.y would be about 0.86 and the check below would fail.
    manager->LookAtOnlyY(Engine::Vector3(3.0f, 5.0f, 0.0f));
    const Engine::Vector3 forward = Engine::Math::Forward(manager->panel->GetTransform().Rotation());
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
}

TEST_F(ControllerGuideManagerTest, TheTweenerContainerPlaysStopsAndResetsByName) {
    // The groups lie under the panel, which is hidden at the start, so it has to be on for their
    // tweens to run.
    manager->panel->SetActive(true);
    ControllerGuideTweenerContainer& events = *manager->eventTweenerContainer;
    int finished = 0;
    events.Play("TutorialCast", [&finished] { ++finished; });
    EXPECT_EQ(events.GetCurrentPlaying(), EventGroup("TutorialCast"));
    // Past the 0.5 s animation. Played directly on the container it runs once and calls back; the
    // looping seen in a guide comes from the manager.
    RunSeconds(0.6);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(events.GetCurrentPlaying(), nullptr);

    events.Play("TutorialPull", [&finished] { ++finished; });
    // Stopping drops the pending callback, so finished stays at 1 even after the time the tween
    // would have needed.
    events.Stop("TutorialPull");
    RunSeconds(0.6);
    EXPECT_EQ(finished, 1) << "stopped without its callback";

    // Playing or stopping a name it does not hold does nothing; resetting one is an error.
    events.Play("Nothing", [&finished] { ++finished; });
    events.Stop("Nothing");
    EXPECT_EQ(Errors(), 0);
    events.ResetToBeggining("Nothing");
    EXPECT_EQ(capture.Count(Engine::LogSeverity::Error, "TweenerWrapper Nothing was not found!"), 1);

    // Switched on again: the callbacks are forgotten and the groups switched off.
    events.Play("TutorialCast", [&finished] { ++finished; });
    // The groups are not children of this object, so if one is off afterwards, the container
    // itself has switched it off.
    events.Owner().SetActive(false);
    events.Owner().SetActive(true);
    EXPECT_FALSE(EventGroup("TutorialCast")->IsEnabled());
    // Index 0 is TutorialCast, the first entry added. Its callback must be gone, or a later round
    // could call into a caller that has finished.
    EXPECT_EQ(events.tweeners[0].onFinished, nullptr);
}

} // namespace
