#pragma once
// The entry points of images/ that only tests, tools and benchmarks use:
// included from tests/, tools/ and bench/ alone (scripts/check_layers.py),
// so the shipped library links none of them in. Each section names the
// header whose interface it belongs to.
#include <cstdint>

#include "images/CFont.h"
#include "images/TimedTextBox.h"

class CFrame;
struct StandAloneBuildRequest;

// ---- images/FontFace.h ----------------------------------------------------------
// Live faces, and whether the shared library is up.
uint32_t FreeType_GetFaceCount();
bool FreeType_IsLibraryUp();

// ---- images/FrameList.h ---------------------------------------------------------
// Lookups answered from a test's own frames through this; null restores
// the frame list. Returns the previous one.
using FrameListLookup = CFrame* (*)(const char* name);
FrameListLookup FrameList_SetLookup(FrameListLookup lookup);

// ---- images/ConverterChainHooks.h -----------------------------------------------
// Replaces the function behind StandAloneFrame_BuildFromSource (a test
// watches the plan it makes); answers the previous one. Null restores the
// frame builder.
using StandAloneBuildFunction = bool (*)(const StandAloneBuildRequest& request);
StandAloneBuildFunction StandAloneFrame_SetBuildFunction(StandAloneBuildFunction function);

// ---- images/TimedTextBox.h --------------------------------------------------------
// Told of every Show with what it was given, before the box takes it: the
// play driver lists the texts shown and tests read the arguments. Returns
// the observer it replaces; null removes it.
TimedTextBoxShowObserver TimedTextBox_SetShowObserver(TimedTextBoxShowObserver observer);

// What the classes keep to themselves, reached only from here.
struct ImagesTestSeams
{
    // How many layouts the font's wrapped-layout cache has run.
    static uint32_t LayoutCount(const CFont& font) { return font.m_layoutCount; }
};
