#pragma once

#include <array>

namespace ZUNT::VR::Morv {

class FishInfo;

/// One fishing player's competition record within one match: score, the time it last
/// changed (the ranking's tie-break), rank, the number of participants and the event.
class FishingCompetitionData {
public:
    /// Medals by place counted from the last.
    static constexpr std::array<int, 6> REWARD_MEDAL_COUNT_LIST = {1, 2, 4, 8, 12, 20};

    FishingCompetitionData(int participationNumber, int eventId) : participationNumber(participationNumber), eventId(eventId) {}

    int Rank() const { return rank; }
    int Score() const { return score; }
    float ScoreLastUpdateTime() const { return scoreLastUpdateTime; }
    int EventId() const { return eventId; }
    int ParticipationNumber() const { return participationNumber; }

    /// The score, at least 0.
    int GetPointScore() const { return score > 0 ? score : 0; }
    /// A BigLength score as the length in centimetres; 0 before the first fish or without the species.
    float GetLengthScore() const;
    /// The event is judged by the sum of fishing points.
    bool IsPointScore() const;

    void SetRank(int value) { rank = value; }
    void SetScore(int value, float time) {
        score = value;
        scoreLastUpdateTime = time;
    }
    void AddScore(int value, float time);
    /// The score step of one landed fish, by the event's match type.
    void UpdateScore(const FishInfo& fish, float time);

    /// The medals the record's place earns: REWARD_MEDAL_COUNT_LIST[participants − rank];
    /// 0 for a place outside the table.
    int GetRewordModelCount() const;

private:
    int rank = 0;
    int participationNumber = 0;
    int score = 0;
    float scoreLastUpdateTime = 0.0f;
    int eventId = 0;
};

} // namespace ZUNT::VR::Morv
