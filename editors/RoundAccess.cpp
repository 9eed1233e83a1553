#include "editors/RoundAccess.h"

#include "foundation/DString.h"
#include "foundation/LocalizedText.h"
#include "game/stats/CStats.h"
#include "ui/CJWindow.h"

namespace
{
// Worded as New Game Options words a locked starting group.
const LocalizedText s_lockedTitle("Round not enabled yet", "Title of the editor's locked round message");
const LocalizedText s_lockedText("You cannot edit that round because you have not progressed that far in the game.  "
                                 "Complete round %d[Round] to open round %d[Next] to the editor.",
                                 "Text of the editor's locked round message");
} // namespace

bool RoundAccess_MayEdit(uint32_t index)
{
    // Asking makes no record: a set only chosen to edit adds nothing to the
    // file, and opens what a record of a set not played yet opens.
    const CPlayerStats* player = GetStats().GetCurrentPlayer();
    const CPlayerStatsForRoundSet* progress =
        player ? player->FindStatsForRoundSet(CPlayerStats::kSelectedRoundSet) : nullptr;
    return index == 0 || (progress ? progress->IsRoundOpen(index) : CPlayerStatsForRoundSet().IsRoundOpen(index));
}

bool RoundAccess_CheckOrSay(CJWindow* window, uint32_t index)
{
    if (RoundAccess_MayEdit(index))
        return true;
    if (window)
    {
        DString text(s_lockedText.GetText());
        text.ReplaceAllWithInt("%d[Round]", int(index));
        text.ReplaceAllWithInt("%d[Next]", int(index + 1));
        window->OpenModalMessageBox(s_lockedTitle.GetText(), text);
    }
    return false;
}
