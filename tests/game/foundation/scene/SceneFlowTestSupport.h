#pragma once

// A world set up as the game sets one up, a probe game scene that notes the
// frames of its opening, and preload requests whose pace the test chooses.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/foundation/scene/GameSceneParts.h"
#include "game/foundation/scene/MorvResourceLoader.h"
#include "game/foundation/scene/MorvScene.h"
#include "game/foundation/scene/SceneTransitionPreloadRequest.h"
#include "game/foundation/scene/SceneTransitioner.h"
#include "platform/engine/Console.h"
#include "platform/engine/World.h"

namespace SceneFlowTest {

using ZUNT::VR::Morv::SceneTransitioner;
using Row = SceneTransitioner::SceneTransitionEvent;

/// Frame numbers of what happened, by name ("Probe.FirstFrame" and so on), first time each.
struct Timeline {
    std::map<std::string, long long> first;
    std::vector<std::string> order;
    void Note(Engine::World& world, const std::string& what) {
        first.try_emplace(what, world.time.frameCount);
        order.push_back(what);
    }
    long long At(const std::string& what) const {
        auto it = first.find(what);
        return it == first.end() ? -1 : it->second;
    }
    static Timeline& Of(Engine::World& world) { return world.Value<Timeline>(); }
};

/// A game scene that notes its opening in the timeline under its scene's name.
class ProbeScene : public ZUNT::VR::Morv::MorvScene<ProbeScene> {
public:
    /// Frames RunPreFadeInProcess takes before it runs the base; negative: it never ends.
    int prepareFrames = 0;

protected:
    void OnFirstFrame() override {
        Note("FirstFrame");
        MorvScene::OnFirstFrame();
    }
    Engine::Routine RunPreFadeInProcess() override {
        Note("PrepareStart");
        for (int i = 0; prepareFrames < 0 || i < prepareFrames; ++i) co_await Engine::NextFrame();
        co_await MorvScene::RunPreFadeInProcess();
        Note("PrepareEnd");
    }
    void OnFadeInFinished() override { Note("FadeInFinished"); }

private:
    void Note(const std::string& what) {
        Timeline::Of(GetWorld()).Note(GetWorld(), Owner().GetScene()->name + "." + what);
    }
};

struct ProbeSettings {
    float fadeInSecs = 1.0f;
    bool dontShowLoading2D = false;
    bool anchor = true;
    int prepareFrames = 0;
    std::vector<Row> rows;
};

/// Where a probe scene's anchor stands.
inline const Engine::Vector3 PROBE_ANCHOR{2.0f, 0.0f, -3.0f};

/// Registers (or replaces) a scene of that name whose root is a probe.
inline void RegisterProbeScene(Engine::World& world, const std::string& name, ProbeSettings settings) {
    world.RegisterScene(name, [settings](Engine::World& w) {
        ZUNT::VR::Morv::GameSceneParts::AddFaderAndTransitioner(w, settings.rows);
        auto* probe = w.CreateObject("ProbeScene")->AddComponent<ProbeScene>();
        probe->fadeInSecs = settings.fadeInSecs;
        probe->dontShowLoading2D = settings.dontShowLoading2D;
        probe->prepareFrames = settings.prepareFrames;
        if (settings.anchor) probe->initialCameraAnchor = ZUNT::VR::Morv::GameSceneParts::AddCameraAnchor(w, PROBE_ANCHOR, 90.0f);
    });
}

/// The next scene's resource loader, filled by a preload with fish ids.
class ProbeResourceLoader : public ZUNT::VR::Morv::MorvResourceLoader<ProbeResourceLoader> {
public:
    void Load(std::vector<int> fishIds, bool async, ResourceLoadType type) {
        StartRoutine(LoadFishResourcesRoutine(std::move(fishIds), async, type));
    }
    bool LoadsRequested() const override { return fishResourceLoadsRequested; }
    bool LoadsFinished() const override { return fishResourceLoadsFinished; }
};

/// How the probe preload behaves: frames until its loads are issued and until it is ready
/// (negative: never), or, with fishIds, the shape of the game's preloads over a real loader.
struct PreloadPace {
    int framesToRequest = 0;
    int framesToReady = 0;
    std::vector<int> fishIds;
};

class ProbePreloadRequest : public ZUNT::VR::Morv::SceneTransitionPreloadRequest {
public:
    PreloadPace pace;
    bool ready = false;

