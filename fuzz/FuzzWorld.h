#pragma once

// What the targets share: a silent world per input and a scratch folder per process.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/engine/Console.h"
#include "platform/engine/World.h"

namespace MorvFuzz {

/// A fresh world for one input. Bad input is meant to be reported, so the console stays silent.
class QuietWorld {
public:
    QuietWorld() { world.console.echo = false; }
    Engine::World world;
};

/// A folder of this process for the target's files, emptied on request and removed at exit.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view name)
        : path(std::filesystem::temp_directory_path() /
               ("morv-fuzz-" + std::string(name) + "-" + std::to_string(::getpid()))) {
        Clear();
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    void Clear() const {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
        std::filesystem::create_directories(path);
    }
    /// Writes bytes to a file under the folder (its parent folders made as needed).
    void Write(const std::string& relative, std::string_view bytes) const {
        const auto file = path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    const std::filesystem::path path;
};

} // namespace MorvFuzz
