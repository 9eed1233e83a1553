#pragma once
// Round sets: the ordered rounds one game plays from first to last, items
// of the list "Round Sets". The game's own sets name rounds of the "Rounds"
// list, each in its own file; a set a player makes embeds its rounds and
// lives in "./Rounds/<name>.PellorinUV" in the working folder.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/DString.h"
#include "game/stats/RoundSetHooks.h"
#include "objects/CObject.h"
#include "objects/VirtualArrayOf.h"

class CBrickLayout;
class CPlayerStatsForRoundSet;

class CRoundSet : public CObject
{
    DECLARE_CLASS(CRoundSet)
public:
    CRoundSet();
    ~CRoundSet() override;

    virtual uint32_t GetRoundCount() const = 0;
    // Null at or past the count.
    virtual CBrickLayout* GetRound(uint32_t index) = 0;
    // The object whose file holds the round (what an editor saves and asks
    // about writability); null at or past the count.
    virtual CObject* GetObjectHoldingRound(uint32_t index) = 0;
    // Nothing unless both are below the count.
    virtual void SwapRounds(uint32_t a, uint32_t b) = 0;
    // A position past the end appends; a set of kMaxRoundsPerSet rounds
    // takes no more (the player's set deletes a round given).
    virtual void InsertRound(uint32_t position, CBrickLayout* round) = 0;
    // Nothing at or past the count.
    virtual void DeleteRound(uint32_t index) = 0;

    // "Display Name", else the file-name part of the set's list item; the
    // standard set's name in the player's language.
    void GetDisplayName(DString* out) const;
    // Five per round, five fewer when the first round has no rings.
    uint32_t GetTotalRingCount();
    // Whether the first round's "Note 1" begins with "No Rings" (any case):
    // its rings count towards nothing.
    bool FirstRoundHasNoRings();

    void OnLoaded(ObjectPointerSink* context) override;

    int32_t m_SortRank = 100;
    DString m_DisplayName;
    DString m_Author;
    bool m_AwardTrophy = false;
    uint32_t m_RoundToGetImageFrom = 0;

private:
    static void RegisterProperties(CClassInfo& info);
};

// Names rounds of the "Rounds" list; they are saved in their own files.
class CRoundSetSeparateFiles : public CRoundSet
{
    DECLARE_CLASS(CRoundSetSeparateFiles)
public:
    CRoundSetSeparateFiles();
    ~CRoundSetSeparateFiles() override;

    uint32_t GetRoundCount() const override { return m_RoundCount; }
    CBrickLayout* GetRound(uint32_t index) override;
    CObject* GetObjectHoldingRound(uint32_t index) override;
    void SwapRounds(uint32_t a, uint32_t b) override;
    // The new entry repeats the first entry's round ("Template" in an empty
    // set); the round argument stays the caller's.
    void InsertRound(uint32_t position, CBrickLayout* round) override;
    void DeleteRound(uint32_t index) override;
    // The "Rounds" list index of entry index (index below the count).
    uint32_t GetRoundListIndex(uint32_t index) const { return m_RoundIndexArray[index]; }

private:
    static void RegisterProperties(CClassInfo& info);

    uint32_t* m_RoundIndexArray = nullptr;
    uint32_t m_RoundCount = 0;
    uint32_t m_RoundCapacity = 0;
};

// Owns its rounds; saved as one file, the rounds nested in it.
class CRoundSetUserMade : public CRoundSet
{
    DECLARE_CLASS(CRoundSetUserMade)
public:
    CRoundSetUserMade();
    ~CRoundSetUserMade() override;

    uint32_t GetRoundCount() const override { return m_RoundCount; }
    CBrickLayout* GetRound(uint32_t index) override { return index < m_RoundCount ? m_RoundArray[index] : nullptr; }
    CObject* GetObjectHoldingRound(uint32_t index) override { return index < m_RoundCount ? this : nullptr; }
    void SwapRounds(uint32_t a, uint32_t b) override;
    // The set owns the round; null inserts a clone of the round "Template".
    void InsertRound(uint32_t position, CBrickLayout* round) override;
    void DeleteRound(uint32_t index) override;
    // Each empty slot gets a copy of the "Template" round (one that can not
    // be read stays empty).
    void FillEmptySlots();

    // Ten clones of "Template" at the end.
    void AddTemplateRounds();
    // Compressed, unless "Plain Text Roundsets.txt" was in the working
    // folder at the first call of the run, or the set was read from text
    // (a set written by hand keeps its form).
    uint32_t GetSaveFlags() override;
    void SetReadAsPlainText(bool plain) { m_readAsPlainText = plain; }

    void OnLoaded(ObjectPointerSink* context) override;

private:
    static void RegisterProperties(CClassInfo& info);

    CBrickLayout** m_RoundArray = nullptr;
    uint32_t m_RoundCount = 0;
    uint32_t m_RoundCapacity = 0;
    bool m_readAsPlainText = false; // not a property: how its file was found
};

// The list "Round Sets" of the "PellorinUV" files, then the player's sets
// in "./Rounds/" (named with that folder).
class RoundSetList : public VirtualArrayOf<CRoundSet>
{
public:
    RoundSetList();

