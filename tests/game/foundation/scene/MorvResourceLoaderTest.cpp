/*
 * Exercises the per-kind resource loading of the morv loader base through a small concrete loader
 * that handles fish, rods, baits and audio clips. The fixture writes sprite descriptions and a
 * sound into a temporary resource root and registers templates, so a load runs against known
 * content. Each test starts routines on the loader, steps the world where frames matter, then
 * reads the requested and finished flags, the per-kind dictionaries and the captured console. The
 * flags carry the order of events: requested once the ids are issued, finished once the last one
 * completes, whether it succeeded or failed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/scene/ResourceLoader.h"
#include "game/foundation/scene/MorvResourceLoader.h"
#include "tests/game/foundation/GameDataTestSupport.h"
#include "tests/game/foundation/scene/SceneFlowTestSupport.h"

using namespace SceneFlowTest;
using ZUNT::VR::ResourceLoader;
using ZUNT::VR::Morv::MorvResourceLoader;
namespace detail = ZUNT::VR::Morv::detail;
using Type = ResourceLoader::ResourceLoadType;

namespace {

/// A scene loader of every kind.
class AllKindsLoader : public MorvResourceLoader<AllKindsLoader> {
public:
    // Starts all four routines even when a list is empty, because the combined checks below need
    // the flags of every kind. An empty list sets both of its flags without waiting for a frame.
    void Load(std::vector<int> fish, std::vector<int> rods, std::vector<int> baits, std::vector<std::string> clips, bool async,
              Type type) {
        StartRoutine(LoadFishResourcesRoutine(std::move(fish), async, type));
        StartRoutine(LoadRodResourcesRoutine(std::move(rods), async, type));
        StartRoutine(LoadBaitResourcesRoutine(std::move(baits), async, type));
        StartRoutine(LoadAudioClipResourcesRoutine(std::move(clips), async, type));
    }
    bool LoadsRequested() const override {
        return fishResourceLoadsRequested && rodResourceLoadsRequested && baitResourceLoadsRequested &&
               autioClipResourceLoadsRequested;
    }
    bool LoadsFinished() const override {
        return fishResourceLoadsFinished && rodResourceLoadsFinished && baitResourceLoadsFinished &&
               autioClipResourceLoadsFinished;
    }
};

/// A mono 16-bit WAV of a few samples.
std::string TinyWav() {
    // Writes the low byte first, as WAV requires: 16 becomes the bytes 16, 0, 0, 0. Each cast to
    // char keeps just the low eight bits of the shifted value.
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // Sixteen zero bytes make eight 16-bit samples of silence, the count the synchronous test
    // reads back.
    const std::string samples(16, '\0');
    // The RIFF size counts what follows it: 4 bytes of WAVE, 24 of the fmt chunk, 8 of the data
    // header, so 36 plus the 16 sample bytes gives 52. The byte rate must agree with the format:
    // 8000 samples a second of 2 bytes each is 16000.
    return "RIFF" + u32(36 + static_cast<uint32_t>(samples.size())) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) +
           u32(8000) + u32(16000) + u16(2) + u16(16) + "data" + u32(static_cast<uint32_t>(samples.size())) + samples;
}

class MorvResourceLoaderTest : public SceneFlowFixture {
protected:
    MorvResourceLoaderTest() {
        // The width of 64 is checked after a load, which shows that the description was parsed and
        // not merely found.
        const std::string sprite = R"({"texture": "Atlas", "width": 64, "height": 64})";
        root.Write("Images/Fish/Fish007.sprite.json", sprite);
        root.Write("Images/Fish/Fish001.sprite.json", sprite);
        root.Write("Images/Fish/Fish002.sprite.json", sprite);
        root.Write("Images/Fish/Fish003.sprite.json", sprite);
        root.Write("Images/Rod/Rod00010.sprite.json", sprite);
        root.Write("Images/Bait/Bait1001.sprite.json", sprite);
        root.Write("Audio/Navigator/Hello.wav", TinyWav());
        for (const char* path : {"Prefabs/ArtAssets/Fish/Fish007", "Prefabs/ArtAssets/Fish/Fish001",
                                 "Prefabs/ArtAssets/Fish/Fish002", "Prefabs/ArtAssets/Fish/Fish003",
                                 "Prefabs/ArtAssets/Rod/Rod00010", "Prefabs/ArtAssets/Bait/Bait1001"}) {
            // Takes what follows the last slash, so "Prefabs/ArtAssets/Fish/Fish007" builds an
            // object called "Fish007".
            const std::string name = std::string(path).substr(std::string(path).rfind('/') + 1);
            // The game's own art assets answer the paths they have (under the same names).
            if (!world.resources.HasTemplate(path))
                world.resources.RegisterTemplate(path, [name](Engine::World& w) { return w.CreateObject(name); });
        }
        // Instantiated templates are expected in the active scene, so an empty one is opened
        // before the loader is fetched.
        world.RegisterScene("Empty", [](Engine::World&) {});
        world.LoadScene("Empty");
        loader = AllKindsLoader::Instance();
    }

    GameDataTest::ScopedResourceRoot root;
    AllKindsLoader* loader = nullptr;
};

TEST(MorvResourcePaths, IdsArePaddedAndWiderIdsKeepTheirDigits) {
    // Fish and bait ids are padded to three digits and rod ids to five; 1234 already exceeds three
    // and must not be cut.
    EXPECT_EQ(detail::FishTemplatePath(7), "Prefabs/ArtAssets/Fish/Fish007");
    EXPECT_EQ(detail::FishSpritePath(7), "Images/Fish/Fish007");
    EXPECT_EQ(detail::FishTemplatePath(1234), "Prefabs/ArtAssets/Fish/Fish1234");
    EXPECT_EQ(detail::RodTemplatePath(10), "Prefabs/ArtAssets/Rod/Rod00010");
    EXPECT_EQ(detail::RodSpritePath(10000), "Images/Rod/Rod10000");
    EXPECT_EQ(detail::BaitTemplatePath(1001), "Prefabs/ArtAssets/Bait/Bait1001");
    EXPECT_EQ(detail::BaitSpritePath(5), "Images/Bait/Bait005");
    EXPECT_EQ(detail::AudioClipPath("Navi_001"), "Audio/Navigator/Navi_001");
}

TEST_F(MorvResourceLoaderTest, SynchronousLoadsAreCompleteInTheFrameOfTheCall) {
    // No frame is stepped between this call and the checks, so the routines have to run to their
    // end inside it.
    loader->Load({7}, {10}, {1001}, {"Hello"}, false, Type::Temporary);
    EXPECT_TRUE(loader->LoadsRequested());
    EXPECT_TRUE(loader->LoadsFinished());

    ASSERT_TRUE(loader->GetFishSprite(7));
    EXPECT_EQ(loader->GetFishSprite(7)->width, 64);
    EXPECT_TRUE(loader->GetRodSprite(10));
    EXPECT_TRUE(loader->GetBaitSprite(1001));
    ASSERT_TRUE(loader->GetAudioClip("Hello"));
    EXPECT_EQ(loader->GetAudioClip("Hello")->Samples(), 8);
    EXPECT_EQ(loader->GetAudioClip("Goodbye"), nullptr);

    Engine::SceneObject* fish = loader->InstantiateFishTemplate(7);
    ASSERT_TRUE(fish);
    EXPECT_EQ(fish->Name(), "Fish007");
    EXPECT_EQ(fish->GetScene(), world.ActiveScene());
    EXPECT_NE(loader->InstantiateFishTemplate(7), fish);  // a new copy each time
    EXPECT_TRUE(loader->InstantiateRodTemplate(10));
    EXPECT_TRUE(loader->InstantiateBaitTemplate(1001));
    // The load type picks the cache that holds the resource, keyed by its template path.
    EXPECT_TRUE(ResourceLoader::Instance()->TemporaryResources().contains("Prefabs/ArtAssets/Fish/Fish007"));
    EXPECT_EQ(Errors(), 0);
}

// Asynchronously, each kind issues one id per frame; its requested flag
// follows the last id, its finished flag the last completion.
TEST_F(MorvResourceLoaderTest, AsynchronousLoadsIssueOneIdPerFrame) {
    loader->Load({1, 2, 3}, {}, {1001}, {}, true, Type::Preloaded);
    struct Expect {
        size_t fishEntries;
        bool fishRequested;
        bool baitRequested;
    };
    // Row f is the state after f steps. The first fish id is issued within the call itself, so the
    // dictionary grows 1, 2, 3, and the requested flag turns one frame after the third id. Bait
    // has a single id, so its flag is already set in row 1.
    const Expect frames[] = {{1, false, false}, {2, false, true}, {3, false, true}, {3, true, true}};
    // An empty list is requested at once and finished when its empty wait ends.
    EXPECT_TRUE(loader->rodResourceLoadsRequested);
    EXPECT_TRUE(loader->rodResourceLoadsFinished);
    for (size_t f = 0; f < std::size(frames); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        EXPECT_EQ(loader->fishResDic.size(), frames[f].fishEntries);
        EXPECT_EQ(loader->fishResourceLoadsRequested, frames[f].fishRequested);
        EXPECT_EQ(loader->baitResourceLoadsRequested, frames[f].baitRequested);
        // Must hold in the last row too, where the fish are all requested: requesting and
        // finishing are separate moments.
        EXPECT_FALSE(loader->fishResourceLoadsFinished);
        world.Step();
    }
    EXPECT_GT(RunUntil([&] { return loader->LoadsFinished(); }, 10), 0);
    for (int id : {1, 2, 3}) {
        EXPECT_TRUE(loader->fishResDic.at(id)->fish);
        EXPECT_TRUE(loader->GetFishSprite(id));
    }
    EXPECT_TRUE(ResourceLoader::Instance()->PreloadedResources().contains("Images/Fish/Fish002"));
    EXPECT_EQ(Errors(), 0);
}

TEST_F(MorvResourceLoaderTest, AFailedLoadCompletesItsKindWithAnEmptyEntry) {
    struct Case {
        bool async;
        int id;  // one per case: the cache keeps a failed entry under its path; no packaged art has it
    };
    for (const Case& c : {Case{false, 909}, Case{true, 908}}) {
        const std::string mode = c.async ? "async" : "sync";
        // Both ids have three digits, so the plain number equals the padded form in the expected
        // paths.
        const std::string id = std::to_string(c.id);
        SCOPED_TRACE(mode);
        capture.Clear();
        // Both cases share one loader, so a true left by the first must not pass for completion of
        // the second.
        loader->fishResourceLoadsFinished = false;
        loader->Load({c.id}, {}, {}, {}, c.async, Type::Temporary);
        RunUntil([&] { return loader->fishResourceLoadsFinished; }, 10);
        EXPECT_TRUE(loader->fishResourceLoadsFinished);
        // Template and sprite are loaded separately, so one missing fish gives two errors, one for
        // each path.
        EXPECT_EQ(Errors("Failed to load resource (" + mode + ")! Prefabs/ArtAssets/Fish/Fish" + id), 1);
        EXPECT_EQ(Errors("Failed to load resource (" + mode + ")! Images/Fish/Fish" + id), 1);
        // The entry exists although both of its loads failed; the getters then answer null, and
        // instantiating also logs an error.
        ASSERT_TRUE(loader->fishResDic.contains(c.id));
        EXPECT_EQ(loader->GetFishSprite(c.id), nullptr);
        EXPECT_EQ(loader->InstantiateFishTemplate(c.id), nullptr);
        EXPECT_EQ(Errors("[MorvResourceLoader] No fish template is loaded for id " + std::to_string(c.id)), 1);
    }
    // An id this loader never loaded answers none as well.
    EXPECT_EQ(loader->GetRodSprite(77), nullptr);
    EXPECT_EQ(loader->InstantiateBaitTemplate(77), nullptr);
}

TEST_F(MorvResourceLoaderTest, ALoadStillPendingAfterThirtySecondsIsWarnedAboutOnce) {
    // These resources are made by hand, so the test alone decides when each becomes ready or
    // fails.
    auto slow = std::make_shared<ResourceLoader::Resource>("Slow/Thing");
    auto quick = std::make_shared<ResourceLoader::Resource>("Quick/Thing");
    std::vector<std::string> called;
    auto request = [&called](ResourceLoader::ResourcePtr resource) {
        auto r = std::make_shared<detail::MorvResourceLoadRequest>();
        r->resource = resource;
        r->onResourceReady = [&called](const ResourceLoader::ResourcePtr& res, const std::vector<std::any>&) {
            called.push_back(res->path);
        };
        return r;
    };
    // Kept in a variable so that its warning flag can be read after the wait has run.
    auto slowRequest = request(slow);
    const Engine::RoutineHandle wait = loader->StartRoutine(loader->WaitForResourcesRoutine({slowRequest, request(quick)}, true));
    // Set after the routine has started. Quick/Thing is second in the list, yet its callback runs
    // first: a pending request does not hold up the ones behind it.
    quick->isReady = true;
    world.RunSeconds(29.0);
    EXPECT_EQ(called, std::vector<std::string>{"Quick/Thing"});
    EXPECT_EQ(capture.Count(Engine::LogSeverity::Warning), 0);
    // Brings the wait to 59 seconds, past the 30 second mark.
    world.RunSeconds(30.0);
    EXPECT_EQ(capture.Count(Engine::LogSeverity::Warning,
                            "[MorvResourceLoader] Resource is taking more than 30 seconds to load; perhaps it has failed? Slow/Thing"),
              1);
    EXPECT_EQ(capture.Count(Engine::LogSeverity::Warning), 1);
    EXPECT_TRUE(slowRequest->warningFlagged);
    EXPECT_TRUE(wait.IsRunning());

    // Failure ends the wait as readiness does, and the callback still runs. The routine's own end
    // is checked a frame later.
    slow->failed = true;
    world.Step();
    EXPECT_EQ(called, (std::vector<std::string>{"Quick/Thing", "Slow/Thing"}));
    world.Step();
    EXPECT_FALSE(wait.IsRunning());
}

// A synchronous load of a path the cache already has pending from a
// background load must not spin the frame for ever; it completes with it.
TEST_F(MorvResourceLoaderTest, ASynchronousLoadOfAPathPendingInTheBackgroundWaitsFramesInstead) {
    // Puts the path in the cache as pending before the loader asks for it, bypassing the loader's
    // own routines.
    ResourceLoader::ResourcePtr pending =
        ResourceLoader::Instance()->LoadAsync<Engine::TemplateAsset>("Prefabs/ArtAssets/Fish/Fish007", Type::Temporary);
    ASSERT_FALSE(pending->isReady);
    loader->Load({7}, {}, {}, {}, false, Type::Temporary);
    EXPECT_TRUE(loader->fishResourceLoadsRequested);
    // Although asked for synchronously, the fish stays unfinished until frames are stepped,
    // because it depends on the background load.
    EXPECT_FALSE(loader->fishResourceLoadsFinished);
    EXPECT_GT(RunUntil([&] { return loader->fishResourceLoadsFinished; }, 10), 0);
    EXPECT_TRUE(loader->fishResDic.at(7)->fish);
    EXPECT_EQ(Errors(), 0);
}

} // namespace
