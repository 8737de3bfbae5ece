// What the program sets for GTK before it starts, and the environment the
// programs it starts get instead: the user's own, as it was before.
#include "platform/ToolkitStart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

std::optional<std::string> GdkGl() {
  const char* value = std::getenv("GDK_GL");
  return value ? std::optional<std::string>(value) : std::nullopt;
}

bool Has(const std::vector<std::string>& entries, const std::string& entry) {
  return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

// Each case in a process of its own: the user's environment is taken once.
TEST(ToolkitStart, SetsGlOffForGtkButGivesOtherProgramsTheUsersEnvironment) {
  const struct {
    std::optional<std::string> user;
    std::optional<std::string> forGtk;
  } cases[] = {{std::nullopt, "disable"}, {"always", "always"}, {"", ""}};
  for (const auto& c : cases) {
    EXPECT_EXIT(
        {
          if (c.user)
            setenv("GDK_GL", c.user->c_str(), 1);
          else
            unsetenv("GDK_GL");
          setenv("DESKTOP_STARTUP_ID", "zd-start-1", 1);
          setenv("ZD_USERS_OWN", "kept", 1);
          StartToolkitWithoutGl();
          const std::vector<std::string>& users = UsersEnvironment();
          const bool right = GdkGl() == c.forGtk && Has(users, "ZD_USERS_OWN=kept") &&
                             Has(users, "GDK_GL=" + c.user.value_or("")) == c.user.has_value() &&
                             !Has(users, "DESKTOP_STARTUP_ID=zd-start-1");
          std::fputs(right ? "" : "GDK_GL or the user's environment is not as it should be",
                     stderr);
          std::fflush(stderr);
          std::_Exit(right ? 0 : 1);
        },
        testing::ExitedWithCode(0), "")
        << c.user.value_or("(unset)");
  }
}

}  // namespace
