/*
 * Converts between clock times and the one-member date object that stands for them in the JSON
 * tree. IsDateTime defines that shape, and GetDateTime relies on it before it reads the count.
 */
#include "platform/json/Json.h"

#include <stdexcept>

namespace Engine::Json {

Tree MakeDateTime(std::chrono::system_clock::time_point utc) {
    // Floor rounds towards the past on both sides of the epoch: 1.5 ms before it becomes -2, where
    // a plain cast would give -1.
    const auto ms = std::chrono::floor<std::chrono::milliseconds>(utc).time_since_epoch().count();
    Tree value = Tree::object();
    value[DateKey] = static_cast<std::int64_t>(ms);
    return value;
}

bool IsDateTime(const Tree& value) {
    if (!value.is_object() || value.size() != 1) return false;
    const auto it = value.find(DateKey);
    // This holds for signed and unsigned integers alike, so GetDateTime has to handle both.
    return it != value.end() && it->is_number_integer();
}

std::chrono::system_clock::time_point GetDateTime(const Tree& value) {
    if (!IsDateTime(value)) {
        throw std::invalid_argument("JSON value is not a date and time: " + value.dump());
    }
    using std::chrono::milliseconds;
    using Clock = std::chrono::system_clock;
    // The clock counts finer than milliseconds: a count past these would overflow.
    constexpr std::int64_t earliest = std::chrono::ceil<milliseconds>(Clock::duration::min()).count();
    // With a nanosecond clock this is 9223372036854 ms.
    constexpr std::int64_t latest = std::chrono::floor<milliseconds>(Clock::duration::max()).count();
    const Tree& count = value.at(DateKey);
    // An unsigned count is compared as unsigned, since a huge one read as int64 would turn
    // negative and could pass for an early date.
    const bool inRange = count.is_number_unsigned() ? count.get<std::uint64_t>() <= static_cast<std::uint64_t>(latest)
                                                    : count.get<std::int64_t>() >= earliest && count.get<std::int64_t>() <= latest;
    if (!inRange) throw std::out_of_range("Date and time outside the clock's range: " + count.dump() + " ms");
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(milliseconds(count.get<std::int64_t>())));
}

}  // namespace Engine::Json
