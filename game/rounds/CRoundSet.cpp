#include "game/rounds/CRoundSet.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "foundation/ByteOrder.h"
#include "foundation/CFile.h"
#include "foundation/Compress.h"
#include "foundation/DataError.h"
#include "foundation/File.h"
#include "foundation/FileFlags.h"
#include "foundation/KeptCopy.h"
#include "foundation/LocalizedText.h"
#include "foundation/Path.h"
#include "foundation/Str.h"
#include "game/rounds/CBrickLayout.h"
#include "game/rounds/RoundSetMending.h"
#include "game/rounds/TestSeams.h"
#include "game/stats/CStats.h"
#include "objects/CArrayProperty.h"
#include "objects/CBoolProperty.h"
#include "objects/CIntProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/CObjectProperty.h"
#include "objects/CStringProperty.h"
#include "objects/CUIntProperty.h"
#include "objects/CurrentObjectFileName.h"
#include "objects/DataErrorPolicy.h"
#include "objects/EditorHooks.h"
#include "objects/ObjectWatchers.h"
#include "objects/OwnFilePlace.h"
#include "objects/UnitConverter.h"
#include "objects/VirtualArrayFolderTree.h"

namespace
{
constexpr uint32_t kDebug = CPropertyDescriptor::kEditorDisabled;
constexpr uint32_t kTemplateRounds = 10;
constexpr const char* kTemplateRound = "Template";
constexpr const char* kSetExtension = ".PellorinUV";

const LocalizedText s_standardSetName("Pellorin Umbervaults Standard");
const LocalizedText s_damagedSetTitle("Round Set Damaged", "Title of the box shown when a player's round set does "
                                                           "not read");
const LocalizedText s_damagedSetText("The round set \"%s\" could not be read: it is not played until the file is "
                                     "mended. To mend it, choose it in the editor's list browser and press \"Edit\".",
                                     "%s: the round set's file");

template <class T>
CArrayProperty& RoundsProperty()
{
    static auto* property = static_cast<CArrayProperty*>(T::SGetClassInfo()->FindProperty("Round List", nullptr));
    return *property;
}

CBrickLayout* CloneOfTemplate()
{
    RoundList& rounds = GetRoundList();
    CBrickLayout* round = rounds.GetAt(rounds.FindOrReportMissing(kTemplateRound, VirtualArrayBase::kNoIndex));
    return round ? static_cast<CBrickLayout*>(round->Clone(0, 0xFFFFFFFFu)) : nullptr;
}

std::string LowerCase(const char* text)
{
    std::string out(text ? text : "");
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool g_plainTextKnown = false;
bool g_plainText = false;
} // namespace

// ---- CRoundSet ---------------------------------------------------------------------------------

IMPLEMENT_ABSTRACT_CLASS(CRoundSet, CObject, 1.0f, &CRoundSet::RegisterProperties);

void CRoundSet::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CStringProperty("Display Name", Member(&CRoundSet::m_DisplayName), kEditable, "", {}));
    info.AddProperty(new CStringProperty("Author", Member(&CRoundSet::m_Author), kEditable, "", {}));
    info.AddProperty(new CIntProperty("Debug/Sort Rank", Member(&CRoundSet::m_SortRank), kDebug, 100, {}, 0, 0));
    info.AddProperty(new CBoolProperty("Debug/Award Trophy", Member(&CRoundSet::m_AwardTrophy), kDebug, false, {}));
    auto* image = new CUIntProperty("Round To Get Image From", "", Member(&CRoundSet::m_RoundToGetImageFrom), kEditable,
                                    0, {}, 0, 9999);
    image->SetUnitConverter(Units_OneBased());
    info.AddProperty(image);
}

CRoundSet::CRoundSet()
{
    ConstructOwnPropertyValues();
}

CRoundSet::~CRoundSet()
{
    // Held by the editor as a set.
    ObjectWatchers_TellGoing(this);
    DestructOwnPropertyValues();
}

