/*
 * Converts the save record AllData to JSON text and back. Append pushes the members through a
 * SaveJsonWriter in a fixed order, while table rows follow the columns that their own type lists.
 * Read first parses the whole text into a SaveJsonDocument; a Reader then picks members out by
 * key, so their order in the file does not matter, and a JsonPath goes along to name the place in
 * an error. Outside the rows, the two directions spell their keys separately, so a key changed in
 * one must be changed in the other.
 */
#include "core/save/AllDataJson.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/save/SaveDataError.h"
#include "core/save/SaveJsonDocument.h"
#include "core/save/SaveJsonParser.h"
#include "core/save/SaveJsonWriter.h"
#include "tables/BranchEventRow.h"
#include "tables/MainCircuitEventRow.h"
#include "tables/OrdinaryRandomEventRow.h"

namespace {

using Kind = SaveJsonDocument::Kind;

// The rows are written and read field by field, in the tables' column order, keyed by the
// fields' names (Row::Columns(), see RowColumn).

// ---- writing --------------------------------------------------------------------------------

template <class Row>
void WriteRow(SaveJsonWriter& w, const Row* row) {
    // A record may hold no row. It is written as null, which ReadRow turns back into a null
    // pointer.
    if (!row) {
        w.Null();
        return;
    }
    // The field names are escaped once.
    static const auto keys = std::apply(
        [](const auto&... column) {
            return std::array<SaveJsonWriter::PreparedKey, sizeof...(column)>{
                SaveJsonWriter::PreparedKey(column.name)...};
        },
        Row::Columns());
    w.BeginObject();
    // Runs in step with the columns: the comma fold below goes left to right and keys was built
    // from the same Columns(), so the key at position n belongs to column n.
    size_t index = 0;
    auto field = [&](const auto& column) {
        w.Key(keys[index++]);
        const auto& value = row->*column.member;
        using T = std::decay_t<decltype(value)>;
        // Texts and flags are picked out by type and any other column goes to Int. A column of a
        // new type needs its own branch here and in FillRow.
        if constexpr (std::is_same_v<T, std::string>)
            w.String(value);
        else if constexpr (std::is_same_v<T, bool>)
            w.Bool(value);
        else
            w.Int(value);
    };
    std::apply([&](const auto&... column) { (field(column), ...); }, Row::Columns());
    w.EndObject();
}

// Picks the column list by the row's dynamic type. No tag for the kind goes into the file;
// ReadEventRow tells it again from the field names alone.
void WriteEventRow(SaveJsonWriter& w, const EventRowBase* row) {
    if (!row) {
        w.Null();
    } else if (auto* main = dynamic_cast<const MainCircuitEventRow*>(row)) {
        WriteRow(w, main);
    } else if (auto* branch = dynamic_cast<const BranchEventRow*>(row)) {
        WriteRow(w, branch);
    } else if (auto* random = dynamic_cast<const OrdinaryRandomEventRow*>(row)) {
        WriteRow(w, random);
    } else {
        // A further kind of event row needs a branch above and a way for ReadEventRow to recognise
        // it; without the branch, writing an entry that holds one ends here.
        throw std::logic_error("a seen-event entry holds an event row of an unknown kind");
    }
}

// Keeps an absent list apart from an empty one: no value is written as null, a list without
// records as an empty array, and Reader::List restores the same difference.
template <class Record, class WriteOne>
void WriteList(SaveJsonWriter& w, const char* key, const std::optional<std::vector<Record>>& list, WriteOne one) {
    w.Key(key);
    if (!list) {
        w.Null();
        return;
    }
    w.BeginArray();
    for (const Record& r : *list) one(r);
    w.EndArray();
}

// RowMember is a pointer to the record's row field, so one body serves records that name that
// field differently (achData, peopleData, endingData).
template <class Record, auto RowMember>
void WriteBookList(SaveJsonWriter& w, const char* key, const char* rowKey,
                   const std::optional<std::vector<Record>>& list) {
    static const SaveJsonWriter::PreparedKey lockState("lockState");
    WriteList(w, key, list, [&](const Record& r) {
        w.BeginObject();
        w.Key(rowKey);
        WriteRow(w, (r.*RowMember).get());
        w.Key(lockState);
        // The state is stored as its number, so the values of LockState are part of the file
        // format: renumbering them would change the meaning of existing saves.
        w.Int(static_cast<int>(r.lockState));
        w.EndObject();
    });
}

// ---- reading --------------------------------------------------------------------------------

using Node = SaveJsonDocument::Node;

// The JSON path of a value ("$.eventCountBaseDatas_1[3].eventData.id"): a chain of its parts on
// the stack, spelled out only for an error message.
class JsonPath {
public:
    explicit JsonPath(std::string_view root) : part_(root) {}

