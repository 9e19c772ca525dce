#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "game/foundation/scene/ObbDownLoadScene.h"
#include "platform/engine/CachedLoader.h"
#include "platform/services/ExpansionFileDownloader.h"
#include "platform/vr/VrService.h"
#include "tests/game/foundation/scene/SceneFlowTestSupport.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempFolder.h"

using namespace SceneFlowTest;
using Platform::ExpansionFileDownloader;
using ZUNT::VR::Morv::ObbDownLoadScene;
namespace fs = std::filesystem;

namespace {

const std::string STORAGE(ObbDownLoadScene::WRITE_EXTERNAL_STORAGE_PERMISSION);

class ObbDownLoadSceneTest : public SceneFlowFixture {
protected:
    ObbDownLoadSceneTest() : downloader(ExpansionFileDownloader::Of(world)), vr(Platform::VrService::Of(world)) {
        world.application.isAndroid = true;
        server.AnswerBody(body);
        downloader.settings.folder = folder.string();
        downloader.settings.url = server.Url() + "/main.obb";
    }

    fs::path MainFile() const { return folder / downloader.MainFileName(); }
    void PutMainFile() const {
        fs::create_directories(folder);
        std::ofstream(MainFile()) << "obb";
    }
    /// Grants the permission the moment the requester exists, as if granted on an earlier run.
    void GrantWhenTheRequesterExists() {
        world.AddFrameHook(Engine::FramePhase::Poll, [this] {
            if (Platform::PermissionRequester* requester = vr.GetPermissionRequester()) requester->SetGranted(STORAGE, true);
        });
    }
    /// Steps frames on real time too, as the download runs on a worker; at most 20 s.
    bool RunUntilReal(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline && !world.application.quitRequested) {
            world.Step();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    const std::vector<std::vector<std::string>> Requests() {
        Platform::PermissionRequester* requester = vr.GetPermissionRequester();
        return requester ? requester->Requests() : std::vector<std::vector<std::string>>{};
    }

    /// The expansion file as its server sends it.
    const std::string body = std::string(64 * 1024, 'o');
    TestSupport::LoopbackHttpServer server;
    TestSupport::TempFolder scratch;
    // Not there until the downloader makes it.
    const fs::path folder = fs::path(scratch.path) / "obb";
    ExpansionFileDownloader& downloader;
    Platform::VrService& vr;
};

// Off Android, without a folder, or with the file there: the title opens at
// once, nothing asked, nothing fetched.
TEST_F(ObbDownLoadSceneTest, TheTitleOpensAtOnceWhenNothingIsMissing) {
    struct Case {
        const char* name;
        bool android;
        bool folderKnown;
        bool filePresent;
    };
    const Case cases[] = {
        {"not Android", false, true, false},
        {"no expansion folder", true, false, false},
        {"file present", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.application.isAndroid = c.android;
        downloader.settings.folder = c.folderKnown ? folder.string() : std::string();
        if (c.filePresent) PutMainFile();
        world.LoadScene("Boot");
        world.Step();
        EXPECT_EQ(Active(), "Boot");
        world.Step();
        EXPECT_EQ(Active(), "Title");
        EXPECT_TRUE(Requests().empty());
        EXPECT_EQ(downloader.GetState(), ExpansionFileDownloader::State::Idle);
    }
    EXPECT_EQ(Errors(), 0);
}

TEST_F(ObbDownLoadSceneTest, WithThePermissionGrantedTheFileIsDownloadedWithoutAsking) {
    GrantWhenTheRequesterExists();
    world.LoadScene("Boot");
    ASSERT_TRUE(RunUntilReal([&] { return vr.GetPermissionRequester() != nullptr; }));
    EXPECT_EQ(downloader.GetState(), ExpansionFileDownloader::State::Downloading);  // in the same frame
    ASSERT_TRUE(RunUntilReal([&] { return Active() == "Title"; }));

    EXPECT_TRUE(Requests().empty());
    std::ifstream in(MainFile(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), body);
    // Opened once through the engine's cache on the way.
    EXPECT_TRUE(Engine::CachedLoader::Of(world).IsCached("file://" + MainFile().string(), 0));
    EXPECT_EQ(Errors(), 0);
}

TEST_F(ObbDownLoadSceneTest, AskedAndGrantedTheFileIsDownloadedThenTheTitleOpens) {
    vr.permissionRequesterDelayFrames = 10;  // the requester comes late: the boot scene waits for it
    world.LoadScene("Boot");
    world.RunFrames(9);
    EXPECT_EQ(vr.GetPermissionRequester(), nullptr);
    world.Step();
    ASSERT_TRUE(vr.GetPermissionRequester());
    vr.GetPermissionRequester()->SetAnswer(STORAGE, true);
    EXPECT_EQ(Requests(), (std::vector<std::vector<std::string>>{{STORAGE}}));
    EXPECT_EQ(downloader.GetState(), ExpansionFileDownloader::State::Idle);  // until the answer

    ASSERT_TRUE(RunUntilReal([&] { return Active() == "Title"; }));
    EXPECT_TRUE(fs::exists(MainFile()));
    EXPECT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(ObbDownLoadSceneTest, ARefusedPermissionQuits) {
    world.LoadScene("Boot");
    world.RunFrames(3);
    ASSERT_TRUE(vr.GetPermissionRequester());
    vr.GetPermissionRequester()->SetAnswer(STORAGE, false);
    world.RunFrames(100);
    EXPECT_TRUE(world.application.quitRequested);
    EXPECT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Active(), "Boot");
    EXPECT_EQ(downloader.GetState(), ExpansionFileDownloader::State::Idle);
    EXPECT_FALSE(fs::exists(MainFile()));
}

// A download that never produces the file keeps the boot scene waiting, but
// not silently: the downloader reports its failure, the scene the wait.
TEST_F(ObbDownLoadSceneTest, AFileThatNeverArrivesIsReportedAndWaitedFor) {
    server.AnswerWith({404});
    GrantWhenTheRequesterExists();
    world.LoadScene("Boot");
    ASSERT_TRUE(RunUntilReal([&] { return downloader.GetState() == ExpansionFileDownloader::State::Failed; }));
    EXPECT_EQ(Errors("The expansion file download failed: the server answered 404"), 1);
    world.RunSeconds(25.0);
    EXPECT_EQ(Errors(), 1);
    world.RunSeconds(60.0);
    EXPECT_EQ(Errors("[ObbDownLoadScene] Expansion file main.1.com.zunt.morv.obb has not arrived after 30 seconds; still waiting"), 1);
    EXPECT_EQ(Errors(), 2);
    EXPECT_EQ(Active(), "Boot");

    // It goes on the moment the file is there.
    PutMainFile();
    EXPECT_GT(RunUntilActive("Title", 5), 0);
}

} // namespace
