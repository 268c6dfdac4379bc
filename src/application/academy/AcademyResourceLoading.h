#pragma once

#include <string>
#include <string_view>

namespace oxa {

// Where the curriculum catalogue reads its two files by name. In the product it is always the
// in-memory loader over the published envelope.
class AcademyResourceLoading {
public:
    virtual ~AcademyResourceLoading() = default;

    // The bytes of the file with this exact name; throws an error of the implementation's
    // choosing, which the catalogue passes on unchanged.
    virtual std::string loadAcademyResource(std::string_view fileName) const = 0;
};

} // namespace oxa
