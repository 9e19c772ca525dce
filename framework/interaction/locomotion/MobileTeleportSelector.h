#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "framework/interaction/locomotion/BezierCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/physics/RaycastHit.h"

namespace ZUNT::VR {

class MobileTeleportArc;
class MobileTeleportMarker;

/// Turns the controller's pose into a teleport target on the floor every frame
/// while enabled, and shows it with the arc and the marker. Raising the
/// controller throws the target farther, cubically, for fine control near the
/// player. A target is valid on a valid layer when every extra criterion of
/// the game accepts it.
class MobileTeleportSelector : public Engine::Component {
public:
    struct PositionSelectionResult {
        Engine::Vector3 selectedPosition{0.0f};
        bool valid = false;
        Engine::Vector3 arcStartPosition{0.0f};
        Engine::Vector3 arcPeakPosition{0.0f};
        float arcPeakHeight = 0.0f;
        int layer = 0;
        Engine::Vector3 normal{0.0f};

        /// Clears the positions, the peak height and validity; layer and normal stay.
        void Reset() {
            valid = false;
            selectedPosition = Engine::Vector3(0.0f);
            arcStartPosition = Engine::Vector3(0.0f);
            arcPeakPosition = Engine::Vector3(0.0f);
            arcPeakHeight = 0.0f;
        }
    };

    /// An extra test of a selected position. Two criteria are the same when
    /// they name the same operation on the same receiver, so the game can add
    /// one again without it being held twice.
    class AdditionalPositionValidCriteria {
    public:
        using Fn = std::function<bool(const Engine::Vector3&)>;

        AdditionalPositionValidCriteria() = default;
        /// receiver is only compared, never used; operation names the test on it.
        AdditionalPositionValidCriteria(const void* receiver, std::string operation, Fn fn)
            : receiver(receiver), operation(std::move(operation)), fn(std::move(fn)) {}

        /// A member test of receiver. A component receiver is held weakly: once
        /// it is gone the criterion accepts everything.
        template <class T>
        static AdditionalPositionValidCriteria Bind(T& receiver, bool (T::*method)(const Engine::Vector3&)) {
            return Make(receiver, method);
        }
        template <class T>
        static AdditionalPositionValidCriteria Bind(T& receiver, bool (T::*method)(const Engine::Vector3&) const) {
            return Make(receiver, method);
        }

        bool operator()(const Engine::Vector3& position) const { return !fn || fn(position); }
        bool operator==(const AdditionalPositionValidCriteria& other) const {
            return receiver == other.receiver && operation == other.operation;
        }
        explicit operator bool() const { return static_cast<bool>(fn); }

    private:
        template <class T, class M>
        static AdditionalPositionValidCriteria Make(T& receiver, M method) {
            std::string key(typeid(T).name());
            key.append(reinterpret_cast<const char*>(&method), sizeof(method));
            if constexpr (std::is_base_of_v<Engine::Component, T>) {
                Engine::Ref<T> ref(&receiver);
                return AdditionalPositionValidCriteria(&receiver, std::move(key), [ref, method](const Engine::Vector3& p) {
                    T* live = ref.Get();
                    return !live || (live->*method)(p);
                });
            } else {
                T* target = &receiver;
                return AdditionalPositionValidCriteria(&receiver, std::move(key),
                                                       [target, method](const Engine::Vector3& p) { return (target->*method)(p); });
            }
        }

        const void* receiver = nullptr;
        std::string operation;
        Fn fn;
    };

    // --- configuration (from the scene) ---------------------------------------------
    /// The controller that selects; the right controller when empty at the first selection.
    Engine::Ref<Engine::Transform> controllerTransform;
    int raycastLayers = 0;
    int validLayers = 0;
    float validLayerOverlapLeeway = 0.0f;
    float maxRaycastAngle = 0.0f;
    float minRaycastOriginHeightOffset = 0.0f;
    float maxRaycastOriginHeightOffset = 0.0f;
    float minRaycastDistance = 0.0f;
    float maxRaycastDistance = 0.0f;
    float minControllerAngle = 0.0f;
    float maxControllerAngle = 90.0f;
    Engine::Ref<MobileTeleportArc> arc;
    float arcPeakPositionMaxOffset = 0.0f;
    float arcPeakMaxHeight = 0.0f;
    Engine::Ref<MobileTeleportMarker> marker;

    // --- state -------------------------------------------------------------------
    /// Horizontal at the rig root's height, facing down.
    Engine::Plane playerFootPlane{Engine::Vector3(0.0f, -1.0f, 0.0f), 0.0f};

    PositionSelectionResult SelectionResult() const { return selectionResult; }

    /// Starts selecting: shows the arc and marker and selects at once.
    void Enable();
    /// Stops selecting and hides the arc and marker; the selection stays.
    void Disable();
    /// Resets the selection and drops every extra criterion.
    void Clear();
    /// Appends the criterion, moving it to the end if it was already held.
    void AddPositionValidCriteria(AdditionalPositionValidCriteria criteria);
    const std::vector<AdditionalPositionValidCriteria>& PositionValidCriteria() const { return additionalPositionValidCriteria; }

    void UpdateTeleport();
    void UpdateTeleportPosition();
    /// The nearest hit; with leeway, a valid surface just behind an invalid one wins.
    bool Raycast(const Engine::Vector3& origin, const Engine::Vector3& direction, Engine::RaycastHit& hit, float distance,
                 int layerMask) const;
    bool IsValidLayer(int layer) const { return (validLayers & (1 << (layer & 31))) != 0; }
    /// Degrees (0 to 180) between straight down and the controller's forward.
    float GetControllerAngle() const;

protected:
    void Tick() override;

private:
    /// The rig root's world position (the origin without a camera rig).
    Engine::Vector3 RigRootPosition() const;
    /// Takes the right controller when none is set; false when there is none yet.
    bool EnsureControllerTransform();

    PositionSelectionResult selectionResult;
    std::vector<AdditionalPositionValidCriteria> additionalPositionValidCriteria;
};

} // namespace ZUNT::VR
