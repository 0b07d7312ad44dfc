// The command line: the details panel's reading and writing for scripts.
//   stat PATH...                                   name, size, attributes, three times
//   settime creation|access|write|all TEXT PATH... set time stamps from typed text
//   setattr LETTERS PATH...                        set attributes from letters (ARHS)
//   whereis [--mode 1|2|3] [--stamp] START NAME    the name search's result lines
//   grep [--ignore-case] [--stamp] [--mask MASK] START TEXT   the content search's lines
// PATH is a DOS path (C:\tmp\a.txt), relative or absolute, or an absolute POSIX path.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vastrel {

// Runs one command (args without the program name); returns the exit code: 0 done, 1 some
// path failed, 2 the command itself is wrong.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace vastrel
