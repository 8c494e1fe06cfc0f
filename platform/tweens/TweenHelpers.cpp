/*
 * Builds ready-made tweens from getters and setters. The simple ones forward to Tween::To, while
 * punches and paths bring their own plugins. A plugin reads the start value in Startup and turns a
 * loop position into a value for the setter in Apply, so Startup has to run first. Both plugins
 * work from tables: the punch fills its swings in the constructor, and the path measures its
 * samples at each start.
 */
#include "platform/tweens/TweenHelpers.h"

#include <algorithm>
#include <cmath>

#include "platform/tweens/ValuePlugin.h"

namespace Engine::Tweens {
namespace {

// Swings are stored as offsets from the start value, which Apply adds, so the table stays valid
// when a restart captures another start.
class PunchPlugin final : public Detail::TweenPlugin {
public:
    PunchPlugin(Vector3Getter getter, Vector3Setter setter, Vector3 punch, float duration, int vibrato, float elasticity)
        : getter_(std::move(getter)), setter_(std::move(setter)) {
        // Vibrato 10 over 0.5 seconds gives 5 swings. At least 2 are needed because the decay
        // divides by swings - 1.
        const int swings = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
        elasticity = std::clamp(elasticity, 0.0f, 1.0f);
        float weightSum = 0.0f;
        // Swing i lasts (i + 1) / weightSum of the whole. For 5 swings the sum is 15 and they end
        // at 1/15, 3/15, 6/15, 10/15 and 1.
        for (int i = 0; i < swings; ++i) weightSum += static_cast<float>(i + 1);
        float at = 0.0f;
        for (int i = 0; i < swings; ++i) {
            // Later swings are smaller and slower, like a spring settling.
            const float decay = 1.0f - static_cast<float>(i) / static_cast<float>(swings - 1);
            // Even swings go towards the punch, odd ones to the other side, scaled by elasticity.
            // Five swings of a punch of 1 with elasticity 0.5 reach 1, -0.375, 0.5, -0.125 and 0.
            // Elasticity 0 makes the odd swings stop at the start.
            Vector3 offset = i % 2 == 0 ? punch * decay : punch * (-decay * elasticity);
            if (i == swings - 1) offset = Vector3::zero();
            at += static_cast<float>(i + 1) / weightSum;
            offsets_.push_back(offset);
            // The last end is set to exactly 1 so that rounding in the running sum can not shift
            // it.
            ends_.push_back(i == swings - 1 ? 1.0f : at);
        }
    }
    void Startup(bool) override { start_ = getter_(); }
    // The ease shapes each swing by itself, not the punch as a whole. With the 5 swings above, f =
    // 0.3 falls in the third, from 0.2 to 0.4, and is halfway through it.
    void Apply(float position, float duration, EaseType ease, int) override {
        // A zero duration goes straight to the end, which is the start value.
        const float f = duration > 0.0f ? std::clamp(position / duration, 0.0f, 1.0f) : 1.0f;
        std::size_t i = 0;
        while (i + 1 < ends_.size() && f > ends_[i]) ++i;
        const float begin = i == 0 ? 0.0f : ends_[i - 1];
        const Vector3 from = i == 0 ? Vector3::zero() : offsets_[i - 1];
        const float span = ends_[i] - begin;
        const float t = span > 0.0f ? Ease::Evaluate(ease, (f - begin) / span) : 1.0f;
        setter_(start_ + Vector3::Lerp(from, offsets_[i], t));
    }

private:
    Vector3Getter getter_;
    Vector3Setter setter_;
    Vector3 start_;
    std::vector<Vector3> offsets_;
    std::vector<float> ends_;  // fraction of the duration where each swing ends
};

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only bend the curve between. Segments that follow
// each other therefore meet at their shared point.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

// Turns the path into straight pieces with a running length for each sample, so that progress can
// be measured as distance and not as segments.
class PathPlugin final : public Detail::TweenPlugin {
public:
    PathPlugin(Vector3Getter getter, Vector3Setter setter, std::vector<Vector3> points, PathType type, int subdivisions)
        : getter_(std::move(getter)), setter_(std::move(setter)), points_(std::move(points)), type_(type),
          subdivisions_(std::max(1, subdivisions)) {}