    // The new path points to this one and only views the key, so both must outlive it. Callers
    // keep to this by passing paths down the call chain and not storing them.
    JsonPath Member(std::string_view key) const { return JsonPath(this, key, kNoIndex); }
    JsonPath Item(size_t index) const { return JsonPath(this, {}, index); }

    // Builds the text from the root outwards by recursion: "$", then "$.rinkingBaseDatas", then
    // "$.rinkingBaseDatas[2]", then "$.rinkingBaseDatas[2].score".
    std::string ToString() const {
        if (!parent_) return std::string(part_);
        std::string text = parent_->ToString();
        if (index_ == kNoIndex) {
            text += '.';
            text += part_;
        } else {
            text += "[" + std::to_string(index_) + "]";
        }
        return text;
    }

private:
    // Marks a part that is a key and not a list position. Positions come from a 32-bit counter
    // that stays below the element count, so none can equal this largest size_t.
    static constexpr size_t kNoIndex = static_cast<size_t>(-1);
    JsonPath(const JsonPath* parent, std::string_view part, size_t index)
        : parent_(parent), part_(part), index_(index) {}

    const JsonPath* parent_ = nullptr;
    std::string_view part_;
    size_t index_ = kNoIndex;
};

// Comparing the lengths first keeps memcmp within both keys and stops a key from matching a longer
// one that begins with it, such as "group" and "groupId".
bool SameKey(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0;
}

// The names of a row's fields, in column order.
template <class Row>
constexpr auto kColumnNames =
    std::apply([](const auto&... column) { return std::array<std::string_view, sizeof...(column)>{column.name...}; },
               Row::Columns());

// The keys that tell a seen-event row's kind: those only main-line rows have, and those that
// random rows lack.
struct KindKey {
    std::string_view key;
    // True settles the kind as main-line. False only rules out a random row, since a main-line row
    // may have the key too.
    bool mainLineOnly;
};
// These names must stay in step with the row types' columns. If random rows gained a column named
// "group", for example, saved random rows would be read back as branch rows.
constexpr KindKey kKindKeys[] = {
    {"rightEndingId1", true}, {"rightEndingId2", true},  {"leftEndingId1", true}, {"leftEndingId2", true},
    {"endingStat", true},     {"endingThreshold", true}, {"rightNextId", false},  {"leftNextId", false},
    {"isEntry", false},       {"jumpGroup", false},      {"group", false},
};

// Fetches typed values from the parsed document and reports a value of the wrong kind as a
// SaveDataError. It stores references only, so the document and the file name must outlive it.
class Reader {
public:
    Reader(const SaveJsonDocument& document, const std::string& file) : document_(document), file_(file) {}

    const Node* Find(const Node& v, std::string_view key) const { return document_.Find(v, key); }

    // A node carries just its offset in the text; line and column are worked out here, when an
    // error needs them.
    [[noreturn]] void Fail(const Node& v, const JsonPath& path, const std::string& what) const {
        const auto [line, column] = document_.Place(v.offset);
        throw SaveDataError(file_, line, column, path.ToString(), what);
    }

    // The expectation is passed as a plain literal, so a check that succeeds builds no message
    // text.
    void Expect(const Node& v, Kind kind, const JsonPath& path, const char* expected) const {
        if (v.kind != kind)
            Fail(v, path, std::string("expected ") + expected + ", found " + SaveJsonValue::KindName(v.kind));
    }

