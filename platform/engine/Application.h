#pragma once

#include <string>

namespace Engine {

/// Facts about the running application and the quit request.
struct Application {
    std::string versionName = "1.0.0";
    std::string productName = "MORV";
    /// Runs as an Android application (a setting; off on desktops and headless runs).
    bool isAndroid = false;
    /// The system back button leaves the application (the headset's setting; game scenes turn it on).
    bool backButtonLeavesApp = false;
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
