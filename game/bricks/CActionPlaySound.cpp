/*
 * Plays one sound from the shared sound list each time the action executes; the choice is stored
 * as an index into the list that the property offers.
 */
#include "game/bricks/CActionPlaySound.h"

#include "objects/CListItemProperty.h"
#include "sound/SoundList.h"

IMPLEMENT_CLASS(CActionPlaySound, CAction, 1.0f, &CActionPlaySound::RegisterProperties);

void CActionPlaySound::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CListItemProperty("Sound", Member(&CActionPlaySound::m_Sound), &GetSoundList(), kEditable,
                                           nullptr, {}, false));
}

CActionPlaySound::CActionPlaySound()
{
    ConstructOwnPropertyValues();
}

CActionPlaySound::~CActionPlaySound()
{
    DestructOwnPropertyValues();
}

// Leaves the context alone, so playing a sound does not count as handled.
void CActionPlaySound::DoExecute(ActionContext*)
{
    GetSoundList().PlayById(m_Sound); // an index past the list plays nothing
}
