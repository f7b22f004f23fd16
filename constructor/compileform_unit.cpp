/*
 * Compiles a project source into a VLX file. CompileProject checks the output place, then
 * CheckPictures loads the source lines, checks every picture reference and collects the pictures.
 * It then deletes the old file, StorePictures writes each picture as a stream, and a Reader walks
 * the lines: it collects header, tense and word-index lines and writes one page stream per form
 * line. Then the lists, sizes and marker are written, the file is saved, and verify reads it back.
 * m_pictures and m_relativeReferences, built by CheckPictures, decide every stream name that
 * MapPictureReferences writes, so CheckPictures must run before StorePictures and the Reader.
 */
#include "constructor/compileform_unit.h"

#include <algorithm>
#include <filesystem>

#include "common/flexel_strings.h"
#include "common/vlx_reader.h"
#include "constructor/project_reader.h"
#include "constructor/project_source.h"
#include "constructor/text_helpers.h"
#include "platform/core/error.h"
#include "platform/file/whole_file.h"
#include "platform/nls/nls.h"

namespace flexel {
namespace {

// The compiler's own helpers; those it shares with the editing of pages are in text_helpers.

bool StartsWithNoCase(std::string_view text, std::string_view what) {
  return text.size() >= what.size() && FindNoCase(text.substr(0, what.size()), what) == 0;
}

// The text cut before every "<"; joining the pieces gives the text back.
std::vector<std::string> SplitBeforeTags(std::string_view text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t at = text.find('<', 1); at != std::string_view::npos;
       at = text.find('<', at + 1)) {
    pieces.emplace_back(text.substr(start, at - start));
    start = at;
  }
  pieces.emplace_back(text.substr(start));
  return pieces;
}

std::string Join(const std::vector<std::string>& pieces) {
  std::string text;
  for (const auto& piece : pieces) text += piece;
  return text;
}

// Drops as many characters as ExtractFileExt returns for the path, then appends extension; when
// that gives an empty string, extension is only appended.
std::string ChangeFileExt(std::string_view path, std::string_view extension) {
  const std::string current = detail::ExtractFileExt(path);
  return std::string(path.substr(0, path.size() - current.size())) + std::string(extension);
}

// The folder of a file as a full path ending in "/"; relative paths start at the current folder.
std::string FullFolderOf(const std::string& file) {
  namespace fs = std::filesystem;
  std::error_code error;
  // The error_code overload reports failure through error instead of throwing; relative paths are
  // resolved against the current folder, e.g. "proj/x.txt" run from "/home/u" gives
  // "/home/u/proj/".
  fs::path full = fs::absolute(fs::path(file), error);
  if (error) throw FileError("Cannot find the folder of \"" + file + "\": " + error.message());
  // lexically_normal folds "." and ".." before the parent is taken; the root's parent is "/"
  // itself, which the next line leaves without a second slash.
  std::string folder = full.lexically_normal().parent_path().string();
  if (!folder.ends_with('/')) folder += '/';
  return folder;
}

std::string_view HeaderKey(HeaderField field) {
  switch (field) {
    case HeaderField::Author:
      return "AUTHOR";
    case HeaderField::Email:
      return "EMAIL";
    case HeaderField::Family:
      return "FAMILY";
    case HeaderField::Summary:
      return "SUMMARY";
    case HeaderField::Sil:
      return "SIL";
    case HeaderField::Copyright:
      return "COPYRIGHT";
    case HeaderField::Name:
      return "NAME";
    case HeaderField::Description:
      return "DESCRIPTION";
  }
  // Reached only for a value outside the enumerators, which then gets an empty key.
  return {};
}

}  // namespace

// Turns the reader's callbacks into the form's lists and page streams; m_word holds the last word
// line, so each form line's page is filed under the word read before it.
class TCompileForm::Reader : public TProjectReader {
 public:
  explicit Reader(TCompileForm& form) : m_form(form) {}

 protected:
  void HeaderLine(HeaderField field, std::string value) override {
    if (field == HeaderField::Copyright && value.empty()) return;
    if (field == HeaderField::Description) value = m_form.MapPictureReferences(value);
    m_form.m_headerLines.push_back(std::string(HeaderKey(field)) + "=" + value);
  }
  void TenseLine(int, std::string, const std::string& line) override {
    m_form.m_tenseLines.push_back(line);
  }
  void WordsSection() override { m_form.log("Processing words:"); }
  void WordLine(const std::string& word) override {
    m_form.m_wordIndex.push_back(word);
    m_form.log("\t" + word);
    m_word = word;
  }
  void FormLine(int id, std::string, const std::string& line) override {
    std::vector<std::string> page;
    // Pictures are mapped on the whole line first, then the "id:" prefix is cut; the stream is
    // named by the word and the tense id.
    page.push_back(RemoveTenseNumber(m_form.MapPictureReferences(line), id));
    m_form.m_writer->WritePage(m_word, std::to_string(id), page);
  }

