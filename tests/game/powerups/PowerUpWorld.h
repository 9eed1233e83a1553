#pragma once
// The play world of the playfield tests with a "PowerUp" list made in
// memory, a round set of one round to draw drops from, and the sounds the
// power-ups play ("PowerUp.wav" is every test item's activation sound).
#include <filesystem>
#include <string>

#include "tests/game/play/PlayWorld.h"
#include "game/play/CPowerUpBase.h"
#include "game/rounds/CBrickLayout.h"
#include "game/rounds/CRoundSet.h"
#include "game/stats/CStats.h"

class PowerUpWorldTest : public PlayWorldTest
{
protected:
    void SetUp() override
    {
        PlayWorldTest::SetUp();
        for (const char* name : {"PowerUp.wav", "Multiply 8.wav", "Bomb Falling.wav", "Bomb Hit.wav"})
            std::filesystem::copy_file(folder_.File("Sounds/Bounce.wav"), folder_.File(std::string("Sounds/") + name));
        GetSoundList().Reload("Sounds", "Sounds", ".wav", ".ogg");
        AddSequence("Power Up Icon", 20, 10, 4);
        PowerUpList& list = GetPowerUpList();
        list.GetCount();
        list.RemoveAll();
        list.AppendItem("!None", new CPowerUpBase);

        auto* set = new CRoundSetUserMade;
        set->ResetToDefaults();
        round_ = new CBrickLayout;
        round_->ResetToDefaults();
        set->InsertRound(0, round_);
        // The only set, the standard one: the current set whoever plays.
        GetRoundSetList().RemoveAll();
        GetRoundSetList().AddSavedSet(kDefaultRoundSetName, set);
        field_->m_RoundIndex = 0;
    }
    void TearDown() override
    {
        // The sprites go first: their power-ups may hold sounds of the list.
        field_->ClearAllLists();
        GetPowerUpList().RemoveAll();
        PlayWorldTest::TearDown();
    }

    // A power-up of the kind named in the list, its activation sound
    // "PowerUp.wav", its icon "Power Up Icon"; the list owns it.
    template <class T>
    T* AddPowerUp(const char* name, uint32_t weight = 10)
    {
        auto* item = new T;
        item->m_Name.text = item->m_Name.localized = name;
        item->m_ActivationSound = GetSoundList().Find("PowerUp.wav", 0);
        item->m_PrimarySequence = GetSequenceList().Find("Power Up Icon", 0);
        item->m_OccurrenceFrequencyWeighting = weight;
        GetPowerUpList().AppendItem(name, item);
        return item;
    }
    // The round's weights again, after the list changed.
    void Weigh() { round_->AssignAutomaticPowerUps(); }
    // A falling clone of a list item at (x, y).
    template <class T>
    T* Drop(uint32_t index, float x, float y)
    {
        CLayeredSprite brick;
        brick.SetPosition({x, y});
        CSprite* sprite = field_->DropPowerUp(&brick, index, false, {});
        return sprite ? dynamic_cast<T*>(sprite->m_AI) : nullptr;
    }
    CSprite* ShipSprite() const { return field_->GetList(kListShip)->GetHead(); }
    static int32_t Score() { return int32_t(GetStats().GetCurrentGame().m_PointsScored); }

    CBrickLayout* round_ = nullptr; // the round set's
};
