/*
 * Compiles small project sources through TCompileForm and checks four results: the log lines it
 * emits, the verdicts it returns, the pictures it collects and the compound .vlx file it writes.
 * The .vlx is read back through Tvlx, through the storage layer directly, and through an external
 * olefile script. Each test builds its project in a TempDir, either by copying the pictures
 * fixture or by writing lines. Expected log text uses an @DIR@ marker that Substitute swaps for
 * the temporary folder. The batch tests call CompileFiles and check that an exception from one
 * file ends the batch before later files are written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "common/vlx_reader.h"
#include "constructor/compileform_unit.h"
#include "platform/core/error.h"
#include "platform/storage/compound_file.h"
#include "tests/constructor/test_support.h"

namespace flexel {
namespace {

using Lines = std::vector<std::string>;
using testing::TempDir;

// A compiler whose log is kept as lines.
struct Compiler {
  // Filled by the callback below in the order the compiler logs. Tests compare it whole or by its
  // tail.
  Lines log;
  // The lambda captures this, so log lines go into this object's log. log is declared before form,
  // so it is constructed before form can call back.
  TCompileForm form{[this](const std::string& line) { log.push_back(line); }};
};

// Takes the lines by value and returns the edited copy, so expected tables can be passed as
// temporaries. Every @DIR@ marker in each line is replaced by dir.
Lines Substitute(Lines lines, const std::string& dir) {
  for (auto& line : lines) {
    for (std::size_t at = line.find("@DIR@"); at != std::string::npos;
         at = line.find("@DIR@", at)) {
      // 5 is the length of the marker "@DIR@".
      line.replace(at, 5, dir);
    }
  }
  return lines;
}

// Reads a whole file as bytes, to compare a picture on disk with the copy stored in the .vlx.
std::string ReadBytes(const std::string& path) { return file::ReadFileWhole(path, 1 << 20); }

// Parameterised on the auto-correct setting and instantiated below for false and true.
class CompilePictures : public ::testing::TestWithParam<bool> {};

TEST_P(CompilePictures, LogsEveryCheckAndMapsFoundPictures) {
  const bool autoCorrect = GetParam();
  TempDir dir;
  // The fixture supplies pictures.txt with flag.gif beside it and pics/a.gif and pics/B.png below
  // it, the files the expected log names.
  dir.CopyProject("pictures");
  Compiler c;
  c.form.SetAutoCorrect(autoCorrect);
  c.form.CompileProject(dir.file("pictures.txt"));

  // The whole log of one compile, in this order: a blank line and the Compiling line; one
  // tab-indented entry per picture reference checked; one tab-indented line per word; then the
  // verification block. The page pushed below is logged last, after OK.
  Lines expected{"",
                 "Compiling: @DIR@/pictures.txt",
                 "Checking pictures",
                 // A bare name is a file in the project's folder, wherever the compile runs.
                 "\tflag.gif",
                 "\t@DIR@/pics/B.png",
                 "\tERROR: file://@DIR@/pics/a.gif",
                 "\tShould be: @DIR@/pics/a.gif",
                 "\tCorrected",
                 "\t@DIR@/pics/B.png",
                 "\tERROR: missing.gif",
                 "\tFATAL ERROR",
                 "Processing words:",
                 "\tbe",
                 "\tgo",
                 "READY",
                 "File verified:",
                 "OK."};
  // With auto-correct off the pages keep their references as written; a corrected path is
  // still mapped where it occurs inside the reference.
  expected.push_back(autoCorrect ? "<html><body><img src=\"lexoro5vlx2.png\"> am <embed "
                                   "src=\"lexoro5vlx1.gif\"></body></html>"
                                 : "<html><body><img src=\"lexoro5vlx2.png\"> am <embed "
                                   "src=\"file://lexoro5vlx1.gif\"></body></html>");
  // Without auto-correct the ERROR and Should be lines are still logged but Corrected is not, so
  // it is dropped from the shared table.
  if (!autoCorrect) std::erase(expected, std::string("\tCorrected"));
  EXPECT_EQ(c.log, Substitute(expected, dir.path()));

  // Numbered in the order of their full paths without regard to case: flag, a, B.
  EXPECT_EQ(c.form.Pictures(),
            Substitute({"@DIR@/flag.gif", "@DIR@/pics/a.gif", "@DIR@/pics/B.png"}, dir.path()));
  // The output sits beside the source under the same name with the .vlx extension.
  const Tvlx vlx(dir.file("pictures.vlx"));
  // The bare name needs no correction and is mapped either way.
  EXPECT_EQ(vlx.HeaderValue("DESCRIPTION"),
            "<html><body><p>Flag: <IMG SRC=\"lexoro5vlx0.gif\"></p></body></html>");
  // Pictures are stored under lexoro5vlx plus their index in Pictures() plus their own extension,
  // so index 0, flag.gif, becomes lexoro5vlx0.gif.
  EXPECT_EQ(vlx.ReadPicture("lexoro5vlx0.gif"), ReadBytes(dir.file("flag.gif")));
  EXPECT_EQ(vlx.ReadPicture("lexoro5vlx1.gif"), ReadBytes(dir.file("pics/a.gif")));
  EXPECT_EQ(vlx.ReadPicture("lexoro5vlx2.png"), ReadBytes(dir.file("pics/B.png")));
  // The missing.gif reference stays as written. Although the log showed ERROR and FATAL ERROR for
  // it, the compile still reached OK.
  EXPECT_EQ(vlx.PageText("go", 1),
            "<html><body><img src=\"lexoro5vlx2.png\"><img src=\"missing.gif\"></body></html>\r\n");
  // A page without pictures is stored as written.
  EXPECT_EQ(vlx.PageText("be", 2), "<html><body>was</body></html>\r\n");
}

// The name generator turns the bool into On or Off, giving test names such as
// AutoCorrect/CompilePictures.LogsEveryCheckAndMapsFoundPictures/On.
INSTANTIATE_TEST_SUITE_P(AutoCorrect, CompilePictures, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

TEST(Compile, HeaderLinesFollowTheProjectAndSkipAnEmptyCopyright) {
  TempDir dir;
  dir.WriteLines("p.txt", {"#NAME:N", "#COPYRIGHT:", "#AUTHOR:A", "#SIL:x", "#AUTHOR:B",
                           "#summary:s", "#TENSES", "0:All tenses", "#WORDS"});
  Compiler c;
  c.form.CompileProject(dir.file("p.txt"));
  const Tvlx vlx(dir.file("p.vlx"));
  EXPECT_EQ(vlx.ReadList({}, kHeaderStream),
            (Lines{"NAME=N", "AUTHOR=A", "SIL=x", "AUTHOR=B", "SUMMARY=#summary:s"}));
  EXPECT_EQ(vlx.HeaderValue("COPYRIGHT"), "");
  // A tense with id 0 is stored as written.
  EXPECT_EQ(vlx.TenseLines(), Lines{"0:All tenses"});
}

TEST(Compile, ProjectWithoutWordsGivesTheMinimalLayout) {
  TempDir dir;
  dir.WriteLines("empty.txt", {"#NAME:Nothing", "#TENSES", "1:One", "#WORDS"});
  Compiler c;
  c.form.CompileProject(dir.file("empty.txt"));
  // The empty line after OK. stands where a page of be is logged when the project has one, as in
  // the batch test below.
  EXPECT_EQ(Lines(c.log.end() - 4, c.log.end()), (Lines{"READY", "File verified:", "OK.", ""}));

  // Opens the compound file directly to list its root children. Storages get a trailing slash so
  // they can be told apart from streams.
  storage::Storage root = storage::OpenCompoundFile(dir.file("empty.vlx"));
  Lines names;
  for (const auto& child : root.Children())
    names.push_back(child.name + (child.isStorage ? "/" : ""));
  std::sort(names.begin(), names.end());
  // A project without words still gets five root streams and an empty _images storage, and no word
  // storage.
  EXPECT_EQ(names, (Lines{".compress", ".header", ".index", ".sizes", ".tenses", "_images/"}));
  EXPECT_TRUE(root.OpenStorage("_images")->Children().empty());
  // The .compress stream holds its YES line as UTF-16 text behind the FF FE byte-order mark, not
  // compressed.
  EXPECT_EQ(root.ReadStream(".compress", 100), std::string("\xFF\xFEY\0E\0S\0\r\0\n\0", 12));

  // .sizes has one line per compressed stream. Root streams are keyed as ;name and word pages as
  // word;tense, as the later tests show.
  const Lines sizes = LoadTextLines(*root.ReadStream(".sizes", 1000));
  ASSERT_EQ(sizes.size(), 3u);
  EXPECT_EQ(sizes[1], ";.index=2");  // the mark and nothing else
  EXPECT_TRUE(sizes[0].starts_with(";.header="));
  EXPECT_TRUE(sizes[2].starts_with(";.tenses="));
  // Compressed at level 9: zlib header 78 DA.
  EXPECT_TRUE(root.ReadStream(".index", 100)->starts_with("\x78\xDA"));
}

TEST(Compile, RepeatedWordSharesOneStorageAndLaterPagesReplaceEarlier) {
  TempDir dir;
  // be and Be are one word without regard to case, so both blocks write into one storage. Tense 1
  // from the second block replaces the first, and tense 2, given only by the first block,
  // survives.
  dir.WriteLines("dup.txt", {"#NAME:N", "#TENSES", "1:One", "2:Two", "#WORDS", "be", "1:first one",
                             "2:only two", "#", "Be", "1:second one, longer than the first", "#"});
  Compiler c;
  c.form.CompileProject(dir.file("dup.txt"));
  const Tvlx vlx(dir.file("dup.vlx"));
  EXPECT_EQ(vlx.WordCount(), 2);  // the index keeps both lines
  EXPECT_EQ(vlx.PageText("be", 1), "second one, longer than the first\r\n");
  EXPECT_EQ(vlx.PageText("be", 2), "only two\r\n");
  storage::Storage root = storage::OpenCompoundFile(dir.file("dup.vlx"));
  EXPECT_EQ(root.Children().size(), 7u);  // five streams, "_images" and one word storage
  const Lines sizes = vlx.SizeLines();
  // Only one size line exists for be;1 although that page was written twice, so replacing a page
  // also replaces its size entry. The key keeps the first spelling, be.
  EXPECT_EQ(std::count_if(sizes.begin(), sizes.end(),
                          [](const std::string& s) { return s.starts_with("be;1="); }),
            1);
}

TEST(Compile, SizeTableIsSortedWithoutRegardToCase) {
  TempDir dir;
  // The words come in the order b, A, _c, so the order of the table is shown to come from sorting
  // and not from the source.
  dir.WriteLines("s.txt",
                 {"#TENSES", "1:x", "#WORDS", "b", "1:p", "#", "A", "1:p", "#", "_c", "1:p", "#"});
  Compiler c;
  c.form.CompileProject(dir.file("s.txt"));
  Lines keys;
  const Tvlx vlx(dir.file("s.vlx"));
  for (const auto& line : vlx.SizeLines()) {
    // Keeps each key, the text before the first =.
    keys.push_back(line.substr(0, line.find('=')));
  }
  // The locale's collation: punctuation before letters, "_" before ";", "A" before "b".
  EXPECT_EQ(keys, (Lines{"_c;1", ";.header", ";.index", ";.tenses", "A;1", "b;1"}));
}

TEST(Compile, SourceEndingInsideAWordBlockWritesWhatWasReadAndStopsTheBatch) {
  TempDir dir;
  // The go block has no closing # line, so reading runs off the end of the source.
  dir.WriteLines("broken.txt",
                 {"#NAME:Broken", "#TENSES", "1:One", "#WORDS", "be", "1:am", "#", "go", "1:went"});
  dir.WriteLines("next.txt", {"#NAME:Next", "#TENSES", "#WORDS"});
  Compiler c;
  // The ListIndexError thrown there ends CompileFiles. No verdicts are returned and next.txt is
  // never compiled.
  EXPECT_THROW_MSG(c.form.CompileFiles({dir.file("broken.txt"), dir.file("next.txt")}),
                   ListIndexError, "List index out of bounds (0)");
  // The log stops after the word list, with no READY or verification lines for the broken file.
  EXPECT_EQ(c.log, (Lines{"", "Compiling: " + dir.file("broken.txt"), "Checking pictures",
                          "Processing words:", "\tbe", "\tgo"}));
  EXPECT_FALSE(std::filesystem::exists(dir.file("next.vlx")));
  // The file is still written, with the header, both words and the partial last page, and it is
  // compressed as usual.
  const Tvlx vlx(dir.file("broken.vlx"));
  EXPECT_EQ(vlx.HeaderValue("NAME"), "Broken");
  EXPECT_EQ(vlx.WordCount(), 2);
  EXPECT_EQ(vlx.PageText("go", 1), "went\r\n");
  EXPECT_TRUE(vlx.Compressed());
}

TEST(Compile, BatchOfTwoLogsTwoBlocksAndTheTestPageOfBe) {
  TempDir dir;
  dir.WriteLines("one.txt",
                 {"#NAME:One", "#TENSES", "3:Third", "#WORDS", "be", "3:<p>is</p>", "#"});
  dir.WriteLines("two.txt", {"#NAME:Two", "#TENSES", "#WORDS", "be", "#"});
  Compiler c;
  // CompileFiles returns one verdict per source, in the order given.
  const auto verdicts = c.form.CompileFiles({dir.file("one.txt"), dir.file("two.txt")});
  ASSERT_EQ(verdicts.size(), 2u);
  EXPECT_TRUE(verdicts[0].verified && verdicts[1].verified);
  EXPECT_TRUE(AllVerified(verdicts));
  EXPECT_EQ(verdicts[1].reason, "");
  // Each compile's block starts with an empty line. After OK. comes a page of be: one.txt logs
  // <p>is</p>, and two.txt, whose be has no page, logs an empty line.
  EXPECT_EQ(c.log, (Lines{"", "Compiling: " + dir.file("one.txt"), "Checking pictures",
                          "Processing words:", "\tbe", "READY", "File verified:", "OK.",
                          "<p>is</p>", "", "Compiling: " + dir.file("two.txt"), "Checking pictures",
                          "Processing words:", "\tbe", "READY", "File verified:", "OK.", ""}));
}

TEST(Compile, EmptyHeaderIsReportedAsFailed) {
  TempDir dir;
  // There are no header tags at all, so verification fails although the compile writes the file.
  dir.WriteLines("bare.txt", {"#TENSES", "#WORDS"});
  Compiler c;
  const CompileVerdict verdict = c.form.CompileProject(dir.file("bare.txt"));
  // Failed! takes the place of OK. in the log.
  EXPECT_EQ(Lines(c.log.end() - 3, c.log.end()), (Lines{"File verified:", "Failed!", ""}));
  // The verdict, not the log text, is what callers decide on.
  EXPECT_FALSE(verdict.verified);
  EXPECT_EQ(verdict.reason, "its header is empty");
  EXPECT_EQ(verdict.sourcePath, dir.file("bare.txt"));
  EXPECT_EQ(verdict.vlxFileName, dir.file("bare.vlx"));
  // A file that fails verification is left on disk.
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.file("bare.vlx")));
}

// One bad word name, the error expected from it, and a label used as the suffix of the test name.
struct BadNameCase {
  const char* label;
  std::string word;
  std::string message;
};

class CompileBadWord : public ::testing::TestWithParam<BadNameCase> {};

TEST_P(CompileBadWord, EndsTheBatchWithTheStorageError) {
  TempDir dir;
  // A valid word, ok, comes first, so the bad name fails while the second word is being stored.
  dir.WriteLines("bad.txt", {"#NAME:N", "#TENSES", "1:x", "#WORDS", "ok", "1:p", "#",
                             GetParam().word, "1:p", "#"});
  dir.WriteLines("later.txt", {"#NAME:L", "#TENSES", "#WORDS"});
  Compiler c;
  // The storage error propagates out of CompileFiles and stops the batch before later.txt.
  EXPECT_THROW_MSG(c.form.CompileFiles({dir.file("bad.txt"), dir.file("later.txt")}), Error,
                   GetParam().message);
  // No READY line appears, so the failing file never reached verification.
  EXPECT_EQ(std::count(c.log.begin(), c.log.end(), "READY"), 0);
  EXPECT_FALSE(std::filesystem::exists(dir.file("later.vlx")));
}

// Each case breaks one naming rule of the compound file. Slash contains a slash; TooLong has 32
// characters, one more than the 31 allowed; Empty has no name. For .sizes the word storage is
// created first, so the later root stream of that name is the one refused.
INSTANTIATE_TEST_SUITE_P(
    Table, CompileBadWord,
    ::testing::Values(BadNameCase{"Slash", "a/b",
                                  "Cannot create element \"a/b\": the name contains \"/\""},
                      BadNameCase{"TooLong", std::string(32, 'w'),
                                  "Cannot create element \"" + std::string(32, 'w') +
                                      "\": the name is longer than 31 characters"},
                      BadNameCase{"Empty", "", "Cannot create element \"\": the name is empty"},
                      BadNameCase{"RootStreamName", ".sizes",
                                  "Cannot create stream \".sizes\": a storage has that name"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Compile, ExistingOutputIsReplaced) {
  TempDir dir;
  dir.WriteLines("p.txt", {"#NAME:New", "#TENSES", "#WORDS"});
  // Fills the output path with bytes that are not a compound file, so the compile must replace the
  // file rather than open it.
  file::WriteFileWhole(dir.file("p.vlx"), "old junk", false);
  Compiler c;
  c.form.CompileProject(dir.file("p.txt"));
  EXPECT_EQ(Tvlx(dir.file("p.vlx")).HeaderValue("NAME"), "New");
}

TEST(Compile, PictureFoundOnceIsStoredOnceForManyPages) {
  TempDir dir;
  dir.CopyProject("pictures");
  // Two pages refer to the same picture by its full path, one with a lower-case tag and one with
  // an upper-case tag.
  dir.WriteLines("twice.txt", {"#TENSES", "1:x", "#WORDS", "a",
                               "1:<html><img src=\"" + dir.file("flag.gif") + "\">", "#", "b",
                               "1:<html><IMG SRC=\"" + dir.file("flag.gif") + "\">", "#"});
  Compiler c;
  c.form.CompileProject(dir.file("twice.txt"));
  // Pictures() holds the path once, so both pages map to index 0.
  ASSERT_EQ(c.form.Pictures().size(), 1u);
  const Tvlx vlx(dir.file("twice.vlx"));
  EXPECT_EQ(vlx.PageText("a", 1), "<html><img src=\"lexoro5vlx0.gif\">\r\n");
  // The tag keeps its spelling; only the path inside it changes.
  EXPECT_EQ(vlx.PageText("b", 1), "<html><IMG SRC=\"lexoro5vlx0.gif\">\r\n");
}

TEST(Compile, PicturesAreOnlyLookedForInHtmlPages) {
  TempDir dir;
  dir.CopyProject("pictures");
  // The page starts with <p> and not <html>, so the compile treats it as a plain page and looks
  // for no pictures in it.
  const std::string page = "1:<p><img src=\"" + dir.file("flag.gif") + "\"></p>";
  dir.WriteLines("plain.txt", {"#NAME:N", "#TENSES", "1:x", "#WORDS", "w", page, "#"});
  Compiler c;
  c.form.CompileProject(dir.file("plain.txt"));
  EXPECT_TRUE(c.form.Pictures().empty());
  // Index 3 follows the blank line, Compiling and Checking pictures, so nothing sits between the
  // check and the word list.
  EXPECT_EQ(c.log[3], "Processing words:");  // nothing logged by the picture check
  // substr(2) drops the 1: tense prefix. The page is stored as written, followed by CRLF.
  EXPECT_EQ(Tvlx(dir.file("plain.vlx")).PageText("w", 1), page.substr(2) + "\r\n");
}

// Reads a compiled file with Debian's python3-olefile and compares what it finds.
TEST(CompileLayout, IndependentReaderSeesTheSameStoragesStreamsAndContents) {
  TempDir dir;
  dir.CopyProject("pictures");
  Compiler c;
  c.form.CompileProject(dir.file("pictures.txt"));

  // FLEXEL_PYTHON3 and FLEXEL_TEST_DATA come from the build. Paths are single-quoted for the
  // shell, and 2>&1 joins the script's errors into the output, which is printed if the comparison
  // fails.
  const std::string command = std::string(FLEXEL_PYTHON3) + " '" + FLEXEL_TEST_DATA +
                              "/vlx/olefile_dump.py' '" + dir.file("pictures.vlx") + "' 2>&1";
  // pclose as the deleter closes the pipe on every exit from the test, failed ASSERTs included.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  ASSERT_TRUE(pipe);
  std::string output;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) output.append(buffer, n);
  Lines found = LoadTextLines(output);
  // Both sides are sorted before comparing, so the order of the script's listing does not matter.
  std::sort(found.begin(), found.end());

  // Two lower-case hex digits per byte, the form the dump prints picture bytes in.
  auto hex = [](const std::string& bytes) {
    std::string out;
    // Room for two digits and the terminating NUL that snprintf writes.
    char digits[3];
    for (unsigned char b : bytes) {
      std::snprintf(digits, sizeof digits, "%02x", b);
      out += digits;
    }
    return out;
  };
  const Tvlx vlx(dir.file("pictures.vlx"));
  std::string sizes;
  // Joins the size lines with a literal backslash-r backslash-n, the way the dump prints line
  // breaks inside text.
  for (const auto& line : vlx.SizeLines()) sizes += line + "\\r\\n";
  // Each entry is a kind letter, a path and the content. S is a storage; B is a stream compared as
  // hex with its picture file; Z is a compressed stream shown as its text; T is a stream stored as
  // plain text.
  Lines expected{
      "S _images",
      "B _images/lexoro5vlx0.gif " + hex(ReadBytes(dir.file("flag.gif"))),
      "B _images/lexoro5vlx1.gif " + hex(ReadBytes(dir.file("pics/a.gif"))),
      "B _images/lexoro5vlx2.png " + hex(ReadBytes(dir.file("pics/B.png"))),
      "S be",
      "Z be/1 <html><body><img src=\"lexoro5vlx2.png\"> am <embed src=\"lexoro5vlx1.gif\">"
      "</body></html>\\r\\n",
      "Z be/2 <html><body>was</body></html>\\r\\n",
      "S go",
      "Z go/1 <html><body><img src=\"lexoro5vlx2.png\"><img "
      "src=\"missing.gif\"></body></html>\\r\\n",
      "Z .header AUTHOR=Tester\\r\\nEMAIL=t@example.org\\r\\nFAMILY=Testic\\r\\n"
      "SUMMARY=One line summary\\r\\nSIL=tst\\r\\nNAME=Test language\\r\\n"
      "DESCRIPTION=<html><body><p>Flag: <IMG SRC=\"lexoro5vlx0.gif\"></p></body></html>\\r\\n",
      "Z .tenses 1:Present\\r\\n2:Past\\r\\n",
      "Z .index be\\r\\ngo\\r\\n",
      "T .sizes " + sizes,
      "T .compress YES\\r\\n"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(found, expected) << output;
}

}  // namespace
}  // namespace flexel
