#include "application/coach/OxaVoiceLevelModel.h"

namespace oxa {

void OxaVoiceLevelModel::setInput(double level) { assign(input_, level); }

void OxaVoiceLevelModel::setOutput(double level) { assign(output_, level); }

void OxaVoiceLevelModel::assign(double& field, double level) {
    if (onWillChange) onWillChange();
    field = level;
    if (onChange) onChange();
}

} // namespace oxa