    void Startup(bool) override {
        // The current value becomes the first point, so the samples have to be rebuilt at every
        // start.
        std::vector<Vector3> control{getter_()};
        control.insert(control.end(), points_.begin(), points_.end());
        samples_.clear();
        samples_.push_back(control[0]);
        const int n = static_cast<int>(control.size());
        for (int i = 0; i + 1 < n; ++i) {
            if (type_ == PathType::Linear) {
                samples_.push_back(control[i + 1]);
                continue;
            }
            // The first and last segments lack an outer neighbour and use their own end point
            // twice.
            const Vector3 p0 = control[std::max(0, i - 1)], p3 = control[std::min(n - 1, i + 2)];
            // Starts at 1 because the segment's first point is already the last sample. Three
            // control points with 10 subdivisions give 1 + 2 * 10 = 21 samples.
            for (int s = 1; s <= subdivisions_; ++s) {
                samples_.push_back(CatmullRom(p0, control[i], control[i + 1], p3,
                                              static_cast<float>(s) / static_cast<float>(subdivisions_)));
            }
        }
        lengths_.assign(1, 0.0f);
        for (std::size_t i = 1; i < samples_.size(); ++i) {
            lengths_.push_back(lengths_.back() + Vector3::Distance(samples_[i - 1], samples_[i]));
        }
    }
    void Apply(float position, float duration, EaseType ease, int) override {
        const float t = duration > 0.0f ? Ease::Evaluate(ease, position / duration) : 1.0f;
        const float total = lengths_.back();
        // Without points, or with all of them in one place, there is no distance to travel.
        if (samples_.size() < 2 || total <= 0.0f) {
            setter_(samples_.back());
            return;
        }
        // Eases that overshoot are held at the ends of the path.
        const float d = std::clamp(t, 0.0f, 1.0f) * total;
        // Searching from the second entry keeps i - 1 valid. With lengths 0, 3, 7 and d = 4, i is
        // 2 and u is (4 - 3) / 4 = 0.25.
        auto it = std::lower_bound(lengths_.begin() + 1, lengths_.end(), d);
        const std::size_t i = std::min<std::size_t>(it - lengths_.begin(), lengths_.size() - 1);
        const float span = lengths_[i] - lengths_[i - 1];
        // The span is zero when d is 0 and the first two samples coincide.
        const float u = span > 0.0f ? (d - lengths_[i - 1]) / span : 1.0f;
        setter_(Vector3::Lerp(samples_[i - 1], samples_[i], u));
    }

private:
    Vector3Getter getter_;
    Vector3Setter setter_;
    std::vector<Vector3> points_;
    PathType type_;
    int subdivisions_;
    std::vector<Vector3> samples_;
    std::vector<float> lengths_;
};

}  // namespace

Tween Move(Vector3Getter getter, Vector3Setter setter, Vector3 end, float duration) {
    return Tween::To(std::move(getter), std::move(setter), end, duration);
}

// The delta is added to the value found when the tween starts, not to the one at this call.
Tween MoveBy(Vector3Getter getter, Vector3Setter setter, Vector3 delta, float duration) {
    return Tween::To(std::move(getter), std::move(setter), delta, duration).SetRelative();
}

Tween Scale(Vector3Getter getter, Vector3Setter setter, Vector3 end, float duration) {
    return Tween::To(std::move(getter), std::move(setter), end, duration);
}

Tween Scale(Vector3Getter getter, Vector3Setter setter, float end, float duration) {
    return Scale(std::move(getter), std::move(setter), Vector3(end, end, end), duration);
}

Tween ScaleFrom(Vector3Getter getter, Vector3Setter setter, Vector3 from, float duration) {
    // Read before the setter runs, or the end would be the same as `from`. Both happen during this
    // call, so the new scale shows before the tween starts.
    const Vector3 end = getter();
    setter(from);
    return Tween::Make(std::make_unique<Detail::ValuePlugin<Vector3>>(std::move(getter), std::move(setter), end, from),
                       duration);
}

Tween ScaleFrom(Vector3Getter getter, Vector3Setter setter, float from, float duration) {
    return ScaleFrom(std::move(getter), std::move(setter), Vector3(from, from, from), duration);
}

Tween Fade(std::function<float()> getter, std::function<void(float)> setter, float endAlpha, float duration) {
    return Tween::To(std::move(getter), std::move(setter), endAlpha, duration);
}

// The duration goes to the plugin to fix the number of swings and to the tween for its timing.
Tween Punch(Vector3Getter getter, Vector3Setter setter, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Tween::Make(
        std::make_unique<PunchPlugin>(std::move(getter), std::move(setter), punch, duration, vibrato, elasticity),
        duration);
}

// The points leave out the start, which is read later; an empty list just sets the value to where
// it started.
Tween Path(Vector3Getter getter, Vector3Setter setter, std::vector<Vector3> points, float duration, PathType type,
           int subdivisions) {
    return Tween::Make(
        std::make_unique<PathPlugin>(std::move(getter), std::move(setter), std::move(points), type, subdivisions),
        duration);
}

}  // namespace Engine::Tweens
