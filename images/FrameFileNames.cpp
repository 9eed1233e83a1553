/*
 * Maps a depth to the path and the type name of built frame files. Both functions depend on the
 * screen depth and on generic image-file mode, so their answers can change when either does. Only
 * the path function accepts a depth of its own.
 */
#include "images/FrameFileNames.h"

#include "foundation/DString.h"
#include "foundation/File.h"
#include "images/PixelFormat.h"

void GetFrameFileName(DString* out, const char* folder, const char* name, uint32_t targetDepth, bool useCache)
{
    DString base;
    if (useCache)
    {
        base = File_GetCacheFolderName();
        base.AppendPathText(folder);
    }
    else
    {
        base = folder;
    }
    // A target of 0 on a 16-bit screen gives 16; with no screen depth either, it gives 8.
    const uint32_t depth = targetDepth ? targetDepth : (GetScreenBitDepth() ? GetScreenBitDepth() : 8);
    DString path;
    switch (depth)
    {
    case 8: path.SetPathWithExtension(base.CStr(), name, ".frm"); break;
    case 16:
        if (UseGenericImageFiles())
        {
            // In generic mode "tree" becomes "-tree.frm16", a name distinct from the ordinary
            // 16-bit file's.
            DString prefixed("-");
            prefixed += name;
            path.SetPathWithExtension(base.CStr(), prefixed.CStr(), ".frm16");
        }
        else
        {
            path.SetPathWithExtension(base.CStr(), name, ".frm16");
        }
        break;
    case 24: path.SetDerivedFilePath(base.CStr(), name, ".frm24"); break;
    case 32: path.SetDerivedFilePath(base.CStr(), name, ".frm32"); break;
    default: return;
    }
    *out = path;
}

const char* GetImageFileTypeForDepth()
{
    // Tested first, so generic mode gives a name at any screen depth.
    if (UseGenericImageFiles())
        return "FRAME";
    switch (GetScreenBitDepth())
    {
    case 0:
    case 8: return "frm";
    case 16: return "frm16";
    case 24: return "frm24";
    case 32: return "frm32";
    default: return nullptr;
    }
}
