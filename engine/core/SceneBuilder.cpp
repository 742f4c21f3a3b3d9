/*
 * Builds trees of game objects, either by copying live ones or by reading scene and template JSON,
 * and swaps finished scenes into the world. Building and entering play are separate stages: new
 * objects first sit in a builder's or caller's owned list, references are connected once the whole
 * tree exists, and only then does the world take ownership and wake them. References found while
 * reading fields wait in the builder until resolve() runs. Content faults throw ContentError with
 * a file and JSON path, and scene loads build everything before touching the active scene, so a
 * bad file leaves the current one in place.
 */
#include "engine/core/SceneBuilder.h"

#include <set>

#include "engine/core/Authored.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Rotation.h"

namespace eng {

// ---- copies -------------------------------------------------------------------------------------

GameObject* Cloner::CopyTree(const GameObject& src, World* world, std::vector<std::unique_ptr<GameObject>>& owned,
                     CopyContext& ctx, GameObject* parent) {
    // The raw pointer stays valid while `owned` grows, because the vector moves its unique_ptrs
    // and not the objects. It also goes into ctx.objects, which maps each source object to its
    // copy.
    auto obj = std::make_unique<GameObject>(world, src.name());
    GameObject* o = obj.get();
    owned.push_back(std::move(obj));
    ctx.objects[&src] = o;
    o->SetTag(src.tag());
    o->SetLayer(src.layer());
    o->SetActive(src.activeSelf());
    Transform& t = o->transform();
    t.SetLocalPosition(src.transform().localPosition());
    t.SetLocalRotation(src.transform().localRotation());
    t.SetLocalScale(src.transform().localScale());
    if (parent) t.SetParent(&parent->transform(), false);
    for (auto& c : src.components()) {
        // A dead component, or one whose type has no create function, is left out of the copy and
        // out of ctx.components, so the field pass in Copy never visits it.
        if (!c->isAlive() || !c->type().create) continue;
        auto copy = c->type().create();
        copy->SetEnabled(c->enabled());
        ctx.components[c.get()] = copy.get();
        o->attach(std::move(copy), false);
    }
    // Children that are dead or being destroyed are skipped with their whole subtree.
    for (Transform* ch : src.transform().children())
        if (ch->gameObject()->isAlive() && !ch->gameObject()->isDestroying())
            CopyTree(*ch->gameObject(), world, owned, ctx, o);
    return o;
}

// Works in two passes. CopyTree first makes the objects and blank components and records every
// source and copy pair in ctx; then the registered fields are copied. A field of the root's
// component may refer to something deep in the tree, and its counterpart must already be in ctx
// when f.copy runs.
GameObject* Cloner::Copy(const GameObject& src, World* world, std::vector<std::unique_ptr<GameObject>>& owned) {
    CopyContext ctx;
    GameObject* root = CopyTree(src, world, owned, ctx, nullptr);
    for (auto& pair : ctx.components) {
        const Component* from = pair.first; // not a structured binding: clang 14 cannot capture those
        Component* to = pair.second;
        from->type().ForEachField([&](const FieldInfo& f) {
            f.copy(static_cast<const void*>(from), static_cast<void*>(to), ctx);
        });
    }
    return root;
}

// Common path of the Instantiate overloads. A null pos or rot skips that setter. The order
// matters: the world takes ownership and the tree enters play, then it is attached to its parent
// or listed as a scene root, then posed, and refreshActive comes last because that is what wakes
// it.
GameObject* World::instantiate(const GameObject& source, GameObject* parent, const glm::vec3* pos, const glm::quat* rot) {
    std::vector<std::unique_ptr<GameObject>> made;
    GameObject* root = Cloner::Copy(source, this, made);
    root->SetName(source.name() + "(Clone)");
    for (auto& m : made) owned_.push_back(std::move(m));
    // A copy made under a parent joins the parent's scene, which need not be the active one;
    // without a parent it becomes a root of the active scene.
    Scene* scene = parent ? parent->scene_ : active_.get();
    enterPlay(root, scene);
    if (parent) {
        root->transform_.attachTo(&parent->transform_);
    } else {
        scene->roots.push_back(root);
    }
    // Placed before it wakes, so that its creation routine sees the final pose.
    if (pos) root->transform_.SetPosition(*pos);
    if (rot) root->transform_.SetRotation(*rot);
    // A root has nothing above it that could hide it, hence true; under a hidden parent the copy
    // starts out hidden as well.
    root->refreshActive(parent ? parent->activeInHierarchy_ : true);
    return root;
}

GameObject* World::Instantiate(const GameObject& source, GameObject* parent) {
    return instantiate(source, parent, nullptr, nullptr);
}

GameObject* World::Instantiate(const GameObject& source, const glm::vec3& pos, const glm::quat& rot, GameObject* parent) {
    return instantiate(source, parent, &pos, &rot);
}

GameObject* World::Instantiate(const Template& t, GameObject* parent) {
    // The root is dereferenced just below, so a template without one is refused here with its name
    // in the message.
    if (!t.root()) throw GameError("template \"" + t.name() + "\" is empty");
    return Instantiate(*t.root(), parent);
}
GameObject* World::Instantiate(const Template& t, const glm::vec3& pos, const glm::quat& rot, GameObject* parent) {
    if (!t.root()) throw GameError("template \"" + t.name() + "\" is empty");
    return Instantiate(*t.root(), pos, rot, parent);
}

// ---- building from JSON -------------------------------------------------------------------------

json SceneBuilder::Parse(const std::string& file, const std::string& text) {
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        // e.byte is the position of the fault: turn it into line and column.
        size_t line = 1, col = 1;
        for (size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                col = 1;
            } else {
                ++col;
            }
        }
        // The parser's text repeats the place ("parse error at line 2, column 5: syntax error ..."): keep
        // only its reason.
        std::string msg = e.what();
        // Drops the bracketed exception id in front. If the rest begins with "parse error at ",
        // the position up to the first ": " goes too; a message of another shape is kept as it is.
        auto p = msg.find("parse error");
        std::string reason = p == std::string::npos ? msg : msg.substr(p);
        if (reason.rfind("parse error at ", 0) == 0)
            if (auto colon = reason.find(": "); colon != std::string::npos) reason = reason.substr(colon + 2);
        throw ContentError(file, "", "malformed JSON at line " + std::to_string(line) + " column " + std::to_string(col) +
                                         ": " + reason);
    } catch (const json::exception& e) {
        // The parser's other refusal: a number beyond a double's range ("1e400").
        std::string msg = e.what();
        // what() starts with an id in brackets, such as "[json.exception.out_of_range.406] "; the
        // text after "] " is the part worth showing.
        auto p = msg.find("] ");
        throw ContentError(file, "", "not usable JSON: " + (p == std::string::npos ? msg : msg.substr(p + 2)));
    }
}

