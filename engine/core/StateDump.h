#pragma once
// The scene as JSON: {"scene", "frame", "time", "timeScale", "objects": [{"path", "name", "active", "tag",
// "layer", "position", "components": [{"type", "enabled", "fields": {...}}]}]}, every registered field of
// every component, the objects that survive scene loads included.
#include <string>

#include <nlohmann/json.hpp>

namespace eng {
class World;
class GameObject;
nlohmann::json DumpState(const World& world);
nlohmann::json DumpObject(const GameObject& o);
// Writes the dump; false with a message on failure.
bool WriteStateDump(const World& world, const std::string& file, std::string& error);
} // namespace eng
