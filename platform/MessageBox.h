#pragma once
// The modal message box. With a real display it is SDL's box with one OK
// button; headless it writes "title|text" and a line break to standard error
// and returns at once. Texts are ISO 8859-1.
#include <functional>

// Tests capture boxes instead of showing them. Returns the previous hook.
using MessageBoxHook = std::function<void(const char* title, const char* text)>;
MessageBoxHook MessageBox_SetHook(MessageBoxHook hook);

void MessageBox_Show(const char* title, const char* text);
