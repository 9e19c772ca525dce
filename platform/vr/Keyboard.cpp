/*
 * Maps key codes to their script names and back through one table indexed by the enumerator's
 * value, so the table must list the keys in the enum's order.
 */
#include "platform/vr/Keyboard.h"

#include <array>
#include <string>

namespace Platform {

namespace {

constexpr std::array<std::string_view, 46> KEY_NAMES = {
    "None",    "Escape",    "Return", "Space",  "Backspace", "Tab",    "LeftArrow", "RightArrow",
    "UpArrow", "DownArrow", "A",      "B",      "C",         "D",      "E",         "F",
    "G",       "H",         "I",      "J",      "K",         "L",      "M",         "N",
    "O",       "P",         "Q",      "R",      "S",         "T",      "U",         "V",
    "W",       "X",         "Y",      "Z",      "Alpha0",    "Alpha1", "Alpha2",    "Alpha3",
    "Alpha4",  "Alpha5",    "Alpha6", "Alpha7", "Alpha8",    "Alpha9",
};
// Compares the count alone; the order has to be kept by hand when a key is added.
static_assert(KEY_NAMES.size() == static_cast<size_t>(KeyCode::Alpha9) + 1);

} // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    // Starts at 1, so the text "None" gives nullopt rather than KeyCode::None.
    for (size_t i = 1; i < KEY_NAMES.size(); ++i)
        if (KEY_NAMES[i] == name) return static_cast<KeyCode>(i);
    return std::nullopt;
}

std::string_view KeyCodeName(KeyCode key) {
    const auto index = static_cast<size_t>(key);
    return index < KEY_NAMES.size() ? KEY_NAMES[index] : std::string_view("None");
}

} // namespace Platform
