/*
 * Gives names to the numeric keys of the interface text table and offers one lookup for them.
 * Callers pass a constant to GetString(), which reads the row for the current language. The
 * numbers must match the table's rows, and a mismatch shows up only at run time, as an empty text
 * and a warning.
 */
#pragma once

#include <string>

namespace ZUNT::VR::Morv {

/// The ids of the interface strings (MasterSystemStrings). The first digit tells the
/// scene that uses one: 1 common, 2 lobby, 3 fishing.
class SystemStringsUtils {
public:
    // Ids are grouped in blocks with gaps between them, so a range must not be walked as if each
    // number had a row.
    static constexpr int COMMON_TERMS_OF_SERVICE_MESSAGE1 = 100000;
    static constexpr int COMMON_TERMS_OF_SERVICE_MESSAGE2 = 100001;
    static constexpr int COMMON_PRIVACY_POLICY_MESSAGE = 100002;
    static constexpr int COMMON_TERMS_OF_SERVICE_TITLE = 100003;
    static constexpr int COMMON_PRIVACY_POLICY_TITLE = 100004;
    static constexpr int COMMON_NETWORK_ERROR_MESSAGE = 102002;
    // These four follow the order of RodType, so 104000 plus the enum value gives the id: Drag is
    // 2 and leads to 104002. Inserting an id in between would break that match.
    static constexpr int COMMON_ROD_TYPE_BALANCE = 104000;
    static constexpr int COMMON_ROD_TYPE_ATTACK = 104001;
    static constexpr int COMMON_ROD_TYPE_DRAG = 104002;
    static constexpr int COMMON_ROD_TYPE_CONTROL = 104003;
    static constexpr int COMMON_NONE_TEXT = 104004;
    static constexpr int LOBBY_AQUARIUM_RIVER_CONFIRM = 200000;
    static constexpr int LOBBY_AQUARIUM_SEA_CONFIRM = 200001;
    static constexpr int LOBBY_GO_TO_TITLE_CONFIRM = 200002;
    static constexpr int LOBBY_MY_ROOM_LICENSE_MESSAGE = 201000;
    static constexpr int LOBBY_MY_ROOM_CREDIT_MESSAGE = 201001;
    static constexpr int LOBBY_MY_ROOM_LICENSE_TITLE = 201004;
    static constexpr int LOBBY_MY_ROOM_CREDIT_TITLE = 201005;
    // The fish types line up with FishModelType from 1 upward, so the id is 201005 plus the value:
    // Oval is 4 and leads to 201009. None is 0 and would land on 201005, the credit title, so it
    // has to be handled before such a sum.
    static constexpr int LOBBY_MY_ROOM_FISH_TYPE_NORMAL = 201006;
    static constexpr int LOBBY_MY_ROOM_FISH_TYPE_LONG = 201007;
    static constexpr int LOBBY_MY_ROOM_FISH_TYPE_PENCIL = 201008;
    static constexpr int LOBBY_MY_ROOM_FISH_TYPE_OVAL = 201009;
    static constexpr int LOBBY_MY_ROOM_FISH_TYPE_FLAT = 201010;
    static constexpr int LOBBY_MY_ROOM_FISH_TYPE_BIG_FINS = 201011;
    static constexpr int LOBBY_MY_ROOM_FISH_TYPE_GEDO = 201012;
    static constexpr int LOBBY_MY_ROOM_FISH_RARITY_COMMON = 201013;
    static constexpr int LOBBY_MY_ROOM_FISH_RARITY_UNCOMMON = 201014;
    static constexpr int LOBBY_MY_ROOM_FISH_RARITY_RARE = 201015;
    static constexpr int LOBBY_MY_ROOM_FISH_RARITY_VERY_RARE = 201016;
    static constexpr int LOBBY_MY_ROOM_FISH_RARITY_SUPER_RARE = 201017;
    // GetString() takes no arguments to insert, so a text fetched through a FORMAT id comes back
    // unfilled and the caller has to complete it.
    static constexpr int LOBBY_SHOP_PURCHASE_FORMAT = 202000;
    static constexpr int LOBBY_SHOP_NUMBER_OWNED_FORMAT = 202002;
    static constexpr int LOBBY_SHOP_POINT_OWNED_FORMAT = 202003;
    static constexpr int LOBBY_SHOP_CONFIRM_MESSAGE_FORMAT = 202004;
    static constexpr int LOBBY_SHOP_CHOICE_COUNT_MESSAGE_FORMAT = 202005;
    // The two requirement texts correspond to the two conditions in
    // MasterShopItem::RequiresUnlock(), unlockLevel and unlockEventId.
    static constexpr int LOBBY_SHOP_UNLOCK_REQUIREMENT_LEVEL = 202020;
    static constexpr int LOBBY_SHOP_UNLOCK_REQUIREMENT_EVENT = 202021;
    static constexpr int LOBBY_SHOP_PURCHASE_FORMAT_NO_EQUIP = 202027;
    static constexpr int LOBBY_SHOP_PURCHASE_NO_ITEM_NAME = 202028;
    static constexpr int LOBBY_SHOP_PURCHASE_CONFIRM_NO_ITEM_NAME = 202029;
    static constexpr int LOBBY_FISHING_RESULT_UNLOCK_ITEM_FORMAT = 203000;
    static constexpr int LOBBY_FISHING_RESULT_UNLOCK_REGION_FORMAT = 203001;
    static constexpr int LOBBY_MAP_ERROR_ROOM_JOIN = 204000;
    static constexpr int LOBBY_MAP_ERROR_MULTI_PLAY_CONNECTION = 204001;
    static constexpr int LOBBY_MAP_LCOK_MESSAGE = 204014;
    static constexpr int LOBBY_MAP_ROOM_ID_RESET_CONFIRM = 205000;
    static constexpr int LOBBY_MAP_ID_SPECIFIED_MATCHING_FAILD_MESSAGE = 205003;
    static constexpr int LOBBY_MAP_SWITCH_MATCHING_MODE_CONFIRM = 205008;
    // Ids from here on start with 3 and belong to the fishing scene, so lobby additions go above
    // this line.
    static constexpr int FISHING_EMPTY_BAIT_NOTIFICATION = 300000;
    static constexpr int FISHING_UNKNOWN_FISH_NAME = 303000;
    static constexpr int FISHING_COMPETITION_ACHIEVEMENT_FORMAT = 304000;

    /// The interface text of that id in the current language, line breaks in place;
    /// empty (with one warning per id) when the table has no such string.
    static std::string GetString(int id);
};

} // namespace ZUNT::VR::Morv
