#include "objects/OwnFilePlace.h"

#include <cstring>
#include <string>

#include "foundation/File.h"
#include "foundation/FileFlags.h"
#include "objects/VirtualArrayBase.h"
#include "platform/FileSystem.h"

namespace
{

// Paths are quoted in full up to this many characters, then their end.
constexpr size_t kQuotedPathLimit = 120;

DString Quoted(const char* text)
{
    std::string shown(text ? text : "");
    if (shown.size() > kQuotedPathLimit)
        shown = "..." + shown.substr(shown.size() - kQuotedPathLimit);
    return DString(shown.c_str());
}

bool IsWithin(const std::string& where, const std::string& folder)
{
    return !folder.empty() &&
           (where == folder || (where.size() > folder.size() && where.compare(0, folder.size(), folder) == 0 &&
                                (folder.back() == '/' || where[folder.size()] == '/')));
}

DString Refusal(const char* format, const char* name)
{
    DString text;
    text.Format(format, Quoted(name).CStr());
    text += " Nothing was made.";
    return text;
}

} // namespace

DString OwnFilePlace_WhyRefused(const char* name)
{
    if (!name || !*name)
        return DString("A new file needs a name. Nothing was made.");
    const uint32_t flags = File_IsUnchangedName(name) ? uint32_t(kFileNameAsIs) : 0u;
    std::string disk;
    if (!File_MakeDiskPath(name, flags, disk))
        return Refusal("\"%s\" is too long for a file name.", name);
    const std::string where = FileSystem_ResolveForCreate(disk.c_str());
    if (where.empty())
        return Refusal("\"%s\" leads through \"..\" below a folder that does not exist yet (or through a broken "
                       "link), so where it would land cannot be told.",
                       name);
    const std::string data = FileSystem_ResolveForCreate(File_GetDataFolder());
    // File_IsGameData of a name below the data folder answers whether the
    // data folder holds the data tools' mark; of the name itself, also
    // whether an archive of the game holds it.
    const bool dataIsTheGames = File_IsGameData("x", 0);
    if ((dataIsTheGames && IsWithin(where, data)) || File_IsGameData(name, flags))
        return Refusal("\"%s\" would be in the game's own data, which the editor does not change.", name);
    std::string own(kDesignerFolder);
    own.pop_back();
    const std::string ownWhere = FileSystem_ResolveForCreate(own.c_str());
    const bool inOwn = IsWithin(where, ownWhere) && where != ownWhere;
    if (!inOwn && !IsWithin(where, data))
        return Refusal("\"%s\" would be outside your folder \"Rounds\" beside the program, where the editor keeps "
                       "what you make.",
                       name);
    // Below its root, no folder or file of the new path may be hidden.
    const std::string& root = inOwn ? ownWhere : data;
    for (size_t at = root.size(); at < where.size(); ++at)
        if (where[at] == '/' && at + 1 < where.size() && where[at + 1] == '.')
            return Refusal("In \"%s\", a folder or file name begins with \".\": the game's lists never show such "
                           "a file.",
                           name);
    return DString();
}

DString OwnFilePlace_WhyNameRefused(const char* name)
{
    DString text(name ? name : "");
    if (text.IsBlank())
        return DString("You must specify a file name.");
    DString why;
    if (text.CStr()[0] == '.')
        why = "A name may not begin with \".\": the game's lists never show such a file.";
    else if (std::strpbrk(text.CStr(), "/\\"))
        why = "A name may not hold \"/\" or \"\\\": it names one file, in no folder of its own.";
    else
        for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text.CStr()); *p; ++p)
            if (*p < 0x20 || *p == 0x7F)
                why = "A name may not hold a control character.";
    if (why.IsNotEmpty())
        why += " Nothing was made.";
    return why;
}
