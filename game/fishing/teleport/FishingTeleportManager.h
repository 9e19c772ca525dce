#pragma once

#include <functional>

#include "framework/core/scene/SingletonComponent.h"
#include "framework/interaction/locomotion/FishingTeleporter.h"
#include "framework/interaction/locomotion/MobileTeleportSelector.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

/// The fishing scene's one door to the locomotion: it switches the teleporter
/// and hands its results (teleported, turned, failed) to whichever player
/// state bound its callbacks last. A disabled teleporter reports nothing, so
/// the callbacks of a state that has been left stay stored but silent.
class FishingTeleportManager : public SingletonComponent<FishingTeleportManager> {
public:
    using PositionCallback = std::function<void(const Engine::Vector3&)>;
    using Callback = std::function<void()>;
    using Criteria = MobileTeleportSelector::AdditionalPositionValidCriteria;

    // --- scene data -----------------------------------------------------------
    Engine::Ref<FishingTeleporter> teleporter;

    PositionCallback teleportedCallback;
    Callback teleportFailedCallback;
    /// Called with the camera rig's position after a snap turn.
    PositionCallback rotatedCallback;

    /// Binds the teleporter's results to this facade, then switches it off. Once, while the scene starts.
    void Initialize();
    /// Movement on, teleport and turning, with the teleporter's watch of the confirm button.
    void Enable();
    /// Movement off; the selection and every extra position check dropped.
    void Disable();
    /// Teleport on, turning off.
    void EnablePointSelect();
    /// Teleport off, turning on.
    void DisablePointSelect();
    bool IsValidSelection() const;

    void SetTeleportedCallback(PositionCallback callback) { teleportedCallback = std::move(callback); }
    void SetRotatedCallback(PositionCallback callback) { rotatedCallback = std::move(callback); }
    void SetTeleportFailedCallback(Callback callback) { teleportFailedCallback = std::move(callback); }
    /// An equal check is replaced, so a state entered again holds its checks once.
    void AddTeleportPositionValidCriteria(Criteria criteria);

    /// The scene's locomotion as the fishing scene lays it out (movement, selector onto
    /// the ground, the fishing arc and marker, the teleporter) and this facade over it.
    static FishingTeleportManager* Build(Engine::World& world);

    // --- the teleporter's results ---------------------------------------------------
    void OnTeleported(const Engine::Vector3& position);
    void OnRotated();
    void OnTeleportFailed();
};

} // namespace ZUNT::VR::Morv