void CRoundSet::GetDisplayName(DString* out) const
{
    *out = m_DisplayName;
    if (out->IsEmpty())
    {
        RoundSetList& list = GetRoundSetList();
        // IndexOfObject answers -1 while the list waits to be read again.
        const uint32_t index = list.IndexOfObject(const_cast<CRoundSet*>(this));
        if (index != VirtualArrayBase::kNoIndex)
            *out = Path_GetFileName(list.GetItemName(index));
    }
    out->ReplaceAll(s_standardSetName.GetEnglish(), s_standardSetName.GetText());
}

uint32_t CRoundSet::GetTotalRingCount()
{
    const uint32_t count = GetRoundCount();
    uint32_t rings = count * 5;
    if (FirstRoundHasNoRings())
        rings -= 5;
    return rings;
}

bool CRoundSet::FirstRoundHasNoRings()
{
    CBrickLayout* first = GetRoundCount() ? GetRound(0) : nullptr;
    return first && Str_CompareNoCaseN(first->m_Note1.CStr(), "No Rings", 8) == 0;
}

void CRoundSet::OnLoaded(ObjectPointerSink* context)
{
    if (Str_CompareNoCase(m_DisplayName.CStr(), kDefaultRoundSetName) == 0)
    {
        m_SortRank = 1;
        m_AwardTrophy = true;
    }
    CObject::OnLoaded(context);
}

// ---- CRoundSetSeparateFiles --------------------------------------------------------------------

IMPLEMENT_CLASS(CRoundSetSeparateFiles, CRoundSet, 1.0f, &CRoundSetSeparateFiles::RegisterProperties);

void CRoundSetSeparateFiles::RegisterProperties(CClassInfo& info)
{
    using S = CRoundSetSeparateFiles;
    info.AddProperty(new CArrayProperty(
        "Rounds/Round List", Member(&S::m_RoundCount), Member(&S::m_RoundCapacity), Member(&S::m_RoundIndexArray),
        "m_RoundIndexArray", true,
        new CListItemProperty("Round", BlockMember<uint32_t>(), &GetRoundList(), kEditable, nullptr, {}, false),
        kEditable));
    static_cast<CArrayProperty*>(info.GetLastProperty())->SetMaxTextItems(kMaxRoundsPerSet);
}

CRoundSetSeparateFiles::CRoundSetSeparateFiles()
{
    ConstructOwnPropertyValues();
}

CRoundSetSeparateFiles::~CRoundSetSeparateFiles()
{
    DestructOwnPropertyValues();
}

CBrickLayout* CRoundSetSeparateFiles::GetRound(uint32_t index)
{
    return index < m_RoundCount ? GetRoundList().GetAt(m_RoundIndexArray[index]) : nullptr;
}

CObject* CRoundSetSeparateFiles::GetObjectHoldingRound(uint32_t index)
{
    return GetRound(index);
}

void CRoundSetSeparateFiles::SwapRounds(uint32_t a, uint32_t b)
{
    if (a >= m_RoundCount || b >= m_RoundCount)
        return;
    std::swap(m_RoundIndexArray[a], m_RoundIndexArray[b]);
    ObjectWatchers_TellChanged(this);
}

void CRoundSetSeparateFiles::InsertRound(uint32_t position, CBrickLayout*)
{
    if (m_RoundCount >= kMaxRoundsPerSet)
        return;
    position = std::min(position, m_RoundCount);
    uint32_t entry = 0;
    if (m_RoundCount)
        entry = m_RoundIndexArray[0];
    else
        entry = GetRoundList().FindOrReportMissing(kTemplateRound, VirtualArrayBase::kNoIndex);
    RoundsProperty<CRoundSetSeparateFiles>().SetCount(static_cast<CObject*>(this), m_RoundCount + 1, position);
    if (position < m_RoundCount)
        m_RoundIndexArray[position] = entry;
    ObjectWatchers_TellChanged(this);
}

void CRoundSetSeparateFiles::DeleteRound(uint32_t index)
{
    if (index >= m_RoundCount)
        return;
    RoundsProperty<CRoundSetSeparateFiles>().SetCount(static_cast<CObject*>(this), m_RoundCount - 1, index);
    ObjectWatchers_TellChanged(this);
}

// ---- CRoundSetUserMade -------------------------------------------------------------------------

IMPLEMENT_CLASS(CRoundSetUserMade, CRoundSet, 1.0f, &CRoundSetUserMade::RegisterProperties);

