#pragma once
// The kinds that act on every ball of list 0. Each collects first.
#include <cstdint>

#include "game/play/CPowerUpBase.h"

class CBallPlugIn;

// Unless the round is complete: every ball small.
class CPowerUpSmallBall : public CPowerUpBase
{
    DECLARE_CLASS(CPowerUpSmallBall)
public:
    CPowerUpSmallBall();
    ~CPowerUpSmallBall() override;
    void Activate(const PowerUpActivation& activation) override;
};

// Unless the round is complete, ball by ball: "BallOutOfPlay" to its
// plug-ins, then large and without plug-ins. What a plug-in hands on as it
// hears the message reaches a ball still to come, not one already cleared.
class CPowerUpNormalBall : public CPowerUpBase
{
    DECLARE_CLASS(CPowerUpNormalBall)
public:
    CPowerUpNormalBall();
    ~CPowerUpNormalBall() override;
    void Activate(const PowerUpActivation& activation) override;
};

// The first ball split into "New Ball Count" with "Multiply 8.wav", also
// when quiet; without a ball only the collection, with "Score.wav".
class CPowerUpSplitBall : public CPowerUpBase
{
    DECLARE_CLASS(CPowerUpSplitBall)
public:
    CPowerUpSplitBall();
    ~CPowerUpSplitBall() override;
    void Activate(const PowerUpActivation& activation) override;

    uint32_t m_NewBallCount = 3;

private:
    static void RegisterProperties(CClassInfo& info);
};

// The score board's speed flashes and every ball's speed is multiplied by
// "New Speed" (balls at 25 or more keep theirs).
class CPowerUpFast : public CPowerUpBase
{
    DECLARE_CLASS(CPowerUpFast)
public:
    CPowerUpFast();
    ~CPowerUpFast() override;
    void Activate(const PowerUpActivation& activation) override;

    float m_NewSpeed = 1.35f; // a factor

private:
    static void RegisterProperties(CClassInfo& info);
};

class CPowerUpSlow : public CPowerUpBase
{
    DECLARE_CLASS(CPowerUpSlow)
public:
    CPowerUpSlow();
    ~CPowerUpSlow() override;
    void Activate(const PowerUpActivation& activation) override;

    float m_NewSpeed = 0.74f; // a factor

private:
    static void RegisterProperties(CClassInfo& info);
};

// Unless the round is complete: every ball gets a clone of the plug-in.
class CPowerUpAddPlugInToBall : public CPowerUpBase
{
    DECLARE_CLASS(CPowerUpAddPlugInToBall)
public:
    CPowerUpAddPlugInToBall();
    ~CPowerUpAddPlugInToBall() override;
    void Activate(const PowerUpActivation& activation) override;

    CObject* m_PlugIn = nullptr; // owned; a CBallPlugIn or null

private:
    static void RegisterProperties(CClassInfo& info);
};
