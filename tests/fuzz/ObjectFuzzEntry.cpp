#include "tests/fuzz/ObjectFuzzEntry.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "foundation/CFileBuf.h"
#include "foundation/File.h"
#include "foundation/FileFlags.h"
#include "game/bricks/CBrickBase.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "game/play/CParticleGeneratorInfo.h"
#include "game/rounds/CBackgroundDefinition.h"
#include "game/rounds/CBrickLayout.h"
#include "images/SequenceList.h"
#include "objects/CBinaryBlobProperty.h"
#include "objects/CBoolProperty.h"
#include "objects/CFloatProperty.h"
#include "objects/CIntProperty.h"
#include "objects/CObject.h"
#include "objects/CPointProperty.h"
#include "objects/CStringProperty.h"
#include "objects/DataErrorPolicy.h"
#include "objects/TestSeams.h"
#include "tests/fuzz/FuzzPrepare.h"
#include "tests/objects/MemoryObjectFile.h"
#include "objects/ObjectFileStream.h"
#include "sound/SoundList.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TempFolder.h"

// One property of every type the object files carry.
class CFuzzSubject : public CObject
{
    DECLARE_CLASS(CFuzzSubject)
public:
    CFuzzSubject() { ConstructOwnPropertyValues(); }
    ~CFuzzSubject() override { DestructOwnPropertyValues(); }

    int32_t m_count = 0;
    float m_speed = 0.0f;
    bool m_on = false;
    DString m_name;
    LocalizedStringPair m_label;
    char* m_author = nullptr;
    IntPoint m_center;
    Vector2D m_drift{0.0f, 0.0f};
    uint8_t* m_blob = nullptr;
    uint32_t m_blobSize = 0;

private:
    static void RegisterProperties(CClassInfo& info)
    {
        constexpr uint32_t kShown = CPropertyDescriptor::kEditorEditable;
        info.AddProperty(new CIntProperty("Count", Member(&CFuzzSubject::m_count), kShown, 0, {}, -5, 50));
        info.AddProperty(
            new CFloatProperty("Speed", Member(&CFuzzSubject::m_speed), kShown, 1.0f, {}, 0.0f, 9.0f, 1.0f));
        info.AddProperty(new CBoolProperty("On", Member(&CFuzzSubject::m_on), kShown, false, {}));
        info.AddProperty(new CStringProperty("Name", Member(&CFuzzSubject::m_name), kShown, "", {}));
        info.AddProperty(new CStringProperty("Label", Member(&CFuzzSubject::m_label), kShown, "x", {}));
        info.AddProperty(new CCharStringProperty("Author", Member(&CFuzzSubject::m_author), kShown, nullptr, {}));
        info.AddProperty(new CPointProperty("Center", Member(&CFuzzSubject::m_center), kShown, 4, 3, {}));
        info.AddProperty(new CFloatPointProperty("Drift", Member(&CFuzzSubject::m_drift), kShown, 0.0f, 0.0f, {}));
        info.AddProperty(
            new CBinaryBlobProperty("Blob", Member(&CFuzzSubject::m_blob), Member(&CFuzzSubject::m_blobSize), 0));
        info.AddIgnoredPropertyName("Old");
    }
};

IMPLEMENT_CLASS(CFuzzSubject, CObject, 1.0f, &CFuzzSubject::RegisterProperties);

