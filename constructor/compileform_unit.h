#pragma once
// The compiler of project sources into VLX files, free of any window: the compile window only
// shows the log lines it hands to its sink. For each project it checks (and with auto-correct
// repairs) the picture references, stores the pictures, writes one page stream per form line
// and the header, tense, index, size and marker streams, then reads the file back to verify it.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "constructor/vlx_writer.h"

namespace flexel {

// Receives each log line as it is produced (a tab is a tab character).
using CompileLog = std::function<void(const std::string& line)>;

// What the read-back check of one written file found. The log shows it as "OK." or "Failed!";
// callers decide on this, never on the log text.
struct CompileVerdict {
  std::string sourcePath;
  std::string vlxFileName;
  bool verified = false;
  // Why the check failed (empty when verified): the reader's error, or the empty header.
  std::string reason;
};

// How the verification shows the page it reads back: whole, as the compile window does, or as
// one line naming the page and its length, for a terminal where a whole page is noise.
enum class TestPageLog { Page, Summary };

// The verdicts of a batch; true when every file verified.
[[nodiscard]] bool AllVerified(const std::vector<CompileVerdict>& verdicts);

class TCompileForm {
 public:
  explicit TCompileForm(CompileLog log);

  // Copied from "Auto-correct compile errors." when a run starts; on by default.
  void SetAutoCorrect(bool on) noexcept { m_autoCorrect = on; }
  [[nodiscard]] bool AutoCorrect() const noexcept { return m_autoCorrect; }
  void SetTestPageLog(TestPageLog how) noexcept { m_testPageLog = how; }

  // Compiles the files one after the other and returns each one's verdict. The first error ends
  // the batch: it is thrown after what can be written has been written, and the later files are
  // not compiled. A file that fails its verification is left in place and the batch goes on.
  std::vector<CompileVerdict> CompileFiles(const std::vector<std::string>& sourcePaths);
  // Compiles one project source into the file of the same name with the extension ".vlx".
  CompileVerdict CompileProject(const std::string& sourcePath);
  // The same into vlxFileName. Throws FileError, before anything is written or deleted, when
  // that is a folder, lies in no folder, or is the project source itself.
  CompileVerdict CompileProject(const std::string& sourcePath, const std::string& vlxFileName);
  // Where a project source compiles to by default: beside it, with the extension ".vlx".
  [[nodiscard]] static std::string DefaultVlxFileName(const std::string& sourcePath);

  // Loads the project source and checks every picture reference of its pages. A relative
  // reference means a file in the project source's folder, wherever the compile runs from.
  void CheckPictures(const std::string& sourcePath);
  // The piece with its reference corrected where the picture was found elsewhere; foundPath is
  // the picture's full path, empty when there is none or it cannot be found.
  [[nodiscard]] std::string CheckPicture(const std::string& piece, std::string& foundPath);
  void StorePictures();
  // page with every full picture path inside IMG and EMBED tags replaced by its stream name, and
  // every relative reference found in the project's folder as well.
  [[nodiscard]] std::string MapPictureReferences(const std::string& page) const;
  // "lexoro5vlx" + picture number + the picture file's extension.
  [[nodiscard]] std::string PictureStreamName(std::size_t number) const;

  [[nodiscard]] const std::string& VlxFileName() const noexcept { return m_vlxFileName; }
  [[nodiscard]] const std::vector<std::string>& SourceLines() const noexcept {
    return m_sourceLines;
  }
  [[nodiscard]] const std::vector<std::string>& Pictures() const noexcept { return m_pictures; }

 private:
  class Reader;

  void log(const std::string& line) const;
  void addPicture(const std::string& path);
  // path as a file: a relative path lies in the project's folder.
  [[nodiscard]] std::string inProject(const std::string& path) const;
  [[nodiscard]] std::string mapRelativeReference(const std::string& piece) const;
  [[nodiscard]] int pictureNumber(const std::string& path) const;
  void checkOutput(const std::string& sourcePath, const std::string& vlxFileName) const;
  CompileVerdict verify(const std::string& sourcePath);

  CompileLog m_log;
  bool m_autoCorrect = true;
  TestPageLog m_testPageLog = TestPageLog::Page;
  std::string m_vlxFileName;
  std::string m_projectFolder;  // full path with a final "/"
  std::unique_ptr<TVlxWriter> m_writer;
  std::vector<std::string> m_sourceLines;
  std::vector<std::string> m_pictures;  // sorted without regard to case, no duplicates
  // Relative references found in the project's folder, as written, and the full path each means.
  std::map<std::string, std::string> m_relativeReferences;
  std::vector<std::string> m_headerLines;
  std::vector<std::string> m_tenseLines;
  std::vector<std::string> m_wordIndex;
};

}  // namespace flexel
