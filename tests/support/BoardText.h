#pragma once
// What a message board shows, as text a test can compare.
#include <string>

#include "game/play/CMegOVision.h"

// The board's lines joined by single spaces, which gives back a text the
// board wrapped at its spaces.
inline std::string BoardText(const CMegOVision& board)
{
    std::string text;
    for (uint32_t i = 0; i < board.GetLineCount(); ++i)
    {
        if (i)
            text += ' ';
        text += board.GetLine(i).CStr();
    }
    return text;
}

inline bool BoardSays(const CMegOVision& board, const std::string& text)
{
    return BoardText(board).find(text) != std::string::npos;
}
