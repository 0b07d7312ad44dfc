// Builds the corpus of bench/search: FILES mostly text-like files in FOLDERS folders nested a
// few levels, about BYTES in all, the same on every run (fixed seed).
//   make_corpus DIR FILES FOLDERS BYTES
// Planted in it for the two searches:
//   - the needle "VastrelNeedle42" in some files: at the start, at the end, in the middle,
//     twice, as the whole file, in binary files after NUL bytes, and across, right before or
//     right after the 64 KiB boundary of the file (also 128 KiB and 1 MiB);
//   - near misses that must not match: a cut-off needle, a needle broken by a space or a
//     NUL byte, the needle in other letter case (a match only when case is ignored);
//   - files named readme.txt in varied letter case (two of them in one folder at times),
//     and names that merely look like it;
//   - hidden files and folders, names with spaces and non-ASCII letters, files without an
//     extension, empty files, ignore files that exclude everything, and symbolic links (to
//     a folder, to a file, to an ancestor, dangling) that no search may follow.
// No folder is named like readme.txt. DIR must not exist yet. Prints one summary line.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kNeedle = "VastrelNeedle42";
constexpr std::uint64_t kSeed = 0x5eed'2024'0042ULL;
constexpr std::uint64_t k64K = 65536;
// The start of every binary file, NUL bytes included.
constexpr std::string_view kBinaryHeader("\177BIN\0\0\0\0", 8);

// splitmix64: small, fast, and the same sequence on every machine.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : s_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (s_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  std::uint64_t Below(std::uint64_t n) { return n == 0 ? 0 : Next() % n; }
  template <class T, std::size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[Below(N)];
  }

 private:
  std::uint64_t s_;
};

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "make_corpus: %s: %s\n", what.c_str(), std::strerror(errno));
  std::exit(1);
}

void MakeFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0755) != 0) Fail("cannot make " + path);
}

void WriteFile(const std::string& path, std::string_view content) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) Fail("cannot make " + path);
  while (!content.empty()) {
    const ssize_t n = write(fd, content.data(), content.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("cannot write " + path);
    }
    content.remove_prefix(static_cast<std::size_t>(n));
  }
  if (close(fd) != 0) Fail("cannot write " + path);
}

void MakeLink(const std::string& target, const std::string& path) {
  if (symlink(target.c_str(), path.c_str()) != 0) Fail("cannot make " + path);
}

std::string TwoDigits(std::uint64_t n) {
  char text[8];
  std::snprintf(text, sizeof text, "%02u", static_cast<unsigned>(n % 100));
  return text;
}

// Pseudo-words from syllables that can never spell the needle, a few of them non-ASCII.
std::vector<std::string> Vocabulary(Rng& rng) {
  static constexpr std::string_view kSyllables[] = {"ka",  "lo",  "mi",  "ter", "an",  "vo",   "ri", "sel", "pa",  "du",
                                                    "gen", "or",  "fi",  "ta",  "bel", "ne",   "us", "ro",  "lin", "ca",
                                                    "mor", "ith", "qua", "zel", "pre", "tion", "ex", "um"};
  static constexpr std::string_view kOther[] = {"café",   "Größe",    "naïve", "日本語",
                                                "straße", "Ελληνικά", "déjà",  "Ørsted"};
  std::vector<std::string> words;
  for (int i = 0; i < 4096; ++i) {
    std::string word;
    if (rng.Below(200) == 0) {
      word = rng.Pick(kOther);
    } else {
      for (auto n = 1 + rng.Below(4); n > 0; --n) word += rng.Pick(kSyllables);
    }
    words.push_back(word);
  }
  return words;
}

