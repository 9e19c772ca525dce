#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/rooms/RoomValue.h"

namespace Platform {

/// What a remote call's parameter array must hold before its handler sees it.
/// A handler is registered with one; an array that does not fit is dropped
/// with one logged error naming the call and the sender.
///
/// Two shapes: a fixed list of element kinds, or the game's command-first
/// convention, where element 0 is an integer command and each command names
/// the kinds of the elements after it.
class RpcSignature {
public:
    /// Exactly these elements, in order.
    static RpcSignature Fixed(std::vector<RoomValueType> elements);
    /// Element 0 an integer command of the table; the rest as that command defines.
    static RpcSignature Commands(std::map<int, std::vector<RoomValueType>> commands);

    /// Command-first only: a second form the command's arguments may take (a command
    /// that is sent with or without an argument).
    RpcSignature& Also(int command, std::vector<RoomValueType> elements);

    /// Nothing when the array fits; otherwise what is wrong with it.
    std::optional<std::string> Check(const RoomValue& parameters) const;

private:
    static std::optional<std::string> CheckElements(const RoomValue& parameters, size_t first,
                                                    const std::vector<RoomValueType>& kinds);

    bool commandFirst = false;
    std::vector<RoomValueType> fixed;
    std::map<int, std::vector<RoomValueType>> commands;
    std::multimap<int, std::vector<RoomValueType>> alternatives;
};

} // namespace Platform
