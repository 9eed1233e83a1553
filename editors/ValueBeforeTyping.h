#pragma once
// What a row's value was when the typing in its field began (the field took
// the focus, or Return ended the typing before): the value a refused text
// leaves stored. A row writes every typed character through, so without it
// "250" typed into a field of 1 to 100 would leave the "25" it passed on its
// way; refused whole, as the same text pasted is, it leaves the value the
// typing started from.
#include <cstdint>

#include "ui/CJEditBox.h"

template <class V>
class ValueBeforeTyping
{
public:
    // Before a text of the box is taken or refused: in a typing not seen
    // yet, stored is the value it starts from.
    void Note(const CJEditBox* box, const V& stored)
    {
        const uint32_t run = box ? box->GetTypingRun() : 0;
        if (m_held && run == m_run)
            return;
        m_value = stored;
        m_run = run;
        m_held = true;
    }
    // The row shows its value afresh: the next typing starts from it.
    void Forget() { m_held = false; }
    // The value to leave stored for a refused text (null: none noted).
    const V* Get() const { return m_held ? &m_value : nullptr; }

private:
    V m_value{};
    uint32_t m_run = 0;
    bool m_held = false;
};
