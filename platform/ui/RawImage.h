#pragma once

#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"

namespace Engine {
class Texture; // the render module's texture (a loaded image or a render target)
}

namespace Engine::UI {

/// A graphic showing any texture through a rectangle of texture coordinates.
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    /// The part of the texture shown: offset (x, y) and size (width, height), in
    /// texture coordinates; sizes above 1 repeat the texture.
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace Engine::UI
