#pragma once
// Recycled memory of the readers: 100000-byte scratch blocks for the split
// reads and decoder state blocks for the Ogg reader. Blocks are taken and
// given back, never freed before exit, so the music refill allocates
// nothing once the pools have grown. Safe from any thread.
#include <cstddef>

void* SoundScratchPool_Take();
void SoundScratchPool_Give(void* block);
void* OggDecoderPool_Take();
void OggDecoderPool_Give(void* block);
