/*
 * Describes a timed text line to the property system, so that its text, times and height can be
 * edited with defaults, and turns the stored height into the form the text box takes. The height
 * is stored unsigned but handed out signed.
 */
#include "game/frontend/CCommercialLine.h"

#include <algorithm>
#include <cstdint>

#include "objects/CFloatProperty.h"
#include "objects/CStringProperty.h"
#include "objects/CUIntProperty.h"

IMPLEMENT_CLASS(CCommercialLine, CObject, 1.0f, &CCommercialLine::RegisterProperties);

void CCommercialLine::RegisterProperties(CClassInfo& info)
{
    using L = CCommercialLine;
    constexpr uint32_t kEditable = CPropertyDescriptor::kEditorEditable;
    info.AddProperty(new CStringProperty("Text", Member(&L::m_Text), kEditable, "", {}));
    info.AddProperty(new CFloatProperty("Delay Before Text Appears", "Seconds", Member(&L::m_DelayBeforeTextAppears),
                                        kEditable, 2.0f, {}, 0.0f, 100000.0f, 0.1f));
    // An untouched line is centred, since the default is kCenter; the named value lets that number
    // appear as a word.
    auto* y = new CUIntProperty("Y Position", "Pixels from top", Member(&L::m_YPosition), kEditable, kCenter, {}, 0, 0);
    y->AddNamedValue(kCenter, "Center");
    info.AddProperty(y);
    info.AddProperty(
        new CFloatProperty("Duration", "Seconds", Member(&L::m_Duration), kEditable, 4.0f, {}, 0.0f, 100000.0f, 0.1f));
}

CCommercialLine::CCommercialLine()
{
    ConstructOwnPropertyValues();
}

CCommercialLine::~CCommercialLine()
{
    DestructOwnPropertyValues();
}

// The kCenter test has to precede the clamp, which would turn it into 2147483647. A height of 120
// stays 120.
int32_t CCommercialLine::GetCentreY() const
{
    // A height past the signed range would read as a negative centre.
    return m_YPosition == kCenter ? -1 : int32_t(std::min<uint32_t>(m_YPosition, INT32_MAX));
}
