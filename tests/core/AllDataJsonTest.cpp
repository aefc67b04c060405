/*
 * Pins down how AllData turns into JSON text and back, using literal documents, expected texts and
 * full error messages. Most tests pass text through Read or ReadError, which give
 * AllDataJson::Read the fixed path kFile, so an expected message can be spelled out from path to
 * fault. The writing tests build a record by hand, and one feeds the written text back in to
 * compare both directions. Each test makes its own AllData, so they share only the constant path
 * and can run in any order.
 */
#include "core/save/AllDataJson.h"
#include "core/save/SaveDataError.h"
#include "tables/BranchEventRow.h"
#include "tables/MainCircuitEventRow.h"
#include "tables/OrdinaryRandomEventRow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Read gets this path only for use in messages; the JSON itself comes in as a string. Expected
// errors start with it, followed by line, column and fault, as in "/data/SaveData.json:1:14: ...".
const std::string kFile = "/data/SaveData.json";

AllData Read(const std::string& json) { return AllDataJson::Read(json, kFile); }

// The message of the SaveDataError that reading `json` throws, or "" when it reads.
std::string ReadError(const std::string& json) {
    // Only SaveDataError is turned into a message. Any other exception leaves this function and
    // fails the calling test, so a fault of the wrong type cannot pass for an expected one.
    try {
        Read(json);
    } catch (const SaveDataError& e) {
        return e.what();
    }
    return "";
}

// A default record still names every member. Absent records and lists appear as null and the three
// flags as false, and the comparison covers the whole text, so a changed order or an added space
// fails too.
TEST(AllDataJsonTest, EmptyRecordWritesEveryMemberInOrderWithNullsForAbsentOnes) {
    AllData data;
    EXPECT_EQ(AllDataJson::Write(data),
              "{\"playerBaseData\":null,\"audioBaseData\":null,\"i_Book_Achievements\":null,\"i_Book_Characters\":null,"
              "\"i_Book_MainCircuitEventEndings\":null,\"i_Book_BranchEventEndings\":null,"
              "\"i_Book_OrdinaryRandomEventEndings\":null,\"i_Book_CountEndings\":null,\"rinkingBaseDatas\":null,"
              "\"eventCountBaseDatas_1\":null,\"eventCountBaseDatas_2\":null,\"eventCountBaseDatas_3\":null,"
              "\"isCoure_1\":false,\"isCoure_2\":false,\"isStartPanel\":false}");
}

TEST(AllDataJsonTest, BookTextWithChineseQuoteBackslashSlashAndLineFeedIsEscaped) {
    AllData data;
    auto row = std::make_shared<AchievementIBookRow>();
    row->id = 9;
    row->bookText = "天下\"太平\"\\/\n";
    AchievementBookData entry(row);
    entry.lockState = LockState::Waiting;
    data.i_Book_Achievements = std::vector<AchievementBookData>{entry};
    std::string text = AllDataJson::Write(data);
    EXPECT_NE(text.find(R"("i_Book_Achievements":[{"achData":{"id":9,"bookText":"\u5929\u4E0B\"\u592A\u5E73\"\\/\n",)"
                        R"("extraText":"","conditionType":0,"conditionValue":0},"lockState":1}])"),
              std::string::npos)
        << text;
    // The loop variable must be unsigned: where char is signed, a byte such as 0xE5 would be
    // negative, and the comparison with 0x80 would pass wrongly.
    for (unsigned char c : text) EXPECT_LT(c, 0x80) << "everything after the byte-order mark is 7-bit ASCII";
}

