/*
 * Fixes the integer codes that master records use for kinds of fish, events, rods, abilities,
 * baits, shop items and speech actions. The values are written out because stored data depends on
 * them: reordering names is harmless, renumbering is not.
 */
#pragma once

// Enumerations stored as integers in the master records.
namespace ZUNT::VR::Morv {

// None acts as a wildcard when it is a rod ability's target shape.
enum class FishModelType : int { None = 0, Normal = 1, Long = 2, Pencil = 3, Oval = 4, Flownder = 5, BigFins = 6, Unknown = 7 };
enum class FishServiceType : int { None = 0, River = 1, Sea = 2 };
enum class EventType : int { Single = 0, Multi = 1, Competition = 2 };
enum class FishingMatchType : int { BigLength = 0, PointSum = 1 };
enum class RodType : int { Balance = 0, Attack = 1, Drag = 2, Control = 3 };
enum class AbilityType : int {
    None = 0,
    Damage = 1,
    PerfectDamage = 2,
    Critical = 3,
    Intervention = 4,
    Hp = 5,
    FishSpeed = 6,
    FishingPoint = 7,
    AllPerfect = 8,
    BattleCircleSize = 9,
    HitTime = 10,
    LiftUpTime = 11,
};
enum class BaitType : int { Natural = 0, Artificial = 1 };
// Zero is a real type here, so a shop item with no type set counts as a rod.
enum class ShopItemType : int { Rod = 0, Bait = 1, Avatar = 2 };
enum class SpeechActionType : int {
    Normal = 0,
    FishName = 1,
    RodName = 2,
    BaitName = 3,
    PlayerName = 4,
    RankerName = 5,
    EventRegionName = 6,
    EventMessage = 7,
    FishingResultMessage = 8,
    FishingStartMessage = 9,
};

/// "River" or "Sea" ("None" otherwise), as the analytics events name them.
const char* ToString(FishServiceType type);

} // namespace ZUNT::VR::Morv
