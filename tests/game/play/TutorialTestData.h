/*
 * Builds a throwaway data folder on disk and makes the program's shared lists read from it, so
 * tutorial code runs against known content. The members come first: they make the folder, install
 * it as the data folder and set the screen depth. The constructor body then writes files, points
 * the lists at them and finally installs the statistics. The destructor body resets the lists
 * while those members still exist. As the lists and the statistics override are global, two
 * objects of this class would disturb each other.
 */
#pragma once
// A data folder for tutorial checks: pages ("!None", "Alpha", "Pictured"
// with the art "Waves"), the display options with an open and a close sound,
// one theme, the project's font file; statistics of one player, "Ann". The
// lists it sets up are set back to the program's folders when it goes.
#include <cstdint>
#include <filesystem>
#include <string>

#include "tools/playtest/PlayTestState.h"
#include "game/rounds/CRoundSet.h"
#include "game/stats/CStats.h"
#include "game/stats/TestSeams.h"
#include "game/play/GeneralObjectList.h"
#include "game/play/Tutorial.h"
#include "images/CFontList.h"
#include "images/CFrame.h"
#include "images/CSequence.h"
#include "images/FontFace.h"
#include "tests/images/FontTestHelpers.h"
#include "images/SequenceList.h"
#include "sound/SoundList.h"
#include "tests/support/FileTestData.h"
#include "tests/support/TempFolder.h"
#include "tests/support/PlayTestReset.h"
#include "ui/SkinThemeList.h"

class TutorialTestData
{
public:
    explicit TutorialTestData(uint32_t depth) : m_depth(depth)
    {
        PrepareFrameTests();
        ClearTutorialRequests();
        // copy_file does not create missing parent folders, so "Resources" has to exist first.
        // Both calls throw on failure, which ends the construction.
        std::filesystem::create_directories(m_Dir.File("Resources"));
        std::filesystem::copy_file(ProjectDataFolder() + "/Resources/!default.ttf",
                                   m_Dir.File("Resources/!default.ttf"));
        FontFileList::Forget();
        FontFileList::Build();
        // The files hold no bytes: the display options below need the names, not playable sound.
        for (const char* name : {"!None.wav", "Close.wav", "Open.wav"})
            m_Dir.WriteText(std::string("Sounds/") + name, "");
        WritePage("!None", "");
        WritePage("Alpha", "\tText=Bricks glow when a ball is near.\r\n");
        WritePage("Pictured", "\tArt=Waves\r\n\tText=Waves carry the ball along.\r\n");
        // "Plain" has to match the name of the skin file written next, and both files must be on
        // disk before the Setup calls below.
        m_Dir.WriteText("Resources/Tutorial Display Options.Object.txt",
                        "CTutorialDisplayOptions\r\n{\r\n\tJWindow Skin Theme=Plain\r\n\tOpen Sound=Open.wav\r\n"
                        "\tClose Sound=Close.wav\r\n}\r\n");
        m_Dir.WriteText("Resources/Plain.JWindowSkin", "CJWindowClassicTheme\r\n{\r\n}\r\n");
        GetSoundList().Reload("Sounds", "Sounds", ".wav", ".ogg");
        GetSequenceList().RemoveAll();
        GetSequenceList().RegisterWithFolder("Sequences", "Resources"); // its previews are the art
        AddSequence("!None", 1, 1);
        AddSequence("Waves", 64, 32);
        AddSequence("Default Player Ship", 8, 4); // a new player's ship
        GetGeneralObjectList().Setup("General Objects", "Resources", 0);
        GetSkinThemeList().Setup("Skin Themes", "Resources", 0);
        GetTutorialList().RemoveAll();
        GetTutorialList().Setup("Tutorial", "Resources", 0);

        GetRoundSetList().ListName(kDefaultRoundSetName); // a new player's round set
        auto* player = new CPlayerStats;
        // The reset comes before the name is set, so it cannot overwrite "Ann".
        player->ResetToDefaults();
        player->m_Name = "Ann";
        m_Stats.AddPlayer(player);
        OverrideStats(&m_Stats);
    }
    ~TutorialTestData()
    {
        GetTutorialList().RemoveAll();
        GetTutorialList().Setup("Tutorial", "Resources", 0);
        GetGeneralObjectList().RemoveAll();
        GetGeneralObjectList().Setup("General Objects", "Resources", 0);
        GetSkinThemeList().RemoveAll();
        GetSkinThemeList().Setup("Skin Themes", "Resources", 0);
        GetSequenceList().RemoveAll();
        GetRoundSetList().RemoveAll();
        GetRoundSetList().Setup("Round Sets", "Resources", 0);
        // This folder is not made here, so the reload drops the three sounds.
        GetSoundList().Reload("Sounds", "No Such Folder", ".wav", ".ogg");
        FontList().RemoveAll();
        FontFileList::Forget();
        ResetPlayTestStateAndLog(); // the tutorial's log and statistics in memory
    }
    // The statistics override holds the address of m_Stats, which a copy would not share.
    TutorialTestData(const TutorialTestData&) = delete;
    TutorialTestData& operator=(const TutorialTestData&) = delete;

    void WritePage(const std::string& name, const std::string& lines)
    {
        m_Dir.WriteText("Resources/" + name + ".Tutorial.txt", "CTutorial\r\n{\r\n" + lines + "}\r\n");
    }
    // A sequence of one frame of colour bands (hot spot in the middle).
    void AddSequence(const char* name, int32_t width, int32_t height)
    {
        SequenceList& list = GetSequenceList();
        CSequence* sequence = list.GetAt(list.AddItem(DString(name)));
        auto* frame = new CFrame;
        frame->Create(width, height, 32);
        // Red grows with x and green falls with y, while blue alternates in 8-pixel squares.
        // "Waves" ends at red 40 + 3 * 63 = 229 and green 200 - 5 * 31 = 45. A channel would wrap
        // from width 73 or height 42 on.
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                frame->SetPixel(
                    x, y, CColor(uint8_t(40 + 3 * x), uint8_t(200 - 5 * y), uint8_t((x / 8 + y / 8) % 2 ? 230 : 90)));
        sequence->AddFrame(frame, false, false);
    }

    static uint32_t Page(const char* name) { return GetTutorialList().Find(name, VirtualArrayBase::kNoIndex); }
    CTutorialHistory* History() { return GetTutorialHistory(m_Stats.GetCurrentPlayer()); }

    // Members are initialised in this order: m_ScreenDepth reads m_depth, and m_Data needs the
    // path of m_Dir. They go in reverse, so the folder outlives its use as data folder.
    uint32_t m_depth;
    TempFolder m_Dir;
    ScopedDataFolder m_Data{m_Dir.Path()};
    ScopedScreenDepth m_ScreenDepth{m_depth};
    CStats m_Stats;
};
