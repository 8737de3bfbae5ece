// The allocator's setting the launcher adds for the program, and takes back
// out of the program's environment once it runs, so that the programs it
// starts see the user's own setting.
#include "platform/HugePages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

std::optional<std::string> Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

void SetEnv(const char* name, const std::optional<std::string>& value) {
  if (value)
    setenv(name, value->c_str(), 1);
  else
    unsetenv(name);
}

TEST(HugePages, TheLauncherAddsItsSettingAndTheProgramTakesItBack) {
  const struct {
    std::optional<std::string> user;
    std::optional<std::string> forTheProgram;
  } cases[] = {
      {std::nullopt, "glibc.malloc.hugetlb=1"},
      {"glibc.malloc.check=0", "glibc.malloc.check=0:glibc.malloc.hugetlb=1"},
      {"glibc.malloc.hugetlb=0", "glibc.malloc.hugetlb=0"},  // the user's own choice
  };
  for (const auto& c : cases) {
    const std::string name = c.user.value_or("(unset)");
    SetEnv("GLIBC_TUNABLES", c.user);
    EXPECT_EQ(AskForHugePagesAtStart(), c.user != c.forTheProgram) << name;
    EXPECT_EQ(Env("GLIBC_TUNABLES"), c.forTheProgram) << name;
    LeaveTunablesToOtherPrograms();
    EXPECT_EQ(Env("GLIBC_TUNABLES"), c.user) << name;
    EXPECT_EQ(Env("ZANDORIA_ADDED_HUGE_PAGES"), std::nullopt) << name;
  }
  // Started without the launcher: the user's setting is left alone, even
  // when it ends as the launcher's would.
  SetEnv("GLIBC_TUNABLES", std::string("glibc.malloc.check=0:glibc.malloc.hugetlb=1"));
  LeaveTunablesToOtherPrograms();
  EXPECT_EQ(Env("GLIBC_TUNABLES"), "glibc.malloc.check=0:glibc.malloc.hugetlb=1");
}

}  // namespace
