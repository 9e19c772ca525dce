#include "game/foundation/localization/LocalizationUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/AvailableLanguage.h"
#include "framework/core/OptionsPlayerPrefs.h"
#include "game/foundation/localization/LocalizationUISprite.h"
#include "game/foundation/localization/LocalizationUISpriteRenderer.h"
#include "game/foundation/localization/LocalizationUIText.h"
#include "game/foundation/masterdata/MasterLocalizedDataCollection.h"
#include "platform/engine/Console.h"
#include "platform/engine/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/game/foundation/GameDataTestSupport.h"

using namespace ZUNT::VR::Morv;
using ZUNT::VR::OptionsPlayerPrefs;
using ZUNT::VR::SystemLanguage;
using Engine::SceneObject;

namespace {

constexpr int JAPANESE = static_cast<int>(SystemLanguage::Japanese);
constexpr int ENGLISH = static_cast<int>(SystemLanguage::English);
constexpr int KOREAN = static_cast<int>(SystemLanguage::Korean);
constexpr int TRADITIONAL_CHINESE = static_cast<int>(SystemLanguage::ChineseTraditional);
constexpr int SIMPLIFIED_CHINESE = static_cast<int>(SystemLanguage::ChineseSimplified);

constexpr const char* AUTHORED_FONT = "Fonts/ja/FOT-YURUKASTD-UB";

/// Runs one localisation pass as a scene's opening does, and notes the frame it ends in.
class PassRunner : public Engine::Component {
public:
    bool done = false;
    void Run(Engine::Ref<SceneObject> root, bool forceUpdateFont) { StartRoutine(Pass(std::move(root), forceUpdateFont)); }

private:
    Engine::Routine Pass(Engine::Ref<SceneObject> root, bool forceUpdateFont) {
        co_await LocalizationUI::ReplaceRoutine(root, forceUpdateFont);
        done = true;
    }
};

class LocalizationUITest : public GameDataTest::WorldTest {
protected:
    LocalizationUITest() { root = world.CreateObject("Windows"); }

    std::shared_ptr<Engine::FontAsset> Authored() { return world.resources.Load<Engine::FontAsset>(AUTHORED_FONT); }

    Engine::UI::Text* Label(const std::string& name, std::shared_ptr<Engine::FontAsset> font, SceneObject* parent = nullptr) {
        auto* text = world.CreateObject(name, parent ? parent : root)->AddComponent<Engine::UI::Text>();
        text->font = std::move(font);
        return text;
    }
    LocalizationUIText* TextLabel(int id) {
        Engine::UI::Text* label = Label("Label" + std::to_string(id), Authored());
        auto* component = label->Owner().AddComponent<LocalizationUIText>();
        component->id = id;
        return component;
    }

    /// Starts the pass outside a frame and steps until it ends; the frames it took, -1 if it never ends.
    int RunPass(bool forceUpdateFont = false, int maxFrames = 50) {
        auto* runner = world.CreateObject("Runner")->AddComponent<PassRunner>();
        runner->Run(root, forceUpdateFont);
        for (int frames = 0; frames <= maxFrames; ++frames) {
            if (runner->done) return frames;
            world.Step();
        }
        return -1;
    }