namespace
{
// A stream over a copy of the bytes (readers may not write, but the memory
// file owns its block).
void OpenCopy(ObjectFileStream& stream, const uint8_t* data, size_t size, bool tracked)
{
    auto* block = static_cast<uint8_t*>(std::malloc(size ? size : 1));
    if (size)
        std::memcpy(block, data, size);
    stream.OpenOnBuffer(new CFileBuf(block, uint32_t(size), true), kFileRead, !tracked);
}

// Writes the object back in both forms and reads the text form again.
void WriteBack(CObject& object)
{
    uint32_t size = 0;
    uint8_t* text = object.SaveToMemory(&size);
    std::unique_ptr<CObject> again(CObject::CreateFromMemory(text, size));
    std::free(text);
    ObjectFileStream binary;
    binary.OpenOnBuffer(new CFileBuf, kFileCreate | kFileWrite, true);
    object.WriteBinary(&binary);
}

// The lists a round's items name, over a folder of the few items the
// corpus rounds name (the starfish's image by its plug-in's default): a
// name the lists lack ends a round's read before its bricks. The sheets are
// path sheets, whose defaults name no other list's items, and empty sheets
// of the classes whose bricks take no path sheet (else the round's repair
// turns them into path bricks), with the items their defaults name, so that
// the repair loads them without a report (a fatal report inside a list's
// load leaves its slot dangling); the sounds are empty. The data folder points there, and the lists read it, only while
// a round is read; then they are emptied (nothing loaded outlives the input) and set back.
class RoundLists
{
    // Sheets of the classes whose bricks accept no path sheet, by name.
    static constexpr std::pair<const char*, const char*> kClassSheets[] = {
        {"Change Area", "CBrickStyleSheetChangeArea"},
        {"Concussion", "CBrickStyleSheetConcussion"},
        {"Exploder", "CBrickStyleSheetExploder"},
        {"Factory", "CBrickStyleSheetFactory"},
        {"Factory Shutdown", "CBrickStyleSheetFactoryShutdown"},
        {"Magnet", "CBrickStyleSheetMagnetic"},
        {"Nudge", "CBrickStyleSheetNudge"},
        {"Rail", "CBrickStyleSheetRail"},
        {"Power Up", "CBrickStyleSheetPowerup"},
        {"Shredder", "CBrickStyleSheetShredder"},
        {"Speed Change", "CBrickStyleSheetSpeedChange"},
        {"Splitter", "CBrickStyleSheetSplitN"},
    };

public:
    RoundLists()
    {
        const char* sheet = "CBrickStyleSheetPathPolygon\r\n{\r\n}\r\n";
        folder_.WriteText("Resources/Play.Background", "CBackgroundDefinition\r\n{\r\n}\r\n");
        folder_.WriteText("Resources/Brick Style Sheets/Play/Red.BrickStyleSheet", sheet);
        folder_.WriteText("Resources/Brick Style Sheets/Ball Accelerator.BrickStyleSheet", sheet);
        folder_.WriteText("Resources/Brick Style Sheets/Ball Decelerator.BrickStyleSheet", sheet);
        folder_.WriteText("Resources/Brick Style Sheets/Play/Path.BrickStyleSheet", sheet);
        folder_.WriteText("Resources/-Starfish1/Properties.txt", "");
        folder_.WriteText("Resources/-!None/Properties.txt", "");
        folder_.WriteText("Resources/!None.PGen", "CParticleGeneratorInfo\r\n{\r\n}\r\n");
        for (const auto& [name, sheetClass] : kClassSheets)
            folder_.WriteText(std::string("Resources/Brick Style Sheets/Play/") + name + ".BrickStyleSheet",
                              std::string(sheetClass) + "\r\n{\r\n}\r\n");
        folder_.WriteText("Sounds/!None.wav", "");
        folder_.WriteText("Sounds/Score.wav", "");
        folder_.WriteText("Sounds/Pop Brick.wav", "");
    }

