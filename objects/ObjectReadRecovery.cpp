/*
 * Tracks where the text object reader is as a stack of levels, one per object body or array block,
 * and collects notes about damage in the innermost living recovery. Levels push themselves when
 * constructed and pop when destroyed, so the stack mirrors the reader's nesting. Notes turn it
 * into words, and the search for lost closing braces looks through its outer part. Both the stack
 * and the current recovery are globals, so a nested read adds to the same stack.
 */
#include "objects/ObjectReadRecovery.h"

#include "foundation/CFile.h"
#include "foundation/DString.h"
#include "objects/CClassInfo.h"
#include "objects/ClassRegistry.h"
#include "objects/ObjectFileReads.h"

namespace
{
ScopedObjectReadRecovery* g_recovery = nullptr;

struct ReadLevel
{
    CClassInfo* object = nullptr; // null: an array's block
    DString itemName;             // an array's item lines' name
    DString property;             // the line an object's body is at
    uint32_t item = 0;            // the array's item being read, from 1
};
std::vector<ReadLevel> g_levels;

// The generic "Array Item" is taken for an item line even where the array names its items
// otherwise.
bool IsItemName(const ReadLevel& level, const DString& name)
{
    return name.CompareTextNoCase(level.itemName.CStr()) == 0 || name.CompareTextNoCase("Array Item") == 0;
}

// Goes from the outermost level inward and skips an object before its first property line and an
// array before its first item. An object at property Scores around an array at its third Entry
// gives the parts "Scores" and "Entry 3".
std::string Place()
{
    std::string place;
    for (const ReadLevel& level : g_levels)
    {
        DString part;
        if (level.object)
            part = level.property.ToTextForm();
        else if (level.item)
            part.Format("%s %u", level.itemName.ToTextForm().CStr(), unsigned(level.item));
        if (part.IsEmpty())
            continue;
        place += place.empty() ? "" : ", ";
        place += ObjectFile_QuotePiece(part).CStr();
    }
    return place.empty() ? std::string("At the top") : "At " + place;
}
} // namespace

ScopedObjectReadRecovery::ScopedObjectReadRecovery() : m_outer(g_recovery)
{
    g_recovery = this;
}

// Recoveries nest, so they must end in the reverse of the order they began, or g_recovery would
// point at one that is gone.
ScopedObjectReadRecovery::~ScopedObjectReadRecovery()
{
    g_recovery = m_outer;
}

bool ObjectReadRecovery_Active()
{
    return g_recovery != nullptr;
}

void ObjectReadRecovery_Note(const std::string& what)
{
    if (g_recovery)
        g_recovery->m_notes.push_back(Place() + ": " + what);
}

bool ObjectReadRecovery_NoteCut()
{
    if (!g_recovery)
        return false;
    // Later calls under the same recovery add no note but still answer true, so enclosing levels
    // can each meet the same end of file.
    if (!g_recovery->m_cutNoted)
        ObjectReadRecovery_Note("the file ends here, inside an object (a \"}\" is missing); what came before is kept.");
    g_recovery->m_cutNoted = true;
    return true;
}

ObjectReadLevel::ObjectReadLevel(CClassInfo* object)
{
    if (!g_recovery)
        return;
    g_levels.push_back(ReadLevel{object, DString(), DString(), 0});
    m_pushed = true;
}

ObjectReadLevel::ObjectReadLevel(const DString& itemName)
{
    if (!g_recovery)
        return;
    g_levels.push_back(ReadLevel{nullptr, itemName.IsEmpty() ? DString("Array Item") : itemName, DString(), 0});
    m_pushed = true;
}

// Goes by m_pushed, not g_recovery, so a level made without a recovery pops nothing even if one
// has begun since.
ObjectReadLevel::~ObjectReadLevel()
{
    if (m_pushed)
        g_levels.pop_back();
}

// Writes to the top of the stack, so it must be called on the innermost living level.
void ObjectReadLevel::AtProperty(const DString& name)
{
    if (m_pushed)
        g_levels.back().property = name;
}

void ObjectReadLevel::NextItem()
{
    if (m_pushed)
        ++g_levels.back().item;
}

bool ObjectReadRecovery_BelongsOutside(const DString& name)
{
    if (!g_recovery || g_levels.size() < 2)
        return false;
    const DString narrow = name.ToTextForm();
    // Starts one below the innermost level: with three levels, i takes 1, then 0.
    for (size_t i = g_levels.size() - 1; i-- > 0;)
    {
        const ReadLevel& level = g_levels[i];
        if (level.object ? level.object->FindProperty(narrow.CStr(), nullptr) ||
                               level.object->FindPropertyClaimingName(narrow.CStr())
                         : IsItemName(level, name))
            return true;
    }
    return false;
}

bool ObjectReadRecovery_NamesClassOf(const DString& text, const CClassInfo* kind)
{
    DString name = text;
    name.TrimLeft();
    name.TrimRight();
    const DString narrow = name.ToTextForm();
    const CClassInfo* named = narrow.IsEmpty() ? nullptr : ClassRegistry_Get().FindByName(narrow.CStr());
    return named && kind && named->IsKindOf(kind);
}

bool ObjectReadRecovery_BlockFollows(CFile* file)
{
    const uint32_t position = file->Tell();
    DString line;
    bool block = false;
    if (file->ReadNonEmptyLine(line))
    {
        line.TrimLeft();
        block = line.GetLength() && line.GetAt(0) == u'{';
    }
    file->Seek(position);
    return block;
}

void ObjectReadRecovery_ReadOpeningBrace(CFile* file)
{
    // Blank lines are no lines of the block: the file goes back to the first
    // line that is not one.
    uint32_t position = file->Tell();
    DString line;
    for (;;)
    {
        position = file->Tell();
        if (!file->ReadLine(line))
            return; // the end: the body says the file is cut
        line.TrimLeft();
        if (line.GetLength())
            break;
    }
    if (line.GetAt(0) == u'{')
        return;
    // An "=" anywhere or a leading "}" marks a line the body still needs, so it is given back;
    // other text is taken for a damaged brace and stays consumed.
    if (line.FindChar(u'=') >= 0 || (line.GetLength() && line.GetAt(0) == u'}'))
    {
        file->Seek(position);
        ObjectReadRecovery_Note("the \"{\" opening it is missing; its lines are read.");
        return;
    }
    DString what;
    what.Format("\"%s\" stands where its \"{\" belongs; its lines are read.", ObjectFile_QuotePiece(line).CStr());
    ObjectReadRecovery_Note(what.CStr());
}

std::string ObjectReadRecovery_ReportWords(const std::string& report)
{
    // The 4 skips both CR LF pairs of the first blank line; whatever follows is kept, further
    // lines included.
    const size_t split = report.find("\r\n\r\n");
    return split == std::string::npos ? report : report.substr(split + 4);
}
