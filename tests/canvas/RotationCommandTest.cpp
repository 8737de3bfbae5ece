// The number of degrees the turn commands read from the rotation choice.
#include "objects/RotationChoice.h"

#include <gtest/gtest.h>

namespace {

// Each of the first three choices is a turn followed by the degree sign, encoded as UTF-8.
TEST(RotationChoiceTest, OffersTheThreeTurnsWithTheDegreeSign) {
  const auto choices = RotationChoices();
  EXPECT_EQ(choices[0], wxString::FromUTF8("90\xC2\xB0"));
  EXPECT_EQ(choices[1], wxString::FromUTF8("180\xC2\xB0"));
  EXPECT_EQ(choices[2], wxString::FromUTF8("270\xC2\xB0"));
}

struct DegreesCase {
  const wchar_t* text;
  double degrees;
};

class RotationDegreesTest : public testing::TestWithParam<DegreesCase> {};

TEST_P(RotationDegreesTest, ReadsTheLeadingNumber) {
  EXPECT_DOUBLE_EQ(RotationDegrees(GetParam().text), GetParam().degrees);
}

// A leading sign or leading spaces are accepted, a decimal part is read, and anything after the
// number is ignored. Text that does not start with a number gives 0, including a leading degree
// sign, letters, empty text, or a lone sign or point.
INSTANTIATE_TEST_SUITE_P(
    Cases, RotationDegreesTest,
    testing::Values(DegreesCase{L"90\u00B0", 90.0}, DegreesCase{L"180\u00B0", 180.0},
                    DegreesCase{L"270\u00B0", 270.0}, DegreesCase{L"90", 90.0},
                    DegreesCase{L"-90\u00B0", -90.0}, DegreesCase{L"+45", 45.0},
                    DegreesCase{L"  180\u00B0", 180.0}, DegreesCase{L"12.5\u00B0", 12.5},
                    DegreesCase{L"\u00B090", 0.0}, DegreesCase{L"abc", 0.0}, DegreesCase{L"", 0.0},
                    DegreesCase{L"-", 0.0}, DegreesCase{L".", 0.0}));

}  // namespace
