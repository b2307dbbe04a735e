#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "engine/core/component.h"

namespace engine {

// dynamic_cast<T*> of a component, remembered per component type: looking up
// components by type runs thousands of times a frame (canvas walks, layout,
// input), and each dynamic_cast that misses walks the class tree comparing
// type names. A component type's layout is fixed, so whether it converts to T,
// and where the T sits in it, is the same for every object of that type.
template <class T>
T* ComponentCast(Component* component) {
    if (!component) return nullptr;
    struct Entry {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
        bool converts = false;
    };
    constexpr std::size_t kSlots = 64;
    thread_local Entry memo[kSlots];
    const std::type_info* type = &typeid(*component);
    Entry& entry = memo[(reinterpret_cast<std::uintptr_t>(type) >> 4) % kSlots];
    auto* bytes = reinterpret_cast<char*>(component);
    if (entry.type == type)
        return entry.converts ? reinterpret_cast<T*>(bytes + entry.offset) : nullptr;
    T* typed = dynamic_cast<T*>(component);
    entry.type = type;
    entry.converts = typed != nullptr;
    entry.offset =
        typed ? reinterpret_cast<const char*>(typed) - reinterpret_cast<const char*>(bytes) : 0;
    return typed;
}

}  // namespace engine
