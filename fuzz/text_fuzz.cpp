// The game's texts (the value of a text-table row): "<br>" line breaks, composite
// formats ("{0:N2}") and rich-text markup, as a text is shown.
#include <string>

#include "framework/core/StringUtils.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"
#include "platform/engine/Format.h"
#include "platform/ui/Text.h"

MORV_FUZZ_TARGET(text) {
    MorvFuzz::QuietWorld q;
    const std::string_view input = MorvFuzz::Text(data, size);
    const std::string text = ZUNT::VR::StringUtils::ReplaceBR(std::string(input));

    // Texts are filled in with numbers, names and flags.
    (void)Engine::TryFormat(text, 1234567, -3.25f, 2.5e-7, std::string("Angler"), true, 'x');

    using Engine::UI::Text;
    std::string plain;
    for (const Text::Character& c : Text::Layout(text, false)) plain += c.utf8;
    MorvFuzz::Require(plain == text, "without rich text every byte is shown");

    // Markup only ever hides bytes: what is shown is the text with its tags taken out, in order.
    size_t at = 0;
    for (const Text::Character& c : Text::Layout(text, true)) {
        at = text.find(c.utf8, at);
        MorvFuzz::Require(at != std::string::npos, "rich text shows only the text's own characters, in order");
        at += c.utf8.size();
    }
    return 0;
}
