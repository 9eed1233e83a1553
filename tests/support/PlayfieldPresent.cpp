/*
 * Draws one playfield picture off screen and presents it: the copy to the screen runs between lock
 * and unlock, and the buffer advances even when presenting fails.
 */
#include "tests/support/PlayfieldPresent.h"

#include "blit/BlitTypeRegistration.h"
#include "game/play/Playfield.h"
#include "images/CDirtyRectFrame.h"
#include "shell/ScreenFrame.h"

bool Playfield_DrawAndPresent(CPlayfield& field, CDirtyRectFrame& draw)
{
    CScreenFrame& screen = GetScreenFrame();
    draw.Clear();
    field.Draw(&draw);
    field.DrawOverlays(&draw);
    screen.LockSurface();
    draw.CopyDirtyToScreen(&screen, GetNormalBlitType());
    screen.UnlockSurface();
    const bool presented = screen.Present();
    draw.AdvanceBuffer();
    return presented;
}
