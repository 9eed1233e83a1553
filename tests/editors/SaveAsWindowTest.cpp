// The Save-As dialog and its class chooser: the checks of "Save" in order,
// the missing folder made on request, keys and buttons, and the classes a
// new list item may take.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "tests/editors/PropertyRowTestSupport.h"
#include "editors/CClassChooserWindow.h"
#include "editors/CListBrowser.h"
#include "editors/CPropertyWindow.h"
#include "editors/CSaveAsWindow.h"
#include "editors/SaveAsWindows.h"
#include "foundation/File.h"
#include "foundation/ZipArchiveList.h"
#include "objects/CClassInfo.h"
#include "objects/ClassRegistration.h"
#include "objects/EditorHooks.h"
#include "objects/VirtualArrayOf.h"
#include "platform/TestSeams.h"
#include "tests/editors/NamedTestList.h"
#include "tests/support/ReportCapture.h"
#include "shell/KeyboardState.h"
#include "tests/support/FileTestData.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/ButtonTestSupport.h"
#include "ui/CJButton.h"
#include "ui/CJComboBox.h"
#include "ui/CJEditBox.h"
#include "ui/CJListBox.h"
#include "ui/CJMessageDialog.h"
#include "ui/CJStaticText.h"

namespace fs = std::filesystem;

// Class families for the chooser: one concrete class, two, and none.
class CSaveAsLoneBase : public CObject
{
    DECLARE_CLASS(CSaveAsLoneBase)
};
class CSaveAsLoneNote : public CSaveAsLoneBase
{
    DECLARE_CLASS(CSaveAsLoneNote)
};
class CSaveAsShape : public CObject
{
    DECLARE_CLASS(CSaveAsShape)
};
class CSaveAsCircle : public CSaveAsShape
{
    DECLARE_CLASS(CSaveAsCircle)
};
class CSaveAsSquare : public CSaveAsShape
{
    DECLARE_CLASS(CSaveAsSquare)
};
class CSaveAsNothing : public CObject
{
    DECLARE_CLASS(CSaveAsNothing)
};

IMPLEMENT_ABSTRACT_CLASS(CSaveAsLoneBase, CObject, 1.0f, nullptr);
IMPLEMENT_CLASS(CSaveAsLoneNote, CSaveAsLoneBase, 1.0f, nullptr);
IMPLEMENT_ABSTRACT_CLASS(CSaveAsShape, CObject, 1.0f, nullptr);
IMPLEMENT_CLASS(CSaveAsCircle, CSaveAsShape, 1.0f, nullptr);
IMPLEMENT_CLASS(CSaveAsSquare, CSaveAsShape, 1.0f, nullptr);
IMPLEMENT_ABSTRACT_CLASS(CSaveAsNothing, CObject, 1.0f, nullptr);

namespace
{

// The property rows' screen of 640 x 480 and their Click.
class SaveAsWindowTest : public PropertyRowTest
{
protected:
    void SetUp() override
    {
        PropertyRowTest::SetUp();
        request_.title = "Create new Note";
        request_.baseFolder = DString(base_.Path().c_str());
        request_.extension = ".Note";
        request_.SetObject(saved_.Make());
        fs::create_directory(base_.File("Notes"));
    }
    // The request's dialog, opened modal and centred as callers open it;
    // the start-up step installed the dialogs.
    CSaveAsWindow* Open(SaveAsRequest& request)
    {
        CJWindow* window = request.CreateSaveAsWindow(screen_);
        screen_->OpenModalWindow(window, WindowPlacement::kCentred);
        Step();
        return dynamic_cast<CSaveAsWindow*>(window);
    }
    template <class Window>
    Window* Find() const
    {
        for (CJWindow* child = screen_->GetFirstChild(); child; child = child->GetNextSibling())
            if (auto* window = dynamic_cast<Window*>(child))
                return window;
        return nullptr;
    }
    // "title|text" of the message in front, "" when none is open; the
    // message wraps long texts at a blank, which comes back here.
    std::string Message() const
    {
        auto* message = Find<CJMessageDialog>();
        if (!message)
            return "";
        for (CJWindow* child = message->GetFirstChild(); child; child = child->GetNextSibling())
            if (auto* label = dynamic_cast<CJStaticText*>(child))
            {
                std::string text = label->GetTextCStr();
                std::replace(text.begin(), text.end(), '\n', ' ');
                return std::string(message->GetTextCStr()) + "|" + text;
            }
        return "";
    }
    void PressMessageButton(const char* text)
    {
        auto* message = Find<CJMessageDialog>();
        ASSERT_NE(message, nullptr);
        CJWindow* button = message->FindChildByText(DString(text));
        ASSERT_NE(button, nullptr) << text;
        Click(button);
    }
    void Type(int key)
    {
        GetKeyboardState().DeliverTypedKey(key);
        Step();
    }
    static void Fill(CSaveAsWindow* dialog, const char* location, const char* name)
    {
        dialog->GetLocationBox()->SetText(DString(location));
        dialog->GetNameBox()->SetText(DString(name));
    }

