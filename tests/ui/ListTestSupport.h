#pragma once
// Named lists and windows for the list-box, header and combo-box tests: a
// list of names held in memory (with per-item selectable flags, tooltip
// descriptions and frames for the icon list), and a parent that records the
// codes its children notify.
#include <string>
#include <vector>

#include "objects/VirtualArray.h"
#include "ui/CJWindow.h"

class MemoryList : public VirtualArray
{
public:
    MemoryList(std::initializer_list<const char*> items = {}) : names(items.begin(), items.end())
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
    const char* GetItemName(uint32_t index) override
    {
        return index < names.size() ? names[index].c_str() : nullptr;
    }
    DString* GetNameAt(DString* out, uint32_t index) override
    {
        *out = index < names.size() ? names[index].c_str() : "";
        return out;
    }
    uint32_t GetCount() override { return uint32_t(names.size()); }
    DString* GetListName(DString* out) override
    {
        *out = "Memory";
        return out;
    }
    bool GetItemFlag(uint32_t index) override { return index < flags.size() && flags[index]; }
    const DString& GetItemDescription(uint32_t index) override { return descriptions.at(index); }
    CObject* GetAt(uint32_t index) override { return index < objects.size() ? objects[index] : nullptr; }
    void MarkItemUsed(uint32_t index) override { used.push_back(index); }

    std::vector<std::string> names;
    std::vector<bool> flags;
    std::vector<DString> descriptions;
    std::vector<CObject*> objects;
    std::vector<uint32_t> used;
};

// Records "code" for every notice of a child, and which child sent it.
class CodeRecorder : public CJWindow
{
public:
    explicit CodeRecorder(CJWindow* parent) : CJWindow(parent) {}
    void OnChildNotify(CJWindow* child, int code) override
    {
        if (code != 2)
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
