#pragma once
// Typed key codes for the keys that type no character: what the message
// pump delivers to the typed-key ring and what windows compare against,
// and the control characters (Ctrl+letter) windows act on.
namespace TypedKey
{
constexpr int kSelectAll = 1; // Ctrl+A
constexpr int kF5 = 2;
constexpr int kCtrlC = 3;
constexpr int kCtrlD = 4;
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
constexpr int kContextMenu = 18; // the menu key; Ctrl+R types the same
constexpr int kF1 = 19;
constexpr int kF4 = 20;
constexpr int kF7 = 21;
constexpr int kCtrlV = 22;
constexpr int kF8 = 23;
constexpr int kCtrlX = 24;
constexpr int kF10 = 25;
constexpr int kF11 = 26;
constexpr int kEscape = 27;
constexpr int kF6 = 28;
constexpr int kF9 = 29;
constexpr int kF2 = 30;
constexpr int kSpace = 32;
constexpr int kDefaultButton = 250; // presses a navigable dialog's default button
} // namespace TypedKey
