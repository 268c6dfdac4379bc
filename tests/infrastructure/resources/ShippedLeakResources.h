#pragma once

#include "application/leakanalysis/LeakCatalogService.h"
#include "TestPaths.h"
#include "infrastructure/resources/BundleLeakResourceLoader.h"
#include "infrastructure/resources/ResourceBundle.h"

#include <filesystem>
#include <optional>

namespace oxa::testing {

// The leak resources as the application ships them, read from the source tree.
inline BundleLeakResourceLoader shippedLeakResources() {
    return BundleLeakResourceLoader{ResourceBundle(oxa::test::sourceDir() / "resources")};
}

inline LeakSpecRegistry shippedLeakSpecs() { return LeakSpecRegistry::load(shippedLeakResources(), std::nullopt, ""); }

// The shipped catalogue: its leak specs and their copy.
inline LeakCatalogService shippedLeakCatalogue() {
    const BundleLeakResourceLoader loader = shippedLeakResources();
    return LeakCatalogService(LeakSpecRegistry::load(loader, std::nullopt, ""), LeakCopyRegistry::load(loader));
}

} // namespace oxa::testing
