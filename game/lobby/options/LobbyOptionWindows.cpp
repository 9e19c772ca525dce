/*
 * Builds the options window and the language window object by object and stores both in the UI
 * manager. Each is made in the same order: window, canvas, buttons, then the group component that
 * answers them. As the buttons come before the group, their handlers are made through a Later
 * whose target is filled in at the end. Labels and images are placed in canvas units, buttons and
 * rows in metres, with CANVAS_UNITS_PER_METRE between the two.
 */
#include "game/lobby/options/LobbyOptionWindows.h"

#include <memory>
#include <string>

#include "framework/core/AvailableLanguage.h"
#include "framework/interaction/ui/UI3DButton.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/LobbyWindowParts.h"
#include "game/lobby/options/LobbyLanguageButton.h"
#include "game/lobby/options/LobbyLanguageSetting.h"
#include "game/lobby/options/LobbyOption.h"
#include "game/lobby/options/LobbyReadingWindows.h"
#include "game/lobby/options/LobbyVolumeSetting.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv::LobbyOptionWindows {

namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using Engine::World;
namespace Parts = LobbyWindowParts;

/// The interface strings of the notice buttons' labels (the notices' own titles).
constexpr int LICENSE_TEXT_ID = 201004;
constexpr int TERMS_OF_SERVICE_TEXT_ID = 100003;
constexpr int PRIVACY_POLICY_TEXT_ID = 100004;
constexpr int CREDIT_TEXT_ID = 201005;

const Vector2 SMALL_BUTTON{0.1f, 0.1f};

/// One volume row at height y: the speaker icon, down, the gauge, up.
LobbyVolumeSetting* BuildVolumeSetting(World& world, SceneObject* window, SceneObject* canvas, const std::string& name, float y) {
    SceneObject* row = world.CreateObject(name, window);
    row->GetTransform().SetLocalPosition(Vector3(0.0f, y, 0.0f));
    Parts::Later<LobbyVolumeSetting> later;
    Parts::Button(world, row, "SoundIcon", Vector3(-0.45f, 0.0f, -0.02f), 0, later(&LobbyVolumeSetting::OnSubmitSoundIcon),
                  SMALL_BUTTON);
    Parts::Button(world, row, "VolumeDown", Vector3(-0.3f, 0.0f, -0.02f), 0, later(&LobbyVolumeSetting::OnSubmitVolumeDown),
                  SMALL_BUTTON);
    Parts::Button(world, row, "VolumeUp", Vector3(0.3f, 0.0f, -0.02f), 0, later(&LobbyVolumeSetting::OnSubmitVollmeUp),
                  SMALL_BUTTON);
    // The gauge is drawn on the window's canvas, not under the row, so y is converted to stand
    // level with the buttons: at 1000 units to the metre, 0.35 becomes 350.
    SceneObject* gaugeObject = nullptr;
    Parts::Element(world, canvas, name + "Gauge", Vector2(450.0f, 40.0f), Vector2(0.0f, y * Parts::CANVAS_UNITS_PER_METRE),
                   &gaugeObject);
    auto* gauge = gaugeObject->AddComponent<Engine::UI::Image>();
    gauge->type = Engine::UI::Image::Type::Filled;
    gauge->fillMethod = Engine::UI::Image::FillMethod::Horizontal;
    // Only now does the component exist that the three buttons call; storing it in later.target is
    // what connects them, and without that their presses would reach nothing.
    auto* setting = row->AddComponent<LobbyVolumeSetting>();
    setting->volumeImage = gauge;
    *later.target = setting;
    return setting;
}