// One line of prose, code, a log or a table.
std::string Line(Rng& rng, const std::vector<std::string>& words) {
  // Small indexes are drawn more often, as in real text.
  auto word = [&]() -> const std::string& { return words[rng.Below(rng.Below(words.size()) + 1)]; };
  std::string line;
  switch (rng.Below(8)) {
    case 0:
    case 1:
    case 2:
    case 3: {
      for (auto n = 4 + rng.Below(14); n > 0; --n) line += word() + ' ';
      line.back() = '.';
      if (std::islower(static_cast<unsigned char>(line[0]))) line[0] = static_cast<char>(std::toupper(line[0]));
      break;
    }
    case 4:
    case 5:
      line = "    " + word() + '_' + word() + " = " + word() + '(' + std::to_string(rng.Below(1000)) + ", \"" + word() +
             "\");";
      break;
    case 6: {
      static constexpr std::string_view kLevels[] = {"INFO", "WARN", "DEBUG", "ERROR"};
      line = "2024-" + TwoDigits(1 + rng.Below(12)) + '-' + TwoDigits(1 + rng.Below(28)) + ' ' +
             TwoDigits(rng.Below(24)) + ':' + TwoDigits(rng.Below(60)) + ':' + TwoDigits(rng.Below(60)) + ' ' +
             std::string(rng.Pick(kLevels)) + ' ' + word() + ' ' + word() +
             " id=" + std::to_string(rng.Next() % 100000);
      break;
    }
    default:
      line = std::to_string(rng.Below(100000)) + ',' + word() + ',' + std::to_string(rng.Below(1000)) + '.' +
             TwoDigits(rng.Below(100)) + ',' + word();
  }
  line += rng.Below(40) == 0 ? "\r\n" : "\n";
  return line;
}

bool HoldsNeedleInAnyCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("vastrelneedle42") != std::string::npos;
}

// Where the needle goes in a needle file; cycled through in this order.
enum class Placement {
  kStart,
  kEnd,
  kMiddle,
  kAcross64K,
  kFrom64K,
  kTo64K,
  kAcross128K,
  kTwice,
  kWhole,
  kBinary,
  kOverlapAcross64K,
  kAcross1M,
  kCount
};
// What a near-miss file holds; cycled through in this order.
enum class NearMiss { kCutAtEnd, kCutTo64K, kLowerAcross64K, kUpper, kSpaced, kNul, kCount };

enum class Content { kText, kBinary, kNeedle, kNearMiss };

struct File {
  int folder = 0;
  std::string name;
  std::uint64_t size = 0;
  Content content = Content::kText;
  int variant = 0;      // the placement or near miss, counted from 0 within its kind
  bool readme = false;  // named readme.txt in some letter case
};

Placement PlacementOf(const File& f) { return static_cast<Placement>(f.variant % static_cast<int>(Placement::kCount)); }
NearMiss NearMissOf(const File& f) { return static_cast<NearMiss>(f.variant % static_cast<int>(NearMiss::kCount)); }
bool IsBinary(const File& f) {
  return f.content == Content::kBinary || (f.content == Content::kNeedle && PlacementOf(f) == Placement::kBinary);
}

std::uint64_t MinimumSize(const File& f) {
  if (f.content == Content::kNeedle) {
    switch (PlacementOf(f)) {
      case Placement::kAcross64K:
      case Placement::kFrom64K:
      case Placement::kTo64K:
      case Placement::kOverlapAcross64K:
        return k64K + 64;
      case Placement::kAcross128K:
        return 2 * k64K + 64;
      case Placement::kAcross1M:
        return 16 * k64K + 64;
      default:
        return 3 * kNeedle.size();
    }
  }
  if (f.content == Content::kNearMiss) return k64K + 64;
  return 0;
}

// Copies `size` bytes of `pool` from a random place, wrapping around.
void Fill(std::string& out, std::uint64_t size, const std::string& pool, Rng& rng) {
  out.clear();
  std::size_t at = rng.Below(pool.size());
  while (out.size() < size) {
    const std::size_t n = std::min<std::size_t>(size - out.size(), pool.size() - at);
    out.append(pool, at, n);
    at = 0;
  }
}

