// Commercials over a data folder of their own: the demo-file list and the
// "Commercial" list, the clips handed to the demo recorder, and the lines
// given to the game's text box as the time passes.
#include "game/frontend/CCommercial.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/FileEnumeration.h"
#include "game/frontend/CCommercialLine.h"
#include "images/CFrame.h"
#include "tests/images/FontTestHelpers.h"
#include "images/TimedTextBox.h"
#include "objects/ShuffledFileList.h"
#include "sound/CDemoRecorder.h"
#include "tests/support/ObjectRoundTrip.h"
#include "images/TestSeams.h"

namespace
{
struct TextBoxCall
{
    std::string text;
    float seconds;
    int32_t centreY;
    int update;
};
std::vector<TextBoxCall> s_textBoxCalls;
int s_update = 0;

void RecordTextBox(const DString& text, float seconds, int32_t centreY)
{
    s_textBoxCalls.push_back({text.CStr(), seconds, centreY, s_update});
}

// A commercial's object file: its clips, then its lines (each given as its
// property lines).
std::string CommercialText(const std::vector<std::string>& clips, const std::vector<std::string>& lines)
{
    std::string text = "CCommercial\r\n{\r\n\tDemo Clips=Array\r\n\t{\r\n";
    text += "\t\tItem Count=" + std::to_string(clips.size()) + "\r\n";
    for (const std::string& clip : clips)
        text += "\t\tDemo Clip=" + clip + "\r\n";
    text += "\t}\r\n\tLines=Array\r\n\t{\r\n";
    text += "\t\tItem Count=" + std::to_string(lines.size()) + "\r\n";
    for (const std::string& line : lines)
        text += "\t\tLine=CCommercialLine\r\n\t\t{\r\n" + line + "\t\t}\r\n";
    return text + "\t}\r\n}\r\n";
}

class CommercialTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        data_.WriteFont("Fonts/Big White", "CFont", "\tPoint Size=20\r\n");
        data_.List();
        GetDemoRecorder().Reset();
        s_textBoxCalls.clear();
        s_update = 0;
        previousObserver_ = TimedTextBox_SetShowObserver(&RecordTextBox);
    }
    void TearDown() override
    {
        TimedTextBox_SetShowObserver(previousObserver_);
        GetDefaultTextStyle()->Show(DString(), 0.0f, -1); // nothing left shown
        GetCommercialList().RemoveAll();
        FileSearchSpec none;
        none.SetFolderAndExtension("No Such Folder/", "Demo");
        GetDemoFileList().Fill(none, ShuffledFileList::kInOrder, nullptr, 0);
        GetDemoRecorder().Reset();
    }

    void Write(const std::string& path, const std::string& text) { data_.Dir().WriteText(path, text); }
    void Remove(const std::string& path) { std::filesystem::remove(data_.Dir().File(path)); }
    // The commercial of that name after the start-up's loading.
    CCommercial* Load(const char* name)
    {
        LoadCommercialsAndDemos();
        VirtualArrayOf<CCommercial>& list = GetCommercialList();
        const uint32_t index = list.Find(name, VirtualArrayBase::kNoIndex);
        return index == VirtualArrayBase::kNoIndex ? nullptr : list.GetAt(index);
    }

    ScopedFontFolder data_;
    TimedTextBoxShowObserver previousObserver_ = nullptr;
    CFrame frame_;
};

TEST_F(CommercialTest, StartUpListsTheDemoFilesAndTheCommercials)
{
    Write("Resources/Attract 01.Demo", "clip");
    Write("Resources/Notes.txt", "not a clip");
    Write("Demo.Demo", "outside Resources");
    Write("Resources/Attract.Commercial", CommercialText({"Attract 01.Demo"}, {}));
    CCommercial* commercial = Load("Attract");
    ASSERT_NE(commercial, nullptr);

    ShuffledFileList& clips = GetDemoFileList();
    ASSERT_EQ(clips.GetCount(), 1u);
    EXPECT_STREQ(clips.GetName(0), "Attract 01.Demo");
    DString listName;
    EXPECT_STREQ(GetCommercialList().GetListName(&listName)->CStr(), "Commercial");
    EXPECT_STREQ(GetCommercialList().GetFolder(), "Resources");

    // The clip is the list's item; its path opens under the data folder.
    ASSERT_EQ(commercial->m_DemoClipCount, 1u);
    EXPECT_STREQ(clips.GetPath(commercial->m_DemoClipArray[0]), "Resources/Attract 01.Demo");
    EXPECT_TRUE(commercial->Start(&frame_));
    EXPECT_TRUE(GetDemoRecorder().IsPlayingBack());
    GetDemoRecorder().Reset();
    Remove("Resources/Attract 01.Demo");
    EXPECT_FALSE(commercial->Start(&frame_));
    EXPECT_FALSE(GetDemoRecorder().IsPlayingBack());
    ExpectRoundTrips(*commercial);
}

