/*
 * Maps emote icons to the addresses of their animation clips. A constant table holds folder and
 * clip name for each icon; the first call to ClipAddressMap joins them into full addresses, and
 * later calls, including those from TryGetAddress, read the same finished map. The map is also
 * read in reverse elsewhere, to find the icon and so the movement that belong to an address, which
 * is why addresses have to be unique as well as icons.
 */
#include "UIParts/StoryStagePanel/EmoteIconClipAddress.h"

#include <map>

namespace game {

namespace {

// One row of the table. The names are pointers to string literals, which last as long as the
// program, so nothing has to be freed and the table can be constexpr.
struct ClipEntry {
    EmoteIcon icon;
    // Kept apart from the clip name because the two can differ; joining them is left to
    // ClipAddressMap.
    const char* folder;
    const char* clip;
};

// Folder and clip name agree except for the two icons whose clips sit in a sibling's folder.
constexpr ClipEntry kClips[] = {
        {EmoteIcon::_01_QuestionA, "01ハテナA2_ハテナだけ", "01ハテナA_ハテナだけ"},
        {EmoteIcon::_01_QuestionA_Balloon, "01ハテナA_ふきだし", "01ハテナA_ふきだし"},
        {EmoteIcon::_03_QuestionB_Dots, "03ハテナB_てんてんてん", "03ハテナB_てんてんてん"},
        {EmoteIcon::_05_QuestionC_Many, "05ハテナC_いっぱい", "05ハテナC_いっぱい"},
        {EmoteIcon::_07_ExclamationA, "07ビックリA2_ビックリだけ", "07びっくりマークA2_ビックリだけ"},
        {EmoteIcon::_07_ExclamationA_Balloon, "07ビックリA_ふきだし", "07ビックリA_ふきだし"},
        {EmoteIcon::_08_ExclamationB_Fall, "08ビックリB_落下", "08ビックリB_落下"},
        {EmoteIcon::_09_ExclamationQuestion, "09ビックリハテナ", "09ビックリハテナ"},
        {EmoteIcon::_09_ExclamationQuestion_Mild, "09ビックリハテナ_はげしくない", "09ビックリハテナ_はげしくない"},
        {EmoteIcon::_10_AngerSharp, "10怒りシャープ", "10怒りシャープ"},
        {EmoteIcon::_11_DispleasureWave, "11不機嫌ウェーブ", "11不機嫌ウェーブ"},
        {EmoteIcon::_12_AngerThunder, "12おこサンダー", "12おこサンダー"},
        {EmoteIcon::_60_AngerSmoke, "60おこぷんスモーク", "60おこぷんスモーク"},
        {EmoteIcon::_13_SpiralA_Balloon, "13ぐるぐるA_ふきだし", "13ぐるぐるA_ふきだし"},
        {EmoteIcon::_14_SpiralB_Tornado, "14ぐるぐるB_竜巻", "14ぐるぐるB_竜巻"},
        {EmoteIcon::_15_Dots, "15てんてんてん", "15てんてんてん"},
        {EmoteIcon::_17_Embarrassed, "17はずかし", "17はずかし"},
        {EmoteIcon::_19_ReliefSigh, "19ほっ吐息", "19ほっ吐息"},
        {EmoteIcon::_20_CrossA_Front, "20バッテンA_正面", "20バッテンA_正面"},
        {EmoteIcon::_21_CrossB_Angle, "21バッテンB_角度", "21バッテンB_角度"},
        {EmoteIcon::_22_Sweat, "22あせ", "22あせ"},
        {EmoteIcon::_23_SweatA_Random, "23あせあせA_ランダム", "23あせあせA_ランダム"},
        {EmoteIcon::_24_SweatB_Straight, "24あせあせB_ストレート", "24あせあせB_ストレート"},
        {EmoteIcon::_25_SweatC_Wide, "25あせあせCワイド", "25あせあせCワイド"},
        {EmoteIcon::_26_SweatD_Drop, "26あせあせD_水滴", "26あせあせD_水滴"},
        {EmoteIcon::_56_PanicBubble, "56あせり泡", "56あせり泡"},
        {EmoteIcon::_27_LightBulb, "27電球", "27電球"},
        {EmoteIcon::_28_NoticeLine, "28気づきライン", "28気づきライン"},
        {EmoteIcon::_29_ReactionPon, "29反応ぽんぽん", "29反応ぽんぽん"},
        {EmoteIcon::_30_Halo, "30後光", "30後光"},
        {EmoteIcon::_31_Impact, "31衝撃", "31衝撃"},
        {EmoteIcon::_32_Laugh, "32笑", "32笑"},
        {EmoteIcon::_33_Lively, "33にぎやか", "33にぎやか"},
        {EmoteIcon::_34_Flower, "34はな", "34はな"},
        {EmoteIcon::_34_Flower_Outline, "34はな_白輪郭つき", "34はな_白輪郭つき"},
        {EmoteIcon::_35_ConfettiA_Fall, "35紙吹雪A_降る", "35紙吹雪A_降る"},
        {EmoteIcon::_36_ConfettiB_Pop, "36紙吹雪B_とびだす", "36紙吹雪B_とびだす"},
        {EmoteIcon::_37_ShootingStar, "37流れ星", "37流れ星"},
        {EmoteIcon::_38_Sparkle, "38きらーん", "38きらーん"},
        {EmoteIcon::_39_SparkleA_Part, "39キラキラA_一部", "39キラキラA_一部"},
        {EmoteIcon::_40_SparkleB_Around, "40キラキラB_周囲", "40キラキラB_周囲"},
        {EmoteIcon::_43_NoteA_Yellow, "43音符A2_1個_黄色", "43音符A2_1個_黄色"},
        {EmoteIcon::_43_NoteA, "43音符A_1個", "43音符A_1個"},
        {EmoteIcon::_44_NoteB_Around, "44音符B_周囲", "44音符B_周囲"},
        {EmoteIcon::_45_HeartA, "45ハートA_1個", "45ハートA_1個"},
        {EmoteIcon::_46_HeartB_Triple, "46ハートB_3連", "46ハートB_3連"},
        {EmoteIcon::_47_HeartC_Around, "47ハートC_周囲", "47ハートC_周囲"},
        {EmoteIcon::_48_HeartD_Break, "48ハートD_割れ", "48ハートD_割れ"},
        {EmoteIcon::_51_DisappointA_Fall, "51がっかりA_垂直落下", "51がっかりA_垂直落下"},
        {EmoteIcon::_52_DisappointB_Outline, "52がっかりB2_ぐねぐね_輪郭つき", "52がっかりB2_ぐねぐね_輪郭つき"},
        {EmoteIcon::_52_DisappointB, "52がっかりB_ぐねぐね", "52がっかりB_ぐねぐね"},
        {EmoteIcon::_53_SleepA_Zzz, "53眠いA_Zzz", "53眠いA_Zzz"},
        {EmoteIcon::_54_SleepA2_BigZ, "54眠いA2_Z大文字連続", "54眠いA2_Z大文字連続"},
        {EmoteIcon::_55_SleepB_Bubble, "55眠いB_Zzz_泡", "55眠いB_Zzz_泡"},
        {EmoteIcon::_62_Drowsy, "62ねむけ", "62ねむけ"},
        {EmoteIcon::_57_ConfusionStar, "57混乱スター_1回再生", "57混乱スター_1回再生"},
        {EmoteIcon::_57_ConfusionStar_Loop, "57混乱スター_ループ", "57混乱スター_ループ"},
        {EmoteIcon::_58_Dizzy, "58ピヨり_1回再生", "58ピヨり_1回再生"},
        {EmoteIcon::_58_Dizzy_Loop, "58ピヨり_ループ", "58ピヨり_ループ"},
        {EmoteIcon::_59_ColdWind, "59寒いときの風", "59寒いときの風"},
        {EmoteIcon::_61_BlushSmoke, "61赤面スモーク", "61赤面スモーク"},
        {EmoteIcon::_64_Ghost, "64幽霊", "64幽霊"},
};

}  // namespace

// The returned reference stays valid until the program ends, and the map is not changed after it
// is built. Iteration goes by enum value, not by the order of the table rows.
const std::map<EmoteIcon, std::string>& EmoteIconClipAddress::ClipAddressMap() {
    // Initialising a local static runs once even if several threads arrive together; the others
    // wait for the finished map.
    static const std::map<EmoteIcon, std::string> map = [] {
        std::map<EmoteIcon, std::string> built;
        // Each address is the base path, the folder, a slash, the clip name and the extension. It
        // starts from a std::string because two plain character pointers cannot be added. emplace
        // keeps the first entry, so a second row for the same icon would be dropped without
        // notice.
        for (const ClipEntry& entry : kClips)
            built.emplace(entry.icon, std::string(BasePath) + entry.folder + "/" + entry.clip + ClipExtension);
        return built;
    }();
    return map;
}

// Tells a missing icon by the return value, so a caller has to check it before using the address.
bool EmoteIconClipAddress::TryGetAddress(EmoteIcon icon, std::string& address) {
    const auto& map = ClipAddressMap();
    auto it = map.find(icon);
    // Leaves the caller's string untouched, so it may still hold an earlier address.
    if (it == map.end()) return false;
    // Copies the text, so the caller can change its string without touching the shared map.
    address = it->second;
    return true;
}

}  // namespace game
