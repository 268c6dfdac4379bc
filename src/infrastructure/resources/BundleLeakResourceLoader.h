#pragma once

#include "application/resources/LeakResourceLoading.h"
#include "infrastructure/resources/ResourceBundle.h"

#include <string>
#include <string_view>

namespace oxa {

// Reads leak and grading resources from the application's resource folder, looking in
// "LeakSpecs" first and then in "Grading", so either folder may hold any of the files.
class BundleLeakResourceLoader final : public LeakResourceLoading {
public:
    // The process's own resource folder.
    BundleLeakResourceLoader();
    // Another folder laid out the same way (tests).
    explicit BundleLeakResourceLoader(ResourceBundle bundle);

    // Throws LeakResourceLoaderError when neither folder holds the file, FileError when it
    // cannot be read. The file is read afresh on every call.
    std::string loadLeakResource(std::string_view name) const override;

private:
    ResourceBundle bundle_;
};

} // namespace oxa
