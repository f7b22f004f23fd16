// flexel regsvr: registers an engine plug-in under HKEY_CLASSES_ROOT of the registry folder, so
// programs can create its Languages by ProgID, or removes that registration.

#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "cli/cli.h"
#include "platform/automation/client.h"
#include "platform/core/error.h"
#include "platform/registry/registry.h"

namespace flexel::cli {

namespace {

// -u picks the unregister call. --registry and --system each name a target folder, and RunRegsvr
// refuses them together.
constexpr OptionSpec kRegsvrOptions[] = {
    {"-u", "", "remove the registration instead"},
    {"--registry", "DIR", "the registry folder to write"},
    {"--system", "", "write the system's registry of this installation (as root)"},
};

constexpr std::string_view kRegsvrHelp =
    R"(Loads LIBRARY and calls its DllRegisterServer, which writes the class of its
Languages object and its ProgID (Lexoro5xml.Languages, Lexoro5vlx.Languages)
into HKEY_CLASSES_ROOT; with -u it calls DllUnregisterServer, which removes
them again. The registry folder is DIR, else $FLEXEL_REGISTRY, else
$XDG_CONFIG_HOME/flexel/registry/.

With --system it writes the system's registry instead: the folder every
account reads below its own (<prefix>/share/flexel/registry/ of the
installation, or $FLEXEL_SYSTEM_REGISTRY). Installation does this; it needs
the rights to write that folder (root, for a system-wide installation).

examples:
  flexel regsvr build/lib/lexoro5xml.so
  flexel regsvr -u --registry /tmp/registry build/lib/lexoro5vlx.so
)";

// Sets the registry folder first, from --registry or from --system after a write check, and only
// then loads LIBRARY. That way RegisterServer writes into the chosen folder.
int RunRegsvr(const Arguments& args, Context& context) {
  if (args.Positionals().size() != 1) throw UsageError("expected one LIBRARY");
  if (const auto folder = args.Value("--registry")) {
    // An empty DIR is refused here instead of being handed to SetRegistryFolder.
    if (folder->empty()) throw UsageError("option '--registry' needs a folder");
    registry::SetRegistryFolder(*folder);
  }
  if (args.Has("--system")) {
    // --registry has already been applied at this point. The throw still comes before any library
    // is loaded, so nothing is registered.
    if (args.Has("--registry")) throw UsageError("--system and --registry name two folders");
    // An empty result is treated as no known system folder. The message offers
    // FLEXEL_SYSTEM_REGISTRY as the way to name one.
    const std::string system = registry::SystemRegistryFolder();
    if (system.empty()) {
      throw FileError(
          "this flexel is not installed, so there is no system registry (set "
          "FLEXEL_SYSTEM_REGISTRY to name one)");
    }
    // The nearest folder that exists decides whether the registry can be made there.
    std::filesystem::path existing = system;
    while (!existing.empty() && !std::filesystem::exists(existing)) existing = existing.parent_path();
    // access() checks with the real user and group ids, so a run under sudo is checked as root. If
    // no ancestor exists, the loop ends at an empty path and this check fails too.
    if (::access(existing.c_str(), W_OK) != 0) {
      throw FileError("cannot write the system registry " + system +
                      ": permission denied (run as root: sudo flexel regsvr --system ...)");
    }
    // The system folder is applied only after the write check has passed.
    registry::SetRegistryFolder(system);
  }
  const bool unregister = args.Has("-u");
  const std::string& library = args.Positionals().front();
  // The success line below is reached only when RegisterServer returns.
  automation::RegisterServer(library, unregister);
  // The message ends with the classes-root hive path, so the user sees where the keys were written
  // or removed.
  context.out << (unregister ? "DllUnregisterServer" : "DllRegisterServer") << " in " << library
              << " succeeded (" << registry::HivePath(registry::Hive::kClassesRoot) << ")\n";
  return kExitOk;
}

}  // namespace

const Command& RegsvrCommand() {
  static const Command command{"regsvr",
                               "[-u] [--registry DIR | --system] LIBRARY",
                               "Register an engine plug-in, or remove its registration",
                               kRegsvrHelp,
                               kRegsvrOptions,
                               &RunRegsvr};
  return command;
}

}  // namespace flexel::cli
