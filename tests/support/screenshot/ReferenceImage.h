#pragma once
#include <optional>
#include <string>

#include "platform/render/Image.h"

namespace Granulo::Testing {

// How far a picture may drift from its reference. Differences are per colour channel, 0..255.
// Built by chaining: ImageTolerance{}.PixelDiffersAbove(12).MaxDifferingShare(0.002).
struct ImageTolerance {
    // A pixel differs when its largest channel difference is above this.
    int channel = 12;
    // Largest share of differing pixels, when set.
    std::optional<double> maxDifferingShare;
    // Largest mean over pixels of the largest channel difference, when set.
    std::optional<double> maxMeanLargestChannel;
    // Largest mean over every colour channel of every pixel, when set.
    std::optional<double> maxMeanChannel;

    constexpr ImageTolerance PixelDiffersAbove(int value) const {
        ImageTolerance t = *this;
        t.channel = value;
        return t;
    }
    constexpr ImageTolerance MaxDifferingShare(double value) const {
        ImageTolerance t = *this;
        t.maxDifferingShare = value;
        return t;
    }
    constexpr ImageTolerance MaxMeanLargestChannel(double value) const {
        ImageTolerance t = *this;
        t.maxMeanLargestChannel = value;
        return t;
    }
    constexpr ImageTolerance MaxMeanChannel(double value) const {
        ImageTolerance t = *this;
        t.maxMeanChannel = value;
        return t;
    }
};

// Compares `actual` with the PNG at `referencePath` and adds a failure when it drifts past `tolerance`;
// the actual picture is then written to the temp folder. GRANULO_UPDATE_REFERENCE rewrites the reference.
// Uses fatal assertions: call it directly from the test body or check HasFatalFailure() afterwards.
void ExpectMatchesReference(const Engine::Image& actual, const std::string& referencePath, ImageTolerance tolerance);

}  // namespace Granulo::Testing
