/*
 * Drives a needle, a board and a row of lamps to show one counter index. Creation works out the
 * default index and colours every lamp; the first frame then snaps needle and board there. Later
 * moves go through SetUpTweens, which records both indices and loads both tweens, so LightLamps
 * knows which lamp to darken and which to light.
 */
#include "game/lobby/menu/LobbyCounterMeter.h"

#include "game/lobby/LobbyManager.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

namespace {

// An index outside the list, such as -1 or 3 in a list of three, gives a default value: 0.0f for a
// float, an empty pointer for a material.
template <class T>
T At(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : T{};
}

} // namespace

void LobbyCounterMeter::OnCreate() { Initialize(); }

void LobbyCounterMeter::OnFirstFrame() {
    if (defaultIndex != 0) SnapTo(0, defaultIndex);
}

void LobbyCounterMeter::Initialize() {
    defaultIndex = LobbyManager::MenuStateToIndex(LobbyManager::Statics::Of(GetWorld()).DefaultMenuState);
    for (size_t i = 0; i < meterMaterialLsit.size(); ++i)
        if (Engine::Material* lamp = meterMaterialLsit[i].get())
            lamp->SetColor(LAMP_COLOR_PROPERTY, static_cast<int>(i) == defaultIndex ? lightUpColor : lightDownColor);
}

Engine::Vector3 LobbyCounterMeter::NeedleEuler(int index) const {
    return Engine::Vector3(-180.0f, 0.0f, At(rotationZList, index));
}

Engine::Vector3 LobbyCounterMeter::BoardPosition(int index) const {
    return Engine::Vector3(0.0f, At(boardPositionYList, index), 0.0f);
}

void LobbyCounterMeter::SetUpTweens(int from, int to) {
    fromIndex = from;
    toIndex = to;
    if (RotationTweener* needle = needleRotationTweener.Get()) needle->SetFromToValues(NeedleEuler(from), NeedleEuler(to));
    if (PositionTweener* board = boardPositionTweener.Get()) board->SetFromToValues(BoardPosition(from), BoardPosition(to));
}

// The lamps change in the needle's callback, or at once when there is no needle tweener. The
// callback reads fromIndex and toIndex on arrival, not when the move starts.
void LobbyCounterMeter::Switch(int from, int to) {
    SetUpTweens(from, to);
    const Engine::Ref<LobbyCounterMeter> self(this);
    if (RotationTweener* needle = needleRotationTweener.Get())
        needle->PlayForward([self] {
            if (LobbyCounterMeter* meter = self.Get()) meter->LightLamps();
        });
    else
        LightLamps();
    if (PositionTweener* board = boardPositionTweener.Get()) board->PlayForward();
}

void LobbyCounterMeter::SnapTo(int from, int to) {
    SetUpTweens(from, to);
    for (Tweener* tween : {static_cast<Tweener*>(needleRotationTweener.Get()), static_cast<Tweener*>(boardPositionTweener.Get())}) {
        if (!tween) continue;
        tween->Play(false);
        tween->SkipToEnd();
    }
    LightLamps();
}

// Darkening comes first, so when both indices are equal the lamp ends up lit.
void LobbyCounterMeter::LightLamps() {
    if (Engine::Material* lamp = At(meterMaterialLsit, fromIndex).get()) lamp->SetColor(LAMP_COLOR_PROPERTY, lightDownColor);
    if (Engine::Material* lamp = At(meterMaterialLsit, toIndex).get()) lamp->SetColor(LAMP_COLOR_PROPERTY, lightUpColor);
}

} // namespace ZUNT::VR::Morv
