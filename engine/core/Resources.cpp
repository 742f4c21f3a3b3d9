/*
 * Finds a loader by asset type, runs it once for a name and shares the result through a
 * process-wide cache. LoadAny is the centre: the typed Load calls in the header end there, and
 * loaders build file paths from the content folder and read through ReadFile. A loader may ask for
 * further assets while it runs, which is how templates can nest. Nothing here takes a lock, so
 * calls from several threads need outside ordering.
 */
#include "engine/core/Resources.h"

#include <algorithm>
#include <map>

#include "engine/core/SceneBuilder.h"
#include "engine/core/base/Files.h"

namespace eng {
namespace {
struct ResourceData {
    std::map<std::type_index, Resources::Loader> loaders;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    std::map<std::pair<std::type_index, std::string>, std::string> failed; // the error of each failed load
    std::string contentDir = HEROCITY_CONTENT_DIR;
    // Held weakly, so listing an asset for dumps does not keep it alive. The key is the name
    // alone: a second record noted under the same name replaces the first, even if its type
    // differs.
    std::map<std::string, std::pair<const TypeInfo*, std::weak_ptr<void>>> records;
    bool builtinsAdded = false;
};
ResourceData& Data() {
    // Built on first use, so a loader can be registered from a static initialiser in any source
    // file.
    static ResourceData d;
    return d;
}

// Accepts names whose parts between slashes are all real ones: "ui/Main" passes, while "../x",
// "a//b" and "/a" do not.
bool SafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    size_t start = 0;
    // The "<=" matters for a trailing slash: "a/" leaves start at 2, equal to the size, and the
    // empty last part is then seen and refused.
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

void AddBuiltins() {
    auto& d = Data();
    if (d.builtinsAdded) return;
    d.builtinsAdded = true;
    d.loaders[typeid(Template)] = [](const std::string& name, std::string& error) -> std::shared_ptr<void> {
        std::string file = Resources::ContentDir() + "/templates/" + name + ".json", text;
        // The templates being built right now, outermost first: one that is already among them contains
        // itself, which no copy could ever finish.
        static std::vector<std::string> building;
        // A template enters the cache only after its loader returns, so a nested request for it
        // arrives here again. If A contains B and B contains A, building holds A and B, and the
        // chain reads "A" -> "B" -> "A".
        if (std::find(building.begin(), building.end(), name) != building.end()) {
            std::string chain;
            for (auto it = std::find(building.begin(), building.end(), name); it != building.end(); ++it)
                chain += "\"" + *it + "\" -> ";
            error = file + ": /: template \"" + name + "\" contains itself (" + chain + "\"" + name + "\")";
            return nullptr;
        }
        if (!Resources::ReadFile(file, text, error)) return nullptr;
        auto t = std::make_shared<Template>();
        building.push_back(name);
        try {
            SceneBuilder::LoadTemplate(*t, name, file, text);
        } catch (const ContentError& e) {
            // Popped on failure too; a name left behind would make the next load of this template
            // look like a cycle.
            building.pop_back();
            error = e.what();
            return nullptr;
        }
        building.pop_back();
        return t;
    };
    d.loaders[typeid(TextAsset)] = [](const std::string& name, std::string& error) -> std::shared_ptr<void> {
        // The first file that can be read wins: "credits" tries credits.txt, credits.json, then
        // credits. The empty ending lets a name bring its own extension.
        for (const char* ext : {".txt", ".json", ""}) {
            std::string file = Resources::ContentDir() + "/resources/" + name + ext, text, err;
            if (Resources::ReadFile(file, text, err)) return std::make_shared<TextAsset>(TextAsset{name, text});
        }
        error = "missing text resource \"" + name + "\" in " + Resources::ContentDir() + "/resources";
        return nullptr;
    };
}
} // namespace

void Resources::RegisterLoaderAny(std::type_index type, Loader loader) {
    // Run first so that a loader registered for a built-in type replaces the built-in one and is
    // not overwritten by it later.
    AddBuiltins();
    Data().loaders[type] = std::move(loader);
}

std::shared_ptr<void> Resources::LoadAny(std::type_index type, const std::string& name, std::string& error) {
    AddBuiltins();
    auto& d = Data();
    // Keyed by content folder too: switching folders never frees an asset someone still points at.
    auto key = std::make_pair(type, d.contentDir + "\n" + name);
    if (auto it = d.cache.find(key); it != d.cache.end()) return it->second;
    if (auto it = d.failed.find(key); it != d.failed.end()) {
        error = it->second;
        return nullptr;
    }
    // A bad name or a missing loader is not stored as a failure, so a request made too early works
    // once its loader is registered.
    if (!SafeName(name)) {
        error = "bad resource name \"" + name + "\"";
        return nullptr;
    }
    auto l = d.loaders.find(type);
    if (l == d.loaders.end()) {
        error = std::string("no loader for assets of type ") + type.name() + " (\"" + name + "\")";
        return nullptr;
    }
    // The loader may call LoadAny again and add entries to these maps; that is fine because
    // inserting into a std::map leaves its iterators valid.
    auto p = l->second(name, error);
    if (p) d.cache[key] = p;
    else d.failed[key] = error;
    return p;
}

// Fills obj, which must be an object of the described type. On false RegisterJsonAsset drops it,
// so a partly read object never reaches the cache.
bool Resources::ReadJsonAsset(const TypeInfo& type, void* obj, const std::string& name, std::string& error) {
    std::string file = ContentDir() + "/resources/" + name + ".json", text;
    if (!ReadFile(file, text, error)) return false;
    try {
        json doc = SceneBuilder::Parse(file, text);
        ReadContext ctx;
        ctx.file = file;
        if (!doc.is_object()) ctx.fail("expected an object with the fields of " + type.name);
        codec::ReadDescribed(type, obj, doc, ctx);
    } catch (const ContentError& e) {
        error = e.what();
        return false;
    }
    return true;
}

// Loaders and the content folder stay. Assets still held elsewhere live on but are no longer
// listed by ForEachRecordAsset.
void Resources::ClearCache() {
    Data().cache.clear();
    Data().failed.clear();
    Data().records.clear();
}

void Resources::NoteRecordAsset(const std::string& name, const TypeInfo& type, std::shared_ptr<void> asset) {
    Data().records[name] = {&type, asset};
}

void Resources::ForEachRecordAsset(const std::function<void(const std::string&, const TypeInfo&, const void*)>& fn) {
    // The lock keeps the asset alive during the call, and entries whose asset is gone are skipped.
    // The callback must not call ClearCache, which would empty the map being walked.
    for (auto& [name, rec] : Data().records)
        if (auto p = rec.second.lock()) fn(name, *rec.first, p.get());
}
const std::string& Resources::ContentDir() { return Data().contentDir; }
// Affects later loads only. Assets of the old folder stay cached under its path and are found
// again after switching back.
void Resources::SetContentDir(std::string dir) {
    Data().contentDir = std::move(dir);
}

json Resources::ParseJson(const std::string& file, const std::string& text) { return SceneBuilder::Parse(file, text); }

bool Resources::ReadFile(const std::string& path, std::string& out, std::string& error) {
    return Files::ReadRegular(path, out, error);
}

} // namespace eng
