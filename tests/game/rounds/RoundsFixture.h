#pragma once
// A data folder for the round data: animations of one and two frames and
// the lists the rounds read, set up on the folder and emptied afterwards.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "game/rounds/CBackgroundDefinition.h"
#include "images/CFrame.h"
#include "images/CTGAFileIO.h"
#include "images/FrameTestHelpers.h"
#include "images/SequenceList.h"
#include "support/FileTestData.h"
#include "support/TempFolder.h"

class RoundsTest : public ::testing::Test
{
protected:
    RoundsTest()
    {
        PrepareFrameTests();
        WriteSequence("!None", 1);
        WriteSequence("Still", 1);
        WriteSequence("Waves", 2);
        GetSequenceList().Setup("Sequences", "Resources", 0);
    }
    ~RoundsTest() override
    {
        GetBackgroundList().RemoveAll();
        GetBackgroundList().Setup("Background Definition", "Resources", 0);
        GetSequenceList().RemoveAll();
        GetSequenceList().Setup("Sequences", "Resources", 0);
    }

    void WriteSequence(const char* name, int frames)
    {
        const std::string folder = std::string("Resources/-") + name;
        std::filesystem::create_directories(m_Dir.File(folder));
        for (int i = 0; i < frames; ++i)
        {
            CFrame frame;
            frame.Create(8, 4, 32);
            MakePattern32(frame, 8, 4);
            CTGAFileIO tga;
            const std::string file = folder + "/000" + std::to_string(i) + ".TGA";
            ASSERT_TRUE(tga.WriteFrame(&frame, m_Dir.File(file).c_str(), 0));
        }
    }

    void WriteBackground(const std::string& name, const std::string& lines)
    {
        m_Dir.WriteText("Resources/" + name + ".Background", "CBackgroundDefinition\r\n{\r\n" + lines + "}\r\n");
    }

    static CBackgroundDefinition* Background(const char* name)
    {
        BackgroundDefinitionList& list = GetBackgroundList();
        const uint32_t index = list.Find(name, VirtualArrayBase::kNoIndex);
        return index == VirtualArrayBase::kNoIndex ? nullptr : list.GetAt(index);
    }

    TempFolder m_Dir;
    ScopedDataFolder m_Data{m_Dir.Path()};
};
