#include "platform/RecentFiles.h"

#include <wx/filename.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// How long a name is watched for: GTK lists it as soon as its look at the
// file is done, which takes far less.
constexpr gint64 kWatchMicroseconds = 10 * G_USEC_PER_SEC;

struct Watched {
  std::string path;
  std::string uri;
  gint64 until;
};

std::vector<Watched>& WatchedNames() {
  static std::vector<Watched> names;
  return names;
}

// True when there is nothing more to do for the name.
bool Forget(GtkRecentManager* recent, const Watched& name) {
  if (g_file_test(name.path.c_str(), G_FILE_TEST_EXISTS)) return true;
  if (!gtk_recent_manager_has_item(recent, name.uri.c_str())) return false;
  gtk_recent_manager_remove_item(recent, name.uri.c_str(), nullptr);
  return true;
}

void OnRecentChanged(GtkRecentManager* recent, gpointer) {
  std::vector<Watched>& names = WatchedNames();
  const gint64 now = g_get_monotonic_time();
  names.erase(
      std::remove_if(names.begin(), names.end(),
                     [&](const Watched& name) { return Forget(recent, name) || now > name.until; }),
      names.end());
}

}  // namespace

void ForgetRecentFileUnlessItExists(const wxString& path) {
  const wxCharBuffer bytes = wxFileName(path).GetAbsolutePath().fn_str();
  if (!bytes.data() || !*bytes.data()) return;
  gchar* uri = g_filename_to_uri(bytes.data(), nullptr, nullptr);
  if (!uri) return;
  const Watched name{bytes.data(), uri, g_get_monotonic_time() + kWatchMicroseconds};
  g_free(uri);
  GtkRecentManager* recent = gtk_recent_manager_get_default();
  if (Forget(recent, name)) return;
  static bool watching = false;
  if (!watching) g_signal_connect(recent, "changed", G_CALLBACK(OnRecentChanged), nullptr);
  watching = true;
  WatchedNames().push_back(name);
}
