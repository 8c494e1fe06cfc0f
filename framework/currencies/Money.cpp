/*
 * Adds money of one currency and keeps a list of balances by currency. MoneyBag finds entries by a
 * linear search and works on the first match, leaving the uniting of equal currencies to AddSame.
 * A list given to its constructor is kept as it is, so repeated currencies are not merged.
 */
#include "framework/currencies/Money.h"

#include <algorithm>
#include <stdexcept>

namespace Orvane::Currencies {

Money Money::AddSame(const Money& other) const {
    if (Currency != other.Currency)
        throw std::runtime_error("Can't add " + other.Currency + " to " + Currency);
    return Money(Currency, Amount + other.Amount);
}

std::string Money::ToString() const { return Currency + ": " + Amount.ToString(); }

bool MoneyBag::Has(const std::string& currency) const {
    return std::any_of(moneyList_.begin(), moneyList_.end(), [&](const Money& m) { return m.Currency == currency; });
}

bool MoneyBag::Has(const std::string& currency, ::Orvane::Currencies::Amount amount) const {
    auto it = std::find_if(moneyList_.begin(), moneyList_.end(), [&](const Money& m) { return m.Currency == currency; });
    // A currency that is not in the bag fails even for an amount of zero.
    return it != moneyList_.end() && it->Amount >= amount;
}

// AddSame can't throw here, since the entry was found by the same currency.
void MoneyBag::Add(const Money& money) {
    auto it = std::find_if(moneyList_.begin(), moneyList_.end(),
                           [&](const Money& m) { return m.Currency == money.Currency; });
    if (it == moneyList_.end())
        moneyList_.push_back(money);
    else
        *it = it->AddSame(money);
}

std::vector<std::string> CurrenciesProvider::LoadCurrencies() {
    return {Currencies::Coin, Currencies::Life, Currencies::Survival};
}

}  // namespace Orvane::Currencies