    // Accepts whole numbers of 32 bits only. A fraction, a null or a number out of range is an
    // error, never rounded or replaced by a default.
    int32_t Int(const Node& v, const JsonPath& path) const {
        Expect(v, Kind::Number, path, "an integer");
        // The meaning of flag depends on the kind: for a number it tells whether the literal is an
        // integer, for a boolean it is the value itself.
        if (!v.flag) Fail(v, path, "expected an integer, found the number " + std::string(document_.Text(v)));
        // The parser has checked the literal: a '-' perhaps, then digits without a leading 0.
        const std::string_view literal = document_.Text(v);
        const bool negative = literal.front() == '-';
        const std::string_view digits = literal.substr(negative ? 1 : 0);
        int64_t value = 0;
        // Ten digits are enough for the 32-bit range, and even 9999999999 fits into int64_t, so
        // the sum cannot overflow. Longer literals are not added up and are refused below by their
        // length.
        if (digits.size() <= 10) {
            for (char c : digits) value = value * 10 + (c - '0');
            if (negative) value = -value;
        }
        // "2147483647" passes and "2147483648" fails, although both have ten digits; "-2147483648"
        // passes, because the sign is applied before the comparison.
        if (digits.size() > 10 || value < std::numeric_limits<int32_t>::min() ||
            value > std::numeric_limits<int32_t>::max()) {
            Fail(v, path, "the integer " + std::string(document_.Text(v)) + " is out of range (32 bits)");
        }
        return static_cast<int32_t>(value);
    }

    bool Bool(const Node& v, const JsonPath& path) const {
        Expect(v, Kind::Bool, path, "true or false");
        return v.flag;
    }

    // null is an absent text; the game holds it as an empty one.
    std::string String(const Node& v, const JsonPath& path) const {
        // The difference between null and an empty text ends here: a row read with null is written
        // back through String, not Null.
        if (v.kind == Kind::Null) return {};
        Expect(v, Kind::String, path, "a string");
        return std::string(document_.Text(v));
    }

    template <class Row>
    void FillRow(const Node& v, const JsonPath& path, Row& row) const {
        // The member of each field, the last of several of its name, found in one pass over the
        // members; a file the game wrote holds them in column order, one compare each.
        constexpr auto& names = kColumnNames<Row>;
        // Starts with null pointers; a column that still has one after the pass was not in the
        // file.
        std::array<const Node*, names.size()> members{};
        size_t next = 0;
        const Node* member = v.FirstChild();
        // The count ends the loop, not a null pointer: Next() is also called on the last member,
        // but its result is not used.
        for (uint32_t m = 0; m < v.count; ++m, member = member->Next()) {
            // Guesses the column after the last one found. With columns a, b, c and a file holding
            // a, c, b: a matches at 0; for c the guess is 1, so a search finds 2; for b the guess
            // is 3, past the end, so a search finds 1.
            size_t field = next;
            const std::string_view key = document_.Key(*member);
            if (field >= names.size() || !SameKey(names[field], key)) {
                // An unknown key gives names.size() and is skipped below. As next stays unchanged,
                // the following known key can still match at the first compare.
                field = static_cast<size_t>(std::find(names.begin(), names.end(), key) - names.begin());
            }
            if (field < names.size()) {
                // A repeated key overwrites the earlier pointer, so the last one counts and the
                // values before it are not even checked for their type.
                members[field] = member;
                next = field + 1;
            }
        }
        size_t index = 0;
        auto field = [&](const auto& column) {
            const Node* value = members[index++];
            // A missing field keeps the value the new row was created with. This is how a save
            // without some column still loads.
            if (!value) return;
            const JsonPath memberPath = path.Member(column.name);
            auto& target = row.*column.member;
            using T = std::decay_t<decltype(target)>;
            if constexpr (std::is_same_v<T, std::string>)
                target = String(*value, memberPath);
            else if constexpr (std::is_same_v<T, bool>)
                target = Bool(*value, memberPath);
            else
                target = Int(*value, memberPath);
        };
        std::apply([&](const auto&... column) { (field(column), ...); }, Row::Columns());
    }

    template <class Row>
    std::shared_ptr<const Row> ReadRow(const Node& v, const JsonPath& path) const {
        if (v.kind == Kind::Null) return nullptr;
        Expect(v, Kind::Object, path, "a table row (an object)");
        // The row is a new object filled from the file and shared by pointer; it is not looked up
        // in the loaded tables, so it holds the values as they were saved.
        auto row = std::make_shared<Row>();
        FillRow(v, path, *row);
        return row;
    }

