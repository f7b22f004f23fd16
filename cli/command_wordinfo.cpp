// flexel wordinfo build: a word database (sorted fixed-width index and data file) from a TSV
// file, for the extra data the desktop program shows beside a word.

#include <filesystem>
#include <ostream>
#include <string>

#include "cli/cli.h"
#include "desktop/extra_data.h"
#include "platform/core/error.h"
#include "platform/file/whole_file.h"

namespace flexel::cli {

namespace {

// 256u << 20 = 268435456 bytes, the bound ReadFileWhole takes for SOURCE.tsv.
constexpr std::size_t kMaxSourceBytes = 256u << 20;

// Although listed as an option, --key-width is required, and RunWordinfo refuses to build without
// it.
constexpr OptionSpec kWordinfoOptions[] = {
    {"--key-width", "N", "bytes of a word in the index (1 to 4096); longer words are refused"},
};

constexpr std::string_view kWordinfoHelp =
    R"(build: reads SOURCE.tsv, one word per line: the word, a TAB, its value; more
TABs divide the value into the rows shown under the word. Empty lines and lines
starting with "#" are skipped; a word given twice keeps both values. Writes
OUTDIR/SOURCE.index (the words sorted by their UTF-8 bytes, each padded to N
bytes, then the value's offset and length as 32-bit little-endian numbers) and
OUTDIR/SOURCE.data (the values, UTF-8), each written whole.

To use a database, copy both files into the desktop program's folder
~/.local/share/freeflexel/wordinfo/ and add a line to its wordinfo.txt:
  CODE<TAB>SOURCE;N;KINDS<TAB><TAB>CAPTION
where KINDS is 1 (rows under the word in the word list), 2 (on the word's
page) or 3 (both).

example:
  flexel wordinfo build data/wordinfo/spanish_glossary.tsv data/wordinfo --key-width 24
)";

// Expects the positionals build, SOURCE.tsv and OUTDIR in that order. It builds the database in
// memory, writes both files into OUTDIR, and prints the line to add to the catalogue.
int RunWordinfo(const Arguments& args, Context& context) {
  const auto& positionals = args.Positionals();
  if (positionals.empty()) throw UsageError("missing 'build'");
  if (positionals[0] != "build") {
    throw UsageError("unknown action '" + positionals[0] + "' (only 'build' exists)");
  }
  if (positionals.size() < 2) throw UsageError("missing SOURCE.tsv");
  if (positionals.size() < 3) throw UsageError("missing OUTDIR");
  if (positionals.size() > 3) throw UsageError("unexpected argument '" + positionals[3] + "'");
  const std::optional<std::string> width = args.Value("--key-width");
  if (!width) throw UsageError("missing --key-width N");
  // ParseCount reads the value, and the range 1 to kMaxKeyWidth is checked here before the int
  // cast below.
  const std::size_t keyWidth = ParseCount("--key-width", *width);
  if (keyWidth < 1 || keyWidth > static_cast<std::size_t>(desktop::kMaxKeyWidth)) {
    throw UsageError("option '--key-width' takes 1 to " + std::to_string(desktop::kMaxKeyWidth));
  }
  const std::string& source = positionals[1];
  desktop::WordDatabase database;
  // Errors from reading or building are prefixed with the source path. A FileError passes through
  // as it is.
  try {
    database = desktop::BuildWordDatabase(file::ReadFileWhole(source, kMaxSourceBytes),
                                          static_cast<int>(keyWidth));
  } catch (const FileError&) {
    throw;
  } catch (const Error& error) {
    throw Error(source + ": " + error.what());
  }
  const std::filesystem::path folder(positionals[2]);
  std::error_code error;
  // create_directories reports no error for a folder that already exists, so an existing OUTDIR is
  // fine.
  std::filesystem::create_directories(folder, error);
  if (error)
    throw FileError("cannot create the folder " + folder.string() + ": " + error.message());
  // The stem drops folder and extension. data/wordinfo/spanish_glossary.tsv gives
  // spanish_glossary.index and spanish_glossary.data.
  const std::string base = std::filesystem::path(source).stem().string();
  const std::string index = (folder / (base + ".index")).string();
  const std::string data = (folder / (base + ".data")).string();
  // The data file is written before the index.
  file::WriteFileWhole(data, database.data);
  file::WriteFileWhole(index, database.index);
  // base;keyWidth;3 is the SOURCE;N;KINDS field of wordinfo.txt, with KINDS 3 for both places.
  context.out << database.words << " words: " << index << ", " << data << "\n"
              << "catalogue field: " << base << ";" << keyWidth << ";3\n";
  return kExitOk;
}

}  // namespace

const Command& WordinfoCommand() {
  static const Command command{"wordinfo",
                               "build SOURCE.tsv OUTDIR --key-width N",
                               "Build a word database for the desktop program's extra data",
                               kWordinfoHelp,
                               kWordinfoOptions,
                               &RunWordinfo};
  return command;
}

}  // namespace flexel::cli
