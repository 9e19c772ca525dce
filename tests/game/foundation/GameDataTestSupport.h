#pragma once

// A fresh world per test with its console captured, and a way to run against a
// resource tree written by the test itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/engine/Console.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"

namespace GameDataTest {

class WorldTest : public ::testing::Test {
protected:
    Engine::World world;
    Engine::ConsoleCapture console{world.console};

    int Warnings(std::string_view fragment = {}) const { return console.Count(Engine::LogSeverity::Warning, fragment); }
    int Errors(std::string_view fragment = {}) const { return console.Count(Engine::LogSeverity::Error, fragment); }
    int Lines() const { return static_cast<int>(console.Lines().size()); }
};

/// Points the resource root at a temporary folder for its lifetime.
class ScopedResourceRoot {
public:
    ScopedResourceRoot() : previous(Engine::Resources::Root()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '-';
        dir = std::filesystem::temp_directory_path() / ("morv-res-" + std::to_string(getpid()) + "-" + name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Engine::Resources::SetRoot(dir.string());
    }
    ~ScopedResourceRoot() {
        Engine::Resources::SetRoot(previous);
        std::filesystem::remove_all(dir);
    }
    ScopedResourceRoot(const ScopedResourceRoot&) = delete;
    ScopedResourceRoot& operator=(const ScopedResourceRoot&) = delete;

    /// Writes resources/<path> (path with its extension).
    void Write(const std::string& path, std::string_view content) const {
        auto file = dir / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
    }

private:
    std::string previous;
    std::filesystem::path dir;
};

} // namespace GameDataTest