void CRoundSetUserMade::RegisterProperties(CClassInfo& info)
{
    using S = CRoundSetUserMade;
    auto* round =
        new CObjectProperty("Round", BlockMember<CObject*>(), CBrickLayout::SGetClassInfo(), kEditable, nullptr, {});
    round->SetAllowNone(true);
    info.AddProperty(new CArrayProperty("Rounds/Round List", Member(&S::m_RoundCount), Member(&S::m_RoundCapacity),
                                        Member(&S::m_RoundArray), "m_RoundArray", false, round, kEditable));
    static_cast<CArrayProperty*>(info.GetLastProperty())->SetMaxTextItems(kMaxRoundsPerSet);
}

CRoundSetUserMade::CRoundSetUserMade()
{
    ConstructOwnPropertyValues();
}

CRoundSetUserMade::~CRoundSetUserMade()
{
    DestructOwnPropertyValues();
}

void CRoundSetUserMade::SwapRounds(uint32_t a, uint32_t b)
{
    if (a >= m_RoundCount || b >= m_RoundCount)
        return;
    std::swap(m_RoundArray[a], m_RoundArray[b]);
    ObjectWatchers_TellChanged(this);
}

void CRoundSetUserMade::InsertRound(uint32_t position, CBrickLayout* round)
{
    if (m_RoundCount >= kMaxRoundsPerSet)
    {
        delete round; // the set is full
        return;
    }
    position = std::min(position, m_RoundCount);
    if (!round)
        round = CloneOfTemplate();
    const uint32_t before = m_RoundCount;
    RoundsProperty<CRoundSetUserMade>().SetCount(static_cast<CObject*>(this), m_RoundCount + 1, position);
    if (m_RoundCount != before + 1)
    {
        delete round; // memory exhausted: the set stays as it was
        return;
    }
    m_RoundArray[position] = round;
    ObjectWatchers_TellChanged(this);
}

void CRoundSetUserMade::DeleteRound(uint32_t index)
{
    if (index >= m_RoundCount)
        return;
    RoundsProperty<CRoundSetUserMade>().SetCount(static_cast<CObject*>(this), m_RoundCount - 1, index);
    ObjectWatchers_TellChanged(this);
}

void CRoundSetUserMade::FillEmptySlots()
{
    bool filled = false;
    for (uint32_t i = 0; i < m_RoundCount; ++i)
        if (!m_RoundArray[i])
        {
            m_RoundArray[i] = CloneOfTemplate();
            filled = true;
        }
    if (filled)
        ObjectWatchers_TellChanged(this);
}

void CRoundSetUserMade::AddTemplateRounds()
{
    for (uint32_t i = 0; i < kTemplateRounds; ++i)
        InsertRound(m_RoundCount, nullptr);
}

uint32_t CRoundSetUserMade::GetSaveFlags()
{
    // A set written by hand as text stays text, whatever saves it.
    if (m_readAsPlainText)
        return 0u;
    if (!g_plainTextKnown)
    {
        g_plainTextKnown = true;
        g_plainText = File_IsLoadable(kPlainTextRoundSetsFile, kFileNameAsIs);
    }
    return g_plainText ? 0u : uint32_t(kFileCompressed);
}

void RoundSet_ForgetPlainTextAnswer()
{
    g_plainTextKnown = false;
}

void CRoundSetUserMade::OnLoaded(ObjectPointerSink* context)
{
    DString name;
    GetDisplayName(&name);
    DString prefix;
    CBrickLayout* first = GetRound(0);
    if (first)
        prefix = first->m_Author;
    prefix += "/";
    prefix += name;
    prefix += "/";
    // No game can play an empty slot, and no editor open on one: the set is
    // damaged (the first empty one is named).
    for (uint32_t i = 0; i < m_RoundCount; ++i)
        if (!m_RoundArray[i])
        {
            DString report;
            report.Format("%s: round %u of the set holds no round (\"Round=\" with nothing after it).",
                          CurrentObjectFileName().CStr(), unsigned(i + 1));
            DataErrors_Warn("Empty Round", report.CStr());
            break;
        }
    for (uint32_t i = 0; i < m_RoundCount; ++i)
        if (CBrickLayout* round = m_RoundArray[i]; round && round->m_Source.IsEmpty())
        {
            round->m_Source = prefix;
            round->m_Source.AppendFormat("%u", i + 1);
        }
    CRoundSet::OnLoaded(context);
}

