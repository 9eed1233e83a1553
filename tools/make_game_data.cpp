// Makes the game's data folder: copies the hand-written sources of data/
// and makes every generated item the manifest names.
//
//   make_game_data SOURCE_FOLDER MANIFEST OUTPUT_FOLDER
//
// The output folder is made afresh (a symbolic link in its place is removed,
// never followed). The same sources and manifest always give the same
// bytes: pictures come from fixed code, sounds from `sox -R`, which runs as
// an argument vector, never through a shell.
#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "blit/BlitTypeRegistration.h"
#include "game/app/EngineHooks.h"
#include "foundation/DString.h"
#include "foundation/File.h"
#include "foundation/FileFlags.h"
#include "game/play/CParticleGeneratorInfo.h"
#include "tools/playtest/PlayDriver.h"
#include "game/play/Tutorial.h"
#include "images/CFont.h"
#include "images/CFontList.h"
#include "images/CFrame.h"
#include "images/CSequence.h"
#include "images/CStandAloneFrame.h"
#include "images/CTGAFileIO.h"
#include "images/FrameList.h"
#include "images/SequenceList.h"
#include "images/FontFace.h"
#include "images/PixelFormat.h"
#include "objects/CClassInfo.h"
#include "objects/ClassRegistry.h"
#include "platform/Spawn.h"
#include "sound/SoundList.h"
#include "tools/gamedata/Painters.h"
#include "ui/SkinThemeList.h"

namespace fs = std::filesystem;

