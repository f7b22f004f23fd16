#pragma once
// What the fuzz targets share: a private temporary folder per process, inputs written to it
// whole, and the one kind of failure a reader may report.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/error.h"

namespace flexel::fuzz {

// Removed again when the fuzzer exits.
inline const std::filesystem::path& TempFolder() {
  struct Folder {
    Folder()
        : path(std::filesystem::temp_directory_path() /
               ("flexel_fuzz_" + std::to_string(::getpid()))) {
      std::filesystem::create_directories(path);
    }
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
  };
  static const Folder folder;
  return folder.path;
}

inline std::string WriteInput(const std::string& name, std::string_view bytes) {
  const std::string path = (TempFolder() / name).string();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Runs one piece of a request; a refusal (flexel::Error) ends that piece alone, as it does for a
// client of the object model. Any other exception escapes and is a finding.
template <typename F>
void Guarded(F&& f) {
  try {
    f();
  } catch (const Error&) {
  }
}

}  // namespace flexel::fuzz
