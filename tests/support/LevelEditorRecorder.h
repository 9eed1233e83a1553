#pragma once
// Counts the level editor's opens. Play asks through its hooks
// (game/play/LevelEditorHooks.h): the recorder answers in the editors' place
// and the editor stays shut. The game object opens the real editor itself:
// reading the count counts an open one and shuts it, with the tutorial page
// its first open shows over the screen, so the next open starts from the
// screen a recorded one leaves. The editors' hooks come back, and an editor
// left open shuts, as the recorder goes.
#include <cstdint>

#include "editors/CLevelEditor.h"
#include "game/play/CTutorialPageWindow.h"
#include "game/play/LevelEditorHooks.h"
#include "tests/support/TutorialRecorder.h"

class LevelEditorRecorder
{
public:
    LevelEditorRecorder() : saved_(LevelEditor_GetHooks())
    {
        Count() = 0;
        LevelEditorHooks counting = saved_;
        counting.create = [] { ++Count(); };
        LevelEditor_SetHooks(counting);
    }
    ~LevelEditorRecorder()
    {
        Shut();
        LevelEditor_SetHooks(saved_);
    }
    LevelEditorRecorder(const LevelEditorRecorder&) = delete;
    LevelEditorRecorder& operator=(const LevelEditorRecorder&) = delete;

    static uint32_t Opens()
    {
        if (CLevelEditor::Get())
        {
            ++Count();
            Shut();
        }
        return Count();
    }

private:
    static void Shut()
    {
        CLevelEditor* editor = CLevelEditor::Get();
        if (!editor)
            return;
        CJWindow* screen = editor->GetParent();
        LevelEditor_ClearSelection();
        for (CTutorialPageWindow* page : TutorialPageWindowsIn(screen))
            page->Close();
    }

    static uint32_t& Count()
    {
        static uint32_t s_opens = 0;
        return s_opens;
    }

    LevelEditorHooks saved_;
};
