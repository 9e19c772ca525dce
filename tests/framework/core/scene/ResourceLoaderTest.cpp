/*
 * Exercises the resource cache and its three maps, persistent, temporary and preloaded, by loading
 * paths in different orders and looking at which entry comes back, which map holds it and what
 * reaches the console. The fixture gives each test a fresh world in which only "Prefabs/Rod" is a
 * registered template, so other prefab paths stand for missing resources. Entries are shared
 * pointers as far as the tests go: equal pointers mean the cache reused an entry, and a held one
 * stays usable after its map is emptied. Scene changes come in at the end, since they move
 * preloaded entries on and drop temporary ones.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/core/scene/ResourceLoader.h"
#include "framework/core/scene/SceneLoader.h"
#include "platform/engine/World.h"

using namespace ZUNT::VR;
using Engine::ConsoleCapture;
using Engine::LogSeverity;
using Type = ResourceLoader::ResourceLoadType;

namespace {

/// Points the packaged resources at a temporary folder holding one texture.
class ScopedTextureRoot {
public:
    // The old root is saved before it is replaced, and the process id in the folder name keeps
    // test processes running side by side apart. The stream is a temporary that closes at the end
    // of its statement, so the file is complete before the root points at it.
    ScopedTextureRoot() : previous(Engine::Resources::Root()) {
        dir = std::filesystem::temp_directory_path() / ("morv-resloader-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "Textures");
        std::ofstream(dir / "Textures" / "Wood.texture.json") << R"({"width": 4, "height": 2})";
        Engine::Resources::SetRoot(dir.string());
    }
    // Puts the old root back first, so the package root does not name a folder that is already
    // deleted.
    ~ScopedTextureRoot() {
        Engine::Resources::SetRoot(previous);
        std::filesystem::remove_all(dir);
    }

private:
    std::string previous;
    std::filesystem::path dir;
};

class ResourceLoaderTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the world exists when the loader is asked
    // for. The capture is declared after the world whose console it takes, and is therefore
    // destroyed before it.
    ResourceLoaderTest() {
        world.resources.RegisterTemplate("Prefabs/Rod", [](Engine::World& w) { return w.CreateObject("Rod"); });
        world.RegisterScene("Next", [](Engine::World&) {});
        loader = ResourceLoader::Instance();
    }
    Engine::World world;
    ConsoleCapture capture{world.console};
    ResourceLoader* loader = nullptr;
};

// A table of request sequences for one path. Take temporary then persistent: the second request
// gives a different entry, both maps end up holding the path, and one warning is logged. Preloaded
// then temporary gives the same entry back, now only in the temporary map, without a warning.
TEST_F(ResourceLoaderTest, LifetimeRules) {
    struct Case {
        const char* name;
        std::vector<Type> requests;
        bool lastIsFirst;  // the last request gave the very entry the first one did
        bool persistent, temporary, preloaded;
        std::vector<std::string> warnings;
    };
    // Both prefixes end in a space because the rows append the rest of the sentence to them.
    const std::string P = "Persistent Resource Prefabs/Rod ";
    const std::string R = "Preloaded Resource Prefabs/Rod ";
    const Case cases[] = {
        {"temporary twice", {Type::Temporary, Type::Temporary}, true, false, true, false, {}},
        {"temporary reuses persistent", {Type::Persistent, Type::Temporary}, true, true, false, false, {}},
        {"temporary takes over preloaded", {Type::Preloaded, Type::Temporary}, true, false, true, false, {}},
        {"temporary keeps its own over preloaded", {Type::Temporary, Type::Preloaded, Type::Temporary}, true, false, true, false,
         {"[ResourceLoader] " + R + "is being loaded as both preloaded and temporary!"}},
        {"persistent after temporary is a second entry", {Type::Temporary, Type::Persistent}, false, true, true, false,
         {"[ResourceLoader] " + P + "has already been loaded as temporary!"}},
        {"persistent takes over preloaded", {Type::Preloaded, Type::Persistent}, true, true, false, false,
         {"[ResourceLoader] " + P + "was preloaded; moving to persistent and reusing"}},
        {"persistent twice", {Type::Persistent, Type::Persistent}, true, true, false, false, {}},
        {"preloaded reuses persistent", {Type::Persistent, Type::Preloaded}, true, true, false, false,
         {"[ResourceLoader] " + R + "has already been loaded persistent!"}},
        {"preloaded after temporary is a second entry", {Type::Temporary, Type::Preloaded}, false, false, true, true,
         {"[ResourceLoader] " + R + "is being loaded as both preloaded and temporary!"}},
        {"preloaded twice", {Type::Preloaded, Type::Preloaded}, true, false, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one loader, so without this an entry from the row before would change
        // which branch the next one takes.
        loader->UnloadAll();
        capture.Clear();
        std::vector<ResourceLoader::ResourcePtr> got;
        for (Type type : c.requests) got.push_back(loader->Load(std::string("Prefabs/Rod"), type));
        for (const auto& entry : got) {
            EXPECT_TRUE(entry->isReady);
            EXPECT_FALSE(entry->failed);
            EXPECT_NE(entry->GetAsset<Engine::TemplateAsset>(), nullptr);
        }
        // Compares pointers, first against last only; in the row with three requests the middle
        // entry is checked for readiness but not for identity.
        EXPECT_EQ(got.back() == got.front(), c.lastIsFirst);
        EXPECT_EQ(loader->PersistentResources().contains("Prefabs/Rod"), c.persistent);
        EXPECT_EQ(loader->TemporaryResources().contains("Prefabs/Rod"), c.temporary);
        EXPECT_EQ(loader->PreloadedResources().contains("Prefabs/Rod"), c.preloaded);
        EXPECT_EQ(capture.Texts(LogSeverity::Warning), c.warnings);
        EXPECT_EQ(capture.Count(LogSeverity::Error), 0);
    }
}

// A failure is cached like a success. The second request gets the same failed entry, and as the
// error list is compared whole, a second attempt at loading would show up as an extra line.
TEST_F(ResourceLoaderTest, MissingPathFailsOnceAndIsHandedOutAgain) {
    auto first = loader->Load("Prefabs/Missing", Type::Temporary);
    auto second = loader->Load("Prefabs/Missing", Type::Temporary);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(first->failed);
    EXPECT_FALSE(first->isReady);
    EXPECT_EQ(first->asset, nullptr);
    EXPECT_EQ(capture.Texts(LogSeverity::Error),
              std::vector<std::string>{"[ResourceLoader] Failed to load resource (sync)! Prefabs/Missing"});

    // A path that would leave the package is just another missing one.
    EXPECT_TRUE(loader->Load("../outside", Type::Temporary)->failed);
}

// A synchronous request for a path still loading in the background returns the pending entry
// instead of finishing it. Code that calls Load must therefore look at isReady before using the
// asset.
TEST_F(ResourceLoaderTest, BackgroundLoadIsSharedWhilePending) {
    auto pending = loader->LoadAsync("Prefabs/Rod", Type::Temporary);
    auto again = loader->Load("Prefabs/Rod", Type::Temporary);
    EXPECT_EQ(pending, again);
    EXPECT_FALSE(pending->isReady);
    EXPECT_FALSE(pending->failed);

    auto missing = loader->LoadAsync("Prefabs/Missing", Type::Persistent);
    world.RunFrames(3);
    EXPECT_TRUE(pending->isReady);
    EXPECT_NE(pending->GetAsset<Engine::TemplateAsset>(), nullptr);
    EXPECT_TRUE(missing->failed);
    EXPECT_EQ(capture.Texts(LogSeverity::Error),
              std::vector<std::string>{"[ResourceLoader] Failed to load resource (async)! Prefabs/Missing"});
}

// The entry is finished through its own pointer, not through the map. Completing it must not put
// it back either, or a resource of the scene being left would reappear in the emptied map.
TEST_F(ResourceLoaderTest, PendingLoadCompletesAfterItsMapIsEmptied) {
    auto pending = loader->LoadAsync("Prefabs/Rod", Type::Temporary);
    loader->UnloadTemporaryResources();
    world.RunFrames(3);
    EXPECT_TRUE(pending->isReady);
    EXPECT_TRUE(loader->TemporaryResources().empty());
}

// The maps are keyed by path alone. A sprite request for a cached texture gets the texture entry,
// ready but with no sprite to give, so GetAsset can be null even when isReady is true.
TEST_F(ResourceLoaderTest, KindMattersOnlyForTheFirstLoad) {
    ScopedTextureRoot root;
    auto texture = loader->Load<Engine::TextureAsset>("Textures/Wood", Type::Temporary);
    ASSERT_TRUE(texture->isReady);
    EXPECT_EQ(texture->GetAsset<Engine::TextureAsset>()->width, 4);
    auto sprite = loader->Load<Engine::SpriteAsset>("Textures/Wood", Type::Temporary);
    EXPECT_EQ(sprite, texture);
    EXPECT_EQ(sprite->GetAsset<Engine::SpriteAsset>(), nullptr);

    // Asked first as a sprite, the texture file does not count as found.
    auto asSprite = loader->Load<Engine::SpriteAsset>("Textures/Wood", Type::Persistent);
    // A persistent request does not reuse a temporary entry, so this one loads afresh and as a
    // sprite. It accounts for the single error; the earlier sprite request was served from the
    // cache and logged nothing.
    EXPECT_TRUE(asSprite->failed);
    EXPECT_EQ(capture.Count(LogSeverity::Error, "Failed to load resource (sync)! Textures/Wood"), 1);
}

TEST_F(ResourceLoaderTest, UnloadRemovesThePathFromEveryMap) {
    auto temporary = loader->Load("Prefabs/Rod", Type::Temporary);
    loader->Load("Prefabs/Rod", Type::Persistent);
    // Nothing is registered under this path, so the entry is a failed one, yet it still takes a
    // place in the map. It is the one entry left after both unloads below.
    loader->Load("Other", Type::Preloaded);
    loader->Unload("Prefabs/Rod");
    EXPECT_TRUE(loader->PersistentResources().empty());
    EXPECT_TRUE(loader->TemporaryResources().empty());
    EXPECT_EQ(loader->PreloadedResources().size(), 1u);
    EXPECT_TRUE(temporary->isReady);  // callers keep what they hold

    loader->Load("Prefabs/Rod", Type::Temporary);
    loader->Load("Prefabs/Rod", Type::Preloaded);
    loader->Unload("Prefabs/Rod");
    EXPECT_TRUE(loader->TemporaryResources().empty());
    EXPECT_EQ(loader->PreloadedResources().size(), 1u);
}

// A preloaded entry survives one change by moving into the temporary map, keeping its identity,
// and is dropped by the second. The persistent one outlives both, although "Kept" has no template
// and holds no asset.
TEST_F(ResourceLoaderTest, PreloadedEntriesBecomeTemporaryAfterTheNextSceneAndGoAtTheOneAfter) {
    auto early = loader->Load("Prefabs/Rod", Type::Preloaded);
    auto kept = loader->Load("Kept", Type::Persistent);
    SceneLoader::Instance()->LoadScene("Next");
    EXPECT_TRUE(loader->PreloadedResources().empty());
    ASSERT_TRUE(loader->TemporaryResources().contains("Prefabs/Rod"));
    EXPECT_EQ(loader->TemporaryResources().at("Prefabs/Rod"), early);

    SceneLoader::Instance()->LoadScene("Next");
    EXPECT_TRUE(loader->TemporaryResources().empty());
    EXPECT_EQ(loader->PersistentResources().at("Kept"), kept);
}

// Asking for a preloaded path as temporary moves it at once, so it counts as belonging to the
// present scene and goes one change earlier than in the test above.
TEST_F(ResourceLoaderTest, PreloadedThenTemporaryIsDroppedAtTheNextChange) {
    auto entry = loader->Load("Prefabs/Rod", Type::Preloaded);
    EXPECT_EQ(loader->Load("Prefabs/Rod", Type::Temporary), entry);
    EXPECT_TRUE(loader->PreloadedResources().empty());
    SceneLoader::Instance()->LoadScene("Next");
    EXPECT_TRUE(loader->TemporaryResources().empty());
}

} // namespace
