#pragma once

#include <string>
#include <string_view>

#include "game/foundation/masterdata/MasterTypes.h"
#include "platform/services/AnalyticsService.h"

namespace ZUNT::VR::Morv {

/// One operation per analytics event of the game. Most events carry the player's
/// level at the moment of posting as "playerRank". Results are not used.
class AnalyticsBridge {
public:
    static constexpr std::string_view BAIT_PURCHASE_EVENT = "BaitPurchase";

    static void SetUserId(const std::string& userId);
    static void SendTutorialStep(int step);
    static void SendRodPurchase(int rodId);
    static void SendRankUp(int rank);
    static void SendAvatarPurchase(int avatarId);
    static void SendBaitPurchase(int baitId, int count);
    static void SendFishGet(int fishId, int grade);
    static void SendEventSelect(int eventId);
    /// "serviceType" is the water's name as text: "River" or "Sea".
    static void SendAquariumSelect(FishServiceType serviceType);
    static void SendRodUse(int rodId);
    static void SendBaitUse(int baitId);
    static void SendCustomEvent(std::string_view eventName, Platform::AnalyticsService::Parameters values);

private:
    static int PlayerRank();
    static void Post(std::string_view eventName, Platform::AnalyticsService::Parameters values);
};

} // namespace ZUNT::VR::Morv
