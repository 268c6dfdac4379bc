/*
 * Holds the admin screens' wording as compile-time constants and gathers them into one table of
 * name and text, so a screen can use a constant directly or look a text up by key. A new text
 * needs its constant, a row in that table and a larger array size: too many rows fail to compile,
 * while too few leave empty pairs at the end.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

// The fixed texts of the admin console's screens. "…" is one character (U+2026) and "—" one
// (U+2014). Texts built from data live in AdminPresentation.
namespace oxa::AdminScreenCopy {

inline constexpr std::string_view title = "Admin";
inline constexpr std::string_view cancel = "Cancel";
inline constexpr std::string_view usersTitle = "Recent user activity";
inline constexpr std::string_view refreshUsers = "Refresh admin data";
inline constexpr std::string_view usersEmpty = "No user telemetry loaded yet.";
// For when no user is selected; the next text is for a selected user who has no activity.
inline constexpr std::string_view timelinePrompt = "Select a user to inspect the timeline.";
inline constexpr std::string_view timelineEmpty = "No recent activity is available for the selected user.";
inline constexpr std::string_view feedbackTitle = "Beta feedback queue";
inline constexpr std::string_view refreshFeedback = "Refresh feedback queue";
inline constexpr std::string_view feedbackListTitle = "Feedback Submissions";
inline constexpr std::string_view feedbackEmpty = "No feedback has been submitted yet.";
inline constexpr std::string_view deleteFeedback = "Delete Feedback";
inline constexpr std::string_view curriculumTitle = "Academy curriculum";
inline constexpr std::string_view refreshCurriculum = "Refresh curriculum";
// The adjacent literals join into one text, so the space ending each piece keeps the words apart.
// The promise that an upload changes nothing for players rests on uploading and publishing being
// separate requests.
inline constexpr std::string_view curriculumHelp =
    "Choose the exported bundle folder containing structure, copy, and source metadata. Review the files, then "
    "upload a draft \u2014 nothing changes for players yet. Publishing activates it for the next app load or "
    "sign-in. Active sessions keep their current version. Publish an older stored version to roll back.";
inline constexpr std::string_view uploadBundle = "Upload Bundle\u2026";
inline constexpr std::string_view versionsTitle = "Versions";
// Concerns a missing published version, which can happen while drafts are stored, so it is not
// interchangeable with the empty-list text below.
inline constexpr std::string_view curriculumSetupRequired =
    "Curriculum setup required. No backend version is published, so new player sessions cannot load curriculum. "
    "Run the backend bootstrap or publish a validated draft, then refresh.";
inline constexpr std::string_view versionsEmpty = "No stored curriculum versions.";
// Kept apart from the empty text so that a list not yet fetched isn't reported as having no
// versions.
inline constexpr std::string_view versionsNotLoaded = "Curriculum versions have not loaded yet.";
inline constexpr std::string_view publish = "Publish";
// Its table key is "export", and that of the next text is "delete". Both are C++ keywords, so the
// constants need longer names.
inline constexpr std::string_view exportVersion = "Export\u2026";
inline constexpr std::string_view deleteVersion = "Delete";

// Every text by its name, for the screens.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 23> all{{
    {"title", title},
    {"cancel", cancel},
    {"usersTitle", usersTitle},
    {"refreshUsers", refreshUsers},
    {"usersEmpty", usersEmpty},
    {"timelinePrompt", timelinePrompt},
    {"timelineEmpty", timelineEmpty},
    {"feedbackTitle", feedbackTitle},
    {"refreshFeedback", refreshFeedback},
    {"feedbackListTitle", feedbackListTitle},
    {"feedbackEmpty", feedbackEmpty},
    {"deleteFeedback", deleteFeedback},
    {"curriculumTitle", curriculumTitle},
    {"refreshCurriculum", refreshCurriculum},
    {"curriculumHelp", curriculumHelp},
    {"uploadBundle", uploadBundle},
    {"versionsTitle", versionsTitle},
    {"curriculumSetupRequired", curriculumSetupRequired},
    {"versionsEmpty", versionsEmpty},
    {"versionsNotLoaded", versionsNotLoaded},
    {"publish", publish},
    {"export", exportVersion},
    {"delete", deleteVersion},
}};

} // namespace oxa::AdminScreenCopy
