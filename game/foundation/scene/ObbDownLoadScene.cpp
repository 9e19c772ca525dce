/*
 * Runs the boot step that decides whether the game can go straight on or must first obtain its
 * expansion file. OnFirstFrame starts StartupRoutine, which either leaves at once or secures the
 * storage permission and hands over to DownloadObb. That starts the fetch and a second routine
 * that polls for the file, opens it and leaves. The permission answer arrives through callbacks,
 * so the path goes on after StartupRoutine has ended. Both routes out meet in ToNextScene, guarded
 * by the leaving flag.
 */
#include "game/foundation/scene/ObbDownLoadScene.h"

#include <memory>
#include <optional>

#include "framework/core/Debug.h"
#include "game/foundation/scene/StallWatch.h"
#include "platform/engine/CachedLoader.h"
#include "platform/engine/World.h"
#include "game/foundation/services/ServerRequestManager.h"
#include "platform/services/ExpansionFileDownloader.h"
#include "platform/vr/VrService.h"

namespace ZUNT::VR::Morv {

// The report goes first because StartupRoutine can leave for the next scene without waiting a
// single frame.
void ObbDownLoadScene::OnFirstFrame() {
    ServerRequestManager::ReportServerAtStartup();
    StartRoutine(StartupRoutine());
}

Engine::Routine ObbDownLoadScene::StartupRoutine() {
    Engine::World& world = GetWorld();
    Platform::ExpansionFileDownloader& downloader = Platform::ExpansionFileDownloader::Of(world);
    const std::optional<std::string> folder = downloader.GetExpansionFilePath();
    // The order of the tests matters: folder is dereferenced only after it is known to hold a
    // value. Only an Android device with a folder but no main file in it goes on to the download.
    if (!world.application.isAndroid || !folder || downloader.GetMainFilePath(*folder)) {
        ToNextScene();
        co_return;
    }

    Platform::VrService& vr = Platform::VrService::Of(world);
    // The VR SDK brings its permission requester up some frames after start.
    while (!vr.GetPermissionRequester()) co_await Engine::NextFrame();

    const std::string permission(WRITE_EXTERNAL_STORAGE_PERMISSION);
    // IsPermissionGranted also answers false while there is no requester, so the wait above is
    // what makes a false here mean a permission not yet given.
    if (IsPermissionGranted(permission)) {
        DownloadObb();
        co_return;
    }
    // The answer may come after this routine has ended, so the callbacks hold a Ref and do nothing
    // when the component is gone.
    Engine::Ref<ObbDownLoadScene> self(this);
    RequestPermission(
        permission,
        [self] {
            if (ObbDownLoadScene* scene = self.Get()) scene->DownloadObb();
        },
        [self] {
            if (ObbDownLoadScene* scene = self.Get()) scene->GetWorld().application.Quit();
        });
}

bool ObbDownLoadScene::IsPermissionGranted(std::string_view permission) const {
    const Platform::PermissionRequester* requester = Platform::VrService::Of(GetWorld()).GetPermissionRequester();
    return requester && requester->IsPermissionGranted(permission);
}

void ObbDownLoadScene::RequestPermission(std::string permission, std::function<void()> onGranted,
                                         std::function<void()> onDenied) {
    Platform::PermissionRequester* requester = Platform::VrService::Of(GetWorld()).GetPermissionRequester();
    if (!requester) {
        DEBUG_LOG_ERROR("There is no permission requester to ask for {0}", permission);
        return;
    }
    // An empty status list counts as a refusal, and statuses after the first are ignored. An empty
    // callback is skipped, since calling an empty std::function throws.
    requester->RequestPermission(std::move(permission), [onGranted, onDenied](const std::vector<Platform::PermissionStatus>& statuses) {
        const bool granted = !statuses.empty() && statuses.front().granted;
        const std::function<void()>& next = granted ? onGranted : onDenied;
        if (next) next();
    });
}

void ObbDownLoadScene::DownloadObb() {
    // Nothing is taken back from the fetch; its success shows only when the routine started next
    // finds the file.
    Platform::ExpansionFileDownloader::Of(GetWorld()).FetchMainFile();
    StartRoutine(CheckObbDownloadComplete());
}

Engine::Routine ObbDownLoadScene::CheckObbDownloadComplete() {
    Engine::World& world = GetWorld();
    Platform::ExpansionFileDownloader& downloader = Platform::ExpansionFileDownloader::Of(world);
    const std::string folder = downloader.GetExpansionFilePath().value_or(std::string());
    // No time-out: the player may be on a slow line. A wait that never ends is still reported.
    Platform::ExpansionFileDownloader* source = &downloader;  // a world service: lives as long as this routine
    // Awaited apart from the call: GCC 12 destroys the temporaries of a co_await's own expression twice.
    Engine::Routine arrived = WaitUntilWatched(
        [source, folder] { return source->GetMainFilePath(folder).has_value(); }, "ObbDownLoadScene",
        Engine::TryFormat("Expansion file {0} has not arrived after {1} seconds; still waiting", downloader.MainFileName(),
                          StallWatch::REPORT_AFTER_SECS)
            .value_or(downloader.MainFileName()));
    co_await arrived;

    // Opened once through the engine's cache; whatever the answer, the title follows.
    const std::string path = downloader.GetMainFilePath(folder).value_or(std::string());
    // If the file is gone again by now, path is empty and the request gets the bare scheme; the
    // outcome is not looked at.
    std::shared_ptr<Engine::CachedLoadRequest> open =
        Engine::CachedLoader::Of(world).LoadFromCacheOrDownload(std::string(Engine::CachedLoader::FILE_SCHEME) + path, 0);
    co_await open;
    ToNextScene();
}

void ObbDownLoadScene::ToNextScene() {
    if (leaving) return;
    // Set before the load, so a call made while LoadScene runs is turned away too.
    leaving = true;
    GetWorld().LoadScene(NEXT_SCENE);
}

void ObbDownLoadScene::RegisterScene(Engine::World& world) {
    world.RegisterScene(std::string(SCENE_NAME),
                        [](Engine::World& w) { w.CreateObject("ObbDownLoadScene")->AddComponent<ObbDownLoadScene>(); });
}

} // namespace ZUNT::VR::Morv
