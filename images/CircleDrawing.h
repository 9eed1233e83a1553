#pragma once
// Outlines of circles and elliptic arcs as chains of sub-pixel line
// segments, drawn with the frame's DrawLineSubPixel (so the frame clips and
// renders them). Positive angles run clockwise on the screen.
class CColor;
class CFrameInterface;

// Horizontal radius radius, vertical radius radius x aspect, from the start
// to the end angle (radians); spokes adds the lines from the centre to both
// ends. 10 to 25 segments, one per four units of the larger radius.
void DrawEllipseArc(CFrameInterface* frame, const float* centre, float radius, float aspect, const CColor& color,
                    float startAngle, float endAngle, bool spokes);
void DrawCircle(CFrameInterface* frame, const float* centre, float radius, const CColor& color);
