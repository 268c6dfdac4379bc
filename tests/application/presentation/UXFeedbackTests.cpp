/*
 * Checks how an exception becomes a feedback message, and which keys a toast writes to JSON.
 */
#include "application/presentation/UXFeedback.h"

#include "support/UserFacingError.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace oxa {
namespace {

TEST(UXInlineFeedbackModel, FailureShowsTheErrorsOwnSentence) {
    const auto failure = UXInlineFeedbackModel::failure("Import failed", UserFacingError("The folder is gone."));
    // The whole model is compared, so this also fixes the empty details and the final false.
    EXPECT_EQ(failure, (UXInlineFeedbackModel{UXFeedbackTone::error, "Import failed", "The folder is gone.", {}, false}));
}

TEST(UXInlineFeedbackModel, AnErrorWithoutASentenceOfOursGetsTheGenericOne) {
    // Library and system texts are for the log, not for the player.
    const auto failure = UXInlineFeedbackModel::failure("Import failed", std::runtime_error("sqlite3_step: 5"));
    EXPECT_EQ(failure.message, "Something went wrong. Please try again.");
    // The library's text must not reach the details either.
    EXPECT_TRUE(failure.details.empty());
}

TEST(UXToastModel, JsonCarriesTheMessageOnlyWhenPresent) {
    UXToastModel toast;
    toast.title = "Saved";
    Json json = toast;
    EXPECT_FALSE(json.contains("message"));
    // An empty message still counts as present, so its key is written; only an unset one is left
    // out.
    toast.message = "";
    json = toast;
    EXPECT_EQ(json.at("message"), "");
    EXPECT_EQ(json.at("duration"), 3.0);
    EXPECT_EQ(json.at("tone"), "info");
}

} // namespace
} // namespace oxa
