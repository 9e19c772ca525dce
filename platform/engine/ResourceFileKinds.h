#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "platform/engine/Resources.h"

namespace Engine {

/// Makes an asset from a file's bytes; null when the content is not valid (reported by the reader).
/// It may also throw on a malformed value; Resources reports that as an unreadable file.
using AssetFileReader = std::shared_ptr<Asset> (*)(std::string_view path, std::string_view bytes);

/// One kind of packaged file: the extension that follows the resource path, and its reader.
struct ResourceFileKind {
    std::string_view extension;
    AssetFileReader read;
    bool text;  ///< readable as plain text (Resources::LoadText)
};

/// Every kind of file the package holds, in the order a resource path's
/// candidates are tried (longer extensions first, so "x.texture.json" wins
/// over "x.json"). The one place where a kind is added.
std::span<const ResourceFileKind> ResourceFileKinds();

} // namespace Engine
