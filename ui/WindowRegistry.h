#pragma once
// The toolkit's side of WindowHandle (ui/WindowHandle.h): the open windows
// by id and the closed windows waiting for deletion. Only CJWindow calls it.
#include <cstdint>

class CJWindow;

// A new id, the window's from now on.
uint64_t WindowRegistry_Add(CJWindow* window);
// Handles of the id read null from now on.
void WindowRegistry_Remove(uint64_t id);
// Deleted when the passes are over.
void WindowRegistry_QueueClosed(CJWindow* window);
// A queued window deleted by someone else: the list lets go of it.
void WindowRegistry_DropClosed(CJWindow* window);
