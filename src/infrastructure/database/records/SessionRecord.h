#pragma once

#include "domain/session/Session.h"
#include "infrastructure/database/DatabaseRow.h"
#include "infrastructure/database/DatabaseValue.h"
#include "support/Date.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// The row of table "session".
struct SessionRecord {
    std::optional<std::string> pokerIdentityID;
    std::string id;
    Date startDate;
    std::optional<Date> endDate;
    std::string site;
    std::string stakes;
    std::optional<std::string> currencyCode;
    std::string source;
    std::string gameFormat;
    std::optional<std::string> tournamentContextJSON;

    static constexpr std::string_view databaseTableName = "session";
    static constexpr std::array<std::string_view, 10> databaseColumnNames{
        "pokerIdentityID", "id",     "startDate",  "endDate",   "site",
        "stakes",          "currencyCode", "source", "gameFormat", "tournamentContextJSON"};
    static constexpr std::array<std::string_view, 1> databasePrimaryKey{"id"};

    // Never fails: a tournament context that cannot be written is stored as NULL (the hand
    // record of the same import logs that failure).
    static SessionRecord fromSession(const Session& session);
    // None when the id, source or game format is not a stored value; a damaged tournament
    // context or identity only loses that value. Logs nothing.
    std::optional<Session> toSession() const;

    DatabaseArguments databaseValues() const;
    static SessionRecord fromRow(const DatabaseRow& row);

    friend bool operator==(const SessionRecord&, const SessionRecord&) = default;
};

} // namespace oxa
