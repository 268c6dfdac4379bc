#pragma once

#include <exception>
#include <string>

namespace oxa {

// What a crash report may say of a captured error. An error's own text can hold the player's
// content (a hand line of the file it came from, a file name, a path in the home folder, a
// screen name, a token), which never leaves the machine, so a report names the error by its
// kind: its type and, where it has one, its code, in a fixed sentence of ours. The whole text
// goes to this machine's log only.
struct ReportedError {
    std::string type;
    std::string message;
};

// - a failed service call by its case: "The request did not reach the service.", "The service
//   refused the request: status 404, error code not_found." (or "no error code"), "The service's
//   answer could not be read.";
// - a failed system call by its error code: "A system call failed: generic error 28.";
// - anything else by its type alone: "An error of type ImportError was captured.".
ReportedError reportedError(const std::exception& error);

} // namespace oxa
