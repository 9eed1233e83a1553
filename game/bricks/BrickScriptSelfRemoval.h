#pragma once
// The script plug-ins that end their own brick: destroyed as a hit would
// destroy it (now, or once off screen), or removed without a trace.
#include "game/bricks/CBrickPlugIn.h"

// Destroys the brick with its normal destruction behaviour, every update.
class CBrickPlugInDestroySelf : public CBrickPlugIn
{
    DECLARE_CLASS(CBrickPlugInDestroySelf)
public:
    CBrickPlugInDestroySelf();
    ~CBrickPlugInDestroySelf() override;

    void Update(PlugInUpdateInfo* info) override;

private:
    static void RegisterProperties(CClassInfo& info);
};

// Destroys the brick once its collision bounds lie wholly off the play area.
class CBrickPlugInDestroySelfIfOffScreen : public CBrickPlugIn
{
    DECLARE_CLASS(CBrickPlugInDestroySelfIfOffScreen)
public:
    CBrickPlugInDestroySelfIfOffScreen();
    ~CBrickPlugInDestroySelfIfOffScreen() override;

    void Update(PlugInUpdateInfo* info) override;

private:
    static void RegisterProperties(CClassInfo& info);
};

// Removes the brick without score, effect or destruction message.
class CBrickPlugInDeleteSelf : public CBrickPlugIn
{
    DECLARE_CLASS(CBrickPlugInDeleteSelf)
public:
    CBrickPlugInDeleteSelf();
    ~CBrickPlugInDeleteSelf() override;

    void Update(PlugInUpdateInfo* info) override;

private:
    static void RegisterProperties(CClassInfo& info);
};
