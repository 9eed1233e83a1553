#include "editors/EditorDialogsStandIn.h"

namespace {

OpenPropertyWindowCall g_openCall;

} // namespace

void LevelEditor_OpenPropertyWindow(CObject* object, uintptr_t, void* base)
{
    g_openCall.object = object;
    g_openCall.base = base;
    ++g_openCall.count;
}

OpenPropertyWindowCall& EditorStandIn_LastOpenPropertyWindow()
{
    return g_openCall;
}

void EditorStandIn_Reset()
{
    g_openCall = OpenPropertyWindowCall();
}
