/*
 * Describes a background theme: its layer images, shadows, music, sprite generators and the bricks
 * added to every level, all registered as properties so that they can be edited. The preview
 * methods walk the generators through one shared helper that skips those without a type. Once a
 * theme is loaded, its folder and file names are derived from its place in the background list, so
 * that list must be enumerated by then for the names to be filled.
 */
#include "game/rounds/CBackgroundDefinition.h"

#include "foundation/Str.h"
#include "game/bricks/CBrickBase.h"
#include "game/rounds/BrickArrayProperty.h"
#include "images/CSequence.h"
#include "images/FrameList.h"
#include "images/SequenceList.h"
#include "objects/CBoolProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/CObjectArrayProperty.h"
#include "objects/CObjectProperty.h"
#include "objects/CUIntProperty.h"
#include "sound/MusicMixer.h"

namespace
{
constexpr uint32_t kReadOnly = CPropertyDescriptor::kEditorDisabled;

// Older themes lived in folders that the style sheets of today call by
// another name.
struct LegacyFolder
{
    const char* old;
    const char* now;
};
constexpr LegacyFolder kLegacyFolders[] = {
    {"Infinity", "Red"},
    {"Space", "Chrome Blue"},
    {"Tech", "Purple Bricks"},
    {"Water", "Yellow"},
};

} // namespace

StaticNamedValueList& BackgroundSpriteLayerNames()
{
    static const NamedValueRow rows[] = {
        {kForegroundSprites, "Foreground Sprites", nullptr},
        {kBackgroundSprites, "Background Sprites", nullptr},
        {0, nullptr, nullptr},
    };
    static StaticNamedValueList list(rows);
    return list;
}

IMPLEMENT_CLASS(CBackgroundSpriteGenerator, CObject, 1.0f, &CBackgroundSpriteGenerator::RegisterProperties);

void CBackgroundSpriteGenerator::RegisterProperties(CClassInfo& info)
{
    auto* type = new CObjectProperty("Type", OwnedObjectMember(&CBackgroundSpriteGenerator::m_Type),
                                     CSpriteAIBackground::SGetClassInfo(), kEditable, nullptr, {});
    // A generator may be left without a type; it then takes no part in the previews.
    type->SetAllowNone(true);
    info.AddProperty(type);
    info.AddProperty(new CUIntProperty("Count", Member(&CBackgroundSpriteGenerator::m_Count), kEditable, 0, {}, 0, 0));
    info.AddProperty(new CListItemProperty("Layer", Member(&CBackgroundSpriteGenerator::m_Layer),
                                           &BackgroundSpriteLayerNames(), kEditable, "Foreground Sprites", {}, false));
}

CBackgroundSpriteGenerator::CBackgroundSpriteGenerator()
{
    ConstructOwnPropertyValues();
}

CBackgroundSpriteGenerator::~CBackgroundSpriteGenerator()
{
    DestructOwnPropertyValues();
}

IMPLEMENT_CLASS(CBackgroundDefinition, CObject, 1.0f, &CBackgroundDefinition::RegisterProperties);

void CBackgroundDefinition::RegisterProperties(CClassInfo& info)
{
    using Self = CBackgroundDefinition;
    // The two helpers only shorten the registrations below. A null help text leaves the property
    // without one.
    const auto flag = [&info](const char* name, bool Self::*member, bool value, uint32_t flags) {
        info.AddProperty(new CBoolProperty(name, Member(member), flags, value, {}));
    };
    const auto image = [&info](const char* name, uint32_t Self::*member, VirtualArrayBase* list, const char* help) {
        auto* property = new CListItemProperty(name, Member(member), list, kEditable, nullptr, {}, true);
        if (help)
            property->SetHelpText(help);
        info.AddProperty(property);
    };
    flag("Draw Shadows", &Self::m_DrawShadows, false, kEditable);
    info.AddProperty(new CPointProperty("Shadow Offset", Member(&Self::m_ShadowOffset), kEditable, 10, 10, {}));
    image("Layers/Foreground Image2", &Self::m_ForegroundImage2, &GetFrameList(), nullptr);
    image("Layers/Foreground Image", &Self::m_ForegroundImage, &GetFrameList(),
          "This image is infront of everything including the playfield and the ship");
    // The three disabled flags are markers: they stand among the images where the playfield and
    // the sprite layers come in the order from front to back, so the order of these registrations
    // matters to whoever reads the list.
    flag("Layers/Playfield", &Self::m_PlayfieldDivider, false, kReadOnly);
    flag("Layers/Foreground Sprites", &Self::m_ForegroundSpritesDivider, false, kReadOnly);
    // Unlike the other layers this one takes a sequence instead of a single frame, so it can be
    // animated; ShowsScoreboardOnMidground depends on that.
    image("Layers/Midground Image", &Self::m_MidgroundImage, &GetSequenceList(),
          "This image is behind the playfield but in front of the background sprites");
    flag("Layers/Background Sprites", &Self::m_BackgroundSpritesDivider, false, kReadOnly);
    image("Layers/Background Image", &Self::m_BackgroundImage, &GetFrameList(),
          "This image is behind everything including the background sprites");
    flag("Layers/Show Scoreboard", &Self::m_ShowScoreboard, true, kEditable);
    auto* music =
        new CObjectProperty("Music Tracks", OwnedObjectMember(&Self::m_MusicTracks), CMusicMixerData::SGetClassInfo(),
                            kEditable, CMusicMixerData::SGetClassInfo(), {});
    // A theme cannot be set to no music object, which is why the constructor creates one.
    music->SetAllowNone(false);
    info.AddProperty(music);
    info.AddProperty(new CObjectArrayProperty("Sprites/Sprite Generators", Member(&Self::m_SpriteGeneratorCount),
                                              Member(&Self::m_SpriteGeneratorCapacity),
                                              Member(&Self::m_SpriteGenerators), "m_SpriteGenerators",
                                              CBackgroundSpriteGenerator::SGetClassInfo(), kEditable));
    info.AddProperty(NewOwnedBrickArray("Bricks/Every Level Brick", "Brick", Member(&Self::m_EveryLevelBrickCount),
                                        Member(&Self::m_EveryLevelBrickCapacity), Member(&Self::m_EveryLevelBricks),
                                        "m_EveryLevelBricks"));
}

