// What the level editor draws over the playfield and its windows, as a still
// state: an editor frame drawn from the same state as the last one shown is
// not drawn again. The playfield's sprites, the windows' own parts and the
// pointer are mixed by their owners.
#include "editors/CLevelEditor.h"

#include <algorithm>

#include "editors/CLevelEditorStatusWindow.h"
#include "foundation/StillHash.h"
#include "game/play/CSprite.h"
#include "game/rounds/CBrickLayout.h"

bool CLevelEditor::MixOwnStillState(uint64_t& hash)
{
    // An animated overlay drew the last frame: the next one differs. (The
    // background's creatures step with the updates; the game follows where
    // they draw.)
    const uint64_t moving = StillHash_GetMovingDraws();
    const bool moved = moving != m_movingDrawsSeen;
    m_movingDrawsSeen = moving;
    // Waiting work changes the picture at a later update, unasked: a brick
    // typed off the playfield, a box to open once the buttons are up.
    if (moved || m_pressing || m_editedBrick || m_cannotModifyPending || m_notLaidText.IsNotEmpty())
        return false;
    StillHash_Mix(hash, m_edits);
    StillHash_Mix(hash, m_selection.GetChangeCount());
    StillHash_Mix(hash, m_primary);
    // A pulled band's place is a mark (AddBandMarks), not state.
    StillHash_Mix(hash, PullsBand());
    StillHash_Mix(hash, m_writable);
    StillHash_Mix(hash, m_roundIndex);
    StillHash_Mix(hash, m_pickListener.Get() ? m_pickListener.Get()->GetWindowId() : 0);
    StillHash_Mix(hash, m_backgroundShown);
    if (m_round)
    {
        StillHash_Mix(hash, m_round->m_ShowCaptureRect);
        if (m_round->m_ShowCaptureRect)
            StillHash_Mix(hash, m_round->GetCaptureRect());
    }
    for (CSprite* sprite : m_backgroundBricks)
        if (!sprite->MixStillState(hash))
            return false;
    // The tool window when it stands outside the tree (the polygon tool):
    // the editor draws it, so its state is the editor's.
    CJWindow* tool = m_toolWindow.Get();
    StillHash_Mix(hash, tool ? tool->GetWindowId() : 0);
    return !tool || tool->GetParent() || tool->MixStillState(hash);
}

void CLevelEditor::AddBandMarks(std::vector<StillMark>& marks) const
{
    if (!PullsBand())
        return;
    // The outline's lines lie on the corners' rows and columns, or one
    // inside them; a pixel more either side is room enough.
    const int32_t left = std::min(m_band1x, m_band2x) - 2;
    const int32_t right = std::max(m_band1x, m_band2x) + 2;
    const int32_t top = std::min(m_band1y, m_band2y) - 2;
    const int32_t bottom = std::max(m_band1y, m_band2y) + 2;
    marks.push_back({{left, top, left + 4, bottom}, true});
    marks.push_back({{right - 4, top, right, bottom}, true});
    marks.push_back({{left, top, right, top + 4}, true});
    marks.push_back({{left, bottom - 4, right, bottom}, true});
}
