#pragma once
// The names of the messages the game's objects and windows send each other.
// A name is its message type: RegisterMessageType (or a CMessage made with
// it) gives every sender and listener the same id.
namespace GameMessage
{
// To a ball's plug-ins when the ball leaves the play area.
inline constexpr const char* kBallOutOfPlay = "BallOutOfPlay";
// The brick scripts' messages.
inline constexpr const char* kBrickHitByBallOrShot = "CBrickHitByBallOrShotMessage";
inline constexpr const char* kBrickDestroyed = "BrickDestroyed";
inline constexpr const char* kAdvanceToNextItemInSequence = "AdvanceToNextItemInSequence";
inline constexpr const char* kTriggered = "Triggered";
// From the front end's windows to the game.
inline constexpr const char* kStartPlayingCommercial = "Start Playing Commercial";
inline constexpr const char* kFullScreenWindowOpen = "Full Screen Window Open";
inline constexpr const char* kFullScreenWindowNotOpen = "Full Screen Window Not Open";
inline constexpr const char* kActivateMainMenuWithoutCommercial = "Activate MainMenu Without Commercial";
inline constexpr const char* kStatsWindowClosing = "Stats Window Closing";
} // namespace GameMessage