namespace
{

struct Line
{
    int number = 0;
    std::string file;  // relative to the output folder
    std::string maker; // copy, sox, picture, sequence, frame, font, pgen, object, demo, round
    std::string argument;
};

bool Fail(const std::string& text)
{
    std::fprintf(stderr, "make_game_data: %s\n", text.c_str());
    return false;
}

bool ReadManifest(const fs::path& path, std::vector<Line>* out)
{
    std::ifstream in(path);
    if (!in)
        return Fail("cannot read the manifest " + path.string());
    std::string text;
    int number = 0;
    while (std::getline(in, text))
    {
        ++number;
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        if (text.empty() || text[0] == '#')
            continue;
        Line line;
        line.number = number;
        std::istringstream fields(text);
        std::getline(fields, line.file, '\t');
        std::getline(fields, line.maker, '\t');
        std::getline(fields, line.argument);
        if (line.file.empty() || line.maker.empty() || line.file.find("..") != std::string::npos || line.file[0] == '/')
            return Fail(path.string() + ":" + std::to_string(number) + ": expected FILE<tab>MAKER[<tab>ARGUMENT]");
        out->push_back(line);
    }
    return true;
}

std::string Where(const Line& line)
{
    return "manifest line " + std::to_string(line.number) + " (" + line.file + ")";
}

// "Key=Value;Key=Value", each set through the class's property descriptors,
// as the text reader sets them.
bool ApplyProperties(CObject* object, const Line& line)
{
    std::istringstream pairs(line.argument);
    std::string pair;
    while (std::getline(pairs, pair, ';'))
    {
        const size_t equals = pair.find('=');
        if (equals == std::string::npos)
            return Fail(Where(line) + ": expected Key=Value, got \"" + pair + "\"");
        // "Group/Name" as the property window shows it; the descriptor
        // keeps the group apart.
        const std::string key = pair.substr(0, equals);
        const std::string name = key.substr(key.find_last_of('/') + 1);
        CPropertyDescriptor* descriptor = object->GetClassInfo()->FindProperty(name.c_str(), nullptr);
        if (!descriptor)
            return Fail(Where(line) + ": no property \"" + key + "\"");
        object->SetPropertyFromText(descriptor, DString(pair.substr(equals + 1).c_str()), nullptr);
    }
    return true;
}

bool SaveObject(CObject* object, const fs::path& path, const Line& line)
{
    if (!object->SaveToFile(path.c_str(), kFileNameAsIs | kFileCreateFolders))
        return Fail(Where(line) + ": cannot write " + path.string());
    return true;
}

bool MakePicture(const Line& line, const fs::path& path)
{
    for (const gamedata::NamedPainter& painter : gamedata::Painters())
        if (line.argument == painter.name)
        {
            CFrame frame;
            painter.paint(frame);
            fs::create_directories(path.parent_path());
            CTGAFileIO writer;
            if (!writer.WriteFrame(&frame, path.c_str(), kFileNameAsIs))
                return Fail(Where(line) + ": cannot write " + path.string());
            return true;
        }
    return Fail(Where(line) + ": no painter \"" + line.argument + "\"");
}

bool RunSox(const Line& line, const fs::path& path)
{
    std::vector<std::string> arguments = Spawn_SplitArguments(line.argument);
    // Repeatable output is part of the contract: time stamps and random
    // seeds are fixed only with -R.
    if (arguments.empty() || arguments[0] != "-R")
        return Fail(Where(line) + ": sox arguments must begin with -R");
    bool named = false;
    for (std::string& argument : arguments)
        if (argument == "{out}")
        {
            argument = path.string();
            named = true;
        }
    if (!named)
        return Fail(Where(line) + ": sox arguments name no {out}");
    fs::create_directories(path.parent_path());
    SpawnedProcess sox;
    int32_t status = -1;
    if (!Spawn_Start("sox", arguments, nullptr, &sox) || !sox.Wait(&status))
        return Fail(Where(line) + ": cannot run sox (install it with scripts/setup.sh)");
    if (status != 0)
        return Fail(Where(line) + ": sox ended with status " + std::to_string(status));
    return true;
}

template <class T>
bool MakeObject(const Line& line, const fs::path& path)
{
    T object;
    object.ResetToDefaults();
    return ApplyProperties(&object, line) && SaveObject(&object, path, line);
}

// Any registered class: "Class=Name" first, then the keys as above. The
// lists its properties name are read again first, so items made by earlier
// lines are found.
bool MakeRegisteredObject(const Line& line, const fs::path& path)
{
    const std::string classKey = "Class=";
    if (line.argument.compare(0, classKey.size(), classKey) != 0)
        return Fail(Where(line) + ": expected Class=Name first");
    const size_t end = line.argument.find(';');
    const std::string className = line.argument.substr(classKey.size(), end - classKey.size());
    CClassInfo* info = ClassRegistry_Get().FindByName(className.c_str());
    if (!info || info->IsAbstract())
        return Fail(Where(line) + ": no class \"" + className + "\" to make");
    GetSoundList().Reload("Sounds", "Sounds", ".wav", ".ogg");
    GetSequenceList().Setup("Sequences", "Resources", 0);
    GetParticleGeneratorList().Setup("Particle Generators", "Resources", 0);
    GetFrameList().Setup("Frames", "Resources", 0);
    FontList().Setup("Fonts", "Resources|Fonts", 0);
    GetSkinThemeList().Setup("Skin Themes", "Resources", 0);
    GetTutorialList().Setup("Tutorial", "Resources", 0);
    std::unique_ptr<CObject> object(info->CreateObject(0, 0xFFFFFFFFu));
    if (!object)
        return Fail(Where(line) + ": cannot make a " + className);
    object->ResetToDefaults();
    Line rest = line;
    rest.argument = end == std::string::npos ? "" : line.argument.substr(end + 1);
    return (rest.argument.empty() || ApplyProperties(object.get(), rest)) && SaveObject(object.get(), path, line);
}

// A particle generator: "Particle Types=Name*Weight,..." appends a type per
// sequence named (weight 10 without one); the other keys as for the
// objects above. The sequences must be made by earlier lines; the list is
// read again, so those made since the last generator are found.
bool MakeGenerator(const Line& line, const fs::path& path)
{
    GetSequenceList().Setup("Sequences", "Resources", 0);
    CParticleGeneratorInfo generator;
    generator.ResetToDefaults();
    Line rest = line;
    rest.argument.clear();
    const std::string typesKey = "Particle Types=";
    std::istringstream pairs(line.argument);
    std::string pair;
    while (std::getline(pairs, pair, ';'))
    {
        if (pair.compare(0, typesKey.size(), typesKey) != 0)
        {
            rest.argument += (rest.argument.empty() ? "" : ";") + pair;
            continue;
        }
        std::istringstream types(pair.substr(typesKey.size()));
        std::string type;
        while (std::getline(types, type, ','))
        {
            const size_t star = type.find('*');
            const std::string name = type.substr(0, star);
            const uint32_t index = GetSequenceList().Find(name.c_str(), VirtualArrayBase::kNoIndex);
            if (index == VirtualArrayBase::kNoIndex)
                return Fail(Where(line) + ": no sequence \"" + name + "\" made before this line");
            const uint32_t weight =
                star == std::string::npos ? 10u : uint32_t(std::strtoul(type.c_str() + star + 1, nullptr, 10));
            generator.AddParticleType(index, weight);
        }
    }
    return ApplyProperties(&generator, rest) && SaveObject(&generator, path, line);
}

// A demo clip: the play driver, run in this process (its program depends on
// the data), records a game on the data made so far with the line's options.
bool MakeDemo(const Line& line, const fs::path& out, const fs::path& path)
{
    std::vector<std::string> args = Spawn_SplitArguments(line.argument);
    std::error_code error;
    const fs::path clip = fs::absolute(path, error);
    args.insert(args.begin(), {"--data", fs::absolute(out, error).string()});
    args.insert(args.end(), {"--record", clip.string()});
    std::ostringstream report, errors;
    const int status = PlayDriver_Run(args, report, errors, nullptr);
    // The driver's game put the data folder back to its own; the next lines
    // read and write the output again.
    File_SetDataFolder(out.c_str());
    if (status != 0)
        return Fail(Where(line) + ": the play driver ended with " + std::to_string(status) + ": " + errors.str());
    return fs::is_regular_file(clip) ? true : Fail(Where(line) + ": the play driver saved no recording");
}

// A round of data/ (copied with the sources) given its thumbnail as the game
// captures it: the play driver, run in this process on the data made so far
// with the line's options (a new game of the round's set from the round, no
// autopilot, enough updates for the brick layer to finish), lays the round
// out in a work folder of its own; the engine's thumbnail code captures the
// screen once the round is laid out and saves the round there, which
// replaces the copy.
bool MakeRound(const Line& line, const fs::path& out, const fs::path& path)
{
    std::error_code error;
    const fs::path work = fs::absolute(out, error).parent_path() / (fs::path(out).filename().string() + ".round-work");
    fs::remove_all(work, error);
    std::vector<std::string> args = Spawn_SplitArguments(line.argument);
    args.insert(args.begin(), {"--data", fs::absolute(out, error).string(), "--work", work.string()});
    std::ostringstream report, errors;
    PlayDriverSummary summary;
    const int status = PlayDriver_Run(args, report, errors, &summary);
    File_SetDataFolder(out.c_str());
    const fs::path saved = work / "Data" / line.file;
    const bool wrote = std::find(summary.saved.begin(), summary.saved.end(), line.file) != summary.saved.end();
    bool ok = true;
    if (status != 0)
        ok = Fail(Where(line) + ": the play driver ended with " + std::to_string(status) + ": " + errors.str());
    else if (!wrote || !fs::is_regular_file(saved))
        ok = Fail(Where(line) + ": the play driver saved no thumbnail for the round (more updates?)");
    else if (!fs::copy_file(saved, path, fs::copy_options::overwrite_existing, error))
        ok = Fail(Where(line) + ": cannot write " + path.string() + ": " + error.message());
    fs::remove_all(work, error);
    return ok;
}

bool MakeItem(const Line& line, const fs::path& out)
{
    const fs::path path = out / line.file;
    if (line.maker == "picture")
        return MakePicture(line, path);
    if (line.maker == "sox")
        return RunSox(line, path);
    if (line.maker == "sequence")
        return MakeObject<CSequence>(line, path);
    if (line.maker == "frame")
        return MakeObject<CStandAloneFrame>(line, path);
    if (line.maker == "font")
        return MakeObject<CFont>(line, path);
    if (line.maker == "object")
        return MakeRegisteredObject(line, path);
    if (line.maker == "pgen")
        return MakeGenerator(line, path);
    if (line.maker == "demo")
        return MakeDemo(line, out, path);
    if (line.maker == "round")
        return MakeRound(line, out, path);
    if (line.maker == "copy" && line.file == kGameDataMarkFile)
        return true; // copied once every item is made (main)
    if (line.maker == "copy")
        return fs::is_regular_file(path) ? true : Fail(Where(line) + ": not in the source folder");
    return Fail(Where(line) + ": unknown maker \"" + line.maker + "\"");
}

// Copies the source folder (its README.md aside); every file copied must
// have its "copy" (or "round") line, so the manifest names every file of the output.
bool CopySources(const fs::path& source, const fs::path& out, const std::vector<Line>& lines)
{
    std::set<std::string> named;
    for (const Line& line : lines)
        if (line.maker == "copy" || line.maker == "round")
            named.insert(line.file);
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files)
    {
        const std::string relative = fs::relative(file, source).generic_string();
        if (relative == "README.md")
            continue;
        if (!named.count(relative))
            return Fail("data file " + relative + " has no \"copy\" line in the manifest");
        // The mark makes every file of the folder the game's own, which the
        // engine then writes no more (the rounds' thumbnails): it comes last.
        if (relative == kGameDataMarkFile)
            continue;
        fs::create_directories((out / relative).parent_path());
        fs::copy_file(file, out / relative);
    }
    return true;
}

