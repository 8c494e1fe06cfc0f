#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/settings/Settings.h"

namespace Veltro::Granulo {

// A goal colour; any value but None is the sand colour id the goal counts.
enum class GoalColorType { None = 0, Red1 = 1, Green2 = 2, Blue3 = 3, Yellow4 = 4 };

// Description of a level goal, as authored in the level data.
class GoalData {
public:
    virtual ~GoalData() = default;
    // The name of the kind in level files.
    virtual std::string_view Kind() const = 0;
    virtual std::unique_ptr<GoalData> Clone() const = 0;
};

template <class Self>
class GoalDataOf : public GoalData {
public:
    std::unique_ptr<GoalData> Clone() const override {
        return std::make_unique<Self>(static_cast<const Self&>(*this));
    }
};

class LinesGoalData final : public GoalDataOf<LinesGoalData> {
public:
    static constexpr std::string_view KindName = "Lines";
    std::string_view Kind() const override { return KindName; }

    int linesAmount = 5;
    GoalColorType goalColorType = GoalColorType::None;

    template <class V>
    void Visit(V& v) {
        v("linesAmount", linesAmount);
        v("goalColorType", goalColorType);
    }
};

class SandGrainsGoalData final : public GoalDataOf<SandGrainsGoalData> {
public:
    static constexpr std::string_view KindName = "SandGrains";
    std::string_view Kind() const override { return KindName; }

    int sandGrainsAmount = 5;
    GoalColorType goalColorType = GoalColorType::None;

    template <class V>
    void Visit(V& v) {
        v("sandGrainsAmount", sandGrainsAmount);
        v("goalColorType", goalColorType);
    }
};

class ScoreGoalData final : public GoalDataOf<ScoreGoalData> {
public:
    static constexpr std::string_view KindName = "Score";
    std::string_view Kind() const override { return KindName; }

    int scorePointsAmount = 5;

    template <class V>
    void Visit(V& v) {
        v("scorePointsAmount", scorePointsAmount);
    }
};

// A level's goal description held by value: copies are deep. In level files it is an
// object whose "type" names the kind ("Lines", "SandGrains", "Score"), beside the kind's fields.
class GoalDataValue {
public:
    GoalDataValue() = default;
    explicit GoalDataValue(std::unique_ptr<GoalData> data) : data_(std::move(data)) {}
    GoalDataValue(const GoalDataValue& other) : data_(other.data_ ? other.data_->Clone() : nullptr) {}
    GoalDataValue& operator=(const GoalDataValue& other) {
        if (this != &other) data_ = other.data_ ? other.data_->Clone() : nullptr;
        return *this;
    }
    GoalDataValue(GoalDataValue&&) noexcept = default;
    GoalDataValue& operator=(GoalDataValue&&) noexcept = default;

    template <class T, class... A>
    static GoalDataValue Make(A&&... args) {
        auto data = std::make_unique<T>(std::forward<A>(args)...);
        return GoalDataValue(std::move(data));
    }

    // Null when the level has no goal.
    GoalData* Get() const { return data_.get(); }
    explicit operator bool() const { return static_cast<bool>(data_); }

    template <class V>
    void Visit(V& v) {
        std::string type(data_ ? data_->Kind() : std::string_view{});
        v("type", type);
        if (!data_ || data_->Kind() != type) data_ = MakeKind(type);
        if (auto* lines = dynamic_cast<LinesGoalData*>(data_.get())) lines->Visit(v);
        if (auto* grains = dynamic_cast<SandGrainsGoalData*>(data_.get())) grains->Visit(v);
        if (auto* score = dynamic_cast<ScoreGoalData*>(data_.get())) score->Visit(v);
    }

private:
    // Null for an empty kind; throws Engine::SettingsError for an unknown one.
    static std::unique_ptr<GoalData> MakeKind(std::string_view kind);

    std::unique_ptr<GoalData> data_;
};

}  // namespace Veltro::Granulo

template <>
struct Engine::EnumNames<Veltro::Granulo::GoalColorType> {
    using T = Veltro::Granulo::GoalColorType;
    static constexpr std::array<std::pair<T, std::string_view>, 5> values{{{T::None, "None"},
                                                                           {T::Red1, "Red1"},
                                                                           {T::Green2, "Green2"},
                                                                           {T::Blue3, "Blue3"},
                                                                           {T::Yellow4, "Yellow4"}}};
};
