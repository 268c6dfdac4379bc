#pragma once

namespace oxa {

// A visitor made of lambdas, one per alternative of a variant:
//     std::visit(Overloaded{[](const A&) {...}, [](const B&) {...}}, value);
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Clang 16 does not deduce an aggregate's pack from its initialisers on its own.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace oxa
