#include "game/foundation/localization/LocalizationUISpriteRenderer.h"

#include <memory>

#include "framework/core/Debug.h"
#include "platform/render/SpriteRenderer.h"

namespace ZUNT::VR::Morv {

Engine::Routine LocalizationUISpriteRenderer::ReplaceRoutine() {
    return Replace(Engine::Ref<LocalizationUISpriteRenderer>(this), path);
}

Engine::Routine LocalizationUISpriteRenderer::Replace(Engine::Ref<LocalizationUISpriteRenderer> self, std::string path) {
    auto result = std::make_shared<LocalizedSpriteLoad::Result>();
    co_await LocalizedSpriteLoad::Run(std::move(path), result, "LocalizationUISpriteRenderer");
    LocalizationUISpriteRenderer* component = self.Get();
    if (!result->sprite || !component) co_return;
    Engine::SpriteRenderer* renderer = component->GetComponent<Engine::SpriteRenderer>();
    if (!renderer) {
        Debug::LogError(Debug::From{"LocalizationUISpriteRenderer"}, "SpriteRenderer component could not be found");
        co_return;
    }
    renderer->sprite = result->sprite;
}

} // namespace ZUNT::VR::Morv
