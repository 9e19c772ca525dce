#pragma once

// Names of C++ types as the game's messages and template paths use them.

#include <string>
#include <string_view>
#include <typeinfo>

namespace ZUNT::VR::TypeName {

/// The namespace-qualified name of a type: "ZUNT::VR::UIManager".
std::string Qualified(const std::type_info& type);

/// The last part of a qualified name, without template arguments:
/// "ZUNT::VR::Morv::Table<int>" gives "Table", "Outer::Inner" gives "Inner".
std::string SimpleFromQualified(std::string_view qualified);

/// The simple name of a type: "ZUNT::VR::UIManager" gives "UIManager".
inline std::string Simple(const std::type_info& type) { return SimpleFromQualified(Qualified(type)); }

template <class T>
const std::string& SimpleOf() {
    // Computed once per type; the text never changes.
    static const std::string name = Simple(typeid(T));
    return name;
}

template <class T>
const std::string& QualifiedOf() {
    static const std::string name = Qualified(typeid(T));
    return name;
}

} // namespace ZUNT::VR::TypeName