// Never returns, which lets callers use a value straight after checking it. The path is a JSON
// path such as "/objects/2/children/0/layer", put together on the way down.
void SceneBuilder::fail(const std::string& path, const std::string& problem) const {
    throw ContentError(file_, path, problem);
}

namespace {
// The shape is checked first so that a wrong length or a non-number is reported against the array;
// a fault ReadFloat finds in one number is reported with that element's index.
glm::vec3 ReadVec3(const json& j, const std::string& file, const std::string& path) {
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
        throw ContentError(file, path, "expected an array of 3 numbers");
    return {codec::ReadFloat(j[0], file, path + "/0"), codec::ReadFloat(j[1], file, path + "/1"),
            codec::ReadFloat(j[2], file, path + "/2")};
}
} // namespace

// Applies the keys present in j and leaves the rest of the object as it was, so a template
// instance keeps the template's values for whatever its node does not mention. It serves both full
// nodes and override entries; with allowStructure false, the keys that would change the tree are
// refused. "children", "template" and "overrides" are only checked here, and buildObject carries
// them out.
void SceneBuilder::applyPose(GameObject* o, const json& j, const std::string& path, bool allowStructure) {
    static const std::set<std::string> keys = {"name", "tag", "layer", "active", "position", "rotation",
                                               "scale", "components", "children", "template", "overrides"};
    if (!j.is_object()) fail(path, "expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        std::string p = path + "/" + k;
        const json& v = it.value();
        if (!keys.count(k)) fail(p, "unknown key \"" + k + "\"");
        if (!allowStructure && (k == "children" || k == "template" || k == "overrides"))
            fail(p, "\"" + k + "\" is not allowed in an override");
        if (k == "name") {
            if (!v.is_string() || v.get<std::string>().empty()) fail(p, "expected a non-empty string");
            o->SetName(v.get<std::string>());
        } else if (k == "tag") {
            if (!v.is_string()) fail(p, "expected a string");
            o->SetTag(v.get<std::string>());
        } else if (k == "layer") {
            // The range test on 64 bits must come before get<int>(), which narrows silently:
            // 4294967296 would turn into 0 and pass as a valid layer.
            if (!v.is_number_integer() || !std::in_range<int>(v.get<std::int64_t>()) || v.get<int>() < 0 ||
                v.get<int>() > 31)
                fail(p, "expected a layer 0..31");
            o->SetLayer(v.get<int>());
        } else if (k == "active") {
            if (!v.is_boolean()) fail(p, "expected a boolean");
            o->SetActive(v.get<bool>());
        } else if (k == "position") {
            o->transform().SetLocalPosition(ReadVec3(v, file_, p));
        } else if (k == "rotation") {
            o->transform().SetLocalRotation(Rot::Euler(ReadVec3(v, file_, p)));
        } else if (k == "scale") {
            o->transform().SetLocalScale(ReadVec3(v, file_, p));
        }
    }
    // Components come after the loop, so they are attached to an object whose name, tag, layer and
    // pose are already set, wherever "components" stands in the JSON.
    if (j.contains("components")) applyComponents(o, j["components"], path + "/components");
}

