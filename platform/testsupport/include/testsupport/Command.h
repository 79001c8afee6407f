// Running an outside program from a test: the arguments go to the program as
// they are (no shell, no quoting), its standard output comes back.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

// What happens to the program's standard error.
enum class Errors {
    Show,    // goes to the test's own standard error
    Discard, // thrown away
    Merge,   // captured with the standard output
    Capture, // captured on their own
};

struct CommandOptions {
    std::string folder;  // working folder; empty for the test's own
    std::string input;   // written to the program's standard input
    Errors errors = Errors::Show;
    std::vector<std::string> environment;  // NAME=value entries set for the program
};

struct CommandResult {
    int status = -1;     // exit status; -1 when it could not start or was killed
    std::string output;  // standard output (and standard error with Errors::Merge)
    std::string errors;  // standard error with Errors::Capture
    bool Succeeded() const { return status == 0; }
};

// Runs argv[0], looked up on PATH, with the arguments argv[1...].
CommandResult RunCommand(const std::vector<std::string>& argv, const CommandOptions& options = {});
// The same in the test's folder, without input.
CommandResult RunCommand(const std::vector<std::string>& argv, Errors errors);

} // namespace testsupport
