// GameManager: the ranking of the player's collection progress against the rivals.
#include "play/GameManager.h"

#include "engine/scene/Random.h"
#include "engine/base/Utf8.h"

#include <algorithm>

namespace {

// 461 single-character surnames (249 distinct), the Hundred Family Surnames' opening first.
const char* const kSurnames =
    "赵钱孙李周吴郑王冯陈褚卫蒋沈韩杨朱秦尤许何吕施张孔曹严华金魏陶姜戚谢邹喻柏水窦章云苏潘葛奚范彭郎鲁韦昌马苗凤花方俞"
    "任袁柳酆鲍史唐费廉岑薛雷贺倪汤赵钱孙李周吴郑王冯陈褚卫蒋沈韩杨傅甘高葛耿龚顾郭韩何贺洪侯胡黄霍姬纪贾江姜蒋金靳孔赖"
    "蓝黎李梁廖林刘龙卢鲁陆路罗吕马毛孟莫穆倪聂欧潘彭钱秦邱任阮沈施石史宋苏孙谭汤唐陶田万汪王韦魏温文吴武夏向肖谢辛熊徐"
    "许薛严颜杨叶易殷尹尤于余俞程董萧邓曾蔡丁阎杜戴钟姚郝白崔康邵段常乔覃包左牛谷申祝邬安乐时皮卞齐伍元卜平和湛祁禹狄米"
    "贝明臧计伏成谈茅庞舒屈项闵席季麻强娄危童梅盛刁骆樊凌虞支柯昝管经房裘缪干解应宗宣贲郁单杭诸吉钮嵇邢滑裴荣翁荀羊於惠"
    "甄曲家封芮羿储汲邴赵钱孙李周吴郑王冯陈褚卫蒋沈韩杨朱秦尤许何吕施张孔曹严华金魏陶姜戚谢邹喻柏水窦章云苏潘葛奚范彭郎"
    "鲁韦昌马苗凤花方俞任袁柳酆鲍史唐费廉岑薛雷贺倪汤赵钱孙李周吴郑王冯陈褚卫蒋沈韩杨朱秦尤许何吕施张孔曹严华金魏陶姜戚"
    "谢邹喻柏水窦章云苏潘葛奚范彭郎鲁韦昌马苗凤花方俞任袁柳酆鲍史唐费廉岑薛雷贺倪汤赵钱孙李周吴郑王冯陈褚卫蒋沈韩楚闫佘"
    "佟福迟展敬";
// 527 characters for given names (156 distinct).
const char* const kGivenNames =
    "震南洛栩嘉光琛潇闻鹏宇彬鑫华健雨辰子涵梓萱浩然轩宁博文思远逸凡俊杰明哲星河语桐若溪清扬书瑶诗韵晨曦安慕白承泽瑾瑜锦"
    "程沐阳懿可馨欣怡芊婉沛景行一鸣知秋听怀修昭雪念慈朝凌云月含章秉烛德音永兰芝竹君松涛鹤年青霁舒望长风岫琪璇紫萌晴婷瑞"
    "祥振翔峰岳霖澜川海波涌源泉霞彩黛玲珑琴瑟笙箫歌舞墨砚笛翰林菡萏蕙幼震南洛栩嘉光琛潇闻鹏宇彬鑫华健雨辰子涵梓萱浩然轩"
    "宁博文思远逸凡俊杰明哲星河语桐若溪清扬书瑶诗韵晨曦安慕白承泽瑾瑜锦程沐阳懿可馨欣怡芊婉沛景行一鸣知秋听怀修昭雪念慈"
    "朝凌云月含章秉烛德音永兰芝竹君松涛鹤年青霁舒望长风岫琪璇紫萌晴婷瑞祥振翔峰岳霖澜川海波涌源泉霞彩黛玲珑琴瑟笙箫歌舞"
    "墨砚笛翰林菡萏蕙幼莲夜山芷卉向彤小玉幼震南洛栩嘉光琛潇闻鹏宇彬鑫华健雨辰子涵梓萱浩然轩宁博文思远逸凡俊杰明哲星河语"
    "桐若溪清扬书瑶诗韵晨曦安慕白承泽瑾瑜锦程沐阳懿可馨欣怡芊婉沛景行一鸣知秋听怀修昭雪念慈朝凌云月含章秉烛德音永兰芝竹"
    "君松涛鹤年青霁舒望长风岫琪璇紫萌晴婷瑞祥振翔峰岳霖澜川海波涌源泉霞彩黛玲珑琴瑟笙箫歌舞墨砚笛翰林菡萏蕙幼莲夜山芷卉"
    "向彤小玉幼震南洛栩嘉光琛潇闻鹏宇彬鑫华健雨辰子涵梓萱浩然轩宁博文思远逸凡俊杰明哲星河语桐若溪清扬书瑶诗韵晨曦安慕白"
    "承泽瑾瑜莲夜山芷卉向彤小玉幼";

// Works on any book whose entries carry a lockState. An entry counts as met in either the Waiting
// or the Unlocked state; an empty book gives 0.
template <class Book>
int CountMet(const Book& book) {
    int met = 0;
    // The bool adds as 0 or 1, so states Unlocked, Waiting and one other add up to 2.
    for (const auto& entry : book)
        met += entry.lockState == LockState::Waiting || entry.lockState == LockState::Unlocked;
    return met;
}

} // namespace

