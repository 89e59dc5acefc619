#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace keyloom::posix {

using ShellVariables = std::map<std::string, std::string, std::less<>>;

// The variables that a file of shell variable assignments sets, one NAME=value a line, as
// os-release and the files of /etc/default are written: values may be unquoted, in single
// quotes (taken literally) or in double quotes (where a backslash escapes $ ` " and \), and a
// backslash outside quotes escapes any character. Comments, blank lines and lines that are not
// a complete assignment are passed over; a later assignment of a name wins, as in the shell.
ShellVariables ParseShellAssignments(std::string_view text);

}  // namespace keyloom::posix
