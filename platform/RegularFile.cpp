#include "platform/RegularFile.h"

#include <sys/stat.h>

bool IsRegularFile(const wxString& path) {
  struct stat info;
  return !path.empty() && ::stat(path.fn_str(), &info) == 0 && S_ISREG(info.st_mode);
}
