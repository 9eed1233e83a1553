#pragma once
// The game on the generated data with "Resources" a folder of the test's
// own: its folders and object files are copies (the editor saves what it
// edits), its pictures link to the generated ones; the game's mark is left
// out.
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
        CopyObjectsLinkPictures(fs::path(PELLORIN_GAME_DATA_DIR) / "Resources", resources);
    }

    // The folders are the test's own and so is every file an editor may
    // write (any object file: a power-up's window saves its power-up); only
    // the pictures link to the generated ones, which no test may change.
    static void CopyObjectsLinkPictures(const std::filesystem::path& from, const std::filesystem::path& to)
    {
        namespace fs = std::filesystem;
        for (const auto& entry : fs::directory_iterator(from))
        {
            const fs::path target = to / entry.path().filename();
            if (entry.is_directory())
            {
                fs::create_directory(target);
                CopyObjectsLinkPictures(entry.path(), target);
            }
            else if (entry.path().extension() == ".TGA")
                fs::create_symlink(entry.path(), target);
            else
                fs::copy_file(entry.path(), target);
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