// Start plays only when the first clip opens; later clips that do not open
// are the recorder's to skip.
TEST_F(CommercialTest, StartBeginsAPlaybackOnlyWhenTheFirstClipOpens)
{
    struct Case
    {
        std::vector<std::string> clips;
        std::vector<std::string> removed;
        bool started;
    } cases[] = {
        {{}, {}, false},
        {{"A.Demo", "B.Demo"}, {"A.Demo"}, false},
        {{"A.Demo", "B.Demo"}, {"B.Demo"}, true},
        {{"A.Demo", "B.Demo", "C.Demo"}, {}, true},
    };
    int number = 0;
    for (const Case& c : cases)
    {
        const std::string name = "Case" + std::to_string(++number);
        for (const std::string& clip : c.clips)
            Write("Resources/" + clip, "clip");
        Write("Resources/" + name + ".Commercial", CommercialText(c.clips, {}));
        CCommercial* commercial = Load(name.c_str());
        ASSERT_NE(commercial, nullptr) << name;
        for (const std::string& clip : c.removed)
            Remove("Resources/" + clip);
        GetDemoRecorder().Reset();
        commercial->Advance(1.0f);
        EXPECT_EQ(commercial->Start(&frame_), c.started) << name;
        EXPECT_EQ(commercial->GetTime(), 0.0f) << name;
        EXPECT_EQ(GetDemoRecorder().IsPlayingBack(), c.started) << name;
        EXPECT_EQ(GetDemoRecorder().GetTargetFrame(), c.started ? &frame_ : nullptr) << name;
    }
}

// Lines start 0, 3 and 5 seconds in; each is shown once, in the update
// whose interval [old, new) holds its start, with its duration and height.
TEST_F(CommercialTest, LinesAreShownOnceInTheUpdatesThatHoldTheirStarts)
{
    struct Line
    {
        const char* text;
        const char* properties;
        float start;
        int update; // about: the sum of 1/60 s steps drifts by a step at most
        float seconds;
        int32_t centreY;
    } lines[] = {
        {"First", "\t\t\tDelay Before Text Appears=0\r\n\t\t\tY Position=Center\r\n\t\t\tDuration=3\r\n", 0.0f, 1, 3.0f,
         -1},
        {"Second", "\t\t\tDelay Before Text Appears=3\r\n\t\t\tY Position=120\r\n", 3.0f, 181, 4.0f, 120},
        {"Third", "\t\t\tY Position=Center\r\n\t\t\tDuration=2.5\r\n", 5.0f, 301, 2.5f, -1},
    };
    std::vector<std::string> lineTexts;
    for (const Line& line : lines)
        lineTexts.push_back(std::string("\t\t\tText=") + line.text + "\r\n" + line.properties);
    Write("Resources/Clip.Demo", "clip");
    Write("Resources/Lines.Commercial", CommercialText({"Clip.Demo"}, lineTexts));
    CCommercial* commercial = Load("Lines");
    ASSERT_NE(commercial, nullptr);
    ASSERT_TRUE(commercial->Start(&frame_));

    std::vector<float> before(1, 0.0f); // the time before each update, counted from 1
    float time = 0.0f;
    for (s_update = 1; s_update <= 400; ++s_update)
    {
        before.push_back(time);
        commercial->Advance(1.0f / 60.0f);
        time += 1.0f / 60.0f;
    }
    ASSERT_EQ(s_textBoxCalls.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        const TextBoxCall& call = s_textBoxCalls[i];
        const Line& line = lines[i];
        EXPECT_EQ(call.text, line.text);
        EXPECT_NEAR(call.update, line.update, 1) << line.text;
        const float from = before[size_t(call.update)];
        const float to = size_t(call.update) + 1 < before.size() ? before[size_t(call.update) + 1] : time;
        EXPECT_LE(from, line.start) << line.text;
        EXPECT_GT(to, line.start) << line.text;
        EXPECT_EQ(call.seconds, line.seconds) << line.text;
        EXPECT_EQ(call.centreY, line.centreY) << line.text;
    }

    // Started again, the commercial shows its lines again from the first.
    ASSERT_TRUE(commercial->Start(&frame_));
    commercial->Advance(1.0f / 60.0f);
    ASSERT_EQ(s_textBoxCalls.size(), 4u);
    EXPECT_EQ(s_textBoxCalls.back().text, "First");
}

} // namespace
