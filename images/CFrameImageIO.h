#pragma once
// Image files on disk: the source images frames and sequences are built
// from, screenshots, pictures handed to other programs. One object stands
// for one file; each format is a subclass, and one prototype per format sits
// in the process-wide list of image types, which answers which extensions
// are images, which file holds a frame's source image and which format
// writes an extension.
#include <cstdint>

#include "foundation/DString.h"
#include "objects/CObject.h"

class CFrame;
class CFrameInterface;
class FrameConverter;

class CFrameImageIO : public CObject
{
    DECLARE_CLASS(CFrameImageIO)
public:
    CFrameImageIO();
    ~CFrameImageIO() override;

    // --- what each format supplies ------------------------------------------------------
    // Writes the frame to the file (open flags as CFile's; create and write are
    // added). The old file is replaced only when every byte was written.
    virtual bool WriteFrame(CFrameInterface* frame, const char* fileName, uint32_t flags) = 0;
    virtual bool ForcesRebuild() = 0;
    // With its dot, as the format spells it (".TGA").
    virtual const char* GetExtension() = 0;
    // The file, opened with the given flags plus read, is an uncompressed image
    // the engine replaces by its compressed form.
    virtual bool IsUncompressedFile(const char* fileName, uint32_t flags) = 0;
    // Reads the image held in size bytes into the frame at the given depth;
    // non-zero on success. The file name serves messages only.
    virtual int32_t ReadFrameFromData(CFrame* frame, const uint8_t* data, uint32_t size, const char* fileName,
                                      int32_t depth) = 0;
    // The depth of the image the bytes hold; 0 when this format cannot read them.
    virtual int32_t GetDataBitDepth(const uint8_t* data, uint32_t size) = 0;

    // --- the list of image types ------------------------------------------------------------
    // Appends a prototype (kept alive by the caller until exit). The built-in
    // types are entered before the list first answers.
    static void RegisterType(CFrameImageIO* prototype);
    static uint32_t GetTypeCount();
    // The index must be below the count.
    static const char* GetTypeExtension(uint32_t index);

    // A new object for the one existing file folder/name + a registered
    // extension (folder may be null; of the flags only kFileNameAsIs counts),
    // or null without a message. Two such files are a fatal data error.
    static CFrameImageIO* FindForFile(const char* folder, const char* name, uint32_t flags);
    // A new object of the type owning the extension (compared without case),
    // for folder/name + the type's own spelling of it; null when no type owns it.
    static CFrameImageIO* CreateForFile(const char* folder, const char* name, const char* extension);

    // --- use ------------------------------------------------------------------------------------
    // Reads the object's file into the frame and runs the converter chain (the
    // default chain when null) over it. An uncompressed source file is replaced
    // by its compressed form on the way. False when the file does not open or
    // does not read as an image.
    bool LoadFrame(CFrame* frame, FrameConverter* converters, uint32_t flags);
    bool WriteToOwnFile(CFrameInterface* frame, uint32_t flags);

    const DString& GetFileName() const { return m_fileName; }

protected:
    // For formats outside the type list, which make their own objects.
    void SetFileName(const char* fileName) { m_fileName = fileName; }

private:
    static CFrameImageIO* NewForPath(CFrameImageIO* prototype, const char* folder, const char* name);

    DString m_fileName;
};