// Fills the record with awkward values: negative numbers, a tab, quotes, a character outside the
// 16-bit range, empty strings, entries without a row, and three event kinds in one list.
TEST(AllDataJsonTest, EverythingWrittenReadsBackEqualWithEventRowsOfTheirOwnKind) {
    AllData data;
    data.playerBaseData = std::make_shared<PlayerBaseData>();
    data.playerBaseData->SetGlodsNum(-7);
    data.playerBaseData->SetResurrectionConinsNum(3);
    data.playerBaseData->SetGameQuality(GameQualityType::low);
    data.audioBaseData = std::make_shared<AudioBaseData>();
    data.audioBaseData->SetBgmAudioNum(20);
    data.audioBaseData->SetOtherAudioNum(80);

    auto character = std::make_shared<CharacterIBookRow>();
    *character = {4, "Assets/HotUpDate/Sprites/Role4.png", "丞相 \"老\" 🀄"};
    // The second entry has no row at all. It must come back as an entry whose peopleData is null,
    // not vanish from the list.
    data.i_Book_Characters = std::vector<CharacterBookData>{CharacterBookData(character), CharacterBookData()};
    (*data.i_Book_Characters)[0].lockState = LockState::Unlocked;
    auto count = std::make_shared<CountEndingRow>();
    count->id = 3;
    count->condition = 10;
    count->extraText = "\t";
    data.i_Book_CountEndings = std::vector<CountEndingBookData>{CountEndingBookData(count)};
    // A list that is present but empty, in contrast to i_Book_Achievements, which stays absent.
    // The two are written differently, [] against null, and must stay distinct after reading.
    data.i_Book_MainCircuitEventEndings = std::vector<MainCircuitEventEndingBookData>{};
    data.rinkingBaseDatas = std::vector<RinkingBaseData>{{120, "李"}, {-1, ""}};

    auto main = std::make_shared<MainCircuitEventRow>();
    main->id = 11;
    main->rightEndingId1 = 5;
    main->isEntry = true;
    main->course = 2;
    auto branch = std::make_shared<BranchEventRow>();
    branch->id = 11; // the same id in another kind: the kind must come back too
    branch->jumpGroup = 3;
    auto random = std::make_shared<OrdinaryRandomEventRow>();
    random->id = 12;
    random->stage = 4;
    random->leftText = "否";
    data.eventCountBaseDatas_2 = std::vector<EventCountBaseData>{EventCountBaseData(main), EventCountBaseData(branch),
                                                                 EventCountBaseData(random), EventCountBaseData()};
    (*data.eventCountBaseDatas_2)[2].lockState = LockState::Unlocked;
    data.isCoure_2 = true;
    data.isStartPanel = true;

    std::string text = AllDataJson::Write(data);
    AllData back = Read(text);
    // Comparing the texts covers every member that is written, including those not checked one by
    // one below. It would miss a value that the writer itself got wrong, so the checks that follow
    // compare with the values set above.
    EXPECT_EQ(AllDataJson::Write(back), text);

    ASSERT_TRUE(back.playerBaseData);
    EXPECT_EQ(back.playerBaseData->GlodsNum(), -7);
    EXPECT_EQ(back.playerBaseData->GameQuality(), GameQualityType::low);
    ASSERT_TRUE(back.i_Book_Characters);
    EXPECT_EQ((*back.i_Book_Characters)[0].peopleData->name, "丞相 \"老\" 🀄");
    EXPECT_EQ((*back.i_Book_Characters)[0].lockState, LockState::Unlocked);
    EXPECT_EQ((*back.i_Book_Characters)[1].peopleData, nullptr);
    EXPECT_FALSE(back.i_Book_Achievements) << "null stays an absent list";
    ASSERT_TRUE(back.i_Book_MainCircuitEventEndings);
    EXPECT_TRUE(back.i_Book_MainCircuitEventEndings->empty()) << "an empty list stays an empty list";
    ASSERT_TRUE(back.eventCountBaseDatas_2);
    const auto& seen = *back.eventCountBaseDatas_2;
    // An assertion rather than an expectation, because the lines below index up to seen[3] and
    // would read outside a shorter list.
    ASSERT_EQ(seen.size(), 4u);
    // The list holds base-class pointers, so the cast is what shows which kind was built. Checking
    // only the id could not tell the first two entries apart, since both have 11.
    auto* m = dynamic_cast<const MainCircuitEventRow*>(seen[0].eventData.get());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->rightEndingId1, 5);
    EXPECT_TRUE(m->isEntry);
    auto* b = dynamic_cast<const BranchEventRow*>(seen[1].eventData.get());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->jumpGroup, 3);
    auto* r = dynamic_cast<const OrdinaryRandomEventRow*>(seen[2].eventData.get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->leftText, "否");
    EXPECT_EQ(seen[2].lockState, LockState::Unlocked);
    EXPECT_EQ(seen[3].eventData, nullptr);
}

