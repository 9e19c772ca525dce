// Texture, sprite and font descriptors (resources/**/*.texture.json and so on): the
// same bytes loaded as each kind, through the resource loader.
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"
#include "platform/engine/Resources.h"

MORV_FUZZ_TARGET(resource_descriptor) {
    static const MorvFuzz::ScratchFolder root("descriptors");
    // The resource root is set once per process, after the folder has been constructed; later
    // inputs reuse both.
    static const bool rooted = (Engine::Resources::SetRoot(root.path.string()), true);
    (void)rooted;
    const auto bytes = MorvFuzz::Text(data, size);
    for (const char* extension : {".texture.json", ".sprite.json", ".font.json"}) {
        // Load is given the path without an extension, so the folder may hold only one kind at a
        // time; a leftover texture descriptor could otherwise answer the sprite pass.
        root.Clear();
        root.Write(std::string("Fuzz/Descriptor") + extension, bytes);
        MorvFuzz::QuietWorld q;
        auto asset = q.world.resources.Load("Fuzz/Descriptor");
        // The checks run one way only: an asset must match the extension it came from, but a null
        // result matches no branch and passes.
        if (auto texture = std::dynamic_pointer_cast<Engine::TextureAsset>(asset)) {
            MorvFuzz::Require(std::string(extension) == ".texture.json", "a texture comes from a texture descriptor");
        } else if (auto sprite = std::dynamic_pointer_cast<Engine::SpriteAsset>(asset)) {
            MorvFuzz::Require(std::string(extension) == ".sprite.json", "a sprite comes from a sprite descriptor");
        } else if (auto font = std::dynamic_pointer_cast<Engine::FontAsset>(asset)) {
            MorvFuzz::Require(std::string(extension) == ".font.json", "a font comes from a font descriptor");
        }
    }
    return 0;
}
