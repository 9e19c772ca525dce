/*
 * Checks how text keys and interface string ids turn into text of the current language. A
 * LocalizedString is resolved when it is converted, through a table loaded for one language folder
 * and kept until it is destroyed. Changing the stored language is therefore not enough: the
 * fixture's SetLanguage also destroys a loaded table, so that the next lookup reads the new
 * folder. Some tests use the packaged data, others write a small resource root of their own to
 * control which folders exist.
 */
#include <gtest/gtest.h>

#include "tests/game/foundation/GameDataTestSupport.h"
#include "framework/core/OptionsPlayerPrefs.h"
#include "game/foundation/masterdata/LocalizedString.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "game/foundation/masterdata/MasterLocalizedDataCollection.h"
#include "game/foundation/masterdata/SystemStringsUtils.h"
#include "framework/core/StringUtils.h"
#include "platform/storage/KeyValueStore.h"

using namespace ZUNT::VR::Morv;

namespace {

constexpr int JAPANESE = 22;
constexpr int KOREAN = 23;
constexpr int TRADITIONAL_CHINESE = 41;
constexpr int ENGLISH = 10;
constexpr int SIMPLIFIED_CHINESE = 40;

class LocalizedTextTest : public GameDataTest::WorldTest {
protected:
    void SetLanguage(int code) {
        // Goes straight into the store, under the same key the tests use for other languages, to
        // set up a language that has no text folder.
        if (code == SIMPLIFIED_CHINESE) world.Store().SetInt("language", code);  // stored by an older build
        else ZUNT::VR::OptionsPlayerPrefs::SetLanguage(code);
        // Without this, later lookups would go on answering from the previous language's table.
        if (MasterLocalizedDataCollection::IsLoaded()) MasterLocalizedDataCollection::Instance()->Destroy();
    }
};

TEST_F(LocalizedTextTest, LineBreakMarksBecomeLineBreaks) {
    EXPECT_EQ(ZUNT::VR::StringUtils::ReplaceBR("one<br>two<br>three"), "one\ntwo\nthree");
    // Adjacent marks are not merged; each gives its own line break.
    EXPECT_EQ(ZUNT::VR::StringUtils::ReplaceBR("<br><br>"), "\n\n");
    EXPECT_EQ(ZUNT::VR::StringUtils::ReplaceBR("plain text"), "plain text");
    EXPECT_EQ(ZUNT::VR::StringUtils::ReplaceBR("<br"), "<br");
}

TEST_F(LocalizedTextTest, LanguageSwapReadsTheNewFolderAtTheNextConversion) {
    // The same object serves all four languages below, which works because it keeps no resolved
    // text.
    const LocalizedString name("FISH_NAME_1");
    SetLanguage(KOREAN);
    EXPECT_EQ(name.ToString(), "붕어");
    EXPECT_EQ(MasterLocalizedDataCollection::Instance()->LoadedFolder(), "ko");

    // Bypasses the fixture's helper so that the language changes while the Korean table stays
    // loaded.
    world.Store().SetInt("language", JAPANESE);
    EXPECT_EQ(name.ToString(), "붕어") << "the loaded table stays until it is destroyed";
    MasterLocalizedDataCollection::Instance()->Destroy();
    // The string conversion has to resolve the key just as ToString does.
    EXPECT_EQ(std::string(name), "フナ");

    SetLanguage(TRADITIONAL_CHINESE);
    EXPECT_EQ(name.ToString(), "鯽魚");
    SetLanguage(ENGLISH);
    EXPECT_EQ(name.ToString(), "Crucian Carp");
    EXPECT_EQ(Lines(), 0);
}

TEST_F(LocalizedTextTest, ALanguageWithoutAFolderReadsEnglish) {
    SetLanguage(SIMPLIFIED_CHINESE);
    EXPECT_EQ(LocalizedString("FISH_NAME_1").ToString(), "Crucian Carp");
    EXPECT_EQ(MasterLocalizedDataCollection::Instance()->LoadedFolder(), "en");
}

TEST_F(LocalizedTextTest, TheCommonTableRowsAreNeverServed) {
    GameDataTest::ScopedResourceRoot root;
    // The same key has a different text in each table, so the result shows which one was read. The
    // Korean text also carries a break mark, which must come out as a line break.
    root.Write("MasterData/master_LocalizedData.json", R"([{"id": "GREETING", "value": "root"}])");
    root.Write("MasterData/ko/master_LocalizedData.json", R"([{"id": "GREETING", "value": "안녕<br>하세요"}])");
    root.Write("MasterData/en/master_LocalizedData.json", R"([{"id": "GREETING", "value": "hello"}])");
    SetLanguage(KOREAN);
    EXPECT_EQ(LocalizedString("GREETING").ToString(), "안녕\n하세요");
}

TEST_F(LocalizedTextTest, AMissingLanguageTableFallsBackToEnglishWithAnError) {
    GameDataTest::ScopedResourceRoot root;
    root.Write("MasterData/master_LocalizedData.json", "[]");
    root.Write("MasterData/en/master_LocalizedData.json", R"([{"id": "GREETING", "value": "hello"}])");
    // The package has no ja folder, so the lookup ends in the English table and the error names
    // the folder that failed.
    SetLanguage(JAPANESE);
    EXPECT_EQ(LocalizedString("GREETING").ToString(), "hello");
    EXPECT_EQ(Errors("text table of language folder \"ja\""), 1);
}

TEST_F(LocalizedTextTest, AMissingKeyGivesNoTextAndOneWarning) {
    const LocalizedString missing("NO_SUCH_KEY");
    EXPECT_EQ(missing.ToString(), "");
    // The repeated lookup still answers an empty text but adds no second warning.
    EXPECT_EQ(missing.ToString(), "");
    EXPECT_EQ(Warnings("No text for key \"NO_SUCH_KEY\""), 1);
}

TEST_F(LocalizedTextTest, MasterRecordFieldsResolveInTheCurrentLanguage) {
    // Set before the fields are converted, since they take the language in force at ToString.
    SetLanguage(ENGLISH);
    auto fish = MasterFishCollection::Get(4);
    ASSERT_TRUE(fish);
    EXPECT_EQ(fish->name.ToString(), "Rainbow Trout");
    EXPECT_EQ(fish->nameAudioClipName.ToString(), "VO_ELSU_0008");
}

TEST_F(LocalizedTextTest, SystemStringsByIdWithLineBreaks) {
    SetLanguage(ENGLISH);
    EXPECT_EQ(SystemStringsUtils::GetString(SystemStringsUtils::COMMON_NETWORK_ERROR_MESSAGE),
              "A network error occurred.\nPlease try again later.");
    EXPECT_EQ(SystemStringsUtils::GetString(SystemStringsUtils::COMMON_ROD_TYPE_DRAG), "Drag");
    // Destroying the text table is enough to switch the interface strings too; nothing else is
    // reset here.
    SetLanguage(KOREAN);
    EXPECT_EQ(SystemStringsUtils::GetString(SystemStringsUtils::COMMON_NONE_TEXT), "없음");
    EXPECT_EQ(SystemStringsUtils::GetString(999999), "");
    // As with missing keys, asking twice for an unknown id warns once.
    EXPECT_EQ(SystemStringsUtils::GetString(999999), "");
    EXPECT_EQ(Warnings("No interface string 999999"), 1);
}

} // namespace
