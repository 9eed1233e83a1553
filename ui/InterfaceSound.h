#pragma once
// Interface sounds: a CPlaySoundMessage with the sound's name broadcast to
// the message listeners, which the game base plays.
void JWindow_PlaySound(const char* name);
// "Player Error.wav", for refused input.
void JWindow_PlayErrorSound();
