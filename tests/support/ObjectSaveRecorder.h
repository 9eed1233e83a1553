#pragma once
// The files CObject::SaveToFile wrote while a recorder lives (it puts the
// previous observer back as it goes), and a step of a table of saves.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "objects/CObject.h"
#include "objects/TestSeams.h"

class ObjectSaveRecorder
{
public:
    ObjectSaveRecorder() : m_before(ObjectSave_SetObserver(&Note)) { Written().clear(); }
    ~ObjectSaveRecorder() { ObjectSave_SetObserver(m_before); }
    ObjectSaveRecorder(const ObjectSaveRecorder&) = delete;
    ObjectSaveRecorder& operator=(const ObjectSaveRecorder&) = delete;

    // The paths as the saves were given them, oldest first.
    static std::vector<std::string>& Written()
    {
        static std::vector<std::string> files;
        return files;
    }

private:
    static void Note(const char* path, uint32_t) { Written().push_back(path); }

    CObject::SaveObserver m_before;
};

// What happens before a save, and whether the save writes the file.
struct SaveStep
{
    const char* step;
    std::function<void()> between;
    bool writes;
};
