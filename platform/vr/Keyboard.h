#pragma once

#include <optional>
#include <set>
#include <string_view>

namespace Platform {

/// Keys the game and the host read. Names (for scripts) are the enumerators'.
// clang-format off
enum class KeyCode {
    None,
    Escape, Return, Space, Backspace, Tab,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
};
// clang-format on

std::optional<KeyCode> KeyCodeFromName(std::string_view name);
std::string_view KeyCodeName(KeyCode key);

/// The keyboard for the current frame (the phone's back button arrives as Escape).
class Keyboard {
public:
    bool GetKey(KeyCode key) const { return held.contains(key); }
    bool GetKeyDown(KeyCode key) const { return down.contains(key); }
    bool GetKeyUp(KeyCode key) const { return up.contains(key); }
    bool AnyKey() const { return !held.empty(); }
    bool AnyKeyDown() const { return !down.empty(); }

private:
    friend class VrService;
    std::set<KeyCode> held, down, up;
};

} // namespace Platform
