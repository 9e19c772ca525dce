/*
 * Runs one aquarium fish through a loop of weighted random activities. Initialize looks up the
 * species' records, swaps the model, starts the graph agent on a path and makes the first choice.
 * From then on Tick counts the activity's time down and calls NextActivity when it runs out, which
 * draws a successor and passes it to ChangeActivityState to set the time and the speed of both
 * animation and agent. The species' activity record supplies weights and times; without one, the
 * fish makes no choices.
 */
#include "game/aquarium/AquariumFish.h"

#include <algorithm>
#include <array>

#include "framework/core/Debug.h"
#include "game/aquarium/AquariumResourceLoader.h"
#include "game/foundation/FishUtils.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

namespace {

using State = AquariumFish::ActivityState;

/// The activities each one may turn into, in the order their weights are walked.
std::vector<State> CandidatesAfter(State state) {
    // Stay and Escape never follow each other directly; a fish passes through Move between them.
    // Each activity may also follow itself.
    switch (state) {
    case State::Stay:
        return {State::Stay, State::Move};
    case State::Move:
        return {State::Stay, State::Move, State::Escape};
    case State::Escape:
        return {State::Move, State::Escape};
    }
    return {};
}

/// A negative weight in the table counts as none.
int WeightOf(const MasterFishActivity* record, State state) {
    // Without a record every weight is 0, which NextActivity takes as nothing to choose from.
    if (!record) return 0;
    switch (state) {
    case State::Stay:
        return std::max(record->stayWeight, 0);
    case State::Move:
        return std::max(record->moveWeight, 0);
    case State::Escape:
        return std::max(record->escapeWeight, 0);
    }
    return 0;
}

float TimeOf(const MasterFishActivity* record, State state) {
    if (!record) return 0.0f;
    switch (state) {
    case State::Stay:
        return static_cast<float>(record->stayTime);
    case State::Move:
        return static_cast<float>(record->moveTime);
    case State::Escape:
        return static_cast<float>(record->escapeTime);
    }
    return 0.0f;
}

} // namespace

int AquariumFish::HASH_PARAM_BOOL_IDLE() {
    // The hash is computed on the first call and kept, since it is a function-local static.
    static const int hash = Engine::Animator::StringToHash(PARAM_BOOL_IDLE);
    return hash;
}

float AquariumFish::SpeedFactor(ActivityState state) {
    switch (state) {
    case State::Stay:
        return STAY_SPEED_FACTOR;
    case State::Move:
        return MOVE_SPEED_FACTOR;
    case State::Escape:
        return ESCAPE_SPEED_FACTOR;
    }
    return 0.0f;
}

float AquariumFish::LengthOf(const FishData& fishData) {
    const std::shared_ptr<const MasterFish> master = MasterFishCollection::Get(fishData.Id());
    return master ? FishUtils::GetFishLength(*master, fishData.MaxLengthScale()) : 0.0f;
}

void AquariumFish::OnCreate() {
    if (!graphAgent) graphAgent = Owner().GetComponent<AquariumFishGraphAgent>();
}

Engine::SceneObject* AquariumFish::Model() const {
    const Engine::Transform* holder = view.Get();
    if (!holder || holder->ChildCount() == 0) return nullptr;
    Engine::Transform* first = holder->GetChild(0);
    return first ? &first->Owner() : nullptr;
}

