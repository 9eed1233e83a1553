/*
 * Finds the file behind an object, guards saves to it, picks animation frames from the clock and
 * links Save-As requests to their dialogs. The save and permission checks start from
 * GetObjectFileName, which takes the first resolver's positive answer. Requests create dialogs
 * through two replaceable factories and hold a window together with the function that makes it let
 * go.
 */
#include "objects/EditorHooks.h"

#include <cmath>
#include <vector>

#include "foundation/File.h"
#include "foundation/StillHash.h"
#include "objects/BoundMethodAction.h"
#include "objects/CObject.h"
#include "platform/Clock.h"

namespace
{
std::vector<ObjectFileNameResolver>& Resolvers()
{
    // Built on the first call, so a resolver can be added during static initialisation in whatever
    // order the source files are initialised.
    static std::vector<ObjectFileNameResolver> resolvers;
    return resolvers;
}

SaveAsWindowFactory g_saveAsFactory = nullptr;
ClassChooserWindowFactory g_classChooserFactory = nullptr;
} // namespace

void ObjectFileName_AddHooks(ObjectFileNameResolver resolver)
{
    if (resolver)
        Resolvers().push_back(resolver);
}

bool GetObjectFileName(CObject* object, DString* out)
{
    if (!object)
        return false;
    // By index: a resolver may register another while it answers.
    for (size_t i = 0; i < Resolvers().size(); ++i)
        if (Resolvers()[i](object, out))
            return true;
    return false;
}

bool SaveObject(CObject* object)
{
    DString path;
    // The && order matters: path holds a file name only once a resolver has answered true.
    return GetObjectFileName(object, &path) && SaveObjectUnlessGameData(object, path.CStr(), 0);
}

bool SaveObjectUnlessGameData(CObject* object, const char* path, uint32_t flags)
{
    // The game's own files are never written, whoever asks.
    if (!object || File_IsGameData(path, flags))
        return false;
    return object->SaveToFile(path, flags);
}

bool IsObjectWritable(CObject* object)
{
    DString path;
    if (!GetObjectFileName(object, &path))
        return true;
    return File_IsWritable(path.CStr(), 0);
}

bool IsObjectGameData(CObject* object)
{
    DString path;
    return GetObjectFileName(object, &path) && File_IsGameData(path.CStr(), 0);
}

bool IsObjectEditable(CObject* object)
{
    return !IsObjectGameData(object) && IsObjectWritable(object);
}

uint32_t FrameIndexFromClock(float rate, uint32_t count, uint32_t phase)
{
    if (count == 0)
        return 0;
    // What shows this frame moves on by the next.
    StillHash_NoteMovingDraw();
    // The mask keeps 24 bits, so the time restarts from 0 after 16,777,216 ms, about 4.7 hours,
    // and an animation may jump there.
    const uint32_t milliseconds = Clock_GetTickCount() & 0xFFFFFFu;
    // With 1000 ms, phase 500 and rate 10 this gives 15 frames; a count of 4 then shows frame 3.
    // The negated test below also catches NaN, and its bound lies under the long long limit of
    // about 9.22e18, so the rounding cannot overflow.
    const float frames = float(milliseconds + (phase & 0x7FFFu)) * rate * 0.001f;
    // A rate that gives no finite frame number within range shows the first.
    if (!(std::fabs(frames) < 9.0e18f))
        return 0;
    const long long index = std::llrintf(frames) % static_cast<long long>(count);
    // The remainder takes the sign of the frame number, so a negative rate needs wrapping: frame
    // -3 of 8 becomes 5.
    return uint32_t(index < 0 ? index + count : index);
}

// --- Save-As requests ---------------------------------------------------------------------------

SaveAsRequest::~SaveAsRequest()
{
    if (m_window && m_forget)
        m_forget(m_window);
    delete m_onSave;
}

CJWindow* SaveAsRequest::CreateSaveAsWindow(CJWindow* parent)
{
    return g_saveAsFactory ? g_saveAsFactory(parent, this) : nullptr;
}

void SaveAsRequest::SetObject(BoundMethodAction* action)
{
    // Setting the same action again must stop here, or the delete below would destroy the action
    // being kept.
    if (action == m_onSave)
        return;
    delete m_onSave;
    m_onSave = action;
}

void SaveAsRequest::AttachWindow(CJWindow* window, ForgetRequest forget)
{
    // One dialog per request: an older one lets go and closes.
    if (m_window && m_window != window && m_forget)
        m_forget(m_window);
    // Replaced only after the old dialog was told, as that call needs the old pair.
    m_window = window;
    m_forget = forget;
}

void SaveAsRequest::DetachWindow(CJWindow* window)
{
    // A dialog that has already been replaced may still detach late; it must not clear its
    // successor.
    if (m_window != window)
        return;
    m_window = nullptr;
    m_forget = nullptr;
}

CJWindow* NewObjectRequest::CreateSaveAsWindow(CJWindow* parent)
{
    return g_classChooserFactory ? g_classChooserFactory(parent, this) : nullptr;
}

void SaveAsWindow_SetHooks(SaveAsWindowFactory saveAs, ClassChooserWindowFactory classChooser)
{
    g_saveAsFactory = saveAs;
    g_classChooserFactory = classChooser;
}
