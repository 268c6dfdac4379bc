#pragma once

#include <QString>

#include <string_view>

namespace oxa {

// The models' texts are UTF-8; what QML is handed is Qt's own string.
inline QString qString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace oxa
