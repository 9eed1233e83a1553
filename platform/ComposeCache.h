#pragma once
// libX11 reads the locale's compose table (the dead keys and the Compose
// key that typing a name relies on) each time a window's input method opens:
// about half of a start's way to its first picture. It keeps a compiled copy
// in the folder XCOMPOSECACHE names, written on first use and mapped on
// later starts (for ordinary users: root's processes never use one), and
// parses the table afresh when the variable is unset. Internal to platform/.
#include <string>

#include "platform/ScopedEnvironment.h"

// For its lifetime (the display's opening) XCOMPOSECACHE names the game's
// own folder in the user's cache folder, made private to the user as libX11
// requires, unless the user has set the variable. Afterwards the
// environment is as it was: the programs the game starts inherit nothing.
class ComposeCacheScope
{
public:
    ComposeCacheScope();
    ComposeCacheScope(const ComposeCacheScope&) = delete;
    ComposeCacheScope& operator=(const ComposeCacheScope&) = delete;

    // The folder named, ending with '/'; empty when the user's setting
    // stands or no folder could be made.
    const std::string& Folder() const { return m_folder; }

private:
    ScopedEnvironment m_environment;
    std::string m_folder;
};
