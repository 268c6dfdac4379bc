#pragma once

namespace oxa {

// A visitor made of lambdas, one per alternative of a variant:
//     std::visit(Overloaded{[](const A&) {...}, [](const B&) {...}}, value);
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

} // namespace oxa
