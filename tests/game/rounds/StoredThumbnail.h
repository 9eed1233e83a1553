#pragma once
// A round's stored thumbnail as the game writes it: a picture of the
// thumbnail's size in one colour, as a JPEG block at quality 80.
#include <gtest/gtest.h>

#include "foundation/CFile.h"
#include "foundation/CFileBuf.h"
#include "foundation/Color.h"
#include "game/rounds/CBrickLayout.h"
#include "images/CFrame.h"
#include "images/JpegIO.h"

inline void StoreThumbnailOfColour(CBrickLayout& round, const CColor& colour)
{
    CFrame made;
    made.Create(CBrickLayout::kThumbnailWidth, CBrickLayout::kThumbnailHeight, 24);
    made.Fill(colour);
    CFile memory;
    memory.AttachStream(new CFileBuf(), kFileRead | kFileWrite);
    ASSERT_TRUE(WriteFrameAsJpeg(made, memory, 80));
    round.m_CompressedThumbnailSize = memory.Tell();
    round.m_CompressedThumbnail = memory.DetachData();
}
