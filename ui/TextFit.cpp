#include "ui/TextFit.h"

#include <algorithm>

#include "images/CFont.h"
#include "ui/CJButton.h"
#include "ui/CJDialog.h"

namespace
{

constexpr const char* kEllipsis = "...";

bool IsWordEnd(char16_t c)
{
    return c == ' ' || c == '\t';
}

} // namespace

DString TextFit_ToWidth(CFont* font, const DString& text, int32_t width, uint32_t* first)
{
    if (first)
        *first = 0;
    if (!font || text.FindChar(u'\n') >= 0)
        return text;
    if (int64_t(font->GetTextWidthD(text, -1)) <= int64_t(width))
        return text;
    // Blanks around a label only widen it ("    OK    "): they go first.
    DString core = text;
    core.TrimLeft();
    if (first)
        *first = text.GetLength() - core.GetLength();
    core.TrimRight();
    if (int64_t(font->GetTextWidthD(core, -1)) <= int64_t(width))
        return core;
    const auto room = int64_t(width) - int64_t(font->GetTextWidthD(DString(kEllipsis), -1));
    if (room < 0)
        return DString();
    const uint32_t length = core.GetLength();
    // The longest run of whole words, then of whole characters, that leaves room.
    uint32_t words = 0;
    uint32_t characters = 0;
    for (uint32_t i = 1; i < length; ++i)
    {
        if (int64_t(font->GetTextWidthD(core, int32_t(i))) > room)
            break;
        characters = i;
        if (IsWordEnd(core.GetAt(i)) && !IsWordEnd(core.GetAt(i - 1)))
            words = i;
    }
    DString shown = core.MidN(0, words != 0 ? words : characters);
    shown += kEllipsis;
    return shown;
}

DString TextFit_Title(CJWindow& dialog, CFont* font, int32_t width)
{
    int32_t reserve = 0;
    auto* frame = dynamic_cast<CJDialog*>(&dialog);
    CJWindow* close = frame ? frame->GetCloseButton() : nullptr;
    CJWindow* toggle = frame ? frame->GetTransparencyToggle() : nullptr;
    for (CJWindow* button : {close, toggle})
        if (button && button->IsVisible())
            reserve = std::max(reserve, button->Width() + 4);
    // A window's own control over the title bar (a "Back" at its left)
    // keeps the centred title clear of it on both sides.
    const int32_t bar = dialog.GetNonClientHeight();
    for (CJWindow* child = dialog.GetFirstChild(); child; child = child->GetNextSibling())
    {
        const FrameRect& at = child->GetRect();
        if (child == close || child == toggle || !child->IsVisible() || at.top >= bar || at.right <= at.left)
            continue;
        reserve = std::max(reserve, (at.left + at.right < width ? at.right : width - at.left) + 4);
    }
    return TextFit_ToWidth(font, dialog.GetText(), width - 2 * reserve);
}
