/*
 * Drives `flexel wordinfo build` end to end. A tab-separated glossary is written into a temporary
 * folder and indexed with a given key width. The resulting .index and .data files are then read
 * back with TDataBaseReader using the same width. A second test checks refusals: a word longer
 * than the key width gives exit 3 and no index, while a missing --key-width or an unknown
 * subcommand gives exit 2.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "desktop/extra_data.h"
#include "platform/file/whole_file.h"
#include "tests/cli/run_cli.h"

namespace flexel::test {
namespace {

TEST(WordinfoCommand, BuildsAnIndexTheReaderFinds) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("flexel_wordinfo_" + std::to_string(::getpid()));
  // Clears what an earlier run with the same process id may have left.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string source = (dir / "glossary.tsv").string();
  file::WriteFileWhole(source, "hablar\tto speak\tto talk\nañadir\tto add\n");
  const CliResult result =
      RunCli({"wordinfo", "build", source, (dir / "out").string(), "--key-width", "12"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "2 words: " + (dir / "out/glossary.index").string() + ", " +
                            (dir / "out/glossary.data").string() +
                            "\ncatalogue field: glossary;12;3\n");
  const desktop::TDataBaseReader reader((dir / "out/glossary.index").string(), 12,
                                        (dir / "out/glossary.data").string());
  // "añadir" is 7 bytes in UTF-8 because ñ takes two, which fits the 12-byte key width.
  EXPECT_EQ(reader.Find("añadir"), "to add");
  // Everything after the first tab is the entry, so a second tab stays inside it.
  EXPECT_EQ(reader.Find("hablar"), "to speak\tto talk");
  std::filesystem::remove_all(dir);
}

TEST(WordinfoCommand, RefusesWhatItCannotIndex) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("flexel_wordinfo_bad_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string source = (dir / "g.tsv").string();
  // The word is 21 bytes, over the 8-byte width given below.
  file::WriteFileWhole(source, "averyveryverylongword\tx\n");
  const CliResult tooLong = RunCli({"wordinfo", "build", source, dir.string(), "--key-width", "8"});
  EXPECT_EQ(tooLong.exitCode, 3);
  EXPECT_NE(tooLong.err.find(source +
                             ": line 1: the word 'averyveryverylongword' is longer than 8 bytes"),
            std::string::npos)
      << tooLong.err;
  // A refused build leaves no index file behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "g.index"));
  const CliResult noWidth = RunCli({"wordinfo", "build", source, dir.string()});
  EXPECT_EQ(noWidth.exitCode, 2);
  EXPECT_NE(noWidth.err.find("missing --key-width N"), std::string::npos);
  const CliResult unknown = RunCli({"wordinfo", "merge", source, dir.string()});
  EXPECT_EQ(unknown.exitCode, 2);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace flexel::test