// ---- the list -------------------------------------------------------------------------------------

RoundSetList::RoundSetList() : VirtualArrayOf<CRoundSet>("PellorinUV") {}

const char* RoundSetList::GetExtraFolder()
{
    return kUserRoundSetFolder;
}

NewObjectRequest* RoundSetList::CreateNewItemRequest()
{
    NewObjectRequest* request = VirtualArrayOf<CRoundSet>::CreateNewItemRequest();
    if (!request)
        return nullptr;
    // Without its closing '/': the dialog joins the location to it.
    const DString own(kUserRoundSetFolder);
    request->baseFolder.AssignLeft(own, own.GetLength() - 1);
    request->makesFolders = false;
    request->location.Clear();
    request->baseClass = CRoundSetUserMade::SGetClassInfo();
    request->chosenClass = request->baseClass;
    request->classDisplayName = request->baseClass->GetShortName();
    return request;
}

uint32_t RoundSetList::AddItemFromRequest(NewObjectRequest* request)
{
    if (!request)
        return kNoIndex;
    // The dialog's path, location and name, without the list's extension.
    DString name = request->path.IsEmpty() ? request->name : request->path;
    const unsigned length = name.GetLength();
    const unsigned extension = request->extension.GetLength();
    if (extension && extension <= length &&
        Str_CompareNoCase(name.CStr() + (length - extension), request->extension.CStr()) == 0)
    {
        const DString whole = name;
        name.AssignLeft(whole, length - extension);
    }
    uint32_t index = kNoIndex;
    DString why;
    switch (CreateUserRoundSet(name.CStr(), &index, &why))
    {
    case NewRoundSetResult::kCreated: return index;
    case NewRoundSetResult::kNameTaken: why.Format("A round set named \"%s\" exists already.", name.CStr()); break;
    case NewRoundSetResult::kBadName:
        if (why.IsEmpty())
            why.Format("\"%s\" can not name a round set.", name.CStr());
        break;
    case NewRoundSetResult::kNotSaved:
        why.Format("The round set \"%s%s%s\" could not be saved.", kUserRoundSetFolder, name.CStr(), kSetExtension);
        break;
    }
    ShowMessageBox("New Item Not Made", why.CStr());
    return kNoIndex;
}

uint32_t RoundSetList::GetLoadFlags()
{
    return kFileCompressed;
}

void RoundSetList::Setup(const char* name, const char* folder, uint32_t flags)
{
    m_standardKnown = false;
    m_damaged.clear();
    m_openedForMending.clear();
    m_gameSetsCounted = 0xFFFFFFFFu;
    VirtualArrayOf<CRoundSet>::Setup(name, folder, flags);
}

const std::map<std::string, std::string>& RoundSetList::GameSetsByFileName()
{
    const uint32_t count = GetCount();
    if (m_gameSetsCounted != count)
    {
        m_gameSetsByFileName.clear();
        for (uint32_t i = 0; i < count; ++i)
        {
            DString other;
            GetItemPath(i, &other);
            if (!File_IsUnchangedName(other.CStr()))
                m_gameSetsByFileName.emplace(LowerCase(Path_GetFileName(other.CStr())), other.CStr());
        }
        m_gameSetsCounted = count;
    }
    return m_gameSetsByFileName;
}

std::string RoundSetList::NameClash(const char* path)
{
    // The game's sets and the player's share one name space: progress,
    // summaries and choices go by the file's name.
    const auto& game = GameSetsByFileName();
    const auto clash = game.find(LowerCase(Path_GetFileName(path)));
    if (clash == game.end())
        return {};
    DString report;
    report.Format("Round Set Name Taken\r\n\r\nThe file \"%s\" has the name of the game's round set \"%s\". "
                  "Give the file another name to play it.",
                  path, clash->second.c_str());
    return report.CStr();
}