CBackgroundDefinition::CBackgroundDefinition()
{
    ConstructOwnPropertyValues();
    // Assigned after the property values are constructed, so that step cannot replace it. The
    // member is registered as an owned object, hence no delete in the destructor.
    m_MusicTracks = new CMusicMixerData;
}

CBackgroundDefinition::~CBackgroundDefinition()
{
    DestructOwnPropertyValues();
}

bool CBackgroundDefinition::ShowsScoreboardOnMidground()
{
    // Without a midground image the answer is yes, even with the scoreboard flag off; the flag
    // counts only once an image is chosen.
    if (m_MidgroundImage == 0)
        return true;
    if (!m_ShowScoreboard)
        return false;
    CSequence* midground = GetSequenceList().GetAt(m_MidgroundImage);
    // A still midground can carry the scoreboard, an animated one cannot: one frame gives true,
    // two give false. An image whose sequence is not found counts as still.
    return !midground || midground->GetFrameCount() <= 1;
}

template <class Visit>
void CBackgroundDefinition::ForEachTypedGenerator(Visit visit)
{
    // Visits in array order and guarantees a non-null m_Type, so the visitors use it unchecked.
    for (uint32_t i = 0; i < m_SpriteGeneratorCount; ++i)
        if (m_SpriteGenerators[i].m_Type)
            visit(m_SpriteGenerators[i]);
}

void CBackgroundDefinition::ForEachGeneratorOnLayer(CFrameInterface* target, uint32_t layer)
{
    ForEachTypedGenerator([&](CBackgroundSpriteGenerator& generator) {
        if (generator.m_Layer == layer)
            generator.m_Type->DrawPreview(nullptr, target);
    });
}

bool CBackgroundDefinition::StepGeneratorPreviews()
{
    bool moved = false;
    // The |= evaluates its right side each time, so all typed generators advance even after one
    // has reported movement. A short-circuiting || with the flag first would freeze the rest.
    ForEachTypedGenerator([&](CBackgroundSpriteGenerator& generator) { moved |= generator.m_Type->StepPreview(); });
    return moved;
}

void CBackgroundDefinition::FillNamesFromPath()
{
    // A folder name that is already set ends the work here, so the file name is left alone as well
    // and no legacy name is translated.
    if (!m_FolderName.IsEmpty())
        return;
    BackgroundDefinitionList& list = GetBackgroundList();
    if (!list.IsEnumerated())
        return;
    const uint32_t index = list.IndexOfObject(this);
    // A theme that is not in the list has no path to take names from and keeps what it has.
    if (index == VirtualArrayBase::kNoIndex)
        return;
    DString itemName, folderPath, fileName, parent, folder;
    list.GetNameAt(&itemName, index);
    // The first split takes off the file name, the second the last folder: an item in
    // Backgrounds/Tech yields the folder Tech, which the table below turns into Purple Bricks. An
    // empty part leaves its member unchanged.
    Path_Split(itemName, &folderPath, &fileName);
    Path_Split(folderPath, &parent, &folder);
    if (!folder.IsEmpty())
        m_FolderName = folder;
    if (!fileName.IsEmpty())
        m_FileName = fileName;
    // The loop runs on after a match, which is harmless as long as no new name in the table is
    // also an old one; otherwise a name could be translated twice.
    for (const LegacyFolder& legacy : kLegacyFolders)
    {
        if (Str_CompareNoCase(m_FolderName.CStr(), legacy.old) == 0)
            m_FolderName = legacy.now;
    }
}

void CBackgroundDefinition::OnLoaded(ObjectPointerSink* context)
{
    CObject::OnLoaded(context);
    FillNamesFromPath();
}

BackgroundDefinitionList::BackgroundDefinitionList() : VirtualArrayOf<CBackgroundDefinition>("Background") {}

BackgroundDefinitionList& GetBackgroundList()
{
    // Built on the first call, so other static objects can ask for the list whatever the order of
    // their construction.
    static BackgroundDefinitionList list;
    return list;
}
