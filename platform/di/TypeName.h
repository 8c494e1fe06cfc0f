#pragma once
#include <string>
#include <typeinfo>

namespace Engine::Di {

// A readable name of a type ("Veltro::Field", not its mangled form).
std::string Demangle(const char* mangled);

template <class T>
std::string TypeName() {
    return Demangle(typeid(T).name());
}

}  // namespace Engine::Di