namespace
{
// The most a player's set file may hold, unpacked: a full set
// (kMaxRoundsPerSet rounds) of rounds as large as the standard set's
// largest play round (11 KB of text) comes to 11 MB; the standard set's
// rounds are a few KB each. More is no set (a 64 KB file may unpack to
// 60 MB of nothing), refused before it is unpacked.
constexpr uint32_t kMaxRoundSetFileBytes = 16u << 20;

// The bytes of a set file's head that OversizedSetReport looks at: the
// compressed block's tag and two sizes.
constexpr uint32_t kSetHeadBytes = 9;

// The report for a set file past that bound, from its compressed block's
// stated size or its plain size (head: the file's first bytes, or all of
// it; fileSize: its size on disk); empty for one within it. *packedFile
// tells whether the file is one compressed block (its first byte 1) rather
// than text.
std::string OversizedSetReport(const char* path, const std::string& head, uint64_t fileSize, bool* packedFile)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(head.data());
    *packedFile = !head.empty() && bytes[0] == 1;
    const bool packed = head.size() >= kSetHeadBytes && bytes[0] == 1;
    const uint64_t size = packed ? LoadLe32(bytes + 5) : fileSize;
    if (size <= kMaxRoundSetFileBytes)
        return {};
    DString report;
    report.Format("Round Set Too Large\r\n\r\nThe file \"%s\" holds %u MB%s; a round set takes at most %u MB. The "
                  "file is not used.",
                  path, unsigned(std::min<uint64_t>(size >> 20, UINT32_MAX)), packed ? " once unpacked" : "",
                  unsigned(kMaxRoundSetFileBytes >> 20));
    return report.CStr();
}

// The key of the set being read for mending, while it is.
std::string& MendingKey()
{
    static auto* key = new std::string;
    return *key;
}

// A set written as text and cut short (a copy stopped, a full disk), closed
// where it was cut: its last line, cut inside, left out and every object
// still open closed, so that what comes before the cut reads (the rounds
// before it, the cut round as far as it goes). Empty for a text that is
// not cut, or not text. *depth: the objects open at the cut.
std::string ClosedAtTheCut(const std::string& bytes, uint32_t* depth)
{
    *depth = 0;
    if (bytes.empty() || bytes[0] == 1)
        return {};
    const size_t end = bytes.back() == '\n' ? bytes.size() : bytes.rfind('\n') + 1;
    uint32_t open = 0;
    for (size_t at = 0; at < end;)
    {
        size_t next = bytes.find('\n', at);
        next = next == std::string::npos ? end : next + 1;
        size_t first = at, last = next;
        while (first < last && std::isspace(static_cast<unsigned char>(bytes[first])))
            ++first;
        while (last > first && std::isspace(static_cast<unsigned char>(bytes[last - 1])))
            --last;
        if (last == first + 1 && bytes[first] == '{')
            ++open;
        else if (last == first + 1 && bytes[first] == '}' && open > 0)
            --open;
        at = next;
    }
    if (open == 0)
        return {};
    *depth = open;
    std::string closed = bytes.substr(0, end);
    for (uint32_t n = 0; n < open; ++n)
        closed += "}\r\n";
    return closed;
}

// What the last read for mending could not read of a set cut short
// ("round 5 and after: the file ends inside it"); empty for a whole file.
std::string& MendingCut()
{
    static auto* cut = new std::string;
    return *cut;
}

// What a set cut with depth objects open, rounds read of it, could not
// read: the set's object and its round list are two, a round inside them more.
std::string CutRoundsText(uint32_t depth, uint32_t rounds)
{
    DString text;
    if (depth > 2 && rounds > 0)
        text.Format("round %u and after: the file ends inside round %u, which opens as far as it goes.", rounds,
                    rounds);
    else
        text.Format("round %u and after: the file ends before round %u.", rounds + 1, rounds + 1);
    return text.CStr();
}