void SceneBuilder::applyComponents(GameObject* o, const json& comps, const std::string& path) {
    if (!comps.is_array()) fail(path, "expected an array of components");
    for (size_t i = 0; i < comps.size(); ++i) {
        const json& c = comps[i];
        std::string p = path + "/" + std::to_string(i);
        if (!c.is_object()) fail(p, "expected an object with \"type\"");
        if (!c.contains("type") || !c["type"].is_string()) fail(p + "/type", "expected a component type name");
        // Unknown keys are errors, so a misspelt "feilds" stops the load instead of being ignored.
        for (auto it = c.begin(); it != c.end(); ++it)
            if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields")
                fail(p + "/" + it.key(), "unknown key \"" + it.key() + "\"");
        std::string typeName = c["type"].get<std::string>();
        std::string problem;
        const TypeInfo* t = Registry::FindFull(typeName, problem);
        if (!t) fail(p + "/type", problem);
        if (!t->isComponent) fail(p + "/type", "\"" + typeName + "\" is a record type, not a component type");
        // On a template instance, a component of a type it already has is edited in place.
        Component* comp = o->GetComponent(*t);
        if (!comp || &comp->type() != t) {
            if (!t->create) fail(p + "/type", "component type \"" + typeName + "\" cannot be created (abstract)");
            comp = o->attach(t->create(), false);
        }
        // entries_ is set only after a RecordEntries call. A component edited by a later entry,
        // such as an override, ends up with the path of that last entry.
        if (entries_) (*entries_)[comp] = p;
        if (c.contains("enabled")) {
            if (!c["enabled"].is_boolean()) fail(p + "/enabled", "expected a boolean");
            comp->SetEnabled(c["enabled"].get<bool>());
        }
        if (c.contains("fields")) {
            ReadContext ctx;
            ctx.file = file_;
            ctx.path = p + "/fields";
            ctx.owner = o;
            // Object references cannot be connected yet, since their targets may come later in the
            // document. They are queued in refs_ with this object as owner, the starting point for
            // relative paths.
            ctx.refs = &refs_;
            if (!c["fields"].is_object()) ctx.fail("expected an object of field values");
            codec::ReadDescribed(comp->type(), static_cast<void*>(comp), c["fields"], ctx);
        }
    }
}

