#include "platform/UserLocale.h"

#include <clocale>

void FollowTheUsersLocale() {
  // A locale the system does not have leaves the C locale as it was.
  if (!std::setlocale(LC_ALL, "")) return;
  std::setlocale(LC_NUMERIC, "C");
}