    TempFolder base_;
    // A data folder that is not the game's (no mark) takes new files.
    ScopedDataFolder data_{base_.Path()};
    ActionCounter saved_;
    SaveAsRequest request_;
};

TEST_F(SaveAsWindowTest, BuildsItsRowsFromTheRequest)
{
    request_.location = "Notes";
    request_.name = "First";
    CSaveAsWindow* dialog = Open(request_);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Find<CClassChooserWindow>(), nullptr) << "a plain request has no class chooser";
    EXPECT_TRUE(dialog->IsModal());
    EXPECT_STREQ(dialog->GetTextCStr(), "Create new Note");
    EXPECT_STREQ(dialog->GetLocationBox()->GetTextCStr(), "Notes");
    EXPECT_STREQ(dialog->GetNameBox()->GetTextCStr(), "First");
    EXPECT_STREQ(dialog->GetExtensionBox()->GetTextCStr(), ".Note");
    EXPECT_FALSE(dialog->GetExtensionBox()->IsEnabled());
    EXPECT_EQ(dialog->GetSaveButton()->GetRect().left, dialog->GetNameBox()->GetRect().right + dialog->GetSpacing());
    EXPECT_EQ(dialog->GetCancelButton()->Width(), dialog->GetSaveButton()->Width());
    EXPECT_EQ(dialog->GetLocationBox()->GetRect().right, dialog->Width() - dialog->GetSpacing());

    // The name box has the focus and refuses what no file name may hold;
    // '/' is left for "Save" to refuse with a word.
    dialog->GetNameBox()->SetText(DString());
    for (int key : {'a', '/', ':', 'b'})
        Type(key);
    EXPECT_STREQ(dialog->GetNameBox()->GetTextCStr(), "a/b");
}

TEST_F(SaveAsWindowTest, SaveChecksTheNameThenAnExistingFile)
{
    base_.WriteText("Notes/Taken.Note", "x");
    const struct
    {
        const char* location;
        const char* name;
        const char* message; // null: saved
        const char* path;
    } cases[] = {
        {"Notes", "", "Error|You must specify a file name.", nullptr},
        {"Notes", " \t ", "Error|You must specify a file name.", nullptr},
        {"Notes", "Taken", "Error|Can not create file.  File with same name already exists.", nullptr},
        {"notes", "TAKEN", "Error|Can not create file.  File with same name already exists.", nullptr},
        {" Notes\t", "  Fresh \r\n", nullptr, "Notes/Fresh.Note"},
        {"", "Top", nullptr, "Top.Note"},
    };
    for (const auto& c : cases)
    {
        saved_.runs = 0;
        CSaveAsWindow* dialog = Open(request_);
        Fill(dialog, c.location, c.name);
        Click(dialog->GetSaveButton());
        if (c.message)
        {
            EXPECT_EQ(Message(), c.message) << c.name;
            EXPECT_EQ(saved_.runs, 0) << c.name;
            PressMessageButton("OK");
            EXPECT_EQ(Find<CJMessageDialog>(), nullptr);
            ASSERT_EQ(Find<CSaveAsWindow>(), dialog) << "the dialog stays open";
            EXPECT_STREQ(dialog->GetNameBox()->GetTextCStr(), c.name) << "keeping what was typed";
            dialog->Destroy();
        }
        else
        {
            EXPECT_EQ(Message(), "") << c.name;
            EXPECT_EQ(saved_.runs, 1) << c.name;
            EXPECT_STREQ(request_.path.CStr(), c.path);
            EXPECT_EQ(Find<CSaveAsWindow>(), nullptr) << "a dialog that saved closes";
        }
    }
}