    // Chooses the row type by which keys are present, whatever their values: a main-line key
    // decides at once, otherwise a branch key, and an object with neither, even an empty one,
    // becomes a random row.
    std::shared_ptr<const EventRowBase> ReadEventRow(const Node& v, const JsonPath& path) const {
        if (v.kind == Kind::Null) return nullptr;
        Expect(v, Kind::Object, path, "an event row (an object)");
        bool mainLine = false;
        bool branch = false;
        const Node* member = v.FirstChild();
        // Only a main-line key ends the search early. After a branch key it must go on, because a
        // main-line row can show "group" before "endingStat".
        for (uint32_t m = 0; m < v.count && !mainLine; ++m, member = member->Next()) {
            for (const KindKey& k : kKindKeys) {
                if (SameKey(k.key, document_.Key(*member))) (k.mainLineOnly ? mainLine : branch) = true;
            }
        }
        if (mainLine) return ReadRow<MainCircuitEventRow>(v, path);
        if (branch) return ReadRow<BranchEventRow>(v, path);
        return ReadRow<OrdinaryRandomEventRow>(v, path);
    }

    // A list member: null is an absent list; each element must be a record (an object) or null,
    // an absent record, which the list then does not hold.
    template <class Record, class ReadOne>
    std::optional<std::vector<Record>> List(const Node* v, const JsonPath& path, ReadOne one) const {
        // A missing key and an explicit null both give no list, while an empty array gives a list
        // that exists and has no records.
        if (!v || v->kind == Kind::Null) return std::nullopt;
        Expect(*v, Kind::Array, path, "a list (an array)");
        std::vector<Record> list;
        // An upper bound, as null elements are counted here but not added.
        list.reserve(v->count);
        const Node* item = v->FirstChild();
        for (uint32_t i = 0; i < v->count; ++i, item = item->Next()) {
            if (item->kind == Kind::Null) continue;
            // Uses the position in the file, not in the result: in [record, null, record] the last
            // one is reported as [2] although it becomes element 1.
            const JsonPath itemPath = path.Item(i);
            Expect(*item, Kind::Object, itemPath, "a record (an object)");
            list.push_back(one(*item, itemPath));
        }
        return list;
    }

    // The counterpart of WriteBookList. Row is named separately because ReadRow needs the concrete
    // type to create, while RowMember only says where the pointer goes.
    template <class Record, auto RowMember, class Row>
    std::optional<std::vector<Record>> BookList(const Node& root, const char* key, const char* rowKey) const {
        // The temporary root path lives until the end of this whole expression, so the paths that
        // point to it stay valid while List runs.
        return List<Record>(Find(root, key), JsonPath("$").Member(key), [&](const Node& item, const JsonPath& path) {
            Record r;
            // Both parts are optional: without its key, the row stays null and the state keeps the
            // record's default. A null under rowKey also gives a null row, but a null state is an
            // error, since Int takes numbers only.
            if (const Node* row = Find(item, rowKey)) r.*RowMember = ReadRow<Row>(*row, path.Member(rowKey));
            if (const Node* state = Find(item, "lockState")) {
                r.lockState = static_cast<LockState>(Int(*state, path.Member("lockState")));
            }
            return r;
        });
    }

    // Differs from BookList in the row: its type is decided for each entry by ReadEventRow, so
    // main-line, branch and random rows can stand in one list.
    std::optional<std::vector<EventCountBaseData>> SeenList(const Node& root, const char* key) const {
        return List<EventCountBaseData>(
            Find(root, key), JsonPath("$").Member(key), [&](const Node& item, const JsonPath& path) {
                EventCountBaseData r;
                if (const Node* row = Find(item, "eventData"))
                    r.eventData = ReadEventRow(*row, path.Member("eventData"));
                if (const Node* state = Find(item, "lockState")) {
                    r.lockState = static_cast<LockState>(Int(*state, path.Member("lockState")));
                }
                return r;
            });
    }

private:
    const SaveJsonDocument& document_;
    const std::string& file_;
};

} // namespace

std::string AllDataJson::Write(const AllData& data) {
    std::string text;
    Append(data, text);
    return text;
}