    bool IsReady() const override { return ready; }
    void Load() override {
        Timeline::Of(GetWorld()).Note(GetWorld(), "Preload.Load");
        StartRoutine(pace.fishIds.empty() ? Paced() : ThroughLoader());
    }

private:
    Engine::Routine Paced() {
        for (int i = 0; pace.framesToRequest < 0 || i < pace.framesToRequest; ++i) co_await Engine::NextFrame();
        resourceLoadsRequested = true;
        Timeline::Of(GetWorld()).Note(GetWorld(), "Preload.Requested");
        for (int i = 0; pace.framesToReady < 0 || i < pace.framesToReady; ++i) co_await Engine::NextFrame();
        ready = true;
        Timeline::Of(GetWorld()).Note(GetWorld(), "Preload.Ready");
    }
    Engine::Routine ThroughLoader() {
        ProbeResourceLoader* loader = ProbeResourceLoader::Instance();
        loader->Load(pace.fishIds, true, ProbeResourceLoader::ResourceLoadType::Preloaded);
        GetWorld().KeepAcrossLoads(loader->GetSceneObject());
        while (!loader->LoadsRequested()) co_await Engine::NextFrame();
        resourceLoadsRequested = true;
        Timeline::Of(GetWorld()).Note(GetWorld(), "Preload.Requested");
        while (!loader->LoadsFinished()) co_await Engine::NextFrame();
        ready = true;
        Timeline::Of(GetWorld()).Note(GetWorld(), "Preload.Ready");
    }
};

inline constexpr const char* PRELOAD_TEMPLATE = "Tests/ProbePreload";

/// The preload template, made with that pace; its object is "ProbePreload".
inline std::shared_ptr<const Engine::TemplateAsset> RegisterProbePreload(Engine::World& world, PreloadPace pace) {
    world.resources.RegisterTemplate(PRELOAD_TEMPLATE, [pace](Engine::World& w) {
        Engine::SceneObject* object = w.CreateObject("ProbePreload");
        object->AddComponent<ProbePreloadRequest>()->pace = pace;
        return object;
    });
    return world.resources.Load<Engine::TemplateAsset>(PRELOAD_TEMPLATE);
}

inline Row RowTo(const std::string& scene, bool throughLoading,
                 std::shared_ptr<const Engine::TemplateAsset> preload = nullptr, float fadeDelaySecs = 0.0f) {
    Row row = ZUNT::VR::Morv::GameSceneParts::TransitionTo(scene, throughLoading);
    row.preloadRequestTemplate = std::move(preload);
    row.fadeDelaySecs = fadeDelaySecs;
    return row;
}

/// A fresh world with the game's content, its console captured.
class SceneFlowFixture : public ::testing::Test {
protected:
    SceneFlowFixture() { ZUNT::VR::Morv::RegisterGameContent(world); }

    std::string Active() const {
        const Engine::Scene* scene = world.ActiveScene();
        return scene ? scene->name : std::string();
    }
    /// Steps until done holds (checked after each frame); the frames stepped, or -1 after maxFrames.
    int RunUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        for (int i = 1; i <= maxFrames; ++i) {
            world.Step();
            if (done()) return i;
        }
        return -1;
    }
    int RunUntilActive(const std::string& scene, int maxFrames = 2000) {
        return RunUntil([&] { return Active() == scene; }, maxFrames);
    }
    long long Frame() const { return world.time.frameCount; }
    Timeline& Events() { return Timeline::Of(world); }
    int Errors(std::string_view fragment = {}) const { return capture.Count(Engine::LogSeverity::Error, fragment); }

    Engine::World world;
    Engine::ConsoleCapture capture{world.console};
};

} // namespace SceneFlowTest