// The near-miss keys carry values of the wrong type, such as "ID":"not a number". Matching without
// regard to case would therefore raise an error instead of quietly giving a plausible number. The
// spaces around the root object show that outer whitespace is accepted.
TEST(AllDataJsonTest, KeysMatchExactlyAndUnknownKeysAreSkippedWithTheirWholeValue) {
    AllData data = Read(R"( {"IsCoure_1":true,"isCoure_2":true,"extra":{"a":[1,{"b":null}],"isCoure_2":false},
        "audioBaseData":{"otherAudioNum":5,"BgmAudioNum":7,"bgmAudioNum":"x"},
        "i_Book_Achievements":[{"achData":{"id":3,"ID":"not a number","future":[true]},"LockState":2}]} )");
    EXPECT_FALSE(data.isCoure_1) << "IsCoure_1 is another key";
    // The nested isCoure_2 is false and stands after the root's true. If skipping "extra" leaked
    // its members into the root, the later value would win and this would be false.
    EXPECT_TRUE(data.isCoure_2) << "a nested key of the same name is not the root's";
    ASSERT_TRUE(data.audioBaseData);
    EXPECT_EQ(data.audioBaseData->BgmAudioNum(), 7);
    EXPECT_EQ(data.audioBaseData->OtherAudioNum(), 0) << "otherAudioNum is another key; the member keeps 0";
    ASSERT_TRUE(data.i_Book_Achievements);
    EXPECT_EQ((*data.i_Book_Achievements)[0].achData->id, 3);
    // "LockState":2 differs from the real key in its first letter, so it is skipped and the entry
    // keeps None.
    EXPECT_EQ((*data.i_Book_Achievements)[0].lockState, LockState::None);
}

// Separates three inputs: an empty object makes a record with defaults, null makes no record, and
// a missing key leaves the member as a new AllData has it. A null name is accepted and reads as an
// empty string, whereas null for a number or a flag is an error.
TEST(AllDataJsonTest, MissingMembersKeepTheirNewRecordValuesAndNullGivesAbsentRecords) {
    AllData data = Read(R"({"playerBaseData":{},"audioBaseData":null,"rinkingBaseDatas":[{"name":null}],
        "i_Book_Characters":[{"peopleData":null},{}],"eventCountBaseDatas_1":[{"eventData":{"id":8}}]})");
    ASSERT_TRUE(data.playerBaseData);
    EXPECT_EQ(data.playerBaseData->GlodsNum(), 0);
    EXPECT_EQ(data.playerBaseData->GameQuality(), GameQualityType::hight);
    EXPECT_FALSE(data.audioBaseData);
    EXPECT_EQ((*data.rinkingBaseDatas)[0].score, 0);
    EXPECT_EQ((*data.rinkingBaseDatas)[0].name, "");
    EXPECT_EQ((*data.i_Book_Characters)[0].peopleData, nullptr);
    EXPECT_EQ((*data.i_Book_Characters)[1].peopleData, nullptr);
    EXPECT_FALSE(data.i_Book_CountEndings);
    EXPECT_FALSE(data.isCoure_1);
    auto* random = dynamic_cast<const OrdinaryRandomEventRow*>((*data.eventCountBaseDatas_1)[0].eventData.get());
    ASSERT_NE(random, nullptr) << "a row without any distinguishing key reads as a random event";
    EXPECT_EQ(random->id, 8);
}

