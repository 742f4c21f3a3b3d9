#pragma once
// Assets by name, loaded once per process and shared: templates (content/templates/<name>.json),
// texts (content/resources/<name>.txt or .json) and whatever kinds engine modules and the game register.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

namespace eng {
struct TypeInfo;
}

namespace eng {

// A text resource.
struct TextAsset {
    std::string name;
    std::string text;
};

// A template: an object tree kept off stage, copied into play by World::Instantiate.
class Template {
public:
    const std::string& name() const { return name_; }
    GameObject* root() const { return root_; }

private:
    friend class SceneBuilder;
    friend class Resources;
    std::string name_;
    GameObject* root_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> owned_;
};

class Resources {
public:
    // A loader gets the name and returns the asset, or nullptr and a message naming file and place.
    using Loader = std::function<std::shared_ptr<void>(const std::string& name, std::string& error)>;

    template <class T> static std::shared_ptr<T> Load(const std::string& name) {
        std::string err;
        return std::static_pointer_cast<T>(LoadAny(typeid(T), name, err));
    }
    template <class T> static std::shared_ptr<T> Load(const std::string& name, std::string& error) {
        return std::static_pointer_cast<T>(LoadAny(typeid(T), name, error));
    }
    template <class T>
    static void RegisterLoader(std::function<std::shared_ptr<T>(const std::string&, std::string&)> fn) {
        RegisterLoaderAny(typeid(T), [fn](const std::string& n, std::string& e) { return std::shared_ptr<void>(fn(n, e)); });
    }
    static void RegisterLoaderAny(std::type_index type, Loader loader);
    // Assets of a registered record type T (HC_RECORD) read from content/resources/<name>.json: an object
    // of T's fields. Errors name the file and the JSON path. Asset<T> fields then load them by name.
    template <class T> static void RegisterJsonAsset() {
        RegisterLoaderAny(typeid(T), [](const std::string& name, std::string& error) -> std::shared_ptr<void> {
            auto p = std::make_shared<T>();
            if (!ReadJsonAsset(T::StaticType(), p.get(), name, error)) return nullptr;
            NoteRecordAsset(name, T::StaticType(), p);
            return p;
        });
    }
    // The record assets loaded so far (for state dumps), by name.
    static void ForEachRecordAsset(const std::function<void(const std::string&, const TypeInfo&, const void*)>& fn);
    static void NoteRecordAsset(const std::string& name, const TypeInfo& type, std::shared_ptr<void> asset);
    static bool ReadJsonAsset(const TypeInfo& type, void* obj, const std::string& name, std::string& error);
    // Cached per (type, name, content folder): one shared instance per process. A failure is kept too:
    // the asset is read once, and every later call gets the same error until ClearCache. ClearCache drops
    // the cache's references (assets still held elsewhere live on) and the failures.
    static std::shared_ptr<void> LoadAny(std::type_index type, const std::string& name, std::string& error);
    static void ClearCache();

    // The content folder (scenes, templates, resources). Defaults to the source tree's content/.
    static const std::string& ContentDir();
    static void SetContentDir(std::string dir);
    // Reads a content file (Files::ReadRegular: at most 64 MB); false with a message naming it when it is
    // missing, not a regular file (a folder, a pipe, a device), unreadable or too large.
    static bool ReadFile(const std::string& path, std::string& out, std::string& error);
    // Parses content JSON. Malformed text, or a number beyond a double's range, is a ContentError naming
    // the file (and the line and column where the parser can tell). Every content reader goes through here.
    static nlohmann::json ParseJson(const std::string& file, const std::string& text);
};

} // namespace eng
