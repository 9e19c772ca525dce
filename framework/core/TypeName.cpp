/*
 * Turns type information into readable names: Qualified demangles the compiler's name, and
 * SimpleFromQualified cuts the result down to its last part.
 */
#include "framework/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace ZUNT::VR::TypeName {

std::string Qualified(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a buffer allocated with malloc, so it must be released with
    // std::free, not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string SimpleFromQualified(std::string_view qualified) {
    // The last "::" outside template arguments and parentheses starts the simple name.
    int depth = 0;
    size_t start = 0;
    size_t end = qualified.size();
    for (size_t i = 0; i < qualified.size(); ++i) {
        char c = qualified[i];
        if (c == '<' || c == '(') {
            // In "A::Table<B::C>" start is 3 and this sets end to 8, giving "Table"; the inner
            // "::" lies at depth 1 and is ignored.
            if (depth == 0 && c == '<' && end == qualified.size()) end = i;
            ++depth;
        } else if (c == '>' || c == ')') {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') {
            start = i + 2;
            // Undoes a cut made in an enclosing part, so "Outer<int>::Inner" gives "Inner".
            end = qualified.size();
            ++i;
        }
    }
    if (end < start) end = qualified.size();
    return std::string(qualified.substr(start, end - start));
}

} // namespace ZUNT::VR::TypeName
