#pragma once
// The game on the generated data with "Resources" a folder of the test's
// own: the rounds are copies (the editor saves its round when it closes),
// every other entry links to the generated one; the game's mark is left out.
#include <filesystem>
#include <initializer_list>
#include <string>

#include "foundation/File.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "game/play/CParticleGeneratorInfo.h"
#include "game/play/CPowerUpBase.h"
#include "game/rounds/CBackgroundDefinition.h"
#include "game/play/Tutorial.h"
#include "images/SequenceList.h"
#include "tests/support/GameOnDataTest.h"

class EditorOnDataTest : public GameOnDataTest
{
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        GameOnDataTest::SetUp();
        // A data folder of a designer's own: without the game's mark the
        // editor saves its rounds and sheets.
        fs::remove(folder_.File("Data") + "/" + kGameDataMarkFile);
        const fs::path resources = folder_.File("Data") + "/Resources";
        fs::remove(resources);
        fs::create_directory(resources);
        for (const auto& entry : fs::directory_iterator(fs::path(PELLORIN_GAME_DATA_DIR) / "Resources"))
        {
            const fs::path target = resources / entry.path().filename();
            if (entry.path().filename().string().find(".Pellorin") != std::string::npos)
                fs::copy_file(entry.path(), target);
            else
                fs::create_symlink(entry.path(), target);
        }
    }

    // After GameOnDataTest::TearDown the game's lists read a folder that is
    // gone: this program's other tests expect them never set up.
    static void ForgetTheDataLists()
    {
        for (VirtualArrayBase* list : std::initializer_list<VirtualArrayBase*>{
                 &GetStyleSheetList(), &GetBackgroundList(), &GetPowerUpList(), &GetTutorialList(),
                 &GetParticleGeneratorList(), &GetSequenceList()})
        {
            list->GetCount();
            list->RemoveAll();
        }
    }
};
