/*
 * Measures how far a picture has drifted from a stored PNG in one pass over the pixels, and adds
 * one test failure that names each exceeded limit. Three figures come out of the pass: the share
 * of differing pixels, the mean of the pixels' largest channel differences and the mean over red,
 * green and blue. A limit that is not set in the tolerance is not judged. Alpha takes no part in
 * any figure.
 */
#include "tests/support/screenshot/ReferenceImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace Granulo::Testing {

void ExpectMatchesReference(const Engine::Image& actual, const std::string& referencePath, ImageTolerance tolerance) {
    const std::filesystem::path reference(referencePath);
    const std::string name = reference.stem().string();
    // Saving comes before the existence check, so an update run can also create a reference that
    // was not there. The comparison then goes on against the file just written. Even an empty
    // value of the variable counts, since only the pointer is tested.
    if (std::getenv("GRANULO_UPDATE_REFERENCE")) actual.SavePng(referencePath);
    ASSERT_TRUE(std::filesystem::exists(reference))
        << "no reference " << name << "; run with GRANULO_UPDATE_REFERENCE=1";
    const Engine::Image expected = Engine::Image::LoadPng(referencePath);
    ASSERT_EQ(actual.width, expected.width) << name;
    ASSERT_EQ(actual.height, expected.height) << name;
    // The loop below indexes both arrays with one counter, so equal sizes keep expected.pixels[i]
    // in range.
    ASSERT_EQ(actual.pixels.size(), expected.pixels.size()) << name;

    std::size_t off = 0;
    double largestTotal = 0, channelTotal = 0;
    for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
        const Engine::Color32 a = actual.pixels[i], b = expected.pixels[i];
        const int dr = std::abs(a.r - b.r), dg = std::abs(a.g - b.g), db = std::abs(a.b - b.b);
        const int d = std::max({dr, dg, db});
        largestTotal += d;
        channelTotal += dr + dg + db;
        // Strictly above: with a channel limit of 12, a difference of 12 passes and 13 counts.
        off += d > tolerance.channel ? 1 : 0;
    }
    const double count = static_cast<double>(actual.pixels.size());
    const double offShare = count > 0 ? static_cast<double>(off) / count : 0.0;
    const double meanLargest = count > 0 ? largestTotal / count : 0.0;
    // Two pixels with differences (12, 0, 0) and (0, 6, 3) give a largest mean of 18 / 2 = 9 and a
    // channel mean of 21 / 6 = 3.5. A picture without pixels gives 0 rather than a division by
    // zero.
    const double meanChannel = count > 0 ? channelTotal / (3.0 * count) : 0.0;

    std::ostringstream problems;
    if (tolerance.maxDifferingShare && offShare > *tolerance.maxDifferingShare)
        problems << " " << offShare * 100 << "% of pixels (" << off << ") differ, at most "
                 << *tolerance.maxDifferingShare * 100 << "% allowed;";
    if (tolerance.maxMeanLargestChannel && meanLargest > *tolerance.maxMeanLargestChannel)
        problems << " mean largest channel difference " << meanLargest << ", at most "
                 << *tolerance.maxMeanLargestChannel << " allowed;";
    if (tolerance.maxMeanChannel && meanChannel > *tolerance.maxMeanChannel)
        problems << " mean channel difference " << meanChannel << ", at most " << *tolerance.maxMeanChannel
                 << " allowed;";
    if (problems.str().empty()) return;

    const auto dir = std::filesystem::temp_directory_path() / "granulo_screenshots";
    std::filesystem::create_directories(dir);
    // The name comes from the reference's stem alone, so a later failure with the same stem
    // overwrites this file.
    const auto path = dir / (name + "_actual.png");
    actual.SavePng(path.string());
    ADD_FAILURE() << name << " differs from its reference:" << problems.str() << " actual written to "
                  << path.string();
}

}  // namespace Granulo::Testing
