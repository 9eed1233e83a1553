#pragma once
// A reader of a player's own file (the statistics) keeps what it can of a
// damaged one. While a ScopedObjectReadRecovery lives, the text object
// reader costs a damaged part only what it holds: a header whose value is
// no class or "Array" still opens the block its property must hold, a type
// word that names no class of the kind reads as the class the property
// holds, a lost brace is found again (a line that belongs to a level around
// the one being read ends that level), a count that does not read is
// ignored for the items that follow, an array item or a property whose
// block does not read is dropped and the reader goes on after its closing
// brace, and a file cut short keeps what was read. Each such step is noted
// with its place; the reader's caller tells the player and keeps the file
// as it was read. Without a recovery the reader behaves as it always did.
#include <cstdint>
#include <string>
#include <vector>

class CClassInfo;
class CFile;
class DString;

class ScopedObjectReadRecovery
{
public:
    ScopedObjectReadRecovery();
    ~ScopedObjectReadRecovery();
    ScopedObjectReadRecovery(const ScopedObjectReadRecovery&) = delete;
    ScopedObjectReadRecovery& operator=(const ScopedObjectReadRecovery&) = delete;

    // One line per step, in the order met: the place (the properties and
    // array items it is inside) and what was dropped or changed.
    const std::vector<std::string>& Notes() const { return m_notes; }

private:
    friend void ObjectReadRecovery_Note(const std::string& what);
    friend bool ObjectReadRecovery_NoteCut();
    std::vector<std::string> m_notes;
    ScopedObjectReadRecovery* m_outer;
    bool m_cutNoted = false;
};

bool ObjectReadRecovery_Active();
// Notes a step at the reader's place.
void ObjectReadRecovery_Note(const std::string& what);
// The file ended inside an object: noted once for the read; false when no
// recovery is active (the read fails then, as it always did).
bool ObjectReadRecovery_NoteCut();

// A level the reader is in while it lives, for the places of the notes and
// for finding lost closing braces: an object's body (its class; the
// property line it is at) or an array's block (its items' name and the item
// being read). Nothing while no recovery is active.
class ObjectReadLevel
{
public:
    explicit ObjectReadLevel(CClassInfo* object);
    // An array's block: the item lines' name (empty: "Array Item").
    explicit ObjectReadLevel(const DString& itemName);
    ~ObjectReadLevel();
    ObjectReadLevel(const ObjectReadLevel&) = delete;
    ObjectReadLevel& operator=(const ObjectReadLevel&) = delete;

    // The property line an object's body is at.
    void AtProperty(const DString& name);
    // The next item of an array's block.
    void NextItem();

private:
    bool m_pushed = false;
};

// Whether a line of that name belongs to a level around the innermost one
// (a property or item name of it): the innermost level's closing brace was
// lost, and the line is the next of an outer level.
bool ObjectReadRecovery_BelongsOutside(const DString& name);
// Whether text names a registered class that is kind (or derives from it).
bool ObjectReadRecovery_NamesClassOf(const DString& text, const CClassInfo* kind);
// Whether the next non-empty line starts a block ("{"); the file stays.
bool ObjectReadRecovery_BlockFollows(CFile* file);
// Reads the line that should open a block ("{") and, where it is not one,
// notes it: a lost brace (the line is a property, an item or a "}": the
// file goes back to it) or a damaged one (the line is skipped).
void ObjectReadRecovery_ReadOpeningBrace(CFile* file);
// The first line of a data error's report (its words, without the title).
std::string ObjectReadRecovery_ReportWords(const std::string& report);
