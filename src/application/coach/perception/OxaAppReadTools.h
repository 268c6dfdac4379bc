#pragma once

#include "support/OxaJSONValue.h"
#include "application/coach/perception/OxaReadToolSources.h"
#include "application/coach/perception/OxaScreenReading.h"
#include "application/coach/channel/OxaToolExchange.h"
#include "domain/help/HelpTopic.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <string>

namespace oxa {

// What one read needs of the application's live state, taken on the main thread before the
// read runs: the active scope, the loaded dashboard, the Academy and its access, and whether the
// activity on screen only delivers authored content.
struct OxaReadToolState {
    std::optional<AnalysisScope> activeScope;
    std::shared_ptr<const DashboardSnapshot> dashboardSnapshot;
    std::shared_ptr<OxaAcademyReading> academy;
    AcademyLessonAccess academyAccess;
    bool includeMissedConcepts = true;
};

// The coach's ten read tools over the account's local data. Each answers from what is stored;
// none writes. A successful answer is cut to the read result budget; a tool that cannot answer
// gives one English sentence the coach can repeat.
class OxaAppReadTools {
public:
    explicit OxaAppReadTools(OxaReadToolSources sources) : sources_(std::move(sources)) {}

    const OxaReadToolSources& sources() const { return sources_; }

    // Takes the live state on the main thread, then reads and computes on the worker pool and
    // resumes on the main thread, so a large account never freezes the window. "read_screen"
    // answers from the coach layer at once; without a layer (null, or gone) it is not ready. The
    // layer is read before the first wait and never kept.
    QCoro::Task<OxaToolReadResult> dispatchReadTool(std::string name, OxaJSONValue::Object arguments,
                                                    OxaScreenReading* layer) const;

    // The live state the late-bound operations give now. Main thread.
    OxaReadToolState currentState(const OxaScreenReading* layer) const;
    // One tool over state already taken, budget applied; any thread. "read_screen" is not among
    // them (only the layer answers it).
    static OxaToolReadResult runReadTool(const std::string& name, const OxaJSONValue::Object& arguments,
                                         const OxaReadToolSources& sources, const OxaReadToolState& state);

    // The excerpt of a Help topic for a search: the first article body holding a term, else the
    // summary, trimmed and cut to 180 characters with an ellipsis.
    static std::string helpExcerpt(const HelpTopic& topic, const std::vector<std::string>& terms);

private:
    OxaReadToolSources sources_;
};

} // namespace oxa
