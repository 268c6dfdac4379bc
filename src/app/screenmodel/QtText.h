#pragma once

#include <QString>
#include <QVariantMap>

#include <initializer_list>
#include <string_view>
#include <utility>

namespace oxa {

// The models' texts are UTF-8; what QML is handed is Qt's own string.
inline QString qString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A screen's fixed texts by name, as the map its copy singleton hands QML.
inline QVariantMap namedTexts(std::initializer_list<std::pair<const char*, std::string_view>> texts) {
    QVariantMap named;
    for (const auto& [name, text] : texts) named.insert(QString::fromUtf8(name), qString(text));
    return named;
}

} // namespace oxa
