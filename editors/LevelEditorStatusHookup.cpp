/*
 * Connects the palette window's callbacks to the open level editor, the game's lists and the round
 * checks. The callbacks look up the editor when they are called instead of holding a pointer, so
 * they can outlast an editor and then give a neutral answer, such as 0, an empty list or a passed
 * check. Connecting and disconnecting both replace the whole seam, so no callback from an earlier
 * connection is left behind.
 */
#include "editors/LevelEditorStatusHookup.h"

#include <algorithm>
#include <cstring>

#include "editors/CLevelEditor.h"
#include "editors/CLevelEditorMenuWindow.h"
#include "editors/CPropertyWindow.h"
#include "editors/CRoundCheck.h"
#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/Playfield.h"
#include "game/rounds/CBackgroundDefinition.h"
#include "game/rounds/CBrickLayout.h"
#include "game/rounds/CStats.h"
#include "images/CFrame.h"
#include "ui/LevelEditorStatusSeam.h"

namespace {

CBrickLayout* EditedRound()
{
    CLevelEditor* editor = CLevelEditor::Get();
    return editor ? editor->GetRound() : nullptr;
}

const char* BrickClassName(CBrickStyleSheet* sheet)
{
    // A missing sheet, class or name gives an empty string, not null, because the palette's sort
    // hands the result to strcmp.
    CClassInfo* brickClass = sheet ? sheet->GetBrickClass() : nullptr;
    return brickClass && brickClass->GetName() ? brickClass->GetName() : "";
}

// The type name a default brick of the sheet's class gives.
DString BrickTypeName(CBrickStyleSheet* sheet)
{
    DString name;
    CClassInfo* brickClass = sheet ? sheet->GetBrickClass() : nullptr;
    // Only a concrete class derived from CBrickBase can be created and cast below; for others the
    // name stays empty.
    if (!brickClass || brickClass->IsAbstract() || !brickClass->IsKindOf(CBrickBase::SGetClassInfo()))
        return name;
    // The type name is asked of an instance, so a temporary brick is made, read and deleted again.
    CObject* object = brickClass->CreateObject(0, 0xFFFFFFFFu);
    if (auto* brick = static_cast<CBrickBase*>(object))
    {
        if (const char* type = brick->GetTypeDisplayName())
            name = DString(type);
    }
    delete object;
    return name;
}

void SetPolygonToolAttached(bool on)
{
    CLevelEditor* editor = CLevelEditor::Get();
    if (!editor)
        return;
    CJWindow* polygonEditor = editor->GetPolygonEditor();
    // Switching on without a polygon editor takes the closing path too, so another tool window
    // does not stay attached in its place.
    if (!on || !polygonEditor)
    {
        editor->CloseToolWindow();
        return;
    }
    // Already attached means nothing to do; the editor is not asked to attach the same window
    // twice.
    if (editor->GetToolWindow() != polygonEditor)
        editor->AttachToolWindow(polygonEditor);
}

// The editor's round; the playfield's while none is open.
uint32_t EditedRoundIndex()
{
    // With an editor open its answer stands, even when it is 0; the playfield is asked only when
    // there is no editor.
    if (CLevelEditor* editor = CLevelEditor::Get())
        return editor->GetRoundIndex();
    CPlayfield* field = GetPlayfield();
    return field ? field->GetRoundIndex() : 0;
}

} // namespace

void LevelEditorStatus_PaletteStyles(uint32_t background, std::vector<uint32_t>* out)
{
    out->clear();
    BrickStyleSheetList& sheets = GetStyleSheetList();
    // Yields kNoIndex when there is no background of that name.
    const uint32_t common = GetBackgroundList().Find("Common", VirtualArrayBase::kNoIndex);
    struct Entry
    {
        bool common;
        const char* className;
        uint32_t index;
    };
    std::vector<Entry> entries;
    const uint32_t count = sheets.GetCount();
    for (uint32_t i = 1; i < count; ++i)
    {
        CBrickStyleSheet* sheet = sheets.GetAt(i);
        if (!sheet)
            continue;
        // The test for kNoIndex matters: without it, a missing "Common" would make a sheet whose
        // theme is kNoIndex count as common.
        const bool ofCommon = common != VirtualArrayBase::kNoIndex && sheet->m_Theme == common;
        // One test covers both reasons, so a sheet is listed once even when the round's own
        // background is "Common".
        if (sheet->m_Theme == background || ofCommon)
            entries.push_back({ofCommon, BrickClassName(sheet), i});
    }
    // The index settles ties because std::sort does not keep the order of equal entries. For
    // example, sheet 2 of the background with class "A" and the common sheets 5 and 3 with class
    // "B" come out as 3, 5, 2.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.common != b.common)
            return a.common;
        if (const int order = std::strcmp(a.className, b.className))
            return order < 0;
        return a.index < b.index;
    });
    for (const Entry& entry : entries)
        out->push_back(entry.index);
}

void LevelEditorStatus_DescribeStyle(uint32_t style, DString* name, DString* tooltip, CFrameInterface** face)
{
    BrickStyleSheetList& sheets = GetStyleSheetList();
    CBrickStyleSheet* sheet = style < sheets.GetCount() ? sheets.GetAt(style) : nullptr;
    *face = nullptr;
    // The outputs are emptied before the sheet is tested, so an unknown index leaves no text or
    // face of the previous style behind.
    tooltip->Clear();
    name->Clear();
    if (!sheet)
        return;
    sheets.GetItemDisplayName(name, style);
    *tooltip = BrickTypeName(sheet);
    *face = sheet->GetEditorButtonFrame();
}

