#pragma once
// The list of every sequence of the game: one item per source folder
// ("-Walk" in the list's folder gives the item Walk), or, where the folder
// holds none, per built file in the cache folder. Each sequence is built
// through a copy of the list's chain, shaped by its own settings.
#include "images/CSequence.h"
#include "images/CSequenceBrowsableImage.h"
#include "images/FrameConverter.h"
#include "objects/VirtualArrayOf.h"

class SequenceList : public VirtualArrayOf<CSequence>
{
public:
    SequenceList();
    ~SequenceList() override;

    CObject* LoadItemFromFile(const char* folder, const char* fileName, CObject** out) override;
    // Plays the item in the item-choosing controls.
    ListPreviewFactory GetPreviewFactory() override { return &CSequenceBrowsableImage::CreateForListItem; }
    // "<folder>/<path>/-<name>/Properties.txt".
    void GetItemPath(uint32_t index, DString* out) override;

private:
    FrameConverter m_converters;
    bool m_convertersSet = false;
};

// The game sets it up with Setup("Sequences", "Resources", 0).
SequenceList& GetSequenceList();