void AllDataJson::Append(const AllData& data, std::string& out) {
    // The string is moved into the writer and comes back through Take at the end, so out must not
    // be read in between.
    SaveJsonWriter w(std::move(out));
    w.BeginObject();

    w.Key("playerBaseData");
    if (const PlayerBaseData* p = data.playerBaseData.get()) {
        w.BeginObject();
        w.Key("GlodsNum");
        w.Int(p->GlodsNum());
        w.Key("ResurrectionConinsNum");
        w.Int(p->ResurrectionConinsNum());
        w.Key("GameQuality");
        // As with lockState, the enumerator's number is what the file keeps, so GameQualityType
        // must keep its numbering.
        w.Int(static_cast<int>(p->GameQuality()));
        w.EndObject();
    } else {
        w.Null();
    }

    w.Key("audioBaseData");
    if (const AudioBaseData* a = data.audioBaseData.get()) {
        w.BeginObject();
        w.Key("BgmAudioNum");
        w.Int(a->BgmAudioNum());
        w.Key("OtherAudioNum");
        w.Int(a->OtherAudioNum());
        w.EndObject();
    } else {
        w.Null();
    }

    WriteBookList<AchievementBookData, &AchievementBookData::achData>(w, "i_Book_Achievements", "achData",
                                                                      data.i_Book_Achievements);
    WriteBookList<CharacterBookData, &CharacterBookData::peopleData>(w, "i_Book_Characters", "peopleData",
                                                                     data.i_Book_Characters);
    WriteBookList<MainCircuitEventEndingBookData, &MainCircuitEventEndingBookData::endingData>(
        w, "i_Book_MainCircuitEventEndings", "endingData", data.i_Book_MainCircuitEventEndings);
    WriteBookList<BranchEventEndingBookData, &BranchEventEndingBookData::endingData>(
        w, "i_Book_BranchEventEndings", "endingData", data.i_Book_BranchEventEndings);
    WriteBookList<OrdinaryRandomEventEndingBookData, &OrdinaryRandomEventEndingBookData::endingData>(
        w, "i_Book_OrdinaryRandomEventEndings", "endingData", data.i_Book_OrdinaryRandomEventEndings);
    WriteBookList<CountEndingBookData, &CountEndingBookData::endingData>(w, "i_Book_CountEndings", "endingData",
                                                                         data.i_Book_CountEndings);

    // Ranking entries hold plain values and no table row, so they are written here directly
    // instead of through WriteBookList.
    WriteList(w, "rinkingBaseDatas", data.rinkingBaseDatas, [&](const RinkingBaseData& r) {
        w.BeginObject();
        w.Key("score");
        w.Int(r.score);
        w.Key("name");
        w.String(r.name);
        w.EndObject();
    });

    // Prepared once because they repeat for each seen event of three lists; keys that occur once
    // in the file are passed as plain text.
    static const SaveJsonWriter::PreparedKey eventData("eventData"), lockState("lockState");
    auto seen = [&](const EventCountBaseData& r) {
        w.BeginObject();
        w.Key(eventData);
        WriteEventRow(w, r.eventData.get());
        w.Key(lockState);
        w.Int(static_cast<int>(r.lockState));
        w.EndObject();
    };
    WriteList(w, "eventCountBaseDatas_1", data.eventCountBaseDatas_1, seen);
    WriteList(w, "eventCountBaseDatas_2", data.eventCountBaseDatas_2, seen);
    WriteList(w, "eventCountBaseDatas_3", data.eventCountBaseDatas_3, seen);

    w.Key("isCoure_1");
    w.Bool(data.isCoure_1);
    w.Key("isCoure_2");
    w.Bool(data.isCoure_2);
    w.Key("isStartPanel");
    w.Bool(data.isStartPanel);

    w.EndObject();
    out = w.Take();
}

