#pragma once
// The autopilot: the ship steered by the pointer under the first ball and
// every held ball served, so that a run clears a round without a script.

class CPlayfield;

namespace Playtest
{
// The update's steering: the pointer moved to where the ship should meet the
// first ball; true when the ship holds a ball to serve.
bool SteerAutopilot(const CPlayfield& field);
} // namespace Playtest