TEST_F(SaveAsWindowTest, AMissingFolderIsCreatedOnRequestAndSavedWithoutASecondQuestion)
{
    CSaveAsWindow* dialog = Open(request_);
    Fill(dialog, "New/Deeper", "Note");
    Click(dialog->GetSaveButton());
    EXPECT_EQ(Message(), "Error|Folder does not exist.  Would you like to create a new folder named \"New/Deeper\"");
    PressMessageButton("Cancel");
    EXPECT_EQ(Find<CJMessageDialog>(), nullptr);
    EXPECT_EQ(Find<CSaveAsWindow>(), dialog);
    EXPECT_FALSE(fs::exists(base_.File("New")));

    Click(dialog->GetSaveButton());
    PressMessageButton("Create Folder");
    EXPECT_TRUE(fs::is_directory(base_.File("New/Deeper")));
    EXPECT_EQ(saved_.runs, 1);
    EXPECT_STREQ(request_.path.CStr(), "New/Deeper/Note.Note");
    EXPECT_EQ(Find<CJMessageDialog>(), nullptr);
    EXPECT_EQ(Find<CSaveAsWindow>(), nullptr);

    // Under a plain file no folder can be made: the dialog stays.
    base_.WriteText("Plain", "x");
    dialog = Open(request_);
    Fill(dialog, "Plain/Sub", "Note");
    Click(dialog->GetSaveButton());
    PressMessageButton("Create Folder");
    EXPECT_EQ(Message(), "Error|Could not create folder");
    EXPECT_EQ(saved_.runs, 1);
    PressMessageButton("OK");
    EXPECT_EQ(Find<CSaveAsWindow>(), dialog);
}

// The missing-folder message outlives its dialog: once the dialog is gone,
// "Create Folder" shows disabled and makes nothing.
TEST_F(SaveAsWindowTest, ACreateFolderWhoseDialogClosedMakesNothing)
{
    CSaveAsWindow* dialog = Open(request_);
    Fill(dialog, "Later", "Note");
    Click(dialog->GetSaveButton());
    auto* message = Find<CJMessageDialog>();
    ASSERT_NE(message, nullptr);
    auto* button = dynamic_cast<CJButton*>(message->FindChildByText(DString("Create Folder")));
    ASSERT_NE(button, nullptr);
    dialog->Destroy();
    Step();
    ASSERT_EQ(Find<CJMessageDialog>(), message) << "the message stays";
    message->UpdateEnabledState();
    EXPECT_FALSE(button->IsEnabledFlag());
    Click(button);
    EXPECT_FALSE(fs::exists(base_.File("Later")));
    EXPECT_EQ(saved_.runs, 0);
}

// Over the game's own data (the data tools' mark in its folder) neither
// "Save" nor "Create Folder" makes anything: the check comes before the
// missing-folder question and before the folder is made.
TEST_F(SaveAsWindowTest, NothingIsMadeInTheGamesOwnData)
{
    TempFolder data;
    ScopedDataFolder scoped(data.Path());
    data.WriteText(kGameDataMarkFile, "mark");
    fs::create_directory(data.File("Resources"));
    request_.baseFolder = "Resources";
    const struct
    {
        const char* location;
        const char* refused;
    } cases[] = {{"MyFolder", "\"Resources/MyFolder/Item.Note\" would be in the game's own data"},
                 {"", "\"Resources/Item.Note\" would be in the game's own data"}};
    for (const auto& c : cases)
    {
        CSaveAsWindow* dialog = Open(request_);
        Fill(dialog, c.location, "Item");
        Click(dialog->GetSaveButton());
        EXPECT_NE(Message().find(c.refused), std::string::npos) << Message();
        PressMessageButton("OK");
        // The folder question's own button, pressed anyway: still nothing.
        dialog->CreateFolderAndSave();
        EXPECT_NE(Message().find("would be in the game's own data"), std::string::npos) << Message();
        PressMessageButton("OK");
        EXPECT_EQ(saved_.runs, 0) << c.location;
        dialog->Destroy();
    }
    EXPECT_FALSE(fs::exists(data.File("Resources/MyFolder")));
    EXPECT_FALSE(fs::exists(data.File("Resources/Item.Note")));
}