void Put(std::string& out, std::size_t at, std::string_view text) { out.replace(at, text.size(), text); }

// Plants the needle or a near miss in a file's bytes, which are at least MinimumSize long.
void Plant(std::string& out, const File& f, Rng& rng) {
  const std::size_t n = kNeedle.size();
  const std::size_t size = out.size();
  // Spread over the files: 1 to n-1 bytes of the needle before the boundary.
  const std::size_t before = 1 + static_cast<std::size_t>(f.variant / static_cast<int>(Placement::kCount)) % (n - 1);
  if (f.content == Content::kNeedle) {
    switch (PlacementOf(f)) {
      case Placement::kStart:
        Put(out, 0, kNeedle);
        break;
      case Placement::kEnd:
        Put(out, size - n, kNeedle);
        break;
      case Placement::kMiddle:
        Put(out, rng.Below(size - n + 1), kNeedle);
        break;
      case Placement::kAcross64K:
        Put(out, k64K - before, kNeedle);
        break;
      case Placement::kFrom64K:
        Put(out, k64K, kNeedle);
        break;
      case Placement::kTo64K:
        Put(out, k64K - n, kNeedle);
        break;
      case Placement::kAcross128K:
        Put(out, 2 * k64K - before, kNeedle);
        break;
      case Placement::kTwice:
        Put(out, rng.Below(size / 2 - n), kNeedle);
        Put(out, size / 2 + rng.Below(size / 2 - n), kNeedle);
        break;
      case Placement::kWhole:
        out.assign(kNeedle);
        break;
      case Placement::kBinary:
        Put(out, 8 + rng.Below(size - n - 8), kNeedle);
        break;
      case Placement::kOverlapAcross64K:
        // A false start right before the real needle, the pair across the boundary.
        Put(out, k64K - before - 7, "Vastrel");
        Put(out, k64K - before, kNeedle);
        break;
      case Placement::kAcross1M:
        Put(out, 16 * k64K - before, kNeedle);
        break;
      case Placement::kCount:
        break;
    }
    return;
  }
  switch (NearMissOf(f)) {
    case NearMiss::kCutAtEnd:
      out.resize(size - 1);
      Put(out, size - n, kNeedle.substr(0, n - 1));
      break;
    case NearMiss::kCutTo64K:
      Put(out, k64K - (n - 1), kNeedle.substr(0, n - 1));
      Put(out, k64K, "3");
      break;
    case NearMiss::kLowerAcross64K:
      Put(out, k64K - before, "vastrelneedle42");
      break;
    case NearMiss::kUpper:
      Put(out, rng.Below(size - n), "VASTRELNEEDLE42");
      break;
    case NearMiss::kSpaced:
      Put(out, rng.Below(size - n - 1), "Vastrel Needle42");
      break;
    case NearMiss::kNul:
      Put(out, rng.Below(size - n - 1), std::string_view("VastrelNee\0dle42", n + 1));
      break;
    case NearMiss::kCount:
      break;
  }
}

bool MatchesWhenIgnoringCase(const File& f) {
  return f.content == Content::kNeedle ||
         (f.content == Content::kNearMiss &&
          (NearMissOf(f) == NearMiss::kLowerAcross64K || NearMissOf(f) == NearMiss::kUpper));
}

std::string FolderName(Rng& rng, const std::vector<std::string>& words, int index) {
  const std::string number = std::to_string(index);
  const auto kind = rng.Below(100);
  if (kind < 3) return '.' + words[rng.Below(words.size())] + number;
  if (kind < 6) return "Project Files " + number;
  if (kind < 8) return "Données " + number;
  if (kind < 9) return "資料" + number;
  std::string name = words[rng.Below(words.size())] + number;
  if (kind < 30 && std::islower(static_cast<unsigned char>(name[0])))
    name[0] = static_cast<char>(std::toupper(name[0]));
  return name;
}

