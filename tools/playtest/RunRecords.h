#pragma once
// What a run saw, recorded by the observers the engine offers: the timed
// text box's texts, the interface trace's tutorial pages and windows, the
// games started, the files object saves wrote.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

class DString;

namespace Playtest
{
// What the timed text box was given during the run, in order.
std::vector<std::string>& TextBoxesShown();
void NoteTextBox(const DString& text, float, int32_t);

// The tutorial pages whose window opened during the run, in order, from the
// interface trace.
std::vector<std::string>& TutorialPagesShown();
// The top-level windows opened, by title.
std::vector<std::string>& WindowsOpened();
// The interface trace's listener: "Tutorial: " and "Window: " lines noted.
void NoteTraceLine(const char* line, void*);

struct GamesStarted
{
    std::vector<std::pair<uint32_t, uint32_t>> newGames; // difficulty, round
    uint32_t continued = 0;
};
// The new and continued games the game object started.
GamesStarted& GamesStartedRecord();
void NoteGameStart(bool continued, uint32_t difficulty, uint32_t roundIndex);

// The files object saves wrote under the data folder during the updates,
// relative to it.
struct SavedFiles
{
    std::filesystem::path dataRoot;
    std::vector<std::string> files;
};

// Never destroyed: a fatal data report ends the process inside a run, and
// the statistics saved on the way out still tell NoteObjectSaved.
SavedFiles& SavedFilesRecord();
void NoteObjectSaved(const char* path, uint32_t flags);
} // namespace Playtest
