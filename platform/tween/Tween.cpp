/*
 * Checks for a null object, then forwards to the service of the object's world. Starting a move
 * goes through Of, while Kill and IsMoving only look for an existing service.
 */
#include "platform/tween/Tween.h"

#include "platform/engine/World.h"
#include "platform/tween/TweenService.h"

namespace Engine {

TweenService& Tween::Of(World& world) { return world.Service<TweenService>(); }

int Tween::MoveLocal(SceneObject* object, const Vector3& target, TweenOptions options) {
    if (!object) {
        Console::Current().LogError("Tween move refused: no object");
        return 0;
    }
    return Of(object->GetWorld()).MoveLocal(*object, target, std::move(options));
}

void Tween::Kill(SceneObject* object) {
    if (!object) return;
    // With no service there are no moves to end, so nothing happens.
    if (TweenService* service = object->GetWorld().FindService<TweenService>()) service->Kill(*object);
}

bool Tween::IsMoving(SceneObject* object) {
    if (!object) return false;
    TweenService* service = object->GetWorld().FindService<TweenService>();
    return service && service->IsMoving(*object);
}

} // namespace Engine
