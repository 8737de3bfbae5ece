// A fresh folder of its own for every benchmark run, in the system's
// temporary folder (TMPDIR when set), so that runs side by side never meet.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

// The new folder's path; empty when it could not be made.
inline std::string MakeBenchFolder(const char* stem) {
  std::error_code error;
  const std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) return std::string();
  std::string pattern = (base / (std::string(stem) + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) return std::string();
  return pattern;
}