// Builds one node and, by recursion, its children. Later steps win over earlier ones: the template
// copy, then the node's own keys, then its overrides. Everything made is owned by owned_, so if a
// fault throws half-way, the partial tree is freed with the builder.
GameObject* SceneBuilder::buildObject(const json& j, const std::string& path, GameObject* parent) {
    if (!j.is_object()) fail(path, "expected an object");
    GameObject* o = nullptr;
    if (j.contains("template")) {
        const json& tn = j["template"];
        if (!tn.is_string()) fail(path + "/template", "expected a template name");
        std::string err;
        auto t = Resources::Load<Template>(tn.get<std::string>(), err);
        if (!t) fail(path + "/template", err);
        o = Cloner::Copy(*t->root(), world_, owned_);
    } else {
        if (!j.contains("name")) fail(path, "an object needs a \"name\"");
        // The empty name is a placeholder; the check above guarantees a "name" key, which
        // applyPose sets or rejects.
        owned_.push_back(std::make_unique<GameObject>(world_, ""));
        o = owned_.back().get();
    }
    if (parent) o->transform().SetParent(&parent->transform(), false);
    applyPose(o, j, path, true);
    if (j.contains("overrides")) {
        const json& ov = j["overrides"];
        if (!ov.is_object()) fail(path + "/overrides", "expected an object of child path to changes");
        for (auto it = ov.begin(); it != ov.end(); ++it) {
            std::string p = path + "/overrides/" + it.key();
            // An empty key means the object itself; otherwise the key is a child path below it,
            // such as "Body/Lamp". Overrides run before this node's "children" are built, so they
            // reach only what the template brought along.
            Transform* target = it.key().empty() ? &o->transform() : o->transform().Find(it.key());
            if (!target) fail(p, "no child \"" + it.key() + "\" in " + o->name());
            applyPose(target->gameObject(), it.value(), p, false);
        }
    }
    if (j.contains("children")) {
        const json& ch = j["children"];
        if (!ch.is_array()) fail(path + "/children", "expected an array");
        for (size_t i = 0; i < ch.size(); ++i) buildObject(ch[i], path + "/children/" + std::to_string(i), o);
    }
    return o;
}

// Connects the queued references; call it once all objects exist. A leading '/' searches from the
// given roots, anything else starts at the owner. For "../../Door" the loop climbs twice, cutting
// "../" each time, and Find looks for "Door" under the grandparent. Climbing past a root makes cur
// null, and the reference is reported as dangling.
void SceneBuilder::resolve(const std::vector<GameObject*>& roots) {
    for (auto& r : refs_) {
        std::string_view target = r.target;
        GameObject* found = nullptr;
        if (!target.empty() && target.front() == '/') {
            found = FindAtPath(roots, target);
        } else {
            Transform* cur = r.owner ? &r.owner->transform() : nullptr;
            while (cur && target.substr(0, 2) == "..") {
                cur = cur->parent();
                target.remove_prefix(target.size() >= 3 ? 3 : 2);
            }
            // An empty rest or "." names the object reached so far, so "." is the owner and ".."
            // its parent.
            if (cur && (target.empty() || target == ".")) found = cur->gameObject();
            else if (cur && (found = nullptr, true)) {
                if (Transform* t = cur->Find(target)) found = t->gameObject();
            }
        }
        // The message quotes r.target, the full path as written, because the local view has been
        // shortened by the climb.
        if (!found) throw ContentError(file_, r.jsonPath, "dangling reference: no object at \"" + r.target + "\"");
        r.assign(found);
    }
    refs_.clear();
}

