/*
 * Plays a queue of demo clips and shows text lines over them on the commercial's own clock. Start
 * sets the clock to zero and hands the clips to the shared demo recorder; Advance, called with the
 * elapsed seconds, moves the clock and shows the lines that fall due. Clips are stored as indices
 * into the shared demo-file list, so that list must be filled before Start.
 */
#include "game/frontend/CCommercial.h"

#include "foundation/DString.h"
#include "foundation/FileEnumeration.h"
#include "game/frontend/CCommercialLine.h"
#include "images/TimedTextBox.h"
#include "objects/CArrayProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/CObjectProperty.h"
#include "objects/ShuffledFileList.h"
#include "sound/CDemoRecorder.h"

IMPLEMENT_CLASS(CCommercial, CObject, 1.0f, &CCommercial::RegisterProperties);

void CCommercial::RegisterProperties(CClassInfo& info)
{
    using C = CCommercial;
    constexpr uint32_t kEditable = CPropertyDescriptor::kEditorEditable;
    info.AddProperty(new CArrayProperty(
        "Demo Clips/Demo Clips", Member(&C::m_DemoClipCount), Member(&C::m_DemoClipCapacity),
        Member(&C::m_DemoClipArray), "m_DemoClipArray", true,
        new CListItemProperty("Demo Clip", BlockMember<uint32_t>(), &GetDemoFileList(), kEditable, nullptr, {}, false),
        kEditable));
    auto* line = new CObjectProperty("Line", BlockMember<CObject*>(), CCommercialLine::SGetClassInfo(), kEditable,
                                     CCommercialLine::SGetClassInfo(), {});
    line->SetAllowNone(false);
    info.AddProperty(new CArrayProperty("Lines/Lines", Member(&C::m_LineCount), Member(&C::m_LineCapacity),
                                        Member(&C::m_LineArray), "m_LineArray", false, line, kEditable));
}

CCommercial::CCommercial()
{
    ConstructOwnPropertyValues();
}

CCommercial::~CCommercial()
{
    DestructOwnPropertyValues();
}

bool CCommercial::Start(CFrameInterface* frame)
{
    m_Time = 0.0f;
    if (m_DemoClipCount == 0)
        return false;
    ShuffledFileList& clips = GetDemoFileList();
    CDemoRecorder& recorder = GetDemoRecorder();
    // The list's path buffer is shared: each path is copied before use.
    const char* first = clips.GetPath(m_DemoClipArray[0]);
    if (!first || !recorder.LoadAndPlay(frame, DString(first).CStr(), 0))
        return false;
    // A later clip without a path is skipped and the rest are still appended; only the first can
    // make Start fail.
    for (uint32_t i = 1; i < m_DemoClipCount; ++i)
        if (const char* path = clips.GetPath(m_DemoClipArray[i]))
            recorder.AppendFile(DString(path).CStr(), 0);
    return true;
}

void CCommercial::Advance(float seconds)
{
    const float old = m_Time;
    m_Time += seconds;
    float start = 0.0f;
    for (uint32_t i = 0; i < m_LineCount; ++i)
    {
        const CCommercialLine* line = m_LineArray[i];
        if (!line)
            continue;
        // Delays run from line start to line start: 2 and 3 seconds give starts at 2 and 5,
        // whatever the first line's duration. A step from 1.9 to 2.1 shows the first line, and the
        // next step, beginning at 2.1, does not show it again.
        start += line->m_DelayBeforeTextAppears;
        if (old <= start && m_Time > start)
            GetDefaultTextStyle()->Show(line->m_Text.localized, line->m_Duration, line->GetCentreY());
    }
}

ShuffledFileList& GetDemoFileList()
{
    static ShuffledFileList list;
    return list;
}

VirtualArrayOf<CCommercial>& GetCommercialList()
{
    static VirtualArrayOf<CCommercial> list("Commercial");
    return list;
}

void LoadCommercialsAndDemos()
{
    FileSearchSpec spec;
    spec.SetFolderAndExtension("Resources/", "Demo");
    // Commercials refer to their clips through this list, so it is filled before they are set up.
    GetDemoFileList().Fill(spec, ShuffledFileList::kInOrder, nullptr, 0);
    GetCommercialList().Setup("Commercial", "Resources", 0);
}
