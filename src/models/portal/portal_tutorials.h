// The tutorials of the portal's map and of its arches.
#pragma once

#include <string>

namespace Corvantis::Tessary {

namespace TutorialKeys {
inline constexpr const char* FirstLookPortal = "FirstLookPortal";
inline constexpr const char* PortalItemCountCanOpen = "PortalItemCountCanOpen";
inline constexpr const char* PortalArchCompleted = "PortalArchCompleted";
inline constexpr const char* PortalArchClosed = "PortalArchClosed";
inline constexpr const char* PortalLevelTutrial = "PortalLevelTutrial";
inline constexpr const char* PortalLevelCompleted = "PortalLevelCompleted";
} // namespace TutorialKeys

/// What the mascot says on the first visit to an arch, and when it is finished.
struct ArchStory {
    const char* ArchId;
    const char* StartKey;
    const char* EndKey;

    std::string StartId() const { return std::string(ArchId) + "Tutorial"; }
    std::string EndId() const { return StartId() + "Completed"; }
};

/// The first arch has a lesson in place of a story.
inline constexpr ArchStory ArchStories[] = {
    {"Pool", "TUTORIAL_POOL_START_LEVEL", "TUTORIAL_POOL_END_LEVEL"},
    {"Room", "TUTORIAL_ROOM_START_LEVEL", "TUTORIAL_ROOM_END_LEVEL"},
    {"Island", "TUTORIAL_ISLAND_START_LEVEL", "TUTORIAL_ISLAND_END_LEVEL"},
    {"Dog", "TUTORIAL_DOG_START_LEVEL", "TUTORIAL_DOG_END_LEVEL"},
    {"Aquarium", "TUTORIAL_AQUARIUM_START_LEVEL", "TUTORIAL_AQUARIUM_END_LEVEL"},
    {"Girl", "TUTORIAL_GIRL_START_LEVEL", "TUTORIAL_GIRL_END_LEVEL"},
    {"Ear", "TUTORIAL_EAR_START_LEVEL", "TUTORIAL_EAR_END_LEVEL"},
    {"Hoof", "TUTORIAL_HOOF_START_LEVEL", "TUTORIAL_HOOF_END_LEVEL"},
};

} // namespace Corvantis::Tessary
