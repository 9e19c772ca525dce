/*
 * Checks that stored sound options and the time of day reach the sound engine as parameters and
 * states. Each test drives the manager singleton and then reads the result back from the engine of
 * the same test world, looked up by the id made from a name. Volumes take two steps, a setter that
 * stores and an update call that applies, so the order of calls is what the first test is about.
 */
#include "game/foundation/SoundManager.h"

#include <gtest/gtest.h>

#include "tests/game/foundation/GameDataTestSupport.h"
#include "framework/core/OptionsPlayerPrefs.h"
#include "platform/sound/SoundEngine.h"
#include "platform/sound/SoundId.h"
#include "platform/storage/KeyValueStore.h"

using namespace ZUNT::VR::Morv;
using ZUNT::VR::OptionsPlayerPrefs;

namespace {

class SoundManagerTest : public GameDataTest::WorldTest {
protected:
    void SetUp() override { sound().Initialize(); }
    Platform::SoundEngine& sound() { return Platform::SoundEngine::Of(world); }
    // An empty optional never equals a float, so even the expectation of 0.0f needs a value that
    // is present.
    std::optional<float> Parameter(const char* name) { return sound().GetRTPCValue(Platform::SoundNameToId(name)); }
    uint32_t State(const char* group) { return sound().GetState(Platform::SoundNameToId(group)); }
};

TEST_F(SoundManagerTest, StoredVolumesReachTheMiddlewareOnlyWhenApplied) {
    SoundManager* manager = SoundManager::Instance();
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->GetBgmVolume(), 50);
    EXPECT_EQ(manager->GetMaxVolume(), 100);
    manager->UpdateVolume();
    EXPECT_EQ(Parameter("volbgm"), 50.0f);
    EXPECT_EQ(Parameter("volse"), 50.0f);
    EXPECT_EQ(Parameter("volvoice"), 50.0f);

    manager->SetSeVolume(0);
    EXPECT_EQ(world.Store().GetInt("seVolume"), 0);
    EXPECT_EQ(Parameter("volse"), 50.0f) << "a setter alone changes nothing audible";
    manager->UpdateVolumeSe();
    EXPECT_EQ(Parameter("volse"), 0.0f);

    // One UpdateVolume applies both pending setters, where UpdateVolumeSe above was enough for the
    // effects volume.
    manager->SetBgmVolume(85);
    manager->SetVoiceVolume(15);
    manager->UpdateVolume();
    EXPECT_EQ(Parameter("volbgm"), 85.0f);
    EXPECT_EQ(Parameter("volvoice"), 15.0f);
    EXPECT_EQ(manager->GetVoiceVolume(), 15);
}

TEST_F(SoundManagerTest, OnlyEnglishSpeaksEnglish) {
    SoundManager* manager = SoundManager::Instance();
    struct Case {
        int language;
        const char* state;
    };
    // Korean (23) and Traditional Chinese (41) are expected to use the Japanese voice state, not
    // the English one.
    for (Case c : {Case{10, "en"}, Case{22, "jp"}, Case{23, "jp"}, Case{41, "jp"}}) {
        // UpdateLanguage takes no argument, so the language has to be stored first.
        OptionsPlayerPrefs::SetLanguage(c.language);
        manager->UpdateLanguage();
        EXPECT_EQ(State("language"), Platform::SoundNameToId(c.state)) << c.language;
    }
}

TEST_F(SoundManagerTest, TimeOfDayState) {
    SoundManager* manager = SoundManager::Instance();
    manager->ChangeTimeStateNight();
    EXPECT_EQ(State("time"), Platform::SoundNameToId("night"));
    manager->ChangeTimeStateDay();
    EXPECT_EQ(State("time"), Platform::SoundNameToId("day"));
    EXPECT_EQ(Errors(), 0);
}

} // namespace
