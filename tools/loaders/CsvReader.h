#pragma once
#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltro::Tools {

class CsvConfig {
public:
    CsvConfig(char delimiter, std::string newLineMark, char quotationMark)
        : delimiter_(delimiter), newLineMark_(std::move(newLineMark)), quotationMark_(quotationMark) {}

    // ',' between cells, "\r\n" line mark, '"' around quoted cells.
    static CsvConfig Default() { return CsvConfig(',', "\r\n", '"'); }

    char Delimiter() const { return delimiter_; }
    // Carried only: the reader splits lines at "\r", "\n" and "\r\n" itself.
    const std::string& NewLineMark() const { return newLineMark_; }
    char QuotationMark() const { return quotationMark_; }

private:
    char delimiter_;
    std::string newLineMark_;
    char quotationMark_;
};

using CsvRecord = std::vector<std::string>;

// The records of a text, parsed as they are walked; every walk starts at the beginning.
class CsvRecords {
public:
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = CsvRecord;
        using difference_type = std::ptrdiff_t;
        using pointer = const CsvRecord*;
        using reference = const CsvRecord&;

        Iterator() = default;
        reference operator*() const { return current_; }
        pointer operator->() const { return &current_; }
        Iterator& operator++() {
            Advance();
            return *this;
        }
        void operator++(int) { Advance(); }
        bool operator==(const Iterator& other) const { return done_ == other.done_ && (done_ || pos_ == other.pos_); }

    private:
        friend class CsvRecords;
        explicit Iterator(const CsvRecords* owner) : owner_(owner), done_(false) { Advance(); }
        void Advance();

        const CsvRecords* owner_ = nullptr;
        std::size_t pos_ = 0;
        bool done_ = true;
        CsvRecord current_;
    };

    CsvRecords(std::shared_ptr<const std::string> text, CsvConfig config)
        : text_(std::move(text)), config_(std::move(config)) {}

    Iterator begin() const { return Iterator(this); }
    Iterator end() const { return Iterator(); }
    // Walks the whole text once.
    std::vector<CsvRecord> ToVector() const { return {begin(), end()}; }

private:
    std::shared_ptr<const std::string> text_;
    CsvConfig config_;
};

// Comma-separated records: a quoted cell may hold delimiters, line breaks and doubled
// quotation marks; empty lines are skipped; empty cells at a record's end are dropped;
// an unclosed quotation at the end of the text drops that last record.
class CsvReader {
public:
    explicit CsvReader(std::optional<CsvConfig> config = std::nullopt)
        : config_(config ? std::move(*config) : CsvConfig::Default()) {}

    CsvRecords Read(std::string contents) const;
    // One record's cells.
    CsvRecord ParseLine(std::string_view record) const;

    const CsvConfig& Config() const { return config_; }

private:
    CsvConfig config_;
};

}  // namespace Veltro::Tools