// A name of its own for every file (the number makes it unique); the extension fits the content.
std::string FileName(Rng& rng, const std::vector<std::string>& words, const File& f, int index) {
  static constexpr std::string_view kTextExtensions[] = {".txt",  ".c",    ".h",   ".cpp", ".md",  ".log", ".csv",
                                                         ".json", ".html", ".xml", ".ini", ".TXT", ".Log", ""};
  static constexpr std::string_view kBinaryExtensions[] = {".bin", ".dat", ".png", ".o", ".DB"};
  const bool binary = IsBinary(f);
  std::string name;
  const auto kind = rng.Below(100);
  if (kind < 2) name = '.';
  name += words[rng.Below(words.size())];
  name += kind < 5 ? " " : "_";
  name += std::to_string(index);
  name += binary ? rng.Pick(kBinaryExtensions) : rng.Pick(kTextExtensions);
  return name;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: make_corpus DIR FILES FOLDERS BYTES\n");
    return 2;
  }
  const std::string root = argv[1];
  const int fileCount = std::atoi(argv[2]);
  const int folderCount = std::atoi(argv[3]);
  const std::uint64_t bytes = std::strtoull(argv[4], nullptr, 10);
  if (fileCount < 1000 || folderCount < 10 || bytes < 1000000) {
    std::fprintf(stderr, "make_corpus: at least 1000 files, 10 folders and 1000000 bytes\n");
    return 2;
  }
  Rng rng(kSeed);

  // The texts the files are cut from, and a pool of binary bytes.
  const std::vector<std::string> words = Vocabulary(rng);
  std::string text;
  while (text.size() < (8u << 20)) text += Line(rng, words);
  if (HoldsNeedleInAnyCase(text)) {
    std::fprintf(stderr, "make_corpus: the generated text holds the needle\n");
    return 1;
  }
  std::string binary(1u << 20, '\0');
  for (char& c : binary) c = static_cast<char>(rng.Below(5) == 0 ? 0 : rng.Next() & 0xff);

  // Folders: a tree with seven children to a folder, filled level by level.
  std::vector<std::string> folders{root};
  MakeFolder(root);
  for (int i = 1; i <= folderCount; ++i) {
    folders.push_back(folders[static_cast<std::size_t>((i - 1) / 7)] + '/' + FolderName(rng, words, i));
    MakeFolder(folders.back());
  }

  // What each file holds, and its size: mostly small, some large, a few of several MB.
  const int needles = std::max(60, fileCount * 3 / 1000);
  const int nearMisses = std::max(24, fileCount / 1000);
  const int binaries = fileCount * 15 / 1000;
  const int readmes = std::max(30, fileCount * 3 / 1000);
  const int lookalikes = readmes / 2;
  std::vector<File> files(static_cast<std::size_t>(fileCount));
  std::vector<std::size_t> order(files.size());  // the files in a random order
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  auto shuffle = [&] {
    for (std::size_t i = order.size() - 1; i > 0; --i) std::swap(order[i], order[rng.Below(i + 1)]);
  };
  shuffle();
  for (int i = 0; i < needles + nearMisses + binaries; ++i) {
    File& f = files[order[i]];
    f.content = i < needles ? Content::kNeedle : i < needles + nearMisses ? Content::kNearMiss : Content::kBinary;
    f.variant = i < needles ? i : i - needles;
  }
  std::uint64_t rawTotal = 0;
  for (File& f : files) {
    const auto kind = rng.Below(1000);
    const auto bits = kind < 10    ? 0
                      : kind < 880 ? 6 + rng.Below(10)
                      : kind < 995 ? 16 + rng.Below(3)
                                   : 19 + rng.Below(4);
    f.size = bits == 0 ? 0 : (1ULL << bits) + rng.Below(1ULL << bits);
    rawTotal += f.size;
  }
  for (File& f : files) {
    f.size = std::max(f.size * bytes / rawTotal, MinimumSize(f));
    if (f.content == Content::kNeedle && PlacementOf(f) == Placement::kWhole) {
      f.size = kNeedle.size();
    }
  }

  // Names and folders: readme.txt in varied case, look-alikes, the rest plain.
  static constexpr std::string_view kReadmes[] = {"readme.txt", "README.TXT", "ReadMe.txt", "Readme.txt",
                                                  "README.txt", "readme.TXT", "rEADME.tXT", "ReadMe.Txt"};
  static constexpr std::string_view kLookalikes[] = {"readme.txt.bak", "readme.txt~", "readme.txts", "xreadme.txt",
                                                     "readme_txt",     "readme.tx",   "readme.text", "readme",
                                                     "README.md",      ".readme.txt", "read me.txt", "readme.txt.gz"};
  std::set<std::string> taken;  // folder index + name, so no two files clash
  shuffle();
  for (int i = 0; i < fileCount; ++i) {
    File& f = files[order[i]];
    f.folder = static_cast<int>(rng.Below(folders.size()));
    if (i < readmes + lookalikes) {
      if (i < readmes && i % 25 == 24) f.folder = files[order[i - 1]].folder;
      f.readme = i < readmes;
      f.name = i < readmes ? kReadmes[i % std::size(kReadmes)] : kLookalikes[i % std::size(kLookalikes)];
      while (!taken.insert(std::to_string(f.folder) + '/' + f.name).second) {
        f.folder = (f.folder + 1) % static_cast<int>(folders.size());
      }
    } else {
      f.name = FileName(rng, words, f, i);
    }
  }

  // Write them folder by folder.
  std::stable_sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.folder < b.folder; });
  std::string content;
  std::uint64_t written = 0;
  int needleFiles = 0, atBoundary = 0, ignoringCase = 0, readmeFiles = 0;
  std::string needlePath, readmePath;
  for (const File& f : files) {
    const bool isBinary = IsBinary(f);
    Fill(content, f.size, isBinary ? binary : text, rng);
    if (isBinary && content.size() >= kBinaryHeader.size()) Put(content, 0, kBinaryHeader);
    if (f.content == Content::kNeedle || f.content == Content::kNearMiss) Plant(content, f, rng);
    const std::string path = folders[static_cast<std::size_t>(f.folder)] + '/' + f.name;
    WriteFile(path, content);
    written += content.size();
    if (f.content == Content::kNeedle) {
      ++needleFiles;
      if (MinimumSize(f) > k64K && MinimumSize(f) < 2 * k64K) ++atBoundary;
      if (needlePath.empty()) needlePath = path.substr(root.size() + 1);
    }
    if (MatchesWhenIgnoringCase(f)) ++ignoringCase;
    if (f.readme) {
      ++readmeFiles;
      if (readmePath.empty()) readmePath = path.substr(root.size() + 1);
    }
  }

  // Ignore files that would hide everything from a tool that honoured them, and links that
  // a search must not follow.
  for (const char* name : {"/.ignore", "/.rgignore", "/.fdignore", "/.gitignore"}) WriteFile(root + name, "*\n");
  MakeFolder(root + "/.git");
  WriteFile(root + "/.git/HEAD", "ref: refs/heads/main\n");
  MakeLink(folders[1].substr(root.size() + 1), root + "/link to a folder");
  MakeLink(needlePath, root + "/link-to-needle.txt");
  MakeLink(readmePath, root + "/link-to-readme");
  MakeLink("no/such/file.txt", root + "/dangling.txt");
  MakeLink("../..", folders.back() + "/loop");

  std::printf(
      "%d files in %d folders, %.2f GB; the needle in %d files (%d at the 64 KiB boundary), %d when "
      "ignoring case; %d files named readme.txt\n",
      fileCount + 5, folderCount + 1, static_cast<double>(written) / 1e9, needleFiles, atBoundary, ignoringCase,
      readmeFiles);
  return 0;
}
