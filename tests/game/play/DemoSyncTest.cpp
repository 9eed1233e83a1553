/*
 * Writes a sprite and its behaviour to a sync file, then reads the file back against the same
 * sprite. Only a value that differs from the file may set the desync flag.
 */
#include <gtest/gtest.h>

#include "tests/game/play/PlayTestHelpers.h"
#include "foundation/CFile.h"
#include "foundation/FileFlags.h"
#include "game/play/CAnimatedEffectAI.h"
#include "game/play/DemoSync.h"
#include "game/play/TestSeams.h"
#include "tests/support/TempFolder.h"

TEST(DemoSyncTest, ASpriteReadsBackWhatItWroteAndADifferenceSetsTheFlag)
{
    TempFolder folder;
    const std::string path = folder.File("sync.dat");
    CSprite sprite;
    sprite.AddAI(new CAnimatedEffectAI(0.5f));
    sprite.SetPosition({12.5f, -3.0f});
    sprite.m_Velocity = {1.0f, 2.0f};
    sprite.m_Lifetime = 9;

    // Without a file nothing happens.
    DemoSync_ClearDesync();
    sprite.SyncWithDemoStream();
    EXPECT_FALSE(DemoSync_IsDesynced());

    CFile out;
    ASSERT_TRUE(out.Open(path.c_str(), kFileWrite | kFileCreate | kFileNameAsIs));
    DemoSync_SetFile(&out, true);
    sprite.SyncWithDemoStream();
    // The file is detached before it is closed, so the sync code is not left with a closed file.
    DemoSync_SetFile(nullptr, false);
    ASSERT_TRUE(out.Close());
    // 17 words of the sprite, one of the behaviour.
    EXPECT_EQ(TempFolder::ReadFile(path).size(), 18u * 4u);

    // The unchanged pass must come first, because the altered rate is not put back.
    for (bool change : {false, true})
    {
        CFile in;
        ASSERT_TRUE(in.Open(path.c_str(), kFileRead | kFileNameAsIs));
        if (change)
            static_cast<CAnimatedEffectAI*>(sprite.m_AI)->m_Rate = 0.25f;
        // Cleared before each pass, so that the flag tells of this pass alone.
        DemoSync_ClearDesync();
        DemoSync_SetFile(&in, false);
        sprite.SyncWithDemoStream();
        DemoSync_SetFile(nullptr, false);
        EXPECT_EQ(DemoSync_IsDesynced(), change);
    }
    DemoSync_ClearDesync();
}
