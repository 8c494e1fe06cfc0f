#pragma once
#include <string>
#include <utility>
#include <vector>

#include "framework/currencies/Amount.h"

namespace Orvane::Currencies {

class IHasAmount {
public:
    virtual ~IHasAmount() = default;
    virtual ::Orvane::Currencies::Amount GetAmount() const = 0;
};

// An amount of one currency.
struct Money final : IHasAmount {
    ::Orvane::Currencies::Amount Amount;
    std::string Currency;

    Money() = default;
    Money(std::string currency, ::Orvane::Currencies::Amount amount) : Amount(amount), Currency(std::move(currency)) {}

    ::Orvane::Currencies::Amount GetAmount() const override { return Amount; }
    // The sum with money of the same currency; another currency throws std::runtime_error.
    Money AddSame(const Money& other) const;
    // "Coin: 1.50k".
    std::string ToString() const;

    friend bool operator==(const Money& a, const Money& b) { return a.Currency == b.Currency && a.Amount == b.Amount; }
};

inline Money Of(Amount amount, std::string currency) { return Money(std::move(currency), amount); }

// Money per currency, built from a list. Nothing in the game makes one.
class MoneyBag {
public:
    MoneyBag() = default;
    explicit MoneyBag(std::vector<Money> money) : moneyList_(std::move(money)) {}

    bool Has(const std::string& currency) const;
    // The first entry of that currency holds at least amount.
    bool Has(const std::string& currency, ::Orvane::Currencies::Amount amount) const;
    // Adds to the first entry of the same currency, or appends.
    void Add(const Money& money);
    const std::vector<Money>& Content() const { return moneyList_; }

private:
    std::vector<Money> moneyList_;
};

// The currency ids the game uses.
struct Currencies {
    static constexpr const char* Coin = "Coin";
    static constexpr const char* Life = "Life";
    static constexpr const char* Survival = "Survival";
};

// The fixed currency list ("Coin", "Life", "Survival").
class CurrenciesProvider {
public:
    static std::vector<std::string> LoadCurrencies();
};

}  // namespace Orvane::Currencies
