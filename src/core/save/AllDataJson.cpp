#include "core/save/AllDataJson.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/save/SaveDataError.h"
#include "core/save/SaveJsonParser.h"
#include "core/save/SaveJsonWriter.h"
#include "tables/BranchEventRow.h"
#include "tables/MainCircuitEventRow.h"
#include "tables/OrdinaryRandomEventRow.h"

namespace {

using Kind = SaveJsonValue::Kind;

// The rows are written and read field by field, in the tables' column order, keyed by the
// fields' names (Row::Columns(), see RowColumn).

// ---- writing --------------------------------------------------------------------------------

template <class Row>
void WriteRow(SaveJsonWriter& w, const Row* row) {
    if (!row) {
        w.Null();
        return;
    }
    w.BeginObject();
    auto field = [&](const auto& column) {
        w.Key(column.name);
        const auto& value = row->*column.member;
        using T = std::decay_t<decltype(value)>;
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
        throw std::logic_error("a seen-event entry holds an event row of an unknown kind");
    }
}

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

template <class Record, auto RowMember>
void WriteBookList(SaveJsonWriter& w, const char* key, const char* rowKey,
                   const std::optional<std::vector<Record>>& list) {
    WriteList(w, key, list, [&](const Record& r) {
        w.BeginObject();
        w.Key(rowKey);
        WriteRow(w, (r.*RowMember).get());
        w.Key("lockState");
        w.Int(static_cast<int>(r.lockState));
        w.EndObject();
    });
}

// ---- reading --------------------------------------------------------------------------------

class Reader {
public:
    explicit Reader(const std::string& file) : file_(file) {}

    [[noreturn]] void Fail(const SaveJsonValue& v, const std::string& path, const std::string& what) const {
        throw SaveDataError(file_, v.line, v.column, path, what);
    }

    void Expect(const SaveJsonValue& v, Kind kind, const std::string& path, const char* expected) const {
        if (v.kind != kind)
            Fail(v, path, std::string("expected ") + expected + ", found " + SaveJsonValue::KindName(v.kind));
    }

    int32_t Int(const SaveJsonValue& v, const std::string& path) const {
        Expect(v, Kind::Number, path, "an integer");
        if (!v.integral) Fail(v, path, "expected an integer, found the number " + v.text);
        int64_t value = 0;
        auto [end, ec] = std::from_chars(v.text.data(), v.text.data() + v.text.size(), value);
        if (ec != std::errc() || end != v.text.data() + v.text.size() || value < std::numeric_limits<int32_t>::min() ||
            value > std::numeric_limits<int32_t>::max()) {
            Fail(v, path, "the integer " + v.text + " is out of range (32 bits)");
        }
        return static_cast<int32_t>(value);
    }

    bool Bool(const SaveJsonValue& v, const std::string& path) const {
        Expect(v, Kind::Bool, path, "true or false");
        return v.boolean;
    }

    // null is an absent text; the game holds it as an empty one.
    std::string String(const SaveJsonValue& v, const std::string& path) const {
        if (v.kind == Kind::Null) return {};
        Expect(v, Kind::String, path, "a string");
        return v.text;
    }

    template <class Row>
    void FillRow(const SaveJsonValue& v, const std::string& path, Row& row) const {
        auto field = [&](const auto& column) {
            const SaveJsonValue* member = v.Find(column.name);
            if (!member) return;
            std::string memberPath = path + "." + column.name;
            auto& target = row.*column.member;
            using T = std::decay_t<decltype(target)>;
            if constexpr (std::is_same_v<T, std::string>)
                target = String(*member, memberPath);
            else if constexpr (std::is_same_v<T, bool>)
                target = Bool(*member, memberPath);
            else
                target = Int(*member, memberPath);
        };
        std::apply([&](const auto&... column) { (field(column), ...); }, Row::Columns());
    }

    template <class Row>
    std::shared_ptr<const Row> ReadRow(const SaveJsonValue& v, const std::string& path) const {
        if (v.kind == Kind::Null) return nullptr;
        Expect(v, Kind::Object, path, "a table row (an object)");
        auto row = std::make_shared<Row>();
        FillRow(v, path, *row);
        return row;
    }

    std::shared_ptr<const EventRowBase> ReadEventRow(const SaveJsonValue& v, const std::string& path) const {
        if (v.kind == Kind::Null) return nullptr;
        Expect(v, Kind::Object, path, "an event row (an object)");
        auto hasAny = [&](std::initializer_list<const char*> keys) {
            for (const char* k : keys) {
                if (v.Find(k)) return true;
            }
            return false;
        };
        if (hasAny({"rightEndingId1", "rightEndingId2", "leftEndingId1", "leftEndingId2", "endingStat",
                    "endingThreshold"})) {
            return ReadRow<MainCircuitEventRow>(v, path);
        }
        if (hasAny({"rightNextId", "leftNextId", "isEntry", "jumpGroup", "group"})) {
            return ReadRow<BranchEventRow>(v, path);
        }
        return ReadRow<OrdinaryRandomEventRow>(v, path);
    }

    // A list member: null is an absent list; each element must be a record (an object) or null,
    // an absent record, which the list then does not hold.
    template <class Record, class ReadOne>
    std::optional<std::vector<Record>> List(const SaveJsonValue* v, const std::string& path, ReadOne one) const {
        if (!v || v->kind == Kind::Null) return std::nullopt;
        Expect(*v, Kind::Array, path, "a list (an array)");
        std::vector<Record> list;
        list.reserve(v->items.size());
        for (size_t i = 0; i < v->items.size(); ++i) {
            const SaveJsonValue& item = v->items[i];
            if (item.kind == Kind::Null) continue;
            std::string itemPath = path + "[" + std::to_string(i) + "]";
            Expect(item, Kind::Object, itemPath, "a record (an object)");
            list.push_back(one(item, itemPath));
        }
        return list;
    }