 private:
  TCompileForm& m_form;
  std::string m_word;
};

TCompileForm::TCompileForm(CompileLog log) : m_log(std::move(log)) {}

void TCompileForm::log(const std::string& line) const {
  if (m_log) m_log(line);
}

// An empty batch counts as verified, as std::all_of gives true for no elements.
bool AllVerified(const std::vector<CompileVerdict>& verdicts) {
  return std::all_of(verdicts.begin(), verdicts.end(),
                     [](const CompileVerdict& v) { return v.verified; });
}

std::vector<CompileVerdict> TCompileForm::CompileFiles(
    const std::vector<std::string>& sourcePaths) {
  std::vector<CompileVerdict> verdicts;
  verdicts.reserve(sourcePaths.size());
  // An exception from CompileProject leaves this loop, so the verdicts already gathered are not
  // returned.
  for (const auto& path : sourcePaths) verdicts.push_back(CompileProject(path));
  return verdicts;
}

std::string TCompileForm::DefaultVlxFileName(const std::string& sourcePath) {
  return ChangeFileExt(sourcePath, ".vlx");
}

CompileVerdict TCompileForm::CompileProject(const std::string& sourcePath) {
  return CompileProject(sourcePath, DefaultVlxFileName(sourcePath));
}

// The old file is deleted before the compile starts, so a place that must not be deleted or
// cannot be written is refused first.
void TCompileForm::checkOutput(const std::string& sourcePath,
                               const std::string& vlxFileName) const {
  namespace fs = std::filesystem;
  auto refuse = [&](const std::string& why) {
    throw FileError("Cannot write \"" + vlxFileName + "\": " + why);
  };
  std::error_code error;
  if (vlxFileName.empty()) throw FileError("Cannot write a VLX file without a name");
  // With the error_code overloads a path that does not exist yields false here instead of
  // throwing, so a first compile to a new name passes.
  if (fs::is_directory(vlxFileName, error)) refuse("it is a folder");
  if (fs::equivalent(sourcePath, vlxFileName, error)) refuse("it is the project source itself");
  const fs::path folder = fs::path(vlxFileName).parent_path();
  // A bare file name has no parent and lands in the current folder, which is taken to exist.
  if (folder.empty()) return;
  // A missing folder gives a status for which exists is false, so the refusal below names it.
  const fs::file_status status = fs::status(folder, error);
  if (!fs::exists(status)) refuse("there is no folder \"" + folder.string() + "\"");
  if (!fs::is_directory(status)) refuse("\"" + folder.string() + "\" is not a folder");
}

CompileVerdict TCompileForm::CompileProject(const std::string& sourcePath,
                                            const std::string& vlxFileName) {
  log("");
  log("Compiling: " + sourcePath);
  checkOutput(sourcePath, vlxFileName);
  // Every list and the writer start empty for each project, so a second compile with the same form
  // carries nothing over.
  m_vlxFileName = vlxFileName;
  m_writer = std::make_unique<TVlxWriter>();
  m_headerLines.clear();
  m_tenseLines.clear();
  m_wordIndex.clear();
  CheckPictures(sourcePath);
  // The old file goes once the source has been read: a source that cannot be read leaves it.
  std::error_code error;
  if (std::filesystem::exists(m_vlxFileName, error) &&
      !std::filesystem::remove(m_vlxFileName, error)) {
    throw FileError("Cannot delete \"" + m_vlxFileName + "\": " + error.message());
  }
  // Picture streams go into the writer before any page stream, and only after the old file was
  // removed.
  StorePictures();

  // Only ListIndexError is caught; any other error from the reader leaves without writing or
  // saving the file.
  std::exception_ptr readError;
  try {
    Reader reader(*this);
    reader.Read(m_sourceLines);
  } catch (const ListIndexError&) {
    // A source that ends inside a word block: what was read is still written.
    readError = std::current_exception();
  }
  m_writer->WriteList({}, kHeaderStream, m_headerLines, true);
  m_writer->WriteList({}, kTensesStream, m_tenseLines, true);
  m_writer->WriteList({}, kIndexStream, m_wordIndex, true);
  m_writer->WriteSizesAndMarker();
  m_writer->Save(m_vlxFileName);
  // Dropping the writer ends the compile's state; a later StorePictures outside a compile makes
  // its own.
  m_writer.reset();
  // The partial file is on disk by now, but the error still ends the compile, so verify does not
  // run for it.
  if (readError) std::rethrow_exception(readError);

  log("READY");
  return verify(sourcePath);
}

