#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// A readable class name for log lines ("engine::SpriteRenderer").
std::string ReadableTypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return ReadableTypeName(typeid(T));
}

}  // namespace engine
