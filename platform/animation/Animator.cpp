/*
 * Runs the state machines described by a shared, constant AnimatorController. The description is
 * compiled into tables of parameters, machines, states and transitions, and Update then steps each
 * layer: it applies a requested Play, advances time, fires animation events, notifies behaviours
 * and looks for a transition. Parameter setters and Play just record values for the stepping code
 * to read. Events and behaviours may call back into the animator, so an operation that makes the
 * running step invalid raises epoch; the step compares it after each callback and stops if it
 * changed. The tables point into the controller, so both are replaced together.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

#include "platform/animation/AnimatorSystem.h"
#include "platform/animation/IKPassReceiver.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/NameHash.h"
#include "platform/engine/World.h"

namespace Engine {

namespace {

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

// Names a parameter or state in warnings. Calls by id pass an empty name, and a hash can't be
// turned back into text.
std::string Label(int id, std::string_view name) {
    if (!name.empty()) return "'" + std::string(name) + "'";
    return "with id " + std::to_string(id);
}

// Marks a play request that carries no time of its own: ApplyPlay then leaves the current state's
// time alone, or starts a different state at 0.
bool IsInfiniteNegative(float t) { return std::isinf(t) && t < 0.0f; }

// Many passes in one update (a huge step on a short loop) are capped so that
// event delivery stays bounded.
constexpr float MaxPassesPerUpdate = 64.0f;
// In normalized time. It lets a state's first advance match an event or exit point at its start
// time despite rounding.
constexpr float EventTolerance = 1e-6f;

} // namespace

// Hash 0 counts as no name, as in CompileParameters, so it matches nothing. A path without the
// layer name is not accepted here, although FindState takes one.
bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int h = Animator::StringToHash(name);
    return h != 0 && (h == fullPathHash || h == shortNameHash);
}

int Animator::StringToHash(std::string_view name) {
    return NameHash(name);
}

Animator::Animator() = default;

Animator::Animator(std::shared_ptr<const AnimatorController> c) : controller(std::move(c)) { Compile(); }

Animator::~Animator() = default;

// --- controller ----------------------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    controller = std::move(c);
    // Ends a step in progress, which must not touch the old tables after the callback that led
    // here returns.
    ++epoch;
    if (updating) {
        // The caller may be one of these behaviours. Destroying it now would delete an object
        // whose method is still running, so it waits in retired until Update has finished.
        for (auto& b : behaviours) retired.push_back(std::move(b));
        behaviours.clear();
    }
    Compile();
}

void Animator::Compile() {
    behaviours.clear();
    parameters.clear();
    layers.clear();
    if (!controller) return;
    // Parameters come first because states and transitions store indices into that list.
    // RestartLayers comes last because it reads the defaultState that CompileLayer chooses.
    CompileParameters();
    ResetParameters();
    for (const AnimatorLayer& ld : controller->layers) layers.push_back(CompileLayer(ld));
    RestartLayers();
}

void Animator::CompileParameters() {
    const AnimatorController& c = *controller;
    for (const AnimatorParameter& p : c.parameters) {
        const int h = StringToHash(p.name);
        if (h == 0) {
            Warn("Animator controller '" + c.name + "' has a parameter without a name; it is ignored");
            continue;
        }
        // Slots are looked up by hash alone, so each hash may occur once.
        if (std::any_of(parameters.begin(), parameters.end(), [h](const ParameterSlot& s) { return s.hash == h; })) {
            Warn("Animator controller '" + c.name + "' declares parameter '" + p.name + "' twice; the first is kept");
            continue;
        }
        ParameterSlot slot;
        slot.name = p.name;
        slot.hash = h;
        slot.type = p.type;
        parameters.push_back(std::move(slot));
    }
}

// Returns -1 for an unknown name and for an empty one, as no slot is stored with hash 0.
int Animator::ParameterIndex(const std::string& name) const {
    const int h = StringToHash(name);
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].hash == h) return static_cast<int>(i);
    return -1;
}

Animator::Layer Animator::CompileLayer(const AnimatorLayer& ld) {
    Layer layer;
    layer.name = ld.name;
    layer.hash = StringToHash(ld.name);
    layer.ikPass = ld.ikPass;
    layer.defaultWeight = layer.weight = ld.defaultWeight;
    // Machines first, so their behaviours come before those of states.
    CompileMachines(ld, layer);
    CompileStates(ld, layer);
    // Transitions and the entry state refer to states by name, so the state table must be complete
    // before either is resolved.
    CompileTransitions(ld, layer);
    ChooseEntryState(ld, layer);
    return layer;
}

void Animator::CompileMachines(const AnimatorLayer& ld, Layer& layer) {
    for (const AnimatorStateMachine& md : ld.machines) {
        Machine m;
        m.path = md.path;
        // The hash covers the layer name: machine "Combat" in layer "Base" hashes "Base.Combat".
        // An empty path stands for the layer's root and hashes the layer name alone.
        m.hash = StringToHash(md.path.empty() ? ld.name : ld.name + "." + md.path);
        m.behaviours = MakeBehaviours(md.behaviours);
        layer.machines.push_back(std::move(m));
    }
}

// The animator's behaviours list owns the new objects, and the caller gets plain pointers for its
// machine or state. Each call makes fresh objects, so two animators sharing a controller have
// separate behaviours. Empty factories and null results are skipped.
std::vector<StateMachineBehaviour*> Animator::MakeBehaviours(const std::vector<BehaviourFactory>& factories) {
    std::vector<StateMachineBehaviour*> made;
    for (const BehaviourFactory& make : factories) {
        std::unique_ptr<StateMachineBehaviour> b = make ? make() : nullptr;
        if (!b) continue;
        made.push_back(b.get());
        behaviours.push_back(std::move(b));
    }
    return made;
}

void Animator::CompileStates(const AnimatorLayer& ld, Layer& layer) {
    const std::string& controllerName = controller->name;
    // Outermost first: a shorter path encloses a longer one.
    std::vector<int> machineOrder(layer.machines.size());
    for (size_t i = 0; i < machineOrder.size(); ++i) machineOrder[i] = static_cast<int>(i);
    // Sorts indices and leaves the machines where they are, because states store positions in
    // layer.machines.
    std::stable_sort(machineOrder.begin(), machineOrder.end(), [&layer](int a, int b) {
        return layer.machines[a].path.size() < layer.machines[b].path.size();
    });

    for (const AnimatorState& sd : ld.states) {
        State s;
        // Points into the controller, which the shared pointer keeps alive while these tables
        // exist.
        s.desc = &sd;
        // For layer "Base", machine "Combat" and state "Hit" the relative path is "Combat.Hit",
        // the full path "Base.Combat.Hit" and the short name "Hit". FindState accepts the hash of
        // each.
        const std::string relative = sd.machine.empty() ? sd.name : sd.machine + "." + sd.name;
        s.fullPath = ld.name + "." + relative;
        s.fullPathHash = StringToHash(s.fullPath);
        s.shortNameHash = StringToHash(sd.name);
        s.relativePathHash = StringToHash(relative);
        if (std::any_of(layer.states.begin(), layer.states.end(),
                        [&s](const State& o) { return o.fullPathHash == s.fullPathHash; })) {
            Warn("Animator controller '" + controllerName + "' declares state '" + s.fullPath + "' twice; the first is kept");
            continue;
        }
        if (!sd.speedParameter.empty()) {
            s.speedParameter = ParameterIndex(sd.speedParameter);
            if (s.speedParameter < 0 || parameters[s.speedParameter].type != AnimatorParameterType::Float) {
                Warn("Animator controller '" + controllerName + "': speed parameter '" + sd.speedParameter +
                     "' of state '" + s.fullPath + "' is not a float parameter; it is ignored");
                // With -1, Advance applies no parameter factor and Info reports a multiplier of 1.
                s.speedParameter = -1;
            }
        }
        for (int mi : machineOrder) {
            const std::string& path = layer.machines[mi].path;
            // The character after the prefix must be a dot: "Combat" encloses "Combat.Melee" but
            // not "CombatIdle". An empty path encloses each state of the layer.
            const bool encloses = path.empty() || sd.machine == path ||
                                  (sd.machine.size() > path.size() && sd.machine.compare(0, path.size(), path) == 0 &&
                                   sd.machine[path.size()] == '.');
            if (encloses) s.machines.push_back(mi);
        }
        // Done after the duplicate check, so a dropped state creates no behaviours.
        s.behaviours = MakeBehaviours(sd.behaviours);
        s.events = EventPoints(sd.clip);
        layer.states.push_back(std::move(s));
    }
}

// Turns event times into fractions of the clip, which compare directly with a layer's normalized
// time. With length 2, an event at 0.5 gets position 0.25. In a loop one at 2.5 gives 1.25 and
// wraps to 0.25, while one at exactly 2 keeps position 1. A clip without length puts its events at
// 0.
std::vector<Animator::EventPoint> Animator::EventPoints(const AnimationClip& clip) {
    std::vector<EventPoint> events;
    for (const AnimationEvent& ev : clip.events) {
        float pos = clip.length > 0.0f ? ev.time / clip.length : 0.0f;
        if (!std::isfinite(pos)) continue;
        // In a loop an event past the end falls in the pass; one at the end stays there.
        if (clip.loop && (pos > 1.0f || pos < 0.0f)) pos -= std::floor(pos);
        events.push_back({pos, &ev});
    }
    // The stable sort keeps events at one position in the controller's order.
    std::stable_sort(events.begin(), events.end(),
                     [](const EventPoint& a, const EventPoint& b) { return a.position < b.position; });
    return events;
}

Animator::Transition Animator::CompileTransition(const AnimatorTransition& td, const Layer& layer,
                                                 const std::string& from) {
    const std::string& controllerName = controller->name;
    Transition t;
    t.destination = FindState(layer, StringToHash(td.destination));
    if (t.destination < 0) {
        Warn("Animator controller '" + controllerName + "': transition from " + from + " leads to unknown state '" +
             td.destination + "'; it is ignored");
        // The destination is still -1 here, which tells CompileTransitions to drop the transition.
        return t;
    }
    for (const AnimatorCondition& cd : td.conditions) {
        Condition cond;
        cond.parameter = ParameterIndex(cd.parameter);
        cond.mode = cd.mode;
        cond.threshold = cd.threshold;
        // The condition is kept with parameter -1, which ConditionsHold rejects. Leaving it out
        // would loosen the transition and let it fire on its other conditions.
        if (cond.parameter < 0)
            Warn("Animator controller '" + controllerName + "': transition from " + from + " tests unknown parameter '" +
                 cd.parameter + "'; it never fires");
        t.conditions.push_back(cond);
    }
    t.hasExitTime = td.hasExitTime;
    t.exitTime = td.exitTime;
    // A negative or non-finite duration becomes 0, which TakeTransition carries out as an
    // immediate switch.
    t.duration = std::isfinite(td.duration) ? std::max(0.0f, td.duration) : 0.0f;
    t.offset = std::isfinite(td.offset) ? td.offset : 0.0f;
    t.canTransitionToSelf = td.canTransitionToSelf;
    return t;
}

void Animator::CompileTransitions(const AnimatorLayer& ld, Layer& layer) {
    for (State& s : layer.states)
        for (const AnimatorTransition& td : s.desc->transitions) {
            Transition t = CompileTransition(td, layer, "'" + s.fullPath + "'");
            if (t.destination >= 0) s.transitions.push_back(std::move(t));
        }
    // Stored once for the layer; FindTransition tries these before the current state's own.
    for (const AnimatorTransition& td : ld.anyStateTransitions) {
        Transition t = CompileTransition(td, layer, "any state of layer '" + ld.name + "'");
        if (t.destination >= 0) layer.anyState.push_back(std::move(t));
    }
}

void Animator::ChooseEntryState(const AnimatorLayer& ld, Layer& layer) {
    // A layer without states has no entry, and UpdateLayer skips it.
    if (layer.states.empty()) return;
    layer.defaultState = 0;
    if (ld.defaultState.empty()) return;
    const int found = FindState(layer, StringToHash(ld.defaultState));
    if (found >= 0)
        layer.defaultState = found;
    else
        Warn("Animator controller '" + controller->name + "': entry state '" + ld.defaultState + "' of layer '" +
             ld.name + "' does not exist; the first state is the entry");
}

void Animator::ResetParameters() {
    // Makes FindTransition drop its remembered search, whose conditions were checked against the
    // old values.
    ++parameterVersion;
    if (!controller) return;
    for (ParameterSlot& slot : parameters)
        for (const AnimatorParameter& p : controller->parameters)
            if (p.name == slot.name) {
                slot.floatValue = p.defaultFloat;
                slot.intValue = p.defaultInt;
                // A trigger starts unset, whatever default its declaration carries.
                slot.boolValue = p.type == AnimatorParameterType::Bool ? p.defaultBool : false;
                // The first declaration of a name is the one CompileParameters kept, so the search
                // ends there.
                break;
            }
}

// Puts each layer back at its entry state without telling behaviours that the old state was left.
// Clearing entered makes the next step send the enter notices. Weights are left alone; Rebind
// resets them itself.
void Animator::RestartLayers() {
    for (Layer& layer : layers) {
        layer.current = layer.defaultState;
        layer.time = 0.0f;
        layer.fresh = true;
        layer.entered = false;
        layer.next = -1;
        layer.hasPendingPlay = false;
    }
}

// Returns parameters, weights and states to their start but keeps the compiled tables and the
// behaviour objects, along with whatever those objects have stored.
void Animator::Rebind() {
    ++epoch;
    ResetParameters();
    for (Layer& layer : layers) layer.weight = layer.defaultWeight;
    RestartLayers();
}

// --- lifecycle -------------------------------------------------------------------------

void Animator::OnActivated() {
    ++epoch;
    // With keepStateOnDisable the layers restart on the first activation, and later ones resume
    // where they stopped.
    if (!keepStateOnDisable || !hasRun) RestartLayers();
    hasRun = true;
    AnimatorSystem::Of(GetWorld()).Register(this);
}

void Animator::OnDeactivated() {
    ++epoch;
    if (auto* system = GetWorld().FindService<AnimatorSystem>()) system->Unregister(this);
    if (keepStateOnDisable) return;
    // Values fall back to their defaults here and not in OnActivated, so a parameter set while the
    // animator is disabled still counts when it comes back.
    ResetParameters();
    for (Layer& layer : layers) layer.hasPendingPlay = false;
}

// Stops a running step when one of its callbacks tears the animator down.
void Animator::OnTeardown() { ++epoch; }

void Animator::Warn(const std::string& message) const {
    // The constructor compiles before there is a scene object to lead to a world, so its warnings
    // go to the current console.
    Console& console = GetSceneObject() ? GetWorld().console : Console::Current();
    console.LogWarning(message);
}

std::string Animator::Describe() const {
    return GetSceneObject() ? "Animator on '" + Owner().Name() + "'" : std::string("Animator");
}

// --- parameters --------------------------------------------------------------------------

const Animator::ParameterSlot* Animator::FindParameter(int id, AnimatorParameterType type, std::string_view label,
                                                       const char* operation) const {
    for (const ParameterSlot& slot : parameters) {
        if (slot.hash != id) continue;
        // The type must match exactly: SetFloat on an int parameter warns and changes nothing, it
        // does not convert.
        if (slot.type != type) {
            Warn(Describe() + ": " + operation + " on parameter '" + slot.name + "', which is a " + TypeName(slot.type) +
                 " parameter; nothing changes");
            return nullptr;
        }
        return &slot;
    }
    Warn(Describe() + ": parameter " + Label(id, label) + " does not exist");
    return nullptr;
}

Animator::ParameterSlot* Animator::FindParameter(int id, AnimatorParameterType type, std::string_view label,
                                                 const char* operation) {
    // FindTransition reuses its last search while this number stands. A failed lookup raises it
    // too, which costs no more than a fresh search. The getters go through the const overload and
    // leave it alone.
    ++parameterVersion;  // the caller is about to write it
    // std::as_const picks the const overload; without it this function would call itself.
    return const_cast<ParameterSlot*>(std::as_const(*this).FindParameter(id, type, label, operation));
}

bool Animator::HasParameter(int id) const {
    return std::any_of(parameters.begin(), parameters.end(), [id](const ParameterSlot& s) { return s.hash == id; });
}

// The trigger stays set until a transition that tests it is taken, ResetTrigger clears it, or the
// parameters are reset.
void Animator::SetTrigger(std::string_view name) {
    if (auto* p = FindParameter(StringToHash(name), AnimatorParameterType::Trigger, name, "SetTrigger")) p->boolValue = true;
}
void Animator::SetTrigger(int id) {
    if (auto* p = FindParameter(id, AnimatorParameterType::Trigger, {}, "SetTrigger")) p->boolValue = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (auto* p = FindParameter(StringToHash(name), AnimatorParameterType::Trigger, name, "ResetTrigger")) p->boolValue = false;
}
void Animator::ResetTrigger(int id) {
    if (auto* p = FindParameter(id, AnimatorParameterType::Trigger, {}, "ResetTrigger")) p->boolValue = false;
}
bool Animator::IsTriggerSet(std::string_view name) const {
    const auto* p = FindParameter(StringToHash(name), AnimatorParameterType::Trigger, name, "IsTriggerSet");
    return p && p->boolValue;
}
bool Animator::IsTriggerSet(int id) const {
    const auto* p = FindParameter(id, AnimatorParameterType::Trigger, {}, "IsTriggerSet");
    return p && p->boolValue;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (auto* p = FindParameter(StringToHash(name), AnimatorParameterType::Bool, name, "SetBool")) p->boolValue = value;
}
void Animator::SetBool(int id, bool value) {
    if (auto* p = FindParameter(id, AnimatorParameterType::Bool, {}, "SetBool")) p->boolValue = value;
}
bool Animator::GetBool(std::string_view name) const {
    const auto* p = FindParameter(StringToHash(name), AnimatorParameterType::Bool, name, "GetBool");
    return p && p->boolValue;
}
bool Animator::GetBool(int id) const {
    const auto* p = FindParameter(id, AnimatorParameterType::Bool, {}, "GetBool");
    return p && p->boolValue;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (auto* p = FindParameter(StringToHash(name), AnimatorParameterType::Int, name, "SetInteger")) p->intValue = value;
}
void Animator::SetInteger(int id, int value) {
    if (auto* p = FindParameter(id, AnimatorParameterType::Int, {}, "SetInteger")) p->intValue = value;
}
int Animator::GetInteger(std::string_view name) const {
    const auto* p = FindParameter(StringToHash(name), AnimatorParameterType::Int, name, "GetInteger");
    return p ? p->intValue : 0;
}
int Animator::GetInteger(int id) const {
    const auto* p = FindParameter(id, AnimatorParameterType::Int, {}, "GetInteger");
    return p ? p->intValue : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    // Refused before the lookup, because an infinite or NaN value would carry into playback rates
    // and condition tests.
    if (!std::isfinite(value)) {
        Warn(Describe() + ": SetFloat on parameter " + Label(0, name) + " with a value that is not a number; nothing changes");
        return;
    }
    if (auto* p = FindParameter(StringToHash(name), AnimatorParameterType::Float, name, "SetFloat")) p->floatValue = value;
}
void Animator::SetFloat(int id, float value) {
    if (!std::isfinite(value)) {
        Warn(Describe() + ": SetFloat on parameter " + Label(id, {}) + " with a value that is not a number; nothing changes");
        return;
    }
    if (auto* p = FindParameter(id, AnimatorParameterType::Float, {}, "SetFloat")) p->floatValue = value;
}
float Animator::GetFloat(std::string_view name) const {
    const auto* p = FindParameter(StringToHash(name), AnimatorParameterType::Float, name, "GetFloat");
    return p ? p->floatValue : 0.0f;
}
float Animator::GetFloat(int id) const {
    const auto* p = FindParameter(id, AnimatorParameterType::Float, {}, "GetFloat");
    return p ? p->floatValue : 0.0f;
}

// --- layers and states ---------------------------------------------------------------------

int Animator::GetLayerIndex(std::string_view layerName) const {
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == layerName) return static_cast<int>(i);
    return -1;
}

std::string Animator::GetLayerName(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    return layers[layer].name;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= LayerCount()) {
        Warn(Describe() + ": layer " + std::to_string(layer) + " does not exist");
        return 0.0f;
    }
    return layers[layer].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= LayerCount()) {
        Warn(Describe() + ": layer " + std::to_string(layer) + " does not exist");
        return;
    }
    // Clamped to 0 to 1, so 1.5 is stored as 1. A non-finite weight is dropped without a warning.
    if (std::isfinite(weight)) layers[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

// Paths are tried over the whole layer before short names. With "Combat.Hit" listed before a root
// state "Hit", the id of "Hit" finds the root state by its relative path; a single pass would have
// stopped at the first one's short name. Returns -1 when nothing matches.
int Animator::FindState(const Layer& layer, int id) const {
    if (id == 0) return -1;
    for (size_t i = 0; i < layer.states.size(); ++i) {
        const State& s = layer.states[i];
        if (s.fullPathHash == id || s.relativePathHash == id) return static_cast<int>(i);
    }
    for (size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].shortNameHash == id) return static_cast<int>(i);
    return -1;
}

bool Animator::HasState(int layer, int stateId) const {
    if (layer < 0 || layer >= LayerCount()) return false;
    return FindState(layers[layer], stateId) >= 0;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    RequestPlay(StringToHash(stateName), stateName, layer, normalizedTime);
}

void Animator::Play(int stateId, int layer, float normalizedTime) { RequestPlay(stateId, {}, layer, normalizedTime); }

// Checks and stores a request; the layer's next step carries it out in ApplyPlay. A second request
// for the same layer before then replaces the first. Nothing is stored when the controller, the
// layer or the state is missing, or while the object is inactive.
void Animator::RequestPlay(int id, std::string_view label, int layer, float normalizedTime) {
    if (!controller) {
        Warn(Describe() + ": Play of state " + Label(id, label) + " without a controller");
        return;
    }
    if (!GetSceneObject() || !Owner().ActiveInHierarchy()) {
        Warn(Describe() + ": Play of state " + Label(id, label) + " while the object is inactive; nothing plays");
        return;
    }
    if (std::isnan(normalizedTime)) normalizedTime = KeepTime;
    if (layer >= LayerCount() || layer < -1) {
        Warn(Describe() + ": Play of state " + Label(id, label) + " on layer " + std::to_string(layer) +
             ", which does not exist");
        return;
    }
    int found = -1;
    int layerIndex = layer;
    if (layer >= 0) {
        found = FindState(layers[layer], id);
    } else {
        // Layer -1 takes the first layer that has the state. The index is set inside the body, so
        // it still names the matching layer when the loop ends.
        for (int i = 0; i < LayerCount() && found < 0; ++i) {
            found = FindState(layers[i], id);
            layerIndex = i;
        }
    }
    if (found < 0) {
        Warn(Describe() + ": Play could not find state " + Label(id, label));
        return;
    }
    Layer& L = layers[layerIndex];
    L.hasPendingPlay = true;
    L.playState = found;
    L.playTime = normalizedTime;
}

// An index out of range gives a default info. The multiplier is the parameter's present value, so
// it may differ between two calls.
AnimatorStateInfo Animator::Info(const Layer& layer, int state, float normalizedTime) const {
    AnimatorStateInfo info;
    if (state < 0 || state >= static_cast<int>(layer.states.size())) return info;
    const State& s = layer.states[state];
    info.fullPathHash = s.fullPathHash;
    info.shortNameHash = s.shortNameHash;
    info.normalizedTime = normalizedTime;
    info.length = s.desc->clip.length;
    info.loop = s.desc->clip.loop;
    info.speed = s.desc->speed;
    info.speedMultiplier = s.speedParameter >= 0 ? parameters[s.speedParameter].floatValue : 1.0f;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) {
        Warn(Describe() + ": layer " + std::to_string(layer) + " does not exist");
        return {};
    }
    const Layer& L = layers[layer];
    return Info(L, L.current, L.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) {
        Warn(Describe() + ": layer " + std::to_string(layer) + " does not exist");
        return {};
    }
    const Layer& L = layers[layer];
    // Outside a blend there is no next state, and the result is a default info.
    return L.next >= 0 ? Info(L, L.next, L.nextTime) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && layers[layer].next >= 0;
}

// --- update ------------------------------------------------------------------------------------

void Animator::Update(float deltaTime) {
    if (!controller || !GetSceneObject() || !Owner().ActiveInHierarchy()) return;
    // A nested run would advance the layers twice and clear retired while a parked behaviour is
    // still on the call stack.
    if (updating) {
        Warn(Describe() + ": Update called from inside its own update; ignored");
        return;
    }
    if (!std::isfinite(deltaTime)) deltaTime = 0.0f;
    updating = true;
    // The run belongs to this value. Once a callback changes it, the remaining layers are skipped
    // until the next Update.
    const uint64_t runEpoch = epoch;
    for (int i = 0; i < LayerCount(); ++i)
        if (!UpdateLayer(i, deltaTime, runEpoch)) break;
    updating = false;
    // The layers' callbacks have returned by now, so behaviours parked by SetController can be
    // destroyed.
    retired.clear();
}

// Moves a normalized time by the product of animator speed, state speed and speed parameter. With
// deltaTime 0.1, speeds 1 and 2, no parameter and length 0.5, the step is 0.2 and the time grows
// by 0.4. The result is not wrapped: 2.25 means a quarter into a loop's third pass.
float Animator::Advance(const Layer& layer, int state, float normalizedTime, float deltaTime) const {
    const State& s = layer.states[state];
    float rate = std::isfinite(speed) ? speed : 0.0f;
    rate *= s.desc->speed;
    if (s.speedParameter >= 0) rate *= parameters[s.speedParameter].floatValue;
    if (!std::isfinite(rate)) rate = 0.0f;
    const float step = deltaTime * rate;
    const float length = s.desc->clip.length;
    // Tested before the length, so a paused clip without length does not count as over.
    if (step == 0.0f) return normalizedTime;
    if (!(length > 0.0f)) {
        // A clip without length is over as soon as it runs.
        if (s.desc->clip.loop) return normalizedTime + (step > 0.0f ? 1.0f : -1.0f);
        return step > 0.0f ? std::max(normalizedTime, 1.0f) : std::min(normalizedTime, 0.0f);
    }
    return normalizedTime + step / length;
}

// Returns false when a callback made the run invalid, and the caller must then stop at once.
// Layers are fetched again by index after calls that can reach callbacks, since a reference into
// replaced tables would dangle.
bool Animator::UpdateLayer(int li, float deltaTime, uint64_t runEpoch) {
    if (layers[li].states.empty()) return true;
    if (layers[li].hasPendingPlay && !ApplyPlay(li, runEpoch)) return false;
    // The first step after a restart. ApplyPlay runs earlier and may have swapped the entry state,
    // in which case the enter notices go to the played state alone.
    if (!layers[li].entered) {
        layers[li].entered = true;
        if (!NotifyMachines(li, -1, layers[li].current, true, runEpoch)) return false;
        if (!NotifyState(li, layers[li].current, layers[li].time, Notice::Enter, runEpoch)) return false;
    }

    Layer& L = layers[li];
    const int current = L.current;
    const float n0 = L.time;
    const float n1 = Advance(L, current, n0, deltaTime);
    const bool fresh = L.fresh;
    // Stored before the events go out, so a receiver asking for the state info sees the new time.
    L.time = n1;
    L.fresh = false;
    if (!FireEvents(li, current, n0, n1, fresh, runEpoch)) return false;

    if (layers[li].next >= 0) {
        Layer& B = layers[li];
        const int next = B.next;
        const float m0 = B.nextTime;
        // Both states run during a blend, so the destination also advances and fires its own
        // events.
        const float m1 = Advance(B, next, m0, deltaTime);
        const bool nextFresh = B.nextFresh;
        B.nextTime = m1;
        B.nextFresh = false;
        // The blend follows the animator's speed but not the states' speeds. The absolute value
        // lets it finish during backward play as well, and speed 0 holds it.
        const float rate = std::isfinite(speed) ? std::fabs(speed) : 0.0f;
        B.elapsed += deltaTime * rate;
        if (!FireEvents(li, next, m0, m1, nextFresh, runEpoch)) return false;
        Layer& E = layers[li];
        // With duration 0.25 and steps of 0.1 at speed 1, elapsed reaches 0.1, 0.2 and 0.3, so the
        // third step ends the blend. The small margin absorbs rounding in the sum.
        if (E.elapsed + 1e-6f >= E.duration) {
            const int from = E.current;
            const float fromTime = E.time;
            E.current = E.next;
            E.time = E.nextTime;
            // The destination had its first advance while blending. Marking it fresh again would
            // repeat events at its present time.
            E.fresh = false;
            E.next = -1;
            // The destination is already current when the old state hears its exit. Neither state
            // gets an update notice in this final step.
            if (!NotifyState(li, from, fromTime, Notice::Exit, runEpoch)) return false;
            if (!NotifyMachines(li, from, layers[li].current, false, runEpoch)) return false;
        } else {
            if (!NotifyState(li, E.current, E.time, Notice::Update, runEpoch)) return false;
            if (!NotifyState(li, layers[li].next, layers[li].nextTime, Notice::Update, runEpoch)) return false;
        }
        return true;  // no new transition starts while one blends
    }

    // Sent before the search, so a parameter set by a behaviour here can start a transition in the
    // same step.
    if (!NotifyState(li, current, layers[li].time, Notice::Update, runEpoch)) return false;
    if (const Transition* t = FindTransition(layers[li], n0, n1, fresh)) {
        const Transition chosen = *t;  // the tables may be rebuilt by a callback
        return TakeTransition(li, chosen, runEpoch);
    }
    return true;
}

bool Animator::ApplyPlay(int li, uint64_t runEpoch) {
    Layer& L = layers[li];
    // Cleared before the callbacks below, so a Play made by one of them stays pending for the next
    // step. The target and time are copied for the same reason.
    L.hasPendingPlay = false;
    const int target = L.playState;
    const float requested = L.playTime;
    if (target < 0 || target >= static_cast<int>(L.states.size())) return true;

    if (L.next >= 0) {
        // Playing cuts a running blend short: its destination is left at once.
        const int next = L.next;
        const float nextTime = L.nextTime;
        L.next = -1;
        if (!NotifyState(li, next, nextTime, Notice::Exit, runEpoch)) return false;
        // The blend had already entered the destination's machines. Those that don't enclose the
        // current state are left again.
        if (!NotifyMachines(li, next, layers[li].current, false, runEpoch)) return false;
    }
    Layer& P = layers[li];
    // Playing the current state again moves its time but sends no exit or enter notice. Being
    // fresh, it can fire an event lying exactly at the requested time.
    if (target == P.current) {
        if (!IsInfiniteNegative(requested)) {
            P.time = requested;
            P.fresh = true;
        }
        return true;
    }
    const float start = IsInfiniteNegative(requested) ? 0.0f : requested;
    if (!P.entered) {
        // The entry state never started: the played state simply takes its place.
        P.current = target;
        P.time = start;
        P.fresh = true;
        // No notices here: entered is still false, so UpdateLayer sends them for the new state
        // right after.
        return true;
    }
    const int from = P.current;
    const float fromTime = P.time;
    // The old state hears its exit while it is still current; the switch follows.
    if (!NotifyState(li, from, fromTime, Notice::Exit, runEpoch)) return false;
    Layer& Q = layers[li];
    Q.current = target;
    Q.time = start;
    Q.fresh = true;
    // Machines enclosing both states hear neither exit nor enter.
    if (!NotifyMachines(li, from, target, false, runEpoch)) return false;
    if (!NotifyMachines(li, from, target, true, runEpoch)) return false;
    return NotifyState(li, target, start, Notice::Enter, runEpoch);
}

// The conditions are joined by "and". An empty list holds, which leaves the exit time, if there is
// one, as the sole test.
bool Animator::ConditionsHold(const Transition& t) const {
    for (const Condition& c : t.conditions) {
        if (c.parameter < 0) return false;
        const ParameterSlot& p = parameters[c.parameter];
        const bool isNumber = p.type == AnimatorParameterType::Float || p.type == AnimatorParameterType::Int;
        const float number = p.type == AnimatorParameterType::Int ? static_cast<float>(p.intValue) : p.floatValue;
        bool holds = false;
        switch (c.mode) {
        // If and IfNot serve bool and trigger parameters, and the comparisons serve numbers. A
        // mode that doesn't suit the type fails.
        case AnimatorConditionMode::If: holds = !isNumber && p.boolValue; break;
        case AnimatorConditionMode::IfNot: holds = !isNumber && !p.boolValue; break;
        case AnimatorConditionMode::Greater: holds = isNumber && number > c.threshold; break;
        case AnimatorConditionMode::Less: holds = isNumber && number < c.threshold; break;
        case AnimatorConditionMode::Equals:
            // An int parameter is compared with the threshold cut to a whole number, so 2.7 acts
            // as 2. Greater and Less use it uncut, so 3 is greater than 2.7.
            holds = p.type == AnimatorParameterType::Int ? p.intValue == static_cast<int>(c.threshold)
                                                          : isNumber && number == c.threshold;
            break;
        case AnimatorConditionMode::NotEqual:
            holds = p.type == AnimatorParameterType::Int ? p.intValue != static_cast<int>(c.threshold)
                                                          : isNumber && number != c.threshold;
            break;
        }
        if (!holds) return false;
    }
    return true;
}

// Picks the first transition whose conditions hold and whose exit time is reached, any-state ones
// before the state's own. A search that finds none leaves in waiting those that lack just their
// exit time. While the state and parameterVersion stay the same, later steps test no more than
// these.
const Animator::Transition* Animator::FindTransition(Layer& L, float n0, float n1, bool fresh) const {
    const State& s = L.states[L.current];
    auto exitReached = [&](const Transition& t) {
        if (!t.hasExitTime) return true;
        const float e = t.exitTime;
        if (s.desc->clip.loop && e < 1.0f) {
            // Met once per loop, as the loop passes the exit point.
            const double lo = std::max<double>(n0, static_cast<double>(n1) - MaxPassesPerUpdate);
            // The first pass whose exit point could still lie ahead of lo. For a step from 1.7 to
            // 2.3 with exit time 0.2 this is 1: point 1.2 is already behind, 2.2 lies inside, and
            // the exit is met.
            const double first = std::max(0.0, std::floor(lo - e));
            for (int i = 0; i <= static_cast<int>(MaxPassesPerUpdate) + 2; ++i) {
                const double point = first + i + e;
                if (point > n1) break;
                if ((point > lo && point <= n1) || (fresh && std::fabs(point - n0) <= EventTolerance)) return true;
            }
            return false;
        }
        // Without a loop, or with an exit time of 1 or more, the exit stays met once passed. In a
        // loop an exit time of 2 means after two whole passes.
        return n1 >= e;
    };
    const int anyCount = static_cast<int>(L.anyState.size());
    // One index runs over both lists. With two any-state transitions, 1 is the second of them and
    // 3 is the state's own second.
    auto at = [&](int i) -> const Transition& { return i < anyCount ? L.anyState[i] : s.transitions[i - anyCount]; };

    if (L.searchedState == L.current && L.searchedVersion == parameterVersion) {
        // Nothing the conditions read has changed since the last search found none.
        for (int i : L.waiting)
            if (exitReached(at(i))) return &at(i);
        return nullptr;
    }
    L.waiting.clear();
    const int count = anyCount + static_cast<int>(s.transitions.size());
    for (int i = 0; i < count; ++i) {
        const Transition& t = at(i);
        if (i < anyCount && !t.canTransitionToSelf && t.destination == L.current) continue;
        if (!ConditionsHold(t)) continue;
        if (exitReached(t)) {
            // The list is incomplete when the search ends early, so it must not be reused.
            L.searchedState = -1;
            return &t;
        }
        L.waiting.push_back(i);
    }
    L.searchedState = L.current;
    // Remembers which values the waiting list was built from; a later write to a parameter raises
    // the version and forces a new search.
    L.searchedVersion = parameterVersion;
    return nullptr;
}

void Animator::ConsumeTriggers(const Transition& t) {
    // Raised even when no trigger is cleared, so that the search after this transition starts
    // anew.
    ++parameterVersion;
    for (const Condition& c : t.conditions)
        if (c.parameter >= 0 && parameters[c.parameter].type == AnimatorParameterType::Trigger)
            parameters[c.parameter].boolValue = false;
}

bool Animator::TakeTransition(int li, const Transition& t, uint64_t runEpoch) {
    // Done before the notices, so a trigger that a behaviour sets during them is not wiped.
    // Triggers this transition doesn't test stay set.
    ConsumeTriggers(t);
    Layer& L = layers[li];
    const int from = L.current;
    const float fromTime = L.time;
    const int to = t.destination;
    // An immediate switch leaves the old state before entering the new one: state exit, machine
    // exits, machine enters, state enter.
    if (t.duration <= 0.0f) {
        if (!NotifyState(li, from, fromTime, Notice::Exit, runEpoch)) return false;
        Layer& M = layers[li];
        M.current = to;
        M.time = t.offset;
        M.fresh = true;
        if (!NotifyMachines(li, from, to, false, runEpoch)) return false;
        if (!NotifyMachines(li, from, to, true, runEpoch)) return false;
        return NotifyState(li, to, t.offset, Notice::Enter, runEpoch);
    }
    // With a blend the old state stays current. The new one is entered now, and UpdateLayer sends
    // the old one's exit when the blend ends, so enter comes before exit here.
    L.next = to;
    L.nextTime = t.offset;
    L.nextFresh = true;
    L.elapsed = 0.0f;
    L.duration = t.duration;
    if (!NotifyMachines(li, from, to, true, runEpoch)) return false;
    return NotifyState(li, to, t.offset, Notice::Enter, runEpoch);
}

// Sends the events that lie between two normalized times of a state, in playing order. Returns
// false when a receiver made the run invalid.
bool Animator::FireEvents(int li, int state, float n0, float n1, bool fresh, uint64_t runEpoch) {
    const State& s = layers[li].states[state];
    // A time that stood still has nothing due, except on the first advance: an event at the start
    // time must fire even with a delta of 0.
    if (s.events.empty() || (n0 == n1 && !fresh)) return true;
    const bool loop = s.desc->clip.loop;
    const bool forward = n1 >= n0;
    // The interval this update covers: (n0, n1] forwards, [n1, n0) backwards,
    // plus n0 itself on the state's first advance.
    double lo = forward ? n0 : n1;
    double hi = forward ? n1 : n0;
    // Keeps the latest part of an overlong step. A jump from 0 to 100 is cut to 36 to 100, and
    // events before that are skipped.
    if (hi - lo > MaxPassesPerUpdate) {
        if (forward) lo = hi - MaxPassesPerUpdate;
        else hi = lo + MaxPassesPerUpdate;
    }
    // One end of the interval is open, so an event on the border of two updates fires once. With
    // steps 0.3 to 0.5 and 0.5 to 0.7, an event at 0.5 belongs to the first.
    auto inside = [&](double v) {
        if (fresh && std::fabs(v - n0) <= EventTolerance) return true;
        return forward ? (v > lo && v <= hi) : (v >= lo && v < hi);
    };
    struct Due {
        double when;
        float position;
        const AnimationEvent* event;
    };
    // Collected before anything is sent, because a receiver may replace the tables being read
    // here.
    std::vector<Due> due;
    for (const EventPoint& e : s.events) {
        if (!loop) {
            if (inside(e.position)) due.push_back({e.position, e.position, e.event});
            continue;
        }
        // Passes are counted from 0: an event at a loop's end never fires before the first pass is over.
        const double first = std::max(0.0, std::floor(lo) - 1.0);
        // Counting starts a pass early because an event at position 1 lands where the next pass
        // begins. For a step from 0.9 to 1.1 in a loop, events at positions 0 and 1 both come due
        // at 1, and the sort sends the one at position 1 first.
        for (int i = 0; i <= static_cast<int>(MaxPassesPerUpdate) + 3; ++i) {
            const double v = first + i + e.position;
            if (v > hi + EventTolerance) break;
            if (inside(v)) due.push_back({v, e.position, e.event});
        }
    }
    // At one moment the end of a pass comes before the start of the next.
    std::stable_sort(due.begin(), due.end(), [forward](const Due& a, const Due& b) {
        if (a.when != b.when) return forward ? a.when < b.when : a.when > b.when;
        return forward ? a.position > b.position : a.position < b.position;
    });
    for (const Due& d : due) {
        const AnimationEvent event = *d.event;  // the controller may be replaced by a receiver
        bool handled = false;
        try {
            handled = Owner().SendMessage(event.functionName, event.argument);
        } catch (const std::exception& ex) {
            GetWorld().console.LogError(Describe() + ": animation event '" + event.functionName + "' failed: " + ex.what());
            // A receiver that throws still counts as one, which keeps the warning about a missing
            // receiver away.
            handled = true;
        } catch (...) {
            GetWorld().console.LogError(Describe() + ": animation event '" + event.functionName + "' failed");
            handled = true;
        }
        // The remaining due events are dropped, as their pointers may lead into a controller that
        // is gone.
        if (epoch != runEpoch) return false;
        // The tables stand as they were (the epoch held), so the clip is still there.
        if (!handled)
            Warn(Describe() + ": animation event '" + event.functionName + "' of clip '" +
                 layers[li].states[state].desc->clip.name + "' has no receiver");
    }
    return true;
}

// Tells the behaviours of the enclosing machines, outermost first, and then the state's own. Exit
// uses the same order as enter. An exception is logged and does not keep the next behaviour from
// its turn.
bool Animator::NotifyState(int li, int state, float normalizedTime, Notice notice, uint64_t runEpoch) {
    const Layer& L = layers[li];
    if (state < 0 || state >= static_cast<int>(L.states.size())) return true;
    const State& s = L.states[state];
    // A separate list, since a callback may replace the tables these pointers come from.
    std::vector<StateMachineBehaviour*> targets;
    for (int mi : s.machines)
        for (StateMachineBehaviour* b : L.machines[mi].behaviours) targets.push_back(b);
    for (StateMachineBehaviour* b : s.behaviours) targets.push_back(b);
    if (targets.empty()) return true;
    // Built once, so each behaviour gets the same values even if an earlier one changes a
    // parameter.
    const AnimatorStateInfo info = Info(L, state, normalizedTime);
    for (StateMachineBehaviour* b : targets) {
        try {
            switch (notice) {
            case Notice::Enter: b->OnStateEnter(*this, info, li); break;
            case Notice::Update: b->OnStateUpdate(*this, info, li); break;
            case Notice::Exit: b->OnStateExit(*this, info, li); break;
            }
        } catch (const std::exception& ex) {
            GetWorld().console.LogError(Describe() + ": a state behaviour failed: " + ex.what());
        } catch (...) {
            GetWorld().console.LogError(Describe() + ": a state behaviour failed");
        }
        if (epoch != runEpoch) return false;
    }
    return true;
}

// Reports the machines that enclose just one of the two states. Going from "Combat.Melee.Hit" to
// "Combat.Ranged.Aim", the exit call reports "Combat.Melee" and the enter call "Combat.Ranged";
// "Combat" hears nothing. A fromState of -1 enters the whole chain of the new state.
bool Animator::NotifyMachines(int li, int fromState, int toState, bool entering, uint64_t runEpoch) {
    const Layer& L = layers[li];
    static const std::vector<int> none;
    const auto& fromChain = fromState >= 0 ? L.states[fromState].machines : none;
    const auto& toChain = toState >= 0 ? L.states[toState].machines : none;
    std::vector<int> changed;
    if (entering) {
        for (int m : toChain)
            if (std::find(fromChain.begin(), fromChain.end(), m) == fromChain.end()) changed.push_back(m);
    } else {
        // Walks the chain backwards, so inner machines are left before the ones around them.
        for (auto it = fromChain.rbegin(); it != fromChain.rend(); ++it)
            if (std::find(toChain.begin(), toChain.end(), *it) == toChain.end()) changed.push_back(*it);
    }
    for (int mi : changed) {
        const int hash = layers[li].machines[mi].hash;
        // Copied along with the hash, because the machine may be gone after the first callback.
        const std::vector<StateMachineBehaviour*> targets = layers[li].machines[mi].behaviours;
        for (StateMachineBehaviour* b : targets) {
            try {
                if (entering)
                    b->OnStateMachineEnter(*this, hash);
                else
                    b->OnStateMachineExit(*this, hash);
            } catch (const std::exception& ex) {
                GetWorld().console.LogError(Describe() + ": a state machine behaviour failed: " + ex.what());
            } catch (...) {
                GetWorld().console.LogError(Describe() + ": a state machine behaviour failed");
            }
            if (epoch != runEpoch) return false;
        }
    }
    return true;
}

// --- look-at and IK ------------------------------------------------------------------------------

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight) {
    // Values are clamped to 0 to 1, and a non-finite one takes its fallback: 1 for the head, 0.5
    // for the clamp weight and 0 for the rest.
    auto unit = [](float v, float fallback) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : fallback; };
    lookAtWeights.weight = unit(weight, 0.0f);
    lookAtWeights.bodyWeight = unit(bodyWeight, 0.0f);
    lookAtWeights.headWeight = unit(headWeight, 1.0f);
    lookAtWeights.eyesWeight = unit(eyesWeight, 0.0f);
    lookAtWeights.clampWeight = unit(clampWeight, 0.5f);
}

void Animator::SetLookAtPosition(const Vector3& position) {
    // One bad coordinate rejects the whole position, and the previous one stays.
    if (std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z)) lookAtPosition = position;
}

// Calls the IK receivers on the animator's own object once for each layer that has an IK pass. It
// works without epoch, checking the layer count and its own active state after each call instead.
void Animator::RunIKPass() {
    if (!controller || !IsActiveAndEnabled()) return;
    for (int li = 0; li < LayerCount(); ++li) {
        if (!layers[li].ikPass) continue;
        // Gathered before the first call, since a receiver may add or remove components and upset
        // a loop over them. Each reference is checked again right before its use, so one destroyed
        // or disabled meanwhile is passed over.
        std::vector<Ref<Component>> receivers;
        for (const auto& c : Owner().Components())
            if (dynamic_cast<IKPassReceiver*>(c.get())) receivers.emplace_back(c.get());
        for (const Ref<Component>& ref : receivers) {
            Component* c = ref.Get();
            if (!c || !c->IsActiveAndEnabled()) continue;
            try {
                dynamic_cast<IKPassReceiver*>(c)->OnIKPass(li);
            } catch (const std::exception& ex) {
                GetWorld().console.LogError(Describe() + ": the IK pass of a component failed: " + ex.what());
            } catch (...) {
                GetWorld().console.LogError(Describe() + ": the IK pass of a component failed");
            }
            // A receiver may have set a controller with fewer layers or switched this animator
            // off.
            if (li >= LayerCount() || !IsActiveAndEnabled()) return;
        }
    }
}

} // namespace Engine