    SceneObject* root = nullptr;
};

// The fonts each language ends up with, and whether any frame goes to fonts:
// Japanese keeps the authored font without spending a frame unless forced;
// English reloads the same font from the Japanese folder.
TEST_F(LocalizationUITest, EachLanguageGetsItsFontFromItsFolder) {
    struct Case {
        const char* name;
        int language;
        bool force;
        const char* fontPath;  // null: the label keeps the authored asset itself
    };
    const Case cases[] = {
        {"Japanese", JAPANESE, false, nullptr},
        {"Japanese forced", JAPANESE, true, "Fonts/ja/FOT-YURUKASTD-UB"},
        {"English", ENGLISH, false, "Fonts/ja/FOT-YURUKASTD-UB"},
        {"Korean", KOREAN, false, "Fonts/ko/MO-UDShinGoHangKo2-Ult"},
        {"Traditional Chinese", TRADITIONAL_CHINESE, false, "Fonts/zh-tw/MO-UDShinGoSCGb4-Bol"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OptionsPlayerPrefs::SetLanguage(c.language);
        // An authored font that is not this language's replacement, so that a swap shows.
        auto authored = std::make_shared<Engine::FontAsset>(*Authored());
        Engine::UI::Text* label = Label(std::string("Label ") + c.name, authored);
        const int frames = RunPass(c.force);
        if (c.fontPath) {
            ASSERT_NE(label->font, nullptr);
            EXPECT_EQ(label->font->path, c.fontPath);
            EXPECT_NE(label->font, authored);
        } else {
            EXPECT_EQ(label->font, authored);
        }
        // A swap costs at least the frame after collecting the labels and the
        // one before assigning (plus the loads); no swap costs nothing.
        if (c.fontPath) {
            EXPECT_GE(frames, 2);
        } else {
            EXPECT_EQ(frames, 0);
        }
        world.Destroy(&label->Owner());
        world.Step();
    }
    EXPECT_EQ(Errors(), 0);
}

// 120 labels in Korean: 51, 51 and 18 of them get their font in three consecutive frames.
TEST_F(LocalizationUITest, AssignmentsSpreadOverFramesAtFiftyOneLabelsPerFrame) {
    OptionsPlayerPrefs::SetLanguage(KOREAN);
    std::vector<Engine::UI::Text*> labels;
    for (int i = 0; i < 120; ++i) labels.push_back(Label("Label" + std::to_string(i), Authored()));

    auto* runner = world.CreateObject("Runner")->AddComponent<PassRunner>();
    runner->Run(root, false);
    std::vector<int> assignedPerFrame;
    int previous = 0;
    for (int frame = 0; frame < 20 && !runner->done; ++frame) {
        world.Step();
        int korean = 0;
        for (const Engine::UI::Text* label : labels) korean += label->font && label->font->Name() == "MO-UDShinGoHangKo2-Ult";
        if (korean != previous || !assignedPerFrame.empty()) assignedPerFrame.push_back(korean - previous);
        previous = korean;
    }
    ASSERT_TRUE(runner->done);
    EXPECT_EQ(assignedPerFrame, (std::vector<int>{51, 51, 18}));
    EXPECT_EQ(Errors(), 0);
}

TEST_F(LocalizationUITest, LabelsOfOtherFontsKeepThemAndALabelWithoutFontIsReported) {
    OptionsPlayerPrefs::SetLanguage(KOREAN);
    auto other = std::make_shared<Engine::FontAsset>();
    other->path = "Fonts/ja/SomeOtherFont";
    Engine::UI::Text* otherLabel = Label("Other", other);
    Engine::UI::Text* fontless = Label("Fontless", nullptr);
    // Inactive labels are localised too.
    SceneObject* hidden = world.CreateObject("Hidden", root);
    hidden->SetActive(false);
    Engine::UI::Text* inactive = Label("Inactive", Authored(), hidden);

    EXPECT_GE(RunPass(), 1);
    EXPECT_EQ(otherLabel->font, other);
    EXPECT_EQ(fontless->font, nullptr);
    ASSERT_NE(inactive->font, nullptr);
    EXPECT_EQ(inactive->font->Name(), "MO-UDShinGoHangKo2-Ult");
    EXPECT_EQ(Errors("Font is null."), 1);
    EXPECT_EQ(Errors(), 1);
}

// A language without a font map uses the English one, from the default folder.
TEST_F(LocalizationUITest, ALanguageWithoutFontsIsReportedAndTakesTheEnglishFonts) {
    world.Store().SetInt(std::string(OptionsPlayerPrefs::LANGUAGE_KEY), SIMPLIFIED_CHINESE);
    Engine::UI::Text* label = Label("Label", Authored());
    EXPECT_GE(RunPass(), 1);
    ASSERT_NE(label->font, nullptr);
    EXPECT_EQ(label->font->path, "Fonts/en/FOT-YURUKASTD-UB");
    EXPECT_EQ(Errors("[LocalizationUI] Lanugage is invalid. ChineseSimplified"), 1);
    EXPECT_EQ(Errors(), 1);
}

// A font that is not packaged is one error naming it; its labels keep the authored font.
TEST_F(LocalizationUITest, AMissingFontIsOneErrorAndTheLabelsKeepTheirFont) {
    GameDataTest::ScopedResourceRoot package;
    package.Write("Fonts/ja/FOT-YURUKASTD-UB.font.json", R"({"family": "Authored", "size": 64})");
    OptionsPlayerPrefs::SetLanguage(KOREAN);
    auto authored = Authored();
    ASSERT_NE(authored, nullptr);
    Engine::UI::Text* first = Label("First", authored);
    Engine::UI::Text* second = Label("Second", authored);
    EXPECT_GE(RunPass(), 1);
    EXPECT_EQ(first->font, authored);
    EXPECT_EQ(second->font, authored);
    EXPECT_EQ(Errors("Fonts/ko/MO-UDShinGoHangKo2-Ult"), 1);
    EXPECT_EQ(Errors(), 1);
}

// Texts: every text of a root in the frame after the fonts, a missing string marked, a
// component on an object without a label reported.
TEST_F(LocalizationUITest, TextsComeFromTheInterfaceStringsOfTheLanguage) {
    struct Case {
        int language;
        const char* title;
    };
    const Case cases[] = {{JAPANESE, "利用規約"}, {ENGLISH, "Terms of Service"}, {KOREAN, "이용약관"}, {TRADITIONAL_CHINESE, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        OptionsPlayerPrefs::SetLanguage(c.language);
        // As after the options' language change: the next lookup reads the new language's table.
        if (MasterLocalizedDataCollection::IsLoaded()) MasterLocalizedDataCollection::Instance()->Destroy();
        LocalizationUIText* title = TextLabel(100003);
        RunPass();
        const std::string text = title->GetComponent<Engine::UI::Text>()->text;
        EXPECT_FALSE(text.empty());
        if (c.title) {
            EXPECT_EQ(text, c.title);
        }
        world.Destroy(&title->Owner());
        world.Step();
    }
    EXPECT_EQ(Errors(), 0);
}

TEST_F(LocalizationUITest, AMissingStringIsMarkedAndALabelWithoutTextIsReported) {
    OptionsPlayerPrefs::SetLanguage(ENGLISH);
    LocalizationUIText* missing = TextLabel(999999);
    LocalizationUIText* breaks = TextLabel(101002);
    auto* orphan = world.CreateObject("NoLabel", root)->AddComponent<LocalizationUIText>();
    orphan->id = 100003;
    RunPass();
    EXPECT_EQ(missing->GetComponent<Engine::UI::Text>()->text, "999999 MISSING");
    EXPECT_NE(breaks->GetComponent<Engine::UI::Text>()->text.find('\n'), std::string::npos) << "<br> is a line break";
    EXPECT_EQ(Errors("[LocalizationUIText] Localization Text 999999 is missing!"), 1);
    EXPECT_EQ(Errors("[LocalizationUIText] Text component is not found."), 1);
    EXPECT_EQ(Errors(), 2);
}

// In Japanese a root without localisation components costs no frame at all;
// texts never wait, so all of them land in the one frame of the data half.
TEST_F(LocalizationUITest, TheDataHalfSpendsAFrameOnlyWhenThereIsSomethingToFill) {
    OptionsPlayerPrefs::SetLanguage(JAPANESE);
    Label("Plain", Authored());
    EXPECT_EQ(RunPass(), 0);
    LocalizationUIText* a = TextLabel(100003);
    LocalizationUIText* b = TextLabel(100004);
    EXPECT_EQ(RunPass(), 1);
    EXPECT_EQ(a->GetComponent<Engine::UI::Text>()->text, "利用規約");
    EXPECT_EQ(b->GetComponent<Engine::UI::Text>()->text, "プライバシーポリシー");
    // A null root ends at once.
    auto* runner = world.CreateObject("Runner")->AddComponent<PassRunner>();
    runner->Run(Engine::Ref<SceneObject>(), false);
    EXPECT_TRUE(runner->done);
}

/// A UI image or a scene sprite with a localised picture, authored with a picture of its own.
struct Pictured {
    Engine::UI::Image* image = nullptr;
    Engine::SpriteRenderer* renderer = nullptr;
    std::shared_ptr<Engine::SpriteAsset> authored = std::make_shared<Engine::SpriteAsset>();
    std::shared_ptr<Engine::SpriteAsset> Shown() const { return image ? image->sprite : renderer->sprite; }
};

// Pictures: the language's own, else the Japanese one without an error; none in
// any folder is one error naming it, and the authored picture stays.
TEST_F(LocalizationUITest, ImagesComeFromTheLanguageFolderOrElseTheJapaneseOne) {
    struct Case {
        const char* name;
        int language;
        const char* path;
        const char* shown;  // null: the authored picture stays
        const char* error;
    };
    const Case cases[] = {
        {"Korean picture", KOREAN, "{0}/Title/ControllerStandby", "LocalizedImages/ko/Title/ControllerStandby", nullptr},
        {"missing in Korean", KOREAN, "{0}/Title/Splash", "LocalizedImages/ja/Title/Splash", nullptr},
        {"missing in English", ENGLISH, "{0}/Title/Splash", "LocalizedImages/ja/Title/Splash", nullptr},
        {"Japanese", JAPANESE, "{0}/Title/ControllerStandby", "LocalizedImages/ja/Title/ControllerStandby", nullptr},
        {"missing everywhere", KOREAN, "{0}/Title/Nowhere", nullptr, "Replacing is failed. LocalizedImages/ko/Title/Nowhere"},
        {"no path", KOREAN, "", nullptr, "Replacing is failed."},
        {"not a sprite", KOREAN, "{0}/Title/ControllerStandbyPicture", nullptr, "resoruce does not have Sprite Component"},
    };
    for (bool sceneSprite : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (sceneSprite ? " (scene sprite)" : " (UI image)"));
            OptionsPlayerPrefs::SetLanguage(c.language);
            console.Clear();
            SceneObject* object = world.CreateObject(c.name, root);
            Pictured picture;
            if (sceneSprite) {
                picture.renderer = object->AddComponent<Engine::SpriteRenderer>();
                picture.renderer->sprite = picture.authored;
                object->AddComponent<LocalizationUISpriteRenderer>()->SetPath(c.path);
            } else {
                picture.image = object->AddComponent<Engine::UI::Image>();
                picture.image->sprite = picture.authored;
                object->AddComponent<LocalizationUISprite>()->SetPath(c.path);
            }
            ASSERT_GE(RunPass(), 1);
            ASSERT_NE(picture.Shown(), nullptr);
            if (c.shown) {
                EXPECT_EQ(picture.Shown()->path, c.shown);
            } else {
                EXPECT_EQ(picture.Shown(), picture.authored);
            }
            EXPECT_EQ(Errors(), c.error ? 1 : 0);
            if (c.error) {
                EXPECT_EQ(Errors(c.error), 1);
            }
            world.Destroy(object);
            world.Step();
        }
    }
}

TEST_F(LocalizationUITest, AnImageComponentOnAnObjectWithoutItsPictureIsReported) {
    OptionsPlayerPrefs::SetLanguage(KOREAN);
    world.CreateObject("NoImage", root)->AddComponent<LocalizationUISprite>()->SetPath("{0}/Title/ControllerStandby");
    world.CreateObject("NoRenderer", root)->AddComponent<LocalizationUISpriteRenderer>()->SetPath("{0}/Title/ControllerStandby");
    ASSERT_GE(RunPass(), 1);
    EXPECT_EQ(Errors("[LocalizationUISprite] ImageComponent is not found."), 1);
    EXPECT_EQ(Errors("[LocalizationUISpriteRenderer] SpriteRenderer component could not be found"), 1);
    EXPECT_EQ(Errors(), 2);
}

} // namespace
