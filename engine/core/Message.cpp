/*
 * Keeps a table of declared message names with the argument kinds they may carry, and checks
 * operations against it. DeclareMessage fills the table as message constants are constructed. A
 * clash between declarations is stored there and thrown by CheckOperation when an operation of
 * that name is registered.
 */
#include "engine/core/Message.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/GameObject.h" // completes what Value.h refers to
#include "engine/core/base/Error.h"

namespace eng::detail {
namespace {
struct Declared {
    std::vector<ArgKind> kinds;
    std::string conflict; // set when the name is declared again with other argument types
};
// Filled while constants are constructed at start-up, so it is built on first use.
std::map<std::string, Declared, std::less<>>& Declarations() {
    static std::map<std::string, Declared, std::less<>> table;
    return table;
}
// Joins the kind names for error texts: three kinds read as "a, b or c", two as "a or b", one as
// "a".
std::string Describe(const std::vector<ArgKind>& kinds) {
    std::string out;
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (i) out += i + 1 == kinds.size() ? " or " : ", ";
        out += ArgKindName(kinds[i]);
    }
    return out;
}
} // namespace

// Declaring a name again with the same kinds in the same order changes nothing; otherwise the
// first kinds stay and the first conflict is kept.
void DeclareMessage(std::string_view name, std::initializer_list<ArgKind> kinds) {
    auto [it, added] = Declarations().try_emplace(std::string(name));
    std::vector<ArgKind> mine(kinds);
    if (added) it->second.kinds = std::move(mine);
    else if (it->second.kinds != mine && it->second.conflict.empty())
        it->second.conflict = Describe(it->second.kinds) + " and again with " + Describe(mine);
}

void CheckOperation(std::string_view owner, std::string_view name, ArgKind param) {
    auto it = Declarations().find(name);
    if (it == Declarations().end()) return;
    const Declared& d = it->second;
    std::string op = std::string(owner) + "." + std::string(name);
    if (!d.conflict.empty())
        throw GameError("cannot register " + op + ": message \"" + std::string(name) + "\" is declared with " +
                        d.conflict);
    // Tested after the conflict, so even an operation that takes any argument is refused for a
    // name with clashing declarations.
    if (param == ArgKind::Any) return;
    if (std::find(d.kinds.begin(), d.kinds.end(), param) != d.kinds.end()) return;
    throw GameError("cannot register " + op + " taking " + ArgKindName(param) + ": message \"" + std::string(name) +
                    "\" is declared with " + Describe(d.kinds));
}

} // namespace eng::detail