/// The options: the version and id at the top, the three volumes, the language, the notices, contact and help, the way back.
LobbyOption* BuildOption(World& world, SceneObject& root) {
    SceneObject* window = Parts::Window(world, &root, "OptionSetting", Vector3(0.0f));
    SceneObject* canvas = Parts::WindowCanvas(world, window, Vector2(1.4f, 1.1f));
    // These three labels are built without a text of their own; SetData fills them when the window
    // is shown.
    Engine::UI::Text* version = Parts::Label(world, canvas, "Version", Vector2(600.0f, 60.0f), Vector2(-350.0f, 500.0f), 0, 32);
    Engine::UI::Text* id = Parts::Label(world, canvas, "UserId", Vector2(600.0f, 60.0f), Vector2(350.0f, 500.0f), 0, 32);
    Engine::UI::Text* language = Parts::Label(world, canvas, "Language", Vector2(400.0f, 80.0f), Vector2(-250.0f, -50.0f), 0, 40);

    // The rows stand 0.13 apart. A fourth would come to -0.04, onto the language line at -0.05.
    LobbyVolumeSetting* bgm = BuildVolumeSetting(world, window, canvas, "BgmVolume", 0.35f);
    LobbyVolumeSetting* se = BuildVolumeSetting(world, window, canvas, "SeVolume", 0.22f);
    LobbyVolumeSetting* voice = BuildVolumeSetting(world, window, canvas, "VoiceVolume", 0.09f);

    Parts::Later<LobbyOption> later;
    Parts::Button(world, window, "LanguageButton", Vector3(0.25f, -0.05f, -0.02f), 0, later(&LobbyOption::OnSubmitLanguage));
    Parts::Button(world, window, "LicenseButton", Vector3(-0.5f, -0.22f, -0.02f), LICENSE_TEXT_ID, later(&LobbyOption::OnSubmitLicense));
    Parts::Button(world, window, "TermsOfServiceButton", Vector3(-0.17f, -0.22f, -0.02f), TERMS_OF_SERVICE_TEXT_ID,
                  later(&LobbyOption::OnSubmitTermsOfService));
    Parts::Button(world, window, "PrivacyPolicyButton", Vector3(0.17f, -0.22f, -0.02f), PRIVACY_POLICY_TEXT_ID,
                  later(&LobbyOption::OnSubmitPrivacyPolicy));
    Parts::Button(world, window, "CreditButton", Vector3(0.5f, -0.22f, -0.02f), CREDIT_TEXT_ID, later(&LobbyOption::OnSubmitCredit));
    Parts::Button(world, window, "ContactButton", Vector3(-0.25f, -0.36f, -0.02f), 0, later(&LobbyOption::OnSubmitContact));
    Parts::Button(world, window, "HelpButton", Vector3(0.25f, -0.36f, -0.02f), 0, later(&LobbyOption::OnSubmitHelp));
    // Takes the same path as the group's own cancel, so the cancel sound is played here too.
    Parts::Button(world, window, "BackButton", Vector3(0.0f, -0.5f, -0.02f), LobbyReadingWindows::BACK_TEXT_ID,
                  later(&LobbyOption::OnCancelPressed));

    // The dark cover behind the windows opened from here: in front of this window's parts, behind theirs.
    SceneObject* cover = nullptr;
    Parts::Element(world, canvas, "BlackScreen", Vector2(1400.0f, 1100.0f), Vector2(0.0f), &cover);
    cover->AddComponent<Engine::UI::Image>()->color = Engine::Color(0.0f, 0.0f, 0.0f, 0.6f);
    // The depth lies between two others. At 1000 units to the metre, as 1400 units across a 1.4
    // canvas imply, -40 is -0.04: nearer than this window's buttons at -0.02, farther than the
    // language window at -0.15.
    cover->GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, -40.0f));
    cover->SetActive(false);

    // Added after its parts, then given the references that SetData and CoverBackScreen work on.
    auto* group = Parts::FinishWindow<LobbyOption>(world, window);
    group->applicationVersionText = version;
    group->userIdText = id;
    group->lauguageText = language;
    group->bgmVolumeSetting = bgm;
    group->seVolumeSetting = se;
    group->voiceVolumeSetting = voice;
    group->blackScreenObject = cover;
    *later.target = group;
    return group;
}

/// The language window: one button per offered language, in menu order, each named in its own language.
LobbyLanguageSetting* BuildLanguageSetting(World& world, SceneObject& root) {
    SceneObject* window = Parts::Window(world, &root, "LanguageSetting", Vector3(0.0f, 0.0f, -0.15f));
    Parts::WindowCanvas(world, window, Vector2(0.8f, 0.9f));
    std::vector<Engine::Ref<LobbyLanguageButton>> buttons;
    // Buttons go down from 0.3 in steps of 0.15: 0.3, 0.15, 0, -0.15. A fifth would sit at -0.3,
    // just 0.05 above the centre of the back button at -0.35, so a longer list needs another
    // layout.
    float y = 0.3f;
    for (int language : AvailableLanguage::AVAILABLE_LANGUAGE_LIST) {
        // No click handler is given here; the buttons reach the group through languageButtonList
        // instead.
        auto* button = Parts::ButtonOf<LobbyLanguageButton>(world, window, "Language" + AvailableLanguage::GetFolderName(language),
                                                            Vector3(0.0f, y, -0.02f), 0, {});
        button->language = language;
        Engine::UI::Text* label = button->Owner().GetComponentInChildren<Engine::UI::Text>(true);
        label->text = LobbyOption::LanguageName(language);
        // The background sits on the button's canvas, under its label.
        SceneObject* background = nullptr;
        // The label's parent is the button's canvas. BUTTON_SIZE is in metres, so it is scaled to
        // cover the button in canvas units.
        Parts::Element(world, &label->Owner().GetTransform().Parent()->Owner(), "Background",
                       Parts::BUTTON_SIZE * Parts::CANVAS_UNITS_PER_METRE, Vector2(0.0f), &background);
        // Siblings are drawn in order, so the first place puts the background beneath the label;
        // left last, it would cover the language's name.
        background->GetTransform().SetSiblingIndex(0);
        button->buttonBackground = background->AddComponent<Engine::UI::Image>();
        buttons.emplace_back(button);
        y -= 0.15f;
    }
    Parts::Later<LobbyLanguageSetting> later;
    Parts::Button(world, window, "BackButton", Vector3(0.0f, -0.35f, -0.02f), LobbyReadingWindows::BACK_TEXT_ID,
                  later(&LobbyLanguageSetting::OnCancelPressed));
    auto* group = Parts::FinishWindow<LobbyLanguageSetting>(world, window);
    // The list is moved out, so buttons is not to be read after this.
    group->languageButtonList = std::move(buttons);
    *later.target = group;
    return group;
}

} // namespace

// Nothing is looked up or reused: each call adds new windows under the root and overwrites both
// members.
void Build(World& world, SceneObject& root, LobbyUIManager& ui) {
    ui.optionSetting = BuildOption(world, root);
    ui.languageSetting = BuildLanguageSetting(world, root);
}

} // namespace ZUNT::VR::Morv::LobbyOptionWindows
