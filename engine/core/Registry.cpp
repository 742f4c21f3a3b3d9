/*
 * Keeps the known types in shared tables, finds them by name or C++ type, and uses their
 * descriptions to read, write and copy objects field by field. Registry::Add fills the tables that
 * the lookups search, so a type must be added before content can name it. Searches for fields and
 * operations walk from the derived type up its base chain. The described codecs call the functions
 * stored with each field, which come back here for nested records.
 */
#include "engine/core/Registry.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace eng {
namespace {
// The list and the maps share pointers to TypeInfo objects owned elsewhere, which must stay in
// place as long as lookups run.
struct RegistryData {
    std::vector<TypeInfo*> types;
    std::unordered_map<std::string, TypeInfo*> byName;
    std::unordered_map<std::string, std::vector<TypeInfo*>> byShort;
    std::unordered_map<std::type_index, TypeInfo*> byCpp;
};
RegistryData& Data() {
    static RegistryData d;
    return d;
}
} // namespace

void ReadContext::fail(const std::string& problem) const { throw ContentError(file, path, problem); }

float codec::ReadFloat(const json& j, const std::string& file, const std::string& path) {
    ReadContext ctx;
    ctx.file = file;
    ctx.path = path;
    return ReadNumber<float>(j, ctx);
}

// An object outside the copied subtree is returned as it is, so the copy keeps pointing at the
// same outside object.
GameObject* CopyContext::map(GameObject* o) const {
    auto it = objects.find(o);
    return it == objects.end() ? o : it->second;
}
Component* CopyContext::map(Component* c) const {
    auto it = components.find(c);
    return it == components.end() ? c : it->second;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    // MakeType leaves base null for a direct child of Component, so the walk below would not reach
    // that type.
    if (other.name == "Component" && isComponent) return true;
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == field) return &f;
    return nullptr;
}

void TypeInfo::ForEachField(const std::function<void(const FieldInfo&)>& fn) const {
    if (base) base->ForEachField(fn);
    for (const auto& f : fields) fn(f);
}

std::vector<const OpInfo*> TypeInfo::FindOps(std::string_view op) const {
    std::vector<const OpInfo*> out;
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& o : t->ops)
            if (o.name == op) {
                // An overload found nearer the derived type hides a later one with the same
                // parameter kind; other kinds stay visible.
                bool hidden = std::any_of(out.begin(), out.end(), [&](const OpInfo* p) { return p->param == o.param; });
                if (!hidden) out.push_back(&o);
            }
    return out;
}

const OpInfo* TypeInfo::BestOp(std::string_view op, const Value& arg) const {
    const OpInfo* best = nullptr;
    int bestRank = 99;
    for (const OpInfo* o : FindOps(op)) {
        int rank = 99;
        if (o->param == arg.kind() && o->param != ArgKind::None) rank = 0;
        else if (o->param == ArgKind::None && arg.isNone()) rank = 0;
        else if (o->param != ArgKind::None && arg.convertsTo(o->param)) rank = 1;
        else if (o->param == ArgKind::None) rank = 2; // the argument is ignored
        // Strictly less, so a tie keeps the more derived overload, and an unfit one at 99 never
        // replaces null. An int argument facing Float and None overloads ranks them 1 and 2, and
        // Float wins.
        if (rank < bestRank) {
            bestRank = rank;
            best = o;
        }
    }
    return best;
}

void Registry::Add(TypeInfo& info) {
    auto& d = Data();
    // The first registration of a full name stays; a repeat must not enter byShort twice, or the
    // short name would look ambiguous.
    if (d.byName.count(info.name)) return;
    d.types.push_back(&info);
    d.byName[info.name] = &info;
    d.byShort[info.shortName].push_back(&info);
    d.byCpp[info.cpp] = &info;
}

const TypeInfo* Registry::Find(std::string_view name) {
    auto& d = Data();
    // "FIGHT3D::LVCtrl" and "FIGHT3D.LVCtrl" name the same type.
    std::string n;
    for (char c : name) {
        char d = c == ':' ? '.' : c;
        // Folds a run of separators into one: in "A::B" the first colon becomes a dot and the
        // second is skipped, giving "A.B".
        if (d == '.' && !n.empty() && n.back() == '.') continue;
        n += d;
    }
    if (auto it = d.byName.find(n); it != d.byName.end()) return it->second;
    if (auto it = d.byShort.find(n); it != d.byShort.end() && it->second.size() == 1) return it->second.front();
    return nullptr;
}

const TypeInfo* Registry::FindFull(std::string_view name, std::string& problem) {
    auto& d = Data();
    std::string n(name);
    if (auto it = d.byName.find(n); it != d.byName.end()) return it->second;
    // A match here means a short or "::" spelling, which only shapes the message; null is still
    // returned.
    if (const TypeInfo* t = Find(name)) {
        problem = "type \"" + n + "\" must be named by its full registered name \"" + t->name + "\"";
    } else if (auto it = d.byShort.find(n); it != d.byShort.end() && !it->second.empty()) {
        problem = "type \"" + n + "\" must be named by its full registered name, one of";
        for (const TypeInfo* c : it->second) problem += " \"" + c->name + "\"";
    } else
        problem = "unknown type \"" + n + "\": no type of that full name is registered (is it listed in its "
                  "module's Register...Types() function?)";
    return nullptr;
}

const TypeInfo* Registry::Find(std::type_index t) {
    auto& d = Data();
    auto it = d.byCpp.find(t);
    return it == d.byCpp.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::All() {
    auto& d = Data();
    return {d.types.begin(), d.types.end()};
}

namespace detail {
std::string FullTypeName(const char* cppName) {
    std::string s(cppName);
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == ' ') continue;
        // A leading "::" adds no dot, so "::A::B" gives "A.B".
        if (s[i] == ':' && i + 1 < s.size() && s[i + 1] == ':') {
            if (!out.empty()) out += '.';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}
} // namespace detail

namespace codec {
std::string PathOf(const GameObject* o) { return o ? o->path() : std::string(); }
GameObject* ObjectOf(const Component* c) { return c ? c->gameObject() : nullptr; }
Component* FindComponentOn(GameObject* o, const TypeInfo& t) { return o ? o->GetComponent(t) : nullptr; }

// For a component type obj must come from a Component pointer, because the field functions cast
// back from that. Members whose keys are absent keep their values.
void ReadDescribed(const TypeInfo& t, void* obj, const json& j, ReadContext& ctx) {
    std::string base = ctx.path;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldInfo* f = t.FindField(it.key());
        ctx.path = base + "/" + it.key();
        if (!f) ctx.fail("unknown field \"" + it.key() + "\" of " + t.name);
        f->read(obj, it.value(), ctx);
    }
    ctx.path = base;
}

json WriteDescribed(const TypeInfo& t, const void* obj, WriteContext& ctx) {
    json out = json::object();
    // Base fields come first, so when a derived type reuses a field name, its value replaces the
    // base one.
    t.ForEachField([&](const FieldInfo& f) { out[f.name] = f.write(obj, ctx); });
    return out;
}

void CopyDescribed(const TypeInfo& t, const void* src, void* dst, const CopyContext& ctx) {
    t.ForEachField([&](const FieldInfo& f) { f.copy(src, dst, ctx); });
}

std::shared_ptr<void> LoadAsset(std::type_index type, const std::string& name, std::string& error) {
    return Resources::LoadAny(type, name, error);
}
} // namespace codec

} // namespace eng
