#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/StateMachineBehaviour.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"

namespace Engine {

/// Where a layer's state stands. normalizedTime counts whole passes in its
/// integer part and keeps growing past 1, for looping and one-shot clips alike.
struct AnimatorStateInfo {
    int fullPathHash = 0;   ///< hash of "Layer.Machine.State"
    int shortNameHash = 0;  ///< hash of the state's own name
    float normalizedTime = 0.0f;
    float length = 0.0f;    ///< clip length in seconds
    float speed = 1.0f;     ///< the state's speed
    float speedMultiplier = 1.0f;
    bool loop = false;

    /// True for the state's short name or its full path.
    bool IsName(std::string_view name) const;
};

/// The look-at request of the inverse-kinematics pass (each 0..1).
struct LookAtWeights {
    float weight = 0.0f;
    float bodyWeight = 0.0f;
    float headWeight = 1.0f;
    float eyesWeight = 0.0f;
    float clampWeight = 0.5f;
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

/// Runs an AnimatorController on its object: parameters, layers of states
/// with their clip times, transitions, clip events (sent with SendMessage to
/// its own object) and state behaviours. Headless: no bones move.
///
/// Animators advance once per frame in the world's Animation phase (while
/// active and enabled); Update(dt) advances one at once. Activation starts
/// every layer again at its entry state (the entry callbacks run at the next
/// update); deactivation returns the parameters to their defaults, so a
/// trigger left pending never fires on the next activation. With
/// keepStateOnDisable both are kept.
///
/// Play takes effect at the animator's next update. Unknown parameters,
/// states and layers, and parameters of the wrong kind, log a warning and
/// change nothing.
class Animator : public Component {
public:
    static constexpr float KeepTime = -std::numeric_limits<float>::infinity();

    Animator();
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    ~Animator() override;

    /// The id of a parameter or state name: CRC-32 (IEEE, as zlib computes it)
    /// of the UTF-8 bytes, read as a signed 32-bit number. The empty name gives
    /// 0, which stands for none.
    static int StringToHash(std::string_view name);

    // --- controller -------------------------------------------------------
    /// Replaces the controller: new behaviour instances, parameters at their
    /// defaults, every layer at its entry state. Null clears it.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller; }
    bool HasController() const { return controller != nullptr; }

    /// Playback rate of every layer; 0 pauses.
    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool keepStateOnDisable = false;

    // --- parameters -----------------------------------------------------------
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    /// Whether a trigger is set and not yet used by a transition.
    bool IsTriggerSet(std::string_view name) const;
    bool IsTriggerSet(int id) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    bool HasParameter(int id) const;
    int ParameterCount() const { return static_cast<int>(parameters.size()); }
    /// Parameters and states to their defaults and entry states.
    void Rebind();

    // --- layers and states ----------------------------------------------------
    int LayerCount() const { return static_cast<int>(layers.size()); }
    /// -1 when there is no layer of that name.
    int GetLayerIndex(std::string_view layerName) const;
    std::string GetLayerName(int layer) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    /// Plays a state (full path, "Machine.State" or short name) on a layer (-1:
    /// the first layer that has it) from normalizedTime; with KeepTime a state
    /// that is already current plays on, any other starts from 0.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = KeepTime);
    void Play(int stateId, int layer = -1, float normalizedTime = KeepTime);
    bool HasState(int layer, int stateId) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    /// The destination of a running transition; an empty info otherwise.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    /// Advances every layer by deltaTime seconds (times speed) now: transitions,
    /// clip events and behaviours run inside. Works on a disabled animator;
    /// does nothing while the object is inactive or no controller is set.
    void Update(float deltaTime);

    // --- behaviours -------------------------------------------------------------
    /// Every behaviour instance of that type, layer by layer: those of state
    /// machines first, then those of states, in declaration order.
    template <class T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> out;
        for (const auto& b : behaviours)
            if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetBehaviour() const {
        for (const auto& b : behaviours)
            if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }

    // --- look-at ------------------------------------------------------------------
    void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f, float eyesWeight = 0.0f,
                         float clampWeight = 0.5f);
    void SetLookAtPosition(const Vector3& position);
    const LookAtWeights& LookAtWeight() const { return lookAtWeights; }
    const Vector3& LookAtPosition() const { return lookAtPosition; }