TEST_F(SaveAsWindowTest, KeysAndButtons)
{
    CSaveAsWindow* dialog = Open(request_);
    Fill(dialog, "Notes", "ByEnter");
    Type(13);
    EXPECT_EQ(saved_.runs, 1);
    EXPECT_EQ(Find<CSaveAsWindow>(), nullptr);

    for (int way = 0; way < 3; ++way)
    {
        dialog = Open(request_);
        Fill(dialog, "Notes", "Unsaved");
        if (way == 0)
            Type(27);
        else
            Click(way == 1 ? dialog->GetCancelButton() : static_cast<CJWindow*>(dialog->GetCloseButton()));
        EXPECT_EQ(Find<CSaveAsWindow>(), nullptr) << way;
    }
    EXPECT_EQ(saved_.runs, 1);
}

TEST_F(SaveAsWindowTest, ARequestDeletedFirstClosesItsDialog)
{
    auto request = std::make_unique<SaveAsRequest>();
    request->baseFolder = DString(base_.Path().c_str());
    CSaveAsWindow* dialog = Open(*request);
    EXPECT_EQ(request->GetOpenWindow(), dialog);
    request.reset();
    Type(13);
    Step();
    EXPECT_EQ(Find<CSaveAsWindow>(), nullptr);
    EXPECT_EQ(Find<CJMessageDialog>(), nullptr);

    // A second dialog for a request takes it over from the first.
    Open(request_);
    CSaveAsWindow* second = Open(request_);
    Step();
    int open = 0;
    for (CJWindow* child = screen_->GetFirstChild(); child; child = child->GetNextSibling())
        open += dynamic_cast<CSaveAsWindow*>(child) != nullptr;
    EXPECT_EQ(open, 1);
    EXPECT_EQ(Find<CSaveAsWindow>(), second);
    EXPECT_EQ(request_.GetOpenWindow(), second);
}

TEST_F(SaveAsWindowTest, ANameHeldByAnArchiveExists)
{
    if (!ZipTools::Available())
        GTEST_SKIP() << "zip, unzip or python3 missing (scripts/setup.sh installs them)";
    const fs::path previous = fs::current_path();
    fs::current_path(base_.Path());
    {
        ScopedDataFolder data(".");
        fs::create_directories(base_.File("Data/Notes"));
        ASSERT_TRUE(ZipTools::MakeWithPython(base_.File("Data/Notes.zip"), {{"Held.Note", "x"}}));
        EnumerateArchives("Data", 0, true, false);
        request_.baseFolder = "Notes";
        for (const char* name : {"Held", "Loose"})
        {
            CSaveAsWindow* dialog = Open(request_);
            Fill(dialog, "", name);
            Click(dialog->GetSaveButton());
            if (std::string(name) == "Held")
            {
                EXPECT_EQ(Message(), "Error|Can not create file.  File with same name already exists.");
                PressMessageButton("OK");
                dialog->Destroy();
            }
            else
                EXPECT_EQ(Find<CSaveAsWindow>(), nullptr);
        }
        EXPECT_EQ(saved_.runs, 1);
    }
    fs::current_path(previous);
}

