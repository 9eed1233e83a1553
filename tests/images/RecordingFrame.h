/*
 * Notes drawing calls as short texts, with their colours, sub-pixel ends or blit opacity in lists
 * beside them, so tests can compare what was asked for without looking at pixels. The overrides
 * record first and then forward to the target if there is one. Without a target the calls end
 * here, and Blit returns an answer the test chooses.
 */
#pragma once
// A test proxy that writes down the drawing calls it receives (with their
// arguments) and passes them on when it has a target.
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

#include "images/CBlitType.h"
#include "images/CProxyFrame.h"

class RecordingFrame : public CProxyFrame
{
public:
    // Keeps the exact floats, since the text form has just six significant digits.
    struct SubPixelLine
    {
        float x1, y1, x2, y2;
    };
    std::vector<std::string> calls;
    std::vector<SubPixelLine> subPixelLines;
    std::vector<CColor> colors;       // of every colour operation, in order
    std::vector<float> blitOpacities; // the blit type's opacity during each blit
    bool blitAnswer = true;           // without a target

    // Without a target, anything drawn may change pixels: nothing is held back.
    void GetChangeableRect(FrameRect* out) override
    {
        // The limits are halved so that right minus left still fits: 1073741823 + 1073741824 is
        // exactly INT32_MAX.
        if (m_target)
            CProxyFrame::GetChangeableRect(out);
        else
            *out = {INT32_MIN / 2, INT32_MIN / 2, INT32_MAX / 2, INT32_MAX / 2};
    }
    bool Blit(CFrameInterface* source, FrameRect* sourceRect, FrameRect* destRect, CBlitType* type) override
    {
        // Written down before forwarding, because the rectangles are not const and the target may
        // change them.
        calls.push_back("Blit " + Rect(*sourceRect) + " " + Rect(*destRect));
        // Read during the call, as a caller may restore the opacity right after it; -1 marks a
        // blit without a type.
        blitOpacities.push_back(type ? type->GetOpacity() : -1.0f);
        // With a target its own answer counts and blitAnswer is ignored.
        return m_target ? CProxyFrame::Blit(source, sourceRect, destRect, type) : blitAnswer;
    }
    void ClearRect(const FrameRect* rect) override
    {
        calls.push_back("ClearRect " + Rect(*rect));
        if (m_target)
            CProxyFrame::ClearRect(rect);
    }
    void Fill(const CColor& color) override
    {
        Log("Fill", color);
        if (m_target)
            CProxyFrame::Fill(color);
    }
    void FillRect(const FrameRect* rect, const CColor& color) override
    {
        Log("FillRect " + Rect(*rect), color);
        if (m_target)
            CProxyFrame::FillRect(rect, color);
    }
    void DrawLine(int x1, int y1, int x2, int y2, const CColor& color) override
    {
        Log("DrawLine " + Rect(FrameRect{x1, y1, x2, y2}), color);
        if (m_target)
            CProxyFrame::DrawLine(x1, y1, x2, y2, color);
    }
    void DrawLineSubPixel(float x1, float y1, float x2, float y2, const CColor& color) override
    {
        // Four numbers of at most 12 characters, the name and the commas take under 70 characters,
        // so nothing is cut off.
        char text[96];
        std::snprintf(text, sizeof text, "DrawLineSubPixel %g,%g,%g,%g", x1, y1, x2, y2);
        Log(text, color);
        subPixelLines.push_back({x1, y1, x2, y2});
        if (m_target)
            CProxyFrame::DrawLineSubPixel(x1, y1, x2, y2, color);
    }
    void SetPixel(int x, int y, const CColor& color) override
    {
        Log("SetPixel " + std::to_string(x) + "," + std::to_string(y), color);
        if (m_target)
            CProxyFrame::SetPixel(x, y, color);
    }
    void ShadeRect(const FrameRect* rect, const CPalette* table) override
    {
        calls.push_back("ShadeRect " + Rect(*rect));
        if (m_target)
            CProxyFrame::ShadeRect(rect, table);
    }

    // Matches by prefix: "DrawLine" counts DrawLineSubPixel calls too, and "Fill" counts FillRect.
    // A space after the name, as in "DrawLine ", keeps them apart for calls with arguments.
    size_t Count(const std::string& prefix) const
    {
        size_t n = 0;
        for (const std::string& c : calls)
            n += c.compare(0, prefix.size(), prefix) == 0;
        return n;
    }

    static std::string Rect(const FrameRect& r)
    {
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
               std::to_string(r.bottom);
    }

private:
    // Adds one text and one colour together. Blits, clears and shades add no colour, so an index
    // into calls need not fit colors.
    void Log(const std::string& call, const CColor& color)
    {
        calls.push_back(call);
        colors.push_back(color);
    }
};
