#pragma once
// A trace of what the user interface shows, one line per event ("Tutorial:
// <page name>" per tutorial page opened): appended and flushed to the file
// that PELLORIN_UI_TRACE names (read at each line; a relative name lies in
// the program's folder), and handed to one listener whether or not the
// variable is set. Test tools follow the interface through it.

using UiTraceListener = void (*)(const char* line, void* context);

void UiTrace_Write(const char* line);
// The listener is a tool's or a test's (UiTrace_SetListener, shell/TestSeams.h).