    template <class Record, auto RowMember, class Row>
    std::optional<std::vector<Record>> BookList(const SaveJsonValue& root, const char* key, const char* rowKey) const {
        return List<Record>(root.Find(key), std::string("$.") + key,
                            [&](const SaveJsonValue& item, const std::string& path) {
                                Record r;
                                if (const SaveJsonValue* row = item.Find(rowKey)) {
                                    r.*RowMember = ReadRow<Row>(*row, path + "." + rowKey);
                                }
                                if (const SaveJsonValue* state = item.Find("lockState")) {
                                    r.lockState = static_cast<LockState>(Int(*state, path + ".lockState"));
                                }
                                return r;
                            });
    }

    std::optional<std::vector<EventCountBaseData>> SeenList(const SaveJsonValue& root, const char* key) const {
        return List<EventCountBaseData>(root.Find(key), std::string("$.") + key,
                                        [&](const SaveJsonValue& item, const std::string& path) {
                                            EventCountBaseData r;
                                            if (const SaveJsonValue* row = item.Find("eventData")) {
                                                r.eventData = ReadEventRow(*row, path + ".eventData");
                                            }
                                            if (const SaveJsonValue* state = item.Find("lockState")) {
                                                r.lockState = static_cast<LockState>(Int(*state, path + ".lockState"));
                                            }
                                            return r;
                                        });
    }

private:
    const std::string& file_;
};

} // namespace

std::string AllDataJson::Write(const AllData& data) {
    SaveJsonWriter w;
    w.BeginObject();

    w.Key("playerBaseData");
    if (const PlayerBaseData* p = data.playerBaseData.get()) {
        w.BeginObject();
        w.Key("GlodsNum");
        w.Int(p->GlodsNum());
        w.Key("ResurrectionConinsNum");
        w.Int(p->ResurrectionConinsNum());
        w.Key("GameQuality");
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

    WriteList(w, "rinkingBaseDatas", data.rinkingBaseDatas, [&](const RinkingBaseData& r) {
        w.BeginObject();
        w.Key("score");
        w.Int(r.score);
        w.Key("name");
        w.String(r.name);
        w.EndObject();
    });

    auto seen = [&](const EventCountBaseData& r) {
        w.BeginObject();
        w.Key("eventData");
        WriteEventRow(w, r.eventData.get());
        w.Key("lockState");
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
    return w.Take();
}

AllData AllDataJson::Read(std::string_view text, const std::string& fileName) {
    SaveJsonValue root = SaveJsonParser::Parse(text, fileName);
    Reader r(fileName);
    if (root.kind == Kind::Null) r.Fail(root, "$", "the file holds null instead of the save record");
    r.Expect(root, Kind::Object, "$", "the save record (an object)");

    AllData data;
    if (const SaveJsonValue* v = root.Find("playerBaseData"); v && v->kind != Kind::Null) {
        r.Expect(*v, Kind::Object, "$.playerBaseData", "the player record (an object)");
        auto p = std::make_shared<PlayerBaseData>();
        if (const SaveJsonValue* m = v->Find("GlodsNum")) p->SetGlodsNum(r.Int(*m, "$.playerBaseData.GlodsNum"));
        if (const SaveJsonValue* m = v->Find("ResurrectionConinsNum")) {
            p->SetResurrectionConinsNum(r.Int(*m, "$.playerBaseData.ResurrectionConinsNum"));
        }
        if (const SaveJsonValue* m = v->Find("GameQuality")) {
            p->SetGameQuality(static_cast<GameQualityType>(r.Int(*m, "$.playerBaseData.GameQuality")));
        }
        data.playerBaseData = std::move(p);
    }
    if (const SaveJsonValue* v = root.Find("audioBaseData"); v && v->kind != Kind::Null) {
        r.Expect(*v, Kind::Object, "$.audioBaseData", "the volume record (an object)");
        auto a = std::make_shared<AudioBaseData>();
        if (const SaveJsonValue* m = v->Find("BgmAudioNum"))
            a->SetBgmAudioNum(r.Int(*m, "$.audioBaseData.BgmAudioNum"));
        if (const SaveJsonValue* m = v->Find("OtherAudioNum")) {
            a->SetOtherAudioNum(r.Int(*m, "$.audioBaseData.OtherAudioNum"));
        }
        data.audioBaseData = std::move(a);
    }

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

    data.rinkingBaseDatas = r.List<RinkingBaseData>(root.Find("rinkingBaseDatas"), "$.rinkingBaseDatas",
                                                    [&](const SaveJsonValue& item, const std::string& path) {
                                                        RinkingBaseData e;
                                                        if (const SaveJsonValue* m = item.Find("score")) {
                                                            e.score = r.Int(*m, path + ".score");
                                                        }
                                                        if (const SaveJsonValue* m = item.Find("name")) {
                                                            e.name = r.String(*m, path + ".name");
                                                        }
                                                        return e;
                                                    });

    data.eventCountBaseDatas_1 = r.SeenList(root, "eventCountBaseDatas_1");
    data.eventCountBaseDatas_2 = r.SeenList(root, "eventCountBaseDatas_2");
    data.eventCountBaseDatas_3 = r.SeenList(root, "eventCountBaseDatas_3");

    if (const SaveJsonValue* v = root.Find("isCoure_1")) data.isCoure_1 = r.Bool(*v, "$.isCoure_1");
    if (const SaveJsonValue* v = root.Find("isCoure_2")) data.isCoure_2 = r.Bool(*v, "$.isCoure_2");
    if (const SaveJsonValue* v = root.Find("isStartPanel")) data.isStartPanel = r.Bool(*v, "$.isStartPanel");
    return data;
}
