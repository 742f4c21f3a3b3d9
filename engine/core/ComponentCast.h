#pragma once
// ComponentCast<T>(c): what dynamic_cast<T*>(c) gives, for a component, at the cost of two loads once it
// has been worked out for c's class. The answer of a dynamic_cast from a component to T (a component type,
// an interface, an unregistered class: any polymorphic type) depends only on the component's most derived
// class, and so does the pointer adjustment; so it is learnt once per (class, T) and kept in the class's
// table. A component points at its class's table from the moment it joins an object; one that never did
// (constructed on its own) falls back to dynamic_cast. The table is safe to read from any thread; learning
// takes a lock.
#include <atomic>
#include <cstdint>
#include <typeinfo>

namespace eng {

class Component;

namespace detail {

struct CastTable {
    static constexpr unsigned kChunk = 64;   // answers per chunk
    static constexpr unsigned kChunks = 128; // target types known at most; beyond them: dynamic_cast
    // 0: not worked out yet; 1: not a T; else the byte offset of the T in the component, plus kBias.
    static constexpr std::int32_t kUnknown = 0, kNotA = 1, kBias = 1 << 30;
    struct Chunk {
        std::atomic<std::int32_t> answer[kChunk] = {};
    };
    std::atomic<Chunk*> chunks[kChunks] = {};
};

// The table of the class whose type_info this is (one per class, never freed).
CastTable* CastTableOf(const std::type_info& cls);
// A fresh index for one target type (each T asks once).
unsigned NewCastSlot();
// Works the answer out with cast (the real dynamic_cast) and keeps it.
void* LearnCast(CastTable& table, unsigned slot, Component* c, void* (*cast)(Component*));

template <class T> void* DynamicCastTo(Component* c) {
    return const_cast<void*>(static_cast<const volatile void*>(dynamic_cast<T*>(c)));
}
template <class T> unsigned CastSlotOf() {
    static const unsigned slot = NewCastSlot();
    return slot;
}

inline void* CastVia(CastTable* table, unsigned slot, Component* c, void* (*cast)(Component*)) {
    if (!table) return cast(c);
    unsigned chunk = slot / CastTable::kChunk;
    if (chunk >= CastTable::kChunks) return cast(c);
    CastTable::Chunk* ch = table->chunks[chunk].load(std::memory_order_acquire);
    std::int32_t a = ch ? ch->answer[slot % CastTable::kChunk].load(std::memory_order_relaxed) : CastTable::kUnknown;
    if (a == CastTable::kUnknown) return LearnCast(*table, slot, c, cast);
    if (a == CastTable::kNotA) return nullptr;
    return reinterpret_cast<char*>(c) + (a - CastTable::kBias);
}

} // namespace detail
} // namespace eng
