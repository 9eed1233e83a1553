/*
 * Decides whether a new file may be made at a place, whether its list would show it again, and
 * whether a typed name is usable; an empty string means yes, otherwise the answer is a sentence
 * for the user. The first check works on resolved disk paths, so links and ".." count by where
 * they lead, while the other two look only at the text given. The checks do not call each other,
 * so a caller that needs several must ask each.
 */
#include "objects/OwnFilePlace.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "foundation/File.h"
#include "foundation/FileFlags.h"
#include "foundation/Str.h"
#include "objects/VirtualArrayBase.h"
#include "platform/FileSystem.h"

namespace
{

// Paths are quoted in full up to this many characters, then their end.
constexpr size_t kQuotedPathLimit = 120;

DString Quoted(const char* text)
{
    std::string shown(text ? text : "");
    // A text of 130 bytes is shown as "..." and its last 120, which keeps the file name in sight.
    if (shown.size() > kQuotedPathLimit)
        shown = "..." + shown.substr(shown.size() - kQuotedPathLimit);
    return DString(shown.c_str());
}

// Compares byte by byte, so both paths must be resolved alike. The slash test keeps "/a/bc" out of
// "/a/b", while "/a/b" itself counts as within. An empty folder holds nothing, so one that did not
// resolve matches no path.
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
    // Stands before the test for the designer's folder, so game data is refused even where that
    // folder would admit it. The name is asked about as well as the place, because an archive may
    // hold it with no file on disk.
    if ((dataIsTheGames && IsWithin(where, data)) || File_IsGameData(name, flags))
        return Refusal("\"%s\" would be in the game's own data, which the editor does not change.", name);
    std::string own(kDesignerFolder);
    own.pop_back();
    const std::string ownWhere = FileSystem_ResolveForCreate(own.c_str());
    // The designer's folder itself does not count, only paths below it.
    const bool inOwn = IsWithin(where, ownWhere) && where != ownWhere;
    if (!inOwn && !IsWithin(where, data))
        return Refusal("\"%s\" would be outside your folder \"Rounds\" beside the program, where the editor keeps "
                       "what you make.",
                       name);
    // Below its root, no folder or file of the new path may be hidden.
    const std::string& root = inOwn ? ownWhere : data;
    // Starts at the slash after the root, so dots in the folders above do not matter. With root
    // "/g/Rounds" and path "/g/Rounds/.x/a", index 9 is the slash and a "." follows, so it is
    // refused.
    for (size_t at = root.size(); at < where.size(); ++at)
        if (where[at] == '/' && at + 1 < where.size() && where[at + 1] == '.')
            return Refusal("In \"%s\", a folder or file name begins with \".\": the game's lists never show such "
                           "a file.",
                           name);
    return DString();
}

DString OwnFilePlace_WhyNotInList(const char* name, const char* folder)
{
    std::string whole(name ? name : "");
    std::string base(folder ? folder : "");
    std::replace(whole.begin(), whole.end(), '\\', '/');
    std::replace(base.begin(), base.end(), '\\', '/');
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    DString shownFolder(base.c_str());
    DString text;
    // For the folder "./Rounds/Sets", 13 characters long, "./Rounds/Sets/a" has its slash at index
    // 13 and passes; "./Rounds/Sets2/a" and the bare "./Rounds/Sets/" do not. Case is ignored, and
    // an empty folder accepts any name but an empty one.
    const bool below = base.empty() ? !whole.empty()
                                    : whole.size() > base.size() + 1 && whole[base.size()] == '/' &&
                                          Str_CompareNoCaseN(whole.c_str(), base.c_str(), base.size()) == 0;
    if (!below)
    {
        text.Format("\"%s\" is not in the list's folder \"%s\": the list would not show it, and what names it "
                    "would not find it at the next start.",
                    Quoted(name).CStr(), Quoted(shownFolder.CStr()).CStr());
        text += " Nothing was made.";
        return text;
    }
    const std::string rest = whole.substr(base.empty() ? 0 : base.size() + 1);
    size_t start = 0;
    // The <= lets a trailing slash yield a last empty part: "Sub/" gives "Sub" and then "", which
    // is refused.
    while (start <= rest.size())
    {
        size_t end = rest.find('/', start);
        if (end == std::string::npos)
            end = rest.size();
        const std::string part = rest.substr(start, end - start);
        const char* why = nullptr;
        if (part == "..")
            why = "leaves the list's folder \"%s\" through \"..\"";
        else if (part.empty() || part == ".")
            why = "holds an empty folder name or \".\" below the list's folder \"%s\"";
        else if (part[0] == '-')
            why = "holds a name beginning with \"-\" below the list's folder \"%s\", which the list reads as "
                  "another name or not at all";
        if (why)
        {
            // The chosen text has a %s of its own, so it is filled first and then set into the
            // sentence.
            DString reason;
            reason.Format(why, Quoted(shownFolder.CStr()).CStr());
            text.Format("\"%s\" %s: the list would not show it again, and what names it would not find it at "
                        "the next start.",
                        Quoted(name).CStr(), reason.CStr());
            text += " Nothing was made.";
            return text;
        }
        start = end + 1;
    }
    return DString();
}

DString OwnFilePlace_WhyNameRefused(const char* name)
{
    DString text(name ? name : "");
    if (text.IsBlank())
        return DString("You must specify a file name.");
    DString why;
    // One reason is given even where several apply, a leading dot first. The control character
    // test reads bytes as unsigned, so those of UTF-8 letters, 0x80 and above, pass; as signed
    // values they would fall below 0x20 and be refused.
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
