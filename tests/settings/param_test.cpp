/*
 * Tests TParameter, a store of text lines read from and written to a settings file. Load places
 * the file beside the program file, or in a per-user config folder when that folder cannot be
 * written, then reads its lines. The typed Get and Set calls find Name=value lines with letter
 * case folded by the code page in force, and SaveFile writes every line back ending in CR LF. The
 * fixture maps drive C: to a temporary folder and fixes the code page, home and program file.
 * Failures arrive as exceptions whose exact messages are checked.
 */
#include "settings/param.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "platform/codepage.h"
#include "platform/programfile.h"
#include "platform/specialfolders.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace vastrel {
namespace {

using platform::kCodePageShiftJis;
using platform::kCodePageUtf8;

// A missing file reads as empty, so comparing with "" also covers a file that was never written.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteAll(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// This iterator has no error code, so the listed folder must exist or the call throws.
std::vector<std::string> Listing(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Expects f to raise E with exactly this message.
template <class E>
void ExpectError(const std::function<void()>& f, const std::string& message) {
  // A different exception type escapes and fails the test. A call that returns normally is
  // reported along with the expected message.
  try {
    f();
    ADD_FAILURE() << "nothing raised, expected: " << message;
  } catch (const E& e) {
    EXPECT_EQ(e.what(), message);
  }
}

using testing::WithFilePermissionsEnforced;

// Drive C: is a temporary folder; the program file is C:\vastrel unless a test says other.
class ParamTest : public testing::DriveCFixture {
 protected:
  // Host path of a name in the C: folder; by default the settings file beside C:\vastrel.
  std::string File(const std::string& relative = "vastrel.ini") const { return dir_.Path(relative); }

  platform::ScopedCodePage codePage_{kCodePageUtf8};
  testing::ScopedHome home_{dir_.Path("home")};
  // Optional, so a test can swap the program path with emplace or remove it with reset.
  std::optional<platform::ScopedProgramFile> program_{std::in_place, "C:\\vastrel"};
};

// ---------------------------------------------------------------------------------------
// The store's behaviour, one row per case: the settings file before Load (none when
// absent), what is done with the store, and the file that SaveFile writes afterwards.

struct StoreCase {
  const char* name;
  // nullopt means no file exists before Load, while an empty string means an empty file.
  std::optional<std::string> fileBefore;
  std::function<void(TParameter&)> use;
  std::string fileAfter;
  // The code page in force during the row; only the double-byte row changes it.
  int codePage = kCodePageUtf8;
};

const StoreCase kStoreCases[] = {
    {"NoFileLeavesTheStoreEmpty", std::nullopt, [](TParameter& p) { EXPECT_EQ(p.Count(), 0); }, ""},
    {"EmptyFileLeavesTheStoreEmpty", "", [](TParameter& p) { EXPECT_EQ(p.Count(), 0); }, ""},
    {"EmptyStringIsStoredAsSub", std::nullopt,
     [](TParameter& p) {
       // An empty value is written as \x1A after the equals sign, because a bare Name= line reads
       // as missing.
       p.SetString("WorkDir", "");
       EXPECT_EQ(p.GetString("WorkDir"), "");
     },
     "WorkDir=\x1A\r\n"},
    {"NothingAfterTheEqualsSignReadsAsMissing", "WorkDir=\r\n",
     [](TParameter& p) {
       // GetInteger raises the same missing-name error as GetString before any conversion is
       // tried.
       ExpectError<EValueName>([&] { p.GetString("WorkDir"); }, "Name 'WorkDir' is not found in parameters.");
       ExpectError<EValueName>([&] { p.GetInteger("WorkDir"); }, "Name 'WorkDir' is not found in parameters.");
       ExpectError<EValueName>([&] { p.GetString("Nowhere"); }, "Name 'Nowhere' is not found in parameters.");
     },
     "WorkDir=\r\n"},
    {"NameMatchIgnoresCaseAndASetKeepsTheLinesPlace", "Vastrel\r\nworkdir=C:\\Temp\r\nFontSize=12\r\n",
     [](TParameter& p) {
       EXPECT_EQ(p.GetString("WorkDir"), "C:\\Temp");
       // The found line is rewritten in place in the caller's spelling, so workdir becomes
       // WorkDir.
       p.SetString("WorkDir", "D:\\");
     },
     "Vastrel\r\nWorkDir=D:\\\r\nFontSize=12\r\n"},
    {"ValueMayHoldEqualsSigns", "GStr=a=b\r\n", [](TParameter& p) { EXPECT_EQ(p.GetString("GStr"), "a=b"); },
     "GStr=a=b\r\n"},
    {"BlanksAroundANameMakeAnotherName", " WorkDir=C:\\\r\nFont =x\r\n",
     [](TParameter& p) {
       ExpectError<EValueName>([&] { p.GetString("WorkDir"); }, "Name 'WorkDir' is not found in parameters.");
       ExpectError<EValueName>([&] { p.GetString("Font"); }, "Name 'Font' is not found in parameters.");
       // Names are compared blanks included, so the leading blank belongs to the name.
       EXPECT_EQ(p.GetString(" WorkDir"), "C:\\");
     },
     " WorkDir=C:\\\r\nFont =x\r\n"},
    {"HeaderLineHasNoName", "Vastrel Version 1.5\r\n",
     [](TParameter& p) {
       // A line without an equals sign is kept and written back but never matches, not even by its
       // full text.
       ExpectError<EValueName>([&] { p.GetString("Vastrel Version 1.5"); },
                               "Name 'Vastrel Version 1.5' is not found in parameters.");
     },
     "Vastrel Version 1.5\r\n"},
    {"NewNameGoesLastKnownNameStays", "Vastrel\r\nA=1\r\n",
     [](TParameter& p) {
       // A new name is appended at the end, and a later set of an existing name rewrites its line
       // without moving it, so B stays between A and C.
       p.SetInteger("B", 2);
       p.SetInteger("A", -3);
       p.SetBoolean("C", true);
       p.SetBoolean("B", false);
     },
     "Vastrel\r\nA=-3\r\nB=False\r\nC=True\r\n"},
    {"FirstOfTwoLinesWithOneNameIsTheOneUsed", "A=1\r\na=2\r\n",
     [](TParameter& p) {
       // Lookup stops at the first match, so a reads as 1 and only the first line is rewritten.
       EXPECT_EQ(p.GetInteger("a"), 1);
       p.SetString("a", "x");
     },
     "a=x\r\na=2\r\n"},
    {"BooleanIsExactlyTrueOrFalse", "Clock=true\r\nA=True\r\nB=False\r\nE=\x1A\r\n",
     [](TParameter& p) {
       // Only the exact words True and False are accepted. The message quotes the value, which is
       // empty for the \x1A placeholder.
       ExpectError<EValueName>([&] { p.GetBoolean("Clock"); }, "Value of Clock 'true' is not Boolean Type.");
       ExpectError<EValueName>([&] { p.GetBoolean("E"); }, "Value of E '' is not Boolean Type.");
       EXPECT_TRUE(p.GetBoolean("A"));
       EXPECT_FALSE(p.GetBoolean("B"));
     },
     "Clock=true\r\nA=True\r\nB=False\r\nE=\x1A\r\n"},
    {"IntegerIsDecimalWithOptionalSign",
     "Min=-2147483648\r\nMax=+2147483647\r\nX=12x\r\nBig=2147483648\r\nBlank= 5\r\nE=\x1A\r\nHex=0x1F\r\nSign=-\r\n"
     "Two=+-5\r\n",
     [](TParameter& p) {
       // The full signed 32-bit range is accepted, with an optional leading + or -.
       EXPECT_EQ(p.GetInteger("Min"), INT32_MIN);
       EXPECT_EQ(p.GetInteger("Max"), INT32_MAX);
       // Everything else raises EConvertError quoting the text: a trailing letter, one past
       // INT32_MAX, a leading blank, the empty placeholder, hex, a lone sign, or two signs.
       for (const auto& [name, text] : {std::pair{"X", "12x"}, {"Big", "2147483648"}, {"Blank", " 5"}, {"E", ""},
                                        {"Hex", "0x1F"}, {"Sign", "-"}, {"Two", "+-5"}})
         ExpectError<EConvertError>([&] { p.GetInteger(name); }, std::string("'") + text + "' は整数ではありません");
     },
     "Min=-2147483648\r\nMax=+2147483647\r\nX=12x\r\nBig=2147483648\r\nBlank= 5\r\nE=\x1A\r\nHex=0x1F\r\nSign=-\r\n"
     "Two=+-5\r\n"},
    {"FontStylesAreFoundAsSubstrings", "S1=[]\r\nS2=fsItalic\r\nS3=fsStrikeOut;fsBold?\r\nS4=[FSBOLD]\r\n",
     [](TParameter& p) {
       // Style names are searched as case-sensitive substrings anywhere in the value. Brackets and
       // order do not matter, and [FSBOLD] gives no style.
       EXPECT_EQ(p.GetFontStyle("S1"), 0u);
       EXPECT_EQ(p.GetFontStyle("S2"), fsItalic);
       EXPECT_EQ(p.GetFontStyle("S3"), fsBold | fsStrikeOut);
       EXPECT_EQ(p.GetFontStyle("S4"), 0u);
       // The bracketed list is written in the fixed order Bold, Italic, Underline, StrikeOut, and
       // an empty set is written as [].
       p.SetFontStyle("All", fsBold | fsItalic | fsUnderline | fsStrikeOut);
       p.SetFontStyle("S1", fsBold | fsItalic);
       p.SetFontStyle("S2", fsUnderline);
       p.SetFontStyle("S4", 0);
       EXPECT_EQ(p.GetFontStyle("All"), fsBold | fsItalic | fsUnderline | fsStrikeOut);
     },
     "S1=[fsBold,fsItalic]\r\nS2=[fsUnderline]\r\nS3=fsStrikeOut;fsBold?\r\nS4=[]\r\n"
     "All=[fsBold,fsItalic,fsUnderline,fsStrikeOut]\r\n"},
    // LF CR is two line ends, CR LF one.
    {"EveryLineEndIsWrittenAsCrLf", "A=1\rB=2\nC=3\r\n\r\n\n\rD=4",
     [](TParameter& p) {
       // The lines are A, B, C, three empty lines, and D, which has no line end but still makes a
       // line.
       EXPECT_EQ(p.Count(), 7);
       EXPECT_EQ(p.GetString("D"), "4");
     },
     "A=1\r\nB=2\r\nC=3\r\n\r\n\r\n\r\nD=4\r\n"},
    {"FinalLineEndAddsNoLine", "A=1\r\n\r\n", [](TParameter& p) { EXPECT_EQ(p.Count(), 2); }, "A=1\r\n\r\n"},
    {"NulEndsTheText", std::string("A=1\r\nB=2\0C=3\r\n", 15),
     [](TParameter& p) {
       // Everything from the NUL on is dropped, so C is neither read nor written back.
       EXPECT_EQ(p.Count(), 2);
       EXPECT_EQ(p.GetString("B"), "2");
     },
     "A=1\r\nB=2\r\n"},
    {"OtherLettersFoldUnderUtf8", "\xC3\x84rger=1\r\n",
     [](TParameter& p) { EXPECT_EQ(p.GetString("\xC3\xA4RGER"), "1"); }, "\xC3\x84rger=1\r\n"},
    // ア (83 41) and ャ (83 61) differ only in a trail byte that looks like A and a.
    {"DoubleByteCharactersDoNotFold", "ab\x83\x41=1\r\n",
     [](TParameter& p) {
       // The single-byte letters ab fold to match AB, while the double-byte character must match
       // byte for byte.
       EXPECT_EQ(p.GetString("AB\x83\x41"), "1");
       ExpectError<EValueName>([&] { p.GetString("ab\x83\x61"); }, "Name 'ab\x83\x61' is not found in parameters.");
       // The lookup failed, so the set appends a new line rather than rewriting the first one.
       p.SetString("ab\x83\x61", "2");
     },
     "ab\x83\x41=1\r\nab\x83\x61=2\r\n", kCodePageShiftJis},
};

// Lets gtest print a row by its name instead of dumping the struct's bytes.
void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.name; }

class StoreCaseTest : public ParamTest, public ::testing::WithParamInterface<StoreCase> {};

// Load, the row's use, and SaveFile: the file written shows how Load split and kept the lines and
// what each set changed.
TEST_P(StoreCaseTest, LoadUseSave) {
  const StoreCase& c = GetParam();
  platform::ScopedCodePage codePage(c.codePage);
  if (c.fileBefore) WriteAll(File(), *c.fileBefore);
  TParameter p;
  p.Load();
  c.use(p);
  p.SaveFile();
  EXPECT_EQ(ReadAll(File()), c.fileAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreCaseTest, ::testing::ValuesIn(kStoreCases),
                         [](const ::testing::TestParamInfo<StoreCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------
// Where the settings file is.

TEST_F(ParamTest, LoadReadsTheFileBesideTheProgram) {
  // emplace replaces the fixture's program path, so Load derives every field from
  // C:\Tools\vastrel.
  dir_.MakeDir("Tools");
  WriteAll(File("Tools/vastrel.ini"), "Vastrel\r\nA=1\r\n");
  program_.emplace("C:\\Tools\\vastrel");
  TParameter p;
  p.Load();
  EXPECT_EQ(p.ExeName(), "C:\\Tools\\vastrel");
  EXPECT_EQ(p.Dir(), "C:\\Tools");
  EXPECT_EQ(p.FileName(), "vastrel.ini");
  EXPECT_EQ(p.FullName(), "C:\\Tools\\vastrel.ini");
  EXPECT_EQ(p.Count(), 2);
  EXPECT_EQ(p.GetInteger("A"), 1);
}

TEST_F(ParamTest, LoadDerivesFolderAndNameFromTheProgramFile) {
  dir_.MakeDir("Tools");
  dir_.MakeDir("a.b");
  dir_.MakeDir("\x95\\");  // 表 in code page 932: its trail byte is a backslash
  // The folder is the program path up to its last separator. The file name replaces the extension
  // after the last dot of the name with .ini, or adds .ini when there is none, so v.1.exe gives
  // v.1.ini and the dot in a.b is ignored. The drive-relative C:vastrel.exe gives the folder C:
  // yet a full name with a separator.
  const struct {
    std::string program, dir, fileName, fullName;
    int codePage = kCodePageUtf8;
  } cases[] = {
      {"C:\\Tools\\Vastrel.exe", "C:\\Tools", "Vastrel.ini", "C:\\Tools\\Vastrel.ini"},
      {"C:\\vastrel", "C:\\", "vastrel.ini", "C:\\vastrel.ini"},
      {"C:\\Tools\\v.1.exe", "C:\\Tools", "v.1.ini", "C:\\Tools\\v.1.ini"},
      {"C:\\a.b\\prog", "C:\\a.b", "prog.ini", "C:\\a.b\\prog.ini"},
      {"C:vastrel.exe", "C:", "vastrel.ini", "C:\\vastrel.ini"},
      {"C:\\\x95\\\\vastrel", "C:\\\x95\\", "vastrel.ini", "C:\\\x95\\\\vastrel.ini", kCodePageShiftJis},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    // The last row runs under the double-byte code page, where finding the last separator must
    // skip trail bytes.
    platform::ScopedCodePage codePage(c.codePage);
    program_.emplace(c.program);
    TParameter p;
    p.Load();
    EXPECT_EQ(p.Dir(), c.dir);
    EXPECT_EQ(p.FileName(), c.fileName);
    EXPECT_EQ(p.FullName(), c.fullName);
  }
}

// Fields set before Load are kept, so the file is read from the given folder and name rather than
// from beside the program.
TEST_F(ParamTest, LoadKeepsFieldsAlreadySet) {
  dir_.MakeDir("Other");
  WriteAll(File("Other/own.ini"), "A=1\r\n");
  TParameter p;
  p.SetExeName("C:\\Tools\\prog.exe");
  p.SetDir("C:\\Other");
  p.SetFileName("own.ini");
  p.Load();
  EXPECT_EQ(p.ExeName(), "C:\\Tools\\prog.exe");
  EXPECT_EQ(p.FullName(), "C:\\Other\\own.ini");
  EXPECT_EQ(p.Count(), 1);
}

// A program folder the user cannot write: the settings go to $XDG_CONFIG_HOME/vastrel,
// which the save creates.
TEST_F(ParamTest, UnwritableProgramFolderKeepsTheSettingsPerUser) {
  dir_.MakeDir("Tools");
  ASSERT_EQ(chmod(dir_.Path("Tools").c_str(), 0555), 0);
  program_.emplace("C:\\Tools\\vastrel");
  // The result is the returned string, or "raised: " and the message when the code throws, as the
  // later tests expect.
  const std::string result = WithFilePermissionsEnforced([] {
    TParameter p;
    p.Load();
    p.SetInteger("A", 1);
    p.SaveFile();
    return p.Dir() + "|" + p.FullName();
  });
  // The per-user folder appears as a DOS path under C:\home, because the fixture's home lies in
  // the test folder.
  EXPECT_EQ(result, "C:\\home\\.config\\vastrel|C:\\home\\.config\\vastrel\\vastrel.ini");
  EXPECT_EQ(ReadAll(File("home/.config/vastrel/vastrel.ini")), "A=1\r\n");
  // The unwritable program folder stays empty.
  EXPECT_TRUE(Listing(dir_.Path("Tools")).empty());
}

TEST_F(ParamTest, ProgramFileIsTheRunningProgramInDosForm) {
  testing::FakeDriveTable rootOnly;
  // C: maps to the file system root, so any absolute host path has a DOS form.
  rootOnly.Add('C', "/", platform::kDriveFixed, 1LL << 40);
  platform::ScopedDriveTable drives(rootOnly);
  // Without the fixture's program path, ProgramFile reports the running test binary.
  program_.reset();
  // The expected value is C: followed by the executable's real path with slashes turned into
  // backslashes. ProgramFolder keeps the trailing backslash.
  std::string expected = "C:" + std::filesystem::read_symlink("/proc/self/exe").string();
  std::replace(expected.begin(), expected.end(), '/', '\\');
  EXPECT_EQ(platform::ProgramFile(), expected);
  EXPECT_EQ(platform::ProgramFolder(), expected.substr(0, expected.rfind('\\') + 1));
}

// ---------------------------------------------------------------------------------------
// Reading and writing the file.

TEST_F(ParamTest, SaveReplacesTheFileWholeAndKeepsItsMode) {
  WriteAll(File(), "Old=1\r\n");
  ASSERT_EQ(chmod(File().c_str(), 0600), 0);
  TParameter p;
  p.Load();
  p.SetString("New", "2");
  p.SaveFile();
  // The old line stays first and the new name is appended.
  EXPECT_EQ(ReadAll(File()), "Old=1\r\nNew=2\r\n");
  struct stat st {};
  ASSERT_EQ(stat(File().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  // The listing shows no temporary or backup file left beside the settings.
  EXPECT_EQ(Listing(dir_.path()), (std::vector<std::string>{"vastrel.ini"}));
}

TEST_F(ParamTest, FailedSaveRaisesAndLeavesNoTraces) {
  // The name is taken by a folder: the new file is written but cannot take its place.
  dir_.MakeDir("taken.ini");
  TParameter p;
  p.SetDir("C:\\");
  p.SetFileName("taken.ini");
  p.AddLine("A=1");
  // The exception is EFCreateError with the DOS path in its message, and no temporary file remains
  // beside the folder.
  ExpectError<EFCreateError>([&] { p.SaveFile(); }, "ファイル C:\\taken.ini を作成できません");
  EXPECT_EQ(Listing(dir_.path()), (std::vector<std::string>{"taken.ini"}));

  // A folder the user cannot write: the old file stays as it was.
  dir_.MakeDir("ro");
  WriteAll(File("ro/vastrel.ini"), "Old=1\r\n");
  ASSERT_EQ(chmod(dir_.Path("ro").c_str(), 0555), 0);
  EXPECT_EQ(WithFilePermissionsEnforced([] {
              TParameter q;
              q.SetDir("C:\\ro");
              q.SetFileName("vastrel.ini");
              q.AddLine("A=1");
              q.SaveFile();
              return std::string("saved");
            }),
            "raised: ファイル C:\\ro\\vastrel.ini を作成できません");
  // The refused save leaves the old file and its folder exactly as they were.
  EXPECT_EQ(ReadAll(File("ro/vastrel.ini")), "Old=1\r\n");
  EXPECT_EQ(Listing(dir_.Path("ro")), (std::vector<std::string>{"vastrel.ini"}));

  // No drive for the path.
  TParameter r;
  r.SetDir("Q:\\");
  r.SetFileName("vastrel.ini");
  // A drive missing from the table fails the same way, with no file written.
  ExpectError<EFCreateError>([&] { r.SaveFile(); }, "ファイル Q:\\vastrel.ini を作成できません");
}

TEST_F(ParamTest, UnreadableFileRaisesAndAFolderCountsAsNoFile) {
  WriteAll(File(), "A=1\r\n");
  ASSERT_EQ(chmod(File().c_str(), 0), 0);
  // Mode 0 makes the file unreadable, so Load raises with the DOS path in its message.
  EXPECT_EQ(WithFilePermissionsEnforced([] {
              TParameter p;
              p.Load();
              return std::string("read");
            }),
            "raised: ファイル C:\\vastrel.ini は開けません");

  dir_.MakeDir("folder.ini");
  TParameter p;
  p.SetDir("C:\\");
  p.SetFileName("folder.ini");
  p.AddLine("kept");
  // A folder where the file belongs counts as no file: nothing is raised, and the line added
  // before stays.
  p.LoadFile();
  EXPECT_EQ(p.Count(), 1);
}

TEST_F(ParamTest, EmptyFullNameReadsAndWritesNothing) {
  TParameter p;
  p.SetFileName("vastrel.ini");
  // FullName is empty while Dir is empty, and then LoadFile and SaveFile do nothing, so the line
  // stays and no file appears.
  EXPECT_EQ(p.FullName(), "");
  p.AddLine("A=1");
  p.LoadFile();
  p.SaveFile();
  EXPECT_EQ(p.Count(), 1);
  EXPECT_TRUE(Listing(dir_.path()).empty());
}

// ---------------------------------------------------------------------------------------
// Fields and the line list.

TEST(ParamFieldsTest, FullNameAddsASeparatorOnlyWhereNeeded) {
  const struct {
    std::string dir, fileName, fullName;
    int codePage = kCodePageUtf8;
  } cases[] = {
      {"C:\\Tools", "v.ini", "C:\\Tools\\v.ini"},
      {"C:\\", "v.ini", "C:\\v.ini"},
      {"", "v.ini", ""},
      {"C:\\Tools", "", ""},
      {"C:\\\x95\\", "v.ini", "C:\\\x95\\v.ini"},
      {"C:\\\x95\\", "v.ini", "C:\\\x95\\\\v.ini", kCodePageShiftJis},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dir + " " + std::to_string(c.codePage));
    platform::ScopedCodePage codePage(c.codePage);
    TParameter p;
    p.SetDir(c.dir);
    p.SetFileName(c.fileName);
    EXPECT_EQ(p.FullName(), c.fullName);
  }
}

TEST(ParamFieldsTest, DigitTakesOnlyThreeToEighteen) {
  TParameter p;
  EXPECT_EQ(p.Digit(), 15);
  // Values outside 3 to 18 keep the previous digit: 2 and 19 keep the default 15, -1 keeps 3, and
  // 0 keeps 18.
  for (const auto& [value, expected] : {std::pair{2, 15}, {19, 15}, {3, 3}, {-1, 3}, {18, 18}, {0, 18}}) {
    p.SetDigit(value);
    EXPECT_EQ(p.Digit(), expected) << value;
  }
}

TEST(ParamFieldsTest, LineListIndexes) {
  TParameter p;
  // AddLine returns the new index. The list goes a, b, "no equals sign", d, and deleting index 2
  // leaves a, b, d. InsertLine accepts 0 to Count, so 3 appends, while DeleteLine and Line accept
  // only 0 to Count-1.
  EXPECT_EQ(p.AddLine("b"), 0);
  EXPECT_EQ(p.AddLine("no equals sign"), 1);
  p.InsertLine(0, "a");
  p.InsertLine(3, "d");
  p.DeleteLine(2);
  ASSERT_EQ(p.Count(), 3);
  EXPECT_EQ(p.Line(0), "a");
  EXPECT_EQ(p.Line(1), "b");
  EXPECT_EQ(p.Line(2), "d");
  // Out-of-range indexes raise EListError quoting the index, negative ones included.
  ExpectError<EListError>([&] { p.InsertLine(4, "x"); }, "List index out of bounds (4)");
  ExpectError<EListError>([&] { p.InsertLine(-1, "x"); }, "List index out of bounds (-1)");
  ExpectError<EListError>([&] { p.DeleteLine(3); }, "List index out of bounds (3)");
  ExpectError<EListError>([&] { p.Line(3); }, "List index out of bounds (3)");
  p.Clear();
  EXPECT_EQ(p.Count(), 0);
}

// ---------------------------------------------------------------------------------------
// Shortcuts through DOS paths, and the store's shortcut to the program.

class ShortcutTest : public ParamTest {
 protected:
  ShortcutTest() {
    // Temp holds the target and Desktop receives the shortcuts. Autostart is not made, so a
    // startup shortcut fails.
    dir_.MakeDir("Temp");
    dir_.MakeDir("Desktop");
    WriteAll(File("Temp/a.txt"), "text");
  }
  std::string Entry(const std::string& relative) const { return ReadAll(File(relative)); }

  // Only Desktop and Startup are in the fake table, so any other folder number gives no path.
  platform::ScopedSpecialFolders folders_{{{platform::kCsidlDesktop, dir_.Path("Desktop")},
                                           {platform::kCsidlStartup, dir_.Path("Autostart")}}};
};

TEST_F(ShortcutTest, CreateAndDeleteShortcutFile) {
  const std::string name = "a.txt へのショートカット";
  const std::string file = "Desktop/" + name + ".desktop";
  ASSERT_TRUE(CreateShortcutFile("C:\\Temp\\a.txt", "C:\\Desktop", name));
  // The entry opens the target's host path with xdg-open, uses the target's folder as working
  // directory, and shows a file icon.
  EXPECT_EQ(Entry(file), "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=xdg-open " + dir_.Path("Temp/a.txt") +
                             "\nPath=" + dir_.Path("Temp") + "\nIcon=text-x-generic\n");
  // Again, into a folder given with its separator: replaced without a question.
  ASSERT_TRUE(CreateShortcutFile("C:\\Temp", "C:\\Desktop\\", name));
  EXPECT_NE(Entry(file).find("Icon=folder\n"), std::string::npos);
  EXPECT_EQ(Listing(dir_.Path("Desktop")), (std::vector<std::string>{name + ".desktop"}));

  // An empty target, folder or name, a missing folder, or a target on an unknown drive each fail,
  // leaving only the first shortcut.
  EXPECT_FALSE(CreateShortcutFile("", "C:\\Desktop", "n"));
  EXPECT_FALSE(CreateShortcutFile("C:\\Temp\\a.txt", "", "n"));
  EXPECT_FALSE(CreateShortcutFile("C:\\Temp\\a.txt", "C:\\Desktop", ""));
  EXPECT_FALSE(CreateShortcutFile("C:\\Temp\\a.txt", "C:\\Missing", "n"));
  EXPECT_FALSE(CreateShortcutFile("Q:\\a.txt", "C:\\Desktop", "n"));
  EXPECT_EQ(Listing(dir_.Path("Desktop")).size(), 1u);

  EXPECT_FALSE(DeleteShortcutFile("", name));
  EXPECT_FALSE(DeleteShortcutFile("C:\\Desktop", ""));
  EXPECT_TRUE(DeleteShortcutFile("C:\\Desktop", name));
  // Deleting again fails because the entry is already gone.
  EXPECT_FALSE(DeleteShortcutFile("C:\\Desktop", name));
  EXPECT_TRUE(Listing(dir_.Path("Desktop")).empty());
}

TEST_F(ShortcutTest, LinkNameInCodePage932) {
  platform::ScopedCodePage codePage(kCodePageShiftJis);
  ASSERT_TRUE(CreateShortcutFile("C:\\Temp\\a.txt", "C:\\Desktop", "\x83\x41"));
  // The file name keeps the raw bytes, while the Name line holds the text converted from the code
  // page.
  EXPECT_NE(Entry("Desktop/\x83\x41.desktop").find("\nName=ア\n"), std::string::npos);
}

TEST_F(ShortcutTest, StoreMakesAndRemovesAShortcutToTheProgram) {
  dir_.MakeDir("bin");
  WriteAll(File("bin/vastrel"), "#!/bin/sh\n");
  ASSERT_EQ(chmod(File("bin/vastrel").c_str(), 0755), 0);
  TParameter p;
  p.SetExeName("C:\\bin\\vastrel");
  // The folder number is looked up, and the entry points at the host path of ExeName with its
  // folder as working directory.
  ASSERT_TRUE(p.CreateShortcut(platform::kCsidlDesktop, "Vastrel"));
  EXPECT_NE(Entry("Desktop/Vastrel.desktop").find("\nExec=" + dir_.Path("bin/vastrel") + "\nPath=" + dir_.Path("bin") + "\n"),
            std::string::npos);
  EXPECT_FALSE(p.CreateShortcut(platform::kCsidlStartup, "Vastrel"));       // folder missing
  EXPECT_FALSE(p.CreateShortcut(platform::kCsidlCommonDesktop, "Vastrel"));  // no such folder here
  EXPECT_TRUE(p.DeleteShortcut(platform::kCsidlDesktop, "Vastrel"));
  // The second delete fails because the shortcut is already gone.
  EXPECT_FALSE(p.DeleteShortcut(platform::kCsidlDesktop, "Vastrel"));
}

}  // namespace
}  // namespace vastrel
