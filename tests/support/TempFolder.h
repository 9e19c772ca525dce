#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace TestSupport {

/// A fresh, empty folder under the system's temporary one, removed with everything in it afterwards.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "morv-test-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// Writes a file in the folder and gives its path.
    std::string Write(const std::string& name, const std::string& text) const {
        const std::string file = (std::filesystem::path(path) / name).string();
        std::ofstream(file) << text;
        return file;
    }

    std::string path;
};

} // namespace TestSupport
