/*
 * Turns game actions into named analytics events with their parameters and hands them to the
 * current analytics service. The event operations all end in Post, which drops the event when
 * there is no service; nothing is queued for later. Tutorial steps, rank-ups and custom events
 * carry only what the caller passes, while the others add the player's level.
 */
#include "game/foundation/AnalyticsBridge.h"

#include "game/foundation/userdata/UserDataManager.h"

namespace ZUNT::VR::Morv {

namespace {
using Parameters = Platform::AnalyticsService::Parameters;
using Value = Platform::AnalyticsService::Value;

// Widens to 64 bits, so the integer parameters built here share one value type.
Value Int(int value) { return Value(static_cast<std::int64_t>(value)); }
} // namespace

// Gives 0 while there is no UserDataManager. The level is read as the event is built, so an action
// that also raises the level reports the old or the new rank depending on which comes first.
int AnalyticsBridge::PlayerRank() {
    UserDataManager* manager = UserDataManager::Instance();
    return manager ? manager->Player().Level() : 0;
}

void AnalyticsBridge::Post(std::string_view eventName, Parameters values) {
    if (auto* service = Platform::AnalyticsService::Current()) service->PostEvent(eventName, std::move(values));
}

// Without a service the id is not remembered, so it has to be set once the service exists.
void AnalyticsBridge::SetUserId(const std::string& userId) {
    if (auto* service = Platform::AnalyticsService::Current()) service->SetUserId(userId);
}

void AnalyticsBridge::SendTutorialStep(int step) { Post("TutorialStep", {{"step", Int(step)}}); }

void AnalyticsBridge::SendRodPurchase(int rodId) { Post("RodPurchase", {{"playerRank", Int(PlayerRank())}, {"rodId", Int(rodId)}}); }

void AnalyticsBridge::SendRankUp(int rank) { Post("RankUp", {{"rank", Int(rank)}}); }

void AnalyticsBridge::SendAvatarPurchase(int avatarId) {
    Post("AvatarPurchase", {{"playerRank", Int(PlayerRank())}, {"avatarId", Int(avatarId)}});
}

void AnalyticsBridge::SendBaitPurchase(int baitId, int count) {
    Post(BAIT_PURCHASE_EVENT, {{"playerRank", Int(PlayerRank())}, {"baitId", Int(baitId)}, {"baitCount", Int(count)}});
}

void AnalyticsBridge::SendFishGet(int fishId, int grade) {
    Post("FishGet", {{"playerRank", Int(PlayerRank())}, {"fishId", Int(fishId)}, {"fishGrade", Int(grade)}});
}

void AnalyticsBridge::SendEventSelect(int eventId) {
    Post("EventSelect", {{"playerRank", Int(PlayerRank())}, {"eventId", Int(eventId)}});
}

void AnalyticsBridge::SendAquariumSelect(FishServiceType serviceType) {
    Post("AquariumSelect", {{"playerRank", Int(PlayerRank())}, {"serviceType", Value(std::string(ToString(serviceType)))}});
}

void AnalyticsBridge::SendRodUse(int rodId) { Post("RodUse", {{"playerRank", Int(PlayerRank())}, {"rodId", Int(rodId)}}); }

void AnalyticsBridge::SendBaitUse(int baitId) { Post("BaitUse", {{"playerRank", Int(PlayerRank())}, {"baitId", Int(baitId)}}); }

void AnalyticsBridge::SendCustomEvent(std::string_view eventName, Parameters values) { Post(eventName, std::move(values)); }

} // namespace ZUNT::VR::Morv