// Removes an old output (a symbolic link only as a link) and makes it anew;
// refuses an output inside the sources, which the game must never write.
bool PrepareOutput(const fs::path& source, const fs::path& out)
{
    std::error_code error;
    if (fs::is_symlink(fs::symlink_status(out)))
        fs::remove(out);
    const fs::path sourceReal = fs::weakly_canonical(source);
    const fs::path outReal = fs::weakly_canonical(out);
    const std::string s = sourceReal.generic_string() + "/";
    const std::string o = outReal.generic_string() + "/";
    if (o.compare(0, s.size(), s) == 0 || s.compare(0, o.size(), o) == 0)
        return Fail("the output " + out.string() + " overlaps the source folder " + source.string());
    fs::remove_all(out, error);
    if (error)
        return Fail("cannot remove the old " + out.string() + ": " + error.message());
    fs::create_directories(out, error);
    if (error)
        return Fail("cannot create " + out.string() + ": " + error.message());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    InstallEngineHooks();
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: make_game_data SOURCE_FOLDER MANIFEST OUTPUT_FOLDER\n");
        return 2;
    }
    const fs::path source = argv[1];
    const fs::path manifest = argv[2];
    const fs::path out = argv[3];
    std::vector<Line> lines;
    if (!fs::is_directory(source))
    {
        Fail("no source folder " + source.string());
        return 1;
    }
    if (!ReadManifest(manifest, &lines) || !PrepareOutput(source, out) || !CopySources(source, out, lines))
        return 1;

    // The engine as the game sets it up: blit types and pixel tables (the
    // blit-type properties name them), the data folder at the output (the
    // font objects name faces in its "Resources").
    ClassRegistry_Get().Sort();
    BuildPixelTables();
    RegisterBlitTypes();
    File_SetDataFolder(out.c_str());
    FontFileList::Build();
    // Read when a generator first names a sequence, after the sequences are made.
    GetSequenceList().Setup("Sequences", "Resources", 0);

    for (const Line& line : lines)
        if (!MakeItem(line, out))
            return 1;
    std::error_code error;
    fs::copy_file(source / kGameDataMarkFile, out / kGameDataMarkFile, error);
    if (error)
    {
        Fail(std::string("cannot copy the mark \"") + kGameDataMarkFile + "\": " + error.message());
        return 1;
    }
    return 0;
}
