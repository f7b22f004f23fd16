/*
 * Turns REGEDIT4-style hive text into Key trees and back, and resolves where the user's and the
 * system's hive files live from explicit settings, the environment or the library's install
 * location. ReadHive reads each hive file through ReadHiveFile, which reuses a parsed tree for as
 * long as the file's stat stamp is unchanged, and lays the user's tree over a copy of the
 * system's. UpdateHive takes an exclusive flock on a side file, parses the user's file afresh,
 * lets the caller edit the tree, writes it back whole and drops that path's cache entry. g_mutex
 * guards the two folder strings and the cache, and it is never held while a file is parsed or
 * written.
 */
#include "platform/registry/registry.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>

#include "platform/core/error.h"
#include "platform/file/file_descriptor.h"
#include "platform/file/whole_file.h"

namespace flexel::registry {
namespace {

// Hives are small; anything larger is not one of ours.
constexpr std::size_t kMaxHiveBytes = 64u << 20;

// Splits on either "/" or "\" and drops empty parts, so "a//b\" gives {"a", "b"} and "" gives
// nothing. The parts are views into path.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/' || path[i] == '\\') {
      if (i > start) parts.push_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// U8_NEXT sets c negative on any ill-formed or truncated sequence, which rejects the whole string.
bool ValidUtf8(std::string_view s) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(s.data());
  const std::int32_t length = static_cast<std::int32_t>(s.size());
  for (std::int32_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    if (c < 0) return false;
  }
  return true;
}

// The stat stamp a parsed hive was made from. A cached root is reused only while every one of
// these fields still matches the file.
struct CacheEntry {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};
  std::shared_ptr<const Key> root;
};

std::mutex g_mutex;
std::string g_folder;  // set by the program; empty = from the environment
// Parsed hive roots keyed by file path; guarded by g_mutex.
std::map<std::string, CacheEntry> g_cache;

// Compares seconds and nanoseconds of both modification and status-change times, so any difference
// in device, inode, size or either time forces a new parse.
bool SameStamp(const CacheEntry& e, const struct stat& st) {
  return e.device == st.st_dev && e.inode == st.st_ino && e.size == st.st_size &&
         e.modified.tv_sec == st.st_mtim.tv_sec && e.modified.tv_nsec == st.st_mtim.tv_nsec &&
         e.changed.tv_sec == st.st_ctim.tv_sec && e.changed.tv_nsec == st.st_ctim.tv_nsec;
}

