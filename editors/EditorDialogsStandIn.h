#pragma once
// Stand-ins for the list browser and the asset dependency browser that the
// property window and the level editor's menus open, replaced by "Asset
// browsers: …". They record what they were asked.
#include <cstdint>
#include "objects/VirtualArrayBase.h"

class CJWindow;
class CLevelEditor;
class CObject;

// The list browser; counted.
void OpenListBrowser();
int& EditorStandIn_ListBrowserOpens();

// Opens the asset dependency browser on item index of the list. The
// stand-in records the call.
void OpenAssetDependencyBrowser(VirtualArrayBase* list, uint32_t index);

struct AssetDependencyBrowserCall
{
    VirtualArrayBase* list = nullptr;
    uint32_t index = VirtualArrayBase::kNoIndex;
    int count = 0;
};
AssetDependencyBrowserCall& EditorStandIn_LastAssetDependencyBrowser();

// Forgets every recorded call.
void EditorStandIn_Reset();
