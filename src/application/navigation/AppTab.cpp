#include "application/navigation/AppTab.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<AppTab, 6> tabTable{{
    {AppTab::dashboard, "dashboard"},
    {AppTab::academy, "academy"},
    {AppTab::play, "play"},
    {AppTab::profile, "profile"},
    {AppTab::admin, "admin"},
    {AppTab::settings, "settings"},
}};
} // namespace

std::string_view rawValue(AppTab tab) { return raw::valueOf(tabTable, tab); }
std::optional<AppTab> appTabFromRaw(std::string_view raw) { return raw::caseOf(tabTable, raw); }

void to_json(Json& json, const AppTab& tab) { json = std::string(rawValue(tab)); }
void from_json(const Json& json, AppTab& tab) { tab = raw::decode(tabTable, json, "AppTab"); }

} // namespace oxa
