/*
 * Defines the model's JSON encoder, keyed by its two field names.
 */
#include "application/dashboard/GameFormatScopePickerModel.h"

#include "support/JsonFields.h"

namespace oxa {

OXA_JSON_ENCODER(GameFormatScopePickerModel, availableGameFormats, selectedGameFormat)

} // namespace oxa
