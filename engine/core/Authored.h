#pragma once
// Content as written: the object trees of a scene file or a template, built off stage for checks that read
// what content names (a button's operation, a clip event) against what the objects carry. Nothing is in
// play: no world, no creation routine runs; fields, references and template instances are read as a load
// reads them, and the same errors are thrown (ContentError naming the file and JSON path).
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"

namespace eng {

class AuthoredContent {
public:
    // A scene file (content/scenes/<Name>.json, or a variant's file).
    static std::unique_ptr<AuthoredContent> Scene(const std::string& file);
    // A template by name ("City/Car": content/templates/City/Car.json).
    static std::unique_ptr<AuthoredContent> Template(const std::string& name);
    ~AuthoredContent();

    const std::string& file() const { return file_; }
    const std::vector<GameObject*>& roots() const { return roots_; }
    // Every object, depth first in file order.
    std::vector<GameObject*> Objects() const;
    // The object at a path from the roots ("/Canvas/Panel/Button", hidden ones too); nullptr when none.
    GameObject* Find(std::string_view path) const;
    // The JSON path in file() of the entry that made the component or last edited it (an override of a
    // template instance); empty for one copied unchanged from a template.
    const std::string& EntryOf(const Component* c) const;

private:
    AuthoredContent() = default;
    std::string file_;
    std::vector<GameObject*> roots_;
    std::vector<std::unique_ptr<GameObject>> owned_;
    std::unordered_map<const Component*, std::string> entries_;
};

// The object at an absolute path ("/Root/Child/Grandchild") among roots; nullptr when none.
GameObject* FindAtPath(const std::vector<GameObject*>& roots, std::string_view path);

} // namespace eng
