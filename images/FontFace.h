#pragma once
// The glue between fonts and FreeType: one face per font, read through our
// file layer (so font files may sit in archives), one library instance
// shared by every face, and the list of font files a font may name.
#include <cstdint>

class CColor;
class CFrame;
class FileNameList;
struct FreeTypeFaceRecord;

class FreeTypeFace
{
public:
    // Opens the face at the size (at 72 dots per inch a point is a pixel).
    // Returns only on success: a file that cannot be opened or is not a font
    // ends the process after a "FATAL ERROR" report.
    FreeTypeFace(const char* fileName, float pointSize);
    ~FreeTypeFace();
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    // Renders the character into the new, empty frame: a 32-bit cell as wide
    // as the advance and as tall as ascent + descent, the colour in every
    // pixel of the glyph's box and FreeType's coverage as alpha; the y offset
    // is 1 - descent. False when FreeType cannot load or render the glyph.
    bool RenderGlyph(CFrame* frame, uint32_t code, const CColor* colour);
    // The ascent in whole pixels, captured at the first render; 0 before.
    uint32_t GetLineHeight() const;
    // Whether the face has a glyph of its own for the character (not its
    // missing-glyph shape).
    bool HasCharacter(uint32_t code) const;

private:
    FreeTypeFaceRecord* m_record;
};

// The font files of "Resources/" ("ttf"), listed once at start-up.
FileNameList* GetFontFileList();

struct FontFileList
{
    // Fills the list the first time; later calls do nothing.
    static void Build();
    // Lets the next Build read the folder again (a new data folder).
    static void Forget();
};