TEST_F(SaveAsWindowTest, TheClassChooserOffersTheConcreteClassesOfTheBase)
{
    const struct
    {
        CClassInfo* base;
        std::vector<CClassInfo*> offered;
        bool classRow;
    } cases[] = {
        {CSaveAsLoneBase::SGetClassInfo(), {CSaveAsLoneNote::SGetClassInfo()}, false},
        {CSaveAsShape::SGetClassInfo(), {CSaveAsCircle::SGetClassInfo(), CSaveAsSquare::SGetClassInfo()}, true},
        {CSaveAsNothing::SGetClassInfo(), {}, false},
    };
    for (const auto& c : cases)
    {
        NewObjectRequest request;
        request.baseFolder = DString(base_.Path().c_str());
        request.baseClass = request.chosenClass = c.base;
        Open(request);
        auto* chooser = Find<CClassChooserWindow>();
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->GetClasses(), c.offered) << c.base->GetName();
        EXPECT_EQ(chooser->GetClassBox() != nullptr, c.classRow) << c.base->GetName();
        EXPECT_EQ(chooser->FindChildByText(DString("Class:")) != nullptr, c.classRow);
        EXPECT_EQ(request.chosenClass, c.offered.empty() ? c.base : c.offered.front()) << c.base->GetName();
        if (CJComboBox* box = chooser->GetClassBox())
        {
            DString shown;
            box->GetSelectedText(shown);
            EXPECT_STREQ(shown.CStr(), "SaveAsCircle");
            box->SelectItem(1, true);
            box->NotifyParent(WindowNotify::kChanged);
            EXPECT_EQ(request.chosenClass, CSaveAsSquare::SGetClassInfo());
        }
        chooser->Destroy();
    }
}

} // namespace

namespace
{

using OwnItemList = VirtualArrayOf<CTestListItem>;

// An on-save action that runs a function.
class CallbackAction final : public BoundMethodAction
{
public:
    explicit CallbackAction(std::function<void()> run) : run_(std::move(run)) {}
    void Invoke() override { run_(); }
    bool HasTest() const override { return false; }
    bool IsEnabled() override { return true; }

private:
    std::function<void()> run_;
};

// The program's folder as the current folder: the game's data ("Data",
// with the data tools' mark, one game item "Play/Blue"), the designer's
// folder "Rounds" (one own item "Play/Own", a link "Link" out of it) and a
// folder "Outside" beside them.
class OwnFilePlaceTest : public SaveAsWindowTest
{
protected:
    void SetUp() override
    {
        SaveAsWindowTest::SetUp();
        previous_ = fs::current_path();
        fs::current_path(program_.Path());
        program_.WriteText(std::string("Data/") + kGameDataMarkFile, "mark");
        program_.WriteText("Data/Resources/Notes/Play/Blue.Note", "CTestListItem\r\n{\r\n}\r\n");
        program_.WriteText("Rounds/Notes/Play/Own.Note", "CTestListItem\r\n{\r\n}\r\n");
        fs::create_directory(program_.File("Outside"));
        fs::create_symlink(program_.File("Outside"), program_.File("Rounds/Notes/Link"));
        // A link that stays in "Rounds": the list reads through it.
        fs::create_directory(program_.File("Rounds/Kept"));
        fs::create_symlink(program_.File("Rounds/Kept"), program_.File("Rounds/Notes/Shared"));
        list_.Setup("Own Place Notes", "Resources/Notes", 0);
        before_ = Listing();
    }
    void TearDown() override
    {
        fs::current_path(previous_);
        SaveAsWindowTest::TearDown();
    }
    // Every file and folder below the program's folder, links not followed.
    std::vector<std::string> Listing() const
    {
        std::vector<std::string> all;
        for (auto it = fs::recursive_directory_iterator(program_.Path()); it != fs::recursive_directory_iterator();
             ++it)
            all.push_back(fs::relative(it->path(), program_.Path()).string());
        std::sort(all.begin(), all.end());
        return all;
    }
    // What a Save made: the entries that were not there before.
    std::vector<std::string> Made() const
    {
        std::vector<std::string> made;
        for (const std::string& entry : Listing())
            if (std::find(before_.begin(), before_.end(), entry) == before_.end())
                made.push_back(entry);
        return made;
    }

