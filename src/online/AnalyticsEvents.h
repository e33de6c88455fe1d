#pragma once
#include <string_view>

namespace Zellory {

// The names of every analytics event of the game; none carries parameters.
namespace AnalyticsEvents {
inline constexpr std::string_view gameOverPrefix = "ZGameOver_";  // followed by the showing's number in this run
inline constexpr std::string_view clickLeaderboard = "Click Leaderboard";
inline constexpr std::string_view clickShowSpin = "Click Show Spin";
inline constexpr std::string_view clickRunSpin = "Click Run Spin";
inline constexpr std::string_view watchVideoStarted = "Watch video Started";
inline constexpr std::string_view watchVideoHandleReward = "Watch video Handle reward";
inline constexpr std::string_view watchVideoClosed = "Watch video Closed";
inline constexpr std::string_view watchPlexoStarted = "Watch Plexo Ads Stated";
inline constexpr std::string_view watchPlexoFinished = "Watch Plexo Ads Finished";
inline constexpr std::string_view videoToContinue = "Click Watch video to Continue";
inline constexpr std::string_view videoToSpin = "Click Watch video to spin";
}  // namespace AnalyticsEvents

}  // namespace Zellory
