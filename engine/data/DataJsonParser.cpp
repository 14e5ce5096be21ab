#include "engine/data/DataJsonParser.h"

#include <optional>
#include <unordered_map>
#include <utility>

#include "engine/data/DataReport.h"

namespace strike {
namespace {

// An object's members as the vector they are kept in, in file order.
using Members = DataJson::object_t::Container;

// One array or object still open, with where its next member goes.
struct OpenContainer {
    DataJson* value;
    std::string key;        // objects: the key just read
    std::size_t index = 0;  // arrays: the next element's position
    // Objects with many members: where each key sits, so lookups stay constant-time.
    std::unordered_map<std::string, std::size_t> slots;
};

// Objects up to this size are searched member by member; bigger ones get an index.
constexpr std::size_t kLinearSearchMembers = 16;

// Builds the tree from the parser's events, as the library's own builder does, and adds the
// depth limit and the duplicate-key check.
class TreeBuilder : public nlohmann::json_sax<DataJson> {
  public:
    explicit TreeBuilder(ParsedJson& out) : out_(out) {}

    bool null() override { return Place(DataJson(nullptr)); }
    bool boolean(bool v) override { return Place(DataJson(v)); }
    bool number_integer(number_integer_t v) override { return Place(DataJson(v)); }
    bool number_unsigned(number_unsigned_t v) override { return Place(DataJson(v)); }
    bool number_float(number_float_t v, const string_t&) override { return Place(DataJson(v)); }
    bool string(string_t& v) override { return Place(DataJson(std::move(v))); }
    bool binary(binary_t& v) override { return Place(DataJson(std::move(v))); }

    bool start_object(std::size_t) override { return Open(DataJson::object()); }
    bool start_array(std::size_t) override { return Open(DataJson::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& k) override {
        open_.back().key = std::move(k);
        return true;
    }

    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& e) override {
        // The library's message carries the line and column of the fault.
        out_.error = std::string(e.what()) + "; fix the JSON syntax";
        return false;
    }

  private:
    bool Open(DataJson container) {
        if (open_.size() >= kMaxDataDepth) {
            out_.error = "nested more than " + std::to_string(kMaxDataDepth) +
                         " lists and objects deep; no data needs that many, flatten it";
            return false;
        }
        DataJson* placed = Put(std::move(container));
        open_.push_back(OpenContainer{placed, {}, 0, {}});
        return true;
    }

    bool Close() {
        open_.pop_back();
        if (!open_.empty() && open_.back().value->is_array()) ++open_.back().index;
        return true;
    }

    bool Place(DataJson value) {
        Put(std::move(value));
        if (!open_.empty() && open_.back().value->is_array()) ++open_.back().index;
        return true;
    }

    // Puts a value where the innermost open container expects it; the root when none is open.
    DataJson* Put(DataJson value) {
        if (open_.empty()) {
            out_.root = std::move(value);
            return &out_.root;
        }
        OpenContainer& at = open_.back();
        if (at.value->is_array()) {
            at.value->push_back(std::move(value));
            return &at.value->back();
        }
        Members& members = at.value->get_ref<DataJson::object_t&>();
        if (const std::optional<std::size_t> slot = Find(at, members)) {
            out_.faults.push_back(
                DataFault{PointerTo(at.key), "the key \"" + at.key +
                                                 "\" is given twice in this object; only the last "
                                                 "one counts, remove the other"});
            members[*slot].second = std::move(value);
            return &members[*slot].second;
        }
        members.emplace_back(at.key, std::move(value));
        if (!at.slots.empty() || members.size() > kLinearSearchMembers) Index(at, members);
        return &members.back().second;
    }

    // Where the key just read already sits in the object, if it does.
    static std::optional<std::size_t> Find(const OpenContainer& at, const Members& members) {
        if (!at.slots.empty()) {
            auto it = at.slots.find(at.key);
            if (it == at.slots.end()) return std::nullopt;
            return it->second;
        }
        for (std::size_t i = 0; i < members.size(); ++i)
            if (members[i].first == at.key) return i;
        return std::nullopt;
    }

    static void Index(OpenContainer& at, const Members& members) {
        if (at.slots.empty())
            for (std::size_t i = 0; i < members.size(); ++i) at.slots.emplace(members[i].first, i);
        else
            at.slots.emplace(members.back().first, members.size() - 1);
    }

    // The JSON pointer of member `key` of the innermost open object.
    std::string PointerTo(const std::string& key) const {
        std::string path;
        for (std::size_t i = 0; i + 1 < open_.size(); ++i) {
            const OpenContainer& c = open_[i];
            path = c.value->is_array() ? JsonChild(path, c.index) : JsonChild(path, c.key);
        }
        return JsonChild(path, key);
    }

    ParsedJson& out_;
    std::vector<OpenContainer> open_;
};

}  // namespace

ParsedJson ParseDataJson(std::string_view text) {
    ParsedJson out;
    TreeBuilder builder(out);
    // Every refusal sets `error` before the parse stops.
    if (!DataJson::sax_parse(text, &builder, DataJson::input_format_t::json, /*strict=*/true,
                             /*ignore_comments=*/true))
        out.root = nullptr;
    return out;
}

}  // namespace strike