// References are resolved after the last root is built, so an object may refer to one further down
// the file. "name" is accepted, but the loaders name the scene themselves.
std::vector<GameObject*> SceneBuilder::BuildScene(const json& doc) {
    if (!doc.is_object()) fail("", "expected a scene object with \"objects\"");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "name" && it.key() != "objects") fail("/" + it.key(), "unknown key \"" + it.key() + "\"");
    if (!doc.contains("objects") || !doc["objects"].is_array()) fail("/objects", "expected an array of objects");
    std::vector<GameObject*> roots;
    const json& objs = doc["objects"];
    for (size_t i = 0; i < objs.size(); ++i) roots.push_back(buildObject(objs[i], "/objects/" + std::to_string(i), nullptr));
    resolve(roots);
    return roots;
}

// The document is itself the object node, so paths start at the empty string, and a '/' reference
// can only reach into the template's own tree.
GameObject* SceneBuilder::BuildTemplate(const json& doc) {
    GameObject* root = buildObject(doc, "", nullptr);
    resolve({root});
    return root;
}

// The builder gets no world: template objects are patterns, and Cloner::Copy gives each copy the
// world it is made for. root_ points into owned_, so the two must be kept and replaced together.
void SceneBuilder::LoadTemplate(Template& t, const std::string& name, const std::string& file, const std::string& text) {
    SceneBuilder b(nullptr, file);
    json doc = Parse(file, text);
    t.name_ = name;
    t.root_ = b.BuildTemplate(doc);
    t.owned_ = std::move(b.owned_);
}

// ---- scenes -------------------------------------------------------------------------------------

std::string World::SceneFile(std::string_view name) const {
    std::string file = Resources::ContentDir() + "/scenes/" + std::string(name);
    if (auto it = sceneVariants_.find(name); it != sceneVariants_.end()) file += "." + it->second;
    return file + ".json";
}

void World::SetSceneVariant(const std::string& name, const std::string& variant) {
    // The variant becomes part of a file name, so anything that could lead to another folder is
    // refused. An empty variant removes the entry and brings the plain file back.
    if (variant.find('/') != std::string::npos || variant.find("..") != std::string::npos)
        throw GameError("scene variant \"" + variant + "\" of \"" + name + "\" is not a plain name");
    if (variant.empty()) sceneVariants_.erase(name);
    else sceneVariants_[name] = variant;
}

const std::string& World::SceneVariant(const std::string& name) const {
    static const std::string none;
    auto it = sceneVariants_.find(name);
    return it == sceneVariants_.end() ? none : it->second;
}

// Names with '/' or ".." are turned down before a path is built from them. The file is really
// read, so one that exists but cannot be read counts as missing, and the current variant decides
// which file is tried.
bool World::HasScene(std::string_view name) const {
    if (name.empty() || name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos) return false;
    std::string text, err;
    return Resources::ReadFile(SceneFile(name), text, err);
}

void World::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("cannot load scene \"" + std::string(name) + "\": there is no " + SceneFile(name));
        return;
    }
    pendingScene_ = std::string(name);
    sceneRequested_ = true;
    // A swap destroys the old scene's objects, possibly including the caller. Inside a frame the
    // request therefore only waits, and a second one made before it is carried out replaces the
    // name; outside a frame it is carried out at once.
    if (!inFrame_) finishSceneLoad();
}

void World::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= int(buildList_.size())) {
        Log::Error("cannot load scene with build index " + std::to_string(buildIndex) + ": the build list has " +
                   std::to_string(buildList_.size()) + " scenes");
        return;
    }
    LoadScene(buildList_[size_t(buildIndex)]);
}

namespace {
// buildIndex keeps its default when the name is not in the build list; if the name is listed
// twice, the last position wins.
std::unique_ptr<Scene> NewScene(const World& w, const std::string& name, const std::string& file) {
    auto s = std::make_unique<Scene>();
    s->name = name;
    s->file = file;
    const auto& list = w.buildList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == name) s->buildIndex = int(i);
    return s;
}
} // namespace

