#include "platform/ComposeCache.h"

#include "platform/FileSystem.h"
#include "platform/Process.h"

namespace
{
constexpr const char* kVariable = "XCOMPOSECACHE";
} // namespace

ComposeCacheScope::ComposeCacheScope()
{
    std::string folder;
    if (Process_GetEnvironmentVariable(kVariable, folder) || !Process_GetUserCacheFolder(folder))
        return;
    folder += "Compose/";
    // The variable reads "folder[=name]": a folder with '=' in its path
    // would be cut there.
    if (folder.find('=') != std::string::npos || !FileSystem_CreateFolders(folder.c_str()))
        return;
    m_environment.Set(kVariable, folder.c_str());
    m_folder = folder;
}
