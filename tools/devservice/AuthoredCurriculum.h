#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace devservice {

// Which curriculum the service publishes on a state folder that has none: the one written for
// the Academy in tools/devservice/curriculum (built into the program), another folder holding
// the same two files, or none at all.
struct CurriculumOptions {
    bool publishWhenNone = true;
    // A folder with "curriculum.v1.json" and "curriculum_copy.en.v1.json"; empty for the
    // built-in one.
    QString folder;
};

// {"structure": the structure file's object, "copy": the copy file's object}. Throws
// std::runtime_error naming the file that is missing or not a JSON object.
QJsonObject authoredCurriculum(const QString& folder);

} // namespace devservice
