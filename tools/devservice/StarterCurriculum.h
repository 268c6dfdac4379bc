#pragma once

#include <QJsonObject>

namespace devservice {

// The curriculum the service publishes on a state folder that has none, so that an account can
// start on a fresh machine: one chapter with one short lesson (a teaching step and a closing
// check) on one heads-up table, valid under the app's curriculum rules. It stands apart from
// the service's curriculum handling, so a fuller curriculum can take its place.
//
// {"structure": the "curriculum.v1.json" object, "copy": the "curriculum_copy.en.v1.json" object}.
QJsonObject starterCurriculum();

} // namespace devservice
