/*
 * Builds a Json value from the library's parse events, so that finished members survive when the
 * text breaks off. DomBuilder keeps a stack of open containers and a matching stack of keys; Put
 * places each value, and CommitMember moves a finished top-level member into the root. Parse hands
 * over the whole value or what the root holds so far, and ParseObject also demands an object.
 */
#include "engine/storage/JsonParser.h"

#include <vector>

namespace eng {

namespace {

// Builds the value from parser events. Members of a top-level object are
// built aside and joined to the root only once complete.
class DomBuilder final : public nlohmann::json_sax<Json> {
public:
    Json root;
    std::string error;

    bool null() override { return Scalar(nullptr); }
    bool boolean(bool v) override { return Scalar(v); }
    bool number_integer(number_integer_t v) override { return Scalar(v); }
    bool number_unsigned(number_unsigned_t v) override { return Scalar(v); }
    bool number_float(number_float_t v, const string_t&) override { return Scalar(v); }
    bool string(string_t& v) override { return Scalar(std::move(v)); }
    bool binary(binary_t& v) override { return Scalar(Json::binary(std::move(v))); }
    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& k) override {
        keys.back() = std::move(k);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        error = ex.what();
        return false;
    }

private:
    // The pointers stay valid because only the innermost container gains elements while it is
    // open; its parents do not grow until it closes.
    std::vector<Json*> open;        // containers being filled, outermost first
    std::vector<std::string> keys;  // the pending key of each open object
    Json member;                    // the top-level member being read
    bool rootIsObject = false;

    bool InTopLevelMember() const { return rootIsObject && open.size() == 1; }

    Json* Put(Json value) {
        if (open.empty()) {
            root = std::move(value);
            rootIsObject = root.is_object();
            return &root;
        }
        if (InTopLevelMember()) {
            member = std::move(value);
            return &member;
        }
        Json& top = *open.back();
        if (top.is_array()) {
            top.push_back(std::move(value));
            return &top.back();
        }
        // A repeated key finds the same slot, so the last value wins.
        Json& slot = top[keys.back()];
        slot = std::move(value);
        return &slot;
    }

    // With {"a":1,"b":[2,3 the scalar 1 is committed at once, but 2 and 3 arrive with two
    // containers open and commit nothing. The text ends before the array closes, so "b" stays in
    // member and root holds only "a".
    void CommitMember() {
        if (InTopLevelMember()) root[keys.front()] = std::move(member);
    }

    bool Scalar(Json value) {
        Put(std::move(value));
        CommitMember();
        return true;
    }

    bool Open(Json container) {
        // 256 nested containers pass and the next one is refused. Returning false stops the parser
        // without a parse_error event, so the error is set here.
        if (open.size() >= JsonParser::kMaxDepth) {
            error = "the value is nested more than " + std::to_string(JsonParser::kMaxDepth) + " deep";
            return false;
        }
        open.push_back(Put(std::move(container)));
        // Arrays get an unused entry too, so both stacks keep the same height and Close can pop
        // them together.
        keys.emplace_back();
        return true;
    }

    bool Close() {
        // Popping comes first: CommitMember recognises a finished top-level member by only the
        // root still being open.
        open.pop_back();
        keys.pop_back();
        CommitMember();
        return true;
    }
};

}  // namespace

bool JsonParser::Parse(std::string_view text, Json& out, std::string& error) {
    DomBuilder builder;
    bool ok = false;
    try {
        ok = Json::sax_parse(text, &builder);
    } catch (const std::exception& e) {
        // The input adapters do not throw on bad text, but allocation can.
        builder.error = e.what();
    }
    if (ok) {
        out = std::move(builder.root);
        return true;
    }
    error = builder.error.empty() ? "the text is not valid JSON" : builder.error;
    // Text after a complete object is a fault too: {"a":1} x returns false, yet `out` holds "a". A
    // broken array or scalar gives null.
    out = builder.root.is_object() ? std::move(builder.root) : Json();
    return false;
}

bool JsonParser::ParseObject(std::string_view text, Json& out, std::string& error) {
    if (!Parse(text, out, error)) return false;
    if (out.is_object()) return true;
    error = "the text holds no JSON object";
    // Valid JSON such as [1,2] is dropped here, whereas a broken object keeps the members Parse
    // saved.
    out = Json();
    return false;
}

}  // namespace eng
