#pragma once
// Counts play's calls to open the level editor and to clear its selection
// in place of the editors' functions, and puts those back as it goes.
#include <cstdint>

#include "game/play/LevelEditorHooks.h"

class LevelEditorRecorder
{
public:
    LevelEditorRecorder() : saved_(LevelEditor_Hooks())
    {
        Opens() = 0;
        Clears() = 0;
        LevelEditor_Hooks().create = [] { ++Opens(); };
        LevelEditor_Hooks().clearSelection = [] { ++Clears(); };
    }
    ~LevelEditorRecorder() { LevelEditor_Hooks() = saved_; }
    LevelEditorRecorder(const LevelEditorRecorder&) = delete;
    LevelEditorRecorder& operator=(const LevelEditorRecorder&) = delete;

    static uint32_t& Opens()
    {
        static uint32_t s_opens = 0;
        return s_opens;
    }
    static uint32_t& Clears()
    {
        static uint32_t s_clears = 0;
        return s_clears;
    }

private:
    LevelEditorHooks saved_;
};
