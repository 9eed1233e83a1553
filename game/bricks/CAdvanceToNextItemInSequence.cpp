/*
 * Sends an advance message to every brick the reference matches on the playfield, and reports
 * through the context whether at least one of them handled it. Without a playfield it does
 * nothing.
 */
#include "game/bricks/CAdvanceToNextItemInSequence.h"

#include <vector>

#include "game/bricks/CBrickBase.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/Playfield.h"
#include "objects/CEmbeddedObjectProperty.h"

IMPLEMENT_CLASS(CAdvanceToNextItemInSequence, CAction, 1.0f, &CAdvanceToNextItemInSequence::RegisterProperties);

void CAdvanceToNextItemInSequence::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(
        new CEmbeddedObjectProperty("Brick With Sequence", Member(&CAdvanceToNextItemInSequence::m_BrickWithSequence),
                                    CScriptReferenceToTarget::SGetClassInfo(), CPropertyDescriptor::kEditorEditable));
}

CAdvanceToNextItemInSequence::CAdvanceToNextItemInSequence()
{
    ConstructOwnPropertyValues();
}

CAdvanceToNextItemInSequence::~CAdvanceToNextItemInSequence()
{
    DestructOwnPropertyValues();
}

void CAdvanceToNextItemInSequence::DoExecute(ActionContext* context)
{
    CPlayfield* field = GetPlayfield();
    if (!field)
        return;
    // Collected first: a sequence's new step may change the brick list.
    std::vector<PlayBrick*> bricks;
    field->FindBricksByReference(&m_BrickWithSequence, &bricks);
    for (PlayBrick* brick : bricks)
    {
        // A fresh message for each brick, so that one brick's handled mark cannot be read as the
        // next one's. The context flag is only raised here, so a later brick that ignores the
        // message does not clear it.
        CMessage advance(MessageType_AdvanceToNextItemInSequence());
        GetBrickOf(brick)->OnMessage(&advance);
        if (advance.IsHandled())
            context->handled = true;
    }
}