    class Use
    {
    public:
        explicit Use(const RoundLists& lists) : previous_(File_GetDataFolder())
        {
            File_SetDataFolder(lists.folder_.Path().c_str());
            // The lists are named (and so registered) once; each input only
            // points them at the folder again.
            if (!lists.named_)
            {
                lists.named_ = true;
                GetBackgroundList().Setup("Background Definition", "Resources", 0);
                SetupBrickStyleSheetList("Resources/Brick Style Sheets");
                GetSequenceList().Setup("Sequences", "Resources", 0);
                GetParticleGeneratorList().Setup("Particle Generators", "Resources", 0);
            }
            else
            {
                GetBackgroundList().Setup(nullptr, "Resources", 0);
                GetStyleSheetList().Setup(nullptr, "Resources/Brick Style Sheets", 0);
                GetSequenceList().Setup(nullptr, "Resources", 0);
                GetParticleGeneratorList().Setup(nullptr, "Resources", 0);
            }
            GetSoundList().Reload("Sounds", "Sounds", ".wav", ".ogg");
        }
        ~Use()
        {
            GetStyleSheetList().RemoveAll();
            GetStyleSheetList().Setup(nullptr, "Resources/Brick Style Sheets", 0);
            GetBackgroundList().RemoveAll();
            GetBackgroundList().Setup(nullptr, "Resources", 0);
            GetSequenceList().RemoveAll();
            GetSequenceList().Setup(nullptr, "Resources", 0);
            GetParticleGeneratorList().RemoveAll();
            GetParticleGeneratorList().Setup(nullptr, "Resources", 0);
            GetSoundList().Reload("Sounds", "No Such Folder", ".wav", ".ogg");
            File_SetDataFolder(previous_.c_str());
        }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        std::string previous_;
    };

private:
    TempFolder folder_;
    mutable bool named_ = false;
};

const RoundLists& GetRoundLists()
{
    static const RoundLists lists;
    return lists;
}

void RunOnce(const uint8_t* data, size_t size)
{
    FuzzPrepareClasses();
    const RoundLists::Use roundLists(GetRoundLists());
    for (bool tracked : {false, true})
    {
        ObjectFileStream text;
        OpenCopy(text, data, size, tracked);
        CFuzzSubject subject;
        if (subject.LoadFromStream(&text))
            WriteBack(subject);

        ObjectFileStream binary;
        OpenCopy(binary, data, size, tracked);
        CFuzzSubject fromBinary;
        if (fromBinary.ReadBinary(&binary))
            WriteBack(fromBinary);

        // A round reaches the brick, plug-in, action and position readers.
        ObjectFileStream round;
        OpenCopy(round, data, size, tracked);
        CBrickLayout roundFromBinary;
        if (roundFromBinary.ReadBinary(&round))
            WriteBack(roundFromBinary);
    }
    std::unique_ptr<CObject> named(CObject::CreateFromMemory(data, uint32_t(size)));
    if (named)
        WriteBack(*named);
    // A downloaded round's thumbnail is decoded when New Game Options shows it.
    if (auto* round = dynamic_cast<CBrickLayout*>(named.get()))
    {
        FuzzPrepareDrawing();
        round->DecompressThumbnail();
    }
}
} // namespace

bool ObjectFuzz_ReadRound(const std::string& text, ObjectFuzzRound* round)
{
    FuzzPrepareClasses();
    const RoundLists::Use roundLists(GetRoundLists());
    std::unique_ptr<CObject> read(
        CObject::CreateFromMemory(reinterpret_cast<const uint8_t*>(text.data()), uint32_t(text.size())));
    auto* layout = dynamic_cast<CBrickLayout*>(read.get());
    if (!layout)
        return false;
    round->brickClasses.clear();
    for (uint32_t i = 0; i < layout->GetBrickCount(); ++i)
        round->brickClasses.push_back(layout->GetBricks()[i]->GetClassInfo()->GetName());
    MemoryObjectFile output;
    layout->WriteBinary(&output);
    round->binary = output.Bytes();
    return true;
}

int ObjectFuzz_Run(const uint8_t* data, size_t size)
{
    if (size > 0x100000)
        return 0;
    ReportCapture capture;
    capture.Run([&] { RunOnce(data, size); });
    // Each input's warnings are its own (the record of those shown would
    // otherwise grow with every input).
    DataErrors_ForgetWarningsShown();
    return 0;
}
