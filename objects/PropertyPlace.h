#pragma once
// Where a property row finds the value it shows: the object its window
// edits, held so that it reads null once that object goes, and the steps
// from it down to the value (an array's element by index, a contained,
// embedded or dynamic object). A row resolves its place at each use and
// keeps no address: an insert, delete or move anywhere may free or shift an
// array's storage under it. A step that leads nowhere any more (an index past
// the count, no object or one of another class where the row's object was)
// resolves to null.
//
// The descriptors name each step down while they make the rows of what lies
// below it (PropertyPlaceScope); a row takes the place current as it is made.
#include <cstdint>
#include <memory>
#include <vector>

class CClassInfo;
class CObject;
class CPropertyDescriptor;

class PropertyPlace
{
public:
    enum class Step : uint8_t
    {
        kArrayElement,       // a CArrayProperty's element at index
        kObjectArrayElement, // a CObjectArrayProperty's element at index
        kContained,          // the object a CObjectProperty points to, of the class it had
        kEmbedded,           // the object a CEmbeddedObjectProperty holds in place
        kDynamic,            // the object's value of a dynamic property
    };
    struct StepRecord
    {
        Step step;
        CPropertyDescriptor* descriptor;
        uint32_t index;
        const CClassInfo* classInfo;
    };
    class Root;

    // Nowhere: resolves to null.
    PropertyPlace();
    ~PropertyPlace();
    PropertyPlace(const PropertyPlace&);
    PropertyPlace& operator=(const PropertyPlace&);

    // The place the rows made now stand for; nowhere outside a window's making.
    static PropertyPlace Current();

    // The value base now, or null.
    void* Resolve() const;
    // The window's object, null once it went.
    CObject* GetRoot() const;
    const std::vector<StepRecord>& GetSteps() const { return m_steps; }

private:
    friend class PropertyPlaceScope;
    std::shared_ptr<Root> m_root;
    std::vector<StepRecord> m_steps;
};

// While the rows below one step are made: a window's object (where every
// place starts; one watcher for all its rows) or one step down.
class PropertyPlaceScope
{
public:
    explicit PropertyPlaceScope(CObject* root);
    PropertyPlaceScope(PropertyPlace::Step step, CPropertyDescriptor* descriptor, uint32_t index = 0,
                       const CClassInfo* classInfo = nullptr);
    ~PropertyPlaceScope();
    PropertyPlaceScope(const PropertyPlaceScope&) = delete;
    PropertyPlaceScope& operator=(const PropertyPlaceScope&) = delete;

private:
    // A window's scope keeps the place it replaced (a window made while
    // another's rows are made).
    std::unique_ptr<PropertyPlace> m_saved;
};
