/*
 * Pins down the exact text that each number format gives. One helper runs a format over a table of
 * values and expected texts, so a test is little more than its table. The values sit at edges:
 * where rounding tips over, where the next Korean unit takes over (만 is 10^4, 억 10^8, 조 10^12),
 * and where float ends.
 */
#include "ui/formats.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace torimel {
namespace {

void expectTexts(std::string (*format)(float), std::initializer_list<std::pair<float, const char*>> cases) {
  // Names the value, because a failure is reported at this line whichever row caused it.
  for (const auto& [value, text] : cases) EXPECT_EQ(format(value), text) << "for " << value;
}

TEST(Formats, AmountsShowTheirTwoHighestUnits) {
  // The unit is chosen before rounding: 9999.5 rounds to 10000 yet gets no 만. Halves go to the
  // even number in 2.5 and 3.5. Seven significant digits survive, so 12345678 reads 1234만5680.
  expectTexts(changefloat, {{0, "0"},
                            {0.5f, "0"},
                            {2.5f, "2"},
                            {3.5f, "4"},
                            {-0.3f, "0"},
                            {-12345, "-12345"},
                            {9999.4f, "9999"},
                            {9999.5f, "10000"},
                            {10000, "1만0000"},
                            {10000.5f, "1만0001"},
                            {12345678.f, "1234만5680"},
                            {12345665.f, "1234만5670"},
                            {1.05e8f, "1억0500만"},
                            {123456789.f, "1억2346만"},
                            {1e12f, "1조0000억"},
                            {2.5e17f, "25경0000조"},
                            {1.5e20f, "1해5000경"},
                            {1e24f, "1자0000해"},
                            {9.87e31f, "9870양0000자"},
                            {1e32f, "1구0000양"},
                            {1.0001e36f, "1간0001구"},
                            {FLT_MAX, "340간2823구"}});
}

TEST(Formats, ShortAmountsShowThousandsOnlyUnderTenUnits) {
  // Thousands are rounded and can carry: 19990 becomes 2만0천, and 99999 keeps its 0천 because it was
  // under ten 만 before rounding.
  expectTexts(changefloat2, {{9998.5f, "9998"},
                             {10500, "1만"},
                             {15000, "1만5천"},
                             {19990, "2만0천"},
                             {99999, "10만0천"},
                             {1e5f, "10만"},
                             {1e8f, "1억"},
                             {123456789.f, "1억2천만"},
                             {1.99e8f, "2억0천만"},
                             {1.28e11f, "1280억"},
                             {2e12f, "2조"},
                             {2.5e12f, "2조5천억"},
                             {1.5e36f, "1간5천구"},
                             {FLT_MAX, "340간"}});
}

TEST(Formats, PercentagesLoseDecimalsAsTheyGrow) {
  // The value is a share, so 1 is 100%. Splitting starts at 10000% and goes no higher than 억: 1e12
  // is 10^14 percent, hence 1000000억.
  expectTexts(changeper, {{0, "0.0%"},
                          {1e-5f, "0.0%"},
                          {1e-4f, "0.01%"},
                          {0.005f, "0.5%"},
                          {0.01f, "1%"},
                          {1, "100%"},
                          {1.2345f, "123.45%"},
                          {12.345f, "1235%"},
                          {150, "1만5000%"},
                          {1234500, "1억2345만%"},
                          {1e12f, "1000000억0000만%"},
                          {-0.25f, "-25.0%"},
                          {-1e-6f, "0.0%"}});
  expectTexts(
      changeper2,
      {{0, "0.0%"}, {1e-5f, "0.001%"}, {0.012345f, "1.2345%"}, {0.12345f, "12.35%"}, {150, "15000%"}});
}

TEST(Formats, DurationsAreCutDownAndSaturate) {
  // Fractions are cut, not rounded. For 1e10 the hours stop at 596523, the whole hours in
  // 2147483647 seconds, while the 46 minutes come from the 2800 seconds that 1e10 itself leaves
  // past its last full hour.
  expectTexts(changetime, {{-75, "-75초"},
                           {0.9f, "0초"},
                           {59.9f, "59초"},
                           {60, "1분 0초"},
                           {3599.9f, "59분 59초"},
                           {3600, "1시간 0분"},
                           {3725, "1시간 2분"},
                           {86400, "24시간 0분"},
                           {1e10f, "596523시간 46분"}});
}

TEST(Formats, PlainTextKeepsSevenDigits) {
  // Apart from zero, plain notation holds from 0.0001 to just under 10^7; beyond either end an
  // exponent appears.
  expectTexts(floatText, {{-0.f, "0"},
                          {37, "37"},
                          {-3.5f, "-3.5"},
                          {0.1f, "0.1"},
                          {1e-4f, "0.0001"},
                          {2e-5f, "2E-05"},
                          {1234566.5f, "1234567"},
                          {9999999, "9999999"},
                          {1e7f, "1E+07"},
                          {12345678.f, "1.234568E+07"},
                          {FLT_TRUE_MIN, "1.401298E-45"}});
}

TEST(Formats, EveryFormatNamesWhatIsNotFinite) {
  for (const auto format : {changefloat, changefloat2, changeper, changeper2, changetime, floatText}) {
    expectTexts(format, {{INFINITY, "Infinity"}, {-INFINITY, "-Infinity"}, {NAN, "NaN"}});
  }
}

}  // namespace
}  // namespace torimel
