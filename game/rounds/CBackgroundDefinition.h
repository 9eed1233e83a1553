#pragma once
// The theme of a round: the images behind and in front of the playfield,
// shadows, music, the ambient creatures of the background and foreground
// sprite lists, and the bricks every round of the theme receives. Rounds
// name their theme by its index in the list "Background Definition".
#include <cstdint>

#include "foundation/DString.h"
#include "game/play/CSpriteAIBackground.h"
#include "game/play/PlayBackground.h"
#include "objects/CObject.h"
#include "objects/CPointProperty.h"
#include "objects/ClassRegistration.h"
#include "objects/StaticNamedValueList.h"
#include "objects/VirtualArrayOf.h"

class CBrickBase;
class CFrameInterface;
class CMusicMixerData;

// The choices of a generator's "Layer".
enum BackgroundSpriteLayer : uint32_t
{
    kForegroundSprites = 0,
    kBackgroundSprites = 1
};
StaticNamedValueList& BackgroundSpriteLayerNames();

// One entry of "Sprites/Sprite Generators": "Count" clones of "Type" on the
// sprite list of "Layer".
class CBackgroundSpriteGenerator : public CObject
{
    DECLARE_CLASS(CBackgroundSpriteGenerator)
public:
    CBackgroundSpriteGenerator();
    ~CBackgroundSpriteGenerator() override;

    uint32_t m_Count = 0;
    uint32_t m_Layer = kForegroundSprites;
    CSpriteAIBackground* m_Type = nullptr; // owned

private:
    static void RegisterProperties(CClassInfo& info);
};

class CBackgroundDefinition : public CObject, public PlayBackground
{
    DECLARE_CLASS(CBackgroundDefinition)
public:
    CBackgroundDefinition();
    ~CBackgroundDefinition() override;

    uint32_t GetForegroundImageIndex() const override { return m_ForegroundImage; }
    uint32_t GetForegroundImage2Index() const override { return m_ForegroundImage2; }
    uint32_t GetMidgroundImageIndex() const override { return m_MidgroundImage; }
    uint32_t GetBackgroundImageIndex() const override { return m_BackgroundImage; }
    bool GetShowScoreboard() const override { return m_ShowScoreboard; }
    bool GetDrawShadows() const override { return m_DrawShadows; }
    IntPoint GetShadowOffset() const override { return m_ShadowOffset; }
    const CMusicMixerData* GetMusicTracks() const override { return m_MusicTracks; }
    // Whether the score board may be drawn over the midground as a still
    // layer: true without a midground, false with the board off or an
    // animated (two or more frames) midground.
    bool ShowsScoreboardOnMidground() override;
    // The preview of every generator of the layer that has a "Type".
    void ForEachGeneratorOnLayer(CFrameInterface* target, uint32_t layer) override;
    bool StepGeneratorPreviews() override;
    // Takes the folder and file names from the item's path in the list, once.
    void FillNamesFromPath();
    void OnLoaded(ObjectPointerSink* context) override;

    // Not properties: the theme names style sheets compare with their folder.
    DString m_FolderName;
    DString m_FileName;

    bool m_DrawShadows = false;
    IntPoint m_ShadowOffset{10, 10};
    uint32_t m_ForegroundImage2 = 0;
    uint32_t m_ForegroundImage = 0;
    bool m_PlayfieldDivider = false;
    bool m_ForegroundSpritesDivider = false;
    uint32_t m_MidgroundImage = 0;
    bool m_BackgroundSpritesDivider = false;
    uint32_t m_BackgroundImage = 0;
    bool m_ShowScoreboard = true;
    CMusicMixerData* m_MusicTracks = nullptr; // owned
    CBackgroundSpriteGenerator* m_SpriteGenerators = nullptr;
    uint32_t m_SpriteGeneratorCount = 0;
    uint32_t m_SpriteGeneratorCapacity = 0;
    CBrickBase** m_EveryLevelBricks = nullptr; // owned, entries may be null
    uint32_t m_EveryLevelBrickCount = 0;
    uint32_t m_EveryLevelBrickCapacity = 0;

private:
    static void RegisterProperties(CClassInfo& info);
    // visit(generator) for every generator that has a "Type".
    template <class Visit>
    void ForEachTypedGenerator(Visit visit);
};

// The list "Background Definition" of the "Background" files.
class BackgroundDefinitionList : public VirtualArrayOf<CBackgroundDefinition>
{
public:
    BackgroundDefinitionList();
};
BackgroundDefinitionList& GetBackgroundList();
