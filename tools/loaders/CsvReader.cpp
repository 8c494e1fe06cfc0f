/*
 * Turns text into records on demand: Advance gathers lines until the quotation marks balance, then
 * ParseLine cuts the gathered text into cells. Each iterator keeps its own position but reaches
 * the text and config through the CsvRecords that made it, so that object must outlive its
 * iterators.
 */
#include "tools/loaders/CsvReader.h"

#include <algorithm>

namespace Veltro::Tools {
namespace {

// The line starting at pos without its end mark; pos moves past the mark.
bool NextLine(const std::string& text, std::size_t& pos, std::string_view& line) {
    if (pos >= text.size()) return false;
    const std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string::npos) {
        line = std::string_view(text).substr(pos);
        pos = text.size();
        return true;
    }
    line = std::string_view(text).substr(pos, end - pos);
    pos = end + 1;
    // "\r\n" counts as one mark; otherwise a line break inside a quoted cell would come out
    // doubled.
    if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    return true;
}

std::size_t CountOf(std::string_view text, char mark) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), mark));
}

}  // namespace

void CsvRecords::Iterator::Advance() {
    if (done_) return;
    const std::string& text = *owner_->text_;
    const char quote = owner_->config_.QuotationMark();
    std::string_view line;
    while (NextLine(text, pos_, line)) {
        std::string record(line);
        std::size_t quotes = CountOf(line, quote);
        // A doubled mark adds two, so an odd count means a cell is still open. The line a,"b has
        // one mark, so the next line is joined to it.
        bool complete = quotes % 2 == 0;
        while (!complete && NextLine(text, pos_, line)) {
            // A break inside a cell becomes '\n', whichever mark the text used.
            record += '\n';
            record += line;
            quotes += CountOf(line, quote);
            complete = quotes % 2 == 0;
        }
        if (!complete) break;
        // Only a line without characters is skipped; a line such as ",," still yields a record,
        // with no cells.
        if (record.empty()) continue;
        current_ = CsvReader(owner_->config_).ParseLine(record);
        return;
    }
    done_ = true;
    current_.clear();
}

CsvRecords CsvReader::Read(std::string contents) const {
    return CsvRecords(std::make_shared<const std::string>(std::move(contents)), config_);
}

CsvRecord CsvReader::ParseLine(std::string_view record) const {
    const char delimiter = config_.Delimiter();
    const char quote = config_.QuotationMark();
    CsvRecord cells;
    std::size_t p = 0;
    while (p < record.size()) {
        std::string cell;
        if (record[p] == quote) {
            ++p;
            while (p < record.size()) {
                if (record[p] == quote) {
                    // A mark at the record's end or before a delimiter closes the cell.
                    if (p + 1 >= record.size()) {
                        p += 1;
                        break;
                    }
                    if (record[p + 1] == delimiter) {
                        p += 2;
                        break;
                    }
                    // Otherwise the mark is dropped and the character after it is taken literally,
                    // so "a""b" gives a"b.
                    cell += record[p + 1];
                    p += 2;
                } else {
                    cell += record[p++];
                }
            }
        } else {
            const std::size_t end = record.find(delimiter, p);
            if (end == std::string_view::npos) {
                cell = record.substr(p);
                p = record.size();
            } else {
                cell = record.substr(p, end - p);
                p = end + 1;
            }
        }
        // Inner empty cells are kept so that later columns hold their positions: 1,,3, gives "1",
        // "" and "3".
        cells.push_back(std::move(cell));
    }
    while (!cells.empty() && cells.back().empty()) cells.pop_back();
    return cells;
}

}  // namespace Veltro::Tools
