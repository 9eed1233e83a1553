#pragma once
// A commercial: recorded demo clips played back to back by the demo
// recorder, with timed lines of text over them; the game's attract show.
// Commercials are the items of the "Commercial" list, and the clips they
// name the demo files of "Resources/".
#include <cstdint>

#include "objects/CMessage.h"
#include "game/play/GameMessages.h"
#include "objects/CObject.h"
#include "objects/ClassRegistration.h"
#include "objects/VirtualArrayOf.h"

class CCommercialLine;
class CFrameInterface;
class ShuffledFileList;

class CCommercial : public CObject
{
    DECLARE_CLASS(CCommercial)
public:
    CCommercial();
    ~CCommercial() override;

    // Restarts the time and plays the clips in order into the frame (the
    // first loaded, the others appended); true only when the playback
    // began: false without clips or when the first clip does not open.
    bool Start(CFrameInterface* frame);
    // Moves the time on and shows each line whose start lies in
    // [old time, new time) in the game's text box.
    void Advance(float seconds);
    float GetTime() const { return m_Time; }

    uint32_t* m_DemoClipArray = nullptr; // items of the demo-file list
    uint32_t m_DemoClipCount = 0;
    uint32_t m_DemoClipCapacity = 0;
    CCommercialLine** m_LineArray = nullptr; // owned, in the order of their starts
    uint32_t m_LineCount = 0;
    uint32_t m_LineCapacity = 0;

private:
    static void RegisterProperties(CClassInfo& info);

    float m_Time = 0.0f; // seconds since Start
};

// "Start Playing Commercial", carrying the commercial to play (not owned).
class CStartPlayingCommercialMessage : public CMessage
{
public:
    explicit CStartPlayingCommercialMessage(CCommercial* played)
        : CMessage(GameMessage::kStartPlayingCommercial), commercial(played)
    {}
    CCommercial* commercial;
};

// The demo files of "Resources/" in the order found; a clip's path is the
// list's folder and its name.
ShuffledFileList& GetDemoFileList();
// The "Commercial" list (extension "Commercial").
VirtualArrayOf<CCommercial>& GetCommercialList();
// Start-up: fills the demo-file list, then sets up the "Commercial" list
// over "Resources".
void LoadCommercialsAndDemos();
