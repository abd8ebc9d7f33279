#pragma once
// The sounds every screen shares, by their addresses in the audio catalog.
namespace game::CommonSounds {

inline constexpr const char* Decide = "Audio/SE/SE_Common_Decide";
inline constexpr const char* Cancel = "Audio/SE/SE_Common_Cancel";
inline constexpr const char* Cursor = "Audio/SE/SE_Common_Cursor";
inline constexpr const char* BuildFail = "Audio/SE/SE_Common_BuildFail";
inline constexpr const char* TextNext = "Audio/SE/SE_Common_TextNext";
inline constexpr const char* Lock = "Audio/SE/SE_Common_Lock";
inline constexpr const char* Load = "Audio/SE/SE_Common_Load";
inline constexpr const char* ActionStart = "Audio/SE/SE_Common_ActionStart";

}  // namespace game::CommonSounds
