/*
 * Builds a small data folder on disk, points the game's global lists at it and takes them down
 * again, so that a round test runs on known files. The constructor writes the files first and sets
 * the lists up afterwards, and both happen before a derived class's SetUp runs. Derived tests then
 * add files with the Write helpers and make bricks with NewBrick and AddBrick, which look style
 * sheets up by name. The lists are global and outlive a test, so the destructor has to empty what
 * the constructor filled.
 */
#pragma once
// A data folder for the round data: animations of one and two frames and
// the lists the rounds read, set up on the folder and emptied afterwards.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "foundation/SettingsFile.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "game/play/CParticleGeneratorInfo.h"
#include "tools/playtest/PlayTestState.h"
#include "game/play/Tutorial.h"
#include "game/play/CPowerUpBase.h"
#include "game/rounds/CBackgroundDefinition.h"
#include "game/rounds/CBrickLayout.h"
#include "sound/SoundList.h"
#include "images/CFrame.h"
#include "images/CTGAFileIO.h"
#include "tests/images/FrameTestHelpers.h"
#include "images/SequenceList.h"
#include "objects/CArrayProperty.h"
#include "tests/support/FileTestData.h"
#include "tests/support/TempFolder.h"

class RoundsTest : public ::testing::Test
{
protected:
    RoundsTest()
    {
        // The game's settings (the detail level a round reads and saves) go
        // to the folder, never to the working folder.
        SettingsFile::SetFileAndSection(m_Dir.File("Config.INI").c_str(), "Options");
        PrepareFrameTests();
        WriteSequence("!None", 1);
        WriteSequence("Still", 1);
        WriteSequence("Waves", 2);
        // The sound files are empty because these tests need only their names in the list.
        for (const char* name : {"!None.wav", "Pop Brick.wav"})
            m_Dir.WriteText(std::string("Sounds/") + name, "");
        m_Dir.WriteText("Resources/!None.Tutorial.txt", "");
        m_Dir.WriteText("Resources/Power Ups/!None.PowerUp", "CPowerUpBase\r\n{\r\n}\r\n");
        m_Dir.WriteText("Resources/!None.PGen", "CParticleGeneratorInfo\r\n{\r\n}\r\n");
        // Each sheet names the sequence "Still", which was written above. The sequence list is set
        // up before the style sheet list below, so that the name can be found when a sheet is
        // read.
        for (const char* sheet : {"!None", "Red", "Blue"})
            m_Dir.WriteText(std::string("Resources/Brick Style Sheets/Play/") + sheet + ".BrickStyleSheet",
                            "CBrickStyleSheetNormal\r\n{\r\n\tPrimary Sequence=Still\r\n}\r\n");
        GetSoundList().Reload("Sounds", "Sounds", ".wav", ".ogg");
        GetSequenceList().Setup("Sequences", "Resources", 0);
        GetParticleGeneratorList().Setup("Particle Generators", "Resources", 0);
        GetTutorialList().Setup("Tutorial", "Resources", 0);
        GetPowerUpList().Setup("PowerUp", "Resources/Power Ups", 0);
        GetStyleSheetList().Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);
        GetBackgroundList().Setup("Background Definition", "Resources", 0);
        GetRoundList().Setup("Rounds", "Resources", 0);
    }
    // The rounds go first, because their bricks refer to style sheets by index and those indices
    // mean nothing once the sheet list is empty. The members m_Data and m_Dir are destroyed after
    // this body, so the folder still exists while it runs.
    ~RoundsTest() override
    {
        GetRoundList().RemoveAll();
        GetRoundList().Setup("Rounds", "Resources", 0);
        GetStyleSheetList().RemoveAll();
        GetStyleSheetList().Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);
        GetPowerUpList().RemoveAll();
        GetPowerUpList().Setup("PowerUp", "Resources/Power Ups", 0);
        GetParticleGeneratorList().RemoveAll();
        GetParticleGeneratorList().Setup("Particle Generators", "Resources", 0);
        // A folder that does not exist leaves the sound list without entries.
        GetSoundList().Reload("Sounds", "No Such Folder", ".wav", ".ogg");
        GetBackgroundList().RemoveAll();
        GetBackgroundList().Setup("Background Definition", "Resources", 0);
        GetSequenceList().RemoveAll();
        GetSequenceList().Setup("Sequences", "Resources", 0);
        SettingsFile::SetFileAndSection(".\\Config.INI", "Options");
    }

    // Writes the frames as 0000.TGA, 0001.TGA and so on in a folder named with a leading dash. The
    // name is "000" and the number, so it keeps four digits for at most ten frames. A failed
    // ASSERT leaves only this function; the constructor that called it goes on.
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

    // The closing brace follows the lines directly, so a non-empty text has to end in a line
    // break. This writes only the file and adds nothing to the list by itself.
    void WriteBackground(const std::string& name, const std::string& lines)
    {
        m_Dir.WriteText("Resources/" + name + ".Background", "CBackgroundDefinition\r\n{\r\n" + lines + "}\r\n");
    }

    // Gives null for a name that is not listed, so that a test can check for absence without
    // handling kNoIndex.
    static CBackgroundDefinition* Background(const char* name)
    {
        BackgroundDefinitionList& list = GetBackgroundList();
        const uint32_t index = list.Find(name, VirtualArrayBase::kNoIndex);
        return index == VirtualArrayBase::kNoIndex ? nullptr : list.GetAt(index);
    }

    void WriteRound(const std::string& name, const std::string& lines)
    {
        m_Dir.WriteText("Resources/" + name + ".Pellorin", "CBrickLayout\r\n{\r\n" + lines + "}\r\n");
    }
    // The list is set up one folder above "Play", so an item's name includes that folder: "Red" is
    // looked up as "Play/Red". An unknown name gives kNoIndex.
    static uint32_t SheetIndex(const char* name)
    {
        return GetStyleSheetList().Find((std::string("Play/") + name).c_str(), VirtualArrayBase::kNoIndex);
    }
    // A brick of class T at the sheet, named, its sprite's top-left at (x, y).
    template <class T>
    static T* NewBrick(const char* sheet, const char* name, float x, float y)
    {
        auto* brick = new T();
        brick->m_StyleSheetIndex = SheetIndex(sheet);
        brick->m_Name = name;
        brick->m_BrickPosition = {x, y};
        return brick;
    }
    // Inserting at the current count puts the brick at the end, so bricks keep the order in which
    // a test adds them.
    static void AddBrick(CBrickLayout& layout, CBrickBase* brick) { layout.InsertBrick(layout.GetBrickCount(), brick); }

    TempFolder m_Dir;
    // Declared after the folder it points to, so it is destroyed first and the data path is given
    // up before the folder goes.
    ScopedDataFolder m_Data{m_Dir.Path()};
};