// An empty folder stays empty so callers can still tell "unset" apart.
std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// Writes only the four escapes QuotedString reads back, so a"b becomes a\"b. All other bytes pass
// through unchanged.
std::string Escape(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  for (char c : s) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Parses one hive text line by line. The text, root name and file name are held by reference and
// must outlive the parser; m_line counts lines only for error messages.
class HiveParser {
 public:
  HiveParser(std::string_view text, std::string_view rootName, const std::string& fileName)
      : m_text(text), m_rootName(rootName), m_fileName(fileName) {}

  Key Parse() {
    Key root{std::string(m_rootName)};
    Key* current = nullptr;
    bool sawHeader = false;
    std::size_t pos = 0;
    // A UTF-8 byte order mark before the header is skipped.
    if (m_text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
    while (pos < m_text.size()) {
      ++m_line;
      std::size_t end = m_text.find('\n', pos);
      if (end == std::string_view::npos) end = m_text.size();
      std::string_view line = m_text.substr(pos, end - pos);
      // On the last line without a newline this passes the end of the text and ends the loop.
      pos = end + 1;
      // CRLF files parse the same as LF files.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (!ValidUtf8(line)) Fail("text is not UTF-8");
      // The first line after any byte order mark must be exactly REGEDIT4. Blank or comment lines
      // are only skipped once the header has been seen.
      if (!sawHeader) {
        if (line != "REGEDIT4") Fail("expected \"REGEDIT4\"");
        sawHeader = true;
        continue;
      }
      if (line.empty() || line.front() == ';') continue;
      if (line.front() == '[') {
        current = &Section(root, line);
      } else {
        if (!current) Fail("value outside of a key");
        ParseValue(*current, line);
      }
    }
    if (!sawHeader) {
      m_line = 1;
      Fail("expected \"REGEDIT4\"");
    }
    return root;
  }

 private:
  [[noreturn]] void Fail(const std::string& reason) const {
    throw FileError(m_fileName + ":" + std::to_string(m_line) + ": " + reason);
  }

  // For "[HKEY_CURRENT_USER\Software\X]" the first component must match the root name
  // case-insensitively; "Software\X" is then created under root. A bare root name returns root
  // itself.
  Key& Section(Key& root, std::string_view line) {
    if (line.size() < 2 || line.back() != ']') Fail("key line without closing \"]\"");
    std::string_view path = line.substr(1, line.size() - 2);
    if (!path.empty() && path.front() == '-') Fail("key deletion has no place in a hive");
    const auto separator = path.find('\\');
    const std::string_view top = path.substr(0, separator);
    if (!SameName(top, m_rootName)) Fail("key outside of " + std::string(m_rootName));
    if (separator == std::string_view::npos) return root;
    const std::string_view rest = path.substr(separator + 1);
    // A trailing or doubled "\" or any "/" is rejected because SplitPath would silently skip the
    // empty part or split on "/".
    if (rest.empty() || rest.back() == '\\' || rest.find("\\\\") != std::string_view::npos ||
        rest.find('/') != std::string_view::npos)
      Fail("malformed key name");
    return root.Create(rest);
  }

  // Returns the unescaped text and leaves i just past the closing quote. Only the four escapes
  // Escape writes are accepted.
  std::string QuotedString(std::string_view line, std::size_t& i) {
    // line[i] is the opening quote.
    std::string out;
    for (++i; i < line.size(); ++i) {
      const char c = line[i];
      if (c == '"') {
        ++i;
        return out;
      }
      if (c == '\\') {
        // A backslash at the very end of the line falls through to the unterminated-string error.
        if (++i == line.size()) break;
        switch (line[i]) {
          case '\\':
            out += '\\';
            break;
          case '"':
            out += '"';
            break;
          case 'n':
            out += '\n';
            break;
          case 'r':
            out += '\r';
            break;
          default:
            Fail(std::string("unknown escape \"\\") + line[i] + "\"");
        }
      } else {
        out += c;
      }
    }
    Fail("unterminated string");
  }

  // "@" names the default value, whose stored name is empty. A quoted name must therefore be
  // non-empty so it cannot collide with the default value.
  void ParseValue(Key& key, std::string_view line) {
    std::size_t i = 0;
    std::string name;
    if (line.front() == '@') {
      i = 1;
    } else if (line.front() == '"') {
      name = QuotedString(line, i);
      if (name.empty()) Fail("empty value name");
    } else {
      Fail("expected a value or a key");
    }
    if (i >= line.size() || line[i] != '=') Fail("expected \"=\" after the value name");
    ++i;
    if (i < line.size() && line[i] == '"') {
      std::string data = QuotedString(line, i);
      // A string value must end the line; nothing may follow its closing quote.
      if (i != line.size()) Fail("text after the value");
      key.SetString(name, std::move(data));
      return;
    }
    const std::string_view rest = line.substr(i);
    if (rest.substr(0, 6) == "dword:") {
      const std::string_view digits = rest.substr(6);
      // At most 8 hex digits, so the value always fits in 32 bits. For example "dword:0000001f"
      // gives 31.
      if (digits.empty() || digits.size() > 8) Fail("malformed dword value");
      std::uint32_t value = 0;
      for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9')
          d = c - '0';
        else if (c >= 'a' && c <= 'f')
          d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
          d = c - 'A' + 10;
        else
          Fail("malformed dword value");
        value = value * 16 + static_cast<std::uint32_t>(d);
      }
      key.SetInteger(name, value);
      return;
    }
    // Other forms such as hex: data are not read.
    Fail("unsupported value type");
  }

  std::string_view m_text;
  std::string_view m_rootName;
  const std::string& m_fileName;
  int m_line = 0;
};

// Each section is preceded by a blank line. Values keep their stored order.
void FormatSection(const Key& key, const std::string& path, std::string& out) {
  out += "\n[" + path + "]\n";
  for (const auto& value : key.Values()) {
    out += value.name.empty() ? std::string("@") : "\"" + Escape(value.name) + "\"";
    out += '=';
    if (const auto* text = std::get_if<std::string>(&value.data)) {
      out += "\"" + Escape(*text) + "\"\n";
    } else {
      char buffer[16];
      // "%08x" always prints exactly 8 lowercase digits (31 gives dword:0000001f), so the 16-byte
      // buffer fits "dword:" plus 8 digits plus NUL. ParseValue reads this form back.
      std::snprintf(buffer, sizeof buffer, "dword:%08x",
                    static_cast<unsigned>(std::get<std::uint32_t>(value.data)));
      out += buffer;
      out += '\n';
    }
  }
}

// Depth-first: each key's section comes before those of its sub-keys, in sub-key order, so parents
// appear before children in the text.
void FormatKey(const Key& key, const std::string& path, std::string& out) {
  FormatSection(key, path, out);
  for (const auto& sub : key.SubKeys()) FormatKey(*sub, path + "\\" + sub->Name(), out);
}

// A line break inside a name would split a line of the text form. Create checks this for new key
// names, and SetString and SetInteger check it for value names.
void CheckName(std::string_view name) {
  if (name.find('\n') != std::string_view::npos || name.find('\r') != std::string_view::npos)
    throw Error("A registry name cannot hold a line break");
}

}  // namespace

