/*
 * Runs one archive through several separate passes: two full reads under different prefixes, a
 * deferred open with a single lookup, a rewrite of the first member and an append of a new one.
 * Each pass has its own capture, so a fatal report in one does not keep the next from running. The
 * passes that write work on a copy and then read the changed archive whole.
 */
#include "tests/fuzz/ZipFuzzEntry.h"

#include <memory>
#include <string>

#include "foundation/CFile.h"
#include "foundation/CZipArchive.h"
#include "foundation/FileEnumeration.h"
#include "tests/support/FileTestData.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TempFolder.h"

namespace
{

// The folder must stay declared first, because the two paths are built from it during
// initialization.
struct Workspace
{
    TempFolder folder;
    const std::string input = folder.File("input.zip");
    const std::string copy = folder.File("copy.zip");
};

Workspace& Space()
{
    static Workspace space;
    return space;
}

// Takes ownership of the stream and accepts null, so the result of an open can be passed straight
// in. The seeks at the end go to the end and one byte back; for an empty member that asks for a
// position before its start.
void ReadWhole(CFileStream* stream)
{
    std::unique_ptr<CFileStream> owned(stream);
    if (!owned)
        return;
    char buffer[512];
    while (owned->Read(buffer, sizeof buffer) > 0)
    {}
    owned->Seek(owned->GetSize());
    owned->SeekRelative(-1);
}

void Enumerate(CZipArchive& archive)
{
    FileListReceiver counter;
    FileSearchSpec files;
    files.SetFolderAndExtension("", "");
    archive.EnumerateMembers(counter, files);
    // The same search is narrowed step by step, so the second listing keeps the folder settings of
    // the first.
    files.SetKind(FileSearchSpec::kNoDescent);
    files.bareNames = 1;
    files.AddExtension("txt");
    archive.EnumerateMembers(counter, files);
    FileSearchSpec folders;
    folders.SetFolderAllFiles("Pre/", false);
    folders.SetKind(FileSearchSpec::kDescendAll);
    archive.EnumerateMembers(counter, folders);
    folders.SetFolderAllFiles("", true);
    archive.EnumerateMembers(counter, folders);
}

void ReadEverything(const std::string& path, const char* prefix)
{
    CZipArchive archive;
    if (!archive.Open(path.c_str(), 0, prefix, false, kFileNameAsIs))
        return;
    Enumerate(archive);
    for (uint32_t i = 0; i < archive.GetEntryCount(); ++i)
    {
        const std::string name = archive.GetRecord(i).name;
        archive.GetMemberTime(name.c_str(), 0);
        ReadWhole(archive.OpenMember(name.c_str(), kFileRead | kFileListedOnly));
        ReadWhole(archive.OpenMember(name.c_str(), kFileRead | kFileOwnHandle));
        CFile file;
        if (file.AttachStream(archive.OpenMember(name.c_str(), kFileRead), kFileRead))
        {
            DString line;
            // The line limit keeps a large member from dominating the run; the reads above have
            // already gone through it whole.
            for (int lines = 0; lines < 64 && file.ReadLine(line); ++lines)
            {}
        }
    }
}

void Rewrite(const std::string& path)
{
    CZipArchive archive;
    if (!archive.Open(path.c_str(), 1, "", false, kFileNameAsIs) || archive.GetEntryCount() == 0)
        return;
    const std::string name = archive.GetRecord(0).name;
    std::unique_ptr<CFileStream> stream(archive.OpenMember(name.c_str(), kFileCreate | kFileWrite));
    if (!stream)
        return;
    stream->Write("fuzz", 4);
    // Cuts the four bytes just written down to "fu", so the member ends shorter than what was
    // written.
    stream->Truncate(2);
    stream->Close();
    // The stream is released before its archive closes, and the archive closes before the path is
    // opened again for reading.
    stream.reset();
    archive.Close();
    ReadEverything(path, "");
}

void Append(const std::string& path)
{
    std::unique_ptr<CFileStream> stream(CZipNewMemberStream::Open(path.c_str(), "added.txt"));
    if (!stream)
        return;
    stream->Write("appended", 8);
    // Goes back into data already written: "appended" becomes "apXended" with its length
    // unchanged.
    stream->Seek(2);
    stream->Write("X", 1);
    stream->Close();
    stream.reset();
    ReadEverything(path, "");
}

} // namespace

int ZipFuzz_Run(const uint8_t* data, size_t size)
{
    Workspace& space = Space();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ReportCapture capture;
    WriteBytes(space.input, bytes);
    capture.Run([&] { ReadEverything(space.input, ""); });
    capture.Run([&] { ReadEverything(space.input, "Pre/"); });
    capture.Run([&] {
        CZipArchive deferred;
        if (deferred.Open(space.input.c_str(), 0, "", true, kFileNameAsIs))
            deferred.HasMember("a.txt", 0);
    });
    WriteBytes(space.copy, bytes);
    capture.Run([&] { Rewrite(space.copy); });
    // Copied afresh so that the append starts from the input and not from what the rewrite left.
    WriteBytes(space.copy, bytes);
    capture.Run([&] { Append(space.copy); });
    return 0;
}
