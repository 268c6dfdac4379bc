/*
 * Translates between the app's JSON values and the variants QML works with, walking objects and
 * arrays recursively in both directions. A round trip keeps a number's value but not always its
 * type: a JSON 2.0 goes out as a double and comes back as the integer 2. Kinds without a
 * counterpart end as null on the way out and as text on the way back.
 */
#include "app/screenmodel/ScreenModelVariant.h"

#include <QJSValue>
#include <QVariantList>
#include <QVariantMap>

#include <cmath>
#include <limits>

namespace oxa {

QVariant variantFromJson(const Json& json) {
    switch (json.type()) {
    case Json::value_t::object: {
        QVariantMap map;
        for (const auto& [key, value] : json.items())
            map.insert(QString::fromStdString(key), variantFromJson(value));
        return map;
    }
    case Json::value_t::array: {
        QVariantList list;
        list.reserve(static_cast<qsizetype>(json.size()));
        for (const auto& value : json) list.append(variantFromJson(value));
        return list;
    }
    case Json::value_t::string: return QString::fromStdString(json.get_ref<const std::string&>());
    case Json::value_t::boolean: return json.get<bool>();
    case Json::value_t::number_integer: return QVariant::fromValue(json.get<qint64>());
    case Json::value_t::number_unsigned: {
        const auto value = json.get<uint64_t>();
        // Values up to 9223372036854775807 leave as the same signed type as other integers; larger
        // ones stay unsigned, as the cast would turn them negative.
        if (value <= static_cast<uint64_t>(std::numeric_limits<qint64>::max()))
            return QVariant::fromValue(static_cast<qint64>(value));
        return QVariant::fromValue(static_cast<quint64>(value));
    }
    case Json::value_t::number_float: return json.get<double>();
    case Json::value_t::null:
    case Json::value_t::binary:
    case Json::value_t::discarded: break;
    }
    // A null variant, not an invalid one: QML reads the first as null and the second as undefined.
    return QVariant::fromValue(nullptr);
}

Json jsonFromVariant(const QVariant& value) {
    const QMetaType type = value.metaType();
    switch (type.id()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr: return nullptr;
    case QMetaType::Bool: return value.toBool();
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar: return value.toLongLong();
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar: return value.toULongLong();
    case QMetaType::Float:
    case QMetaType::Double: {
        // QML numbers are doubles; a whole one is an integer for the strict readers.
        const double number = value.toDouble();
        // 3.0 becomes 3 and 2.5 stays a double. The finite test keeps infinity and NaN out of the
        // cast, and the limit lies below 2^53, up to which a double holds each integer exactly.
        if (std::isfinite(number) && std::trunc(number) == number && std::fabs(number) < 9.0e15)
            return static_cast<int64_t>(number);
        return number;
    }
    case QMetaType::QVariantMap: {
        Json object = Json::object();
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) object[it.key().toStdString()] = jsonFromVariant(it.value());
        return object;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        Json array = Json::array();
        for (const QVariant& item : value.toList()) array.push_back(jsonFromVariant(item));
        return array;
    }
    default: break;
    }
    // A script value is unwrapped and sent through the switch again.
    if (type == QMetaType::fromType<QJSValue>()) return jsonFromVariant(value.value<QJSValue>().toVariant());
    // Types that also convert to text skip both container tests and end as a string.
    if (value.canConvert<QVariantMap>() && !value.canConvert<QString>()) return jsonFromVariant(value.toMap());
    if (value.canConvert<QVariantList>() && !value.canConvert<QString>()) return jsonFromVariant(value.toList());
    return value.toString().toStdString();
}

} // namespace oxa
