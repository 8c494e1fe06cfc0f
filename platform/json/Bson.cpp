/*
 * Converts between ordered JSON trees and BSON bytes through libbson and reports what it cannot
 * convert as BsonError. Writing recurses: WriteDocument and WriteArray walk the members and hand
 * each to WriteValue, which calls back into them for nested values. Reading recurses through
 * ReadElements, which builds the tree from an iterator; the tree is returned only after libbson
 * has validated the same bytes. Both directions carry a depth that is 0 at the root and is checked
 * each time the recursion enters a level.
 */
#include "platform/json/Bson.h"

#include <bson/bson.h>

#include <climits>
#include <limits>
#include <string>

#include "platform/json/Json.h"

namespace Engine::Bson {
namespace {

using Tree = nlohmann::ordered_json;

// Owns a heap bson_t (its alignment attribute keeps it out of unique_ptr).
class OwnedDocument {
public:
    OwnedDocument() : doc_(bson_new()) {}
    ~OwnedDocument() { bson_destroy(doc_); }
    // Copying is deleted because two owners would destroy the same bson_t twice. The destructor
    // also runs when Fail throws halfway through writing.
    OwnedDocument(const OwnedDocument&) = delete;
    OwnedDocument& operator=(const OwnedDocument&) = delete;
    bson_t* get() const { return doc_; }

private:
    bson_t* doc_;
};

[[noreturn]] void Fail(const std::string& what) { throw BsonError("BSON: " + what); }

// libbson's append calls report failure by returning false, so their results pass through here to
// become an exception that names the member.
void Check(bool ok, const std::string& key) {
    if (!ok) Fail("document too large at '" + key + "'");
}

// BSON stores member names as NUL-terminated strings, so a name with a NUL inside would be cut
// short when read back. The append calls take the length as an int, hence the bound before the
// cast.
int KeyLength(const std::string& key) {
    if (key.find('\0') != std::string::npos) Fail("member name holds a NUL character");
    if (key.size() > static_cast<std::size_t>(INT_MAX)) Fail("member name too long");
    return static_cast<int>(key.size());
}

void WriteDocument(bson_t* doc, const Tree& tree, int depth);
void WriteArray(bson_t* doc, const Tree& tree, int depth);

void WriteValue(bson_t* doc, const std::string& key, const Tree& value, int depth) {
    const char* k = key.c_str();
    const int kl = KeyLength(key);
    switch (value.type()) {
    case Tree::value_t::null:
        Check(bson_append_null(doc, k, kl), key);
        break;
    case Tree::value_t::boolean:
        Check(bson_append_bool(doc, k, kl, value.get<bool>()), key);
        break;
    case Tree::value_t::number_integer: {
        const auto v = value.get<std::int64_t>();
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()) {
            Check(bson_append_int32(doc, k, kl, static_cast<std::int32_t>(v)), key);
        } else {
            Check(bson_append_int64(doc, k, kl, v), key);
        }
        break;
    }
    case Tree::value_t::number_unsigned: {
        const auto v = value.get<std::uint64_t>();
        // A non-negative number may be held as unsigned and needs its own bounds: 2147483647
        // becomes an int32, 2147483648 an int64, and 9223372036854775808 fails instead of wrapping
        // to a negative value.
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            Check(bson_append_int32(doc, k, kl, static_cast<std::int32_t>(v)), key);
        } else if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            Check(bson_append_int64(doc, k, kl, static_cast<std::int64_t>(v)), key);
        } else {
            Fail("integer at '" + key + "' does not fit in 64 signed bits");
        }
        break;
    }
    case Tree::value_t::number_float:
        Check(bson_append_double(doc, k, kl, value.get<double>()), key);
        break;
    case Tree::value_t::string: {
        const auto& s = value.get_ref<const std::string&>();
        // BSON text carries its own length, so unlike in names a NUL is allowed here, which is
        // what the last argument says. The size bound keeps the cast to int below from
        // overflowing.
        if (s.size() > static_cast<std::size_t>(INT_MAX) || !bson_utf8_validate(s.data(), s.size(), true)) {
            Fail("text at '" + key + "' is not valid UTF-8");
        }
        Check(bson_append_utf8(doc, k, kl, s.data(), static_cast<int>(s.size())), key);
        break;
    }
    case Tree::value_t::object: {
        // Must come before the general object case, or a date would be stored as a nested
        // document. {"$date": 5} becomes a datetime, while {"$date": 5, "x": 1} stays a document.
        if (Json::IsDateTime(value)) {
            Check(bson_append_date_time(doc, k, kl, value.at(Json::DateKey).get<std::int64_t>()), key);
            break;
        }
        // The child writes into its parent's buffer, so nothing may be appended to the parent
        // until the matching end call has closed the child.
        bson_t child;
        Check(bson_append_document_begin(doc, k, kl, &child), key);
        WriteDocument(&child, value, depth + 1);
        Check(bson_append_document_end(doc, &child), key);
        break;
    }
    case Tree::value_t::array: {
        bson_t child;
        Check(bson_append_array_begin(doc, k, kl, &child), key);
        WriteArray(&child, value, depth + 1);
        Check(bson_append_array_end(doc, &child), key);
        break;
    }
    case Tree::value_t::binary:
    case Tree::value_t::discarded:
        Fail("value at '" + key + "' has no BSON form");
    }
}

