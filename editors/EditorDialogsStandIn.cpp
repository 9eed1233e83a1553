/*
 * Records requests to open two browsers in shared variables, which callers read or set through the
 * returned references until a reset.
 */
#include "editors/EditorDialogsStandIn.h"

namespace {

AssetDependencyBrowserCall g_dependencyCall;
int g_listBrowserOpens = 0;

} // namespace

void OpenAssetDependencyBrowser(VirtualArrayBase* list, uint32_t index)
{
    // Only the latest list and index are kept, while count goes on adding up.
    g_dependencyCall.list = list;
    g_dependencyCall.index = index;
    ++g_dependencyCall.count;
}

AssetDependencyBrowserCall& EditorStandIn_LastAssetDependencyBrowser()
{
    return g_dependencyCall;
}

void OpenListBrowser()
{
    ++g_listBrowserOpens;
}

int& EditorStandIn_ListBrowserOpens()
{
    return g_listBrowserOpens;
}

void EditorStandIn_Reset()
{
    g_dependencyCall = AssetDependencyBrowserCall();
    g_listBrowserOpens = 0;
}
