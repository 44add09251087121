#pragma once
// Prices and the wallet check of the two hints of a normal level.
#include <string>

namespace Hints {

inline constexpr int kLetterPrice = 45;  // one letter of the first unsolved row
inline constexpr int kCountPrice = 120;  // the letter counts on the keys, once a level
inline constexpr const char* kNotEnoughCoins = "تعداد سکه هاي شما کافي نيست";

// Takes price coins from the wallet when it holds them: true when paid. The balance is read
// and written in the one call, so a hint is never given on coins that are not there and the
// balance never drops below 0. No wallet: nothing is paid.
bool Pay(int price);

}  // namespace Hints
