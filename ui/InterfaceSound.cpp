/*
 * Wraps a sound's name in a message on the stack and broadcasts it to listeners.
 */
#include "ui/InterfaceSound.h"

#include "objects/CoreMessages.h"
#include "objects/MessageListener.h"

void JWindow_PlaySound(const char* name)
{
    CPlaySoundMessage sound{DString(name)};
    MessageListenerList_Get().Broadcast(sound);
}

void JWindow_PlayErrorSound()
{
    JWindow_PlaySound("Player Error.wav");
}