    const char* GetExtraFolder() override;
    uint32_t GetLoadFlags() override;
    void Setup(const char* name, const char* folder, uint32_t flags) override;
    // A player's set that does not read (damaged, foreign) is reported once
    // a run, with what its reader met first (the file and line), and then
    // reads as none; it is never saved back.
    CObject* LoadItemFromFile(const char* folder, const char* fileName, CObject** out) override;
    // A new set from the list's "New" is the designer's own kind, made in
    // "./Rounds/" as a new game's set is (CreateUserRoundSet): named by its
    // file, its ten rounds to edit; a name it refuses is said in a box.
    NewObjectRequest* CreateNewItemRequest() override;
    uint32_t AddItemFromRequest(NewObjectRequest* request) override;

    // Appends a set already saved under the item name; its index.
    uint32_t AddSavedSet(const char* itemName, CRoundSet* set);
    // Lists a name with no file behind it (tools that read only the
    // statistics), unless it is listed; its index.
    uint32_t ListName(const char* name);
    // The index of the standard set, looked up once per setup; -1 when absent.
    uint32_t GetStandardSetIndex();
    // The size and write time of a player's set file (path as the list
    // gives it) as the last read of a set found them, in the same look at
    // the disk; false when that read was of another file or found none.
    bool GetReadStamp(const char* path, uint64_t* size, uint64_t* time) const;
    // Whether the item failed to read.
    bool IsItemDamaged(uint32_t index);
    // Whether the damaged item is the set opened for mending this run
    // (RoundSet_OpenForMending): read as far as it reads, it stays damaged
    // until the list is read anew, yet may be chosen, edited and played.
    bool IsOpenedForMending(uint32_t index);
    // note: what the box opening it names (what could not be read, where
    // the file as it was is kept).
    void SetOpenedForMending(uint32_t index, const std::string& note);
    std::string MendingNote(uint32_t index);
    // What a damaged item's read met first (the report that named the file
    // and line); empty for an item that read.
    std::string DamageReport(uint32_t index);
    // Damaged sets reported in a box so far (a caller that reads a set
    // tells of its damage only where the read did not just do so).
    uint32_t GetDamageBoxesShown() const { return m_boxesShown; }

private:
    // The item's path in lower case, what the damage records go by; empty
    // past the end.
    std::string ItemKey(uint32_t index);
    // The report of a player's set whose file bears the name of one of the
    // game's sets (the two would share progress and summaries); empty when
    // the name is its own.
    std::string NameClash(const char* path);
    // The game's own sets by their file names in lower case (a player's set
    // may not bear one), made once for the list's count of items: checking
    // each set against every item made loading n sets cost n x n paths.
    const std::map<std::string, std::string>& GameSetsByFileName();

    struct ReadStamp
    {
        std::string key; // the file's path, lower case
        uint64_t size = 0;
        uint64_t time = 0;
    };

    uint32_t m_standardIndex;
    ReadStamp m_lastRead;
    bool m_standardKnown = false;
    // Item paths, lower case, and what their reads met first.
    std::map<std::string, std::string> m_damaged;
    // The paths, lower case, of the damaged sets opened for mending, with
    // what the box opening each names.
    std::map<std::string, std::string> m_openedForMending;
    std::map<std::string, std::string> m_gameSetsByFileName;
    uint32_t m_gameSetsCounted = 0xFFFFFFFFu; // the count they were made for
    // The damaged sets already reported this run, with their files' times.
    std::set<std::string> m_reported;
    uint32_t m_boxesShown = 0;
};

RoundSetList& GetRoundSetList();

// The current player's selected set; the standard set when that one does
// not read (unless it was opened for mending); null when the list is empty.
CRoundSet* GetCurrentRoundSet();
bool CurrentRoundSetAwardsTrophy();
// Whether the current player has the best count of 5 rings in every round of
// the current set (a first round without rings left out); false without a
// set or a player.
bool HasAllRingsInCurrentRoundSet();
bool IsStandardRoundSetSelected();

// Every tenth position starts a check point: a new game may start there.
struct CheckPointBlock
{
    uint32_t first;
    uint32_t count;
};
inline bool IsCheckPoint(uint32_t position)
{
    return position % 10 == 0;
}
std::vector<CheckPointBlock> GetCheckPointBlocks(uint32_t roundCount);
// Block 0 is always open; block k once position 10k - 1 was completed.
bool IsCheckPointOpen(uint32_t block, const CPlayerStatsForRoundSet& progress);

// A new set of the player's, made by the new-round-set dialog.
enum class NewRoundSetResult
{
    kCreated,
    kBadName,   // blank, a character a file name may not hold, a leading '.', or a
                // place outside the designer's folder
    kNameTaken, // a set of that file name exists (case ignored)
    kNotSaved,  // the file could not be written; nothing changed
};
// Ten "Template" rounds, saved as "./Rounds/<name>.PellorinUV" and listed;
// every round is opened to the current player, none counted as completed,
// and the statistics saved.
// *index (may be null) gets the new item's index; *why (may be null) what
// refused a bad name (OwnFilePlace_WhyNameRefused, OwnFilePlace_WhyRefused).
NewRoundSetResult CreateUserRoundSet(const char* name, uint32_t* index, DString* why = nullptr);

// The folder of the player's sets and the file that keeps them readable.
inline constexpr const char* kUserRoundSetFolder = "./Rounds/";
inline constexpr const char* kPlainTextRoundSetsFile = "Plain Text Roundsets.txt";