// The damaged own set at path read again for RoundSet_OpenForMending: what
// is missing or damaged is said as it is met, and the read goes on; a set
// cut short, as text or packed, reads as far as it goes (its cut was said
// as it was first read).
CObject* ReadForMending(const char* path, uint32_t flags, CObject** out)
{
    if (out)
        *out = nullptr;
    MendingCut().clear();
    ScopedDataErrorsFailRead mending{ScopedDataErrorsFailRead::OwnFile{}};
    std::string whole;
    uint64_t wholeSize = 0;
    uint64_t wholeTime = 0;
    uint32_t depth = 0;
    std::string closed;
    if (File_ReadDiskFileStart(path, kMaxRoundSetFileBytes, kSetHeadBytes, whole, &wholeSize, &wholeTime))
        closed = ClosedAtTheCut(
            !whole.empty() && whole[0] == 1 ? Compress_UnpackAsFarAsItGoes(whole, kMaxRoundSetFileBytes) : whole,
            &depth);
    CObject* object = closed.empty()
                          ? CObject::CreateFromFile(path, flags, false, out, false)
                          : CObject::CreateFromFileBytes(path, reinterpret_cast<const uint8_t*>(closed.data()),
                                                         uint32_t(closed.size()), flags, out, false);
    if (object && !object->IsKindOf(CRoundSet::SGetClassInfo()))
    {
        delete object;
        object = nullptr;
    }
    // A set written by hand is saved back as text, as it is once whole.
    bool packedFile = false;
    std::string head;
    uint64_t size = 0;
    uint64_t time = 0;
    if (object && object->IsKindOf(CRoundSetUserMade::SGetClassInfo()) &&
        File_ReadDiskFileStart(path, kSetHeadBytes, kSetHeadBytes, head, &size, &time) &&
        OversizedSetReport(path, head, size, &packedFile).empty())
        static_cast<CRoundSetUserMade*>(object)->SetReadAsPlainText(!packedFile);
    if (object && depth > 0)
        MendingCut() = CutRoundsText(depth, static_cast<CRoundSet*>(object)->GetRoundCount());
    if (out)
        *out = object;
    return object;
}
} // namespace

CObject* RoundSetList::LoadItemFromFile(const char* folder, const char* fileName, CObject** out)
{
    DString path;
    path.SetPathWithExtension(folder, fileName, kSetExtension);
    if (!File_IsUnchangedName(path.CStr()))
        return VirtualArrayOf<CRoundSet>::LoadItemFromFile(folder, fileName, out);

    // The player's own file: whatever it holds must not end the program.
    const std::string key = LowerCase(path.CStr());
    m_lastRead = ReadStamp{};
    if (key == MendingKey())
        return ReadForMending(path.CStr(), GetLoadFlags(), out);
    if (m_damaged.count(key))
        return nullptr;
    CObject* object = nullptr;
    std::string report = NameClash(path.CStr());
    bool packedFile = false;
    // One look at the disk reads a set within the bound whole, with its
    // size and time (the list's summary is made from both).
    std::string bytes;
    uint64_t size = 0;
    uint64_t time = 0;
    const bool read = report.empty() &&
                      File_ReadDiskFileStart(path.CStr(), kMaxRoundSetFileBytes, kSetHeadBytes, bytes, &size, &time);
    if (read)
        m_lastRead = ReadStamp{key, size, time};
    if (report.empty() && read)
        report = OversizedSetReport(path.CStr(), bytes, size, &packedFile);
    if (report.empty())
    {
        ScopedDataErrorsFailRead tolerant;
        // A file that did not open is left to the reader to fail on, and a
        // large compressed one within the bound once unpacked is read from disk.
        object = read && size <= kMaxRoundSetFileBytes
                     ? CObject::CreateFromFileBytes(path.CStr(), reinterpret_cast<const uint8_t*>(bytes.data()),
                                                    uint32_t(bytes.size()), GetLoadFlags(), out, false)
                     : CObject::CreateFromFile(path.CStr(), GetLoadFlags(), false, out, false);
        if (object && (tolerant.Failed() || !object->IsKindOf(CRoundSet::SGetClassInfo())))
        {
            delete object;
            object = nullptr;
        }
        if (object && object->IsKindOf(CRoundSetUserMade::SGetClassInfo()))
            static_cast<CRoundSetUserMade*>(object)->SetReadAsPlainText(!packedFile);
        report = tolerant.FirstReport();
    }
    if (out)
        *out = object;
    if (!object)
    {
        m_damaged[key] = report;
        // Once a run for the file as it is: the list is read again at each
        // set-up and by the browsers; a file written since is news.
        std::string version = key;
        version += '|';
        version += std::to_string(File_GetDiskTime(path.CStr(), kFileTimeWrite));
        if (m_reported.insert(version).second)
        {
            DString text(s_damagedSetText.GetText());
            text.ReplaceFirst("%s", DString(path.CStr()));
            if (!report.empty())
            {
                text += "\r\n\r\n";
                text += report.c_str();
            }
            ++m_boxesShown;
            ShowMessageBox(s_damagedSetTitle.CStr(), text.CStr());
        }
    }
    return object;
}

