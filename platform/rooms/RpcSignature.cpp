/*
 * Judges a remote call's parameter array against declared element kinds and answers with the first
 * mismatch as text, or with nothing when it fits. Fixed, Commands and Also fill the tables; Check
 * picks the list that applies, and CheckElements compares the size first and then each element.
 */
#include "platform/rooms/RpcSignature.h"

namespace Platform {

RpcSignature RpcSignature::Fixed(std::vector<RoomValueType> elements) {
    RpcSignature s;
    s.fixed = std::move(elements);
    return s;
}

RpcSignature RpcSignature::Commands(std::map<int, std::vector<RoomValueType>> commands) {
    RpcSignature s;
    s.commandFirst = true;
    s.commands = std::move(commands);
    return s;
}

// A command given only here is still refused as unknown, because Check looks it up in commands
// first.
RpcSignature& RpcSignature::Also(int command, std::vector<RoomValueType> elements) {
    alternatives.emplace(command, std::move(elements));
    return *this;
}

std::optional<std::string> RpcSignature::CheckElements(const RoomValue& parameters, size_t first,
                                                       const std::vector<RoomValueType>& kinds) {
    // first counts the leading elements already judged: with first 1 and two kinds the array must
    // hold exactly 3.
    const size_t expected = first + kinds.size();
    if (parameters.size() != expected)
        return "expected " + std::to_string(expected) + " elements, got " + std::to_string(parameters.size());
    for (size_t i = 0; i < kinds.size(); ++i) {
        const RoomValue& e = parameters[first + i];
        if (!Matches(e, kinds[i]))
            return "element " + std::to_string(first + i) + " should be " + ToString(kinds[i]) + ", got " + DescribeKind(e);
    }
    return std::nullopt;
}

std::optional<std::string> RpcSignature::Check(const RoomValue& parameters) const {
    if (!parameters.is_array()) return "parameters are " + DescribeKind(parameters) + ", not an array";
    if (!commandFirst) return CheckElements(parameters, 0, fixed);
    if (parameters.empty()) return "no command";
    // Judged before get<int>, which would silently narrow an integer past 32 bits.
    if (!Matches(parameters[0], RoomValueType::Int)) return "command should be int, got " + DescribeKind(parameters[0]);
    const int command = parameters[0].get<int>();
    auto it = commands.find(command);
    if (it == commands.end()) return "unknown command " + std::to_string(command);
    std::optional<std::string> problem = CheckElements(parameters, 1, it->second);
    if (!problem) return problem;
    auto [first, last] = alternatives.equal_range(command);
    // One fitting alternative is enough; when none fits, the main form's problem is the one
    // reported.
    for (auto alt = first; alt != last; ++alt)
        if (!CheckElements(parameters, 1, alt->second)) return std::nullopt;
    return problem;
}

} // namespace Platform
