/*
 * Merges device axes into one logical axis. Add collects weak references and feeds the direction
 * buttons of each axis into four shared bindings, which Tick steps after choosing a value.
 */
#include "framework/interaction/input/AxisBinding.h"

namespace ZUNT::VR {

void AxisBinding::Add(const std::shared_ptr<IControllerAxis>& newAxis) {
    if (!newAxis) return;
    if (!axes) axes.emplace();
    bool held = false;
    for (const auto& weak : *axes)
        if (weak.lock() == newAxis) held = true;
    // A repeated axis is not stored twice, though its directions are passed on again;
    // ButtonBinding::Add drops those repeats.
    if (!held) axes->push_back(newAxis);
    if (!left) left = std::make_shared<ButtonBinding>();
    if (!right) right = std::make_shared<ButtonBinding>();
    if (!up) up = std::make_shared<ButtonBinding>();
    if (!down) down = std::make_shared<ButtonBinding>();
    left->Add(newAxis->Left());
    right->Add(newAxis->Right());
    up->Add(newAxis->Up());
    down->Add(newAxis->Down());
}

void AxisBinding::Tick() {
    axis = Engine::Vector2{0.0f};
    if (axes) {
        for (const auto& weak : *axes) {
            const std::shared_ptr<IControllerAxis> bound = weak.lock();
            if (!bound) continue;
            const Engine::Vector2 value = bound->Axis();
            // Add order is priority: with (0, 0) first and (0.3, 0) second, the result is (0.3,
            // 0).
            if (value.x != 0.0f || value.y != 0.0f) {
                axis = value;
                break;
            }
        }
    }
    if (left) left->Tick();
    if (right) right->Tick();
    if (up) up->Tick();
    if (down) down->Tick();
}

} // namespace ZUNT::VR
