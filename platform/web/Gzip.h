#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

/// gzip (RFC 1952) by zlib, for request bodies.
class Gzip {
public:
    /// The gzip stream of the bytes (no file name, modification time 0); none when zlib fails.
    static std::optional<std::string> Compress(std::string_view bytes);
};

} // namespace Platform
