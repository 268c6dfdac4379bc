/*
 * An error whose user-facing text is the presenter's shared sentence, copied into a string.
 */
#include "application/importsetup/MixedPokerSitesError.h"

#include "application/importsetup/ImportWorkflowPresenter.h"

namespace oxa {

MixedPokerSitesError::MixedPokerSitesError()
    : UserFacingError(std::string(ImportWorkflowPresenter::mixedSitesMessage)) {}

} // namespace oxa