// The ASCII fast path applies only when both strings have equal length and no byte at or above
// 0x80. Anything else, including ASCII strings of different lengths, is decided by ICU full case
// folding, since folding can change length.
bool SameName(std::string_view a, std::string_view b) {
  bool ascii = true;
  if (a.size() == b.size()) {
    for (std::size_t i = 0; i < a.size() && ascii; ++i) {
      unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
      if (x >= 0x80 || y >= 0x80) {
        ascii = false;
        break;
      }
      if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
      if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
      if (x != y) return false;
    }
    if (ascii) return true;
  }
  const auto ua =
      icu::UnicodeString::fromUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())));
  const auto ub =
      icu::UnicodeString::fromUTF8(icu::StringPiece(b.data(), static_cast<int32_t>(b.size())));
  return ua.caseCompare(ub, U_FOLD_CASE_DEFAULT) == 0;
}

// A deep copy: every sub-key is cloned recursively, so the copy shares nothing with other.
Key::Key(const Key& other) : m_name(other.m_name), m_values(other.m_values) {
  m_subKeys.reserve(other.m_subKeys.size());
  for (const auto& sub : other.m_subKeys) m_subKeys.push_back(std::make_unique<Key>(*sub));
}

Key& Key::operator=(const Key& other) {
  // The full copy is built before *this is replaced. Assigning from one of this key's own
  // descendants therefore copies it before the old subtree is freed.
  if (this != &other) *this = Key(other);
  return *this;
}

// A linear scan that returns the first sub-key whose name matches case-insensitively.
Key* Key::Child(std::string_view name) const {
  for (const auto& sub : m_subKeys)
    if (SameName(sub->m_name, name)) return sub.get();
  return nullptr;
}

const Key* Key::Find(std::string_view path) const {
  const Key* key = this;
  for (auto part : SplitPath(path)) {
    key = key->Child(part);
    if (!key) return nullptr;
  }
  return key;
}

// Reuses the const lookup; the result is a descendant of this non-const key.
Key* Key::Find(std::string_view path) {
  return const_cast<Key*>(static_cast<const Key*>(this)->Find(path));
}

// Existing keys are matched case-insensitively and keep their stored spelling. Only names of new
// keys are checked. A throw partway through leaves the keys already added in place.
Key& Key::Create(std::string_view path) {
  Key* key = this;
  for (auto part : SplitPath(path)) {
    Key* child = key->Child(part);
    if (!child) {
      CheckName(part);
      key->m_subKeys.push_back(std::make_unique<Key>(std::string(part)));
      child = key->m_subKeys.back().get();
    }
    key = child;
  }
  return *key;
}

// An empty path returns false, so a key cannot delete itself. Erasing the unique_ptr frees the
// whole subtree.
bool Key::Delete(std::string_view path) {
  auto parts = SplitPath(path);
  if (parts.empty()) return false;
  const std::string_view last = parts.back();
  parts.pop_back();
  Key* parent = this;
  for (auto part : parts) {
    parent = parent->Child(part);
    if (!parent) return false;
  }
  auto& subs = parent->m_subKeys;
  for (auto it = subs.begin(); it != subs.end(); ++it) {
    if (SameName((*it)->m_name, last)) {
      subs.erase(it);
      return true;
    }
  }
  return false;
}

std::vector<std::string> Key::SubKeyNames() const {
  std::vector<std::string> names;
  names.reserve(m_subKeys.size());
  for (const auto& sub : m_subKeys) names.push_back(sub->m_name);
  return names;
}

