/*
 * Checks that a loader bound to a world completes its requests when the world steps, keeps what it
 * opened under address and version together, and reports failure through the request itself. The
 * fixture writes a real file and gives each test its own world, log capture and loader. Each test
 * asks for an address, steps the world once, then reads the request's fields.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/CachedLoader.h"
#include "platform/engine/World.h"

using Engine::CachedLoader;
using Engine::ConsoleCapture;
using Engine::LogSeverity;
namespace fs = std::filesystem;

namespace {

class CachedLoaderTest : public ::testing::Test {
protected:
    CachedLoaderTest() {
        // The process id keeps test processes running at once from overwriting or removing each
        // other's file.
        file = fs::temp_directory_path() / ("morv-cached-" + std::to_string(::getpid()) + ".obb");
        std::ofstream(file) << "twelve bytes";
    }
    ~CachedLoaderTest() override { fs::remove(file); }

    fs::path file;
    Engine::World world;
    // Members are built in declaration order, so world must stay above both members that take it.
    ConsoleCapture capture{world.console};
    CachedLoader& loader = CachedLoader::Of(world);
};

TEST_F(CachedLoaderTest, AFileOpensOnTheNextFrameAndIsThenAnsweredFromTheCache) {
    const std::string address = "file://" + file.string();
    auto first = loader.LoadFromCacheOrDownload(address, 0);
    EXPECT_FALSE(first->IsDone());
    world.Step();
    ASSERT_TRUE(first->IsDone());
    EXPECT_TRUE(first->error.empty());
    EXPECT_EQ(first->bytes, 12u);
    EXPECT_FALSE(first->fromCache);
    EXPECT_TRUE(loader.IsCached(address, 0));
    EXPECT_FALSE(loader.IsCached(address, 1));

    // With the file gone, only a kept copy can still give 12 bytes.
    fs::remove(file);
    auto again = loader.LoadFromCacheOrDownload(address, 0);
    world.Step();
    EXPECT_TRUE(again->error.empty());
    EXPECT_TRUE(again->fromCache);
    EXPECT_EQ(again->bytes, 12u);

    // Another version is opened afresh, and the file is gone now.
    auto newer = loader.LoadFromCacheOrDownload(address, 1);
    world.Step();
    EXPECT_FALSE(newer->error.empty());
    EXPECT_EQ(capture.Count(LogSeverity::Error), 0);
}

TEST_F(CachedLoaderTest, WhatCannotBeOpenedCompletesWithAnErrorAndIsNotKept) {
    struct Case {
        const char* name;
        std::string address;
        const char* error;
    };
    const Case cases[] = {
        {"missing file", "file:///no/such/morv.obb", "no file at /no/such/morv.obb"},
        {"other scheme", "http://127.0.0.1/main.obb", "only file:// addresses"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = loader.LoadFromCacheOrDownload(c.address, 0);
        world.Step();
        ASSERT_TRUE(request->IsDone());
        EXPECT_NE(request->error.find(c.error), std::string::npos) << request->error;
        EXPECT_FALSE(loader.IsCached(c.address, 0));
        // The capture gathers warnings across the whole loop; filtering by address keeps the count
        // at 1 per case.
        EXPECT_EQ(capture.Count(LogSeverity::Warning, c.address), 1);
    }
}

} // namespace
