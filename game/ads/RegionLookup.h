#pragma once
// The region lookup behind ad-light mode: an HTTP GET to the IP-to-city address of
// data/config.json ("regionLookupUrl"), whose answer decides ShieldAddress. The flag is set
// from creation until a lookup clears it, so ad-light behaviour holds while it is pending and
// whenever it fails. Shared by the bridge and the older facade, which keep a flag each.
//
// InitData starts the timed sequence GetUrlText:
//   1. GET with a 2-second time-out (and a 64 KiB cap on the answer);
//   2. no answer or an HTTP error: log "下载失败" and the error, set the flag;
//   3. an answer: keep it in GetjsonText, log "下载成功！！" and the text, read it as JsonData,
//      log "当前城市" and the city, then walk PinBiAddress in order: province "广东省" stops
//      with the flag as it is; a city equal to the entry sets the flag and stops; any other
//      entry clears the flag and goes on;
//   4. log "当前是否白包" and "True" or "False".
// An answer that is not the expected JSON ends the sequence after step 3's first log, flag
// unchanged (UnreadableAnswer says so in the log).
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace strike {

struct JsonData;

class RegionLookup : public Behaviour {
    STRIKE_TYPE(RegionLookup, Behaviour)
    static void Reflect(TypeBuilder<RegionLookup>& b);

    static constexpr float kTimeoutSeconds = 2.0f;
    static constexpr std::size_t kMaxAnswerBytes = 64 * 1024;

    bool ShieldAddress = true;  // ad-light mode
    std::string GetjsonText;    // the last answer
    std::vector<std::string> PinBiAddress = {
        "厦门市", "石家庄", "太原市", "沈阳市", "长春市", "哈尔滨市", "南京市", "杭州市",
        "合肥市", "福州市", "南昌市", "济南市", "郑州市", "长沙市",   "武汉市", "海口市",
        "成都市", "贵阳市", "昆明市", "西安市", "兰州市", "西宁市",   "北京市", "天津市",
        "上海市", "重庆市", "大连市", "青岛市", "广东省"};

    // Starts GetUrlText.
    void InitData();
    Routine GetUrlText();

    // Step 3's walk: the flag after `answer`, starting from `flag`.
    static bool Decide(const JsonData& answer, const std::vector<std::string>& list, bool flag);

  protected:
    RegionLookup() = default;
    // An answer that is not the expected JSON.
    virtual void UnreadableAnswer();
};

}  // namespace strike
