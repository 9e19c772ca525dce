/*
 * Checks how player options are read from and written to the key-value store: defaults, range
 * checks, when a change is flushed, and which languages are accepted. The option functions are
 * static and work on the current world's store, so a world must exist before they are called.
 * Tests compare the getter's answer with the raw stored value, because a read may correct a value
 * and the first read of the language also writes one. Folder names and the boolean and integer
 * accessors are covered on the same store.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "framework/core/AvailableLanguage.h"
#include "framework/core/OptionsPlayerPrefs.h"
#include "framework/core/StoredValueAccess.h"
#include "platform/engine/World.h"
#include "platform/storage/KeyValueStore.h"

using namespace ZUNT::VR;
using Engine::ConsoleCapture;
using Engine::LogSeverity;

namespace {

class OptionsTest : public ::testing::Test {
protected:
    Engine::World world;
    ConsoleCapture capture{world.console};
    // A reference into the world, so it has to be declared after it.
    Platform::KeyValueStore& store = world.Store();
};

TEST_F(OptionsTest, AbsentKeysGiveDefaultsAndWriteNothing) {
    EXPECT_EQ(OptionsPlayerPrefs::CameraType(), 5);
    EXPECT_EQ(OptionsPlayerPrefs::MotionControllerType(), 4);
    EXPECT_EQ(OptionsPlayerPrefs::BgmVolume(), 50);
    EXPECT_EQ(OptionsPlayerPrefs::SeVolume(), 50);
    EXPECT_EQ(OptionsPlayerPrefs::VoiceVolume(), 50);
    // Reading a default must leave the key absent. Language is the exception, since its first read
    // stores a value.
    for (auto key : {"cameraType", "motionControllerType", "bgmVolume", "seVolume", "voiceVolume"})
        EXPECT_FALSE(store.HasKey(key)) << key;
    EXPECT_FALSE(store.HasPendingChanges());
}

TEST_F(OptionsTest, SettersStoreAndFlushExceptLanguage) {
    // Plain function pointers are enough, because the option functions are static.
    struct Case {
        const char* key;
        void (*set)(int);
        int (*get)();
        int value;
    };
    const Case cases[] = {
        {"cameraType", OptionsPlayerPrefs::SetCameraType, OptionsPlayerPrefs::CameraType, 6},
        {"motionControllerType", OptionsPlayerPrefs::SetMotionControllerType, OptionsPlayerPrefs::MotionControllerType, 0},
        {"bgmVolume", OptionsPlayerPrefs::SetBgmVolume, OptionsPlayerPrefs::BgmVolume, 100},
        {"seVolume", OptionsPlayerPrefs::SetSeVolume, OptionsPlayerPrefs::SeVolume, 0},
        {"voiceVolume", OptionsPlayerPrefs::SetVoiceVolume, OptionsPlayerPrefs::VoiceVolume, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.set(c.value);
        // The fallback -1 is not among the values set, so a key that was never written cannot pass
        // for a stored 0.
        EXPECT_EQ(store.GetInt(c.key, -1), c.value);
        EXPECT_EQ(c.get(), c.value);
        // Checked within the loop, so that a later setter's flush cannot hide one that did not
        // flush.
        EXPECT_FALSE(store.HasPendingChanges());
    }
    OptionsPlayerPrefs::SetLanguage(22);
    EXPECT_EQ(store.GetInt("language", -1), 22);
    // The language is only held as a pending change; some later flush has to write it out.
    EXPECT_TRUE(store.HasPendingChanges());
    EXPECT_EQ(capture.Lines().size(), 0u);
}

TEST_F(OptionsTest, OutOfRangeDeviceTypesFallBackToTheirDefaults) {
    struct Case {
        const char* key;
        int stored;
        int (*get)();
        int expected;
    };
    // The values lie on both sides of the accepted range: a camera type of 7 or -1 reads as 5,
    // while 0 is kept. For the motion controller 5 reads as 4 and 1 is kept.
    const Case cases[] = {
        {"cameraType", 7, OptionsPlayerPrefs::CameraType, 5},
        {"cameraType", -1, OptionsPlayerPrefs::CameraType, 5},
        {"cameraType", 0, OptionsPlayerPrefs::CameraType, 0},
        {"motionControllerType", 5, OptionsPlayerPrefs::MotionControllerType, 4},
        {"motionControllerType", 1, OptionsPlayerPrefs::MotionControllerType, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + std::to_string(c.stored));
        capture.Clear();
        // Written straight to the store, so that the getter meets the bad value itself.
        store.SetInt(c.key, c.stored);
        EXPECT_EQ(c.get(), c.expected);
        // One error is due exactly when the stored value was replaced: 7 read as 5 logs one, 0
        // read as 0 logs none.
        EXPECT_EQ(capture.Count(LogSeverity::Error, "is out of range"), c.expected == c.stored ? 0 : 1);
    }
    store.SetString("cameraType", "Daydream");  // not a number at all
    EXPECT_EQ(OptionsPlayerPrefs::CameraType(), 5);
}

TEST_F(OptionsTest, FirstReadOfLanguageStoresTheDeviceLanguageWhenOffered) {
    struct Case {
        int device;
        int expected;
    };
    // 23, 22, 41 and 10 are offered and kept as they are. The device languages 40 and 14 are not,
    // so both become 10.
    const Case cases[] = {{23, 23}, {22, 22}, {41, 41}, {10, 10}, {40, 10}, {14, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        store.DeleteAll();
        // Without this flush the deletion itself would count as a pending change, and the check
        // after the read would prove nothing.
        store.Flush();
        world.application.systemLanguage = c.device;
        EXPECT_EQ(OptionsPlayerPrefs::Language(), c.expected);
        EXPECT_EQ(store.GetInt("language", -1), c.expected);
        EXPECT_TRUE(store.HasPendingChanges());  // made durable by the next flush
        // Later reads answer the stored value, whatever the device says.
        world.application.systemLanguage = 22;
        EXPECT_EQ(OptionsPlayerPrefs::Language(), c.expected);
    }
    EXPECT_EQ(capture.Lines().size(), 0u);  // the device fallback is only an Info line
}

TEST_F(OptionsTest, UnofferedLanguageFromACallerBecomesEnglishWithAnError) {
    // The same replacement of 40 by 10 as for a device language, but a value passed in by a caller
    // is reported as an error.
    OptionsPlayerPrefs::SetLanguage(40);
    EXPECT_EQ(store.GetInt("language", -1), 10);
    EXPECT_EQ(capture.Texts(LogSeverity::Error),
              std::vector<std::string>{"[OptionsPlayerPrefs] ChineseSimplified does not correspond. Set English"});
    // This setter refuses instead of replacing: it returns false for 7 and leaves the stored 10
    // untouched.
    EXPECT_FALSE(OptionsPlayerPrefs::SetAvailableLanguage(7));
    EXPECT_EQ(store.GetInt("language", -1), 10);
    EXPECT_TRUE(OptionsPlayerPrefs::SetAvailableLanguage(41));
    EXPECT_EQ(OptionsPlayerPrefs::Language(), 41);
}

TEST_F(OptionsTest, FolderNames) {
    EXPECT_EQ(AvailableLanguage::GetFolderName(22), "ja");
    EXPECT_EQ(AvailableLanguage::GetFolderName(41), "zh-tw");
    EXPECT_EQ(AvailableLanguage::GetFolderName(23), "ko");
    EXPECT_EQ(AvailableLanguage::GetFolderName(10), "en");
    EXPECT_EQ(AvailableLanguage::GetFolderName(40), "en");  // has a folder, but is not offered
    EXPECT_EQ(AvailableLanguage::ALL_LANGUAGE_FOLDER_KVS().at(40), "zh-cn");
    EXPECT_FALSE(AvailableLanguage::LanguageFolderKvs().contains(40));
    EXPECT_EQ(AvailableLanguage::LanguageFolderKvs().size(), 4u);

    OptionsPlayerPrefs::SetLanguage(23);
    // Without an argument the folder follows the stored language, here 23.
    EXPECT_EQ(AvailableLanguage::GetFolderName(), "ko");
    // Replaces the current language's folder wherever it stands as a whole path part followed by a
    // slash, so both "ko" parts change.
    EXPECT_EQ(AvailableLanguage::ChangeToJapaneseFolderPath("MasterData/ko/a/ko/b"), "MasterData/ja/a/ja/b");
    // Stays as it is: "kokoro" merely begins with the folder name, and the last "ko" has no slash
    // after it.
    EXPECT_EQ(AvailableLanguage::ChangeToJapaneseFolderPath("Fonts/kokoro/ko"), "Fonts/kokoro/ko");
}

TEST_F(OptionsTest, StoredValueAccessBooleans) {
    EXPECT_FALSE(StoredValueAccess::GetBoolVal("flag"));
    StoredValueAccess::SetBoolVal("flag", true);
    EXPECT_TRUE(StoredValueAccess::GetBoolVal("flag"));
    // A stored 2 reads as false, so a nonzero number is not enough to count as true.
    StoredValueAccess::SetIntVal("flag", 2);
    EXPECT_FALSE(StoredValueAccess::GetBoolVal("flag"));
    EXPECT_EQ(StoredValueAccess::GetIntVal("flag"), 2);
    EXPECT_EQ(StoredValueAccess::GetIntVal("absent"), 0);
}

TEST(OptionsDurabilityTest, VolumeIsDurableAtOnceLanguageOnlyAfterAFlush) {
    // The process id keeps test runs that happen side by side out of each other's directory.
    const std::string dir = ::testing::TempDir() + "morv-options-" + std::to_string(::getpid());
    // Clears what an earlier process with the same id may have left, since old values would change
    // the outcome.
    std::filesystem::remove_all(dir);
    {
        Engine::World world(Engine::WorldOptions{.dataDir = dir});
        OptionsPlayerPrefs::SetBgmVolume(80);
        // Must come after the volume. The volume setter flushes the store, and a language set
        // before it would be written out along with it.
        OptionsPlayerPrefs::SetLanguage(22);
        world.Store().Close();  // as a crash would: the unflushed language is lost
    }
    {
        Engine::World world(Engine::WorldOptions{.dataDir = dir});
        // Differs from the lost 22, so reading 23 shows that the key was absent and the first-read
        // rule ran again.
        world.application.systemLanguage = 23;
        EXPECT_EQ(OptionsPlayerPrefs::BgmVolume(), 80);
        EXPECT_EQ(OptionsPlayerPrefs::Language(), 23);
    }
    std::filesystem::remove_all(dir);
}

} // namespace