// The comparison must stay strict: std::sort needs equal scores to compare false both ways, which
// >= would break.
bool GameManager::CompareRankingDesc(const RinkingBaseData& a, const RinkingBaseData& b) { return a.score > b.score; }

// Not a plain getter: each call first moves the stored rivals forward, then ranks a copy of them
// together with the player.
std::vector<RinkingBaseData> GameManager::GetRankingList() {
    size_t entries = i_Book_Achievements.size() + i_Book_Characters.size() + i_Book_MainCircuitEventEndings.size() +
                     i_Book_BranchEventEndings.size() + i_Book_OrdinaryRandomEventEndings.size() +
                     i_Book_CountEndings.size();
    // Five points per book entry, the same rate as the player's score below, so a player who has
    // met every entry lands exactly on the cap.
    int cap = 5 * static_cast<int>(entries);
    for (RinkingBaseData& rival : rinkingBaseDatas) {
        // The upper bound is exclusive, so the step is 1 to 4 and a rival gains 5 to 20 points.
        int step = engine::Random::Range(1, 5);
        // A gain that would pass the cap is dropped whole, not trimmed. With a cap of 50, a rival
        // at 40 reaches 50 on step 2 but stays at 40 on step 3.
        if (rival.score + 5 * step <= cap) rival.score += 5 * step;
    }
    // Copied after the gains, so the list shows the new scores, while the player's row and the
    // sorting leave rinkingBaseDatas alone.
    std::vector<RinkingBaseData> list(rinkingBaseDatas.begin(), rinkingBaseDatas.end());
    int met = CountMet(i_Book_Achievements) + CountMet(i_Book_Characters) + CountMet(i_Book_MainCircuitEventEndings) +
              CountMet(i_Book_BranchEventEndings) + CountMet(i_Book_OrdinaryRandomEventEndings) +
              CountMet(i_Book_CountEndings);
    RinkingBaseData player;
    player.score = 5 * met;
    player.name = "吾";
    list.push_back(player);
    // std::sort is not stable: rows with equal scores, the player's included, may come out in any
    // order.
    std::sort(list.begin(), list.end(), CompareRankingDesc);
    return list;
}

std::string GameManager::RandomChineseName() {
    // Split once, on the first call, into whole characters, since a byte index would cut a
    // multi-byte one. A surname listed several times is drawn proportionally more often.
    static const std::vector<std::string> surnames = engine::Utf8::Split(kSurnames);
    static const std::vector<std::string> given = engine::Utf8::Split(kGivenNames);
    // Both draws stop one short of the end: the last surname and the last given-name character
    // are never drawn from their last places.
    std::string name = surnames[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(surnames.size()) - 1))];
    name += given[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(given.size()) - 1))];
    // Drawn independently of the first given-name character, so the two can be the same.
    name += given[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(given.size()) - 1))];
    return name;
}
