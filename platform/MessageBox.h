#pragma once
// The modal message box. With a real display it is SDL's box with one OK
// button, owned by the main window while that is not minimised (so a window
// manager keeps it over the game, also over a full-screen one); headless it
// writes "title|text" and a line break to standard error and returns at once.
// Texts are ISO 8859-1. SDL sizes its box to the longest line and its line
// count, so the shown text is wrapped to the screen's width and cut to its
// height first.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

void MessageBox_Show(const char* title, const char* text);
// The box of a report the process ends after: its text goes to standard
// error as well, once, whether the box is shown in a window, written there
// headless or taken by the hook (the log of a run keeps why it ended).
void MessageBox_ShowFatal(const char* title, const char* text);

// Once a quit is under way (the window closed, SIGTERM or SIGINT, Exit), no
// box waits for a person: every report goes to standard error as a headless
// box writes it, and the process ends. A new game object clears it.
void MessageBox_SetQuitting(bool quitting);

// A report the game shows in a box of its own instead: the hook takes it as
// it would take a box, else it is written to standard error as a headless
// box writes it (the whole text: the game's box may show it cut).
void MessageBox_Log(const char* title, const char* text);

// Breaks text into lines no wider than maxWidth as measure reports widths:
// at spaces where it can, inside a word that alone is too wide. Existing line
// breaks stay; a line always keeps at least one character.
using MessageBoxMeasure = std::function<int32_t(std::string_view line)>;
std::string MessageBox_WrapText(std::string_view text, int32_t maxWidth, const MessageBoxMeasure& measure);

// The first maxLines - 1 lines of text and a last line that says how many
// more there were; text itself when it has no more than maxLines lines.
std::string MessageBox_ShortenText(std::string_view text, int32_t maxLines);