CompileVerdict TCompileForm::verify(const std::string& sourcePath) {
  CompileVerdict verdict{sourcePath, m_vlxFileName, false, {}};
  log("File verified:");
  std::string page;
  std::string tense;
  try {
    const Tvlx vlx(m_vlxFileName);
    // A file that opens but has an empty header counts as failed, with that as the reason.
    verdict.verified = vlx.HasHeader();
    if (!verdict.verified) verdict.reason = "its header is empty";
    log(verdict.verified ? "OK." : "Failed!");
    // The test page is the word "be" under the first tense the file lists; with no tenses both
    // strings stay empty.
    if (vlx.TenseCount() > 0) {
      tense = std::to_string(vlx.TenseID(0));
      page = vlx.PageText("be", vlx.TenseID(0));
    }
  } catch (const Error& e) {
    // A file whose lists cannot be read back is what "Failed!" reports; the reason goes with
    // the verdict.
    log("Failed!");
    verdict.verified = false;
    verdict.reason = e.what();
  }
  // One trailing CR LF is cut so the log does not get an empty line after the page.
  if (page.ends_with("\r\n")) page.resize(page.size() - 2);
  if (m_testPageLog == TestPageLog::Page) {
    log(page);
  } else if (tense.empty()) {
    log("Test page: none");
  } else {
    // For example "Test page \"be\", tense 1: 312 bytes read back"; an empty page, including one
    // never read, logs "none".
    log("Test page \"be\", tense " + tense + ": " +
        (page.empty() ? std::string("none") : std::to_string(page.size()) + " bytes read back"));
  }
  return verdict;
}

void TCompileForm::CheckPictures(const std::string& sourcePath) {
  log("Checking pictures");
  // Lets CheckPictures run on its own before any compile has set the output name.
  if (m_vlxFileName.empty()) m_vlxFileName = DefaultVlxFileName(sourcePath);
  m_projectFolder = FullFolderOf(sourcePath);
  m_pictures.clear();
  m_relativeReferences.clear();
  m_sourceLines = LoadTextLines(file::ReadFileWhole(sourcePath, kMaxProjectBytes));
  for (auto& line : m_sourceLines) {
    // Without a picture tag no piece changes, and the line stays as it is.
    if (!ContainsNoCase(line, ":<HTML") || !HasPictureTag(line)) continue;
    auto pieces = SplitBeforeTags(line);
    for (auto& piece : pieces) {
      if (!StartsWithNoCase(piece, "<IMG") && !StartsWithNoCase(piece, "<EMBED")) {
        continue;
      }
      std::string found;
      // CheckPicture may return the piece with its reference rewritten; the picture is recorded
      // whether or not auto-correct is on.
      piece = CheckPicture(piece, found);
      if (!found.empty()) addPicture(found);
    }
    // Without auto-correct the source lines keep their references as written, even when a
    // correction was found.
    if (m_autoCorrect) line = Join(pieces);
  }
}

std::string TCompileForm::inProject(const std::string& path) const {
  // An empty or absolute path comes back unchanged; "img/a.gif" with folder "/p/" becomes
  // "/p/img/a.gif".
  if (path.empty() || path.starts_with('/')) return path;
  return (std::filesystem::path(m_projectFolder) / path).lexically_normal().string();
}

