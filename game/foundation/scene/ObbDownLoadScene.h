#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

/// The boot scene's one component. On Android it makes sure the expansion
/// file (the package's main data file on external storage) is present before
/// anything else runs: when it is missing it asks for the storage permission
/// (a refusal quits) and has the downloader fetch it, waiting until it is
/// there. Then, or at once in every other case, it opens "Title". No fade,
/// no loading display, no camera: this is no game scene.
class ObbDownLoadScene : public Engine::Component {
public:
    static constexpr std::string_view SCENE_NAME = "Boot";
    static constexpr std::string_view NEXT_SCENE = "Title";
    static constexpr std::string_view WRITE_EXTERNAL_STORAGE_PERMISSION = "android.permission.WRITE_EXTERNAL_STORAGE";

    /// Whether the permission requester says the permission is granted (false while there is none).
    bool IsPermissionGranted(std::string_view permission) const;
    /// Asks for one permission; its first status decides which callback runs.
    void RequestPermission(std::string permission, std::function<void()> onGranted, std::function<void()> onDenied);
    /// Starts the fetch, then waits for the file.
    void DownloadObb();
    /// Loads "Title" with the engine's plain single-scene load; only the first call does.
    void ToNextScene();

    /// The scene "Boot".
    static void RegisterScene(Engine::World& world);

protected:
    void OnFirstFrame() override;

private:
    Engine::Routine StartupRoutine();
    Engine::Routine CheckObbDownloadComplete();

    bool leaving = false;
};

} // namespace ZUNT::VR::Morv