    TempFolder program_;
    ScopedDataFolder gameData_{program_.File("Data")};
    OwnItemList list_{"Note"};
    fs::path previous_;
    std::vector<std::string> before_;
};

// "New" beside a list row (the item's folder offered as the location) and
// "p" (an own copy of a game item: the Save-As names it, the list makes
// it) through one table of locations and names: nothing is made outside
// "Rounds" or inside "Data", and every refusal says why.
TEST_F(OwnFilePlaceTest, NewAndOwnCopiesMakeNothingOutsideTheDesignersFolder)
{
    const std::string outside = program_.File("Outside");
    const struct
    {
        const char* on; // the item "New" or "p" starts from
        const char* location;
        const char* name;
        const char* refused; // a piece of the box's text; null: made
        const char* made;    // below "Rounds/Notes"
    } cases[] = {
        {"Play/Blue", "../../Data/Resources/Notes/MyFolder", "Mine", "in the game's own data", nullptr},
        {"Play/Blue", "../../Data/Resources/RootFolder/Deeper", "Mine", "in the game's own data", nullptr},
        {"Play/Blue", "Fresh/../../../Data/Resources/Notes", "Mine", "below a folder that does not exist", nullptr},
        {"Play/Blue", "../../../escape", "MyBG", "outside your folder \"Rounds\"", nullptr},
        {"Play/Blue", "../..", "MyBG", "outside your folder \"Rounds\"", nullptr},
        {"Play/Blue", "Link", "Away", "outside your folder \"Rounds\"", nullptr},
        {"Play/Blue", "Link/Deeper", "Away", "outside your folder \"Rounds\"", nullptr},
        {"Play/Blue", "Play", ".Hidden", "may not begin with \".\"", nullptr},
        {"Play/Blue", "Play", "../Evil", "may not begin with \".\"", nullptr},
        {"Play/Blue", "Play", "My/Sheet", "may not hold \"/\"", nullptr},
        {"Play/Blue", ".secret", "Mine", "begins with \".\"", nullptr},
        {"Play/Blue", "Play", "Blue Copy", nullptr, "Play/Blue Copy.Note"},
        // Inside "Rounds" but where the list would not read it back under
        // the name it was made with (what names it would not find it).
        {"Play/Blue", "../Elsewhere", "X12", "through \"..\"", nullptr},
        {"Play/Blue", "Play/../../Elsewhere", "X12", "through \"..\"", nullptr},
        {"Play/Blue", "Play/../Play", "X12", "through \"..\"", nullptr},
        {"Play/Blue", "Play/./Deeper", "X12", "empty folder name or \".\"", nullptr},
        {"Play/Blue", "Play//Deeper", "X12", "empty folder name or \".\"", nullptr},
        {"Play/Blue", "-Derived", "X12", "beginning with \"-\"", nullptr},
        {"Play/Blue", "Play", "-X12", "beginning with \"-\"", nullptr},
        // Every accepted form is read back after the list is read anew.
        {"Play/Blue", "", "Top", nullptr, "Top.Note"},
        {"Play/Blue", "Made/Deeper", "Nested", nullptr, "Made/Deeper/Nested.Note"},
        {"Play/Blue", "Play\\Back", "Slashed", nullptr, "Play/Back/Slashed.Note"},
        {"Play/Blue", "Shared", "Linked", nullptr, "Shared/Linked.Note"},
        {"Play/Blue", outside.c_str(), "Far", "is a whole path", nullptr},
        // "New" on an own item offers its folder below "Rounds/Notes", not
        // "Rounds/Notes" again ("p" copies only the game's items).
        {"./Rounds/Notes/Play/Own", nullptr, "Second", nullptr, "Play/Second.Note"},
    };
    for (const bool copy : {false, true})
        for (const auto& c : cases)
        {
            if (copy && VirtualArrayBase::IsDesignerItemName(c.on))
                continue;
            SCOPED_TRACE(std::string(copy ? "p " : "New ") + c.on + " | " + (c.location ? c.location : "(offered)") +
                         " | " + c.name);
            ReportCapture boxes;
            std::unique_ptr<SaveAsRequest> request;
            CJWindow* dialog = nullptr;
            DString name;
            if (copy)
            {
                // As "p" asks: the game item's folder and name, below the
                // list's own folder; the list makes the copy.
                request = std::make_unique<SaveAsRequest>();
                request->baseFolder = list_.NewItemFolder();
                request->location = SaveAsWindows_FolderOf(c.on);
                request->extension = ".Note";
                request->makesFolders = true;
                SaveAsRequest* asked = request.get();
                request->SetObject(new CallbackAction([this, asked] {
                    DString whole = asked->baseFolder;
                    whole.AppendPathString(asked->location);
                    whole.AppendPathString(asked->name);
                    list_.AddItemObject(whole, new CTestListItem, true);
                }));
                dialog = request->CreateSaveAsWindow(screen_);
                screen_->OpenModalWindow(dialog, WindowPlacement::kCentred);
            }
            else
            {
                request.reset(list_.CreateNewItemRequest());
                auto* asked = static_cast<NewObjectRequest*>(request.get());
                ASSERT_TRUE(SaveAsWindows_OpenForNewItem(
                    asked, SaveAsWindows_FolderOf(c.on),
                    new CallbackAction([this, asked] { list_.AddItemFromRequest(asked); }), screen_));
                dialog = Find<CSaveAsWindow>();
            }
            Step();
            auto* saveAs = Find<CSaveAsWindow>();
            ASSERT_NE(saveAs, nullptr);
            if (!c.location)
            {
                EXPECT_STREQ(saveAs->GetLocationBox()->GetTextCStr(), "Play");
            }
            Fill(saveAs, c.location ? c.location : saveAs->GetLocationBox()->GetTextCStr(), c.name);
            const uint32_t count = list_.GetCount();
            Click(saveAs->GetSaveButton());
            std::string said = Message();
            for (const CapturedReport& box : boxes.Reports())
                said += box.title + "|" + box.text;
            if (c.refused)
            {
                EXPECT_NE(said.find(c.refused), std::string::npos) << said;
                EXPECT_NE(said.find("Nothing was made."), std::string::npos) << said;
                EXPECT_EQ(list_.GetCount(), count);
            }
            else
                EXPECT_EQ(said, "");
            for (const std::string& made : Made())
            {
                EXPECT_EQ(made.rfind("Rounds/", 0), 0u) << made << " made outside Rounds";
                EXPECT_EQ(made.find("Data"), std::string::npos) << made;
            }
            if (c.made)
            {
                EXPECT_EQ(list_.GetCount(), count + 1);
                EXPECT_TRUE(program_.Exists(std::string("Rounds/Notes/") + c.made)) << c.made;
                // As at the next start: the list read anew finds the item
                // by the name it was made with, and reads it.
                DString madeName;
                list_.GetNameAt(&madeName, list_.GetCount() - 1);
                for (uint32_t i = 0; i < list_.GetCount(); ++i)
                    if (std::string(list_.GetItemName(i)).find(c.name) != std::string::npos)
                        list_.GetNameAt(&madeName, i);
                list_.Setup("Own Place Notes", "Resources/Notes", 0);
                const uint32_t again = list_.Find(madeName.CStr(), VirtualArrayBase::kNoIndex);
                ASSERT_NE(again, VirtualArrayBase::kNoIndex) << madeName.CStr();
                EXPECT_STREQ(list_.GetItemName(again), madeName.CStr());
                EXPECT_NE(list_.GetAt(again), nullptr) << madeName.CStr();
                fs::remove(program_.File(std::string("Rounds/Notes/") + c.made));
                list_.Setup("Own Place Notes", "Resources/Notes", 0);
            }
            screen_->CloseAllChildren();
            Step();
            (void)dialog;
        }
    EXPECT_FALSE(fs::exists(program_.File("escape")));
    EXPECT_TRUE(fs::is_empty(program_.File("Outside")));
}

// "Edit" in the list browser on an own item that does not read (plain
// text where an object belongs, another class than the list's) names the
// file and says why, each time; the game goes on.
TEST_F(OwnFilePlaceTest, EditOnAnOwnItemThatDoesNotReadSaysWhyAndTheGameGoesOn)
{
    program_.WriteText("Rounds/Notes/Big.Note", "Page text Page text Page text\r\n");
    program_.WriteText("Rounds/Notes/Other.Note", "CSaveAsCircle\r\n{\r\n}\r\n");
    list_.Setup("Own Place Notes", "Resources/Notes", 0);
    CListBrowser* browser = OpenListBrowser();
    ASSERT_NE(browser, nullptr);
    Step();
    browser->GetChooser()->SelectItem(CRegistryListDialog::RegistryIndexOf(&list_), false);
    const struct
    {
        const char* name;
        const char* why;
    } cases[] = {{"./Rounds/Notes/Big", "does not know"}, {"./Rounds/Notes/Other", "holds a CSaveAsCircle"}};
    for (const auto& c : cases)
        for (const bool again : {false, true})
        {
            SCOPED_TRACE(std::string(c.name) + (again ? " again" : ""));
            const uint32_t index = list_.Find(c.name, VirtualArrayBase::kNoIndex);
            ASSERT_NE(index, VirtualArrayBase::kNoIndex);
            browser->GetItemList()->SelectItem(index, true);
            ASSERT_EQ(browser->GetSelectedIndex(), index);
            ReportCapture boxes;
            EXPECT_EQ(boxes.Run([&] { browser->OpenSelectedItem(); }), std::nullopt);
            Step();
            EXPECT_EQ(CPropertyWindow::GetCurrent(), nullptr);
            ASSERT_FALSE(boxes.Reports().empty());
            const CapturedReport& said = boxes.Reports().back();
            EXPECT_EQ(said.title, "Item Not Opened");
            EXPECT_NE(said.text.find(std::string(c.name) + ".Note\" could not be read"), std::string::npos)
                << said.text;
            EXPECT_NE(said.text.find(c.why), std::string::npos) << said.text;
            for (const CapturedReport& box : boxes.Reports())
                EXPECT_EQ(box.title.find("FATAL"), std::string::npos) << box.title;
        }
    browser->Destroy();
    Step();
}

// The list's own guard, for a caller that names the file without the
// dialog: the same refusals, and an item whose file could not be written
// is not listed, so nothing (a round set) comes to name it.
TEST_F(OwnFilePlaceTest, AListMakesNoItemWhereTheDialogWouldNotNorOneItCouldNotWrite)
{
    const struct
    {
        const char* name;
        const char* refused;
    } cases[] = {
        {"./Rounds/Notes/../../Data/Resources/Notes/Play/Sneaky/Copy", "in the game's own data"},
        {"./Rounds/Notes/Fresh/../../../Data/Resources/Notes/Copy", "below a folder that does not exist"},
        {"./Rounds/../../escape/MyBG", "outside your folder \"Rounds\""},
        {"./Rounds/Notes/Link/Copy", "outside your folder \"Rounds\""},
        {"./Rounds/Notes/.Hidden", "begins with \".\""},
        {"./Rounds/Notes/../Elsewhere/X12", "through \"..\""},
        {"./Rounds/Elsewhere/X12", "is not in the list's folder \"./Rounds/Notes\""},
        {"./Rounds/Notes/-Derived/X12", "beginning with \"-\""},
        {"Play/Into the game", "in the game's own data"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ReportCapture boxes;
        const uint32_t count = list_.GetCount();
        EXPECT_EQ(list_.AddItemObject(DString(c.name), new CTestListItem, true), VirtualArrayBase::kNoIndex);
        EXPECT_EQ(list_.GetCount(), count);
        ASSERT_EQ(boxes.Reports().size(), 1u);
        EXPECT_NE(boxes.Reports()[0].text.find(c.refused), std::string::npos) << boxes.Reports()[0].text;
        EXPECT_EQ(Made(), std::vector<std::string>{});
    }

    ReportCapture boxes;
    FileSystem_FailSavesNamed("Unwritten.Note");
    EXPECT_EQ(list_.AddItemObject(DString("./Rounds/Notes/Play/Unwritten"), new CTestListItem, true),
              VirtualArrayBase::kNoIndex);
    FileSystem_FailSavesNamed("");
    EXPECT_EQ(list_.Find("./Rounds/Notes/Play/Unwritten", VirtualArrayBase::kNoIndex), VirtualArrayBase::kNoIndex);
    EXPECT_FALSE(program_.Exists("Rounds/Notes/Play/Unwritten.Note"));
    ASSERT_FALSE(boxes.Reports().empty());
    EXPECT_NE(boxes.Reports().back().text.find("could not be written"), std::string::npos);
}

} // namespace
