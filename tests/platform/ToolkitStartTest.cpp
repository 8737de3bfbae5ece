// What the program sets for GTK before it starts, and takes back once GTK
// runs, so that the programs it starts see the user's own setting.
#include "platform/ToolkitStart.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

std::optional<std::string> GdkGl() {
  const char* value = std::getenv("GDK_GL");
  return value ? std::optional<std::string>(value) : std::nullopt;
}

TEST(ToolkitStart, SetsGlOffForGtkAndTakesItBackButLeavesTheUsersOwn) {
  const struct {
    std::optional<std::string> user;
    std::optional<std::string> forGtk;
  } cases[] = {{std::nullopt, "disable"}, {"always", "always"}, {"", ""}};
  for (const auto& c : cases) {
    if (c.user)
      setenv("GDK_GL", c.user->c_str(), 1);
    else
      unsetenv("GDK_GL");
    StartToolkitWithoutGl();
    EXPECT_EQ(GdkGl(), c.forGtk) << c.user.value_or("(unset)");
    LeaveGlToOtherPrograms();
    EXPECT_EQ(GdkGl(), c.user) << c.user.value_or("(unset)");
  }
}

}  // namespace
