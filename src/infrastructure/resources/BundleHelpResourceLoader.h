#pragma once

#include "application/resources/HelpResourceLoading.h"
#include "infrastructure/resources/ResourceBundle.h"

#include <string>
#include <string_view>

namespace oxa {

// Reads help resources from the "Help" folder of the application's resource folder.
class BundleHelpResourceLoader final : public HelpResourceLoading {
public:
    // The process's own resource folder.
    BundleHelpResourceLoader();
    // Another folder laid out the same way (tests).
    explicit BundleHelpResourceLoader(ResourceBundle bundle);

    // Throws HelpResourceLoaderError when the file is missing, FileError when it cannot be
    // read. The file is read afresh on every call.
    std::string loadHelpResource(std::string_view name) const override;

private:
    ResourceBundle bundle_;
};

} // namespace oxa
