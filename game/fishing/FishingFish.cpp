/*
 * Carries a fish's record across the network and ties the fish's lifetime to the match. The
 * creator flattens the record with CreationData; on each client OnNetworkInstantiate reads it back
 * from the view and, if it is valid, adds the fish to the manager. Teardown removes it again. Both
 * conversions depend on the same element order, so they have to change together.
 */
#include "game/fishing/FishingFish.h"

#include <string>
#include <variant>

#include "framework/core/Debug.h"
#include "game/fishing/FishingManager.h"
#include "platform/engine/Format.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

Platform::RoomValue FishingFish::CreationData(const FishInfo& info) {
    Platform::RoomValue data = Platform::RoomValue::array();
    for (const FishInfo::NetworkValue& value : info.ToObjectArray()) {
        std::visit(
            [&data](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // An unset element is sent as null instead of being left out, so the elements
                // after it keep their positions.
                if constexpr (std::is_same_v<V, std::monostate>)
                    data.push_back(nullptr);
                else
                    data.push_back(v);
            },
            value);
    }
    return data;
}

std::optional<FishInfo> FishingFish::ReadCreationData(const Platform::RoomValue& data) {
    // Covers a null value too, which is what a fish without a view passes in.
    if (!data.is_array()) {
        DEBUG_LOG_ERROR("Malformed fish data: {0}", data.dump());
        return std::nullopt;
    }
    // Ids are integers and scales numbers (a whole scale may arrive as an integer), by position.
    FishInfo::ObjectArray array;
    for (size_t i = 0; i < data.size(); ++i) {
        const Platform::RoomValue& e = data[i];
        // For [7, 2, 1, 0.8, "Bay"] the 1 at index 2 is read as 1.0f, while 7 and 2 stay integers.
        // An element of an unexpected kind becomes monostate, which holds its place; whether the
        // result is still a fish is left to Load.
        if (i < 2 && Platform::Matches(e, Platform::RoomValueType::Int))
            array.emplace_back(e.get<std::int32_t>());
        else if ((i == 2 || i == 3) && e.is_number())
            array.emplace_back(e.get<float>());
        else if (e.is_string())
            array.emplace_back(e.get<std::string>());
        else
            array.emplace_back(std::monostate{});
    }
    return FishInfo::Load(array);
}

void FishingFish::OnNetworkInstantiate(const Platform::RoomMessageInfo& info) {
    NetworkedObject::OnNetworkInstantiate(info);
    const Platform::NetworkObjectView* view = View();
    fishInfo = ReadCreationData(view ? view->InstantiationData() : Platform::RoomValue());
    // A fish without a record is never listed with the manager, though its object still exists.
    if (!fishInfo) return;
    if (FishingManager* manager = FishingManager::Find()) manager->AddFish(*this);
}

void FishingFish::RegisterTemplate(Engine::World& world) {
    // If the pattern cannot be formatted, the raw pattern serves as the path.
    const std::string path = Engine::TryFormat(FishingManager::FISH_TEMPLATE, FishingManager::TEMPLATE_PATH_GAME_ROOT)
                                 .value_or(std::string(FishingManager::FISH_TEMPLATE));
    // The view is part of the template because OnNetworkInstantiate takes the creation data from
    // it.
    world.resources.RegisterTemplate(path, [](Engine::World& w) {
        Engine::SceneObject* object = w.CreateObject("Fish");
        object->AddComponent<Platform::NetworkObjectView>();
        object->AddComponent<FishingFish>();
        return object;
    });
}

void FishingFish::OnTeardown() {
    // The manager may already be gone at teardown, so it is asked for only if it exists.
    // RemoveFish is also called for a fish that was never added.
    if (FishingManager::HasInstance()) FishingManager::Instance()->RemoveFish(*this);
    NetworkedObject::OnTeardown();
}

} // namespace ZUNT::VR::Morv