bool RoundSetList::GetReadStamp(const char* path, uint64_t* size, uint64_t* time) const
{
    if (m_lastRead.key.empty() || !path || LowerCase(path) != m_lastRead.key)
        return false;
    *size = m_lastRead.size;
    *time = m_lastRead.time;
    return true;
}

std::string RoundSetList::ItemKey(uint32_t index)
{
    if (index >= GetCount())
        return {};
    DString path;
    GetItemPath(index, &path);
    return LowerCase(path.CStr());
}

bool RoundSetList::IsItemDamaged(uint32_t index)
{
    const std::string key = ItemKey(index);
    return !key.empty() && m_damaged.count(key) != 0;
}

bool RoundSetList::IsOpenedForMending(uint32_t index)
{
    const std::string key = ItemKey(index);
    return !key.empty() && m_openedForMending.count(key) != 0;
}

void RoundSetList::SetOpenedForMending(uint32_t index, const std::string& note)
{
    const std::string key = ItemKey(index);
    if (!key.empty())
        m_openedForMending[key] = note;
}

std::string RoundSetList::MendingNote(uint32_t index)
{
    const auto found = m_openedForMending.find(ItemKey(index));
    return found != m_openedForMending.end() ? found->second : std::string();
}

std::string RoundSetList::DamageReport(uint32_t index)
{
    const auto found = m_damaged.find(ItemKey(index));
    return found != m_damaged.end() ? found->second : std::string();
}

uint32_t RoundSetList::AddSavedSet(const char* itemName, CRoundSet* set)
{
    EnsureEnumerated();
    AppendItem(itemName, set);
    if (VirtualArrayFolderTree* tree = GetFolderTree())
        tree->Rebuild(this);
    return GetCount() - 1;
}

uint32_t RoundSetList::ListName(const char* name)
{
    const uint32_t index = Find(name, kNoIndex);
    if (index != kNoIndex)
        return index;
    EnsureEnumerated();
    AppendItem(name, nullptr);
    return GetCount() - 1;
}

uint32_t RoundSetList::GetStandardSetIndex()
{
    if (!m_standardKnown)
    {
        m_standardKnown = true;
        m_standardIndex = FindWithAliases(kDefaultRoundSetName, kNoIndex);
    }
    return m_standardIndex;
}

RoundSetList& GetRoundSetList()
{
    static RoundSetList list;
    return list;
}

// ---- the current set ------------------------------------------------------------------------------

CRoundSet* GetCurrentRoundSet()
{
    RoundSetList& list = GetRoundSetList();
    if (list.GetCount() == 0)
        return nullptr;
    const uint32_t selected = GetStats().GetSelectedRoundSetIndex();
    // A damaged set is played only once opened for mending: the designer
    // was told what is missing, and edits and tries it as it reads.
    if (CRoundSet* set = list.GetAt(selected);
        set && (!list.IsItemDamaged(selected) || list.IsOpenedForMending(selected)))
        return set;
    const uint32_t standard = list.GetStandardSetIndex();
    return standard != VirtualArrayBase::kNoIndex ? list.GetAt(standard) : nullptr;
}

CRoundSet* RoundSet_OpenForMending(uint32_t index)
{
    RoundSetList& list = GetRoundSetList();
    if (index >= list.GetCount() || !list.IsItemDamaged(index))
        return nullptr;
    DString path;
    list.GetItemPath(index, &path);
    // A file too large, or named as the game's set, is not read at all.
    const std::string report = list.DamageReport(index);
    if (!File_IsUnchangedName(path.CStr()) || report.rfind("Round Set Name Taken", 0) == 0 ||
        report.rfind("Round Set Too Large", 0) == 0)
        return nullptr;
    MendingKey() = LowerCase(path.CStr());
    list.Unload(index);
    CRoundSet* set = list.GetAt(index);
    MendingKey().clear();
    if (!set)
        return nullptr;
    // The file as it was, kept before a save of the mended set writes over it.
    const std::string kept = File_KeepCopyBeside(path.CStr(), ".damaged");
    DString note;
    if (!MendingCut().empty())
        note.Format("Not read: %s\r\n", MendingCut().c_str());
    DString keptLine("The file as it was could not be kept beside it: save the set under another name to keep both.");
    if (!kept.empty())
        keptLine.Format("The file as it was is kept as \"%s\".", kept.c_str());
    note += keptLine;
    list.SetOpenedForMending(index, note.CStr());
    return set;
}

