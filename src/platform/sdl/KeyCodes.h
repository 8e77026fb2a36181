#pragma once

#include <cstdint>

namespace platform {

// The game's key code for an SDL key (its keycode and scancode): Backspace 8, Tab 9, Enter 13,
// Shift 16, Ctrl 17, Alt 18, Pause 19, Caps Lock 20, Escape 27, Space 32, Page Up/Down 33/34,
// End 35, Home 36, arrows 37-40 (left, up, right, down), Insert 45, Delete 46, digits 48-57,
// letters 65-90, keypad digits 96-105, keypad * + - . / 106, 107, 109, 110, 111 (keypad Enter is 13),
// F1-F15 112-126, ; = , - . / ` 186-192, [ \ ] ' 219-222. Letters and digits of layouts that do
// not give Latin keycodes fall back to the key's position. Every other key gives 0.
std::int32_t keyCodeFor(std::int32_t sdlKeycode, int sdlScancode);

}  // namespace platform