// A null entry is dropped, while an entry such as {} or {"peopleData":null} is kept with a null
// row. Positions can therefore shift: the achievement at index 2 in the text ends up at index 1 in
// the list.
TEST(AllDataJsonTest, ANullEntryOfAListIsAnAbsentRecordAndTheOthersAreKept) {
    AllData data = Read(R"({"rinkingBaseDatas":[null,{"score":9,"name":"a"},null],
        "i_Book_Achievements":[{"achData":{"id":3},"lockState":2},null,{"achData":{"id":4},"lockState":1}],
        "eventCountBaseDatas_2":[null],"i_Book_CountEndings":[]})");
    ASSERT_TRUE(data.rinkingBaseDatas);
    ASSERT_EQ(data.rinkingBaseDatas->size(), 1u);
    EXPECT_EQ((*data.rinkingBaseDatas)[0].score, 9);
    ASSERT_TRUE(data.i_Book_Achievements);
    ASSERT_EQ(data.i_Book_Achievements->size(), 2u);
    EXPECT_EQ((*data.i_Book_Achievements)[1].achData->id, 4);
    EXPECT_EQ((*data.i_Book_Achievements)[1].lockState, LockState::Waiting);
    ASSERT_TRUE(data.eventCountBaseDatas_2) << "a list of nulls is a list, not an absent one";
    EXPECT_TRUE(data.eventCountBaseDatas_2->empty());
    // An entry after a null one is still named by its place in the file.
    EXPECT_EQ(ReadError(R"({"rinkingBaseDatas":[null,{"score":"x"}]})"),
              kFile + ":1:36: at $.rinkingBaseDatas[1].score: expected an integer, found a string");
}

// It is the presence of a key that decides, not its value: "leftEndingId2":0 already makes a
// main-line row. A key that several kinds share does not settle it, so "stage" beside "isEntry"
// still gives a branch row. Matching is exact here too, so "RightEndingId1" counts for nothing and
// the row falls back to random.
TEST(AllDataJsonTest, EventRowKindIsToldByTheKeysOnlyItsKindHas) {
    struct Case {
        const char* row;
        int kind; // 1 main-line, 2 branch, 3 random
    } cases[] = {
        {R"({"id":1,"endingThreshold":4})", 1},
        {R"({"id":1,"leftEndingId2":0,"rightNextId":3})", 1},
        {R"({"id":1,"group":2})", 2},
        {R"({"id":1,"isEntry":true,"stage":2})", 2},
        {R"({"id":1,"rightEndingId":6,"stage":2})", 3},
        {R"({"id":1,"RightEndingId1":6})", 3},
    };
    for (const Case& c : cases) {
        AllData data = Read(std::string(R"({"eventCountBaseDatas_3":[{"eventData":)") + c.row + "}]}");
        const EventRowBase* row = (*data.eventCountBaseDatas_3)[0].eventData.get();
        // A null row fails all three casts and gives 0, a value that no case expects, so a missing
        // row also shows up as a mismatch.
        int kind = dynamic_cast<const MainCircuitEventRow*>(row)      ? 1
                   : dynamic_cast<const BranchEventRow*>(row)         ? 2
                   : dynamic_cast<const OrdinaryRandomEventRow*>(row) ? 3
                                                                      : 0;
        EXPECT_EQ(kind, c.kind) << c.row;
    }
}

// Numbers outside the named enumerators are stored as they are, neither rejected nor clamped. Code
// that switches on these enumerations has to cope with values such as 7 or -3.
TEST(AllDataJsonTest, EnumerationsTakeTheIntegerUnchanged) {
    AllData data = Read(R"({"playerBaseData":{"GameQuality":7},"i_Book_Achievements":[{"lockState":-3}]})");
    EXPECT_EQ(static_cast<int>(data.playerBaseData->GameQuality()), 7);
    EXPECT_EQ(static_cast<int>((*data.i_Book_Achievements)[0].lockState), -3);
}

