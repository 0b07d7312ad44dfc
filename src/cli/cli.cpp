/*
 * RunCli picks a handler by the first argument and passes it the rest. The stat, settime and
 * setattr handlers first turn each absolute POSIX path into its DOS form. They then work through
 * the paths one by one, and a failed path sets status 1 without stopping the others. The search
 * commands read their leading "--" options through ReadSearchOptions, with a lambda for each
 * command. They then run the search thread in the calling thread and print its result. A wrong
 * command or wrong options print kUsage and return 2.
 */
#include "cli/cli.h"

#include "grep/grthread.h"
#include "listing/attributes.h"
#include "listing/details.h"
#include "platform/codepage.h"
#include "platform/datetimereader.h"
#include "platform/filemeta.h"
#include "platform/findfile.h"
#include "platform/paths.h"
#include "settings/timehelpers.h"
#include "whereis/whthread.h"

namespace vastrel {
namespace {

constexpr const char* kUsage =
    "usage: vastrel-cli stat PATH...\n"
    "       vastrel-cli settime creation|access|write|all TEXT PATH...\n"
    "       vastrel-cli setattr LETTERS PATH...\n"
    "       vastrel-cli whereis [--mode 1|2|3] [--stamp] START NAME\n"
    "       vastrel-cli grep [--ignore-case] [--stamp] [--mask MASK] START TEXT\n";

// The DOS form of a path given either way; empty when a POSIX path has none.
std::string DosPath(const std::string& path) {
  // A POSIX path that no drive holds becomes empty, and Stat then reports it as not found without
  // searching.
  if (!path.empty() && path[0] == '/') return platform::PosixToDos(path).value_or(std::string());
  return path;
}

int Stat(const std::vector<std::string>& paths, std::ostream& out, std::ostream& err) {
  int status = 0;
  for (const std::string& path : paths) {
    platform::FindFile find;
    TSearchRec rec;
    const std::string dos = DosPath(path);
    bool any = false;
    // First and Next walk every entry that matches the path, so a path with a wildcard prints one
    // line for each match.
    for (bool ok = !dos.empty() && find.First(dos, platform::faAnyFile, rec); ok; ok = find.Next(rec)) {
      if (rec.Name == "." || rec.Name == "..") continue;
      const TDetails d = DetailsOf(rec, false);
      out << d.name << '\t' << d.size << '\t' << d.attributes << '\t' << d.creation << '\t' << d.lastAccess << '\t'
          << d.lastWrite << '\n';
      any = true;
    }
    if (!any) {
      err << "vastrel-cli: " << path << ": not found\n";
      status = 1;
    }
  }
  return status;
}

int SetTime(const std::string& which, const std::string& text, const std::vector<std::string>& paths,
            std::ostream& err) {
  std::vector<int> selectors;
  if (which == "creation") selectors = {platform::kCreationTime};
  else if (which == "access") selectors = {platform::kLastAccessTime};
  else if (which == "write") selectors = {platform::kLastWriteTime};
  else if (which == "all") selectors = {platform::kCreationTime, platform::kLastAccessTime, platform::kLastWriteTime};
  else {
    err << kUsage;
    return 2;
  }
  TDateTime value = 0;
  if (!platform::TryStrToDateTime(text, value)) {
    err << "'" << text << "'" << platform::FromUtf8(" は日付または時刻ではありません") << '\n';
    return 2;
  }
  int status = 0;
  for (const std::string& path : paths) {
    bool ok = true;
    // The call comes before `&& ok`, so every selector is still tried after one of them fails.
    for (int selector : selectors) ok = SetOneFileTime(DosPath(path), selector, value) && ok;
    if (!ok) {
      err << "vastrel-cli: " << path << ": the time could not be set\n";
      status = 1;
    }
  }
  return status;
}

int SetAttr(const std::string& letters, const std::vector<std::string>& paths, std::ostream& err) {
  const std::uint32_t value = AttributesOfLetters(letters);
  int status = 0;
  for (const std::string& path : paths) {
    const std::string dos = DosPath(path);
    const std::uint32_t now = platform::GetFileAttributes(dos);
    // 0xFFFFFFFF from GetFileAttributes counts as failure. The directory bit is kept from the
    // current attributes rather than taken from the letters.
    if (now == 0xFFFF'FFFF || !platform::SetFileAttributes(dos, value | (now & platform::faDirectory))) {
      err << "vastrel-cli: " << path << ": the attributes could not be set\n";
      status = 1;
    }
  }
  return status;
}

// Runs a search in this thread and prints its lines as the window would list them.
int RunSearch(TSearchThread& search, std::ostream& out) {
  search.Execute();
  out << search.FResult();
  return 0;
}

// Reads the "--" options of a search command with take (false: no option of this command),
// leaving i at START; true when START and one more argument follow.
template <class Take>
bool ReadSearchOptions(const std::vector<std::string>& args, Take take, std::size_t& i) {
  // The loop stops at the first argument that does not start with "--". take may step k past an
  // option's value, and the loop's ++i then moves on from there.
  for (i = 0; i < args.size() && args[i].rfind("--", 0) == 0; ++i)
    if (!take(i)) return false;
  // For {"--mode","2","/tmp","a.txt"}, take moves i to 1 and the loop moves it to 2, where "/tmp"
  // stops the loop. Four arguments minus 2 leaves two, so the result is true.
  return args.size() - i == 2;
}

int Whereis(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  int mode = 1;
  bool stamp = false;
  std::size_t i = 0;
  const bool ok = ReadSearchOptions(
      args,
      [&](std::size_t& k) {
        // The assignment yields true, which accepts the option.
        if (args[k] == "--stamp") return stamp = true;
        if (args[k] != "--mode" || k + 1 >= args.size() || args[k + 1].size() != 1 || args[k + 1][0] < '1' ||
            args[k + 1][0] > '3')
          return false;
        // The pre-increment consumes the digit, so the loop does not read it as START.
        mode = args[++k][0] - '0';
        return true;
      },
      i);
  if (!ok) {
    err << kUsage;
    return 2;
  }
  // The last argument is the name to find and the one before it is the start folder.
  TWhereisThread search(args[i + 1], DosPath(args[i]), mode, stamp);
  return RunSearch(search, out);
}

int Grep(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  bool caseSensitive = true;
  bool stamp = false;
  std::string mask = "*.*";
  std::size_t i = 0;
  const bool ok = ReadSearchOptions(
      args,
      [&](std::size_t& k) {
        if (args[k] == "--stamp") return stamp = true;
        // The assignment yields false and the negation turns it into true, which accepts the
        // option.
        if (args[k] == "--ignore-case") return !(caseSensitive = false);
        if (args[k] != "--mask" || k + 1 >= args.size()) return false;
        mask = args[++k];
        return true;
      },
      i);
  if (!ok) {
    err << kUsage;
    return 2;
  }
  TGrepThread search(args[i + 1], DosPath(args[i]), mask, caseSensitive, stamp);
  return RunSearch(search, out);
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // No arguments give an empty command, which matches none of the commands below and falls through
  // to the usage text.
  const std::string command = args.empty() ? std::string() : args[0];
  // The size checks require at least one path after each command's fixed arguments.
  if (command == "stat" && args.size() >= 2) return Stat({args.begin() + 1, args.end()}, out, err);
  if (command == "settime" && args.size() >= 4) return SetTime(args[1], args[2], {args.begin() + 3, args.end()}, err);
  if (command == "setattr" && args.size() >= 3) return SetAttr(args[1], {args.begin() + 2, args.end()}, err);
  if (command == "whereis") return Whereis({args.begin() + 1, args.end()}, out, err);
  if (command == "grep") return Grep({args.begin() + 1, args.end()}, out, err);
  err << kUsage;
  return 2;
}

}  // namespace vastrel
