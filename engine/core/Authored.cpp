/*
 * Reads a content file, parses it and has a SceneBuilder with a null world build its objects, then
 * keeps the roots, the objects' ownership and the component-to-entry map together in one
 * AuthoredContent. Lookups afterwards only walk those roots or consult that map. Pointers and
 * references they hand out into the content must not outlive it.
 */
#include "engine/core/Authored.h"

#include <functional>

#include "engine/core/Resources.h"
#include "engine/core/SceneBuilder.h"

namespace eng {

namespace {
std::string ReadContent(const std::string& file) {
    std::string text, error;
    if (!Resources::ReadFile(file, text, error)) throw ContentError(file, "", error);
    return text;
}
} // namespace

std::unique_ptr<AuthoredContent> AuthoredContent::Scene(const std::string& file) {
    std::unique_ptr<AuthoredContent> a(new AuthoredContent());
    a->file_ = file;
    SceneBuilder b(nullptr, file);
    // Set before building, so that entries are recorded as components are made.
    b.RecordEntries(&a->entries_);
    a->roots_ = b.BuildScene(SceneBuilder::Parse(file, ReadContent(file)));
    // The builder ends with this function, so ownership moves out; moving the unique_ptrs leaves
    // the raw pointers in roots_ valid.
    a->owned_ = std::move(b.owned());
    return a;
}

std::unique_ptr<AuthoredContent> AuthoredContent::Template(const std::string& name) {
    std::unique_ptr<AuthoredContent> a(new AuthoredContent());
    a->file_ = Resources::ContentDir() + "/templates/" + name + ".json";
    SceneBuilder b(nullptr, a->file_);
    b.RecordEntries(&a->entries_);
    a->roots_ = {b.BuildTemplate(SceneBuilder::Parse(a->file_, ReadContent(a->file_)))};
    a->owned_ = std::move(b.owned());
    return a;
}

AuthoredContent::~AuthoredContent() = default;

std::vector<GameObject*> AuthoredContent::Objects() const {
    std::vector<GameObject*> out;
    std::function<void(GameObject*)> walk = [&](GameObject* o) {
        out.push_back(o);
        for (Transform* ch : o->transform().children()) walk(ch->gameObject());
    };
    for (GameObject* r : roots_) walk(r);
    return out;
}

GameObject* AuthoredContent::Find(std::string_view path) const { return FindAtPath(roots_, path); }

const std::string& AuthoredContent::EntryOf(const Component* c) const {
    // Static, so the reference returned for an unrecorded component stays valid.
    static const std::string none;
    auto it = entries_.find(c);
    return it == entries_.end() ? none : it->second;
}

GameObject* FindAtPath(const std::vector<GameObject*>& roots, std::string_view path) {
    if (path.empty() || path.front() != '/') return nullptr;
    path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* root : roots) {
        if (root->name() != first) continue;
        if (slash == std::string_view::npos) return root;
        // For "/Canvas/Panel/Button", first is "Canvas" and this looks up "Panel/Button". A miss
        // goes on to the next root, as several may share a name.
        if (Transform* t = root->transform().Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

} // namespace eng