// These texts are valid JSON whose values do not fit the record. The message gives the place
// twice: as line and column of the value's first character, and as a path from the root $. In
// {"isCoure_1":1} the key fills columns 2 to 12 and the colon column 13, so the value is at 14.
// The number 2147483648 is one more than a signed 32-bit integer can hold.
TEST(AllDataJsonTest, WrongKindsNullScalarsAndBadNumbersFailNamingThePlace) {
    struct Case {
        std::string json;
        std::string message;
    } cases[] = {
        {"null", kFile + ":1:1: at $: the file holds null instead of the save record"},
        {"[]", kFile + ":1:1: at $: expected the save record (an object), found an array"},
        {R"({"isCoure_1":1})", kFile + ":1:14: at $.isCoure_1: expected true or false, found a number"},
        {R"({"isCoure_1":null})", kFile + ":1:14: at $.isCoure_1: expected true or false, found null"},
        {R"({"playerBaseData":[]})",
         kFile + ":1:19: at $.playerBaseData: expected the player record (an object), found an array"},
        {R"({"playerBaseData":{"GlodsNum":"1"}})",
         kFile + ":1:31: at $.playerBaseData.GlodsNum: expected an integer, found a string"},
        {R"({"playerBaseData":{"GlodsNum":null}})",
         kFile + ":1:31: at $.playerBaseData.GlodsNum: expected an integer, found null"},
        {R"({"audioBaseData":{"BgmAudioNum":1.5}})",
         kFile + ":1:33: at $.audioBaseData.BgmAudioNum: expected an integer, found the number 1.5"},
        {R"({"audioBaseData":{"BgmAudioNum":2147483648}})",
         kFile + ":1:33: at $.audioBaseData.BgmAudioNum: the integer 2147483648 is out of range (32 bits)"},
        {R"({"rinkingBaseDatas":{}})",
         kFile + ":1:21: at $.rinkingBaseDatas: expected a list (an array), found an object"},
        {R"({"rinkingBaseDatas":[{"name":5}]})",
         kFile + ":1:30: at $.rinkingBaseDatas[0].name: expected a string, found a number"},
        {R"({"i_Book_CountEndings":[{"endingData":"x"}]})",
         kFile + ":1:39: at $.i_Book_CountEndings[0].endingData: expected a table row (an object), found a string"},
        {R"({"eventCountBaseDatas_1":[{"eventData":{"id":1,"isEntry":0}}]})",
         kFile + ":1:58: at $.eventCountBaseDatas_1[0].eventData.isEntry: expected true or false, found a number"},
        {R"({"i_Book_Achievements":[{"lockState":true}]})",
         kFile + ":1:38: at $.i_Book_Achievements[0].lockState: expected an integer, found a boolean"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadError(c.json), c.message) << c.json;
}

// Faults of the JSON grammar carry only line and column, without a $ path. The key "a" is unknown
// to the record, so these cases also show that a skipped value is still checked in full. The
// column points at the offending character, except that an unclosed string is reported at its
// opening quote and a text that ends early at one past its last character. A leading byte-order
// mark is not skipped but refused.
TEST(AllDataJsonTest, TextThatIsNotJsonFailsWithLineAndColumn) {
    struct Case {
        std::string json;
        std::string message;
    } cases[] = {
        {"", kFile + ":1:1: the file holds no JSON value (it is empty)"},
        {"{\"isCoure_1\":true", kFile + ":1:18: the file ends inside an object"},
        {"{\"isCoure_1\":true}x", kFile + ":1:19: unexpected 'x' after the end of the JSON value"},
        {"{\n  \"a\": [1, 2,]\n}", kFile + ":2:14: expected a value, found ']'"},
        {"{\"a\":tru}", kFile + ":1:6: expected a value, found 't'"},
        {"{\"a\":01}", kFile + ":1:7: a number must not begin with 0 followed by more digits"},
        {"{\"a\":\"x\ty\"}", kFile + ":1:8: a control character (byte 0x09) must be escaped inside a string"},
        {"{\"a\":\"\\x\"}", kFile + ":1:8: \\x is not an escape of JSON"},
        {"{\"a\":\"\\u12G4\"}", kFile + ":1:11: expected four hexadecimal digits after \\u, found 'G'"},
        {"{\"a\":\"\xFF\"}", kFile + ":1:7: invalid UTF-8 (byte 0xFF) inside a string"},
        {"{\"a\":\"abc", kFile + ":1:6: a string that begins here is never closed"},
        {"{'a':1}", kFile + ":1:2: expected a member name in double quotes, found '''"},
        {"\xEF\xBB\xBF{}", kFile + ":1:1: expected a value, found byte 0xEF"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadError(c.json), c.message) << c.json;
}

TEST(AllDataJsonTest, DeepNestingInASkippedValueFailsInsteadOfOverflowingTheStack) {
    // The brackets balance, so depth is the only fault in this text. The unknown key sends it
    // through the skipping path, which must keep to the nesting limit as well.
    std::string json = "{\"skip\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    EXPECT_NE(ReadError(json).find("nested more than"), std::string::npos);
}

TEST(AllDataJsonTest, EscapesAreDecodedAndALoneSurrogateBecomesAReplacementCharacter) {
    // The hexadecimal digits may mix cases. The pair D83C and DC04 joins into one character:
    // 0x10000 + (0x3C << 10) + 0x04 = 0x1F004. D800 is followed by a plain x and DC00 has no high
    // half before it, so each becomes U+FFFD, the bytes EF BF BD, and the x between them survives.
    AllData data = Read(R"({"rinkingBaseDatas":[{"name":"\u4E2d\/\uD83C\uDC04\uD800x\uDC00"}]})");
    EXPECT_EQ((*data.rinkingBaseDatas)[0].name, "中/🀄\xEF\xBF\xBDx\xEF\xBF\xBD");
}

// Values are taken in file order and a later one overwrites, so score ends as 2 and the repeated
// key raises no error.
TEST(AllDataJsonTest, RawUtf8InStringsIsAcceptedAndALaterDuplicateKeyWins) {
    AllData data = Read("{\"rinkingBaseDatas\":[{\"name\":\"陛下\",\"score\":1,\"score\":2}]}");
    EXPECT_EQ((*data.rinkingBaseDatas)[0].name, "陛下");
    EXPECT_EQ((*data.rinkingBaseDatas)[0].score, 2);
}

TEST(AllDataJsonTest, PlacesCountCharactersAcrossLineEndsLongRunsAndEscapes) {
    struct Case {
        std::string json;
        std::string message;
    } cases[] = {
        {"{\r\n  \"isCoure_1\": true,\r\n  \"isCoure_2\": 1\r\n}",
         kFile + ":3:16: at $.isCoure_2: expected true or false, found a number"},
        {R"({"rinkingBaseDatas":[{"name":"陛下陛下陛下陛下陛下","score":"7"}]})",
         kFile + ":1:51: at $.rinkingBaseDatas[0].score: expected an integer, found a string"},
        {"{\"rinkingBaseDatas\":[\n {\"name\":\"陛下\\u4E2Dabcdefghijk\x01\"}]}",
         kFile + ":2:30: a control character (byte 0x01) must be escaped inside a string"},
        {R"({"rinkingBaseDatas":[{"name":"abcdefghijklmno\q"}]})", kFile + ":1:47: \\q is not an escape of JSON"},
        {"{\"a\":\"陛下\",\n\"b\":\"abcdefghijklmnopqrstu", kFile + ":2:5: a string that begins here is never closed"},
        {"{\"a\":\"陛下abcdefgh\xFF\"}", kFile + ":1:17: invalid UTF-8 (byte 0xFF) inside a string"},
        {"{\"eventCountBaseDatas_1\":[null,{\"eventData\":{\"id\":1}},\n{\"eventData\":{\"id\":2,\"endingStat\":1.5}}]"
         "}",
         kFile +
             ":2:35: at $.eventCountBaseDatas_1[2].eventData.endingStat: expected an integer, found the number 1.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadError(c.json), c.message) << c.json;
}

// A row's fields are looked up by name once the row's extent is known, so a bad value that a later
// duplicate replaces is never converted. With two bad fields the message names id at column 59,
// although the bad course stands earlier, at column 50.
TEST(AllDataJsonTest, RowFieldsAreFoundInAnyOrderTheLastOfSeveralAndCheckedInColumnOrder) {
    // Out of column order, with an earlier duplicate of the wrong kind: the later one counts.
    AllData data = Read(
        R"({"eventCountBaseDatas_1":[{"eventData":{"course":3,"id":"bad","isEntry":true,"id":7},"lockState":2}]})");
    // The row has isEntry but no key that belongs to main-line rows alone, so it reads as a branch
    // row.
    auto* row = dynamic_cast<const BranchEventRow*>((*data.eventCountBaseDatas_1)[0].eventData.get());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->id, 7);
    EXPECT_EQ(row->course, 3);
    EXPECT_TRUE(row->isEntry);
    // Two wrong fields: the one first in column order is named, wherever it stands in the file.
    EXPECT_EQ(ReadError(R"({"eventCountBaseDatas_1":[{"eventData":{"course":"x","id":"y"}}]})"),
              kFile + ":1:59: at $.eventCountBaseDatas_1[0].eventData.id: expected an integer, found a string");
}

TEST(AllDataJsonTest, StringsReadAlikeWhereverTheirEscapesAndFaultsFallInAWord) {
    // The name's text begins in column 31; runs of plain bytes are passed over eight at a time.
    const std::string head = R"({"rinkingBaseDatas":[{"name":")";
    struct Piece {
        std::string json;
        // Which branch a piece takes is decided by fault being empty, not by this field.
        std::string read; // empty: a fault at the piece
        std::string fault;
    } pieces[] = {
        {R"(\u4E2D)", "中", ""},
        {R"(\u00e9)", "é", ""},
        {R"(\u0041)", "A", ""},
        {R"(\uD83C\uDC04)", "🀄", ""},
        {R"(\n)", "\n", ""},
        {R"(\/)", "/", ""},
        {R"(\")", "\"", ""},
        {"陛", "陛", ""},
        {"\x7F", "\x7F", ""},
        {"\x01", "", "a control character (byte 0x01) must be escaped inside a string"},
        {"\xC0\xAF", "", "invalid UTF-8 (byte 0xC0) inside a string"},
        {R"(\q)", "", "\\q is not an escape of JSON"},
    };
    for (const Piece& piece : pieces) {
        // The piece slides through 18 offsets, more than two words of eight bytes, so it starts at
        // every position within a word and the longer ones also straddle a boundary. The padding
        // always totals 17 letters.
        for (int before = 0; before <= 17; ++before) {
            // The filler letters a and b are hexadecimal digits themselves. An escape that took
            // more than four digits would swallow a following b and change the name.
            const std::string name = std::string(before, 'a') + piece.json + std::string(17 - before, 'b');
            const std::string json = head + name + "\"}]}";
            if (piece.fault.empty()) {
                AllData data = Read(json);
                EXPECT_EQ((*data.rinkingBaseDatas)[0].name,
                          std::string(before, 'a') + piece.read + std::string(17 - before, 'b'))
                    << json;
            } else {
                // A bad escape is reported at its letter, the others at their first byte.
                const int column = 31 + before + (piece.json[0] == '\\' ? 1 : 0);
                // With three letters before it, \q is reported at column 31 + 3 + 1 = 35, and the
                // byte 0x01 at column 34.
                EXPECT_EQ(ReadError(json), kFile + ":1:" + std::to_string(column) + ": " + piece.fault) << json;
            }
        }
    }
}

} // namespace
