#pragma once
// Named lists and windows for the list-box, header and combo-box tests: a
// list of names held in memory (with per-item selectable flags, tooltip
// descriptions and frames for the icon list), a parent that records the
// codes its children notify, and a fixture that puts one over the screen.
#include <string>
#include <vector>

#include "tests/ui/UiTestFixture.h"
#include "tests/objects/TestLists.h"
#include "objects/VirtualArrayFolderTree.h"
#include "shell/TypedKeys.h"
#include "ui/CJWindow.h"
#include "ui/FolderTreeListSource.h"

class MemoryList : public NameList
{
public:
    MemoryList(std::initializer_list<const char*> items = {}) : NameList(items)
    {
        flags.assign(names.size(), true);
        descriptions.assign(names.size(), DString());
        objects.assign(names.size(), nullptr);
    }
    void Add(const char* name, CObject* object = nullptr)
    {
        names.push_back(name);
        flags.push_back(true);
        descriptions.push_back(DString());
        objects.push_back(object);
    }
    // count items named prefix + 10, prefix + 11, ...: they fill the top
    // level so that its rows do not open by themselves.
    void AddFiller(const char* prefix, int count)
    {
        for (int i = 0; i < count; ++i)
            Add((prefix + std::to_string(10 + i)).c_str());
    }
    void RemoveLast()
    {
        names.pop_back();
        flags.pop_back();
        descriptions.pop_back();
        objects.pop_back();
    }
    bool GetItemFlag(uint32_t index) override { return index < flags.size() && flags[index]; }
    const DString& GetItemDescription(uint32_t index) override { return descriptions.at(index); }
    CObject* GetAt(uint32_t index) override { return index < objects.size() ? objects[index] : nullptr; }
    void MarkItemUsed(uint32_t index) override { used.push_back(index); }

    std::vector<bool> flags;
    std::vector<DString> descriptions;
    std::vector<CObject*> objects;
    std::vector<uint32_t> used;
};

// A named list's folder tree as a list-box source.
struct TreeSource
{
    explicit TreeSource(MemoryList& list) : tree(&list), source(&tree) {}
    VirtualArrayFolderTree tree;
    FolderTreeListSource source;
};

// Records "code" for every notice of a child, and which child sent it.
class CodeRecorder : public CJWindow
{
public:
    explicit CodeRecorder(CJWindow* parent) : CJWindow(parent) {}
    void OnChildNotify(CJWindow* child, int code) override
    {
        if (code != WindowNotify::kFirstPaint)
        {
            codes.push_back(code);
            senders.push_back(child);
        }
        CJWindow::OnChildNotify(child, code);
    }
    int Count(int code) const
    {
        int n = 0;
        for (int c : codes)
            n += c == code;
        return n;
    }
    std::vector<int> codes;
    std::vector<CJWindow*> senders;
};

// A recorder over the whole screen, made with the screen on first use;
// typed keys and clicks through the screen window.
class ListUiTest : public UiTest
{
protected:
    CodeRecorder& Recorder()
    {
        if (!screen_)
        {
            CScreenWindow& screen = MakeScreen();
            recorder_ = new CodeRecorder(&screen);
            recorder_->SetRectXYWH(0, 0, 200, 150);
            screen.AddChild(recorder_, WindowPlacement::kNone, nullptr, 0, 0, CJWindow::kNoGrow);
        }
        return *recorder_;
    }
    // The window added to the recorder at (x, y).
    template <typename Window>
    Window* AddAt(Window* window, int32_t x, int32_t y)
    {
        window->SetPosition(x, y);
        recorder_->AddChild(window, WindowPlacement::kNone, nullptr, 0, 0, CJWindow::kNoGrow);
        return window;
    }
    void Key(int key)
    {
        GetKeyboardState().DeliverTypedKey(uint8_t(key));
        Step();
    }
    void Click(int x, int y) { Drag(x, y, x, y); }
    void Drag(int fromX, int fromY, int toX, int toY)
    {
        Press(0, fromX, fromY);
        Step();
        MoveMouse(toX, toY);
        Step();
        Release(0);
        Step();
    }

    CodeRecorder* recorder_ = nullptr;
};
