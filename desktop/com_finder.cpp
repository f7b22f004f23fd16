/*
 * Lists automation classes whose names in the classes-root registry hive match a pattern, and
 * reports on each. The constructor keeps the matching subkey names; ClassId follows a name's clsid
 * key, and ServerPath and ClassDescription follow that id into the clsid tree. An index out of
 * range or any missing key yields an empty string, which passes down the chain. Report tries to
 * create each object and joins the names, outcomes and server paths.
 */
#include "desktop/com_finder.h"

#include <exception>
#include <regex>

#include "platform/automation/client.h"
#include "platform/registry/registry.h"

namespace flexel::desktop {

namespace {

const registry::Key* FindKey(const std::string& path) {
  try {
    // The hive is read again on each lookup, and any read failure counts as a missing key.
    return registry::ReadHive(registry::Hive::kClassesRoot)->Find(path);
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

TCOMFinder::TCOMFinder(const std::string& pattern) {
  try {
    // The match is case-insensitive and may hit anywhere in the name; an invalid pattern or an
    // unreadable hive ends in the catch, leaving no names.
    const std::regex expression(pattern, std::regex::icase | std::regex::ECMAScript);
    const auto root = registry::ReadHive(registry::Hive::kClassesRoot);
    for (const auto& key : root->SubKeys()) {
      if (std::regex_search(key->Name(), expression)) m_progids.push_back(key->Name());
    }
  } catch (const std::exception&) {
    m_progids.clear();
  }
}

std::string TCOMFinder::ProgID(int index) const {
  // An index below zero or at Count() or beyond gives an empty name rather than an error.
  return index >= 0 && index < Count() ? m_progids[static_cast<std::size_t>(index)] : std::string();
}

std::string TCOMFinder::ClassId(int index) const {
  const std::string progid = ProgID(index);
  if (progid.empty()) return {};
  const registry::Key* key = FindKey(progid + "/clsid");
  return key != nullptr ? key->DefaultValue() : std::string();
}

std::string TCOMFinder::ServerPath(int index) const {
  const std::string clsid = ClassId(index);
  if (clsid.empty()) return {};
  const registry::Key* server = FindKey("clsid/" + clsid + "/InprocServer32");
  if (server == nullptr) return {};
  std::string path = server->DefaultValue();
  if (const auto codeBase = server->GetString("CodeBase"); codeBase && !codeBase->empty()) {
    // The CodeBase value, when present and not empty, goes on a continuation line indented by two
    // tabs.
    path += "\r\n\t\t" + *codeBase;
  }
  return path;
}

std::string TCOMFinder::ClassDescription(int index) const {
  const std::string clsid = ClassId(index);
  if (clsid.empty()) return {};
  const registry::Key* key = FindKey("clsid/" + clsid);
  if (key == nullptr) return {};
  std::string text = key->DefaultValue();
  if (const registry::Key* version = key->Find("Version")) {
    text += ", version " + version->DefaultValue();
  }
  return text;
}

bool TCOMFinder::TryCreate(int index) const {
  const std::string progid = ProgID(index);
  if (progid.empty()) return false;
  try {
    // The object is released again at the end of the block; only whether creation threw decides
    // the result.
    const automation::Dispatch object(automation::CreateObject(progid));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::string TCOMFinder::Report() const {
  std::string report;
  for (int i = 0; i < Count(); ++i) {
    if (i > 0) report += "\r\n";
    // Each entry reads tab, name, "; ", "OK." or "Failure.", then the server path on the next
    // line, indented by two tabs.
    report += "\t" + ProgID(i) + "; " + (TryCreate(i) ? "OK." : "Failure.") + "\r\n\t\t" +
              ServerPath(i);
  }
  return report;
}

}  // namespace flexel::desktop