// Bounds the recursion, and with it the stack used. The root is depth 0, so a value at depth 128
// passes and one at 129 fails.
void CheckDepth(int depth) {
    if (depth > MaxDepth) Fail("nesting deeper than " + std::to_string(MaxDepth));
}

void WriteDocument(bson_t* doc, const Tree& tree, int depth) {
    CheckDepth(depth);
    for (const auto& [key, value] : tree.items()) WriteValue(doc, key, value, depth);
}

void WriteArray(bson_t* doc, const Tree& tree, int depth) {
    CheckDepth(depth);
    std::size_t index = 0;
    // A BSON array is a document whose names are the decimal positions "0", "1", "2" and so on.
    for (const auto& value : tree) WriteValue(doc, std::to_string(index++), value, depth);
}

// bson_iter checks the bounds of every element it steps over; a walk that stops early
// on damaged bytes is caught by the bson_validate pass that follows.
Tree ReadElements(bson_iter_t* iter, bool asArray, int depth) {
    CheckDepth(depth);
    Tree out = asArray ? Tree::array() : Tree::object();
    while (bson_iter_next(iter)) {
        const std::string key = bson_iter_key(iter);
        if (!bson_utf8_validate(key.data(), key.size(), false)) Fail("member name is not valid UTF-8");
        Tree value;
        switch (bson_iter_type(iter)) {
        case BSON_TYPE_NULL:
            // A default-constructed tree is already null.
            break;
        case BSON_TYPE_BOOL:
            value = bson_iter_bool(iter);
            break;
        case BSON_TYPE_INT32:
            // Both integer widths become int64 in the tree, so the stored width is not kept: a 5
            // read from an int64 is written back as an int32.
            value = static_cast<std::int64_t>(bson_iter_int32(iter));
            break;
        case BSON_TYPE_INT64:
            value = static_cast<std::int64_t>(bson_iter_int64(iter));
            break;
        case BSON_TYPE_DOUBLE:
            value = bson_iter_double(iter);
            break;
        case BSON_TYPE_UTF8: {
            std::uint32_t length = 0;
            const char* text = bson_iter_utf8(iter, &length);
            if (!bson_utf8_validate(text, length, true)) Fail("text at '" + key + "' is not valid UTF-8");
            value = std::string(text, length);
            break;
        }
        case BSON_TYPE_DATE_TIME:
            value = Tree::object();
            value[Json::DateKey] = static_cast<std::int64_t>(bson_iter_date_time(iter));
            break;
        case BSON_TYPE_DOCUMENT:
        case BSON_TYPE_ARRAY: {
            const bool isArray = bson_iter_type(iter) == BSON_TYPE_ARRAY;
            bson_iter_t child;
            if (!bson_iter_recurse(iter, &child)) Fail("damaged nested document at '" + key + "'");
            value = ReadElements(&child, isArray, depth + 1);
            break;
        }
        default:
            Fail("unsupported element type 0x" + [&] {
                // Spells the type byte as two hex digits: type 11 gives digits[0] and digits[11],
                // so the message says 0x0b.
                static const char* digits = "0123456789abcdef";
                const unsigned t = static_cast<unsigned>(bson_iter_type(iter)) & 0xFFu;
                return std::string{digits[t >> 4], digits[t & 15]};
            }() + " at '" + key + "'");
        }
        // Array elements are taken in stored order and their names are ignored.
        if (asArray) {
            out.push_back(std::move(value));
        } else {
            // If a name occurs twice, the later value replaces the earlier one.
            out[key] = std::move(value);
        }
    }
    return out;
}

}  // namespace

std::vector<std::uint8_t> Write(const nlohmann::ordered_json& root) {
    if (!root.is_object()) Fail("the root must be an object");
    OwnedDocument doc;
    WriteDocument(doc.get(), root, 0);
    // The pointer refers to memory owned by doc, so the bytes are copied out before doc is
    // destroyed on return.
    const std::uint8_t* data = bson_get_data(doc.get());
    return std::vector<std::uint8_t>(data, data + doc.get()->len);
}

nlohmann::ordered_json Read(std::span<const std::uint8_t> bytes) {
    // This is a view over the caller's bytes, not a copy, and needs no bson_destroy. The smallest
    // document is 5 bytes, a 4-byte length and a terminator, and reads as an empty object.
    bson_t doc;
    // libbson asserts on a null pointer, so short input never reaches it.
    if (bytes.size() < 5 || !bson_init_static(&doc, bytes.data(), bytes.size())) {
        Fail("not a document of " + std::to_string(bytes.size()) + " bytes (bad length or terminator)");
    }
    bson_iter_t iter;
    if (!bson_iter_init(&iter, &doc)) Fail("damaged document");
    Tree tree = ReadElements(&iter, false, 0);
    bson_error_t error;
    // The flags follow the same rule as the reading above: text must be valid UTF-8 but may hold
    // NUL characters.
    if (!bson_validate_with_error(&doc, static_cast<bson_validate_flags_t>(BSON_VALIDATE_UTF8 | BSON_VALIDATE_UTF8_ALLOW_NULL), &error)) {
        Fail(std::string("damaged document: ") + error.message);
    }
    return tree;
}

}  // namespace Engine::Bson
