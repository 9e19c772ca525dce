#pragma once

#include <string>
#include <utility>

#include "game/foundation/masterdata/SystemStringsUtils.h"
#include "platform/engine/Format.h"

namespace ZUNT::VR::Morv::ShopTexts {

/// The interface string of that id with its placeholders filled; a string
/// whose placeholders do not fit the values is shown as it stands.
template <class... A>
std::string Format(int textId, A&&... args) {
    std::string format = SystemStringsUtils::GetString(textId);
    if constexpr (sizeof...(A) == 0) return format;
    else return Engine::TryFormat(format, std::forward<A>(args)...).value_or(format);
}

/// A price as the shops write it: "300pt".
inline std::string Price(long long points) { return std::to_string(points) + "pt"; }

} // namespace ZUNT::VR::Morv::ShopTexts
