#pragma once
// The previews frames, sequences and fonts add to their property window:
// the frame itself, the sequence playing with its play controls, and the
// font's character sheet. Each goes on its group's page below what is
// there, after a label "Preview:".
#include <cstdint>

#include "editors/CPropertyCustomControl.h"

class CFont;
class CFrame;
class CJButton;
class CJCheckBox;
class CJPictureWindow;
class CJToggleButton;
class CJWindow;
class CObject;
class CPropertyWindow;
class CSequence;
class CSequenceBrowsableImage;
class CWindowedBrowsableImage;

class CImagePreviewEditor : public CPropertyCustomControl
{
public:
    CImagePreviewEditor() : CPropertyCustomControl("") {}
    // The frame in a windowed image, right of the label.
    void Create(CJWindow* page, CJWindow* lastControl, CObject* object, CObject* owner) override;
    bool OnNotify(CJWindow*, int) override { return false; }

    CFrame* GetFrame() const { return m_frame; }
    CWindowedBrowsableImage* GetImageWindow() const { return m_window; }

protected:
    explicit CImagePreviewEditor(const char* group) : CPropertyCustomControl(group) {}
    // The picture shown for the object (not owned), or null: a frame shows itself.
    virtual CFrame* PictureOf(CObject* object);

private:
    CFrame* m_frame = nullptr;
    CWindowedBrowsableImage* m_window = nullptr;
};

// A round's thumbnail, as the round set's choice shows it, on its page.
class CThumbnailPreviewEditor : public CImagePreviewEditor
{
public:
    CThumbnailPreviewEditor() : CImagePreviewEditor("Thumbnail") {}

protected:
    CFrame* PictureOf(CObject* object) override;
};

class CSequencePreviewEditor : public CPropertyCustomControl
{
public:
    CSequencePreviewEditor() : CPropertyCustomControl("Image") {}
    // "Show Hot Spot", "Show Coordinates" (when the class carries the
    // coordinates), the play, pause, previous and next buttons, and the
    // sequence playing below them.
    void Create(CJWindow* page, CJWindow* lastControl, CObject* object, CObject* owner) override;
    // The presses (code 0) of its check boxes and buttons.
    bool OnNotify(CJWindow* sender, int code) override;

    CJCheckBox* GetHotSpotBox() const { return m_hotSpot; }
    CJCheckBox* GetCoordinatesBox() const { return m_coordinates; }
    CJToggleButton* GetPlayButton() const { return m_play; }
    CJToggleButton* GetPauseButton() const { return m_pause; }
    CJButton* GetPreviousButton() const { return m_previous; }
    CJButton* GetNextButton() const { return m_next; }
    CWindowedBrowsableImage* GetImageWindow() const { return m_window; }
    CSequenceBrowsableImage* GetImage() const { return m_image; }

private:
    // Pauses, shows the pause button down and steps.
    void Step(bool forward);

    CJCheckBox* m_hotSpot = nullptr;
    CJCheckBox* m_coordinates = nullptr;
    CJToggleButton* m_play = nullptr;
    CJToggleButton* m_pause = nullptr;
    CJButton* m_previous = nullptr;
    CJButton* m_next = nullptr;
    CWindowedBrowsableImage* m_window = nullptr;
    CSequenceBrowsableImage* m_image = nullptr; // owned by m_window
};

class CFontPreviewEditor : public CPropertyCustomControl
{
public:
    CFontPreviewEditor() : CPropertyCustomControl("Load") {}
    // The character sheet of codes 0 to 255, 16 to a row: each cell holds
    // the font's glyph over the page font's, its top-left pixel white.
    void Create(CJWindow* page, CJWindow* lastControl, CObject* object, CObject* owner) override;
    bool OnNotify(CJWindow*, int) override { return false; }

    CFont* GetFont() const { return m_font; }
    CFont* GetPageFont() const { return m_pageFont; }
    CJPictureWindow* GetPictureWindow() const { return m_picture; }

private:
    CFont* m_font = nullptr;
    CFont* m_pageFont = nullptr;
    CJPictureWindow* m_picture = nullptr;
};

// The property window's preview adder (objects/PropertyEditorHooks.h): the
// object's preview (frames, sequences, fonts, rounds' thumbnails; nothing for
// other objects), and for a sequence the menu "File" with "Save As AVI".
void PreviewEditors_AddPreview(CPropertyWindow* window, CObject* object);