std::string TCompileForm::CheckPicture(const std::string& piece, std::string& foundPath) {
  foundPath.clear();
  const std::size_t src = FindNoCase(piece, "SRC=\"");
  if (src == std::string::npos) return piece;
  // 5 is the length of SRC=", so start is the first character of the reference.
  const std::size_t start = src + 5;
  const std::size_t end = piece.find('"', start);
  const std::string reference =
      end == std::string::npos ? std::string() : piece.substr(start, end - start);
  // A relative reference names a file beside the project source, as in any HTML page; the
  // folder the compile runs from plays no part.
  if (const std::string file = inProject(reference); detail::FileExists(file)) {
    log("\t" + reference);
    foundPath = file;
    // Kept so that MapPictureReferences can later replace the reference as written by its stream
    // name.
    if (file != reference) m_relativeReferences.emplace(reference, file);
    return piece;
  }
  log("\tERROR: " + reference);
  // "file:///home/…" keeps the root of its absolute path.
  const std::string path = detail::ReplaceAll(reference, "file://", "");
  auto corrected = [&](const std::string& found, const std::string& file) {
    log("\tShould be: " + found);
    if (m_autoCorrect) log("\tCorrected");
    foundPath = file;
    if (file != found) m_relativeReferences.emplace(found, file);
    // Every occurrence of the old reference in the piece is replaced by the path that was found.
    return detail::ReplaceAll(piece, reference, found);
  };
  if (const std::string file = inProject(path); detail::FileExists(file)) {
    return corrected(path, file);
  }
  // The last try is the file's bare name in the project folder; this full path needs no relative
  // entry, as the full-path replacement covers it.
  const std::string candidate = m_projectFolder + detail::ExtractFileName(path);
  if (!detail::ExtractFileName(path).empty() && detail::FileExists(candidate)) {
    return corrected(candidate, candidate);
  }
  // The piece stays as written and foundPath stays empty, so no picture is stored for it.
  log("\tFATAL ERROR");
  return piece;
}

void TCompileForm::addPicture(const std::string& path) {
  // The list is kept sorted without regard to case, so lower_bound finds both the insert place and
  // any duplicate. A picture's stream number is its position, so an insert renumbers the ones
  // after it; all pictures are gathered before any name is used.
  auto at = std::lower_bound(
      m_pictures.begin(), m_pictures.end(), path,
      [](const std::string& a, const std::string& b) { return nls::CompareText(a, b) < 0; });
  if (at != m_pictures.end() && nls::CompareText(*at, path) == 0) return;
  m_pictures.insert(at, path);
}

std::string TCompileForm::PictureStreamName(std::size_t number) const {
  // at throws for a number past the list; the extension is the picture file's own, e.g. prefix +
  // "2" + ".gif".
  return std::string(kPicturePrefix) + std::to_string(number) +
         detail::ExtractFileExt(m_pictures.at(number));
}

void TCompileForm::StorePictures() {
  if (!m_writer) m_writer = std::make_unique<TVlxWriter>();
  for (std::size_t j = 0; j < m_pictures.size(); ++j) {
    // Picture j is written under stream name j, which is the number MapPictureReferences later
    // writes into the pages.
    m_writer->WritePicture(PictureStreamName(j),
                           file::ReadFileWhole(m_pictures[j], kMaxStreamBytes));
  }
}

int TCompileForm::pictureNumber(const std::string& path) const {
  for (std::size_t j = 0; j < m_pictures.size(); ++j) {
    if (nls::CompareText(m_pictures[j], path) == 0) return static_cast<int>(j);
  }
  // -1 when no picture matches the path without regard to case.
  return -1;
}

// A relative reference is mapped only where it is the whole value of the tag's SRC attribute:
// a short name such as "a.gif" is part of many other references.
std::string TCompileForm::mapRelativeReference(const std::string& piece) const {
  if (m_relativeReferences.empty()) return piece;
  const std::size_t src = FindNoCase(piece, "SRC=\"");
  if (src == std::string::npos) return piece;
  const std::size_t start = src + 5;
  const std::size_t end = piece.find('"', start);
  if (end == std::string::npos) return piece;
  const std::string reference = piece.substr(start, end - start);
  const auto it = m_relativeReferences.find(reference);
  if (it == m_relativeReferences.end()) return piece;
  const int number = pictureNumber(it->second);
  if (number < 0) return piece;
  // Only the text between the quotes changes; the rest of the tag is kept.
  return piece.substr(0, start) + PictureStreamName(static_cast<std::size_t>(number)) +
         piece.substr(end);
}

std::string TCompileForm::MapPictureReferences(const std::string& page) const {
  // Pages without a picture tag are returned as they are, without splitting.
  if (!HasPictureTag(page)) return page;
  auto pieces = SplitBeforeTags(page);
  for (auto& piece : pieces) {
    if (!HasPictureTag(piece)) continue;
    // The relative reference is matched against the whole SRC value first; the full paths below
    // are then replaced wherever they occur in the piece.
    piece = mapRelativeReference(piece);
    for (std::size_t j = 0; j < m_pictures.size(); ++j) {
      piece = detail::ReplaceAll(piece, m_pictures[j], PictureStreamName(j));
    }
  }
  return Join(pieces);
}

}  // namespace flexel
