#pragma once
// Typed key codes for the keys that type no character: what the message
// pump delivers to the typed-key ring and what windows compare against.
namespace TypedKey
{
constexpr int kSelectAll = 1; // Ctrl+A
constexpr int kHome = 5;
constexpr int kUp = 6;
constexpr int kPageUp = 7;
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kDown = 10;
constexpr int kLeft = 11;
constexpr int kRight = 12;
constexpr int kEnter = 13;
constexpr int kEnd = 14;
constexpr int kPageDown = 15;
constexpr int kInsert = 16;
constexpr int kDelete = 17;
constexpr int kF4 = 20;
constexpr int kEscape = 27;
constexpr int kSpace = 32;
} // namespace TypedKey
