#include "framework/interaction/UIManagerInput.h"

namespace ZUNT::VR {

namespace {
struct UIManagerInputSlot {
    std::shared_ptr<UIManagerInput> input;
};
} // namespace

UIManagerInput* UIManagerInput::Of(Engine::World& world) { return world.Value<UIManagerInputSlot>().input.get(); }

void UIManagerInput::Install(Engine::World& world, std::shared_ptr<UIManagerInput> input) {
    world.Value<UIManagerInputSlot>().input = std::move(input);
}

} // namespace ZUNT::VR
