#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The build gives every target the repository root as include folder, so only this test keeps the layers
// pointing down: platform under framework under game under the host, and game/foundation under the other
// game folders.

namespace {

namespace fs = std::filesystem;

/// The source folders, lowest first; a folder may include its own and the ones before it.
const std::vector<std::string> LAYERS = {"platform", "framework", "game", "app"};

std::string_view FirstFolder(std::string_view path) { return path.substr(0, path.find('/')); }

int LayerOf(std::string_view path) {
    const std::string_view top = FirstFolder(path);
    for (size_t i = 0; i < LAYERS.size(); ++i)
        if (top == LAYERS[i]) return static_cast<int>(i);
    return -1;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

/// Why a source file may not include that header, or nothing when it may. Both are paths from the
/// repository root, as the sources write their includes; system and library headers are not ours to check.
std::optional<std::string> BrokenRule(std::string_view file, std::string_view include) {
    const int from = LayerOf(file);
    const int to = LayerOf(include);
    if (from < 0 || to < 0) return std::nullopt;
    if (to > from) return std::string(FirstFolder(file)) + " never includes " + std::string(FirstFolder(include));
    if (StartsWith(file, "game/foundation/") && to == from && !StartsWith(include, "game/foundation/"))
        return "game/foundation includes no other game folder";
    return std::nullopt;
}

struct Include {
    int line;
    std::string path;
};

/// The path of an include directive ("#include <a>" or "# include \"a\"", with any spacing), if the line is one.
std::optional<std::string> IncludedPath(std::string_view text) {
    const auto skipSpace = [&text] {
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    };
    skipSpace();
    if (text.empty() || text.front() != '#') return std::nullopt;
    text.remove_prefix(1);
    skipSpace();
    if (!StartsWith(text, "include")) return std::nullopt;
    text.remove_prefix(std::string_view("include").size());
    skipSpace();
    if (text.empty() || (text.front() != '"' && text.front() != '<')) return std::nullopt;
    const char close = text.front() == '"' ? '"' : '>';
    text.remove_prefix(1);
    const std::size_t end = text.find(close);
    if (end == std::string_view::npos || end == 0) return std::nullopt;
    return std::string(text.substr(0, end));
}

/// Every include of a source file, quoted or bracketed, with its line.
std::vector<Include> IncludesOf(const fs::path& file) {
    std::vector<Include> found;
    std::ifstream in(file);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line)
        if (std::optional<std::string> path = IncludedPath(text)) found.push_back({line, std::move(*path)});
    return found;
}

TEST(LayerRules, AnIncludeThatRunsUpIsCaught) {
    struct Case {
        const char* file;
        const char* include;
        std::optional<std::string> broken;
    };
    const Case cases[] = {
        {"platform/engine/World.h", "platform/engine/Ref.h", std::nullopt},
        {"platform/engine/World.cpp", "framework/core/Debug.h", "platform never includes framework"},
        {"platform/ui/Text.cpp", "game/foundation/records/FishInfo.h", "platform never includes game"},
        {"platform/vr/Headset.h", "app/Host.h", "platform never includes app"},
        {"framework/core/Debug.h", "platform/engine/Console.h", std::nullopt},
        {"framework/interaction/ui/Pointer.h", "framework/core/camera/CameraRig.h", std::nullopt},
        {"framework/core/sound/SoundFront.cpp", "game/guidance/music/FishingBGMManager.h", "framework never includes game"},
        {"framework/core/Utils.h", "app/HostOptions.h", "framework never includes app"},
        {"game/foundation/title/TitleScene.cpp", "game/foundation/ui/NoticeWindow.h", std::nullopt},
        {"game/foundation/title/TitleScene.cpp", "framework/core/scene/SceneLoader.h", std::nullopt},
        {"game/foundation/userdata/PlayerData.cpp", "game/fishing/fish/FishingFish.h",
         "game/foundation includes no other game folder"},
        {"game/foundation/scene/SceneNames.h", "game/Game.h", "game/foundation includes no other game folder"},
        {"game/fishing/player/FishingPlayer.cpp", "game/guidance/windows/FishingResultWindow.h", std::nullopt},
        {"game/lobby/LobbyScene.cpp", "app/Host.h", "game never includes app"},
        {"game/Game.cpp", "game/lobby/LobbyScene.h", std::nullopt},
        {"app/Host.cpp", "game/Game.h", std::nullopt},
        // Library headers and the test tree are outside the rules.
        {"platform/web/HttpClient.cpp", "httplib.h", std::nullopt},
        {"platform/engine/Json.h", "nlohmann/json.hpp", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(BrokenRule(c.file, c.include), c.broken) << c.file << " -> " << c.include;
}

TEST(LayerRules, IncludeDirectivesAreReadWhateverTheirSpacing) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"#include \"game/Game.h\"", "game/Game.h"},
        {"  #  include <nlohmann/json.hpp>", "nlohmann/json.hpp"},
        {"\t#include\t\"app/Host.h\" // why", "app/Host.h"},
        {"// #include \"app/Host.h\"", std::nullopt},
        {"#includes \"app/Host.h\"", std::nullopt},
        {"#include \"unclosed", std::nullopt},
        {"#define X 1", std::nullopt},
    };
    for (const auto& [line, path] : cases) EXPECT_EQ(IncludedPath(line), path) << line;
}

TEST(LayerRules, NoSourceIncludesALayerAboveIt) {
    const char* source = std::getenv("MORV_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "MORV_SOURCE_DIR names the checkout whose sources are checked";
    const fs::path root(source);
    size_t files = 0;
    for (const std::string& layer : LAYERS) {
        ASSERT_TRUE(fs::is_directory(root / layer)) << (root / layer).string() << " is missing";
        for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
            ++files;
            const std::string file = fs::relative(entry.path(), root).generic_string();
            for (const Include& include : IncludesOf(entry.path()))
                if (auto broken = BrokenRule(file, include.path))
                    ADD_FAILURE() << file << ":" << include.line << " includes \"" << include.path << "\": " << *broken;
        }
    }
    // An empty walk would pass without having read anything.
    EXPECT_GT(files, 0u) << "no sources found under " << root.string();
}

} // namespace