// The first value with a matching name decides. If that value holds an integer, the result is
// empty, and later values are not searched.
std::optional<std::string> Key::GetString(std::string_view name) const {
  for (const auto& v : m_values)
    if (SameName(v.name, name)) {
      if (const auto* text = std::get_if<std::string>(&v.data)) return *text;
      return std::nullopt;
    }
  return std::nullopt;
}

std::optional<std::uint32_t> Key::GetInteger(std::string_view name) const {
  for (const auto& v : m_values)
    if (SameName(v.name, name)) {
      if (const auto* number = std::get_if<std::uint32_t>(&v.data)) return *number;
      return std::nullopt;
    }
  return std::nullopt;
}

// An existing value keeps its spelling and position but takes the new data, even if it held an
// integer before. A new name is appended at the end.
void Key::SetString(std::string_view name, std::string value) {
  CheckName(name);
  for (auto& v : m_values)
    if (SameName(v.name, name)) {
      v.data = std::move(value);
      return;
    }
  m_values.push_back({std::string(name), std::move(value)});
}

void Key::SetInteger(std::string_view name, std::uint32_t value) {
  CheckName(name);
  for (auto& v : m_values)
    if (SameName(v.name, name)) {
      v.data = value;
      return;
    }
  m_values.push_back({std::string(name), value});
}

bool Key::DeleteValue(std::string_view name) {
  for (auto it = m_values.begin(); it != m_values.end(); ++it)
    if (SameName(it->name, name)) {
      m_values.erase(it);
      return true;
    }
  return false;
}

// Every value other than kClassesRoot maps to HKEY_CURRENT_USER.
std::string_view HiveName(Hive hive) noexcept {
  return hive == Hive::kClassesRoot ? "HKEY_CLASSES_ROOT" : "HKEY_CURRENT_USER";
}

void SetRegistryFolder(std::string folder) {
  std::lock_guard lock(g_mutex);
  g_folder = WithSlash(std::move(folder));
}

// Precedence: the folder set by SetRegistryFolder, then $FLEXEL_REGISTRY, then
// $XDG_CONFIG_HOME/flexel/registry/, then $HOME/.config/flexel/registry/, then
// ./.config/flexel/registry/. The environment is read again on every call, outside the lock.
std::string RegistryFolder() {
  {
    std::lock_guard lock(g_mutex);
    if (!g_folder.empty()) return g_folder;
  }
  if (const char* env = std::getenv("FLEXEL_REGISTRY"); env && *env) return WithSlash(env);
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
    return WithSlash(xdg) + "flexel/registry/";
  const char* home = std::getenv("HOME");
  return WithSlash(home && *home ? home : ".") + ".config/flexel/registry/";
}

std::string HivePath(Hive hive) { return RegistryFolder() + std::string(HiveName(hive)) + ".reg"; }

Key ParseHive(std::string_view text, std::string_view rootName, const std::string& fileName) {
  return HiveParser(text, rootName, fileName).Parse();
}

std::string FormatHive(const Key& root, std::string_view rootName) {
  std::string out = "REGEDIT4\n";
  const std::string top(rootName);
  // The root's own section only when it holds values; every other key has its section, so
  // empty keys survive a round trip.
  if (!root.Values().empty()) FormatSection(root, top, out);
  for (const auto& sub : root.SubKeys()) FormatKey(*sub, top + "\\" + sub->Name(), out);
  return out;
}

