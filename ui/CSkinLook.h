#pragma once
// The look objects a skin theme makes for its controls. A look draws (or
// sets up) the control it serves; the control owns its look, the theme
// outlives it.
#include "foundation/FrameRect.h"

class CFont;
class CFrameInterface;
class CJWindow;
class CMessage;

class CSkinLook
{
public:
    virtual ~CSkinLook() = default;
    virtual bool HandleMessage(CMessage&) { return false; }
    // Widens bounds (screen coordinates, the window's rectangle to start
    // with) to all the look may draw for the window beyond its rectangle.
    virtual void IncludeDrawing(CJWindow&, FrameRect&) {}
};

class CSkinButtonLook : public CSkinLook
{
public:
    // Background, images, text and edge, below the button's children.
    virtual void Draw(CFrameInterface* frame) = 0;
    // Sizes the button to its text in its font plus its bevel.
    virtual void FitToText() = 0;
};

// A concrete static-text look does its work when it is made.
class CSkinStaticTextLook : public CSkinLook
{};

class CSkinDialogFrameLook : public CSkinLook
{
public:
    virtual void Draw(CFrameInterface* frame) = 0;
    virtual CFont* GetTitleFont() = 0;
    // The part of the dialog (its own coordinates) the frame paints over
    // with pixels of its own, whatever lies beneath; false when none.
    virtual bool GetOpaqueRect(FrameRect*) { return false; }
};
