/*
 * Converts icons to and from their stored strings, with the lookups in both directions and the
 * JSON coders all working from one table.
 */
#include "application/presentation/PresentationIcon.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
// Each row serves both reading and writing, so changing a string also changes which stored values
// are recognised. The count in the type has to follow the number of rows.
constexpr raw::Table<PresentationIcon, 16> iconTable{{
    {PresentationIcon::award, "award"},
    {PresentationIcon::bookOpen, "bookOpen"},
    {PresentationIcon::chartNoAxesColumn, "chartNoAxesColumn"},
    {PresentationIcon::check, "check"},
    {PresentationIcon::circleDollarSign, "circleDollarSign"},
    {PresentationIcon::fileInput, "fileInput"},
    {PresentationIcon::flame, "flame"},
    {PresentationIcon::folderOpen, "folderOpen"},
    {PresentationIcon::hourglass, "hourglass"},
    {PresentationIcon::list, "list"},
    {PresentationIcon::scanLine, "scanLine"},
    {PresentationIcon::sparkles, "sparkles"},
    {PresentationIcon::triangleAlert, "triangleAlert"},
    {PresentationIcon::trophy, "trophy"},
    {PresentationIcon::userRoundSearch, "userRoundSearch"},
    {PresentationIcon::x, "x"},
}};
} // namespace

std::string_view rawValue(PresentationIcon icon) { return raw::valueOf(iconTable, icon); }
std::optional<PresentationIcon> presentationIconFromRaw(std::string_view raw) { return raw::caseOf(iconTable, raw); }
OXA_RAW_VALUE_CODERS(PresentationIcon, iconTable, "PresentationIcon")

} // namespace oxa
