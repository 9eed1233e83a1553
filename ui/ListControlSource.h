#pragma once
// The item source of list boxes, drop-down lists and combo boxes: a tree of
// items known by 32-bit ids, with the names, texts and flags a list shows.
// ListControlAdapter presents a named list as a flat source.
#include <cstdint>

#include "foundation/DString.h"

class VirtualArrayBase;

class ListControlSource
{
public:
    static constexpr uint32_t kNoItem = 0xFFFFFFFFu;

    virtual ~ListControlSource() = default;
    virtual uint32_t GetRoot() = 0;
    virtual uint32_t GetParent(uint32_t id) = 0;
    virtual void GetName(DString& out, uint32_t id) = 0;
    // Columns are separated by tab characters.
    virtual void GetDisplayText(DString& out, uint32_t id) = 0;
    // Empty for the root; else the parent's path, '/' (not after the root)
    // and the name.
    virtual void GetPath(DString& out, uint32_t id);
    virtual uint32_t GetChildCount(uint32_t id) = 0;
    virtual uint32_t GetChild(uint32_t parent, uint32_t index) = 0;
    virtual VirtualArrayBase* GetList() = 0;
    // Kept for sources that need a further query; lists never call it.
    virtual uint32_t GetReserved() { return 0; }
    virtual bool IsSelectable(uint32_t id) = 0;
    virtual bool IsShown(uint32_t id) = 0;
};

// A named list as a flat source: the root is kNoItem and item i has id i.
class ListControlAdapter : public ListControlSource
{
public:
    explicit ListControlAdapter(VirtualArrayBase* list = nullptr) : m_list(list) {}

    void SetList(VirtualArrayBase* list) { m_list = list; }

    uint32_t GetRoot() override { return kNoItem; }
    uint32_t GetParent(uint32_t) override { return kNoItem; }
    void GetName(DString& out, uint32_t id) override;
    void GetDisplayText(DString& out, uint32_t id) override;
    uint32_t GetChildCount(uint32_t id) override;
    uint32_t GetChild(uint32_t parent, uint32_t index) override;
    VirtualArrayBase* GetList() override { return m_list; }
    bool IsSelectable(uint32_t id) override;
    bool IsShown(uint32_t) override { return true; }

private:
    // Whether the id names an item of the list.
    bool Holds(uint32_t id);
    // The list's name for the root; an item's name or display text.
    void ReadText(DString& out, uint32_t id, bool display);

    VirtualArrayBase* m_list;
};
