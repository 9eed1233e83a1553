/*
 * Gives round set tests their files, global lists and statistics, and puts the global state back
 * afterwards. SetUp writes the rounds first, then builds and saves the standard set, and only then
 * loads the set list, since each stage reads what the one before left.
 */
#pragma once
// The round data of RoundsTest with round sets: rounds "Template" and "One",
// the standard set (separate files) of both, the working folder in the data
// folder and the run's statistics a guest's.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/game/rounds/RoundsFixture.h"
#include "game/rounds/CRoundSet.h"
#include "game/rounds/TestSeams.h"
#include "game/stats/CStats.h"
#include "game/stats/TestSeams.h"
#include "tests/objects/MemoryObjectFile.h"

class RoundSetTest : public RoundsTest
{
protected:
    void SetUp() override
    {
        // The working folder belongs to the whole process, so the old one is kept for TearDown.
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(m_Dir.Path());
        WriteSequence("Default Player Ship", 1);
        GetSequenceList().Setup("Sequences", "Resources", 0);
        WriteRound("Template", "\tAuthor=Ann\r\n");
        WriteRound("One", "\tNote 1=Just a round\r\n");
        CRoundSetSeparateFiles standard;
        standard.ResetToDefaults();
        standard.m_DisplayName = kDefaultRoundSetName;
        standard.InsertRound(0, nullptr);
        standard.InsertRound(1, nullptr);
        MemoryObjectFile text;
        standard.WriteAscii(&text, true);
        std::string bytes = text.Bytes();
        // Both inserted rounds carry the name "Template". Replacing the last occurrence turns the
        // second into "One". If the name were absent, replace would throw.
        bytes.replace(bytes.rfind("Template"), 8, "One");
        m_Dir.WriteText("Resources/Pellorin Umbervaults Standard.PellorinUV", bytes);
        SetUpSetList();
        RoundSet_ForgetPlainTextAnswer();
        stats_.Load();
        // Only a pointer is handed over, so TearDown has to withdraw it before stats_ is
        // destroyed.
        OverrideStats(&stats_);
    }
    void TearDown() override
    {
        OverrideStats(nullptr);
        GetRoundSetList().RemoveAll();
        GetRoundSetList().Setup("Round Sets", "Resources", 0);
        std::filesystem::current_path(previous_);
    }
    static void SetUpSetList()
    {
        GetRoundSetList().RemoveAll();
        GetRoundSetList().Setup("Round Sets", "Resources", 0);
    }
    static uint32_t IndexOf(const char* name) { return GetRoundSetList().Find(name, VirtualArrayBase::kNoIndex); }
    std::string Bytes(const std::string& name) const { return TempFolder::ReadFile(m_Dir.File(name)); }

    CStats stats_;
    std::filesystem::path previous_;
};
