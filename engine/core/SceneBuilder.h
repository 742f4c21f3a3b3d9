#pragma once
// Internal: builds object trees from scene and template JSON, and copies live objects.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Registry.h"

namespace eng {

class World;
class Template;

class Cloner {
public:
    // Copies src and its subtree (components and field values; references into the subtree move to the
    // copy). The copies are not in play; they belong to `owned`.
    static GameObject* Copy(const GameObject& src, World* world, std::vector<std::unique_ptr<GameObject>>& owned);

private:
    static GameObject* CopyTree(const GameObject& src, World* world, std::vector<std::unique_ptr<GameObject>>& owned,
                                CopyContext& ctx, GameObject* parent);
};

class SceneBuilder {
public:
    SceneBuilder(World* world, std::string file) : world_(world), file_(std::move(file)) {}
    // A scene document: {"name"?, "objects": [...]}. Returns the roots.
    std::vector<GameObject*> BuildScene(const json& doc);
    // A template document: one object node.
    GameObject* BuildTemplate(const json& doc);
    std::vector<std::unique_ptr<GameObject>>& owned() { return owned_; }
    // Notes, for each component made or edited, the JSON path of its entry.
    void RecordEntries(std::unordered_map<const Component*, std::string>* entries) { entries_ = entries; }

    static json Parse(const std::string& file, const std::string& text);
    static void LoadTemplate(Template& t, const std::string& name, const std::string& file, const std::string& text);

private:
    GameObject* buildObject(const json& j, const std::string& path, GameObject* parent);
    void applyPose(GameObject* o, const json& j, const std::string& path, bool allowStructure);
    void applyComponents(GameObject* o, const json& comps, const std::string& path);
    void resolve(const std::vector<GameObject*>& roots);
    [[noreturn]] void fail(const std::string& path, const std::string& problem) const;

    World* world_;
    std::string file_;
    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<ReadContext::PendingRef> refs_;
    std::unordered_map<const Component*, std::string>* entries_ = nullptr;
};

} // namespace eng
