#include "engine/core/ComponentCast.h"

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <typeindex>

#include "engine/core/Component.h"

namespace eng::detail {
namespace {

struct Tables {
    std::mutex lock;
    std::map<std::type_index, std::unique_ptr<CastTable>> byClass;
    std::map<const CastTable*, const std::type_info*> classOf;
};
Tables& tables() {
    static Tables* t = new Tables; // never freed: components may outlive static destruction order
    return *t;
}
std::atomic<unsigned> g_nextSlot{0};

} // namespace

CastTable* CastTableOf(const std::type_info& cls) {
    Tables& t = tables();
    std::lock_guard<std::mutex> hold(t.lock);
    auto& slot = t.byClass[std::type_index(cls)];
    if (!slot) {
        slot = std::make_unique<CastTable>();
        t.classOf[slot.get()] = &cls;
    }
    return slot.get();
}

unsigned NewCastSlot() { return g_nextSlot.fetch_add(1, std::memory_order_relaxed); }

void* LearnCast(CastTable& table, unsigned slot, Component* c, void* (*cast)(Component*)) {
    void* p = cast(c);
    Tables& t = tables();
    std::lock_guard<std::mutex> hold(t.lock);
    // While a component is being built or torn down its class reads as a base of its own: an answer
    // found then holds for that moment only.
    if (*t.classOf[&table] != typeid(*c)) return p;
    std::ptrdiff_t offset = p ? static_cast<char*>(p) - reinterpret_cast<char*>(c) : 0;
    if (offset <= -CastTable::kBias + 1 || offset >= CastTable::kBias) return p;
    auto& chunk = table.chunks[slot / CastTable::kChunk];
    CastTable::Chunk* ch = chunk.load(std::memory_order_acquire);
    if (!ch) {
        ch = new CastTable::Chunk;
        chunk.store(ch, std::memory_order_release);
    }
    ch->answer[slot % CastTable::kChunk].store(p ? std::int32_t(offset + CastTable::kBias) : CastTable::kNotA,
                                              std::memory_order_relaxed);
    return p;
}

} // namespace eng::detail