void AquariumFish::Initialize(const FishData& data, GraphNode* start, FinishCallback onFinish) {
    fishData = data;
    // Starting from Move lets the first draw reach all three activities. The zero time matters
    // when there are no weights: Tick then returns at once and makes no choice.
    activityState = ActivityState::Move;
    activityTime = 0.0f;
    masterData = MasterFishCollection::Get(data.Id());
    activityData = masterData ? MasterFishActivityCollection::Get(masterData->fishActivityId) : nullptr;
    if (masterData && !activityData)
        DEBUG_LOG_WARNING("Species {0} has no activity record {1}; its fish keeps swimming as it is",
                          data.Id(), masterData->fishActivityId);
    startNode = start;

    Engine::World& world = GetWorld();
    Engine::Transform* holder = view.Get();
    if (holder && holder->ChildCount() > 0) {
        Engine::Transform* previous = holder->GetChild(0);
        // Out from under the view at once: its removal waits for the end of the frame.
        previous->SetParent(nullptr, false);
        world.Destroy(&previous->Owner());
    }
    // Cleared before the new model is made, so a species without a model does not keep the
    // previous one's animator.
    animator = nullptr;
    if (Engine::SceneObject* model = AquariumResourceLoader::Instance()->InstantiateFishTemplate(data.Id())) {
        Engine::Transform& t = model->GetTransform();
        t.SetParent(holder, false);
        t.SetLocalPosition(Engine::Vector3(0.0f));
        t.SetLocalRotation(Engine::IdentityRotation());
        t.SetLocalScale(Engine::Vector3(
            masterData ? FishUtils::GetModelScale(*masterData, data.MaxLengthScale()) : 1.0f));
        animator = model->GetComponentInChildren<Engine::Animator>(true);
        if (Engine::Animator* a = animator.Get(); a && a->HasParameter(HASH_PARAM_BOOL_IDLE()))
            a->SetBool(HASH_PARAM_BOOL_IDLE(), true);
    }
    // Must be set before NextActivity below, because ChangeActivityState multiplies it into the
    // animation and agent speeds.
    speed = masterData ? masterData->speed : 0.0f;

    bool swimming = false;
    if (AquariumFishGraphAgent* agent = graphAgent.Get()) {
        // The callback holds a Ref instead of the bare pointer and looks the fish up when the path
        // ends, so onFinish is skipped if the fish is gone by then.
        const Engine::Ref<AquariumFish> self(this);
        swimming = agent->Initialize(start, [self, onFinish] {
            if (AquariumFish* fish = self.Get(); fish && onFinish) onFinish(*fish);
        });
    }
    if (holder) holder->Owner().SetActive(swimming);
    NextActivity();
}

void AquariumFish::NextActivity() {
    const std::vector<State> candidates = CandidatesAfter(activityState);
    int sum = 0;
    for (State candidate : candidates)
        sum += WeightOf(activityData.get(), candidate);
    if (sum <= 0) {
        // Nothing to choose from: the fish keeps its activity, and with its time used up it makes no further
        // choice.
        const int species = fishData ? fishData->Id() : 0;
        // Only the last reported species is remembered. A fish without data yields 0, the field's
        // initial value, so it gives no warning before another species has been reported.
        if (reportedWeightlessSpecies != species) {
            reportedWeightlessSpecies = species;
            DEBUG_LOG_WARNING("Species {0} has no activity weights; its fish keeps its activity", species);
        }
        return;
    }
    // With weights 50, 30 and 20 for Stay, Move and Escape the sum is 100; r = 50 is not below the
    // first running total of 50 but is below 80, so Move is chosen. A zero weight adds nothing to
    // the total and is never picked. r has to be below the sum for the loop to reach a choice.
    const int r = GetWorld().random.Range(0, sum);
    int running = 0;
    for (State candidate : candidates) {
        running += WeightOf(activityData.get(), candidate);
        if (running > r) {
            ChangeActivityState(candidate);
            return;
        }
    }
}

void AquariumFish::ChangeActivityState(ActivityState state) {
    activityState = state;
    activityTime = TimeOf(activityData.get(), state);
    // A species speed of 2 gives 0.5 in Stay, 1 in Move and 2 in Escape. Animator and agent get
    // the same value, so the animation keeps pace with the swimming.
    const float swimming = speed * SpeedFactor(state);
    if (Engine::Animator* a = animator.Get()) a->speed = swimming;
    if (AquariumFishGraphAgent* agent = graphAgent.Get()) agent->targetSpeed = swimming;
}

void AquariumFish::Tick() {
    if (activityTime <= 0.0f) return;
    const float dt = GetWorld().time.deltaTime;
    // The new activity is charged for this frame too: with 0.02 s left and a frame of 0.05 s, a
    // choice of 3 s leaves 2.95 s. If NextActivity chose nothing, the old time is clamped to 0 and
    // choosing stops.
    if (activityTime - dt <= 0.0f) NextActivity();
    activityTime = std::max(activityTime - dt, 0.0f);
}

} // namespace ZUNT::VR::Morv
