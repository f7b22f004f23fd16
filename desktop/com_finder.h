#pragma once
// `TCOMFinder`: the engines registered in HKEY_CLASSES_ROOT whose ProgID matches a pattern
// (a regular expression, without regard to case, anywhere in the key name), each with its
// plug-in file and whether an object of it can be made.

#include <string>
#include <vector>

namespace flexel::desktop {

class TCOMFinder {
 public:
  // Lists the matching ProgIDs at once, in registry order. An unreadable registry or a pattern
  // that is not a regular expression finds nothing.
  explicit TCOMFinder(const std::string& pattern);

  [[nodiscard]] int Count() const noexcept { return static_cast<int>(m_progids.size()); }
  // Empty for an index outside 0 .. Count() - 1.
  [[nodiscard]] std::string ProgID(int index) const;
  // The plug-in file of the ProgID's class ("InprocServer32"), followed by "\r\n\t\t" and its
  // "CodeBase" when that is set; empty when the class or the key is missing.
  [[nodiscard]] std::string ServerPath(int index) const;
  // The class's description and version as registered: "Languages Collection Object, version
  // 1.0"; empty when missing.
  [[nodiscard]] std::string ClassDescription(int index) const;
  // Makes an object of the ProgID and releases it at once; whether that worked.
  [[nodiscard]] bool TryCreate(int index) const;
  // One entry per ProgID, "\t<progid>; OK.\r\n\t\t<server>" (or "Failure."), joined by CR LF;
  // empty when nothing matched.
  [[nodiscard]] std::string Report() const;

 private:
  [[nodiscard]] std::string ClassId(int index) const;

  std::vector<std::string> m_progids;
};

}  // namespace flexel::desktop
