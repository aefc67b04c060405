/*
 * Checks how locations are turned into files under the StreamingAssets folder. IsSafeName judges
 * the name alone, Find reports Found, Missing or Refused, and Resolve gives just the file or
 * nothing. The tests build real files and symbolic links in the sandbox's temporary root, since
 * the answer depends on where a link leads as well as on how the location is spelt.
 */
#include "StreamingAssetsSandbox.h"

#include "engine/assets/StreamingAssets.h"

#include <gtest/gtest.h>

using namespace engine;
using Status = StreamingAssets::Lookup::Status;

namespace {

class StreamingAssetsTest : public StreamingAssetsSandbox {};

TEST_F(StreamingAssetsTest, FolderIsStreamingAssetsNextToAssets) {
    EXPECT_EQ(StreamingAssets::Folder(), AssetAddress::Root() / "StreamingAssets");
    EXPECT_EQ(StreamingAssets::Path(), (AssetAddress::Root() / "StreamingAssets").generic_string());
}

TEST_F(StreamingAssetsTest, NamesAreRelativePartsThatStayInside) {
    // Dots are refused only where they make up a whole part: "..a" and "a.." are ordinary names.
    for (const char* ok : {"a", "HotUpDate/main.json", "a/b/c.bundle", "name with spaces", "点.json", "..a", "a.."}) {
        EXPECT_TRUE(StreamingAssets::IsSafeName(ok)) << ok;
    }
    // "a/.." is refused although it would lead back inside. The last name is given its length of
    // 3, as a plain literal would end at the zero byte and leave just "a", which is accepted.
    for (const std::string& bad :
         std::vector<std::string>{"", "/etc/passwd", "../Assets/x", "a/../../x", "a/..", "..", ".", "./a", "a//b", "a/",
                                  "a\\..\\b", std::string("a\0b", 3)}) {
        EXPECT_FALSE(StreamingAssets::IsSafeName(bad)) << bad;
    }
}

TEST_F(StreamingAssetsTest, FindsFilesByShortAndLongLocation) {
    WriteText(Update() / "main.json", "x");
    for (const std::string& location :
         {std::string("HotUpDate/main.json"), StreamingAssets::Path() + "/HotUpDate/main.json"}) {
        StreamingAssets::Lookup found = StreamingAssets::Find(location);
        EXPECT_EQ(found.status, Status::Found) << location;
        // The file comes back in canonical form, so both spellings of the location give the same
        // path.
        EXPECT_EQ(found.file, std::filesystem::canonical(Update() / "main.json"));
    }
    EXPECT_EQ(StreamingAssets::Find("HotUpDate/none.json").status, Status::Missing);
    EXPECT_EQ(StreamingAssets::Find("HotUpDate").status, Status::Missing); // a folder is no file
}

TEST_F(StreamingAssetsTest, RefusesLocationsThatLeaveTheFolderEvenWhenTheFileExists) {
    // The targets really exist, so that Refused cannot be mistaken for Missing. For example,
    // HotUpDate/../../outside.json climbs from StreamingAssets/HotUpDate to the root, where
    // outside.json lies.
    WriteText(root / "Assets/secret.json", "secret");
    WriteText(root / "outside.json", "secret");
    std::filesystem::create_symlink(root / "outside.json", Update() / "link.json");
    std::filesystem::create_directory_symlink(root / "Assets", Update() / "linkdir");
    const std::vector<std::string> refused = {
        (root / "outside.json").string(), // another absolute path
        "../Assets/secret.json", // climbing out
        StreamingAssets::Path() + "/../Assets/secret.json", // climbing out of the long form
        StreamingAssets::Path() + "/HotUpDate/../../outside.json",
        "HotUpDate/link.json", // a link to a file outside
        "HotUpDate/linkdir/secret.json", // through a linked folder
        "HotUpDate\\..\\..\\outside.json",
    };
    for (const std::string& location : refused) {
        StreamingAssets::Lookup found = StreamingAssets::Find(location);
        EXPECT_EQ(found.status, Status::Refused) << location;
        EXPECT_TRUE(found.file.empty()) << location;
        EXPECT_FALSE(found.reason.empty()) << location;
        EXPECT_FALSE(StreamingAssets::Resolve(location)) << location;
    }
}

// A link is judged by its target: this one is accepted, and the path returned is that of
// real.json, not of the alias.
TEST_F(StreamingAssetsTest, LinkThatStaysInsideIsFollowed) {
    WriteText(Streaming() / "real.json", "x");
    std::filesystem::create_symlink(Streaming() / "real.json", Update() / "alias.json");
    auto file = StreamingAssets::Resolve("HotUpDate/alias.json");
    ASSERT_TRUE(file);
    EXPECT_EQ(*file, std::filesystem::canonical(Streaming() / "real.json"));
}

} // namespace