void LevelEditorStatus_OpenStyle(uint32_t style)
{
    BrickStyleSheetList& sheets = GetStyleSheetList();
    if (CBrickStyleSheet* sheet = style < sheets.GetCount() ? sheets.GetAt(style) : nullptr)
        LevelEditor_OpenPropertyWindow(sheet, sheet);
}

void LevelEditorStatus_SetRoundBackground(CBrickLayout* round, uint32_t background)
{
    BackgroundDefinitionList& backgrounds = GetBackgroundList();
    // Tested before anything is written, so a bad index changes neither the round nor the
    // playfield.
    if (!round || background >= backgrounds.GetCount())
        return;
    round->m_BackgroundType = background;
    // The round keeps its new background even when there is no playfield to show it.
    if (CPlayfield* field = GetPlayfield())
        field->SetBackground(backgrounds.GetAt(background));
}

bool LevelEditorStatus_CheckRings(CBrickLayout* round, DString* text)
{
    // The check lives only for this call, so its text is handed to the caller before it goes. The
    // text is written whether the check passes or not.
    CRoundRingCheck check;
    const bool ok = check.Run(round);
    *text = check.GetText();
    return ok;
}

bool LevelEditorStatus_CheckErrors(CBrickLayout* round, DString* text)
{
    CRoundErrorCheck check;
    const bool ok = check.Run(round);
    *text = check.GetText();
    return ok;
}

void LevelEditorStatus_Connect()
{
    LevelEditorStatusSeam& seam = LevelEditorStatus_Seam();
    // Start from a default seam, so that a callback not assigned below is not left over from an
    // earlier connection.
    seam = LevelEditorStatusSeam();
    seam.createMenuBar = &CreateLevelEditorMenuBar;
    seam.getPolygonEditorWindow = [] {
        CLevelEditor* editor = CLevelEditor::Get();
        return editor ? editor->GetPolygonEditor() : nullptr;
    };
    seam.isPolygonToolCurrent = [] {
        CLevelEditor* editor = CLevelEditor::Get();
        // The tool window is tested for null first; otherwise no tool window and no polygon editor
        // would compare equal and the tool would count as current.
        return editor && editor->GetToolWindow() && editor->GetToolWindow() == editor->GetPolygonEditor();
    };
    seam.setPolygonToolAttached = &SetPolygonToolAttached;
    seam.roundNumberAction = &LevelEditor_EditRoundSet;
    seam.switchToRound = [](uint32_t index) {
        if (CLevelEditor* editor = CLevelEditor::Get())
            editor->SwitchToRound(index);
    };
    seam.checkRings = [](DString* text) {
        CBrickLayout* round = EditedRound();
        // Without a round the check counts as passed and the caller's text is left as it was.
        if (!round)
            return true;
        return LevelEditorStatus_CheckRings(round, text);
    };
    seam.checkErrors = [](DString* text) {
        CBrickLayout* round = EditedRound();
        if (!round)
            return true;
        return LevelEditorStatus_CheckErrors(round, text);
    };
    seam.getRoundName = [](DString* out) {
        // The localized name wins when it is not empty. Without a round the output is not touched,
        // so the caller has to pass a string with a sensible starting value.
        if (CBrickLayout* round = EditedRound())
            *out = round->m_DisplayName.localized.IsEmpty() ? round->m_DisplayName.text
                                                            : round->m_DisplayName.localized;
    };
    seam.getRoundBackground = [] {
        CBrickLayout* round = EditedRound();
        return round ? round->m_BackgroundType : 0u;
    };
    seam.setRoundBackground = [](uint32_t index) {
        CLevelEditor* editor = CLevelEditor::Get();
        if (!editor)
            return;
        LevelEditorStatus_SetRoundBackground(editor->GetRound(), index);
        // Shown at once, but not kept for a round that cannot be saved.
        if (!editor->IsWritable())
            editor->SetCannotModifyPending();
    };
    seam.getRoundIndex = &EditedRoundIndex;
    seam.getRoundCount = &CurrentRoundSet_GetRoundCount;
    seam.formatRoundNumber = [](uint32_t index, DString* out) { FormatRoundNumber(*out, index); };
    seam.getBackgroundList = []() -> VirtualArrayBase* { return &GetBackgroundList(); };
    seam.hasCompletedRound = [](uint32_t index) {
        CPlayerStatsForRoundSet* progress = GetStats().GetCurrentRoundSetStats();
        // No statistics for the current round set means no round counts as completed.
        return progress && progress->HasCompletedRound(index);
    };
    seam.getPaletteStyles = [](std::vector<uint32_t>* out) {
        // The round's background is read on each call, so the styles follow a background change as
        // soon as the palette asks again.
        CBrickLayout* round = EditedRound();
        if (round)
            LevelEditorStatus_PaletteStyles(round->m_BackgroundType, out);
        else
            out->clear();
    };
    seam.describeStyle = &LevelEditorStatus_DescribeStyle;
    seam.openStyle = &LevelEditorStatus_OpenStyle;
}

void LevelEditorStatus_Disconnect()
{
    // After this the seam holds no pointer into the functions above.
    LevelEditorStatus_Seam() = LevelEditorStatusSeam();
}
