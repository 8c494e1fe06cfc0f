/*
 * Pins down how CSV text is split into records and cells, mostly through a table of small texts
 * with the rows expected from each. The remaining tests cover repeated walks over one result,
 * other delimiter and quote characters, and the default configuration.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "tools/loaders/CsvReader.h"

namespace {

using Veltro::Tools::CsvConfig;
using Veltro::Tools::CsvReader;
using Rows = std::vector<std::vector<std::string>>;

struct CsvCase {
    const char* name;
    std::string text;
    Rows rows;
};
// Names the case in test output instead of dumping its bytes.
inline void PrintTo(const CsvCase& c, std::ostream* os) { *os << c.name; }

class CsvReaderCases : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvReaderCases, GivesTheRecordsAndCells) {
    const CsvCase& c = GetParam();
    EXPECT_EQ(CsvReader().Read(c.text).ToVector(), c.rows);
}

// Empty cells at the end of a record are dropped, so ",,," gives a record without cells, while an
// empty line gives no record at all. CR LF, a lone CR and a lone LF each end a record; inside
// quotes a CR LF becomes one LF. Quotes count only when they open a cell. A record whose quote is
// never closed is lost whole, with the lines it swallowed.
INSTANTIATE_TEST_SUITE_P(
    Texts, CsvReaderCases,
    ::testing::Values(
        CsvCase{"Plain", "a,b,c", {{"a", "b", "c"}}},
        CsvCase{"EmptyMiddleCell", "a,,c", {{"a", "", "c"}}},
        CsvCase{"TrailingDelimiter", "a,b,", {{"a", "b"}}},
        CsvCase{"TrailingEmptyCells", "a,b,,,", {{"a", "b"}}},
        CsvCase{"OnlyEmptyCells", ",,,", {{}}},
        CsvCase{"DoubledQuote", "\"x\"\"y\",z", {{"x\"y", "z"}}},
        CsvCase{"DelimiterInQuotes", "\"1,5\",2", {{"1,5", "2"}}},
        CsvCase{"QuoteInPlainCell", "a\"b\"c,d", {{"a\"b\"c", "d"}}},
        CsvCase{"QuotedLastCell", "a,\"b\"", {{"a", "b"}}},
        CsvCase{"CrLfAndLoneCr", "a,b\r\nc\rd\ne", {{"a", "b"}, {"c"}, {"d"}, {"e"}}},
        CsvCase{"EmptyLinesSkipped", "\n\na\r\n\r\nb\n", {{"a"}, {"b"}}},
        CsvCase{"QuotedCellOverTwoLines", "k,\"line one\r\nline two\",after\r\nnext",
                {{"k", "line one\nline two", "after"}, {"next"}}},
        CsvCase{"EmptyLineInsideQuotes", "\"a\n\nb\"", {{"a\n\nb"}}},
        CsvCase{"UnclosedLastRecordDropped", "a,b\r\n\"open,c\r\nmore", {{"a", "b"}}},
        CsvCase{"EmptyText", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CsvReader, EveryWalkStartsAgainAndCopiesOutliveTheReader) {
    // The reader and the string made from the literal are temporaries that end with this
    // statement, so the records must hold whatever they need for the walks below.
    Veltro::Tools::CsvRecords records = CsvReader().Read("1,2\n3");
    Rows first(records.begin(), records.end());
    Rows second(records.begin(), records.end());
    EXPECT_EQ(first, (Rows{{"1", "2"}, {"3"}}));
    EXPECT_EQ(second, first);
}

TEST(CsvReader, CustomDelimiterAndQuote) {
    CsvReader reader(CsvConfig(';', "\n", '\''));
    // With these settings the comma is ordinary text, so "c,d" stays one cell, and a doubled
    // single quote stands for one.
    EXPECT_EQ(reader.Read("'a;b';c,d\n'x''y'").ToVector(), (Rows{{"a;b", "c,d"}, {"x'y"}}));
    EXPECT_EQ(reader.Config().Delimiter(), ';');
}

TEST(CsvConfig, DefaultValues) {
    const CsvConfig config = CsvConfig::Default();
    EXPECT_EQ(config.Delimiter(), ',');
    EXPECT_EQ(config.NewLineMark(), "\r\n");
    EXPECT_EQ(config.QuotationMark(), '"');
    EXPECT_EQ(CsvReader().Config().NewLineMark(), "\r\n");
}

}  // namespace
