// The texts of amounts, percentages and durations. All are pure functions that keep seven significant
// digits at most, and give "Infinity", "-Infinity" or "NaN" for a value that is not finite.
#pragma once

#include <string>

namespace torimel {

// An amount in its two highest myriad units: 123456789 is "1억2346만".
std::string changefloat(float haveGold);

// A short amount in one unit, with a digit of thousands while it is under ten units: "1억5천만", "128억".
std::string changefloat2(float haveGold);

// A fraction as a percentage with up to two decimals: 1.2345 is "123.45%" and 150 is "1만5000%".
std::string changeper(float haveGold);

// A fraction as a percentage with up to four decimals below 10%: 0.012345 is "1.2345%".
std::string changeper2(float haveGold);

// Seconds in their two highest units: 3725 is "1시간 2분".
std::string changetime(float haveGold);

// A float with no unit words: "12", "3.5", and from 10^7 or below 10^-4 "1.234568E+07", "2E-05".
std::string floatText(float value);

}  // namespace torimel
