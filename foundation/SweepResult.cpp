/*
 * Re-expresses a contact for the other body; both negations must come before the contact shift.
 */
#include "foundation/SweepResult.h"

void SweepResult::Reverse()
{
    normal.Negate();
    offset.Negate();
    contact.x = contact.x + normal.x + offset.x;
    contact.y = contact.y + normal.y + offset.y;
}
