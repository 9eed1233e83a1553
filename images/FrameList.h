#pragma once
// The lists of single images: asset lists whose items are frames built
// from the TGA and RLA source images of their folder (stand-alone frames
// unless a frame's properties file names another class). Each list builds
// its items through its own converter chain: the default frame chain, or
// the one given with SetConverters before the first item loads.
#include <cstdint>

#include "foundation/CListener.h"
#include "images/CFrame.h"
#include "images/FrameConverter.h"
#include "objects/VirtualArrayOf.h"

class FrameList : public VirtualArrayOf<CFrame>
{
public:
    explicit FrameList(CClassInfo* itemClass);
    ~FrameList() override;

    // Appends copies of the chain's steps to the list's chain; items load
    // through that chain from then on.
    void SetConverters(const FrameConverter* chain);
    const FrameConverter& GetConverters() const { return m_converters; }

    CObject* LoadItemFromFile(const char* folder, const char* fileName, CObject** out) override;
    ListPreviewFactory GetPreviewFactory() override { return &CreatePreview; }
    // An item's file is its properties file: folder/name.txt.
    void GetItemPath(uint32_t index, DString* out) override;
    uint32_t AddItem(const DString& name) override;
    NewObjectRequest* CreateNewItemRequest() override;

    static CListener* CreatePreview(void* owner, uint32_t index);

private:
    FrameConverter m_converters;
    CClassInfo* m_itemClass;
    bool m_convertersSet = false;
};

// The main frame list; the game base sets it up with
// Setup("Frames", "Resources", 0).
FrameList& GetFrameList();
// The interface textures; the game gives it its chain with SetConverters,
// then sets it up with Setup("User Interface Textures", "Interface/Textures", 0).
FrameList& GetInterfaceTextureList();

// The preview of one frame of a list.
class CFrameBrowsableImage final : public CListener
{
public:
    CFrameBrowsableImage(void* owner, uint32_t index, CFrame* frame) : CListener(owner, index), m_frame(frame) {}
    // Stand-alone frames draw with their own blit type, others masked.
    void Draw(CFrameInterface* target, int32_t x, int32_t y) override;
    void Update(float) override {}
    // The frame's rectangle; out stays as it was without a frame.
    FrameRect* GetRect(FrameRect* out) override;
    CFrame* GetFrame() const { return m_frame; }

private:
    CFrame* m_frame; // not owned; null for an empty list
};

// The main frame list's lookup by name: the frame, or null when the list
// does not hold it or it cannot be built.
CFrame* FrameList_Find(const char* name);
// As FrameList_Find, with the list's fatal report for a missing name.
CFrame* FrameList_FindOrReport(const char* name);