// The document exists only during this call. The result keeps nothing of it, since String copies
// the texts out. Unknown keys at the top level are ignored, and a value that does not fit throws,
// so no partly filled record is returned.
AllData AllDataJson::Read(std::string_view text, const std::string& fileName) {
    const SaveJsonDocument document = SaveJsonParser::ParseDocument(text, fileName);
    const Node& root = document.Root();
    const JsonPath top("$");
    Reader r(document, fileName);
    // Checked before Expect to give null a message of its own; the other wrong kinds get the
    // general one.
    if (root.kind == Kind::Null) r.Fail(root, top, "the file holds null instead of the save record");
    r.Expect(root, Kind::Object, top, "the save record (an object)");

    AllData data;
    // A missing or null record leaves the pointer null, which the caller can tell from a record
    // that exists with default values.
    if (const Node* v = r.Find(root, "playerBaseData"); v && v->kind != Kind::Null) {
        const JsonPath path = top.Member("playerBaseData");
        r.Expect(*v, Kind::Object, path, "the player record (an object)");
        auto p = std::make_shared<PlayerBaseData>();
        // Each setter is called only when its key is present, so a value missing from the file
        // keeps the default of PlayerBaseData.
        if (const Node* m = r.Find(*v, "GlodsNum")) p->SetGlodsNum(r.Int(*m, path.Member("GlodsNum")));
        if (const Node* m = r.Find(*v, "ResurrectionConinsNum")) {
            p->SetResurrectionConinsNum(r.Int(*m, path.Member("ResurrectionConinsNum")));
        }
        if (const Node* m = r.Find(*v, "GameQuality")) {
            p->SetGameQuality(static_cast<GameQualityType>(r.Int(*m, path.Member("GameQuality"))));
        }
        data.playerBaseData = std::move(p);
    }
    if (const Node* v = r.Find(root, "audioBaseData"); v && v->kind != Kind::Null) {
        const JsonPath path = top.Member("audioBaseData");
        r.Expect(*v, Kind::Object, path, "the volume record (an object)");
        auto a = std::make_shared<AudioBaseData>();
        if (const Node* m = r.Find(*v, "BgmAudioNum")) a->SetBgmAudioNum(r.Int(*m, path.Member("BgmAudioNum")));
        if (const Node* m = r.Find(*v, "OtherAudioNum")) a->SetOtherAudioNum(r.Int(*m, path.Member("OtherAudioNum")));
        data.audioBaseData = std::move(a);
    }

    // The order of these reads does not shape the result, but it decides which error is reported
    // first when several sections are damaged.
    data.i_Book_Achievements = r.BookList<AchievementBookData, &AchievementBookData::achData, AchievementIBookRow>(
        root, "i_Book_Achievements", "achData");
    data.i_Book_Characters = r.BookList<CharacterBookData, &CharacterBookData::peopleData, CharacterIBookRow>(
        root, "i_Book_Characters", "peopleData");
    data.i_Book_MainCircuitEventEndings =
        r.BookList<MainCircuitEventEndingBookData, &MainCircuitEventEndingBookData::endingData,
                   MainCircuitEventEndingRow>(root, "i_Book_MainCircuitEventEndings", "endingData");
    data.i_Book_BranchEventEndings =
        r.BookList<BranchEventEndingBookData, &BranchEventEndingBookData::endingData, BranchEventEndingRow>(
            root, "i_Book_BranchEventEndings", "endingData");
    data.i_Book_OrdinaryRandomEventEndings =
        r.BookList<OrdinaryRandomEventEndingBookData, &OrdinaryRandomEventEndingBookData::endingData,
                   OrdinaryRandomEventEndingRow>(root, "i_Book_OrdinaryRandomEventEndings", "endingData");
    data.i_Book_CountEndings = r.BookList<CountEndingBookData, &CountEndingBookData::endingData, CountEndingRow>(
        root, "i_Book_CountEndings", "endingData");

    // The lambda gets each element after List has checked that it is an object, so it can look for
    // members directly. An entry without a score or name keeps the default of RinkingBaseData.
    data.rinkingBaseDatas = r.List<RinkingBaseData>(r.Find(root, "rinkingBaseDatas"), top.Member("rinkingBaseDatas"),
                                                    [&](const Node& item, const JsonPath& path) {
                                                        RinkingBaseData e;
                                                        if (const Node* m = r.Find(item, "score")) {
                                                            e.score = r.Int(*m, path.Member("score"));
                                                        }
                                                        if (const Node* m = r.Find(item, "name")) {
                                                            e.name = r.String(*m, path.Member("name"));
                                                        }
                                                        return e;
                                                    });

    data.eventCountBaseDatas_1 = r.SeenList(root, "eventCountBaseDatas_1");
    data.eventCountBaseDatas_2 = r.SeenList(root, "eventCountBaseDatas_2");
    data.eventCountBaseDatas_3 = r.SeenList(root, "eventCountBaseDatas_3");

    // A missing flag stays false. Unlike the records and lists above, a null here is refused,
    // because Bool accepts only true or false.
    if (const Node* v = r.Find(root, "isCoure_1")) data.isCoure_1 = r.Bool(*v, top.Member("isCoure_1"));
    if (const Node* v = r.Find(root, "isCoure_2")) data.isCoure_2 = r.Bool(*v, top.Member("isCoure_2"));
    if (const Node* v = r.Find(root, "isStartPanel")) data.isStartPanel = r.Bool(*v, top.Member("isStartPanel"));
    return data;
}