// The file is read and the objects are built during this call; only the swap is put off until
// finishSceneLoad finds allowSceneActivation set. Failure is reported through the returned
// operation, which is never null: done and failed are both set, with the reason in error_.
std::shared_ptr<AsyncLoad> World::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncLoad>();
    op->scene = std::string(name);
    std::string file = SceneFile(name), text, err;
    if (!HasScene(name) || !Resources::ReadFile(file, text, err)) {
        op->error_ = "cannot load scene \"" + std::string(name) + "\": there is no " + file;
        Log::Error(op->error_);
        op->failed_ = true;
        op->done_ = true;
        return op;
    }
    try {
        SceneBuilder b(this, file);
        // BuildScene runs before staged_ is touched, so a content fault leaves an earlier staged
        // scene and its operation as they were.
        auto roots = b.BuildScene(SceneBuilder::Parse(file, text));
        staged_ = std::make_unique<Staged>();
        staged_->scene = NewScene(*this, std::string(name), file);
        staged_->scene->roots = roots;
        staged_->owned = std::move(b.owned());
        op->progress_ = 0.9f;
        pendingAsync_ = op;
    } catch (const ContentError& e) {
        op->error_ = std::string("cannot load scene: ") + e.what();
        Log::Error(op->error_);
        op->failed_ = true;
        op->done_ = true;
    }
    return op;
}

// The new scene is complete before swapScene runs; a ContentError passes to the caller with the
// active scene unchanged.
void World::LoadSceneFromJson(const std::string& file, const std::string& text, std::string sceneName) {
    SceneBuilder b(this, file);
    auto roots = b.BuildScene(SceneBuilder::Parse(file, text));
    auto scene = NewScene(*this, sceneName, file);
    scene->roots = roots;
    swapScene(std::move(scene), std::move(b.owned()));
}

// Swaps at once, without looking at inFrame_, and throws where LoadScene would only log.
void World::LoadSceneNow(std::string_view name) {
    std::string file = SceneFile(name), text, err;
    if (!HasScene(name) || !Resources::ReadFile(file, text, err))
        throw ContentError(file, "", "no such scene \"" + std::string(name) + "\"");
    LoadSceneFromJson(file, text, std::string(name));
}

void World::finishSceneLoad() {
    if (sceneRequested_) {
        // The request is cleared before loading because creation routines run inside the load and
        // may call LoadScene themselves; clearing it afterwards would lose their request.
        sceneRequested_ = false;
        std::string name = std::move(pendingScene_);
        try {
            LoadSceneNow(name);
        } catch (const ContentError& e) {
            Log::Error(std::string("cannot load scene: ") + e.what());
        }
        // A plain request goes first; a staged asynchronous scene stays staged until a later call.
        return;
    }
    if (pendingAsync_ && staged_ && pendingAsync_->allowSceneActivation) {
        // Both are moved into locals so that a creation routine can start another asynchronous
        // load during the swap. done_ is set after the swap, when those routines have run.
        auto st = std::move(staged_);
        auto op = std::move(pendingAsync_);
        swapScene(std::move(st->scene), std::move(st->owned));
        op->progress_ = 1.f;
        op->done_ = true;
    }
}

void World::swapScene(std::unique_ptr<Scene> staged, std::vector<std::unique_ptr<GameObject>> owned) {
    // The old scene goes first: its components are disabled, then destroyed. (A copy of the roots:
    // destroying a root takes it out of the list.)
    auto oldRoots = active_->roots;
    for (GameObject* r : oldRoots) destroyNow(r);
    flushDestroyed();
    // This assignment frees the old Scene, so it must follow flushDestroyed(): the old objects are
    // gone before the scene they belonged to.
    active_ = std::move(staged);
    for (auto& o : owned) owned_.push_back(std::move(o));
    // Another copy, since a creation routine that instantiates a root object appends to
    // active_->roots while Show is still working through the list.
    auto roots = active_->roots;
    // Every object of the new scene exists before any creation routine runs.
    // Every object of the new scene exists, and is shown, before any creation routine runs; then the
    // routines run in file order.
    for (GameObject* r : roots) enterPlay(r, active_.get());
    GameObject::Show(roots);
}

} // namespace eng
