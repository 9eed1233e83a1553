// The interface trace: lines appended to the file PELLORIN_UI_TRACE names,
// each on disk as soon as it is written, and every line handed to the
// listener whether or not the variable is set.
#include "shell/UiTrace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Process.h"
#include "platform/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"
#include "shell/TestSeams.h"

namespace
{
std::string Read(const std::string& path)
{
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

void Collect(const char* line, void* context)
{
    static_cast<std::vector<std::string>*>(context)->emplace_back(line);
}

class UiTraceTest : public ::testing::Test
{
protected:
    void SetUp() override { UiTrace_SetListener(&Collect, &lines_); }
    void TearDown() override { UiTrace_SetListener(nullptr, nullptr); }

    std::vector<std::string> lines_;
    TempFolder folder_;
    ScopedEnvironment environment_;
};

TEST_F(UiTraceTest, WithoutTheVariableNothingIsWrittenButTheListenerHearsEachLine)
{
    environment_.Set("PELLORIN_UI_TRACE", nullptr);
    UiTrace_Write("Tutorial: Editor");
    EXPECT_EQ(lines_, std::vector<std::string>{"Tutorial: Editor"});
    EXPECT_TRUE(std::filesystem::is_empty(folder_.Path()));
}

TEST_F(UiTraceTest, EachLineIsAppendedInOrderAndReadableAtOnce)
{
    const std::string file = folder_.File("trace.txt");
    environment_.Set("PELLORIN_UI_TRACE", file.c_str());
    UiTrace_Write("Tutorial: Editor");
    EXPECT_EQ(Read(file), "Tutorial: Editor\n");
    UiTrace_Write("Tutorial: Starfish");
    EXPECT_EQ(Read(file), "Tutorial: Editor\nTutorial: Starfish\n");
    EXPECT_EQ(lines_, (std::vector<std::string>{"Tutorial: Editor", "Tutorial: Starfish"}));

    // The variable is read at each line: unset, the file stays as it was.
    environment_.Set("PELLORIN_UI_TRACE", "");
    UiTrace_Write("Tutorial: Editor");
    EXPECT_EQ(Read(file), "Tutorial: Editor\nTutorial: Starfish\n");
    EXPECT_EQ(lines_.size(), 3u);
}

TEST_F(UiTraceTest, ARelativeNameLiesInTheProgramsFolder)
{
    std::string program;
    ASSERT_TRUE(Process_GetProgramFolder(program));
    const std::string name = "ui-trace-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                             "-" + std::filesystem::path(folder_.Path()).filename().string() + ".txt";
    environment_.Set("PELLORIN_UI_TRACE", name.c_str());
    UiTrace_Write("Tutorial: Editor");
    EXPECT_EQ(Read(program + name), "Tutorial: Editor\n");
    std::filesystem::remove(program + name);
}
} // namespace
