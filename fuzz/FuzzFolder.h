// A fresh folder of the run's own in the system's temporary folder (TMPDIR
// when set), for the fuzz targets whose readers go by a file's name, so that
// fuzzers side by side never meet; gone at exit. Empty when none can be made.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Made once per process: `name` begins the folder's name.
inline const std::string& FuzzFolder(const char* name) {
  static const std::string made = [name] {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) return std::string();
    static std::string folder;
    folder = (base / (std::string(name) + "-XXXXXX")).string();
    if (!::mkdtemp(folder.data())) return std::string();
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    });
    return folder;
  }();
  return made;
}
