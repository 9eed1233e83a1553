#pragma once
// Holders of objects that other code may free. An editor keeps pointers to
// objects it does not own (the round, its bricks, the set, a window's object
// and the objects of its Back history); whatever frees one of them (a row's
// Delete, a paste, a list reloading its file), each holder is told while the
// object is being destroyed, and lets go of it. A holder is an ObjectWatcher:
// it watches from its construction to its destruction. The same list carries
// the change notice: whatever changes an object's contents another window may
// show (a set's rounds inserted, deleted or moved, a round's bricks or
// background), each watcher hears it once the change is whole.
#include <cstdint>

class CObject;

class ObjectWatcher
{
public:
    ObjectWatcher();
    virtual ~ObjectWatcher();
    ObjectWatcher(const ObjectWatcher&) = delete;
    ObjectWatcher& operator=(const ObjectWatcher&) = delete;

    // The object is being destroyed (it may be told more than once, by its
    // classes' destructors). Compare addresses and let go; never call the
    // object. A window closed here is only unlinked: it is deleted once the
    // frame's passes are over.
    virtual void ObjectGoing(CObject* object) = 0;
    // The object's contents changed (its arrays may have moved): a holder
    // showing it reads it again. The object is whole and may be called.
    virtual void ObjectChanged(CObject* object) { (void)object; }
};

// Tells every watcher that the object goes. CObject's destructor calls it; a
// class that holders keep by its own type calls it first in its destructor,
// while the object is still of that type (a holder may convert its pointer
// to CObject* to compare, and a brick's holder finds its sprite by its type).
void ObjectWatchers_TellGoing(CObject* object);
// Tells every watcher that the object changed, after the change.
void ObjectWatchers_TellChanged(CObject* object);
// How many watchers watch now (for tests).
uint32_t ObjectWatchers_GetCount();
