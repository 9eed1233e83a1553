#pragma once
// A designer's own copy of one of the game's style sheets. The game's sheets
// are shared by its rounds and never written; "p" on a brick of such a sheet
// in a round of the designer's own asks whether the copy is for that brick
// alone or for every brick of the set using the sheet, then names it in a
// Save-As dialog placed in the designer's folder ("./Rounds/Brick Style
// Sheets/", under the game sheet's own sub-folder so that it keeps its
// background). The copy is listed, saved, the bricks are pointed at it, the
// rounds' files saved, and the polygon tool opens on it.
#include <cstdint>

#include "foundation/DString.h"

class CBrickBase;
class CLevelEditor;

enum class SheetCopyScope
{
    kThisBrick,
    kEveryBrickOfTheSet,
};

// Opens the question for the editor's sole selected brick; false (nothing
// shown) when the brick's sheet is not the game's or the round can not be
// changed.
bool OwnSheetCopy_Offer(CLevelEditor* editor);

// Makes the copy of brick's sheet as the designer's item named name (a path
// below the list's designer folder, without extension) and points the bricks
// of scope at it; the rounds' files are saved. The new sheet's index;
// VirtualArrayBase::kNoIndex when it was not made (told in a box).
uint32_t OwnSheetCopy_Make(CLevelEditor* editor, CBrickBase* brick, const DString& name, SheetCopyScope scope);
