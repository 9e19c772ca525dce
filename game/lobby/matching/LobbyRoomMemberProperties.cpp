/*
 * Reads single values out of a member's published properties and turns whatever is missing or
 * unusable into nullopt. The public readers supply the key and limits, IntIn and Text check the
 * value, and both report a bad one through WarnOnce.
 */
#include "game/lobby/matching/LobbyRoomMemberProperties.h"

#include <set>
#include <utility>

#include "framework/core/Debug.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv::LobbyRoomMemberProperties {

namespace {

/// The member and key pairs already warned about in this world.
struct Warned {
    std::set<std::pair<int, std::string>> pairs;
};

// A null value counts as missing, so it brings no warning. The pointer leads into
// member.properties and is good only while that stays unchanged.
const Platform::RoomValue* Find(const Platform::RoomMember& member, std::string_view key) {
    if (!member.properties.is_object()) return nullptr;
    auto it = member.properties.find(std::string(key));
    return it == member.properties.end() || it->is_null() ? nullptr : &*it;
}

void WarnOnce(const Platform::RoomMember& member, std::string_view key, const Platform::RoomValue& value) {
    Engine::World* world = Engine::World::Current();
    // emplace reports false for a pair already in the set, which ends the repeat here. With no
    // current world there is nowhere to remember pairs, and each bad read is logged.
    if (world && !world->Value<Warned>().pairs.emplace(member.actorId, std::string(key)).second) return;
    DEBUG_LOG_WARNING("Member {0} published an unusable \"{1}\" ({2}); it is read as absent", member.actorId, key,
                      value.dump().substr(0, 64));
}

std::optional<int> IntIn(const Platform::RoomMember& member, std::string_view key, int low, int high) {
    const Platform::RoomValue* value = Find(member, key);
    if (!value) return std::nullopt;
    if (value->is_number_integer()) {
        // Taken as long long so the range is checked before narrowing: 4294967297 cut to a 32-bit
        // int would become 1 and pass as a level. A number with a fraction part, even 3.0, is not
        // an integer here and reads as absent.
        const auto number = value->get<long long>();
        if (number >= low && number <= high) return static_cast<int>(number);
    }
    WarnOnce(member, key, *value);
    return std::nullopt;
}

std::optional<std::string> Text(const Platform::RoomMember& member, std::string_view key) {
    const Platform::RoomValue* value = Find(member, key);
    if (!value) return std::nullopt;
    if (value->is_string()) return value->get<std::string>();
    WarnOnce(member, key, *value);
    return std::nullopt;
}

} // namespace

// With six seats the accepted range is 0 to 5, so a published 6 reads as absent.
std::optional<int> FishingIndex(const Platform::RoomMember& member) { return IntIn(member, FISHING_INDEX, 0, SEAT_COUNT - 1); }
std::optional<int> Level(const Platform::RoomMember& member) { return IntIn(member, LEVEL, 1, LEVEL_MAX); }
std::optional<std::string> AvatarSettings(const Platform::RoomMember& member) { return Text(member, AVATAR_SETTINGS); }
std::optional<std::string> Status(const Platform::RoomMember& member) { return Text(member, STATUS); }

} // namespace ZUNT::VR::Morv::LobbyRoomMemberProperties
