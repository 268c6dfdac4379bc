#pragma once

#include "support/Json.h"

#include <QVariant>

namespace oxa {

// Screen models reach QML as the QVariant of their JSON form, so no model needs a
// hand-written QObject wrapper: objects become maps, arrays lists, integers qint64 (or
// quint64 above its range), other numbers doubles, and null stays null in QML.
QVariant variantFromJson(const Json& json);

// The way back, for values QML hands to C++: maps, lists, strings, numbers, booleans and
// null. A whole number arrives as an integer; anything else QML cannot say in JSON
// (a colour, a date, an object) arrives as its text.
Json jsonFromVariant(const QVariant& value);

template <typename Model> QVariant screenModelVariant(const Model& model) {
    Json json = model;
    return variantFromJson(json);
}

} // namespace oxa