namespace {

// One hive file, parsed once while it is unchanged.
std::shared_ptr<const Key> ReadHiveFile(const std::string& path, Hive hive) {
  // A cache hit needs both an entry and a fresh stat of the path that matches its stamp.
  struct stat st {};
  {
    std::lock_guard lock(g_mutex);
    auto it = g_cache.find(path);
    if (it != g_cache.end() && ::stat(path.c_str(), &st) == 0 &&
        SameStamp(it->second, st))
      return it->second.root;
  }
  // Read and parse happen outside the lock. The stat filled in by the read is the one recorded as
  // the stamp.
  const auto text = file::ReadFileWholeIfExists(path, kMaxHiveBytes, &st);
  // A missing file gives an empty root and is not cached, so every later call looks for the file
  // again.
  if (!text) return std::make_shared<const Key>(std::string(HiveName(hive)));
  auto root = std::make_shared<const Key>(ParseHive(*text, HiveName(hive), path));
  std::lock_guard lock(g_mutex);
  // Two threads may both parse the same file; the later one's entry replaces the earlier.
  g_cache[path] = {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim, root};
  return root;
}

// Keys and values of top laid over a copy of bottom.
void Overlay(Key& bottom, const Key& top) {
  for (const Value& value : top.Values()) {
    if (const auto* text = std::get_if<std::string>(&value.data)) {
      bottom.SetString(value.name, *text);
    } else {
      bottom.SetInteger(value.name, std::get<std::uint32_t>(value.data));
    }
  }
  for (const auto& sub : top.SubKeys()) Overlay(bottom.Create(sub->Name()), *sub);
}

std::string g_systemFolder;  // guarded by g_mutex

// dladdr on a function of this library finds the shared object it was loaded from. canonical
// resolves symlinks, so /usr/lib/flexel/libflexel_platform.so gives /usr/share/flexel/registry/.
// Any failure gives an empty string.
std::string InstalledSystemFolder() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&InstalledSystemFolder), &info) == 0 || !info.dli_fname)
    return {};
  std::error_code ec;
  const auto library = std::filesystem::canonical(info.dli_fname, ec);
  if (ec) return {};
  // Installed as <prefix>/lib/flexel/libflexel_platform.so; a build tree has no system registry.
  const auto folder = library.parent_path();
  if (folder.filename() != "flexel" || folder.parent_path().filename() != "lib") return {};
  return (folder.parent_path().parent_path() / "share" / "flexel" / "registry").string() + "/";
}

}  // namespace

void SetSystemRegistryFolder(std::string folder) {
  std::lock_guard lock(g_mutex);
  // An empty folder clears the setting, so the environment and the install location apply again.
  g_systemFolder = folder.empty() ? std::string() : WithSlash(std::move(folder));
}

std::string SystemRegistryFolder() {
  {
    std::lock_guard lock(g_mutex);
    if (!g_systemFolder.empty()) return g_systemFolder;
  }
  if (const char* env = std::getenv("FLEXEL_SYSTEM_REGISTRY"); env && *env)
    return WithSlash(env);
  // The install location is computed once per process.
  static const std::string installed = InstalledSystemFolder();
  return installed;
}

// When there is no system folder, or it is textually the same as the user's, only the user file is
// read.
std::shared_ptr<const Key> ReadHive(Hive hive) {
  const std::string user = HivePath(hive);
  const std::string systemFolder = SystemRegistryFolder();
  if (systemFolder.empty() || systemFolder == RegistryFolder()) return ReadHiveFile(user, hive);
  const auto system = ReadHiveFile(systemFolder + std::string(HiveName(hive)) + ".reg", hive);
  const auto own = ReadHiveFile(user, hive);
  // When one side is empty, the other side's cached tree is returned without copying.
  if (system->SubKeys().empty() && system->Values().empty()) return own;
  if (own->SubKeys().empty() && own->Values().empty()) return system;
  // Otherwise a new merged tree is built on every call: a copy of the system tree with the user's
  // tree laid over it. This tree is not cached.
  auto merged = std::make_shared<Key>(*system);
  Overlay(*merged, *own);
  return merged;
}

// Steps: create the folder, open path.lock, take an exclusive flock (retried on EINTR), parse the
// current file bypassing the cache, run edit, then write the whole file. If edit or the parse
// throws, nothing is written, and the lock goes when lockFd is destroyed.
void UpdateHive(Hive hive, const std::function<void(Key& root)>& edit) {
  const std::string folder = RegistryFolder();
  const std::string path = HivePath(hive);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) throw file::Failure("create the folder", folder, ec.message());
  const std::string lockPath = path + ".lock";
  file::FileDescriptor lockFd(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
  if (!lockFd.valid()) throw file::SystemFailure("open", lockPath, errno);
  while (::flock(lockFd.get(), LOCK_EX) != 0) {
    if (errno != EINTR) throw file::SystemFailure("lock", lockPath, errno);
  }
  // The lock is released when lockFd closes, after the new hive is in place.
  struct stat st {};
  const auto text = file::ReadFileWholeIfExists(path, kMaxHiveBytes, &st);
  Key root = text ? ParseHive(*text, HiveName(hive), path) : Key(std::string(HiveName(hive)));
  edit(root);
  file::WriteFileWhole(path, FormatHive(root, HiveName(hive)));
  std::lock_guard lock(g_mutex);
  // Drops the cached tree for this path, so the next read parses the new file.
  g_cache.erase(path);
}

}  // namespace flexel::registry