bool CurrentRoundSetAwardsTrophy()
{
    CRoundSet* set = GetCurrentRoundSet();
    return set && set->m_AwardTrophy;
}

bool HasAllRingsInCurrentRoundSet()
{
    CRoundSet* set = GetCurrentRoundSet();
    CPlayerStatsForRoundSet* progress = GetStats().GetCurrentRoundSetStats();
    if (!set || !progress)
        return false;
    const uint32_t count = set->GetRoundCount();
    for (uint32_t round = set->FirstRoundHasNoRings() ? 1 : 0; round < count; ++round)
        if (!progress->HasAllRingsInRound(round))
            return false;
    return true;
}

bool IsStandardRoundSetSelected()
{
    return GetStats().GetSelectedRoundSetIndex() == GetRoundSetList().GetStandardSetIndex();
}

std::vector<CheckPointBlock> GetCheckPointBlocks(uint32_t roundCount)
{
    std::vector<CheckPointBlock> blocks;
    for (uint32_t first = 0; first < roundCount; first += 10)
        blocks.push_back({first, std::min(10u, roundCount - first)});
    return blocks;
}

bool IsCheckPointOpen(uint32_t block, const CPlayerStatsForRoundSet& progress)
{
    return block == 0 || progress.HasCompletedRound(block * 10 - 1);
}

// ---- a new set of the player's ----------------------------------------------------------------------

namespace
{
// Why the name cannot be a set's file name; empty when it can.
DString WhySetNameRefused(const char* name)
{
    DString why = OwnFilePlace_WhyNameRefused(name);
    if (why.IsEmpty() && std::strpbrk(name, ":;*?\"><|"))
        why = "A name may not hold any of : ; * ? \" > < |. Nothing was made.";
    return why;
}

bool IsSetNameTaken(RoundSetList& list, const char* name)
{
    for (uint32_t i = 0; i < list.GetCount(); ++i)
        if (Str_CompareNoCase(Path_GetFileName(list.GetItemName(i)), name) == 0)
            return true;
    return false;
}
} // namespace

NewRoundSetResult CreateUserRoundSet(const char* name, uint32_t* index, DString* why)
{
    DString refusal = WhySetNameRefused(name);
    DString itemName(kUserRoundSetFolder);
    itemName += name ? name : "";
    DString path = itemName;
    path += kSetExtension;
    if (refusal.IsEmpty())
        refusal = OwnFilePlace_WhyRefused(path.CStr());
    if (refusal.IsNotEmpty())
    {
        if (why)
            *why = refusal;
        return NewRoundSetResult::kBadName;
    }
    RoundSetList& list = GetRoundSetList();
    if (IsSetNameTaken(list, name))
        return NewRoundSetResult::kNameTaken;

    auto* set = new CRoundSetUserMade;
    set->ResetToDefaults();
    // The name typed is the set's name in the file too, not only its file's.
    set->m_DisplayName = DString(name);
    set->AddTemplateRounds();
    // Saved before it is listed: a set that never reached the disk is never shown.
    if (!set->SaveToFile(path.CStr(), kFileCreateFolders))
    {
        delete set;
        return NewRoundSetResult::kNotSaved;
    }
    const uint32_t added = list.AddSavedSet(itemName.CStr(), set);
    if (index)
        *index = added;
    CStats& stats = GetStats();
    if (CPlayerStats* player = stats.GetCurrentPlayer())
        player->GetStatsForRoundSet(added)->m_AllRoundsOpen = true;
    stats.Save();
    return NewRoundSetResult::kCreated;
}
