// The level editor's clipboard: cut, copy, paste and delete of the
// selected bricks, unless the tool window or the focused child takes them.
#include "editors/CLevelEditor.h"

#include <vector>

#include "editors/CSelectedBricks.h"
#include "game/bricks/CBrickBase.h"
#include "game/rounds/CBrickLayout.h"
#include "objects/ObjectClipboard.h"
#include "shell/MouseState.h"
#include "ui/LevelEditorWindow.h"
#include "ui/SmallWindows.h"

bool CLevelEditor::OthersAnswer(ClipboardCommand command, bool act, bool* answer)
{
    // The tool window when it wants clipboard commands, else the child that
    // has the focus. Not every visible child: a sole brick's property window
    // stays open beside the palette and its text rows take any Delete.
    CLevelEditorToolWindow* tool = Tool();
    const bool toTool = tool && tool->ToolQuery();
    CJWindow* focused = GetFirstChild();
    const bool takesKeys = focused && focused->IsVisible() && !focused->KeysWaitForPress();
    CJWindow* target = toTool ? tool : takesKeys ? focused : nullptr;
    if (!target)
        return false;
    switch (command)
    {
    case ClipboardCommand::kCut: *answer = target->Cut(act); break;
    case ClipboardCommand::kCopy: *answer = target->Copy(act); break;
    case ClipboardCommand::kPaste: *answer = target->Paste(act); break;
    case ClipboardCommand::kDelete: *answer = target->Delete(act); break;
    }
    return toTool || *answer;
}

bool CLevelEditor::Copy(bool act)
{
    if (bool answer = false; OthersAnswer(ClipboardCommand::kCopy, act, &answer))
        return answer;
    const bool applies = m_selection.GetCount() != 0;
    if (applies && act)
        ObjectClipboard_Get().PutObject(&m_selection);
    return applies;
}

bool CLevelEditor::Cut(bool act)
{
    if (bool answer = false; OthersAnswer(ClipboardCommand::kCut, act, &answer))
        return answer;
    const bool applies = Copy(act);
    if (applies && act)
        DeleteSelection();
    return applies;
}

bool CLevelEditor::Paste(bool act)
{
    if (bool answer = false; OthersAnswer(ClipboardCommand::kPaste, act, &answer))
        return answer;
    ObjectClipboard& clipboard = ObjectClipboard_Get();
    const bool applies = clipboard.HoldsKindOf(CSelectedBricks::SGetClassInfo());
    if (!applies || !act)
        return applies;
    if (!MayChangeRound())
        return true;
    CObject* object = clipboard.GetObject(false);
    auto* clipped = dynamic_cast<CSelectedBricks*>(object);
    if (!clipped || !m_round)
    {
        delete object;
        return true;
    }
    SelectBrick(nullptr, false);
    MousePoint mouse{0, 0};
    GetMouseState().GetPosition(&mouse);
    std::vector<CBrickBase*> clones;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    for (uint32_t i = 0; i < clipped->GetCount(); ++i)
    {
        CBrickBase* source = clipped->GetAt(i);
        auto* clone = source ? dynamic_cast<CBrickBase*>(source->Clone(0, 0)) : nullptr;
        if (!clone)
            continue;
        if (clones.empty())
        {
            offsetX = float(mouse.x) - CBrickBase::kSpriteOffsetX - clone->m_BrickPosition.x;
            offsetY = float(mouse.y) - CBrickBase::kSpriteOffsetY - clone->m_BrickPosition.y;
        }
        clone->m_BrickPosition.x += offsetX;
        clone->m_BrickPosition.y += offsetY;
        AppendToRound(clone);
        clones.push_back(clone);
    }
    delete clipped;
    // Pasted at an edge, the clones move in together, as a laid brick does,
    // keeping their layout; again after a snap that took them out.
    m_round->MoveBricksWhollyInside(clones);
    ReplaceBricks();
    SetSelection(clones);
    m_primary = clones.empty() ? nullptr : clones.back();
    if (SnapEnabled())
    {
        SnapPlacedSelection();
        m_round->MoveBricksWhollyInside(clones);
        ReplaceBricks();
    }
    return true;
}

bool CLevelEditor::Delete(bool act)
{
    if (bool answer = false; OthersAnswer(ClipboardCommand::kDelete, act, &answer))
        return answer;
    const bool applies = m_selection.GetCount() != 0;
    if (act)
        DeleteSelection();
    return applies;
}

void CLevelEditor::DeleteSelection()
{
    if (m_selection.GetCount() != 0 && MayChangeRound())
        DeleteBricks(m_selection.ToVector());
    SelectBrick(nullptr, false);
    ReplaceBricks();
}
