#pragma once
// Set while the level editor lays out the bricks of a round: random frame
// phases are then 0, so layouts look the same every time, and brick scripts
// read it as "the layout is being refreshed".

bool LevelEditor_IsPlacing();
void LevelEditor_SetPlacing(bool placing);

// Sets the flag for its lifetime and puts back what it was.
class EditorPlacementScope
{
public:
    EditorPlacementScope() : m_previous(LevelEditor_IsPlacing()) { LevelEditor_SetPlacing(true); }
    ~EditorPlacementScope() { LevelEditor_SetPlacing(m_previous); }
    EditorPlacementScope(const EditorPlacementScope&) = delete;
    EditorPlacementScope& operator=(const EditorPlacementScope&) = delete;

private:
    bool m_previous;
};
