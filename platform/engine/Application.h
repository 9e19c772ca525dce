#pragma once

#include <string>

namespace Engine {

/// Facts about the running application and the quit request.
struct Application {
    std::string versionName = "1.0.0";
    std::string productName = "MORV";
    bool isAndroid = false;
    /// The device's system language in the platform's numbering (English 10, Japanese 22, Korean 23).
    int systemLanguage = 10;
    bool quitRequested = false;
    int quitCode = 0;

    void Quit(int code = 0) {
        quitRequested = true;
        quitCode = code;
    }
};

} // namespace Engine