    /// The IK pass: OnIKPass(layer) of every active IKPassReceiver component on
    /// this object, for each layer with ikPass set. Called by the animator system.
    void RunIKPass();

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnTeardown() override;

private:
    struct ParameterSlot {
        std::string name;
        int hash = 0;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float floatValue = 0.0f;
        int intValue = 0;
        bool boolValue = false;  // bools and triggers
    };
    struct Condition {
        int parameter = -1;  // -1: the parameter is missing, the condition never holds
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        float threshold = 0.0f;
    };
    struct Transition {
        int destination = -1;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f;
        float duration = 0.0f;
        float offset = 0.0f;
        bool canTransitionToSelf = true;
    };
    struct EventPoint {
        float position;  // normalised
        const AnimationEvent* event;
    };
    struct State {
        const AnimatorState* desc = nullptr;
        std::string fullPath;
        int fullPathHash = 0;
        int shortNameHash = 0;
        int relativePathHash = 0;  // "Machine.State"; same as the short name at the layer's top
        int speedParameter = -1;
        std::vector<int> machines;  // enclosing machines with behaviours, outermost first
        std::vector<Transition> transitions;
        std::vector<StateMachineBehaviour*> behaviours;
        std::vector<EventPoint> events;  // sorted by position
    };
    struct Machine {
        std::string path;
        int hash = 0;
        std::vector<StateMachineBehaviour*> behaviours;
    };
    struct Layer {
        std::string name;
        int hash = 0;
        bool ikPass = false;
        float defaultWeight = 1.0f;
        float weight = 1.0f;
        int defaultState = -1;
        std::vector<State> states;
        std::vector<Transition> anyState;
        std::vector<Machine> machines;
        // where it stands
        int current = -1;
        float time = 0.0f;
        bool fresh = true;     // the next advance is the state's first since it started
        bool entered = false;  // the current state's enter callbacks have run
        int next = -1;
        float nextTime = 0.0f;
        bool nextFresh = true;
        float elapsed = 0.0f;
        float duration = 0.0f;
        bool hasPendingPlay = false;
        int playState = -1;
        float playTime = 0.0f;
        // The last search that found no transition: the state and parameter version it ran
        // at, and the transitions (any-state ones first) whose conditions held and that
        // only waited for their exit time. While neither changes, only those can fire.
        int searchedState = -1;
        uint64_t searchedVersion = 0;
        std::vector<int> waiting;
    };
    enum class Notice { Enter, Update, Exit };

    // Compiling the controller into the running form, step by step.
    void Compile();
    void CompileParameters();
    Layer CompileLayer(const AnimatorLayer& layerDesc);
    void CompileMachines(const AnimatorLayer& layerDesc, Layer& layer);
    void CompileStates(const AnimatorLayer& layerDesc, Layer& layer);
    void CompileTransitions(const AnimatorLayer& layerDesc, Layer& layer);
    Transition CompileTransition(const AnimatorTransition& desc, const Layer& layer, const std::string& from);
    /// The declared entry state, else the first one.
    void ChooseEntryState(const AnimatorLayer& layerDesc, Layer& layer);
    /// Instantiates the behaviours (owned by the animator) and lists them in order.
    std::vector<StateMachineBehaviour*> MakeBehaviours(const std::vector<BehaviourFactory>& factories);
    /// The clip's events at normalised positions, in order.
    static std::vector<EventPoint> EventPoints(const AnimationClip& clip);
    /// -1 when no parameter has that name.
    int ParameterIndex(const std::string& name) const;
    void ResetParameters();
    void RestartLayers();
    void Warn(const std::string& message) const;
    std::string Describe() const;
    ParameterSlot* FindParameter(int id, AnimatorParameterType type, std::string_view label, const char* operation);
    const ParameterSlot* FindParameter(int id, AnimatorParameterType type, std::string_view label, const char* operation) const;
    int FindState(const Layer& layer, int id) const;
    void RequestPlay(int id, std::string_view label, int layer, float normalizedTime);

    bool UpdateLayer(int layerIndex, float deltaTime, uint64_t runEpoch);
    bool ApplyPlay(int layerIndex, uint64_t runEpoch);
    bool TakeTransition(int layerIndex, const Transition& transition, uint64_t runEpoch);
    const Transition* FindTransition(Layer& layer, float n0, float n1, bool fresh) const;
    bool ConditionsHold(const Transition& transition) const;
    void ConsumeTriggers(const Transition& transition);
    float Advance(const Layer& layer, int state, float normalizedTime, float deltaTime) const;
    bool FireEvents(int layerIndex, int state, float n0, float n1, bool fresh, uint64_t runEpoch);
    AnimatorStateInfo Info(const Layer& layer, int state, float normalizedTime) const;
    bool NotifyState(int layerIndex, int state, float normalizedTime, Notice notice, uint64_t runEpoch);
    bool NotifyMachines(int layerIndex, int fromState, int toState, bool entering, uint64_t runEpoch);

    std::shared_ptr<const AnimatorController> controller;
    std::vector<ParameterSlot> parameters;
    std::vector<Layer> layers;
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
    // Behaviours of a controller replaced from inside an update; freed when the update ends.
    std::vector<std::unique_ptr<StateMachineBehaviour>> retired;
    LookAtWeights lookAtWeights;
    Vector3 lookAtPosition{0.0f};
    uint64_t epoch = 0;  // bumped whenever the running state is thrown away
    uint64_t parameterVersion = 1;  // bumped whenever a parameter may have changed
    bool updating = false;
    bool hasRun = false;
};

} // namespace Engine
